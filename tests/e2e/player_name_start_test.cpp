// A player made with any name the profile list takes is the one who continues at the
// next start: "game.ini"'s "PlayerName" finds the profile again, and no other player
// takes over.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "AppSetting.h"
#include "Text/WideText.h"
#include "Profiles/UserInfo.h"
#include "Profiles/UserList.h"
#include "support/GameHarness.h"

namespace {

namespace fs = std::filesystem;

TEST(PlayerNameStart, TheNamedPlayerContinuesAtTheNextStart) {
  const std::vector<std::wstring> typed = {
      L"  Quinn  ", L"\"Quoted\"", std::wstring(250, L'\u00e9'), std::wstring(140, L'\U0001F600'),
  };
  const fs::path home = fs::temp_directory_path() / ("brackenmoor-names-" + std::to_string(getpid()));
  fs::remove_all(home);
  for (const std::wstring& t : typed) {
    const std::wstring name = CUserList::MakePlayerName(t);
    SCOPED_TRACE(text::WideToUtf8(name));
    ASSERT_FALSE(name.empty());
    {
      CGameHarness game({}, home);
      ASSERT_TRUE(game.Start()) << game.Log();
      // Others first, so that a name not found would let one of them continue.
      for (const wchar_t* other : {L"Aaron", L"Bella", L"Cyril"}) {
        SUserInfo o;
        o.mName = other;
        ASSERT_TRUE(gUserList->SaveUser(o));
      }
      gCurrentUser = SUserInfo{};
      gCurrentUser.mName = name;
      ASSERT_TRUE(gUserList->SaveUser(gCurrentUser));
      ASSERT_TRUE(WriteIniString(L"Game", L"PlayerName", name.c_str()));
      game.Finish();
    }
    CGameHarness game({}, home);
    ASSERT_TRUE(game.Start()) << game.Log();
    EXPECT_EQ(gCurrentUser.mName, name);
    EXPECT_EQ(game.ErrorEntries(), 0) << game.Log();
    game.Finish();
  }
  fs::remove_all(home);
}

}  // namespace
