/*
 * Forwards construction to the base level and returns 1 from OnAction unconditionally.
 */
#include "Levels/Level_37.h"

CLevel_37::CLevel_37(qvrgame::CGameCore* core) : CBaseLevel(core) {}

CLevel_37::~CLevel_37() = default;

int CLevel_37::OnAction(const std::wstring& name, int mode) {
  (void)name, (void)mode;
  return 1;
}
