#pragma once
// The location map ("Data\Interface\Map.xml"): a painted map with one marker per location
// ("Level" elements), the current location marked with stepping footprints, locations
// with work marked while the show-actions box is ticked, the hovered location's name on a
// plate, a click on a location to travel there, and the hint's shortest route over the
// locations' neighbour links to the nearest opened location with work. Opened by the
// episode from the panel's map button; it fades in and out on its own. The episode
// reaches it through ILogicMap (gLogicMap).
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "qvrgame/GUIForm.h"
#include "qvrmath/Vec3.h"
#include "Logic/LogicInterface.h"

namespace qvrgame {
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace qvrgame
class CBaseEpisod;

struct SMapLocation {
  std::wstring mName;         // the location id, also its key in the profile's opened list
  std::wstring mDisplayName;  // text mName of the group "k_map"
  std::wstring mFilePath;     // "Data\Level\" + mName + ".xml"
  std::wstring mModelName;
  std::wstring mActionBackOpen;  // travelling runs "a_open_back_" + this
  int mOpened = 0, mHasWork = 0, mCurrent = 0, mShown = 0;
  int mBonus = 0;
  int mInMap = 1;
  std::wstring mParentBack;
  std::vector<std::pair<std::wstring, std::wstring>> mNeighbours;  // (location, portal here)
  SMapLocation* mRouteParent = nullptr;
  float mRouteCost = 0.0f, mRouteSteps = 0.0f, mRouteGuess = 0.0f;
  std::unique_ptr<qvrgame::CStaticObject3D> mBase, mWorkMark, mCurrentMark, mActionMark, mFootprintPlace;
  std::unique_ptr<qvrgame::CTriangleObject3D> mTrigger;
  float mGlow = -1.0f;
};

class CMap : public qvrgame::CGUIForm {
 public:
  static constexpr int kMaxLocations = 100;
  static constexpr int kMaxRoute = 100;
  static constexpr int kFootprintFrames = 16;

  CMap(qvrgame::CGameCore* core, qvrgame::CGUIForm* parent);
  ~CMap() override;

  long LoadProperty(TiXmlElement* element, unsigned long flags, unsigned long flags2) override;
  long Render() override;
  // Once a frame while the map is the episode's mode; 1 when it starts closing.
  long Update(float dt, qvrgame::CMouseCursor* cursor) override;
  int UnLoad(unsigned long flags) override;
  long Release(int flags) override;
  void ReLoadTexts() override;

  // 1 when an opening or a closing has just ended.
  virtual int UpdateShowAnimation(float dt);
  virtual void ApplyShowAlpha(float factor);

  void Open(CBaseEpisod* episod);
  void Close();
  void SetCurrentLocation(const std::wstring& path);
  int RunPendingAction();
  std::wstring FindHintRoute(CBaseEpisod* episod);
  void StartHint();
  void UpdateLocations(CBaseEpisod* episod);
  bool GetLocationOpened(const std::wstring& name) const;
  bool HasWorkAround(const std::wstring& name) const;

  // The route's open and closed lists (at most kMaxRoute each; a further entry is dropped).
  bool RouteOpenAdd(SMapLocation* location);
  bool RouteClosedAdd(SMapLocation* location);
  bool RouteClosedContains(const SMapLocation* location) const;
  SMapLocation* RoutePopCheapest();

  // Read access for the panel, the episode and tests.
  const std::vector<std::unique_ptr<SMapLocation>>& Locations() const { return mLocations; }
  int GetShowState() const { return mShowState; }
  float GetFade() const { return mFade; }
  int GetHovered() const { return mHovered; }
  int GetRouteSteps() const { return mRouteSteps; }
  int GetRouteTarget() const { return mRouteTarget; }
  const std::wstring& GetPendingAction() const { return mPendingAction; }
  int GetHintState() const { return mHintState; }
  const qvrmath::Vec3<float>& GetHintPosition() const { return mHintPosition; }
  int mOpenDnevnikAfterClose = 0;

  // What the episode reaches: ILogicMap over this map.
  ILogicMap* LogicSide() { return &mLogicSide; }

 private:
  class CLogicSide : public ILogicMap {
   public:
    explicit CLogicSide(CMap* map) : mMap(map) {}
    void Open(CBaseEpisod* episod) override { mMap->Open(episod); }
    int Update(float dt, qvrgame::CMouseCursor* cursor) override { return mMap->Update(dt, cursor) != 0; }
    void Render() override { mMap->Render(); }
    int UpdateShowAnimation(float dt) override { return mMap->UpdateShowAnimation(dt); }
    int IsSwitchRequested() override { return mMap->mOpenDnevnikAfterClose; }
    void SetSwitchRequested(int value) override { mMap->mOpenDnevnikAfterClose = value; }
    void Close() override { mMap->Close(); }
    int RunPendingAction() override { return mMap->RunPendingAction(); }
    void SetCurrentLocation(const std::wstring& file) override { mMap->SetCurrentLocation(file); }
    std::wstring FindHintRoute(CBaseEpisod* episod, int* steps) override {
      std::wstring portal = mMap->FindHintRoute(episod);
      if (steps) *steps = mMap->GetRouteSteps();
      return portal;
    }
    void StartHint() override { mMap->StartHint(); }

   private:
    CMap* mMap;
  };

  bool IsOwnElement(const std::string& kind) const override { return kind == "level"; }
  void LoadLocation(TiXmlElement* element, unsigned long flags);
  SMapLocation* FindLocation(const std::wstring& name);  // the last of that name
  bool IsCursorOver(qvrgame::CTriangleObject3D* zone, qvrgame::CMouseCursor* cursor) const;
  void SetCursorKind(const std::wstring& kind);
  void RenderNamePlate(const SMapLocation& location);
  void SetControlsAlpha(float alpha);

  CLogicSide mLogicSide{this};
  std::vector<SMapLocation*> mRouteOpen, mRouteClosed;
  int mShowState = 0;  // 0 idle, 1 opening, -1 closing
  float mFade = 0.0f;
  int mHovered = -1;
  qvrgame::CGUIBaseObject* mBClose = nullptr;
  qvrgame::CGUIBaseObject* mBCloseCE = nullptr;
  qvrgame::CGUIBaseObject* mLLocation = nullptr;
  std::unique_ptr<qvrgame::CStaticObject3D> mArrow, mNamePlate, mCheckMark, mBackModel;
  std::unique_ptr<qvrgame::CTriangleObject3D> mCheckZone, mBackZone;
  std::array<std::unique_ptr<qvrgame::CStaticObject3D>, kFootprintFrames> mFootprints;
  std::vector<std::unique_ptr<SMapLocation>> mLocations;
  float mFootprintPhase = 0.0f;
  int mArrowShown = 0;
  CBaseEpisod* mEpisod = nullptr;
  float mAlpha = 0.0f;
  int mHintState = 0;  // 0 none, 1 waiting, 2 shown
  float mHintDelay = 0.0f;
  qvrmath::Vec3<float> mHintPosition;
  int mRouteSteps = 0;
  int mRouteTarget = -1;
  std::wstring mPendingAction;
};

extern CMap* gMap;
