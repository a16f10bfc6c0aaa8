#pragma once
// The sliding chips of "Back_1_MG.xml": six chips on seven places joined by paths, one
// place free. A chip with a free neighbouring place slides there when clicked (the first
// free neighbour in the place's order); the game is won when every chip stands on its
// home, where the scene file puts it. The chips are the objects "A_Fishka_01".."06" with
// the pick meshes "T_Fishka_01".."06".
//
// A slide reserves its destination as it starts, so no second chip can slide to the same
// place; a chip clicked again while it slides gives its reservation back and starts again
// from its old place.
#include <string>
#include <vector>

#include "qvrmath/Vec3.h"
#include "Levels/BaseLevel.h"

namespace qvrgame {
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace qvrgame

class CLevel_1_MG : public CBaseLevel {
 public:
  static constexpr int kChips = 6;
  static constexpr int kPlaces = 7;
  static constexpr float kSlideSpeed = 3.0f;  // a slide takes 1/3 s

  struct SPlace;
  struct SChip {
    qvrgame::CStaticObject3D* mModel = nullptr;       // not owned
    qvrgame::CTriangleObject3D* mPickMesh = nullptr;  // not owned
    float mProgress = 0.0f;  // 0 idle, else the slide's progress 0..1
    SPlace* mFrom = nullptr;
    SPlace* mTo = nullptr;
    qvrmath::Vec3<float> mHome{};  // the model's position when bound
  };
  struct SPlace {
    qvrmath::Vec3<float> mPosition{};
    std::vector<SPlace*> mNeighbours;
    SChip* mChip = nullptr;      // the chip standing here (while it slides away, too)
    SChip* mReserved = nullptr;  // the chip sliding here
  };

  explicit CLevel_1_MG(qvrgame::CGameCore* core = nullptr);
  ~CLevel_1_MG() override;

  int OnAction(const std::wstring& name, int mode) override;
  void UpdateGame(float dt, qvrgame::CMouseCursor* cursor) override;
  void RenderElement(int index) override;

  // Read access for tests.
  int IsActive() const { return mActive; }
  int GetHomeCount() const { return mHomeCount; }
  const SChip& Chip(int k) const { return mChips[k]; }
  const SPlace& Place(int i) const { return mPlaces[i]; }
  // The place that holds chip k, -1 when none.
  int PlaceOfChip(int k) const;
  int PlaceIndex(const SPlace* place) const;

 private:
  void StartScene();
  void UpdatePlace(SPlace& place, float dt, qvrgame::CMouseCursor* cursor);
  void UpdateSlide(SChip& chip, float dt);
  void StartSlide(SPlace& from, SPlace& to);
  // A neighbour the chip of `place` may slide to: no chip there and reserved by no other.
  SPlace* FreeNeighbour(const SPlace& place) const;
  static void MoveChip(SChip& chip, const qvrmath::Vec3<float>& to);
  static bool IsHome(const SChip& chip);

  SChip mChips[kChips];
  SPlace mPlaces[kPlaces];
  int mActive = 0;
  int mHomeCount = 0;  // chips standing exactly on their home
};
