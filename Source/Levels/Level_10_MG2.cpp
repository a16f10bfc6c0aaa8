/*
 * Runs a puzzle of numbered books that are moved between three positions, turning their wheels as
 * they go. A click or drag in UpdateBook calls StartMove, later frames ease the book across, and
 * on arrival its number joins that position's sum. The two outer sums decide the win, which
 * UpdateGame records and reports. Updates run only while mActive is set, by the start action or a
 * progress flag. A skip locks the input and sends the books home through the same moves.
 */
#include "Levels/Level_10_MG2.h"

#include <cmath>
#include <string>

#include "qvrgame/MouseCursor.h"
#include "qvrgame/StaticObject3D.h"
#include "qvrgame/TriangleObject3D.h"
#include "Levels/ConcreteScene.h"
#include "Text/WideText.h"

namespace {

constexpr wchar_t kGameId[] = L"B10_MG2";
constexpr float kPi = 3.14159265f;
constexpr int kNumbers[CLevel_10_MG2::kBooks] = {1, 4, 5, 7, 9, 11, 12};
// Where each book belongs when solved (by array order): out, middle or in.
constexpr int kSolved[CLevel_10_MG2::kBooks] = {CLevel_10_MG2::kIn,  CLevel_10_MG2::kMiddle, CLevel_10_MG2::kOut,
                                               CLevel_10_MG2::kIn,  CLevel_10_MG2::kMiddle, CLevel_10_MG2::kIn,
                                               CLevel_10_MG2::kOut};
// The sums of the arrangement above: 5 + 12 out and 1 + 7 + 11 in, with 4 and 9 left in the
// middle. Only sums are compared, so 1, 5, 11 out and 7, 12 in wins as well.
constexpr int kOutSum = 17, kInSum = 19;
constexpr float kDragToMove = 10.0f;
constexpr float kWheelTravel = 110.0f;  // units of travel for one full turn of a wheel

float CosEase(float t) { return (1.0f - std::cos(kPi * t)) * 0.5f; }

std::wstring Named(const wchar_t* prefix, int number, const wchar_t* suffix = L"") {
  return prefix + std::to_wstring(number) + suffix;
}

}  // namespace

CLevel_10_MG2::CLevel_10_MG2(qvrgame::CGameCore* core) : CBaseLevel(core) {}

CLevel_10_MG2::~CLevel_10_MG2() = default;

int CLevel_10_MG2::BookIndex(int number) {
  for (int k = 0; k < kBooks; ++k) {
    if (kNumbers[k] == number) return k;
  }
  return -1;
}

bool CLevel_10_MG2::AnyBookMoves() const {
  for (const SBook& book : mBooks) {
    if (book.mProgress > 0.0f || book.mQueued) return true;
  }
  return false;
}

void CLevel_10_MG2::Bind(SBook& book) {
  const int n = book.mNumber;
  book.mModel = GetStaticObject(Named(L"S_Book", n));
  book.mHighlight = GetStaticObject(Named(L"S_SelBook", n));
  book.mPickMesh = GetTriangleObject(Named(L"T_Book", n));
  book.mFinal = GetStaticObject(Named(L"S_BookFinal", n));
  book.mFinalGlow = GetStaticObject(Named(L"S_ZasvetFinal", n));
  const float bookZ = book.mModel ? book.mModel->GetPosition3D().z : 0.0f;
  for (int w = 0; w < kWheels; ++w) {
    SWheel& wheel = book.mWheels[w];
    wheel.mModel = GetStaticObject(concrete::NumberedName(Named(L"S_Mehanizm", n, L"_").c_str(), w + 1));
    // Neighbouring wheels turn in opposite directions.
    wheel.mSense = w % 2 == 0 ? 1.0f : -1.0f;
    wheel.mLastZ = wheel.mModel ? wheel.mModel->GetPosition3D().z : 0.0f;
    if (wheel.mModel) wheel.mModel->SetRender2D(1);
    // The distance to the book is kept, so that Place can carry the wheels along from the book's z
    // alone.
    book.mWheelOffset[w] = wheel.mLastZ - bookZ;
  }
  // The books and their highlights are drawn at the anchor only.
  SetObjectVisible(Named(L"S_Book", n), 0);
  SetObjectVisible(Named(L"S_SelBook", n), 0);
}

void CLevel_10_MG2::Place(SBook& book, float z) {
  for (qvrgame::CBaseGeometryObject* o : std::initializer_list<qvrgame::CBaseGeometryObject*>{
           book.mFinal, book.mFinalGlow, book.mModel, book.mHighlight, book.mPickMesh}) {
    if (o) o->SetPositionZ3D(z);
  }
  for (int w = 0; w < kWheels; ++w) {
    SWheel& wheel = book.mWheels[w];
    const float to = z + book.mWheelOffset[w];
    // The turn follows the travel since the last Place, so mLastZ has to be updated on each call.
    // 55 units make half a turn, negative for the first wheel when z grows.
    const float travel = std::fabs(to - wheel.mLastZ);
    const float s = to > wheel.mLastZ ? -1.0f : 1.0f;
    wheel.mLastZ = to;
    if (!wheel.mModel) continue;
    wheel.mModel->SetPositionZ3D(to);
    wheel.mModel->RotateAxisY(travel * 2.0f * kPi / kWheelTravel * wheel.mSense * s);
  }
}

void CLevel_10_MG2::StartMove(SBook& book, int to) {
  if (to > kIn || to == book.mPosition) return;
  concrete::PlaySceneSound(*this, L"10_Kniga_peremeschaetsya");
  // The number leaves its old sum now and enters the new one on arrival, so a moving book counts
  // in no position.
  mSums[book.mPosition] -= book.mNumber;
  // Progress above 0 is what marks a book as moving, so the start value must not be 0.
  book.mProgress = 0.0001f;
  book.mFrom = book.mPosition;
  book.mTo = to;
}

void CLevel_10_MG2::MoveToSolved(SBook& book) {
  if (book.mProgress > 0.0f) {
    // A move under way is finished first; UpdateBook then calls this method again.
    book.mQueued = 1;
    return;
  }
  // The index comes from the book's address, so the argument must be an element of mBooks and not
  // a copy.
  StartMove(book, kSolved[&book - mBooks]);
}

void CLevel_10_MG2::UpdateBook(SBook& book, float dt, qvrgame::CMouseCursor* cursor) {
  if (book.mProgress > 0.0f) {
    book.mProgress += dt;
    if (book.mProgress <= 1.0f) {
      // A move takes one second, slow at both ends: after a quarter of it the book has gone about
      // 15% of the way.
      Place(book, book.mZ[book.mFrom] + CosEase(book.mProgress) * (book.mZ[book.mTo] - book.mZ[book.mFrom]));
      return;
    }
    Place(book, book.mZ[book.mTo]);
    book.mPosition = book.mTo;
    // Progress and mQueued are cleared before MoveToSolved is called below; otherwise it would
    // queue the book again or leave it marked.
    book.mProgress = 0.0f;
    mSums[book.mPosition] += book.mNumber;
    if (mSums[kOut] == kOutSum && mSums[kIn] == kInSum) mSolved = 1;
    if (book.mQueued) {
      book.mQueued = 0;
      MoveToSolved(book);
    }
    return;
  }
  // Only input needs the cursor; the moves above go on without it.
  if (!cursor) return;
  const qvrmath::Vec3<float> point = cursor->GetPosition3D(1);
  if (!book.mDragging) {
    // While one book is dragged the others take no input and keep their hover state.
    if (mAnyDragged) return;
    book.mHovered = 0;
    if (mLocked) return;
    if (!concrete::PickHit(book.mPickMesh, point)) return;
    book.mHovered = 1;
    cursor->SetCursor(L"cur_click", 0);
    if (!concrete::LeftButton(*this, 1)) return;
    // A middle book can go two ways, so it needs a drag to choose; an outer book goes back to the
    // middle on a click.
    if (book.mPosition == kMiddle) {
      mAnyDragged = 1;
      book.mDragging = 1;
      book.mGrab = point;
    } else {
      StartMove(book, kMiddle);
    }
    return;
  }
  if (concrete::LeftButton(*this, 4)) {
    book.mDragging = 0;
    mAnyDragged = 0;
    return;
  }
  const float dx = point.x - book.mGrab.x, dz = point.z - book.mGrab.z;
  // The distance counts both axes, but z alone picks the side. A pull of 6 and 8 is exactly 10 and
  // not yet enough; 6 and 9 moves the book out.
  if (std::sqrt(dx * dx + dz * dz) <= kDragToMove) return;
  StartMove(book, point.z > book.mGrab.z ? kOut : kIn);
  book.mDragging = 0;
  mAnyDragged = 0;
  book.mHovered = 0;
}

void CLevel_10_MG2::StartScene() {
  SetObjectCustomRender(L"S_Book13", 1);
  for (int k = 0; k < kBooks; ++k) {
    SBook& book = mBooks[k];
    // Clears any move, drag or queue left from an earlier start before the objects are bound
    // again.
    book = SBook{};
    book.mNumber = kNumbers[k];
    Bind(book);
  }
  mSums[kOut] = mSums[kIn] = 0;
  mSums[kMiddle] = 0;
  // All the books are counted in the middle at first, which makes 49.
  for (const SBook& book : mBooks) mSums[kMiddle] += book.mNumber;
  mActive = mSolved = 0;
  if (concrete::ProgressFlag(L"B10MG2IsActiveNow") == 1) {
    mActive = 1;
    mLocked = 0;
  }
  if (concrete::ProgressFlag(L"B10MG2IsCompletedNow") == 1) {
    // Only the objects are put in place: no move runs and no sum changes, so this doesn't report
    // the game as solved.
    for (int k = 0; k < kBooks; ++k) Place(mBooks[k], mBooks[k].mZ[kSolved[k]]);
  }
  mAnyDragged = 0;
}

int CLevel_10_MG2::OnAction(const std::wstring& name, int mode) {
  if (mode == concrete::kQueryMode) return 1;
  if (text::EqualsNoCase(name, L"a_back_start")) {
    StartScene();
  } else if (text::EqualsNoCase(name, L"a_start_b10mg2")) {
    mActive = 1;
    mLocked = 0;
  } else if (text::EqualsNoCase(name, L"a_skip")) {
    concrete::RecordFinishedMiniGame(kGameId);
    mLocked = 1;
    for (SBook& book : mBooks) {
      // Drags are dropped before the books are sent home, and mAnyDragged is cleared with them
      // below.
      book.mDragging = book.mHovered = 0;
      MoveToSolved(book);
    }
    mAnyDragged = 0;
  }
  return 1;
}

void CLevel_10_MG2::UpdateGame(float dt, qvrgame::CMouseCursor* cursor) {
  if (mActive) {
    for (SBook& book : mBooks) UpdateBook(book, dt, cursor);
    // Looked at after the loop, so each book has had its step this frame. Clearing mActive keeps
    // the report from repeating on the next one.
    if (mSolved) {
      concrete::RecordFinishedMiniGame(kGameId);
      RunAction(L"a_Back_10_MG2_complete", 0, 0, -1);
      mActive = 0;
    }
  }
  CBaseLevel::UpdateGame(dt, cursor);
}

void CLevel_10_MG2::RenderElement(int index) {
  const auto& table = Objects();
  if (index >= 0 && index < static_cast<int>(table.size()) && text::EqualsNoCase(table[index].mNameModel, L"S_Book13")) {
    for (const SBook& book : mBooks) {
      if (book.mModel) book.mModel->Render();
      if (book.mHovered && book.mHighlight) book.mHighlight->Render();
    }
  }
  // The anchor itself is drawn last, after the books and the highlights.
  CBaseLevel::RenderElement(index);
}
