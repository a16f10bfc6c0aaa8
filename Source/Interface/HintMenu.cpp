// The tutorial tip boxes: the tip file, the queue, the placement of the box and its arrow,
// the fades and the bobbing arrow.
#include "Interface/HintMenu.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "AppSetting.h"
#include "qvrgame/GUIControls.h"
#include "qvrgame/GUIMessageBox.h"
#include "qvrgame/GameCore.h"
#include "qvrgame/GameSoundSystem.h"
#include "qvrgame/ModelAnimation3D.h"
#include "qvrgame/ModelAnimationManager.h"
#include "qvrgame/StaticObject3D.h"
#include "qvrgame/TextManager.h"
#include "qvrlog/Log.h"
#include "Xml/TinyXmlWide.h"

CHintMenu* gHintMenu = nullptr;
CHintMenu* gHintMenuPanel = nullptr;
CHintMenu* gHintMenuMiniGame = nullptr;

namespace {

// The format must be a wide string literal, as the suffix is joined to it at compile time.
// __VA_OPT__ drops the comma when there are no arguments.
#define HINT_ERROR(fmt, ...) LOG_ERROR(fmt L" (Source\\Interface\\HintMenu)" __VA_OPT__(, ) __VA_ARGS__)

// An empty name means no sound, so tips without SoundOpen or SoundClose need no check by the
// caller.
void PlaySound(const std::wstring& name) {
  if (!name.empty() && gSoundSystem) gSoundSystem->Play(name.c_str(), 0.0f, 1);
}

// The arrow's turn about Y for a pair of sides; false for the centred pair (1, 4), which
// has no arrow.
bool ArrowAngle(int h, int v, float& angle) {
  constexpr float kPi = std::numbers::pi_v<float>;
  // Any value other than 0 or 8 counts as the middle row, and any h other than 0 or 2 as the
  // middle column. The pair (2, 0) gives 3/4 pi, (1, 8) gives 0.
  const int row = v == 0 ? 0 : v == 8 ? 2 : 1;
  const int column = h == 0 ? 0 : h == 2 ? 2 : 1;
  static constexpr float kAngles[3][3] = {
      // h = 0, 1, 2
      {-3.0f * kPi / 4.0f, -kPi, 3.0f * kPi / 4.0f},  // v = 0
      {-kPi / 2.0f, 0.0f, kPi / 2.0f},                // v = 4
      {-kPi / 4.0f, 0.0f, kPi / 4.0f},                // v = 8
  };
  angle = kAngles[row][column];
  return !(column == 1 && row == 1);
}

// Where the box goes from the target without an arrow, before normalising.
qvrmath::Vec3<float> SideVector(int h, int v) {
  // The box is placed against this vector: (0, 8) gives (-1, 0, -1), which puts the box to the
  // right of the target and above it.
  const float x = h == 0 ? -1.0f : h == 2 ? 1.0f : 0.0f;
  const float z = v == 0 ? 1.0f : v == 8 ? -1.0f : 0.0f;
  return {x, 0.0f, z};
}

qvrmath::Vec3<float> Normalised(const qvrmath::Vec3<float>& v) {
  const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  // The centred pair (1, 4) has a zero vector; returning zero avoids a division by zero and leaves
  // the box on the target.
  if (length <= 0.0f) return {0.0f, 0.0f, 0.0f};
  return {v.x / length, v.y / length, v.z / length};
}

// (0, 0, 1) turned about Y by the angle: the direction an arrow turned so faces.
qvrmath::Vec3<float> TurnedForward(float angle) { return {-std::sin(angle), 0.0f, std::cos(angle)}; }

}  // namespace

CHintMenu::CHintMenu() = default;

CHintMenu::CHintMenu(qvrgame::CGameCore* core) : mCore(core) {}

CHintMenu::~CHintMenu() = default;

// Empties the menu down to the bare core pointer, the queue included. LoadFromXml starts with it,
// so a load that fails early leaves no tips of an earlier file behind.
void CHintMenu::Clear() {
  mBox.reset();
  mArrowAnim.reset();
  mArrowModel.reset();
  mArrowAnimName.clear();
  mBobOn = false;
  mBobSpeed = mBobDelta = mBobPhase = 0.0f;
  mArrowDir = mArrowBase = {};
  mTips.clear();
  mDefaults = SHintMenuText();
  mCheckDefaultRef.Clear();
  mArrowWidth = 0.0f;
  mCurrent = SHintMenuItem();
  mQueue.clear();
  mShown = mArrowShown = false;
}

// Gives an empty string if there is no text manager or the reference has no key.
std::wstring CHintMenu::TextOf(const qvrgame::SInitInfoKeyText& ref) const {
  return gTextManager && !ref.IsEmpty() ? gTextManager->GetText(ref) : std::wstring();
}

// Changes only what the element names and leaves the rest of out alone. That is how a tip, which
// starts as a copy of mDefaults, inherits the default properties. The box must be loaded first,
// since it supplies the text group for keys.
void CHintMenu::ReadProperties(const TiXmlElement* e, SHintMenuText& out) {
  const std::wstring group = mBox ? mBox->GetDefaultTextGroup() : std::wstring();
  if (HasAttributeUpper(e, "ButtonOk")) out.mButtonOk = AttributeUtf8(e, "ButtonOk");
  if (HasAttributeUpper(e, "ButtonCancel")) out.mButtonCancel = AttributeUtf8(e, "ButtonCancel");
  if (HasAttributeUpper(e, "ButtonClose")) out.mButtonClose = AttributeUtf8(e, "ButtonClose");
  if (HasAttributeUpper(e, "CheckText")) {
    out.mCheckText = AttributeUtf8(e, "CheckText");
    // A literal text wins over a key. The inherited key has to go, or ReLoadTexts would replace
    // the literal with the text of the default key.
    out.mCheckRef.Clear();
    out.mHasCheck = 1;
  } else if (HasAttributeUpper(e, "CheckNameText")) {
    out.mCheckRef.SetGroup(group);
    out.mCheckRef.SetKey(AttributeUtf8(e, "CheckNameText"));
    out.mCheckText = TextOf(out.mCheckRef);
    out.mHasCheck = 1;
  }
  // The attribute names have to be written in the file as they are spelled here.
  out.mMaxLengthText = AttributeFloat(e, "MaxLenghtText", out.mMaxLengthText);
  out.mMaxLengthTitle = AttributeFloat(e, "MaxLenghtTitle", out.mMaxLengthTitle);
  out.mWrapText = AttributeInt(e, "PerenosText", out.mWrapText);
  out.mWrapTitle = AttributeInt(e, "PerenosTitle", out.mWrapTitle);
  if (HasAttributeUpper(e, "SoundOpen")) out.mSoundOpen = AttributeUtf8(e, "SoundOpen");
  if (HasAttributeUpper(e, "SoundClose")) out.mSoundClose = AttributeUtf8(e, "SoundClose");
}

// Loads the box, the defaults, the tips and the arrow, in that order, because each step uses the
// one before. Without a usable box the result is 0 and ShowHint will refuse to work. An arrow that
// can't be loaded is logged, and the tips then appear without one.
int CHintMenu::LoadFromXml(const wchar_t* file) {
  Clear();
  const std::wstring path = file ? file : L"";
  TiXmlDocument doc;
  if (!LoadFileW(doc, path)) {
    HINT_ERROR(L"Load info hint menu for xml %s: %s", path.c_str(), XmlFailure(doc).c_str());
    return 0;
  }
  const TiXmlElement* root = doc.RootElement();
  if (!root || ValueUtf8(root) != L"HintMenu") {
    HINT_ERROR(L"Load info hint menu for xml %s: the root is not <HintMenu>", path.c_str());
    return 0;
  }
  TiXmlElement* boxElement = FirstChildElementUpper(root, "MessageBox");
  if (!boxElement) {
    HINT_ERROR(L"No find teg <MessageBox> for xml hint menu %s", path.c_str());
    return 0;
  }
  mBox = std::make_unique<qvrgame::CGUIMessageBox>(mCore, nullptr);
  if (mBox->Load(boxElement, 3, 0) < 0) {
    HINT_ERROR(L"Load message box for hint menu. %s", path.c_str());
    mBox.reset();
    return 0;
  }
  // The box stays closed until PlaceFront shows it for a tip.
  mBox->CloseBox();
  const std::wstring group = mBox->GetDefaultTextGroup();
  if (const TiXmlElement* defaults = FirstChildElementUpper(root, "DefaultProperty")) {
    ReadProperties(defaults, mDefaults);
    mCheckDefaultRef = mDefaults.mCheckRef;
  }
  for (const TiXmlElement* e = FirstChildElementUpper(root, "Text"); e;
       e = IterateChildrenElementUpper(root, "Text", e)) {
    const std::wstring name = AttributeUtf8(e, "Name");
    if (name.empty()) continue;
    // The tip takes over the default properties but not a text or title, which are cleared before
    // its own are read.
    SHintMenuText tip = mDefaults;
    tip.mText.clear();
    tip.mTitle.clear();
    tip.mTextRef.Clear();
    tip.mTitleRef.Clear();
    // A literal Value leaves the reference empty, which tells ReLoadTexts to keep the text as it
    // is.
    if (HasAttributeUpper(e, "Value")) {
      tip.mText = AttributeUtf8(e, "Value");
    } else if (HasAttributeUpper(e, "NameText")) {
      tip.mTextRef.SetGroup(group);
      tip.mTextRef.SetKey(AttributeUtf8(e, "NameText"));
      tip.mText = TextOf(tip.mTextRef);
    }
    if (HasAttributeUpper(e, "Title")) {
      tip.mTitle = AttributeUtf8(e, "Title");
    } else if (HasAttributeUpper(e, "NameTitle")) {
      tip.mTitleRef.SetGroup(group);
      tip.mTitleRef.SetKey(AttributeUtf8(e, "NameTitle"));
      tip.mTitle = TextOf(tip.mTitleRef);
    }
    ReadProperties(e, tip);
    mTips.emplace(name, std::move(tip));  // the first definition of a name stays
  }
  if (const TiXmlElement* arrow = FirstChildElementUpper(root, "Arrow")) {
    const std::wstring modelFile = mBox->GetDefaultModelFile();
    if (const TiXmlElement* object = FirstChildElementUpper(arrow, "Object3D")) {
      auto model = std::make_unique<qvrgame::CStaticObject3D>(mCore);
      const std::wstring name = AttributeUtf8(object, "NameModel");
      if (model->LoadModel(modelFile.c_str(), name.c_str(), 11, 0)) {
        const qvrcore::SAABBox box = model->GetAABBox();
        // An unturned arrow faces along z, so its extent in z is its length from target to box.
        mArrowWidth = std::fabs(box.mMax.z - box.mMin.z);
        model->SetRender2D(0);
        mArrowModel = std::move(model);
      } else {
        HINT_ERROR(L"Load arrow model %s of hint menu %s", name.c_str(), path.c_str());
      }
    } else if (const TiXmlElement* anim = FirstChildElementUpper(arrow, "Animation3D")) {
      const std::wstring animFile = AttributeUtf8(anim, "FileAnim");
      mArrowAnimName = AttributeUtf8(anim, "NameAnim");
      if (gAnimModelManager && !animFile.empty()) gAnimModelManager->Load(animFile.c_str());
      auto animation = std::make_unique<qvrgame::CModelAnimation3D>(mCore);
      if (animation->LoadAnimation(mArrowAnimName.c_str(), 3, 2)) {
        animation->SetSmooth(0);
        mArrowWidth = std::fabs(animation->GetExtentZ());
        mArrowAnim = std::move(animation);
      } else {
        HINT_ERROR(L"Load arrow animation %s of hint menu %s", mArrowAnimName.c_str(), path.c_str());
      }
    }
    // A Width in the file replaces the measured length.
    mArrowWidth = AttributeFloat(arrow, "Width", mArrowWidth);
    if (const TiXmlElement* move = FirstChildElementUpper(arrow, "Move")) {
      mBobDelta = AttributeFloat(move, "Delta", 0.0f);
      // A Delta of zero switches the bobbing off. Speed is in swings per second, as the phase runs
      // from 0 to 1.
      mBobOn = mBobDelta != 0.0f;
      mBobSpeed = AttributeFloat(move, "Speed", 0.0f);
    }
  }
  return 1;
}

// Chooses the tip for the next ShowHint. An unknown name clears the choice, so that ShowHint
// returns 0 instead of repeating the previous tip.
int CHintMenu::SetHint(const std::wstring& name) {
  if (mTips.count(name)) {
    mCurrent.mName = name;
    return 1;
  }
  mCurrent.mName.clear();
  return 0;
}

// Queues a copy of the chosen tip with its placement and fade. Only the front of the queue is on
// the screen; the result is 1 even if the tip has to wait behind another.
int CHintMenu::ShowHint(const qvrmath::Vec3<float>& target, int clearQueue, int arrow, int automatic, float distance,
                        float fadeSpeed, int horizontal, int vertical) {
  if (!mBox || mCurrent.mName.empty()) return 0;
  PlaySound(L"I_Poyavlenie_hinta");
  if (clearQueue) {
    // The box's own state goes with the tips it showed.
    mQueue.clear();
    mShown = mArrowShown = false;
    mBox->CloseBox();
  }
  mCurrent.mAlpha = 0.0f;
  mCurrent.mState = SHintMenuItem::kNew;
  mCurrent.mTarget = target;
  mCurrent.mArrow = arrow;
  mCurrent.mAutomatic = automatic;
  mCurrent.mDistance = distance;
  mCurrent.mFadeSpeed = fadeSpeed;
  mCurrent.mHorizontal = horizontal;
  mCurrent.mVertical = vertical;
  mQueue.push_back(mCurrent);
  // A step of zero time places the tip at once if it is at the front.
  Update(0.0f, nullptr);
  return 1;
}

// PlaceFront calls this first, so that the rectangle it measures afterwards is taken with this
// tip's texts and buttons in the box.
void CHintMenu::ApplyDefinition(const SHintMenuText& tip) {
  mBox->ClearState();
  mBox->SetText3D(tip.mText.c_str(), tip.mWrapText, L"", tip.mMaxLengthText);
  mBox->SetTitle3D(tip.mTitle.c_str(), tip.mWrapTitle, L"", tip.mMaxLengthTitle);
  mBox->SetButtonProperty(tip.mButtonOk.c_str(), tip.mButtonCancel.c_str(), tip.mButtonClose.c_str());
  mBox->SetCheckProperty(tip.mHasCheck, tip.mCheckText.c_str());
}

// Puts the arrow's point on the target and prepares its bobbing. The model's facing direction
// leads from the target to the box; mArrowDir is its opposite and leads back to the target.
void CHintMenu::PlaceArrow(const qvrmath::Vec3<float>& at, float angle) {
  const qvrmath::Vec3<float> forward = TurnedForward(angle);
  for (qvrgame::CBaseGeometryObject* o :
       {static_cast<qvrgame::CBaseGeometryObject*>(mArrowModel.get()),
        static_cast<qvrgame::CBaseGeometryObject*>(mArrowAnim.get())}) {
    if (!o) continue;
    o->SetPosition3D(at);
    o->SetDirection3D(forward);
  }
  if (mArrowAnim) mArrowAnim->PlayLoop(mArrowAnimName.c_str(), true, false, 0.0f, nullptr, nullptr);
  mArrowDir = Normalised({-forward.x, -forward.y, -forward.z});
  // The swing starts one mBobDelta back from the target, so at its far end the arrow touches the
  // target and never passes it.
  mArrowBase = {at.x - mArrowDir.x * mBobDelta, at.y - mArrowDir.y * mBobDelta, at.z - mArrowDir.z * mBobDelta};
}

// Fills and places the box and the arrow for the front tip. It returns false without a box or a
// definition for the name, and Update then drops the tip.
bool CHintMenu::PlaceFront() {
  SHintMenuItem& item = mQueue.front();
  const auto found = mTips.find(item.mName);
  if (!mBox || found == mTips.end()) return false;
  const SHintMenuText& tip = found->second;
  ApplyDefinition(tip);
  item.mSoundOpen = tip.mSoundOpen;
  item.mSoundClose = tip.mSoundClose;
  qvrmath::Vec3<float> target = item.mTarget;
  int h = item.mHorizontal, v = item.mVertical;
  const bool hasArrow = mArrowModel || mArrowAnim;
  if (item.mAutomatic) {
    // Measure the box, keep the target on the screen and put the box on the side with room.
    mBox->VisibleBox(1, 4);
    const qvrmath::Rect2<float> rect = mBox->GetRectRender3D();
    const float W = gRenderSystem ? gRenderSystem->Get2DWidth() : 1024.0f;
    const float H = gRenderSystem ? gRenderSystem->Get2DHeight() : 768.0f;
    // The origin is the middle of the screen, so a width of 1024 allows x from -512 to 512.
    target.x = std::clamp(target.x, -W * 0.5f, W * 0.5f);
    target.z = std::clamp(target.z, -H * 0.5f, H * 0.5f);
    // The box goes towards the middle of the screen: for a target at x = -200, z = 100 the pair is
    // (0, 0), which is right of it and below.
    v = target.z >= 0.0f ? 0 : 8;
    h = target.x <= 0.0f ? 0 : 2;
    const float reach = item.mArrow && hasArrow ? mArrowWidth : item.mDistance;
    const float w = std::fabs(rect.right - rect.left), hb = std::fabs(rect.bottom - rect.top);
    // At most one of the two sides is centred here, so an automatic tip never ends up with the
    // pair (1, 4) and its arrow has an angle.
    if (hb + reach > H + std::fabs(target.z)) v = 4;
    else if (w + reach > W + std::fabs(target.x)) h = 1;
  }
  float angle = 0.0f;
  qvrmath::Vec3<float> at = target;
  mArrowShown = false;
  if (item.mArrow && hasArrow) {
    if (ArrowAngle(h, v, angle)) {
      PlaceArrow(target, angle);
      // The box begins where the arrow ends, and mDistance plays no part. With the pair (1, 8), a
      // width of 60 and a target at z = -200 the box is put at z = -140.
      at = {target.x - mArrowDir.x * mArrowWidth, target.y, target.z - mArrowDir.z * mArrowWidth};
      mArrowShown = true;
    }
  } else if (item.mDistance != 0.0f) {
    const qvrmath::Vec3<float> d = Normalised(SideVector(h, v));
    at = {target.x - d.x * item.mDistance, target.y, target.z - d.z * item.mDistance};
  }
  mBox->SetPosition3D(at);
  mBox->VisibleBox(h, v);
  if (item.mAutomatic && !mArrowShown && item.mDistance == 0.0f) {
    // Centred on the target: keep the whole box on the screen.
    const float W = gRenderSystem ? gRenderSystem->Get2DWidth() : 1024.0f;
    const float H = gRenderSystem ? gRenderSystem->Get2DHeight() : 768.0f;
    mBox->VisibleBox(1, 4);
    const qvrmath::Rect2<float> r = mBox->GetRectRender3D();
    const float halfW = std::fabs(r.right - r.left) * 0.5f, halfH = std::fabs(r.bottom - r.top) * 0.5f;
    // std::clamp needs a lower bound no greater than the upper one, which the max ensures. A box
    // 300 wide on a screen of 1024 is held between -362 and 362; for one 1200 wide both bounds
    // become 88, which keeps its left edge on the screen.
    const float x = std::clamp(at.x, -W * 0.5f + halfW, std::max(-W * 0.5f + halfW, W * 0.5f - halfW));
    const float z = std::clamp(at.z, -H * 0.5f + halfH, std::max(-H * 0.5f + halfH, H * 0.5f - halfH));
    mBox->SetPosition3D({x, at.y, z});
    mBox->VisibleBox(1, 4);
  }
  mShown = true;
  return true;
}

void CHintMenu::SetAlphas(float alpha) {
  if (mBox) mBox->SetAlpha(alpha);
  if (mArrowModel) mArrowModel->SetAlpha(alpha);
  if (mArrowAnim) mArrowAnim->SetAlpha(alpha);
}

// A reference to the front tip is dead after this, which is why Update returns right after calling
// it.
void CHintMenu::RemoveFront() {
  if (!mQueue.empty()) mQueue.erase(mQueue.begin());
}

// Runs the front tip through its states: placed, fading in, up, fading out, removed. An empty
// queue reports kAnswered, so a caller waiting for an answer is not held up. While a tip fades the
// result is 0.
int CHintMenu::Update(float dt, qvrgame::CMouseCursor* cursor) {
  if (mQueue.empty()) {
    mShown = mArrowShown = false;
    return kAnswered;
  }
  SHintMenuItem& item = mQueue.front();
  if (item.mState == SHintMenuItem::kNew) {
    if (!PlaceFront()) {
      RemoveFront();
      return 0;
    }
    PlaySound(item.mSoundOpen);
    // The speed is in alpha per second: 2 fades in half a second, and 0 or less shows the tip at
    // full strength at once.
    if (item.mFadeSpeed > 0.0f) {
      item.mState = SHintMenuItem::kFadingIn;
      item.mAlpha = 0.0f;
    } else {
      item.mState = SHintMenuItem::kUp;
      item.mAlpha = 1.0f;
    }
    SetAlphas(item.mAlpha);
    return 0;
  }
  if (item.mState == SHintMenuItem::kFadingIn) {
    item.mAlpha += dt * item.mFadeSpeed;
    if (item.mAlpha >= 1.0f) {
      item.mAlpha = 1.0f;
      item.mState = SHintMenuItem::kUp;
    }
  } else if (item.mState == SHintMenuItem::kFadingOut) {
    item.mAlpha -= dt * item.mFadeSpeed;
    if (item.mAlpha <= 0.0f) {
      SetAlphas(0.0f);
      RemoveFront();
      return 0;
    }
  }
  SetAlphas(item.mAlpha);
  // An answered or closed tip may still be fading, but its arrow no longer bobs and its box takes
  // no input.
  if (!mShown) return 0;
  if (mArrowShown) {
    if (mArrowAnim) mArrowAnim->Update(dt, cursor);
    if (mBobOn) {
      mBobPhase += mBobSpeed * dt;
      if (mBobPhase > 1.0f) mBobPhase -= 1.0f;
      // Maps the sine to 0 up to mBobDelta: with a delta of 10, phase 0 gives 5, phase 0.25 gives
      // 10 and phase 0.75 gives 0.
      const float s = mBobDelta * (std::sin(2.0f * std::numbers::pi_v<float> * mBobPhase) + 1.0f) * 0.5f;
      const qvrmath::Vec3<float> at{mArrowBase.x + mArrowDir.x * s, mArrowBase.y + mArrowDir.y * s,
                                    mArrowBase.z + mArrowDir.z * s};
      if (mArrowModel) mArrowModel->SetPosition3D(at);
      if (mArrowAnim) mArrowAnim->SetPosition3D(at);
    }
  }
  // The box gets input only when the tip is fully up, so a click during the fade in does not
  // answer it.
  if (item.mState != SHintMenuItem::kUp) return 0;
  const int events = static_cast<int>(mBox->UpdateBox(dt, cursor));
  if (events & kAnswered) {
    // mArrowShown stays set, which lets the arrow fade out together with the box.
    mShown = false;
    PlaySound(item.mSoundClose);
    if (item.mFadeSpeed > 0.0f) item.mState = SHintMenuItem::kFadingOut;
  }
  return events;
}

// A fading tip is no longer marked as shown, so its box is drawn through RenderAlways. If neither
// case holds, the return keeps the arrow hidden as well.
void CHintMenu::Render() {
  if (mQueue.empty() || !mBox) return;
  const bool fadingOut = mQueue.front().mState == SHintMenuItem::kFadingOut;
  if (mShown) mBox->Render();
  else if (fadingOut) mBox->RenderAlways();
  else return;
  if (mArrowShown) {
    if (mArrowModel) mArrowModel->Render();
    if (mArrowAnim) mArrowAnim->Render();
  }
}

// With atOnce the whole queue goes, waiting tips included. Otherwise only the front tip is closed,
// and the next one is placed by a later Update.
void CHintMenu::CloseHint(int atOnce, float fadeSpeed) {
  if (atOnce) {
    mQueue.clear();
    if (mBox) mBox->CloseBox();
    mShown = false;
    return;
  }
  if (mQueue.empty()) return;
  if (fadeSpeed > 0.0f) {
    // The fade starts from the alpha the tip has now, and the given speed replaces the tip's own.
    mQueue.front().mState = SHintMenuItem::kFadingOut;
    mQueue.front().mFadeSpeed = fadeSpeed;
  } else {
    RemoveFront();
    if (mBox) mBox->CloseBox();
  }
  mShown = false;
}

bool CHintMenu::IsCheckBoxChecked() { return mBox && mBox->GetCheck() != 0; }

// With no tip queued the result is an empty rectangle whose scales are 1.
qvrmath::Rect2<float> CHintMenu::GetRectRender2D() {
  if (mBox && !mQueue.empty()) return mBox->GetRectRender2D(0.0f, 1);
  qvrmath::Rect2<float> none{};
  none.scaleX = none.scaleY = 1.0f;
  return none;
}

// The result is that of the box, or 0 without one; the arrow's own is not passed on.
long CHintMenu::ReInit() {
  const long result = mBox ? mBox->ReInit() : 0;
  if (mArrowAnim) mArrowAnim->ReInit();
  return result;
}

// Reads again the texts that came from a key; literal ones have an empty reference and stay. A tip
// that inherited the default check text holds its own copy of the key and is renewed through that.
void CHintMenu::ReLoadTexts() {
  auto reread = [this](const qvrgame::SInitInfoKeyText& ref, std::wstring& text) {
    if (!ref.IsEmpty()) text = TextOf(ref);
  };
  reread(mCheckDefaultRef, mDefaults.mCheckText);
  for (auto& [name, tip] : mTips) {
    reread(tip.mTextRef, tip.mText);
    reread(tip.mTitleRef, tip.mTitle);
    reread(tip.mCheckRef, tip.mCheckText);
  }
  if (!mBox) return;
  mBox->ReLoadTexts();
  if (mQueue.empty()) return;
  // The box keeps the strings it was given, so those of the tip at the front have to be set again.
  // Its place on the screen is not worked out anew.
  const auto found = mTips.find(mQueue.front().mName);
  if (found == mTips.end()) return;
  const SHintMenuText& tip = found->second;
  mBox->SetText3D(tip.mText.c_str(), tip.mWrapText, L"", tip.mMaxLengthText);
  mBox->SetTitle3D(tip.mTitle.c_str(), tip.mWrapTitle, L"", tip.mMaxLengthTitle);
  mBox->SetCheckProperty(tip.mHasCheck, tip.mCheckText.c_str());
  mBox->ReInit();
}
