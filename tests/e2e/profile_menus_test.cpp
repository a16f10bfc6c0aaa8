// The profile windows as a player uses them from the main menu, with clicks and typed
// names: the first player, more players, every refusal (blank, a name that exists typed in
// each of the three name entries, too many players), names with path characters and
// non-ASCII letters, choosing and deleting.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Game.h"
#include "Interface/MainMenu.h"
#include "Interface/UserMenus.h"
#include "MenuPlay.h"
#include "Profiles/UserInfo.h"
#include "Profiles/UserList.h"
#include "qvrgame/GUIControls.h"
#include "support/GameHarness.h"

namespace {

namespace fs = std::filesystem;
using e2e::ClickControl;
using e2e::FramesUntil;

class ProfileMenus : public ::testing::Test {
 protected:
  void SetUp() override {
    mHome = fs::temp_directory_path() / ("brackenmoor-profiles-" + std::to_string(::getpid()));
    fs::remove_all(mHome);
    mGame = std::make_unique<CGameHarness>(fs::path(), mHome);
    ASSERT_TRUE(mGame->Start()) << mGame->Log();
    ASSERT_NO_FATAL_FAILURE(e2e::ToMainMenu(*mGame));
  }
  void TearDown() override {
    mGame.reset();
    fs::remove_all(mHome);
  }
  // Waits until the window of that state is open and still.
  void Open(int state, CUserMenuFrame* window) {
    ASSERT_TRUE(FramesUntil(*mGame, [&] { return gCurrentState == state && window->GetShowState() == 0; }, 3.0f))
        << "state " << gCurrentState << " wanted " << state;
  }
  void Click(const qvrgame::CGUIForm& form, const wchar_t* name) { ASSERT_NO_FATAL_FAILURE(ClickControl(*mGame, form, name)); }
  void Reach(int state) {
    ASSERT_TRUE(FramesUntil(*mGame, [&] { return gCurrentState == state; }, 3.0f))
        << "state " << gCurrentState << " wanted " << state;
  }
  // From the list: Create, the name typed, Enter.
  void Create(const std::wstring& name, int expected) {
    ASSERT_NO_FATAL_FAILURE(Open(kStateUserList, gUserMenu));
    ASSERT_NO_FATAL_FAILURE(Click(*gUserMenu, L"BCreate"));
    if (expected == kStateTooManyUsers) {
      ASSERT_NO_FATAL_FAILURE(Reach(kStateTooManyUsers));
      return;
    }
    ASSERT_NO_FATAL_FAILURE(Open(kStateUserNameNew, gUserNameMenu));
    ASSERT_NO_FATAL_FAILURE(e2e::TypeName(*mGame, name));
    ASSERT_NO_FATAL_FAILURE(Reach(expected));
  }
  std::vector<uint8_t> Bytes(const std::wstring& name) const {
    std::ifstream in(mGame->UserFolder() / "Users" / CUserList::FileNameForName(name), std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  int Count() const { return gUserList ? gUserList->GetCount() : -1; }
  // A click on a row of the list of players.
  void ClickRow(int row) {
    const qvrgame::CGUIListBox& list = *gUserMenu->GetList();
    const qvrmath::Rect2<float> box = list.GetRectRender2D();
    const float rowHeight = list.GetItemHeight() * (box.bottom - box.top) / list.GetHeight();
    ASSERT_NO_FATAL_FAILURE(e2e::ClickAt(*mGame, (box.left + box.right) * 0.5f,
                                         box.top + (static_cast<float>(row - list.GetFirstVisible()) + 0.5f) * rowHeight));
  }

  fs::path mHome;
  std::unique_ptr<CGameHarness> mGame;
};

TEST_F(ProfileMenus, PlayersAreCreatedChosenAndDeletedWithEveryRefusal) {
  // The first player, from Change without a player (state 28).
  ASSERT_TRUE(gCurrentUser.mName.empty());
  ASSERT_NO_FATAL_FAILURE(Click(*gMainMenu, L"B_changePlayer"));
  ASSERT_NO_FATAL_FAILURE(Open(kStateUserNameFirst, gUserNameMenu));
  ASSERT_NO_FATAL_FAILURE(e2e::TypeName(*mGame, L"Ann"));
  ASSERT_NO_FATAL_FAILURE(Reach(kStateMainMenu));
  EXPECT_EQ(gCurrentUser.mName, L"Ann");
  EXPECT_EQ(gMainMenu->GetChild(L"NameUser")->GetText(), L"Ann");
  EXPECT_EQ(gMainMenu->GetChild(L"Privet")->GetVisible(), 1);
  ASSERT_FALSE(Bytes(L"Ann").empty()) << "the profile is on disk";

  // More players from the list; names with path characters and other letters are kept as typed.
  ASSERT_NO_FATAL_FAILURE(Click(*gMainMenu, L"B_changePlayer"));
  ASSERT_NO_FATAL_FAILURE(Create(L"../Bo/x\\y", kStateUserList));
  ASSERT_NO_FATAL_FAILURE(Create(L"Émile Ørsted", kStateUserList));
  EXPECT_EQ(Count(), 3);
  EXPECT_TRUE(gUserList->NameExists(L"../Bo/x\\y"));
  EXPECT_TRUE(gUserList->NameExists(L"Émile Ørsted"));
  for (const auto& entry : fs::directory_iterator(mGame->UserFolder() / "Users"))
    EXPECT_EQ(entry.path().parent_path(), mGame->UserFolder() / "Users") << "every profile file in the Users folder";

  // Refusals in the list's name entry: a blank name leaves OK disabled and Enter does
  // nothing; a name that exists, in another letter case, shows the notice, whose OK goes back.
  ASSERT_NO_FATAL_FAILURE(Open(kStateUserList, gUserMenu));
  ASSERT_NO_FATAL_FAILURE(Click(*gUserMenu, L"BCreate"));
  ASSERT_NO_FATAL_FAILURE(Open(kStateUserNameNew, gUserNameMenu));
  ASSERT_NO_FATAL_FAILURE(e2e::TypeName(*mGame, L"   "));
  ASSERT_TRUE(mGame->Frames(30));
  EXPECT_EQ(gCurrentState, kStateUserNameNew);
  EXPECT_EQ(gUserNameMenu->GetChild(L"BOk")->GetEnable(), 0);
  ASSERT_NO_FATAL_FAILURE(Click(*gUserNameMenu, L"BCancel"));
  const std::vector<uint8_t> annBefore = Bytes(L"Ann");
  ASSERT_NO_FATAL_FAILURE(Create(L"  aNN ", kStateUserExists));
  ASSERT_NO_FATAL_FAILURE(Open(kStateUserExists, gUserExistMenu));
  ASSERT_NO_FATAL_FAILURE(Click(*gUserExistMenu, L"BOk"));
  ASSERT_NO_FATAL_FAILURE(Reach(kStateUserList));
  EXPECT_EQ(Count(), 3);

  // Up to nine players; the tenth is refused with the list-full notice.
  for (int i = 4; i <= 9; ++i) ASSERT_NO_FATAL_FAILURE(Create(L"Player " + std::to_wstring(i), kStateUserList));
  EXPECT_EQ(Count(), 9);
  ASSERT_NO_FATAL_FAILURE(Create(L"Tenth", kStateTooManyUsers));
  ASSERT_NO_FATAL_FAILURE(Open(kStateTooManyUsers, gUserNameMenuMnogo));
  ASSERT_NO_FATAL_FAILURE(Click(*gUserNameMenuMnogo, L"BOk"));
  ASSERT_NO_FATAL_FAILURE(Reach(kStateUserList));
  EXPECT_EQ(Count(), 9);

  // The current player (the last made) is deleted: back in the list there is no player
  // until one is chosen, and the main menu's greeting is empty.
  ASSERT_NO_FATAL_FAILURE(Open(kStateUserList, gUserMenu));
  const std::wstring current = gCurrentUser.mName;
  EXPECT_EQ(gUserMenu->GetList()->GetItem(gUserMenu->GetList()->GetSelect()), current);
  ASSERT_NO_FATAL_FAILURE(Click(*gUserMenu, L"BDelete"));
  ASSERT_NO_FATAL_FAILURE(Open(kStateUserDelete, gUserDeleteMenu));
  EXPECT_EQ(gUserDeleteMenu->GetChild(L"Name")->GetText(), current);
  ASSERT_NO_FATAL_FAILURE(Click(*gUserDeleteMenu, L"BOk"));
  ASSERT_NO_FATAL_FAILURE(Open(kStateUserList, gUserMenu));
  EXPECT_EQ(Count(), 8);
  EXPECT_TRUE(Bytes(current).empty()) << "the file is gone";
  EXPECT_TRUE(gCurrentUser.mName.empty());
  EXPECT_EQ(gMainMenu->GetChild(L"NameUser")->GetText(), L"");
  EXPECT_EQ(gUserMenu->GetList()->GetSelect(), 0);

  // Choosing: a click on a row, then OK.
  const std::wstring second = gUserMenu->GetList()->GetItem(1);
  ASSERT_NO_FATAL_FAILURE(ClickRow(1));
  EXPECT_EQ(gUserMenu->GetList()->GetSelect(), 1);
  ASSERT_NO_FATAL_FAILURE(Click(*gUserMenu, L"BOk"));
  ASSERT_NO_FATAL_FAILURE(Reach(kStateMainMenu));
  EXPECT_EQ(gCurrentUser.mName, second);
  EXPECT_EQ(gMainMenu->GetChild(L"NameUser")->GetText(), second);
  EXPECT_EQ(mGame->ErrorEntries(), 0) << mGame->Log();
}

// A name that exists (in another case, with blanks around it) is refused in each of the
// three name entries, as the player reaches them: the list's Create (6), Play (7) and
// Change (28) once the current player was deleted while others remain. The name-exists
// notice leads back to the list, the other player's profile is untouched, and a new name
// in state 7 starts the story with that player.
TEST_F(ProfileMenus, ANameThatExistsIsRefusedInEveryNameEntry) {
  ASSERT_NO_FATAL_FAILURE(e2e::CreateFirstPlayer(*mGame, L"Dora"));
  const std::vector<uint8_t> dora = Bytes(L"Dora");
  ASSERT_FALSE(dora.empty());
  auto refused = [&](const wchar_t* typed) {
    ASSERT_NO_FATAL_FAILURE(e2e::TypeName(*mGame, typed));
    ASSERT_NO_FATAL_FAILURE(Open(kStateUserExists, gUserExistMenu));
    ASSERT_NO_FATAL_FAILURE(Click(*gUserExistMenu, L"BOk"));
    ASSERT_NO_FATAL_FAILURE(Open(kStateUserList, gUserMenu));
    EXPECT_EQ(Bytes(L"Dora"), dora) << "the other player's progress is kept";
  };
  // State 6: Create in the list.
  ASSERT_NO_FATAL_FAILURE(Click(*gMainMenu, L"B_changePlayer"));
  ASSERT_NO_FATAL_FAILURE(Open(kStateUserList, gUserMenu));
  ASSERT_NO_FATAL_FAILURE(Click(*gUserMenu, L"BCreate"));
  ASSERT_NO_FATAL_FAILURE(Open(kStateUserNameNew, gUserNameMenu));
  ASSERT_NO_FATAL_FAILURE(refused(L"  dORA "));
  ASSERT_NO_FATAL_FAILURE(Create(L"Ewan", kStateUserList));
  EXPECT_EQ(gCurrentUser.mName, L"Ewan");

  // Ewan deletes himself; Cancel leaves the list with no player.
  ASSERT_NO_FATAL_FAILURE(Open(kStateUserList, gUserMenu));
  int ewan = 0;
  while (ewan < gUserMenu->GetList()->GetCount() && gUserMenu->GetList()->GetItem(ewan) != L"Ewan") ++ewan;
  ASSERT_NO_FATAL_FAILURE(ClickRow(ewan));
  ASSERT_EQ(gUserMenu->GetList()->GetSelect(), ewan);
  ASSERT_NO_FATAL_FAILURE(Click(*gUserMenu, L"BDelete"));
  ASSERT_NO_FATAL_FAILURE(Open(kStateUserDelete, gUserDeleteMenu));
  ASSERT_NO_FATAL_FAILURE(Click(*gUserDeleteMenu, L"BOk"));
  ASSERT_NO_FATAL_FAILURE(Open(kStateUserList, gUserMenu));
  ASSERT_NO_FATAL_FAILURE(Click(*gUserMenu, L"BCancel"));
  ASSERT_NO_FATAL_FAILURE(Reach(kStateMainMenu));
  EXPECT_TRUE(gCurrentUser.mName.empty());

  // State 7: Play without a player, Dora still listed.
  ASSERT_NO_FATAL_FAILURE(Click(*gMainMenu, L"B_play"));
  ASSERT_NO_FATAL_FAILURE(Open(kStateUserNameThenPlay, gUserNameMenu));
  ASSERT_NO_FATAL_FAILURE(refused(L" dora"));
  ASSERT_NO_FATAL_FAILURE(Click(*gUserMenu, L"BCancel"));
  ASSERT_NO_FATAL_FAILURE(Reach(kStateMainMenu));

  // State 28: Change without a player.
  ASSERT_NO_FATAL_FAILURE(Click(*gMainMenu, L"B_changePlayer"));
  ASSERT_NO_FATAL_FAILURE(Open(kStateUserNameFirst, gUserNameMenu));
  ASSERT_NO_FATAL_FAILURE(refused(L"DORA"));
  ASSERT_NO_FATAL_FAILURE(Click(*gUserMenu, L"BCancel"));
  ASSERT_NO_FATAL_FAILURE(Reach(kStateMainMenu));
  EXPECT_TRUE(gCurrentUser.mName.empty());

  // State 7 again: a blank name is refused, a new one starts the story.
  ASSERT_NO_FATAL_FAILURE(Click(*gMainMenu, L"B_play"));
  ASSERT_NO_FATAL_FAILURE(Open(kStateUserNameThenPlay, gUserNameMenu));
  ASSERT_NO_FATAL_FAILURE(e2e::TypeName(*mGame, L"   "));
  ASSERT_TRUE(mGame->Frames(30));
  EXPECT_EQ(gCurrentState, kStateUserNameThenPlay);
  EXPECT_EQ(gUserNameMenu->GetChild(L"BOk")->GetEnable(), 0);
  ASSERT_NO_FATAL_FAILURE(e2e::TypeName(*mGame, L"Fern"));
  ASSERT_NO_FATAL_FAILURE(Reach(kStatePlay));
  EXPECT_EQ(gCurrentUser.mName, L"Fern");
  EXPECT_EQ(Count(), 2);
  EXPECT_EQ(Bytes(L"Dora"), dora);
  EXPECT_EQ(mGame->ErrorEntries(), 0) << mGame->Log();
}

}  // namespace
