#pragma once
// The logo sequence of the loading screen: each picture fades in, holds and fades out;
// a click may skip to its fade-out when the configuration allows it.
#include <functional>
#include <string>
#include <vector>

#include "qvrcore/RenderSystem.h"
#include "qvrcore/Texture.h"

namespace qvrcore {
class CInputSystem;
}  // namespace qvrcore

struct SLogoPicture {
  qvrcore::CTexture mTexture;  // empty in tests that draw nothing
  float mWidth = 0.0f;                    // display size; 0 takes the texture's own
  float mHeight = 0.0f;
  float mU = 1.0f;  // texture-coordinate extent of the picture's far corner
  float mV = 1.0f;
  int mTextureWidth = 0;  // the texture's own size
  int mTextureHeight = 0;
};

class CLogo {
 public:
  // Loads one picture file; false when it cannot be loaded.
  using Loader = std::function<bool(const std::wstring& file, SLogoPicture& picture)>;

  CLogo(float timePlus, float timeVisible, float timeMinus, int skip);

  // Loads "Logo001" to "Logo0010" (".jpg", else ".tga") from the folder, stopping at the
  // first missing one; false when there is nothing to show or nothing to draw it with.
  // Without a test loader the pictures come from the render system.
  bool Init(const std::wstring& folder, qvrcore::CRenderSystem* render, qvrcore::CInputSystem* input);
  // The pictures as given (already loaded), starting the sequence at the first.
  bool Start(std::vector<SLogoPicture> pictures, qvrcore::CInputSystem* input);
  // Advances by t seconds; false once the pictures are over.
  bool Update(float t, bool updateInput);
  // Draws the current picture; renderOnly draws inside the frame being drawn.
  bool Render(bool renderOnly);

  // Replaces the picture loader (tests, or before the texture loader exists); empty
  // restores the default.
  static void SetLoaderForTesting(Loader loader);

  int Index() const { return mIndex; }
  int Phase() const { return mPhase; }
  float Alpha() const { return mAlpha; }
  float Time() const { return mTime; }
  bool IsOver() const { return mIndex >= static_cast<int>(mPictures.size()); }
  const qvrcore::SVertexXYZDiffuseTex1* Vertices() const { return mVertices; }

 private:
  void SetUpQuad();
  void SetColour();
  bool LoadPicture(const std::wstring& file, SLogoPicture& picture);

  qvrcore::SVertexXYZDiffuseTex1 mVertices[4] = {};
  std::vector<SLogoPicture> mPictures;
  int mIndex = 0;
  int mPhase = 1;
  float mTime = 0.0f;
  float mAlpha = 0.0f;
  float mSpeed = 1.0f;
  float mTimePlus, mTimeVisible, mTimeMinus;
  int mSkip;
  int mDeclaration = -1;
  int mRenderSetting = -1;
  qvrcore::CRenderSystem* mRender = nullptr;
  qvrcore::CInputSystem* mInput = nullptr;
};
