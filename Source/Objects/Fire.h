#pragma once
// A fire drawn as one quad in the place of a scene model, its texture computed on the CPU:
// a grid of heat values run as a small random automaton a few times a second, each value
// mapped through a palette (animation file Type "FIRE"; the core of "FIRE_PART").
#include <cstdint>
#include <string>
#include <vector>

#include "qvrcore/Mesh.h"
#include "qvrcore/RenderSystem.h"
#include "Objects/EffectObject.h"

namespace qvrcore {
class CTexture;
}

// What Load reads and CreateFireTexture builds from.
struct SFireInit {
  float position[3] = {0, 0, 0};
  float corners[12] = {};  // four corners in the quad's vertex order
  float deltaTime = 0;
  int32_t builtInPalette = 0;
  int32_t sizeX = 0, sizeY = 0;
  float koefRand = 0.1f;
  std::wstring renderSetting;
  int32_t koefUgasanie = 0;
  float alpha = 1.0f;
  std::wstring palette;
};

class CFire : public CEffectObject {
 public:
  static constexpr int kMinSize = 16;
  static constexpr int kBuiltInPaletteSize = 100;
  // Most palette entries kept from a palette picture.
  static constexpr int kMaxPalette = 4096;
  static constexpr int kMaxSteps = 5;
  // Most cells of a grid (each side also within the largest picture): one step visits every
  // cell, several times a frame.
  static constexpr uint64_t kMaxCells = 1u << 20;
  static bool FitsGrid(int width, int height);

  EFFECT_OBJECT_CONTRACT(CFire);


  float GetAlpha() override { return mMaterial.Diffuse.a; }
  void LoadTransformForMesh() override;

  bool CreateFireTexture(const SFireInit& p);
  void SetKoefUgasanie(int n);
  qvrmath::Vec3<float> GetCenter() const;
  // One automaton step (seeding and spreading), without the texture upload.
  void Step();

  int GetGridWidth() const { return mGridWidth; }
  int GetGridHeight() const { return mGridHeight; }
  int GetKoefUgasanie() const { return mKoefUgasanie; }
  float GetStepTime() const { return mStepTime; }
  float GetStepClock() const { return mStepClock; }
  const std::vector<int32_t>& GetHeat() const { return mHeat; }
  const std::vector<uint32_t>& GetColours() const { return mColors; }
  const std::vector<uint32_t>& GetPalette() const { return mPalette; }
  const qvrcore::CTexture* GetTexture() const { return mTexture; }
  const qvrcore::SVertexXYZTex1* GetVertices() const { return mVertices; }
  // Test hooks: the grid without a device.
  std::vector<int32_t>& HeatForTest() { return mHeat; }

 private:
  long BeginLoad() override;
  void BuiltInPalette();
  void UploadColours();

  qvrcore::SVertexXYZTex1 mVertices[4] = {};
  qvrcore::CTexture* mTexture = nullptr;  // the render system's; deleted with the fire
  std::vector<int32_t> mHeat;
  std::vector<uint32_t> mColors;
  std::vector<uint32_t> mPalette;
  float mStepTime = 0;
  float mStepClock = 0;
  int32_t mGridWidth = 0, mGridHeight = 0;
  float mKoefRand = 0.1f;
  int32_t mRenderSetting = -1, mDeclaration = -1;
  int32_t mKoefUgasanie = 1;
  qvrcore::SD3DMaterial mMaterial;
  std::wstring mFileName, mModelName;
};
