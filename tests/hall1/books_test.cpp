// The numbered books on the sample's scene: the start and its flags, a drag out or in, a
// short drag, a click on a book at either end, the wheels, the win on the sums, and the skip
// with a book on its way.
#include "Hall1Fixture.h"

#include "qvrgame/StaticObject3D.h"

namespace hall1test {
namespace {

using Books = CLevel_10_MG2;
constexpr float kPi = 3.14159265f;

class BooksTest : public Hall1Fixture {
 protected:
  static const Books::SBook& BookNo(const Books& books, int number) { return books.Book(Books::BookIndex(number)); }
  static float ZOf(const Books& books, int number) { return BookNo(books, number).mModel->GetPosition3D().z; }
};

TEST_F(BooksTest, StartsInTheMiddleAndReadsItsFlags) {
  auto books = StartBooks();
  for (int k = 0; k < Books::kBooks; ++k) {
    SCOPED_TRACE(k);
    const Books::SBook& book = books->Book(k);
    ASSERT_NE(book.mModel, nullptr) << sGame->Log();
    ASSERT_NE(book.mPickMesh, nullptr);
    for (const Books::SWheel& wheel : book.mWheels) ASSERT_NE(wheel.mModel, nullptr);
    EXPECT_EQ(book.mPosition, Books::kMiddle);
    EXPECT_FLOAT_EQ(book.mModel->GetPosition3D().z, 57.0f);
  }
  EXPECT_EQ(books->Sum(Books::kOut), 0);
  EXPECT_EQ(books->Sum(Books::kMiddle), 49);
  EXPECT_EQ(books->Sum(Books::kIn), 0);
  EXPECT_EQ(books->Objects()[books->GetObjectIndex(L"S_Book13")].mCustomRender, 1);
  EXPECT_EQ(books->Objects()[books->GetObjectIndex(L"S_Book5")].mVisible, 0) << "drawn at the anchor only";

  EXPECT_EQ(books->IsActive(), 0);
  PushBook(*books, 5, 30.0f);
  EXPECT_EQ(BookNo(*books, 5).mPosition, Books::kMiddle) << "not started";

  gCurrentUser.mGameProgress.SetValue(L"find", L"B10MG2IsActiveNow", 1);
  books->RunAction(L"a_back_start", 0, 0, -1);
  EXPECT_EQ(books->IsActive(), 1);
  // Solved before: shown solved, the places and sums untouched.
  gCurrentUser.mGameProgress.SetValue(L"find", L"B10MG2IsCompletedNow", 1);
  books->RunAction(L"a_back_start", 0, 0, -1);
  EXPECT_FLOAT_EQ(ZOf(*books, 1), -109.0f);
  EXPECT_FLOAT_EQ(ZOf(*books, 4), 57.0f);
  EXPECT_FLOAT_EQ(ZOf(*books, 12), 245.0f);
  EXPECT_EQ(BookNo(*books, 12).mPosition, Books::kMiddle);
  EXPECT_EQ(books->Sum(Books::kMiddle), 49);
}

// A drag of more than 10 units moves a middle book out (pointer up) or in (down) over one
// eased second, its wheels turning one full turn per 110 units; a shorter drag moves nothing;
// a click on a book at either end sends it back to the middle.
TEST_F(BooksTest, BooksMoveBetweenTheirThreePlaces) {
  struct SCase {
    const char* what;
    int number;
    float dz;
    int position;
    float z;
  };
  const SCase cases[] = {
      {"pulled out", 9, 30.0f, Books::kOut, 245.0f},
      {"pushed in", 9, -30.0f, Books::kIn, -109.0f},
      {"a short drag", 9, 9.0f, Books::kMiddle, 57.0f},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto books = StartBooks();
    books->RunAction(L"a_start_b10mg2", 0, 0, -1);
    const float wheelBefore = BookNo(*books, c.number).mWheels[0].mModel->GetAngleY();
    PushBook(*books, c.number, c.dz);
    EXPECT_EQ(BookNo(*books, c.number).mPosition, c.position);
    EXPECT_FLOAT_EQ(ZOf(*books, c.number), c.z);
    EXPECT_FLOAT_EQ(BookNo(*books, c.number).mPickMesh->GetPosition3D().z, c.z);
    const float travel = std::fabs(c.z - 57.0f);
    EXPECT_NEAR(std::fabs(BookNo(*books, c.number).mWheels[0].mModel->GetAngleY() - wheelBefore),
                travel * 2.0f * kPi / 110.0f, 1e-3f);
    EXPECT_EQ(books->Sum(c.position), c.position == Books::kMiddle ? 49 : c.number);
    if (c.position == Books::kMiddle) continue;
    // A click (no drag needed) on the book at its end: back to the middle.
    PushBook(*books, c.number, 0.0f);
    EXPECT_EQ(BookNo(*books, c.number).mPosition, Books::kMiddle);
    EXPECT_EQ(books->Sum(Books::kMiddle), 49);
  }
}

TEST_F(BooksTest, TheMoveTakesAnEasedSecond) {
  auto books = StartBooks();
  books->RunAction(L"a_start_b10mg2", 0, 0, -1);
  StartBookMove(*books, 4, 30.0f);
  Frames(*books, 29);  // with the release frame, half a second after the move started
  EXPECT_NEAR(ZOf(*books, 4), 57.0f + 0.5f * (245.0f - 57.0f), 3.0f) << "halfway at half time";
  EXPECT_EQ(BookNo(*books, 4).mPosition, Books::kMiddle) << "counted only as it arrives";
  Frames(*books, 32);
  EXPECT_EQ(BookNo(*books, 4).mPosition, Books::kOut);
}

// Sums 17 out and 19 in win whatever the middle holds, once, as the last book arrives.
TEST_F(BooksTest, TheSumsWinAsTheLastBookArrives) {
  auto books = StartBooks();
  books->RunAction(L"a_start_b10mg2", 0, 0, -1);
  SolveBooks(*books);
  EXPECT_EQ(books->Sum(Books::kOut), 17);
  EXPECT_EQ(books->Sum(Books::kIn), 19);
  EXPECT_EQ(books->Runs(L"a_Back_10_MG2_complete"), 1);
  EXPECT_EQ(gCurrentUser.mFinishedMiniGames, std::vector<std::wstring>{L"B10_MG2"});
  EXPECT_EQ(books->IsActive(), 0);
  PushBook(*books, 4, 30.0f);
  EXPECT_EQ(BookNo(*books, 4).mPosition, Books::kMiddle) << "won: no book moves";
}

// The skip locks the input and sends every book to its solved place; a book on its way
// finishes its move first. The lock stays until the start action.
TEST_F(BooksTest, TheSkipLetsAMovingBookArriveThenSendsItHome) {
  auto books = StartBooks();
  books->RunAction(L"a_start_b10mg2", 0, 0, -1);
  StartBookMove(*books, 1, 30.0f);  // book 1 on its way out; its place is "in"
  books->RunAction(L"a_skip", 0, 0, -1);
  EXPECT_EQ(books->IsLocked(), 1);
  EXPECT_EQ(gCurrentUser.mFinishedMiniGames, std::vector<std::wstring>{L"B10_MG2"});
  EXPECT_EQ(BookNo(*books, 1).mQueued, 1);
  Frames(*books, 62);
  EXPECT_EQ(BookNo(*books, 1).mPosition, Books::kOut) << "its move ended first";
  EXPECT_EQ(books->Runs(L"a_Back_10_MG2_complete"), 0);
  Frames(*books, 62);
  EXPECT_EQ(BookNo(*books, 1).mPosition, Books::kIn);
  EXPECT_EQ(books->Runs(L"a_Back_10_MG2_complete"), 1);
  EXPECT_EQ(gCurrentUser.mFinishedMiniGames, std::vector<std::wstring>{L"B10_MG2"});

  // Started again without the flag: still locked, until its start action.
  books->RunAction(L"a_back_start", 0, 0, -1);
  books->RunAction(L"a_start_b10mg2", 0, 0, -1);
  EXPECT_EQ(books->IsLocked(), 0);
}

}  // namespace
}  // namespace hall1test
