#include "Objects/Fire.h"

#include <tinyxml.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "qvrlog/Log.h"
#include "GameHelpers.h"
#include "qvrcore/Random.h"
#include "qvrcore/Texture.h"
#include "Objects/EffectObject.h"
#include "Objects/EffectReads.h"
#include "Xml/TinyXmlWide.h"

bool CFire::FitsGrid(int width, int height) {
  return width <= qvrcore::CRenderSystem::kMaxTextureSide && height <= qvrcore::CRenderSystem::kMaxTextureSide &&
         static_cast<uint64_t>(width) * static_cast<uint64_t>(height) <= kMaxCells;
}

CFire::CFire(qvrgame::CGameCore* core) : CEffectObject(core) {
  mMaterial.Diffuse = mMaterial.Ambient = {1, 1, 1, 1};
}

CFire::~CFire() { Release(0); }

long CFire::BeginLoad() {
  return effect::NeedRenderSystem(mRenderSystem);
}

long CFire::LoadEffect(TiXmlElement* element, const std::wstring& modelFile, unsigned long flags,
                       unsigned long flags2) {
  (void)flags, (void)flags2;
  mFileName = AttributeUtf8(element, "NameFile", modelFile);
  if (!HasAttributeUpper(element, "NameModel")) {
    LOG_ERROR(L"No_find attribute NameModel");
    return effect::kFail;
  }
  mModelName = AttributeUtf8(element, "NameModel");
  SFireInit p;
  {
    qvrcore::CMesh mesh;
    if (mRenderSystem->LoadMesh(mFileName.c_str(), &mesh, mModelName.c_str(), 3, 0) < 0) {
      LOG_ERROR(L"Load mesh for fire");
      return effect::kFail;
    }
    const qvrcore::SAABBox& b = mesh.GetBox();
    const float corners[12] = {b.mMin.x, b.mMin.y, b.mMax.z, b.mMax.x, b.mMax.y, b.mMax.z,
                               b.mMin.x, b.mMin.y, b.mMin.z, b.mMax.x, b.mMax.y, b.mMin.z};
    std::memcpy(p.corners, corners, sizeof corners);
    const qvrmath::Mat4<float>& t = mesh.GetTransform();
    p.position[0] = t(3, 0), p.position[1] = t(3, 1), p.position[2] = t(3, 2);
    mesh.Release(0);
  }
  p.deltaTime = AttributeFloat(element, "DeltaTime", 0.1f);
  if (p.deltaTime <= 0) p.deltaTime = 0.1f;
  p.sizeX = std::max(AttributeInt(element, "TSizeX", kMinSize), kMinSize);
  p.sizeY = std::max(AttributeInt(element, "TSizeY", kMinSize), kMinSize);
  // The grid is a picture no larger than the pictures the game reads, and small enough to be
  // stepped on the CPU several times a frame.
  if (!FitsGrid(p.sizeX, p.sizeY)) {
    const int x = std::min(p.sizeX, qvrcore::CRenderSystem::kMaxTextureSide);
    const int y = std::min<int>(std::min(p.sizeY, qvrcore::CRenderSystem::kMaxTextureSide),
                                static_cast<int>(kMaxCells / static_cast<uint64_t>(x)));
    LOG_WARNING(L"%s: fire %s of %i x %i cells is too large; %i x %i is used", effect::SourceName(element).c_str(),
                mModelName.c_str(), p.sizeX, p.sizeY, x, y);
    p.sizeX = x, p.sizeY = y;
  }
  p.koefRand = AttributeFloat(element, "KoefRand", 0.1f);
  if (p.koefRand <= 0) p.koefRand = 0.1f;
  p.koefUgasanie = std::max(AttributeInt(element, "KoefUgasanie", 1), 1);
  p.alpha = std::clamp(AttributeFloat(element, "Alpha", 1.0f), 0.0f, 1.0f);
  p.renderSetting = AttributeUtf8(element, "NameRender", L"MT_FIRE");
  p.palette = AttributeUtf8(element, "TexturePalitra", L"");
  p.builtInPalette = 1;
  if (!CreateFireTexture(p)) {
    LOG_ERROR(L"Init fire from xml.");
    return effect::kFail;
  }
  return effect::kOk;
}

void CFire::BuiltInPalette() {
  // Transparent black, then dark red through orange and yellow to a pale yellow, brighter
  // (more opaque under the additive blend) as the heat grows; the last entry repeats the one
  // before it.
  mPalette.assign(kBuiltInPaletteSize, 0);
  for (int i = 10; i < kBuiltInPaletteSize - 1; ++i) {
    const float f = static_cast<float>(i);
    const float red = std::min(254.0f, 90.0f + 1.58f * f * 1.6f);
    const float green = std::clamp((f - 28.0f) * 3.4f, 0.0f, 254.0f);
    const float blue = i >= 66 ? std::min(254.0f, 7.28f * (f - 66.0f)) : 0.0f;
    const float alpha = std::min(255.0f, (f - 9.0f) * 5.0f);
    mPalette[i] = static_cast<uint32_t>(alpha) << 24 | static_cast<uint32_t>(red) << 16 |
                  static_cast<uint32_t>(green) << 8 | static_cast<uint32_t>(blue);
  }
  mPalette[kBuiltInPaletteSize - 1] = mPalette[kBuiltInPaletteSize - 2];
}

bool CFire::CreateFireTexture(const SFireInit& p) {
  if (!mRenderSystem) {
    LOG_ERROR(L"Null render system.");
    return false;
  }
  if (p.sizeX < kMinSize || p.sizeY < kMinSize) return false;
  if (!FitsGrid(p.sizeX, p.sizeY)) return false;
  mGridWidth = p.sizeX;
  mGridHeight = p.sizeY;
  mKoefRand = p.koefRand;
  if (mTexture) mRenderSystem->DeleteTexture(mTexture);
  mTexture = mRenderSystem->CreateTexture(mGridWidth, mGridHeight, qvrcore::kFormatA8R8G8B8, 0);
  if (!mTexture) {
    LOG_ERROR(L"Create texture fire");
    return false;
  }
  static constexpr float kUV[4][2] = {{0, 0.99f}, {1, 0.99f}, {0, 0}, {1, 0}};
  for (int i = 0; i < 4; ++i)
    mVertices[i] = {p.corners[3 * i], p.corners[3 * i + 1], p.corners[3 * i + 2], kUV[i][0], kUV[i][1]};
  mStepTime = mStepClock = 0;

  mPalette.clear();
  if (!p.palette.empty()) {
    int w = 0, h = 0;
    if (mRenderSystem->ReadPicture(p.palette.c_str(), mPalette, w, h) >= 0 && mPalette.size() > static_cast<size_t>(kMaxPalette)) {
      LOG_WARNING(L"Fire palette %s: %zu colours; the first %i are used", p.palette.c_str(), mPalette.size(),
                  kMaxPalette);
      mPalette.resize(kMaxPalette);
    }
  }
  if (mPalette.empty() && p.builtInPalette) BuiltInPalette();
  if (mPalette.empty()) return false;

  const size_t cells = static_cast<size_t>(mGridWidth) * static_cast<size_t>(mGridHeight);
  mHeat.assign(cells, 0);
  mColors.assign(cells, 0);
  UploadColours();
  mStepTime = p.deltaTime;
  mStepClock = 0;
  mKoefUgasanie = p.koefUgasanie;
  mRenderSetting = mRenderSystem->GetRenderSetingID(p.renderSetting.c_str());
  if (mRenderSetting == -1) {
    LOG_ERROR(L"No find render seting %s", p.renderSetting.c_str());
    return false;
  }
  mDeclaration = mRenderSystem->GetDeclarationID(L"XYZTex1");
  if (mDeclaration == -1) {
    LOG_ERROR(L"No find declaration XYZTex1");
    return false;
  }
  mMaterial = qvrcore::SD3DMaterial();
  mMaterial.Diffuse = mMaterial.Ambient = {1, 1, 1, p.alpha};
  mPosition = {p.position[0], p.position[1], p.position[2]};
  mAngleY = 0;
  mScale = {1, 1, 1};
  qvrmath::Mat4Identity(mLocation);
  UpdateTempMatrix();
  return true;
}

void CFire::UploadColours() {
  if (!mTexture) return;
  void* bits = nullptr;
  int pitch = 0;
  if (mTexture->LockRect(&bits, &pitch) < 0) return;
  const size_t row = static_cast<size_t>(mGridWidth) * 4;
  if (pitch == static_cast<int>(row)) {
    std::memcpy(bits, mColors.data(), row * static_cast<size_t>(mGridHeight));
  } else if (pitch > static_cast<int>(row)) {
    // Row by row at the locked pitch: the device may pad its rows.
    for (int y = 0; y < mGridHeight; ++y)
      std::memcpy(static_cast<uint8_t*>(bits) + static_cast<size_t>(y) * static_cast<size_t>(pitch),
                  mColors.data() + static_cast<size_t>(y) * mGridWidth, row);
  }
  mTexture->UnlockRect();
}

namespace {

// What a SplitMix64 draw adds to the state.
constexpr uint64_t kSplitMixStep = 0x9E3779B97F4A7C15ull;

// The next 64 bits of a SplitMix64 sequence.
uint64_t SplitMix64(uint64_t& state) {
  uint64_t z = (state += kSplitMixStep);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Cells skipped before the next visit when each is visited with the chance 1/16, by a
// uniform draw of 12 bits: P(gap >= g) = (15/16)^g, at the middle of each draw's share.
constexpr int kGapSteps = 4096;
const std::array<uint8_t, kGapSteps> kGaps = [] {
  std::array<uint8_t, kGapSteps> gaps{};
  for (int i = 0; i < kGapSteps; ++i)
    gaps[i] = static_cast<uint8_t>(std::log((i + 0.5) / kGapSteps) / std::log(15.0 / 16.0));
  return gaps;
}();

// M with j * M >> 40 == j / w for every cell index j of a grid (j < 2^20, w <= 2^14).
uint64_t ColumnReciprocal(int w) { return ((uint64_t{1} << 40) + static_cast<uint64_t>(w) - 1) / static_cast<uint64_t>(w); }

}  // namespace

void CFire::Step() {
  // Nothing to step before a grid and its palette are made.
  if (mHeat.empty() || mPalette.empty()) return;
  const int W = mGridWidth;
  const int N = W * mGridHeight;
  const int P = static_cast<int>(mPalette.size());
  int32_t* heat = mHeat.data();
  uint32_t* colour = mColors.data();
  const uint32_t* palette = mPalette.data();
  // A step draws from a generator seeded by the game's generator, so a seeded run burns
  // the same way; 16 bits a draw.
  uint64_t state = static_cast<uint64_t>(qvrcore::Random15()) << 15 | static_cast<uint64_t>(qvrcore::Random15());
  // Sixteen cells in the middle of the third row catch with the chance mKoefRand, a 16-bit
  // draw each (four a SplitMix draw): a draw v catches when v < the threshold.
  const float chance = mKoefRand * 65536.0f;
  const uint32_t threshold = chance > 65535.0f ? 65536u : chance > 0 ? static_cast<uint32_t>(std::ceil(chance)) : 0u;
  int32_t* seeds = heat + 2 * W + W / 2 - 8;
  uint32_t* seedColours = colour + 2 * W + W / 2 - 8;
  const uint32_t hottest = palette[P - 1];
  if (threshold == 65536u) {
    // Every draw catches: the four draws only move the generator on.
    state += 4 * kSplitMixStep;
    for (int n = 0; n < 16; ++n) seeds[n] = P - 1, seedColours[n] = hottest;
  } else {
    for (int n = 0; n < 16; n += 4) {
      const uint64_t bits = SplitMix64(state);
      for (int q = 0; q < 4; ++q) {
        if ((bits >> (16 * q) & 0xFFFF) < threshold) seeds[n + q] = P - 1, seedColours[n + q] = hottest;
      }
    }
  }
  const int k = mKoefUgasanie;
  // Each cell is visited with the chance 1/16: the walk jumps from visit to visit by gaps
  // drawn from the geometric distribution of that chance, so it touches only the cells it
  // visits, in order. The visits are listed a batch at a time, then made.
  const uint64_t perRow = ColumnReciprocal(W);
  constexpr int kBatch = 64;
  int visits[kBatch + 4];
  for (int j = kGaps[SplitMix64(state) & (kGapSteps - 1)]; j < N;) {
    int n = 0;
    while (n < kBatch && j < N) {
      uint64_t g = SplitMix64(state);
      for (int q = 0; q < 4; ++q, g >>= 16) {
        visits[n++] = j;
        j += 1 + kGaps[g & (kGapSteps - 1)];
      }
    }
    // The last draw's visits past the grid are not made (the visits rise).
    while (n > 0 && visits[n - 1] >= N) --n;
    for (int v = 0; v < n; ++v) {
      const int c = visits[v];
      if (heat[c] <= 0) continue;
      const int x = c - static_cast<int>((static_cast<uint64_t>(c) * perRow) >> 40) * W;
      const int h = std::max(heat[c] - k, 0);
      // The palette's colours as locals: a heat stored could otherwise be the palette.
      const uint32_t hc = palette[h];
      heat[c] = h;
      colour[c] = hc;
      if (c >= W && c < N - 3 * W) {
        // Away from the top and the bottom rows: the cell below and the two above.
        heat[c - W] = h, colour[c - W] = hc;
        heat[c + W] = h, colour[c + W] = hc;
        heat[c + 2 * W] = h, colour[c + 2 * W] = hc;
      } else {
        if (c >= W) heat[c - W] = h, colour[c - W] = hc;
        if (c < N - 2 * W) heat[c + W] = h, colour[c + W] = hc;
        if (c < N - 3 * W) heat[c + 2 * W] = h, colour[c + 2 * W] = hc;
      }
      const int side = std::max(h - 3, 0);
      const uint32_t sc = palette[side];
      if (x != 0) heat[c - 1] = side, colour[c - 1] = sc;
      if (x < W - 2) heat[c + 1] = side, colour[c + 1] = sc;
    }
  }
}

long CFire::Update(float dt, qvrgame::CMouseCursor* cursor) {
  (void)cursor;
  if (mHeat.empty() || mColors.empty() || mPalette.empty() || !(mStepTime > 0)) return 0;
  mStepClock += dt;
  if (mStepClock < mStepTime) return 0;
  int steps = 0;
  do {
    mStepClock -= mStepTime;
    Step();
    if (++steps == kMaxSteps) {
      mStepClock = 0;
      break;
    }
  } while (mStepClock >= mStepTime);
  UploadColours();
  return 0;
}

long CFire::Render() {
  if (!mRenderSystem || !mTexture) return 0;
  qvrcore::CRenderSystem& r = *mRenderSystem;
  r.SetTransform(qvrcore::kTransformWorld, GetTempMatrix());
  r.SetMaterial(mMaterial);
  r.BindDeclaration(mDeclaration);
  r.BindRenderSeting(mRenderSetting, 1, 0, 1);
  r.BindTexture(0, mTexture);
  r.DrawPrimitiveUP(qvrcore::kPrimTriangleStrip, 2, mVertices, 20);
  r.BindDeclaration(qvrcore::kDeclXYZDiffuseTex1);
  return 0;
}

void CFire::SetAlpha(float alpha) {
  if (alpha < 0 || alpha > 1) return;
  mMaterial.Diffuse.a = mMaterial.Ambient.a = alpha;
}

void CFire::SetKoefUgasanie(int n) {
  if (n > 0 && n < 50) mKoefUgasanie = n;
}

qvrmath::Vec3<float> CFire::GetCenter() const {
  return {(mVertices[0].x + mVertices[1].x) * 0.5f + mPosition.x, mPosition.y, mVertices[2].z + mPosition.z};
}

void CFire::LoadTransformForMesh() {
  qvrgame::CBaseGeometryObject::LoadTransformForMesh();
  if (mFileName.empty() || mModelName.empty() || !mRenderSystem) return;
  qvrcore::CMesh mesh;
  if (mRenderSystem->LoadMesh(mFileName.c_str(), &mesh, mModelName.c_str(), 3, 0) < 0) {
    LOG_ERROR(L"Load mesh for fire");
    return;
  }
  SetLocationMatrix3D(mesh.GetTransform());
  mesh.Release(0);
}

long CFire::Release(int flags) {
  mHeat.clear();
  mHeat.shrink_to_fit();
  mColors.clear();
  mColors.shrink_to_fit();
  mPalette.clear();
  if (mTexture && mRenderSystem) mRenderSystem->DeleteTexture(mTexture);
  mTexture = nullptr;
  mFileName.clear();
  mModelName.clear();
  return qvrgame::CBaseGeometryObject::Release(flags);
}

int CFire::Load(unsigned long flags) {
  (void)flags;
  return 1;
}

int CFire::UnLoad(unsigned long flags) {
  (void)flags;
  return 1;
}
