// The texture holder list: it reloads and deletes the objects its owner's members hold,
// empties the members, and never deletes an object twice (the sanitizer build checks).
#include <gtest/gtest.h>

#include "MiniGameFixture.h"
#include "MiniGame/MemControlDe.h"

namespace minigametest {
namespace {

class CHeld : public qvrgame::CBaseObject {
 public:
  explicit CHeld(int loads = 1) : qvrgame::CBaseObject(nullptr), mResult(loads) { ++sAlive; }
  ~CHeld() override { --sAlive; }
  using qvrgame::CBaseObject::Load;
  int Load(unsigned long flags) override {
    mFlags.push_back(static_cast<int>(flags));
    return mResult;
  }
  int mResult;
  std::vector<int> mFlags;
  static inline int sAlive = 0;
};

class HoldersTest : public MiniGameFixture {
 protected:
  void SetUp() override {
    MiniGameFixture::SetUp();
    CHeld::sAlive = 0;
  }
};

TEST_F(HoldersTest, ReloadAllLoadsEveryHeldObjectAndReportsFailures) {
  struct SCase {
    const char* name;
    std::vector<int> results;  // -1: the member holds none
    bool all;
    int failures;
  } cases[] = {
      {"all load", {1, 1}, true, 0},
      {"one fails, the others still load", {1, 0, 1}, false, 1},
      {"two fail", {0, 0}, false, 2},
      {"empty members are skipped", {-1, 1, -1}, true, 0},
      {"nothing registered", {}, true, 0},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<CHeld*> members(c.results.size(), nullptr);
    {
      CMemControlDe list;
      for (size_t i = 0; i < members.size(); ++i) {
        if (c.results[i] >= 0) members[i] = new CHeld(c.results[i]);
        list.Register(&members[i]);
      }
      const int before = Count("failed texture load");
      EXPECT_EQ(list.ReloadAll(7), c.all);
      EXPECT_EQ(Count("failed texture load") - before, c.failures);
      for (CHeld* m : members) {
        if (m) {
          EXPECT_EQ(m->mFlags, std::vector<int>{7});
        }
      }
    }
    EXPECT_EQ(CHeld::sAlive, 0);
    for (CHeld* m : members) EXPECT_EQ(m, nullptr);
  }
}

TEST_F(HoldersTest, DeleteAllEmptiesTheMembersSoNothingIsDeletedTwice) {
  CHeld* a = new CHeld;
  CHeld* b = nullptr;
  {
    CMemControlDe list;
    list.Register(&a);
    list.Register(&a);  // once only
    list.Register(&b);
    EXPECT_EQ(list.GetCount(), 2);
    list.DeleteAll();
    EXPECT_EQ(a, nullptr);
    EXPECT_EQ(CHeld::sAlive, 0);
    // A member filled again is the list's to delete again.
    b = new CHeld;
    list.DeleteAll();
    EXPECT_EQ(b, nullptr);
    b = new CHeld;
  }  // and its destructor deletes what is held then
  EXPECT_EQ(b, nullptr);
  EXPECT_EQ(CHeld::sAlive, 0);
}

// The frame's window model is its one holder: a failed model load leaves nothing for the
// list to delete again when the frame goes (a good one is deleted with every other test's
// frame). Models are read once per game core, so this test has no good load before it.
TEST_F(HoldersTest, AFailedWindowLoadLeavesNothingToDeleteTwice) {
  std::filesystem::remove(mRoot / "game" / "minigame_window.QVRM");
  auto frame = std::make_unique<CBaseMiniGame>(mCore.get());
  EXPECT_EQ(frame->Init(8), 0);
  EXPECT_EQ(frame->GetWindowModel(), nullptr);
  EXPECT_EQ(frame->Load(3), 1);
  EXPECT_EQ(frame->Init(8), 0);
  frame->Release(0);
  frame.reset();
}

}  // namespace
}  // namespace minigametest
