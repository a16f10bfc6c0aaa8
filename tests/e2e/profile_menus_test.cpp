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

  // The current player (the last made) is deleted; back in the list the first player
  // listed becomes current, as the list does whenever the current name is not in it.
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
  EXPECT_EQ(gCurrentUser.mName, gUserMenu->GetList()->GetItem(0));

  // Choosing: Ann selected in the list and OK.
  ASSERT_NO_FATAL_FAILURE(Open(kStateUserList, gUserMenu));
  gUserMenu->GetList()->SetSelect(0);
  const std::wstring first = gUserMenu->GetList()->GetItem(0);
  ASSERT_NO_FATAL_FAILURE(Click(*gUserMenu, L"BOk"));
  ASSERT_NO_FATAL_FAILURE(Reach(kStateMainMenu));
  EXPECT_EQ(gCurrentUser.mName, first);
  EXPECT_EQ(mGame->ErrorEntries(), 0) << mGame->Log();
}

// The name entry's OK in each of the three states it is opened in: a new name makes the
// profile and goes on to that state's next screen; a name that exists (in another case,
// with blanks around it) is refused in all three, the other player's profile untouched.
TEST(ProfileNameEntry, ANameThatExistsIsRefusedInEveryNameEntry) {
  const fs::path home = fs::temp_directory_path() / ("brackenmoor-names-" + std::to_string(::getpid()));
  fs::remove_all(home);
  {
    CGameHarness game(fs::path(), home);
    ASSERT_TRUE(game.Start()) << game.Log();
    ASSERT_TRUE(FramesUntil(game, [] { return gCurrentState == kStateMainMenuAfterLoading && gUserNameMenu; }, 30.0f));
    const int savedState = gCurrentState;
    auto ok = [](int state, const wchar_t* typed) {
      gCurrentState = state;  // the entry as that state shows it
      gPendingState = -1;
      gUserNameMenu->Show();
      gUserNameMenu->UpdateShowAnimation(1.0f);
      gUserNameMenu->GetEdit()->SetText(typed);
      CUserNameMenu::UserNBCOk();
      gUserNameMenu->UpdateShowAnimation(1.0f);
      return gPendingState;
    };
    struct SCase {
      int mState;
      const wchar_t* mNewName;
      int mNext;
    };
    for (const SCase& c : {SCase{kStateUserNameNew, L"Dora", kStateUserList},
                           SCase{kStateUserNameThenPlay, L"Ewan", kStatePlay},
                           SCase{kStateUserNameFirst, L"Fern", kStateMainMenu}}) {
      SCOPED_TRACE(c.mState);
      EXPECT_EQ(ok(c.mState, c.mNewName), c.mNext);
      EXPECT_EQ(gCurrentUser.mName, c.mNewName);
      const std::vector<uint8_t> before = [&] {
        std::ifstream in(game.UserFolder() / "Users" / CUserList::FileNameForName(L"Dora"), std::ios::binary);
        return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      }();
      EXPECT_EQ(ok(c.mState, L"  dORA "), kStateUserExists);
      std::ifstream in(game.UserFolder() / "Users" / CUserList::FileNameForName(L"Dora"), std::ios::binary);
      EXPECT_EQ(std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), before);
      EXPECT_EQ(gCurrentUser.mName, c.mNewName) << "the current player stays";
      // Blank names are refused without a state.
      EXPECT_EQ(ok(c.mState, L"   "), -1);
    }
    EXPECT_EQ(gUserList->GetCount(), 3);
    gCurrentState = savedState;
  }
  fs::remove_all(home);
}

}  // namespace
