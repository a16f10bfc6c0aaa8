#pragma once
// The list of mini-game frames, "Data\MiniGame\MiniGames.xml": one frame per Game entry,
// named after it. The logic manager keeps the frames it loads and looks them up by name.
#include <string>
#include <vector>

class CBaseMiniGame;
namespace qvrgame {
class CGameCore;
}

// Deletes the frames already in `frames`, then reads the list: each Game with a Name
// becomes a frame of that name, initialised with the init options 8. 1 on success; 0,
// logged, when the file is missing or malformed, has no MiniGame root, or a frame cannot
// be made (the frames made before it stay in `frames`).
int LoadMiniGameList(qvrgame::CGameCore* core, const std::wstring& file, std::vector<CBaseMiniGame*>& frames);
// The first frame whose name equals `name` without regard to case; null when none.
CBaseMiniGame* FindMiniGameIn(const std::vector<CBaseMiniGame*>& frames, const std::wstring& name);
void DeleteMiniGames(std::vector<CBaseMiniGame*>& frames);
