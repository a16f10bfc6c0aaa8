#pragma once
// A three-state push button of a mini-game, made of the scene's objects (a model per state
// and a pick mesh, none owned): idle, hovered (it glows and shows the click cursor) and
// pressed. A click is a release over the button after a press on it; moving off the button
// forgets the press. Only one button takes the hover in a frame: the owner clears the
// shared hover flag (ResetHover) once a frame before it updates its buttons.
namespace qvrgame {
class CGameCore;
class CMouseCursor;
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace qvrgame

class CButton {
 public:
  enum : int { kIdle = 0, kHover = 1, kPressed = 2 };

  CButton();
  virtual ~CButton();

  void ResetState();
  void SetNormalModel(qvrgame::CStaticObject3D* model) { mNormal = model; }
  void SetHoverModel(qvrgame::CStaticObject3D* model) { mHover = model; }
  void SetPressedModel(qvrgame::CStaticObject3D* model) { mPressed = model; }
  void SetPickMesh(qvrgame::CTriangleObject3D* mesh) { mPickMesh = mesh; }
  void SetClickCursor(int on) { mClickCursor = on; }

  // The core every button reads the mouse buttons through (none: buttons only hover).
  static void SetGameCore(qvrgame::CGameCore* core) { gButtonGameCore = core; }
  static void ResetHover() { gButtonHovered = 0; }

  void Update(float dt, qvrgame::CMouseCursor* cursor);
  void Render();

  bool IsPressed() const { return mState == kPressed && mPreviousState != kPressed; }
  bool IsClicked() const { return mPreviousState == kPressed && mState != kPressed; }
  int GetState() const { return mState; }
  int IsHovered() const { return mHovered; }
  float GetGlow() const { return mGlow; }

  static inline qvrgame::CGameCore* gButtonGameCore = nullptr;
  static inline int gButtonHovered = 0;

 private:
  qvrgame::CStaticObject3D* mNormal = nullptr;
  qvrgame::CStaticObject3D* mHover = nullptr;
  qvrgame::CStaticObject3D* mPressed = nullptr;
  qvrgame::CTriangleObject3D* mPickMesh = nullptr;
  int mPreviousState = kIdle;
  int mState = kIdle;
  int mHovered = 0;
  int mClickCursor = 1;
  float mGlow = 0.0f;
};
