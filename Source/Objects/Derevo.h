#pragma once
// A plant or tree of separate scene models bending in the wind (animation file Type
// "DEREVO"): roots, each with child parts to any depth, bend about the depth axis under
// random gusts, a constant pull and scripted pushes, and spring back to rest. Each part is
// a damped angular spring whose motion is handed down to its children, so branches swing
// on swinging trunks. The scene stops drawing the part models itself.
#include <string>
#include <vector>

#include "qvrcore/Mesh.h"
#include "Objects/EffectObject.h"
#include "qvrmath/Mat4.h"
#include "qvrmath/Vec3.h"
#include "Levels/AnimFactory.h"

struct SDerevoPart {
  std::wstring mName;
  float mOmega = 0;
  qvrmath::Vec3<float> mRestRight{1, 0, 0}, mRestUp{0, 0, 1};
  qvrmath::Vec3<float> mRight{1, 0, 0}, mUp{0, 0, 1};
  float mKoefUprugosti = 1.0f;
  float mSilaUprugosti = 1.0f;
  float mHeight = 0.01f, mWidth = 0.01f;
  qvrcore::CMesh mMesh;
  qvrmath::Mat4<float> mOffset, mLocal, mBend, mOffsetInverse, mWorld;
  float mNapravlRight = 1.0f, mNapravlDir = 1.0f;
  float mImpulseStrength = 0, mImpulseRemaining = 0, mImpulseDuration = 0;
  qvrmath::Vec3<float> mImpulseDir;
  std::vector<SDerevoPart> mChildren;
};

struct SDerevoRoot {
  qvrmath::Mat4<float> mRootMatrix;
  SDerevoPart mPart;
};

class CDerevo : public CEffectObject, public IModelNameLister {
 public:
  EFFECT_OBJECT_CONTRACT(CDerevo);

  // Parts nested deeper than this in a file are logged and left out.
  static constexpr int kMaxDepth = 32;


  float GetAlpha() override { return 1.0f; }
  void UpdateTempMatrix() override;

  void UpdateWind(float dt);
  void UpdatePart(SDerevoPart& part, float dt, float parentOmega, const qvrmath::Vec3<float>& windDir, float wind);
  void UpdatePartMatrices();
  void UpdatePartMatrix(SDerevoPart& part, const qvrmath::Mat4<float>& parent);
  // False (logged) when the part's model does not load; its children are then not read.
  bool LoadPart(const std::wstring& file, SDerevoPart& part, const TiXmlElement* element,
                const qvrmath::Vec3<float>& pivot, const qvrmath::Mat4<float>* parent, unsigned long flags,
                unsigned long flags2, int depth = 0);
  void GetPartModelNames(const SDerevoPart& part, std::vector<std::wstring>& names) const;
  void ReleasePart(SDerevoPart& part, int flags);
  // Exact (case-sensitive) name; depth first, children in order; null when none.
  SDerevoPart* FindPart(const std::wstring& name);
  SDerevoPart* FindChildPart(const std::wstring& name, SDerevoPart& part);
  void BuildRenderList();
  void AddPartToRenderList(SDerevoPart& part);
  void SetPartAlpha(SDerevoPart& part, float alpha);
  void GetModelNames(std::vector<std::wstring>& names) override;
  qvrmath::Mat4<float> GetPartMatrix(const std::wstring& name);
  SDerevoPart* ApplyPartImpulse(const std::wstring& name, const qvrmath::Vec3<float>& dir, float strength,
                                float duration);

  const std::vector<SDerevoRoot>& GetRoots() const { return mRoots; }
  const std::vector<SDerevoPart*>& GetRenderList() const { return mRenderList; }
  float GetGustStrength() const { return mGustStrength; }
  float GetGustInterval() const { return mGustInterval; }
  float GetGustDuration() const { return mGustDuration; }

 protected:
  long BeginLoad() override;

 private:
  void ResetWind();

  std::vector<SDerevoRoot> mRoots;
  float mMinDTime = 0, mMaxDTime = 0;
  int mDTimeRange = 0;
  float mMinTimeSila = 0, mMaxTimeSila = 0;
  int mTimeSilaRange = 0;
  float mMinSila = 0, mMaxSila = 0;
  int mSilaRange = 0;
  qvrmath::Vec3<float> mWindDir;
  float mGustStrength = 0;
  float mGustClock = 0;
  float mGustInterval = 0;
  float mGustRemaining = 0, mGustDuration = 0;
  float mValueReverse = 0;
  qvrmath::Vec3<float> mPullDir;
  float mPullValue = 0;
  float mKoefSopr = 0;
  std::vector<SDerevoPart*> mRenderList;
};
