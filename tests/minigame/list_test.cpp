// The mini-game list file: one named frame per Game entry, and the messages for a list
// that cannot be read.
#include <gtest/gtest.h>

#include "MiniGame/MiniGameList.h"
#include "MiniGameFixture.h"

namespace minigametest {
namespace {

class ListTest : public MiniGameFixture {
 protected:
  // The file is written with forward slashes and loaded with backslashes, so each load also needs
  // the game's path form to reach the same file. Returns the loader's own result: 1 for a list
  // that was read, 0 for one that was not.
  int Load(const std::string& bytes) {
    Write("Data/MiniGame/MiniGames.xml", bytes);
    return LoadMiniGameList(mCore.get(), L"Data\\MiniGame\\MiniGames.xml", mFrames);
  }
  // The frames were loaded with mCore, so they are deleted before the base fixture is torn down.
  void TearDown() override {
    DeleteMiniGames(mFrames);
    MiniGameFixture::TearDown();
  }
  std::vector<std::wstring> Names() {
    std::vector<std::wstring> out;
    for (CBaseMiniGame* f : mFrames) out.push_back(f->GetName());
    return out;
  }
  std::vector<CBaseMiniGame*> mFrames;
};

TEST_F(ListTest, EachNamedGameBecomesAFrameWithItsWindowAndButtons) {
  // Five children give three frames. The Game without a Name and the Other element are passed
  // over, the lower-case game element counts, and Lantern and lantern are both kept. The result 1
  // means success, not the number of frames.
  ASSERT_EQ(Load("<MiniGame><Game Name=\"B10_MG\"/><Game/><Other Name=\"x\"/><game Name=\"Lantern\"/>"
                 "<Game Name=\"lantern\"/></MiniGame>"),
            1)
      << Log();
  EXPECT_EQ(Names(), (std::vector<std::wstring>{L"B10_MG", L"Lantern", L"lantern"}));
  for (CBaseMiniGame* f : mFrames) {
    EXPECT_NE(f->GetWindowModel(), nullptr);
    EXPECT_NE(f->GetCloseButton(), nullptr);
  }
  // Found without regard to case; of two equal names the first.
  EXPECT_EQ(FindMiniGameIn(mFrames, L"b10_mg"), mFrames[0]);
  EXPECT_EQ(FindMiniGameIn(mFrames, L"LANTERN"), mFrames[1]);
  // An empty name finds nothing, and B10 shows that the start of a name is not enough for a match.
  EXPECT_EQ(FindMiniGameIn(mFrames, L""), nullptr);
  EXPECT_EQ(FindMiniGameIn(mFrames, L"B10"), nullptr);
  // Loading again replaces the frames.
  ASSERT_EQ(Load("<MiniGame><Game Name=\"One\"/></MiniGame>"), 1);
  EXPECT_EQ(Names(), std::vector<std::wstring>{L"One"});
}

TEST_F(ListTest, AListThatCannotBeReadFailsWithItsMessage) {
  const struct {
    const char* name;
    const char* bytes;  // null: no file
    const char* message;
  } cases[] = {
      {"missing", nullptr, "No load file for info mini games."},
      {"malformed", "<MiniGame><Game Name=\"a\"></MiniGame>", "No load file for info mini games."},
      {"wrong root", "<MiniGames><Game Name=\"a\"/></MiniGames>", "No find teg MiniGame."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(mRoot / "game" / "Data" / "MiniGame" / "MiniGames.xml");
    // The log keeps growing and the first two cases share a message, so only the difference within
    // one case tells anything.
    const int before = Count(c.message);
    if (c.bytes) {
      EXPECT_EQ(Load(c.bytes), 0);
    } else {
      // Load() would create the file, so the missing case calls the loader directly.
      EXPECT_EQ(LoadMiniGameList(mCore.get(), L"Data\\MiniGame\\MiniGames.xml", mFrames), 0);
    }
    EXPECT_EQ(Count(c.message) - before, 1);
    EXPECT_TRUE(mFrames.empty());
  }
}

TEST_F(ListTest, AFrameWithoutItsWindowIsKeptAndTheListGoesOn) {
  std::filesystem::remove(mRoot / "game" / "minigame_window.QVRM");
  EXPECT_EQ(Load("<MiniGame><Game Name=\"First\"/><Game Name=\"Second\"/></MiniGame>"), 1);
  // One message for each frame: the second Game was still tried after the first lost its window,
  // and the load as a whole still returned 1.
  EXPECT_EQ(Count("minigame fail load model Alpha_ekran"), 2);
  ASSERT_EQ(mFrames.size(), 2u);
  EXPECT_EQ(mFrames[1]->GetWindowModel(), nullptr);
}

}  // namespace
}  // namespace minigametest
