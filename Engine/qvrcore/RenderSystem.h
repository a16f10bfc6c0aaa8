#pragma once
// The render system: brings up the device behind the window (OpenGL 3.3 core, or the
// headless device that records instead of drawing), owns the render settings, the font
// resources, the textures and model files loaded by name, and carries the frame's clear,
// begin, end and present.
//
// Drawing follows the Direct3D 9 vocabulary the game is written against: transforms,
// render states and texture-stage states by Direct3D's numbers, materials, vertex
// declarations by name, primitives by D3DPRIMITIVETYPE. Values it does not know are
// logged once each and ignored.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "qvrcore/FontResources.h"
#include "qvrcore/Mesh.h"
#include "qvrcore/RenderSettings.h"
#include "qvrcore/TextureData.h"
#include "qvrmath/Mat4.h"
#include "Device/RenderDevice.h"
#include "Image/ImageLoad.h"

namespace qvrcore {

class CFont;
class CTexture;
class CVertexBuffer;
class CWindowSystem;
struct STextureData;

// Vertex of the declaration "XYZDiffuseTex1": position, ARGB colour, texture coordinates
// (24 bytes, in this order).
struct SVertexXYZDiffuseTex1 {
  float x, y, z;
  uint32_t colour;
  float u, v;
};
static_assert(sizeof(SVertexXYZDiffuseTex1) == 24);
// Vertex of the declaration "XYZTex1" (20 bytes).
struct SVertexXYZTex1 {
  float x, y, z;
  float u, v;
};
static_assert(sizeof(SVertexXYZTex1) == 20);

// Texture formats by Direct3D's numbers.
constexpr int kFormatA8R8G8B8 = 21;

// Vertex declarations by id (GetDeclarationID).
constexpr int kDeclXYZDiffuseTex1 = 0;
constexpr int kDeclXYZTex1 = 1;

// Transform states (D3DTRANSFORMSTATETYPE).
constexpr int kTransformView = 2;
constexpr int kTransformProjection = 3;
constexpr int kTransformTexture0 = 16;
constexpr int kTransformTexture1 = 17;
constexpr int kTransformWorld = 256;

// Primitive types (D3DPRIMITIVETYPE).
constexpr int kPrimPointList = 1;
constexpr int kPrimLineList = 2;
constexpr int kPrimLineStrip = 3;
constexpr int kPrimTriangleList = 4;
constexpr int kPrimTriangleStrip = 5;
constexpr int kPrimTriangleFan = 6;

// Render states (D3DRENDERSTATETYPE) the engine understands.
constexpr int kRsZEnable = 7;
constexpr int kRsZWriteEnable = 14;
constexpr int kRsAlphaTestEnable = 15;
constexpr int kRsSrcBlend = 19;
constexpr int kRsDestBlend = 20;
constexpr int kRsCullMode = 22;
constexpr int kRsAlphaRef = 24;
constexpr int kRsAlphaFunc = 25;
constexpr int kRsAlphaBlendEnable = 27;
constexpr int kRsSpecularEnable = 29;
constexpr int kRsLighting = 137;
constexpr int kRsAmbient = 139;

// Texture-stage states (D3DTEXTURESTAGESTATETYPE) and values.
constexpr int kTssColorOp = 1;
constexpr int kTssAlphaOp = 4;
constexpr int kTssTexCoordIndex = 11;
constexpr int kTssTextureTransformFlags = 24;
constexpr uint32_t kTciCameraSpacePosition = 0x20000;
constexpr uint32_t kTtffDisable = 0;
constexpr uint32_t kTtffCount2 = 2;

// Direct3D 9's light record (D3DLIGHT9). Lights are kept for the game to read back; with
// vertices that carry no normals only the ambient term lights anything.
struct SLight {
  int Type = 3;  // 1 point, 2 spot, 3 directional
  SColourValue Diffuse, Specular, Ambient;
  qvrmath::Vec3<float> Position, Direction;
  float Range = 0, Falloff = 0, Attenuation0 = 0, Attenuation1 = 0, Attenuation2 = 0, Theta = 0, Phi = 0;
};

// The display record handed to the device: nine 32-bit integers.
struct SDevInitParams {
  int32_t mLeading = 1;
  int32_t FullScreen = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t RefreshRate = 0;
  int32_t Format = 22;
  int32_t Antialising = 0;
  int32_t Wide = 0;
  int32_t mTrailing = 0;
};

// Result of TestCooperativeLevel, with Direct3D's numbers.
constexpr long kDeviceOk = 0;
constexpr long kDeviceLost = static_cast<long>(static_cast<int32_t>(0x88760868));
constexpr long kDeviceNotReset = static_cast<long>(static_cast<int32_t>(0x88760869));

// What a run of draws queued (see CRenderSystem::BeginDrawRecording), with the render
// state it was made under, to be queued again while that state and what was drawn hold.
struct SDrawReplay {
  // The state the draws depend on beyond what each draw sets itself: the camera, the 2D
  // size, the depth switch, the clip mask, the scene clip, lighting, the texture-stage
  // settings and the settings' generation. Words only, compared as bytes.
  struct SKey {
    float view[16], projection[16], tex0[16], tex1[16];
    float size2D[2];
    uint32_t words[13];
    bool operator==(const SKey& other) const { return std::memcmp(this, &other, sizeof other) == 0; }
  };
  platform::SDrawRecording draws;
  SKey key{};
  platform::CDrawBatcher::SMark mark;
  uint64_t worldSets = 0;  // the render system's world count when recording began
  // The world transform the last draw left, when one set it.
  bool worldSet = false, mode2D = false;
  qvrmath::Mat4<float> world;
  bool valid = false;
};

class CRenderSystem {
 public:
  CRenderSystem();
  ~CRenderSystem();
  CRenderSystem(const CRenderSystem&) = delete;
  CRenderSystem& operator=(const CRenderSystem&) = delete;

  // Creates the device for the window: OpenGL when the window has a GL-capable video
  // driver, the headless device otherwise (or when forced). Negative on failure.
  long Init(CWindowSystem* window, const SDevInitParams& params);
  // A display change: the device (and every texture and buffer) stays; only the sizes
  // follow. Negative without a device.
  long ReInit(CWindowSystem* window, const SDevInitParams& params, int flag);
  // Uses the given device (tests and tools); the render system owns it from then on.
  void InitWithDevice(std::unique_ptr<platform::IRenderDevice> device);
  void Release();
  bool IsHeadless() const;

  void SetSizeGraphicsInfo(int width, int height);
  void Set2DSizeInfo(float width, float height);
  void Set2DOrthoInfo(float width, float height);
  int GetGraphicsWidth() const { return mGraphicsWidth; }
  int GetGraphicsHeight() const { return mGraphicsHeight; }
  float Get2DWidth() const { return m2DWidth; }
  float Get2DHeight() const { return m2DHeight; }
  // How much of the interface the screen shows beyond its size; 1.0 on every display
  // (the interface size already follows the display's shape).
  void UpdateWideKoef() {}
  float GetWideKoefX() const { return 1.0f; }
  float GetWideKoefY() const { return 1.0f; }
  // The camera's field of view, horizontal and vertical, in radians.
  float GetFovX() const;
  float GetFovY() const;

  long TestCooperativeLevel();
  long Clear();
  long Begin();
  long End();  // presents the frame
  bool IsDeviceLost() const { return false; }
  void UpdateSizeDesktop() {}
  // Depth test and depth writes on or off for what follows. Switching it off also ends
  // the clip masks written by RenderTruncateTexture passes since it was switched on.
  void SetDepthTest(bool on);
  void SetZEnable(int on) { SetDepthTest(on != 0); }

  CRenderSettingsManager* GetRenderSetingsManager() { return &mSettings; }
  CFontResources* GetFontResources() { return &mFonts; }
  int GetRenderSetingID(const wchar_t* name) const;
  // The id of "Interface", the setting the 2D interface draws with, looked up once for
  // each generation of the settings (the controls ask for it with every quad they draw).
  int GetInterfaceSetingID() const;
  // Makes a font from a registered font resource; negative while fonts cannot be drawn.
  long CreateFontW(CFont* font, const wchar_t* name, int height, int bold, int dynamic,
                   int resource, uint32_t maxChar, unsigned long flags);

  // --- textures ---
  // A texture the CPU writes: LockRect gives its pixels (A8R8G8B8: bytes B, G, R, A),
  // UnlockRect hands them to the device. Null on failure. The render system owns it.
  CTexture* CreateTexture(int width, int height, int format, int flags);
  // Frees a texture CreateTexture made (and its device texture); others are left alone.
  void DeleteTexture(CTexture* texture);
  // The texels of a picture file found as LoadTexture finds it (ARGB, row by row), for data
  // kept in pictures (a palette). Negative on failure (logged with the name).
  long ReadPicture(const wchar_t* name, std::vector<uint32_t>& argb, int& width, int& height);
  // The largest pictures and CPU textures: side and area.
  static constexpr int kMaxTextureSide = platform::kMaxImageSide;
  static constexpr uint64_t kMaxTexturePixels = platform::kMaxImagePixels;
  // Loads a picture (PNG, TGA, JPEG) found under the texture search paths into texture.
  // A file already loaded is shared; one loaded lately is not decoded again while its
  // file reads the same. Negative on failure (logged with the name).
  long LoadTexture(const wchar_t* name, CTexture* texture, bool mipmaps = true, bool keep = false);
  // The same for pictures of any size; the texture's UV extent covers the picture.
  long LoadTextureReal(const wchar_t* name, CTexture* texture);
  // The picture's own size; negative for a texture that holds none.
  long GetTextureRealSize(const CTexture* texture, float* width, float* height) const;

  // --- models (".qvrm" models, ".qvrt" pick meshes, ".QVRP" point sets) ---
  // The model named in the file (an empty name: the first), or the model by index.
  // Flags bit 2 also loads the textures. Negative on failure (logged with file and name).
  long LoadMesh(const wchar_t* file, CMesh* mesh, const wchar_t* name, unsigned long flags,
                unsigned long flags2);
  long LoadMesh(const wchar_t* file, CMesh* mesh, int index, unsigned long flags, unsigned long flags2);
  long LoadMesh(const wchar_t* file, CMeshPoint* mesh, const wchar_t* name, unsigned long flags,
                unsigned long flags2);
  long LoadMesh(const wchar_t* file, CMeshPoint* mesh, int index, unsigned long flags,
                unsigned long flags2);
  long LoadMesh(const wchar_t* file, CMeshTriangle* mesh, const wchar_t* name, unsigned long flags,
                unsigned long flags2);
  // Whether LoadMesh would make the named model (a pick mesh when `pick`), with the
  // messages its failure and its missing render settings give, without making it: a scene
  // checks its entries at load and makes them on entry. flags2 kMeshChecked on the LoadMesh
  // that follows leaves out the warnings given here.
  bool CheckMesh(const wchar_t* file, const wchar_t* name, bool pick);
  static constexpr unsigned long kMeshChecked = 1;
  // How many models the file holds; 0 when it cannot be read.
  int GetCountModel(const wchar_t* file);
  // The stored transform / bounding box (model space) of a model; negative on failure.
  long GetMatrixTransform(qvrmath::Mat4<float>& matrix, const wchar_t* file, const wchar_t* name);
  long GetMatrixTransform(const wchar_t* object, qvrmath::Mat4<float>& matrix, const wchar_t* file,
                          const wchar_t* name);
  long GetAABBox(SAABBox& box, const wchar_t* file, const wchar_t* name);
  // The parsed file (shared: each file is read once); null when it cannot be read.
  std::shared_ptr<const SModelFile> GetModelFile(const wchar_t* file);

  // --- vertex buffers ---
  // A buffer of bytes vertices (stride 24 or 20, or the FVF 0x142 / 0x102). Negative on
  // failure; buffer receives a new buffer the caller owns.
  long CreateVertexBuffer(uint32_t bytes, uint32_t stride, uint32_t usage, uint32_t fvf, uint32_t pool,
                          CVertexBuffer** buffer);
  long SetVertexBuffer(int stream, CVertexBuffer* buffer, uint32_t offset);

  // --- state ---
  long SetTransform(int state, const qvrmath::Mat4<float>& matrix);
  long GetTransform(int state, qvrmath::Mat4<float>& matrix) const;
  void SetTransformIdentity();  // the world transform
  // The 2D world of the interface: X right and Z up, origin at the screen centre, one
  // interface unit a unit; the view and projection become its orthographic ones.
  void SetTransform2DWorld2D();
  void SetTransform3DWorld2D(const qvrmath::Mat4<float>& world, int flag);
  long SetRenderState(int state, uint32_t value);
  uint32_t GetRenderState(int state) const;
  long SetTextureStageState(int stage, int type, uint32_t value);
  long SetMaterial(const SD3DMaterial& material);
  const SD3DMaterial& GetMaterial() const { return mMaterial; }
  static constexpr int kMaxLights = 8;
  void SetLight(int index, const SLight& light);
  void LightEnable(int index, bool on);
  const SLight* GetLight(int index) const { return index >= 0 && index < kMaxLights ? &mLights[index] : nullptr; }
  bool IsLightEnabled(int index) const { return index >= 0 && index < kMaxLights && mLightOn[index]; }
  int GetDeclarationID(const wchar_t* name) const;
  long BindDeclaration(int id);
  // Applies a render setting's states; the flags are accepted as the game passes them.
  long BindRenderSeting(int id, int flag1 = 1, int flag2 = 0, int flag3 = 1);
  long BindTexture(int stage, const CTexture* texture);

  // --- drawing ---
  long DrawPrimitiveUP(int primitive, uint32_t primitiveCount, const void* vertices, uint32_t stride);
  long DrawPrimitive(int primitive, uint32_t startVertex, uint32_t primitiveCount);
  // Each sub-mesh with its own render setting, material and texture under the current
  // transforms. The arguments are accepted as the game passes them.
  long RenderMesh(const CMesh* mesh, int flag1 = 0, int flag2 = 1);
  // Chooses what the mesh brings: its render settings, its textures, its materials.
  long RenderMeshEx(const CMesh* mesh, int useSetting, int useTexture, int useMaterial, int flag4 = 1,
                    int flag5 = 1);
  // One sub-mesh, as RenderMeshEx.
  long RenderSubMesh(const CMesh* mesh, size_t sub, int useSetting, int useTexture, int useMaterial);
  // The clip-mask pass: the mesh's shape (its texture's alpha) is written into the mask,
  // nothing is drawn, and what is drawn afterwards is drawn only outside it, until the
  // depth test is switched off or the frame ends.
  long RenderMeshMask(const CMesh* mesh);
  // Draws textured quads in the 2D interface space (x right, y down, in interface units):
  // four vertices per quad, in the order top-left, top-right, bottom-right, bottom-left.
  // Quads that share texture and setting are batched into one draw by the device.
  void DrawTexturedQuads2D(const CTexture* texture, int renderSettingId,
                           const SVertexXYZDiffuseTex1* vertices, size_t vertexCount);

  // The scene's drawing (a level's or a close-up's objects and effects): between Begin and
  // End what is drawn is kept inside the scene's area, the design size around the screen's
  // centre, so that on a screen of another shape the bands beside (or above and below) the
  // scene show only what the interface draws there. Pairs nest. While the interface is no
  // larger than the design size the draws are not clipped at all.
  static constexpr float kSceneWidth = 1280.0f, kSceneHeight = 960.0f;
  void BeginSceneClip();
  void EndSceneClip();
  // Whether the draws queued now are clipped to the scene's area.
  bool SceneClipped() const { return mClip != 0; }
  // The scene's area in clip space for the current interface size.
  platform::SClipBox SceneClipBox() const;

  // Recording and replaying a run of draws (a scene's unchanged models): what is drawn
  // between Begin and End is kept in replay; ReplayDraws queues it again, as it was
  // queued, while the render state it depends on is the same, and leaves the world
  // transform as the draws left it. Both begin a batch, so that a replayed run never
  // joins the draw before it (nor does the recorded one). The draws between must leave
  // that state as they found it (models do), or nothing is kept. Without a device queue
  // nothing is recorded and ReplayDraws answers false: the caller then draws.
  void BeginDrawRecording(SDrawReplay& replay);
  void EndDrawRecording(SDrawReplay& replay);
  bool ReplayDraws(const SDrawReplay& replay);

  platform::IRenderDevice* GetDevice() { return mDevice.get(); }
  // The window's client size in the units of mouse positions (the drawable size, then
  // the graphics size, when there is no window).
  void GetWindowClientSize(int& width, int& height) const;
  uint64_t FrameCount() const { return mFrames; }
  // Device texture destruction (used by shared texture data).
  void DestroyDeviceTexture(int id);
  // A picture texture's last holder let go: its pixels are kept (read back from the
  // device, with the file's bytes) for a reload, then the device texture is freed.
  void TextureGone(STextureData& data);
  // Bytes of the pictures kept for a reload (none of them has a live texture).
  size_t RetainedPictureBytes() const { return mRetainedBytes; }

  // Set by the application while it is inactive in full screen.
  int mDeactivated = 0;

 private:
  friend class CTexture;
  friend class CVertexBuffer;
  long LoadTextureFile(const wchar_t* name, CTexture* texture);
  // A picture file's bytes from the texture search paths; false (logged) when it cannot be read.
  bool ReadPictureFile(const wchar_t* name, std::string& bytes) const;
  long UploadCpuTexture(CTexture* texture);
  // Where a CPU texture is written: the device's own pixels when it keeps them in memory
  // (the texture then keeps no copy), else null.
  uint8_t* CpuTexturePixels(const CTexture* texture);
  void LogOnce(const char* what, int value);
  // DrawTexturedQuads2D past its one-quad run: more quads onto the run, or a new draw.
  // Kept out of line so that the run's path stays short.
  [[gnu::noinline]] void QueueTexturedQuads2D(const CTexture* texture, int renderSettingId,
                            const SVertexXYZDiffuseTex1* vertices, size_t vertexCount);
  bool Submit(platform::SDrawCall& draw, bool quads);
  // The draw's state, texture, tint and transforms from the current state; the tint from
  // `material`'s own when given (a sub-mesh drawn with its material), else the current one.
  void PrepareDraw(platform::SDrawCall& draw, const CTexture* texture, const CSubMesh* material = nullptr);
  // The stage-1 coordinate matrix of the current state (and whether positions feed it).
  const float* Stage1Transform(uint8_t& texGen);
  const float* ViewProjection();
  SDrawReplay::SKey ReplayKey() const;
  qvrmath::Mat4<float> Ortho2DWorld() const;
  uint32_t LitTint() const;
  long DrawVertices(int primitive, uint32_t primitiveCount, const uint8_t* bytes, uint32_t stride,
                    int declaration);
  // The file as held by mLastModelFile (or an empty pointer): valid until the next look-up.
  // No copy is made, as a scene looks one file up once per entry.
  const std::shared_ptr<const SModelFile>& FindModelFile(const wchar_t* file);
  // The model; holder then points at what holds its file (valid as FindModelFile's answer).
  const SModelData* FindModel(const wchar_t* file, const wchar_t* name, int index,
                              const std::shared_ptr<const SModelFile>*& holder);
  // The same, null (logged) when it has nothing to draw (no sub-mesh) or, as a pick mesh
  // (`pick`), no triangles.
  const SModelData* FindUsableModel(const wchar_t* file, const wchar_t* name, int index, bool pick,
                                    const std::shared_ptr<const SModelFile>*& holder);
  long DrawSubMeshes(const CMesh* mesh, size_t first, size_t last, int useSetting, int useTexture, int useMaterial,
                     bool mask);
  void ReleaseResources();
  // Keeps a decoded picture with the stamp of the file it came from (see mRetainedPictures).
  // Drops a kept copy of that picture and, when one of that many bytes may be kept, the least
  // recently used others until it fits; false when it may not.
  bool MakeRoomForPicture(const std::wstring& key, size_t bytes);

  std::unique_ptr<platform::IRenderDevice> mDevice;
  CWindowSystem* mWindow = nullptr;
  CRenderSettingsManager mSettings;
  mutable uint64_t mInterfaceSetingGeneration = ~uint64_t{0};
  mutable int mInterfaceSetingId = -1;
  mutable size_t mInterfaceSetingCount = 0;  // settings known when the id was asked for
  CFontResources mFonts;
  int mGraphicsWidth = 1280, mGraphicsHeight = 960;
  float m2DWidth = 1280.0f, m2DHeight = 960.0f;  // setting them ends mQuadRun
  uint64_t mFrames = 0;
  bool mInFrame = false;

  // Current state, as Direct3D keeps it.
  platform::SRenderState mState;
  int mSetting = -1;
  bool mLighting = true;
  bool mSpecular = false;
  bool m2DMode = false;
  SLight mLights[kMaxLights];
  bool mLightOn[kMaxLights] = {};
  uint32_t mAmbient = 0;
  SD3DMaterial mMaterial;
  // LitTint's last inputs (diffuse alpha, ambient and emissive colour, the ambient state)
  // and its answer: a scene's entries mostly share their material.
  mutable float mTintInputs[7] = {-1, -1, -1, -1, -1, -1, -1};
  mutable uint32_t mTintAmbient = 0, mTint = 0;
  qvrmath::Mat4<float> mWorld, mView, mProjection, mTex0, mTex1;
  uint64_t mWorldSets = 0;  // counts the world transform's changes (SDrawReplay)
  uint64_t mViewSets = 0;   // counts the view's changes
  // World x view for stage-1 coordinates made from positions, and the counts it was made at.
  qvrmath::Mat4<float> mWorldView;
  uint64_t mWorldViewFor[2] = {~uint64_t{0}, ~uint64_t{0}};
  uint32_t mTexFlags[2] = {0, 0};
  uint32_t mTexCoordIndex[2] = {0, 1};
  const CTexture* mBound[2] = {nullptr, nullptr};
  int mDeclaration = kDeclXYZDiffuseTex1;
  CVertexBuffer* mStream = nullptr;
  uint32_t mStreamOffset = 0;
  bool mDepthOn = false;
  // Setting these ends mQuadRun.
  uint8_t mMaskRef = 0;     // the mask generation being written; 0: none open
  bool mMaskOpen = false;
  uint8_t mClip = 0;        // the draws' clip state (SRenderState::clip)
  int mSceneClipDepth = 0;  // open BeginSceneClip calls
  // What the open clip mask and the scene clip add to a draw's state.
  void ClipState(platform::SRenderState& state) const {
    if (mMaskOpen) state.mask = 2, state.maskRef = mMaskRef;
    state.clip = mClip;
  }
  float mViewProjection[16] = {};  // what follows the world: the camera, or the 2D world
  bool mViewProjectionDirty = true;
  float mStage1[16] = {};
  float mOrtho2D[16] = {};
  float mOrtho2DFor[2] = {0, 0};
  std::vector<platform::SDeviceVertex> mScratch;
  // The last DrawTexturedQuads2D as queued: what its draw was made of and the device
  // queue's token just after it. Quads of the same making while nothing else was queued
  // go straight onto that batch. Anything that changes how the quads would be drawn
  // resets it (key kNoRun: no run open).
  struct SQuadRun {
    static constexpr uint64_t kNoRun = ~uint64_t{0};  // no texture id is -1
    // Texture id and render setting in one word, so that one compare tells a run's quads.
    static uint64_t Key(const CTexture* texture, int setting) {
      const int id = texture && texture->mId > 0 ? texture->mId : 0;
      return static_cast<uint32_t>(id) | static_cast<uint64_t>(static_cast<uint32_t>(setting)) << 32;
    }
    uint64_t key = kNoRun;
    platform::CDrawBatcher* queue = nullptr;  // set whenever key is not kNoRun
    uint64_t token = 0;     // the queue's QuadRunToken after the run's draw
    uint64_t settings = 0;  // the settings' generation
  };
  SQuadRun mQuadRun;
  std::unordered_set<uint64_t> mLogged;

  // Loaded files, by folded name.
  std::unordered_map<std::wstring, std::weak_ptr<STextureData>> mTextureCache;
  std::vector<std::unique_ptr<CTexture>> mCpuTextures;
  // Pictures whose textures went lately, by folded name, with the stamp of the file they
  // came from: a texture loaded again (a form or scene made again) skips decoding when
  // its file reads the same. A picture is kept here only while it has no texture, so it
  // is never held twice; within kRetainedPictureBytes, the least recently used leaving
  // first.
  struct SRetainedPicture {
    SFileStamp file;
    platform::SImage image;
    uint64_t used = 0;
  };
  // Small beside the textures themselves: enough for a scene's background and a form or two
  // coming back (the main menu after play, a scene left and entered again).
  static constexpr size_t kRetainedPictureBytes = 8u << 20;
  // A picture this large is not worth the room.
  static bool WorthKeeping(size_t bytes) { return bytes > 0 && bytes <= kRetainedPictureBytes * 3 / 4; }
  std::unordered_map<std::wstring, SRetainedPicture> mRetainedPictures;
  size_t mRetainedBytes = 0;
  uint64_t mRetainTick = 0;
  std::unordered_map<std::wstring, std::shared_ptr<const SModelFile>> mModelFiles;
  // The same files by the name exactly as callers give it, so that the many look-ups of
  // one file (one per scene entry) neither fold nor copy the name.
  std::unordered_map<std::wstring, std::shared_ptr<const SModelFile>, SWideNameHash, std::equal_to<>>
      mModelFilesByName;
  // The last of them asked for: a scene asks for one file once per entry in a row.
  std::wstring mLastModelFileName;
  std::shared_ptr<const SModelFile> mLastModelFile;

  // ---- Meshes written straight into the frame
 public:
  // Whether RenderMesh writes its sub-meshes straight into the room the device's queue
  // hands out (on by default) rather than submitting a draw each: the same batches,
  // vertices and indices either way; tests compare the two.
  void SetMeshDrawsInPlace(bool on) { mMeshDrawsInPlace = on; }

 private:
  // RenderMesh's draws of sub-meshes [first, last) written in place: each sub-mesh's state
  // made from its setting as binding it would (the current state is left as it is, as the
  // full path leaves it once it has restored it), its vertices and indices copied into the
  // queue's room. False, with nothing drawn, where the full path must draw the mesh (no
  // queue, stage-0 coordinates under a texture matrix, a second texture stage bound, a
  // setting the settings do not hold).
  bool DrawMeshInPlace(const CMesh* mesh, size_t first, size_t last, long& result);
  // Whether the current state lets sub-meshes be written in place at all.
  bool MeshInPlaceAllowed() const;
  // Whether every sub-mesh of [first, last) can be written in place (the settings hold its
  // setting); each one's kept draw state is made good on the way, lighting carrying the
  // switch from one to the next.
  bool KeepMeshDraws(const CMesh* mesh, size_t first, size_t last) const;
  // A sub-mesh's kept draw state (CSubMesh::SKeptDraw) as binding its setting would make it,
  // made again where anything it is made of changed. Tint, world and vertices are the
  // caller's.
  const CSubMesh::SKeptDraw& KeptDraw(const CSubMesh& sub, bool& lighting) const;
  // The draw a kept state gives, under the current world and camera.
  platform::SDrawCall KeptDrawCall(const CSubMesh::SKeptDraw& kept, uint32_t tint, const float* viewProjection) const;
  // The sub-mesh's vertices and indices written into room for `draw` (or drawn by it where
  // the room cannot take them); false where that draw failed.
  bool WriteSubMesh(platform::CDrawBatcher& queue, platform::SDrawCall& draw, const SSubMeshData& data);
  bool mMeshDrawsInPlace = true;

  // ---- Many instances of an effect's models in a row (CMeshRun)
  friend class CMeshRun;

  // ---- Vertices written straight into the frame
 public:
  // Room in the device's frame for a triangle list of vertexCount vertices (drawn in order),
  // drawn as DrawPrimitiveUP would draw them now (render state, bound textures, world,
  // lighting tint, clip mask): the caller writes every vertex before anything else is drawn.
  // Null where the vertices cannot be written in place (no device queue, stage-0
  // coordinates under a texture matrix, past the frame's bound): the caller then draws them
  // as before.
  SVertexXYZDiffuseTex1* SpriteRoom(uint32_t vertexCount);

  // ---- Runs of draws of one state
 public:
  // Whether a triangle list drawn with the last one's state goes straight onto its batch
  // (on by default) rather than through a draw and the merge check: the same batches,
  // vertices and indices either way; tests compare the two.
  void SetDrawRunsExtended(bool on) {
    mDrawRunsExtended = on;
    mRoomRun = SRoomRun();
  }

 private:
  bool mDrawRunsExtended = true;
  // What a triangle list's draw takes from the current state besides the world (PrepareDraw
  // with the second stage off), compared whole to tell that a draw has the last one's state.
  struct SRunKey {
    platform::SRenderState state;
    uint8_t stage1 = 0;  // 1: the second stage is on (no run is kept)
    int setting = -1, texture = 0;
    uint32_t tint = 0;
    uint64_t viewProjection = 0;  // mViewProjectionSerial
    bool operator==(const SRunKey&) const = default;
  };
  SRunKey RunKey();
  // The last triangle list queued with PrepareDraw's state: its key and the queue's
  // RoomToken just after it. A draw of the same key while nothing else was queued goes
  // onto its batch with ExtendRoom, with no draw made nor merge check.
  struct SRoomRun {
    SRunKey key;
    platform::CDrawBatcher* queue = nullptr;  // null: no run
    uint64_t token = 0;
  };
  SRoomRun mRoomRun;
  uint64_t mViewProjectionSerial = 0;  // moves whenever mViewProjection is made again
  // Room on the run's batch for vertexCount vertices of a triangle list under the current
  // state (true); with writesWorld the caller writes them in world space where room.inWorld
  // says so, else the queue moves them there.
  bool ExtendRun(uint32_t vertexCount, platform::CDrawBatcher::SRoom& room, bool writesWorld);
  // After a triangle list was queued with PrepareDraw's state (key) onto queue: the run.
  void NoteRun(const SRunKey& key, platform::CDrawBatcher* queue);
};

// The scene's drawing for the length of a block (CRenderSystem::BeginSceneClip); nothing
// without a render system.
class CSceneClip {
 public:
  explicit CSceneClip(CRenderSystem* render) : mRender(render) {
    if (mRender) mRender->BeginSceneClip();
  }
  ~CSceneClip() {
    if (mRender) mRender->EndSceneClip();
  }
  CSceneClip(const CSceneClip&) = delete;
  CSceneClip& operator=(const CSceneClip&) = delete;

 private:
  CRenderSystem* mRender;
};

// A run of model draws each under a world of its own (an effect's leaves, a tree's parts,
// bolts and glows): each sub-mesh's draw state is the one it keeps (CSubMesh::SKeptDraw, made
// again only when what it is made of changed), and an instance takes only its world, tint
// and room in the frame. The device gets the same batches, vertices and indices as placing
// each instance (SetTransform, or SetTransform3DWorld2D for a 2D one) and RenderMesh would
// give, and the render state is left as those calls leave it. Lives on the caller's stack for
// the length of one Render.
class CMeshRun {
 public:
  explicit CMeshRun(CRenderSystem& render) : mRender(render) {}
  CMeshRun(const CMeshRun&) = delete;
  CMeshRun& operator=(const CMeshRun&) = delete;
  // The mesh as RenderMesh draws it, placed under world first.
  long Draw(const CMesh* mesh, const qvrmath::Mat4<float>& world, bool render2D);

 private:
  // What decides whether sub-meshes may be written in place at all.
  struct SInputs {
    uint32_t texFlags0 = 0;
    int bound1 = 0;
    bool operator==(const SInputs&) const = default;
  };
  SInputs Inputs() const;
  CRenderSystem& mRender;
  // The last sub-mesh written: its draw's texture, setting and state, its tint and camera and
  // the queue's RoomToken just after it; a sub-mesh of the same while nothing else was queued
  // extends its batch.
  int mTexture = 0, mSetting = -1;
  platform::SRenderState mState;
  uint32_t mTint = 0;
  uint64_t mCamera = 0;
  uint64_t mToken = platform::CDrawBatcher::kNoQuadRun;
  SInputs mInputs;
  bool mInPlace = false;  // the inputs allow writing in place
  bool mStarted = false;
};

// A run of sprites of one sheet: a quad made as the last call's draw (same texture and
// setting; the 2D size, the clip mask and the settings unchanged) with nothing queued
// between goes straight onto its batch, written in place. Inline, as it runs once a
// sprite; everything else (a new run, several quads at once, a full frame) is out of line.
inline void CRenderSystem::DrawTexturedQuads2D(const CTexture* texture, int renderSettingId,
                                               const SVertexXYZDiffuseTex1* vertices, size_t vertexCount) {
  static_assert(sizeof(SVertexXYZDiffuseTex1) == sizeof(platform::SDeviceVertex));
  const SQuadRun& run = mQuadRun;
  if (vertexCount == 4 && vertices && SQuadRun::Key(texture, renderSettingId) == run.key &&
      run.settings == mSettings.Generation()) {
    platform::SDeviceVertex* out;
    if (run.queue->ClaimQuad(run.token, out)) {
      // Three pieces of 32 bytes: one copy of 96 becomes a slow string instruction.
      auto* to = reinterpret_cast<unsigned char*>(out);
      const auto* from = reinterpret_cast<const unsigned char*>(vertices);
      std::memcpy(to, from, 32);
      std::memcpy(to + 32, from + 32, 32);
      std::memcpy(to + 64, from + 64, 32);
      return;
    }
  }
  QueueTexturedQuads2D(texture, renderSettingId, vertices, vertexCount);
}

}  // namespace qvrcore
