#pragma once
// The root of the GUI controls and forms. A control is a rectangle in the interface's 3D
// space (x right, z up the screen, y the layer; the origin at the screen's centre) placed
// relative to its form, with a text, a colour, an optional picture or scene model and an
// event word that Update computes once a frame from the input (the cursor's place, else
// the input system's mouse).
//
// Controls are scene objects: a scene may hold one as an entry's render object and turn
// it (RotateAxisY turns its model and pick mesh), and a form's world matrix (a scene's
// zoom) moves and scales the whole form. Only the matrix's scale and translation apply to
// rectangles and texts (forms are only ever scaled and moved); models take the whole matrix.
//
// In a scene form a control bound to a pick mesh of the form's pick-mesh file is hit
// where that mesh lies (the scene point under the pointer tested along the depth axis),
// not over its rectangle.
//
// Event bits (GetEvent): 0x1 busy (the left button went down on the control and is still
// held, over as many frames as it is held), 0x2 the pointer is over the control, 0x8 the
// control's value changed this frame, 0x10 clicked this frame (pressed and released over
// it, enabled and visible).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "qvrcore/Texture.h"
#include "qvrgame/GeometryObject.h"
#include "qvrgame/InitInfo.h"
#include "qvrmath/Rect2.h"
#include "qvrmath/Vec3.h"

class TiXmlElement;

namespace qvrcore {
class CFont;
struct STextCache;
class CRenderSystem;
}  // namespace qvrcore

namespace qvrgame {

class CGameCore;
class CGUIForm;
class CMouseCursor;
class CStaticObject3D;
class CTriangleObject3D;

constexpr unsigned long kGUIEventBusy = 0x1;
constexpr unsigned long kGUIEventHover = 0x2;
constexpr unsigned long kGUIEventChanged = 0x8;
constexpr unsigned long kGUIEventClicked = 0x10;

// What the controls read of the input in one frame.
struct SGUIInput {
  float x = 0, z = 0;  // the scene point under the pointer (CCamera::OrthoScreenToWorld)
  bool pressed = false, held = false, released = false;  // left button
  int wheel = 0;
  bool backspace = false, enter = false;
  const std::vector<uint32_t>* typed = nullptr;  // characters typed this frame
};

enum class EGUIType { Base, Form, Label, Button, CheckBox, Slider, ListBox, EditBox, Background,
                      MessageBox };

class CGUIBaseObject : public CBaseGeometryObject {
 public:
  CGUIBaseObject(CGameCore* core, CGUIForm* parent);
  ~CGUIBaseObject() override;
  using CBaseGeometryObject::Load;

  // Reads the control's attributes (docs/formats.md, "Form files"). Negative on failure.
  long LoadProperty(TiXmlElement* element, unsigned long flags, unsigned long flags2) override;
  // Device resources back after UnLoad (pictures, model); non-zero when all are resident.
  int Load(unsigned long flags) override;
  // Lets go of the device resources and keeps their names, so Load brings them back.
  int UnLoad(unsigned long flags) override;
  long Render() override;
  // Draws even while hidden (a window fading out).
  virtual long RenderAlways();
  // Reads the input and answers the event word.
  long Update(float dt, CMouseCursor* cursor) override;
  long Release(int flags) override;
  void SetVisible(int visible) override;
  // Clamped to 0..1 (NaN is 0).
  void SetAlpha(float alpha) override;
  void SetRender2D(int on) override;
  // The model's stored place again (the control's own place is kept).
  void LoadTransformForMesh() override;
  virtual void ClearState();
  // The re-layout after the interface size changed: a control docked to edges of the
  // interface ("Dock") keeps its distance to them (LayOutDock). Negative when it cannot be
  // laid out for the interface: there is no render system to size it by, or (with a
  // warning naming it) a docked control's box, its window at rest, does not lie inside the
  // interface: the window does not fit the new mode. It is laid out all the same.
  virtual long ReInit();
  // Moves a docked control by how far its edges lie beyond the 1024 x 768 design area (at
  // most 1280 x 960) in the interface's 2D size; undocked controls stay. Repeated calls move
  // only by the change since the last one.
  void LayOutDock();
  // Dock bits: 1 left, 2 right, 4 top, 8 bottom.
  unsigned GetDock() const { return mDock; }
  virtual void ReLoadTexts();
  virtual void SetText(const wchar_t* text);
  virtual const std::wstring& GetText() const { return mText; }

  EGUIType GetType() const { return mType; }
  unsigned long GetEvent() const { return mEvent; }
  void SetEnable(int enable);
  int GetEnable() const { return mEnable ? 1 : 0; }
  // Hover highlight on or off (the pointer leaves it on until it moves).
  void SetActiv(int activ);
  int GetActiv() const { return mActiv ? 1 : 0; }

  // Position (the centre, relative to the form), scale and turn: CBaseGeometryObject's.
  void SetSize(float width, float height) {
    mWidth = width, mHeight = height;
    mDrawRevision.Bump();
  }
  float GetWidth() const { return mWidth; }
  float GetHeight() const { return mHeight; }
  float GetScaleX() const { return mScale.x; }
  float GetScaleZ() const { return mScale.z; }

  void SetColorText(uint32_t argb) {
    if (argb != mColour) mDrawRevision.Bump();
    mColour = argb;
  }
  uint32_t GetColorText() const { return mColour; }
  void SetFont(qvrcore::CFont* font) {
    mFont = font;
    mDrawRevision.Bump();
  }
  qvrcore::CFont* GetFont() const { return mFont; }
  const SInitInfoKeyText& GetKeyText() const { return mKeyText; }
  const std::wstring& GetCommand() const { return mCommand; }
  void SetCommand(const wchar_t* command) { mCommand = command ? command : L""; }

  // The scene model this control stands for ("NameModel"), empty when none.
  const std::wstring& GetFirstNameModel() const { return mNameModel; }
  // The model drawn for it, from the form's model file; null when it has none.
  CStaticObject3D* GetModel() const { return mModel.get(); }
  // The pick mesh it is hit with, from the form's pick-mesh file; null when it has none.
  CTriangleObject3D* GetPickMesh() const { return mPickMesh.get(); }
  // The other scene models it names ("Model" children); null when none.
  virtual const std::vector<std::wstring>* GetListModelName() const {
    return mModelNames.empty() ? nullptr : &mModelNames;
  }

  // The rectangle on the screen: 2D interface space (x right, y down) with the form's
  // position and scale applied; the 3D form has z up and the centre at the origin.
  qvrmath::Rect2<float> GetRectRender2D() const;
  qvrmath::Rect2<float> GetRectRender3D() const;
  // The world alpha: own alpha times the form's.
  float GetWorldAlpha() const;
  CGUIForm* GetParent() const { return mParent; }
  void SetParent(CGUIForm* parent) {
    mParent = parent;
    mDrawRevision.Bump();
  }

  // The frame's input in interface space: the pointer at the cursor's 2D place when a
  // cursor is given, else the input system's mouse; the buttons and keys from the input
  // system.
  static SGUIInput ReadInput(CGameCore* core, CMouseCursor* cursor);
  // Update from given input (the form reads the input once for all its children).
  virtual long UpdateWithInput(float dt, const SGUIInput& input);

 protected:
  // The world-space centre and the scale applied to offsets and sizes.
  void WorldFrame(float& cx, float& cz, float& sx, float& sz) const;
  // The world-space centre and half-extents; kept from the last call while nothing it is
  // made from has changed (see BoxStamp).
  void WorldBox(float& cx, float& cz, float& hw, float& hh) const;
  bool Contains(float x, float z) const;
  // Pressing and clicking shared by the clickable controls: sets busy, hover and clicked.
  void TrackPointer(const SGUIInput& input);
  // Runs the command; a command nobody registered is logged once and does nothing.
  void RunCommand(int index = -1);
  void RunCommandNamed(const std::wstring& command, int index);
  qvrcore::CRenderSystem* RenderSystem() const;
  // Draws the control's rectangle: its model when it has one, else the picture, or the
  // fill colour when it has one.
  void DrawBox(const qvrcore::CTexture* texture, uint32_t fill, float alpha) const;
  void DrawText(const std::wstring& text, unsigned align, float alpha) const;
  void DrawTextIn(const qvrmath::Rect2<float>& rect, const std::wstring& text, unsigned align,
                  float alpha) const;
  // A plain rectangle of 2D interface space in a colour (ARGB) faded by alpha.
  void FillRect2D(const qvrmath::Rect2<float>& rect, uint32_t argb, float alpha) const;
  // Draws the model at the control's place; false when there is none to draw.
  bool DrawModel(float alpha) const;
  // Puts the model and the pick mesh under the control's world frame and turn.
  void PlaceModel() const;
  // The control's frame as a matrix: its world scale and centre on the screen plane.
  qvrmath::Mat4<float> FrameMatrix() const;
  virtual long Draw(float alpha);
  std::wstring LookUpText(const SInitInfoKeyText& key) const;
  // The model file of the nearest form that has one (a message box's own, a scene
  // form's), empty when none; the same for the pick-mesh file.
  const std::wstring& FormModelFile() const;
  const std::wstring& FormTriangleFile() const;
  // Reads the model and the pick mesh a control of a scene form stands for.
  void LoadSceneModels(unsigned long flags, unsigned long flags2);

  CGUIForm* mParent;
  EGUIType mType = EGUIType::Base;
  std::wstring mText;
  SInitInfoKeyText mKeyText;
  std::wstring mCommand;
  std::wstring mCommandDisabled;  // "CommandDisabled": run when clicked while disabled
  bool mCommandMissingLogged = false;
  std::wstring mNameModel;
  std::vector<std::wstring> mModelNames;
  std::wstring mFontName;
  qvrcore::CFont* mFont = nullptr;
  // The quads of the text the control drew last, drawn again while nothing changed.
  mutable std::unique_ptr<qvrcore::STextCache> mTextCache;
  qvrcore::CTexture mTexture;       // "Texture"
  qvrcore::CTexture mTextureOver;   // "TextureOver": while the pointer is over it
  uint32_t mFill = 0;               // "Fill": ARGB; 0 draws no fill
  uint32_t mColour = 0xFFFFFFFFu;   // "Color": the text's ARGB
  unsigned mAlign = 2 | 4;          // "Align": text placement bits, centred by default
  std::unique_ptr<CStaticObject3D> mModel;  // "NameModel" of a form with a model file
  std::wstring mTriangleModel;              // "TriangleModel": its pick mesh's name
  std::unique_ptr<CTriangleObject3D> mPickMesh;
  bool mFitModel = false;  // the model is stretched over the control's box (a box's frame)
  qvrmath::Vec3<float> mOffset;     // added to the position (a message box's alignment)
  float mWidth = 0, mHeight = 0;    // with a model: centred on it; 0 x 0 its own box
  bool mEnable = true;
  bool mActiv = false;
  unsigned mDock = 0;
  float mDockX = 0.0f, mDockZ = 0.0f;  // the docking offset applied so far
  bool mCaptured = false;  // the left button went down on it and is still held
  unsigned long mEvent = 0;

 private:
  // The newest draw revision among the control, its model, its pick mesh and its forms:
  // every change to what the world box is made from (place, size, offset, scale, turn, a
  // form's place or matrix, the model's or the pick mesh's place) moves one of them, and
  // revisions come from one rising clock, so any change gives a newer stamp.
  uint64_t BoxStamp() const;
  void MakeWorldBox(float& cx, float& cz, float& hw, float& hh) const;
  struct SBoxCache {
    uint64_t stamp = 0;  // 0: none kept (revisions start at 1)
    const void* model = nullptr;
    const void* pick = nullptr;
    float cx = 0, cz = 0, hw = 0, hh = 0;
  };
  mutable SBoxCache mBox;
};

}  // namespace qvrgame
