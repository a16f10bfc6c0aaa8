#pragma once
// The root of the GUI controls and forms. A control is a rectangle in the interface's 3D
// space (x right, z up the screen, y the layer; the origin at the screen's centre) placed
// relative to its form, with a text, a colour, an optional picture and an event word
// that Update computes once a frame from the input system.
//
// Event bits (GetEvent): 0x1 busy (the left button went down on the control and is still
// held, over as many frames as it is held), 0x2 the pointer is over the control, 0x8 the
// control's value changed this frame, 0x10 clicked this frame (pressed and released over
// it, enabled and visible).
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/qvrcore/Texture.h"
#include "Engine/qvrgame/InitInfo.h"
#include "Engine/qvrmath/Rect2.h"
#include "Engine/qvrmath/Vec3.h"

class TiXmlElement;

namespace qvrcore {
class CFont;
class CRenderSystem;
}  // namespace qvrcore

namespace qvrgame {

class CGameCore;
class CGUIForm;
class CMouseCursor;

constexpr unsigned long kGUIEventBusy = 0x1;
constexpr unsigned long kGUIEventHover = 0x2;
constexpr unsigned long kGUIEventChanged = 0x8;
constexpr unsigned long kGUIEventClicked = 0x10;

// What the controls read of the input in one frame.
struct SGUIInput {
  float x = 0, z = 0;  // pointer in interface space
  bool pressed = false, held = false, released = false;  // left button
  int wheel = 0;
  bool backspace = false, enter = false;
  const std::vector<uint32_t>* typed = nullptr;  // characters typed this frame
};

enum class EGUIType { Base, Form, Label, Button, CheckBox, Slider, ListBox, EditBox, Background,
                      MessageBox };

class CGUIBaseObject {
 public:
  CGUIBaseObject(CGameCore* core, CGUIForm* parent);
  virtual ~CGUIBaseObject();
  CGUIBaseObject(const CGUIBaseObject&) = delete;
  CGUIBaseObject& operator=(const CGUIBaseObject&) = delete;

  // Reads the control's attributes (docs/formats.md, "Form files"). Negative on failure.
  virtual long LoadProperty(TiXmlElement* element, unsigned long flags, unsigned long flags2);
  virtual long Render();
  // Draws even while hidden (a window fading out).
  virtual long RenderAlways();
  // Reads the input and answers the event word.
  virtual long Update(float dt, CMouseCursor* cursor);
  virtual long Release(int flags);
  virtual void SetVisible(int visible) { mVisible = visible != 0; }
  virtual int GetVisible() const { return mVisible ? 1 : 0; }
  const std::wstring& GetName() const { return mName; }
  void SetName(const wchar_t* name) { mName = name ? name : L""; }
  virtual void SetAlpha(float alpha);
  virtual float GetAlpha() const { return mAlpha; }
  virtual void ClearState();
  virtual void ReInit() {}
  virtual void ReLoadTexts();
  virtual void SetText(const wchar_t* text);
  virtual const std::wstring& GetText() const { return mText; }

  EGUIType GetType() const { return mType; }
  unsigned long GetEvent() const { return mEvent; }
  void SetEnable(int enable);
  int GetEnable() const { return mEnable ? 1 : 0; }
  // Hover highlight on or off (the pointer leaves it on until it moves).
  void SetActiv(int activ) { mActiv = activ != 0; }
  int GetActiv() const { return mActiv ? 1 : 0; }

  const qvrmath::Vec3<float>& GetPosition3D() const { return mPosition; }
  void SetPosition3D(const qvrmath::Vec3<float>& p) { mPosition = p; }
  void AddPositionX3D(float dx) { mPosition.x += dx; }
  void AddPositionY3D(float dy) { mPosition.y += dy; }
  void AddPositionZ3D(float dz) { mPosition.z += dz; }
  void SetSize(float width, float height) { mWidth = width, mHeight = height; }
  float GetWidth() const { return mWidth; }
  float GetHeight() const { return mHeight; }
  void SetScaleX(float s) { mScaleX = s; }
  void SetScaleZ(float s) { mScaleZ = s; }
  float GetScaleX() const { return mScaleX; }
  float GetScaleZ() const { return mScaleZ; }
  void SetRender2D(int on) { mRender2D = on != 0; }
  int GetRender2D() const { return mRender2D ? 1 : 0; }

  void SetColorText(uint32_t argb) { mColour = argb; }
  uint32_t GetColorText() const { return mColour; }
  void SetFont(qvrcore::CFont* font) { mFont = font; }
  qvrcore::CFont* GetFont() const { return mFont; }
  const SInitInfoKeyText& GetKeyText() const { return mKeyText; }
  const std::wstring& GetCommand() const { return mCommand; }
  void SetCommand(const wchar_t* command) { mCommand = command ? command : L""; }

  // The scene model this control stands for ("NameModel"), empty when none.
  const std::wstring& GetFirstNameModel() const { return mNameModel; }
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
  void SetParent(CGUIForm* parent) { mParent = parent; }

  // The frame's input from the input system, in interface space.
  static SGUIInput ReadInput(CGameCore* core, CMouseCursor* cursor);
  // Update from given input (the form reads the input once for all its children).
  virtual long UpdateWithInput(float dt, const SGUIInput& input);

 protected:
  // The world-space centre and the scale applied to offsets and sizes.
  void WorldFrame(float& cx, float& cz, float& sx, float& sz) const;
  // The world-space centre and half-extents.
  void WorldBox(float& cx, float& cz, float& hw, float& hh) const;
  bool Contains(float x, float z) const;
  // Pressing and clicking shared by the clickable controls: sets busy, hover and clicked.
  void TrackPointer(const SGUIInput& input);
  // Runs the command; a command nobody registered is logged once and does nothing.
  void RunCommand(int index = -1);
  qvrcore::CRenderSystem* RenderSystem() const;
  // Draws the control's rectangle: the picture, or the fill colour when it has one.
  void DrawBox(const qvrcore::CTexture* texture, uint32_t fill, float alpha) const;
  void DrawText(const std::wstring& text, unsigned align, float alpha) const;
  virtual long Draw(float alpha);
  std::wstring LookUpText(const SInitInfoKeyText& key) const;

  CGameCore* mCore;
  CGUIForm* mParent;
  EGUIType mType = EGUIType::Base;
  std::wstring mName;
  std::wstring mText;
  SInitInfoKeyText mKeyText;
  std::wstring mCommand;
  bool mCommandMissingLogged = false;
  std::wstring mNameModel;
  std::vector<std::wstring> mModelNames;
  std::wstring mFontName;
  qvrcore::CFont* mFont = nullptr;
  qvrcore::CTexture mTexture;       // "Texture"
  qvrcore::CTexture mTextureOver;   // "TextureOver": while the pointer is over it
  uint32_t mFill = 0;               // "Fill": ARGB; 0 draws no fill
  uint32_t mColour = 0xFFFFFFFFu;   // "Color": the text's ARGB
  unsigned mAlign = 2 | 4;          // "Align": text placement bits, centred by default
  qvrmath::Vec3<float> mPosition;   // centre, relative to the form
  qvrmath::Vec3<float> mOffset;     // added to the position (a message box's alignment)
  float mWidth = 0, mHeight = 0;
  float mScaleX = 1, mScaleZ = 1;
  float mAlpha = 1;
  bool mVisible = true;
  bool mEnable = true;
  bool mActiv = false;
  bool mRender2D = true;
  bool mCaptured = false;  // the left button went down on it and is still held
  unsigned long mEvent = 0;
};

}  // namespace qvrgame
