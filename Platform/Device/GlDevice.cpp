// OpenGL 3.3 core device on the SDL window. The context is made once per window and
// survives every display change, so no texture or buffer is ever reloaded for one.
//
// The frame's draws are queued as batches (CDrawBatcher) and issued with one vertex and
// one index upload: at Present, and before anything that must not see later draws run
// first (a texture upload or deletion, a clear, a mask reset).
#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "Device/RenderDevice.h"
#include "Sdl/Window.h"

namespace platform {
namespace {

// While this is set, Flush empties the queue without issuing it, and Clear, ClearMask and Present
// skip their GL work. It is one flag for the process, not a member, so it applies to whichever GL
// device runs.
bool gFramesUndrawn = false;

// Matrices arrive row-major and are uploaded untransposed, so M * column here equals row * M on
// the CPU. The depth line takes z = 0 to -w and z = w to +w, the near and far ends of GL's clip
// range. Tint multiplies the vertex colour before the stages run, so an operation that takes the
// texture alone ignores it.
constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColour;
layout(location = 2) in vec2 aUv;
uniform mat4 uTransform;
uniform vec4 uTint;
uniform mat4 uTexTransform1;
uniform int uTexGen1;
out vec4 vColour;
out vec2 vUv;
out vec2 vUv1;
void main() {
  vec4 p = uTransform * vec4(aPos, 1.0);
  p.z = 2.0 * p.z - p.w;  // clip-space depth 0..1 (Direct3D) to -1..1
  gl_Position = p;
  vColour = aColour * uTint;
  vUv = aUv;
  // Stage 1: the UVs, or the position (the matrix then takes it to camera space first).
  vUv1 = (uTexTransform1 * (uTexGen1 != 0 ? vec4(aPos, 1.0) : vec4(aUv, 1.0, 1.0))).xy;
}
)";

// With no texture t is opaque white, so modulate (the fallthrough of combine) leaves the vertex
// colour as it is. Stage 1 takes the result of stage 0 in the diffuse role, and its alpha
// operation is looked at only when its colour operation is on. The alpha test comes last, on the
// combined alpha: with a reference of 128/255, an alpha of 127/255 is discarded.
constexpr const char* kFragmentShader = R"(#version 330 core
in vec4 vColour;
in vec2 vUv;
in vec2 vUv1;
uniform sampler2D uTexture;
uniform sampler2D uTexture1;
uniform int uHasTexture;
uniform int uColourOp;
uniform int uAlphaOp;
uniform int uColourOp1;  // 1: stage 1 off
uniform int uAlphaOp1;
uniform float uAlphaRef;  // -1: no alpha test
out vec4 oColour;
vec4 combine(int op, vec4 t, vec4 d) {
  if (op == 2) return t;
  if (op == 3) return d;
  if (op == 7) return min(t + d, vec4(1.0));
  return t * d;
}
void main() {
  vec4 t = uHasTexture != 0 ? texture(uTexture, vUv) : vec4(1.0);
  vec4 c = vec4(combine(uColourOp, t, vColour).rgb, combine(uAlphaOp, t, vColour).a);
  if (uColourOp1 != 1) {
    vec4 t1 = texture(uTexture1, vUv1);
    c.rgb = combine(uColourOp1, t1, c).rgb;
    if (uAlphaOp1 != 1) c.a = combine(uAlphaOp1, t1, c).a;
  }
  if (c.a < uAlphaRef) discard;
  oColour = c;
}
)";

// Maps the Direct3D blend numbers carried by SRenderState to GL's enums. The default state's 5 and
// 6 give GL_SRC_ALPHA and GL_ONE_MINUS_SRC_ALPHA, ordinary transparency. A number outside 1 to 11
// falls back to GL_ONE.
GLenum BlendFactor(uint8_t d3d) {
  switch (d3d) {
    case 1: return GL_ZERO;
    case 2: return GL_ONE;
    case 3: return GL_SRC_COLOR;
    case 4: return GL_ONE_MINUS_SRC_COLOR;
    case 5: return GL_SRC_ALPHA;
    case 6: return GL_ONE_MINUS_SRC_ALPHA;
    case 7: return GL_DST_ALPHA;
    case 8: return GL_ONE_MINUS_DST_ALPHA;
    case 9: return GL_DST_COLOR;
    case 10: return GL_ONE_MINUS_DST_COLOR;
    case 11: return GL_SRC_ALPHA_SATURATE;
    default: return GL_ONE;
  }
}

// Returns 0 with the driver's log in error when the source does not compile; the failed shader is
// deleted here, so the caller has nothing to release. On success error is left untouched and the
// caller owns the shader.
GLuint Compile(GLenum type, const char* source, std::string& error) {
  const GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    // Zeroed and filled to at most 511 bytes, so the text stays terminated even if the driver
    // writes nothing.
    char log[512] = {};
    glGetShaderInfoLog(shader, sizeof log - 1, nullptr, log);
    error = log;
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

class CGlDevice final : public IRenderDevice {
 public:
  // Takes over the context, which the destructor deletes; the window is borrowed and must outlive
  // the device.
  CGlDevice(SDL_Window* window, SDL_GLContext context) : mWindow(window), mContext(context) {}
  ~CGlDevice() override {
    // Setup can stop halfway, so handles still 0 are skipped, as are the slots of destroyed
    // textures. The context goes last because the deletions before it need it current.
    for (const STexture& t : mTextures) {
      if (t.name) glDeleteTextures(1, &t.name);
    }
    if (mProgram) glDeleteProgram(mProgram);
    if (mVbo) glDeleteBuffers(1, &mVbo);
    if (mEbo) glDeleteBuffers(1, &mEbo);
    if (mVao) glDeleteVertexArrays(1, &mVao);
    if (mSampler1) glDeleteSamplers(1, &mSampler1);
    if (mContext) SDL_GL_DeleteContext(mContext);
  }

  // Needs the context current. On false, whatever was made so far stays in the members for the
  // destructor to release.
  bool Setup(std::string& error) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader, error);
    if (!vs) return false;
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, kFragmentShader, error);
    if (!fs) {
      glDeleteShader(vs);
      return false;
    }
    mProgram = glCreateProgram();
    glAttachShader(mProgram, vs);
    glAttachShader(mProgram, fs);
    glLinkProgram(mProgram);
    // The linked program keeps its own executable, so the shader objects can go whether or not
    // linking worked.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(mProgram, GL_LINK_STATUS, &ok);
    if (!ok) {
      error = "shader program does not link";
      return false;
    }
    mTransformLoc = glGetUniformLocation(mProgram, "uTransform");
    mTintLoc = glGetUniformLocation(mProgram, "uTint");
    mHasTextureLoc = glGetUniformLocation(mProgram, "uHasTexture");
    mColourOpLoc = glGetUniformLocation(mProgram, "uColourOp");
    mAlphaOpLoc = glGetUniformLocation(mProgram, "uAlphaOp");
    mAlphaRefLoc = glGetUniformLocation(mProgram, "uAlphaRef");
    mTexTransform1Loc = glGetUniformLocation(mProgram, "uTexTransform1");
    mTexGen1Loc = glGetUniformLocation(mProgram, "uTexGen1");
    mColourOp1Loc = glGetUniformLocation(mProgram, "uColourOp1");
    mAlphaOp1Loc = glGetUniformLocation(mProgram, "uAlphaOp1");
    // glUniform1i writes to the program in use, so this must come before the sampler uniforms.
    // Those hold texture unit numbers, not texture names: unit 0 for the first stage, unit 1 for
    // the second.
    glUseProgram(mProgram);
    glUniform1i(glGetUniformLocation(mProgram, "uTexture"), 0);
    glUniform1i(glGetUniformLocation(mProgram, "uTexture1"), 1);
    // Stage 1 repeats and filters on its own sampler, whatever the texture's own
    // parameters are set to for stage 0 (generated coordinates run past 0..1).
    glGenSamplers(1, &mSampler1);
    glSamplerParameteri(mSampler1, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(mSampler1, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glSamplerParameteri(mSampler1, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(mSampler1, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindSampler(1, mSampler1);

    // The vertex array records the attribute layout, the buffer each attribute reads from and the
    // index buffer binding. The buffers must therefore be bound before the pointers are set; Flush
    // later refills the same two buffer names, so the layout stays valid.
    glGenVertexArrays(1, &mVao);
    glBindVertexArray(mVao);
    glGenBuffers(1, &mVbo);
    glGenBuffers(1, &mEbo);
    glBindBuffer(GL_ARRAY_BUFFER, mVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mEbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SDeviceVertex), nullptr);
    glEnableVertexAttribArray(1);
    // ARGB words are the bytes B, G, R, A in memory: GL_BGRA reads them as RGBA.
    glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(SDeviceVertex),
                          reinterpret_cast<void*>(offsetof(SDeviceVertex, colour)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(SDeviceVertex),
                          reinterpret_cast<void*>(offsetof(SDeviceVertex, u)));
    // Equal depth passes, so geometry drawn again at the same depth is not rejected.
    glDepthFunc(GL_LEQUAL);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    mStateKnown = false;
    return true;
  }

  const char* Name() const override { return "OpenGL"; }
  bool IsHeadless() const override { return false; }

  // Flushing comes before the flag check so that the queue is emptied even when frames go undrawn.
  // Colour is unpacked from ARGB: 0xFF204060 clears to red 32/255, green 64/255, blue 96/255 and
  // alpha 1.
  void Clear(uint32_t argb) override {
    Flush();
    if (gFramesUndrawn) return;
    glClearColor(((argb >> 16) & 0xFF) / 255.0f, ((argb >> 8) & 0xFF) / 255.0f, (argb & 0xFF) / 255.0f,
                 ((argb >> 24) & 0xFF) / 255.0f);
    glClearDepth(1.0);
    glClearStencil(0);
    // Clears honour the write masks: open them all.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glDisable(GL_SCISSOR_TEST);  // clears honour the clip box too: the whole screen
    // The masks and the scissor were changed behind mState's back; the next Apply must set its
    // tracked state in full rather than compare with it.
    mStateKnown = false;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  }
  // The viewport is set again for every frame because the drawable can change size between frames
  // while the context stays the same.
  void BeginFrame() override {
    int w = 0, h = 0;
    DrawableSize(w, h);
    glViewport(0, 0, w, h);
    mStateKnown = false;  // the clip box's pixels follow the size
  }
  // Flushing must precede the swap, or the queued draws would land in the next back buffer.
  void Present() override {
    Flush();
    if (!gFramesUndrawn) SDL_GL_SwapWindow(mWindow);
  }
  void SetDepthTest(bool) override {}  // depth is part of each draw's state
  void DrawableSize(int& width, int& height) const override {
    SDL_GL_GetDrawableSize(mWindow, &width, &height);
  }

  // Returns the new slot's index plus one, so 0 is free to mean failure. The storage is allocated
  // without pixel data, and its contents are undefined until UploadTexture fills them.
  int CreateTexture(int width, int height) override {
    GLint maxSide = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
    if (width <= 0 || height <= 0 || width > maxSide || height > maxSide) return 0;
    STexture t;
    t.width = width;
    t.height = height;
    glGenTextures(1, &t.name);
    glBindTexture(GL_TEXTURE_2D, t.name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    // The new texture must still be bound here. Its filters have to be set because GL's default
    // minifying filter expects mipmaps, and a texture without them would count as incomplete.
    SetSampler(t, 1, 1);
    // The bind above replaced what unit 0 held, so the cached id no longer applies. Unit 1 is
    // untouched, as unit 0 is the active one outside the stage-1 bind in Flush.
    mBoundTexture = -1;
    mTextures.push_back(t);
    return static_cast<int>(mTextures.size());
  }
  // bgra must hold the texture's full height at the given pitch. The row length is told to GL in
  // pixels, which is why the pitch must divide by 4: a 100-pixel-wide texture with a pitch of 512
  // is read as rows of 128 pixels, the last 28 skipped.
  bool UploadTexture(int id, const uint8_t* bgra, int pitch) override {
    STexture* t = Find(id);
    if (!t || !bgra || pitch < t->width * 4 || pitch % 4 != 0) return false;
    Flush();  // draws queued before the upload must see the old pixels
    glBindTexture(GL_TEXTURE_2D, t->name);
    mBoundTexture = -1;
    glPixelStorei(GL_UNPACK_ROW_LENGTH, pitch / 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t->width, t->height, GL_BGRA, GL_UNSIGNED_BYTE, bgra);
    // Back to 0, GL's default, which takes the row length from the width of the upload.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    return true;
  }
  // Batches already queued name the texture by id, so they are drawn before it goes. An unknown or
  // already destroyed id does nothing. Clearing the name keeps the slot but makes Find refuse the
  // id from then on.
  void DestroyTexture(int id) override {
    STexture* t = Find(id);
    if (!t) return;
    Flush();
    glDeleteTextures(1, &t->name);
    t->name = 0;
    // Deleting a texture unbinds it from the units of the current context, so neither cached id
    // can be relied on.
    mBoundTexture = -1;
    mBoundTexture1 = -1;
  }
  // Needs no Flush, since queued draws go to the window and do not change textures. If the read
  // fails, bgra comes back empty while width and height keep the texture's size.
  bool ReadTexture(int id, int& width, int& height, std::vector<uint8_t>& bgra) override {
    const STexture* t = Find(id);
    if (!t) return IRenderDevice::ReadTexture(id, width, height, bgra);
    width = t->width;
    height = t->height;
    bgra.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    while (glGetError() != GL_NO_ERROR) {}  // only this read's errors count
    glBindTexture(GL_TEXTURE_2D, t->name);
    mBoundTexture = mBoundTexture1 = -1;
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_BYTE, bgra.data());  // rows from the top, as uploaded
    if (glGetError() == GL_NO_ERROR) return true;
    bgra.clear();
    return false;
  }
  bool Draw(const SDrawCall& draw) override { return mFrame.Add(draw); }
  bool DrawQuads(const SDrawCall& draw) override { return mFrame.AddQuads(draw); }
  CDrawBatcher* Queue() override { return &mFrame; }
  // Draws queued so far may still test the old mask, so they go out first. Stencil values return
  // to 0 over the whole window; colour and depth stay.
  void ClearMask() override {
    Flush();
    if (gFramesUndrawn) return;
    glStencilMask(0xFF);
    glClearStencil(0);
    glDisable(GL_SCISSOR_TEST);
    glClear(GL_STENCIL_BUFFER_BIT);
    mStateKnown = false;
  }
  void SetClipBox(const SClipBox& box) override {
    // An unchanged box returns early, which avoids a needless flush that would split the frame
    // into more uploads.
    if (box == mClipBox) return;
    Flush();  // what is queued keeps the box it was queued under
    mClipBox = box;
    mStateKnown = false;
  }
  // Call it before Present: after a swap the back buffer's contents are undefined.
  bool ReadPixels(int& width, int& height, std::vector<uint8_t>& bgra) override {
    Flush();
    DrawableSize(width, height);
    if (width <= 0 || height <= 0) return false;
    const size_t row = static_cast<size_t>(width) * 4;
    bgra.resize(row * static_cast<size_t>(height));
    while (glGetError() != GL_NO_ERROR) {}  // only this read's errors count
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_BGRA, GL_UNSIGNED_BYTE, bgra.data());
    // GL's rows run from the bottom.
    std::vector<uint8_t> swap(row);
    // Swaps rows pairwise from the outside in. With a height of 5, rows 0 and 4 change places,
    // then 1 and 3; row 2 is already in its place.
    for (int y = 0; y < height / 2; ++y) {
      uint8_t* a = bgra.data() + row * static_cast<size_t>(y);
      uint8_t* b = bgra.data() + row * static_cast<size_t>(height - 1 - y);
      std::copy(a, a + row, swap.data());
      std::copy(b, b + row, a);
      std::copy(swap.data(), swap.data() + row, b);
    }
    return glGetError() == GL_NO_ERROR;
  }

 private:
  struct STexture {
    GLuint name = 0;
    int width = 0, height = 0;
    // -1 matches neither 0 nor 1, so the first SetSampler sets both parameters.
    int clamp = -1, linear = -1;
  };

  // Null for 0, a negative id, one past the end or a destroyed texture. The pointer goes into
  // mTextures, so it must not be kept across CreateTexture, which may move the array.
  STexture* Find(int id) {
    if (id <= 0 || static_cast<size_t>(id) > mTextures.size()) return nullptr;
    STexture& t = mTextures[id - 1];
    return t.name ? &t : nullptr;
  }

  // Acts on whatever is bound to the active unit, so t must be bound there first. GL stores these
  // parameters with the texture object, hence the cached values live in STexture and outlast a
  // change of binding.
  static void SetSampler(STexture& t, int clamp, int linear) {
    if (t.clamp != clamp) {
      const GLint wrap = clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
      t.clamp = clamp;
    }
    if (t.linear != linear) {
      const GLint filter = linear ? GL_LINEAR : GL_NEAREST;
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
      t.linear = linear;
    }
  }

  // Brings GL from mState to s, issuing calls just for what differs, or for everything tracked
  // when mStateKnown is false. Code that changes this state elsewhere must clear mStateKnown, or a
  // needed call is skipped here.
  void Apply(const SRenderState& s) {
    const bool first = !mStateKnown;
    const SRenderState& o = mState;
    if (first || s.blend != o.blend) s.blend ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
    if (first || s.srcBlend != o.srcBlend || s.dstBlend != o.dstBlend)
      glBlendFunc(BlendFactor(s.srcBlend), BlendFactor(s.dstBlend));
    if (first || s.depthTest != o.depthTest) s.depthTest ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
    // Mask mode 1 writes stencil alone, so colour and depth writes are both shut off, whatever
    // depthWrite says. The comparisons use the resulting values, not the raw fields: going from
    // mask 0 to 2 leaves the colour mask alone.
    const bool colour = s.mask != 1;
    const bool depthWrite = s.depthWrite && s.mask != 1;
    if (first || depthWrite != (o.depthWrite && o.mask != 1)) glDepthMask(depthWrite ? GL_TRUE : GL_FALSE);
    if (first || colour != (o.mask != 1)) {
      const GLboolean c = colour ? GL_TRUE : GL_FALSE;
      glColorMask(c, c, c, c);
    }
    if (first || s.cull != o.cull) {
      // Direct3D names the winding on a y-down screen; GL on a y-up one.
      if (s.cull == 2 || s.cull == 3) {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(s.cull == 3 ? GL_CCW : GL_CW);
      } else {
        glDisable(GL_CULL_FACE);
      }
    }
    if (first || s.mask != o.mask || s.maskRef != o.maskRef) {
      if (s.mask == 0) {
        glDisable(GL_STENCIL_TEST);
      } else {
        glEnable(GL_STENCIL_TEST);
        glStencilMask(0xFF);
        // Mode 1 stores maskRef wherever a fragment also passes the depth test. Mode 2 draws where
        // the stored value differs from maskRef and leaves the stencil as it is. A new maskRef
        // therefore ignores shapes written under an older one.
        if (s.mask == 1) {
          glStencilFunc(GL_ALWAYS, s.maskRef, 0xFF);
          glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        } else {
          glStencilFunc(GL_NOTEQUAL, s.maskRef, 0xFF);
          glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        }
      }
    }
    // Only the flag is compared. A new box or drawable size reaches the scissor because SetClipBox
    // and BeginFrame clear mStateKnown.
    if (first || s.clip != o.clip) {
      if (s.clip) {
        // The box in whole pixels of what is drawn into (GL's rows, like clip space's y,
        // run from the bottom).
        int w = 0, h = 0;
        DrawableSize(w, h);
        // Clip space -1..1 becomes 0..size, clamped to the drawable and rounded. At a width of
        // 1920, -0.5 gives 480 and 0.5 gives 1440, a scissor 960 wide. Rounding the edges rather
        // than the width lets boxes that share an edge meet without a gap.
        auto pixel = [](float at, int size) {
          return static_cast<GLint>(std::lround(std::clamp((at + 1.0f) * 0.5f, 0.0f, 1.0f) * static_cast<float>(size)));
        };
        const GLint left = pixel(mClipBox.left, w), right = pixel(mClipBox.right, w);
        const GLint bottom = pixel(mClipBox.bottom, h), top = pixel(mClipBox.top, h);
        // An inverted box becomes an empty one, since GL rejects a negative width or height.
        glScissor(left, bottom, std::max(0, right - left), std::max(0, top - bottom));
        glEnable(GL_SCISSOR_TEST);
      } else {
        glDisable(GL_SCISSOR_TEST);
      }
    }
    // These are sent for every batch, without comparison. Flush depends on that: it may overwrite
    // uColourOp1 after Apply, and the next batch must get its own value back.
    glUniform1i(mColourOpLoc, s.colourOp);
    glUniform1i(mAlphaOpLoc, s.alphaOp);
    // Alpha is at least 0, so a reference of -1 lets every fragment pass.
    glUniform1f(mAlphaRefLoc, s.alphaTest ? s.alphaRef / 255.0f : -1.0f);
    glUniform1i(mColourOp1Loc, s.colourOp1);
    glUniform1i(mAlphaOp1Loc, s.alphaOp1);
    glUniform1i(mTexGen1Loc, s.texGen1);
    mState = s;
    mStateKnown = true;
  }

  // Uploads the whole queue once, then issues one draw call per batch in submission order and
  // empties the queue. An empty queue costs nothing, so callers flush freely. Nothing may be
  // queued while it runs, as it holds references into mFrame's arrays.
  void Flush() {
    if (mFrame.Empty()) return;
    if (gFramesUndrawn) {
      mFrame.Clear();
      return;
    }
    glUseProgram(mProgram);
    glBindVertexArray(mVao);
    const auto& vertices = mFrame.Vertices();
    // Quad batches use the implied pattern: it is appended once, after the listed indices.
    uint32_t quadIndices = 0;
    // The longest quad batch sets the pattern's length and shorter ones draw a prefix of it.
    // Batches of 2 and 5 quads need 30 indices; the first uses 12 of them: 0 1 2, 0 2 3, 4 5 6, 4
    // 6 7.
    for (size_t i = 0; i < mFrame.BatchCount(); ++i) {
      const SBatch& b = mFrame.Batches()[i];
      if (b.quads) quadIndices = std::max(quadIndices, b.indexCount);
    }
    // Room with headroom: a frame a little larger than any before must not allocate again.
    const size_t indexNeed = mFrame.Indices().size() + quadIndices;
    if (mIndexUpload.capacity() < indexNeed) mIndexUpload.reserve(indexNeed + indexNeed / 2);
    mIndexUpload.assign(mFrame.Indices().begin(), mFrame.Indices().end());
    const uint32_t quadFirst = static_cast<uint32_t>(mIndexUpload.size());
    for (uint32_t k = 0; k < quadIndices; ++k) mIndexUpload.push_back(QuadIndex(k));
    const auto& indices = mIndexUpload;
    glBindBuffer(GL_ARRAY_BUFFER, mVbo);
    // glBufferData gives the buffer fresh storage, so the driver need not wait for earlier draws
    // that still read the old contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(SDeviceVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mEbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STREAM_DRAW);
    for (size_t i = 0; i < mFrame.BatchCount(); ++i) {
      const SBatch& b = mFrame.Batches()[i];
      Apply(b.state);
      glUniformMatrix4fv(mTransformLoc, 1, GL_FALSE, b.transform);  // row-major v*M == column-major M^T*v
      glUniform4f(mTintLoc, ((b.tint >> 16) & 0xFF) / 255.0f, ((b.tint >> 8) & 0xFF) / 255.0f,
                  (b.tint & 0xFF) / 255.0f, ((b.tint >> 24) & 0xFF) / 255.0f);
      // A texture destroyed since the draw was queued, or id 0, gives null: the batch then draws
      // with plain white in the texture's place.
      STexture* t = Find(b.texture);
      glUniform1i(mHasTextureLoc, t ? 1 : 0);
      if (t) {
        glActiveTexture(GL_TEXTURE0);
        if (mBoundTexture != b.texture) {
          glBindTexture(GL_TEXTURE_2D, t->name);
          mBoundTexture = b.texture;
        }
        // Checked even when the texture was already bound, because two batches can use one texture
        // with different addressing or filtering.
        SetSampler(*t, b.state.clamp, b.state.linear);
      }
      STexture* t1 = b.texture1 ? Find(b.texture1) : nullptr;
      if (t1) {
        glUniformMatrix4fv(mTexTransform1Loc, 1, GL_FALSE, b.texTransform1);
        if (mBoundTexture1 != b.texture1) {
          glActiveTexture(GL_TEXTURE1);
          glBindTexture(GL_TEXTURE_2D, t1->name);
          // Unit 0 is made active again at once; the other glBindTexture and glTexParameteri calls
          // in this class count on it.
          glActiveTexture(GL_TEXTURE0);
          mBoundTexture1 = b.texture1;
        }
      } else if (b.state.colourOp1 != 1) {
        glUniform1i(mColourOp1Loc, 1);  // a deleted stage-1 texture: the stage is off
      }
      const GLenum mode = b.points ? GL_POINTS : b.lines ? GL_LINES : GL_TRIANGLES;
      // Indices count from the batch's first vertex, and the base vertex argument shifts them into
      // the shared buffer; that is how quad batches at different places can use one pattern. The
      // index offset is in bytes: first index 600 becomes 2400.
      const uint32_t firstIndex = b.quads ? quadFirst : b.firstIndex;
      glDrawElementsBaseVertex(mode, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                               reinterpret_cast<void*>(static_cast<uintptr_t>(firstIndex) * 4),
                               static_cast<GLint>(b.firstVertex));
    }
    mFrame.Clear();
  }

  SDL_Window* mWindow;
  SDL_GLContext mContext;
  GLuint mProgram = 0, mVao = 0, mVbo = 0, mEbo = 0;
  GLint mTransformLoc = -1, mTintLoc = -1, mHasTextureLoc = -1, mColourOpLoc = -1, mAlphaOpLoc = -1,
        mAlphaRefLoc = -1, mTexTransform1Loc = -1, mTexGen1Loc = -1, mColourOp1Loc = -1, mAlphaOp1Loc = -1;
  GLuint mSampler1 = 0;
  // Like mBoundTexture, this holds a device id rather than a GL name. -1 means unknown and matches
  // no batch, since ids start at 1.
  int mBoundTexture1 = -1;
  std::vector<STexture> mTextures;  // index = id - 1; deleted ones keep their slot
  int mBoundTexture = -1;
  SRenderState mState;
  // False when GL's state may differ from mState, which makes the next Apply set everything it
  // tracks.
  bool mStateKnown = false;
  SClipBox mClipBox;
  CDrawBatcher mFrame;
  // A member rather than a local, so its capacity carries over from one flush to the next.
  std::vector<uint32_t> mIndexUpload;
};

}  // namespace

void SetFramesUndrawn(bool on) { gFramesUndrawn = on; }
bool FramesUndrawn() { return gFramesUndrawn; }

// On failure returns null with error set and leaves no context behind: before the device exists
// the context is deleted by hand, afterwards by the device's destructor.
std::unique_ptr<IRenderDevice> CreateGlDevice(PlatformWindow* window, std::string& error) {
  auto* sdl = static_cast<SDL_Window*>(NativeSdlWindow(window));
  if (!sdl) {
    error = "no window";
    return nullptr;
  }
  if (!(SDL_GetWindowFlags(sdl) & SDL_WINDOW_OPENGL)) {
    error = "the window has no OpenGL surface";
    return nullptr;
  }
  SDL_GLContext context = SDL_GL_CreateContext(sdl);
  if (!context) {
    error = SDL_GetError();
    return nullptr;
  }
  // Reads the version from the current context, which SDL_GL_CreateContext has just made current.
  // 33 stands for 3.3: ten times the major version plus the minor.
  if (epoxy_gl_version() < 33) {
    error = "OpenGL 3.3 is not available";
    SDL_GL_DeleteContext(context);
    return nullptr;
  }
  // Adaptive vsync where the driver has it, else plain vsync; the frame pacer does the rest.
  if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  auto device = std::make_unique<CGlDevice>(sdl, context);
  if (!device->Setup(error)) return nullptr;
  return device;
}

}  // namespace platform
