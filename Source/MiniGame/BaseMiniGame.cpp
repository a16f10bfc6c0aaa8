#include "MiniGame/BaseMiniGame.h"

#include <algorithm>

#include "qvrlog/Log.h"
#include "qvrcore/RenderSystem.h"
#include "qvrgame/GUIForm.h"
#include "qvrgame/GameCore.h"
#include "qvrgame/StaticObject3D.h"
#include "qvrmath/Mat4.h"
#include "Levels/SceneServices.h"
#include "Profiles/UserInfo.h"

namespace {
const wchar_t* const kButtonsFiles[] = {
    L"Data\\MiniGame\\MGButtons_v_01.xml", L"Data\\MiniGame\\MGButtons_v_02.xml",
    L"Data\\MiniGame\\MGButtons_v_03.xml", L"Data\\MiniGame\\MGButtons_v_04.xml",
    L"Data\\MiniGame\\MGButtons_v_05.xml",
};
}  // namespace

CBaseMiniGame::CBaseMiniGame(qvrgame::CGameCore* core) : qvrgame::CBaseObject(core) {
  mHolders.Register(&mWindowModel);
}

CBaseMiniGame::~CBaseMiniGame() {
  DeleteButtonForm();
  mHolders.DeleteAll();
}

const wchar_t* CBaseMiniGame::ButtonsFile(int type) {
  if (type < 0 || type >= static_cast<int>(std::size(kButtonsFiles))) return nullptr;
  return kButtonsFiles[type];
}

void CBaseMiniGame::DeleteButtonForm() {
  if (mButtonForm) {
    mButtonForm->Release(0);
    delete mButtonForm;
    mButtonForm = nullptr;
  }
  mCloseButton = mSkipButton = mHintButton = nullptr;
}

int CBaseMiniGame::Load(unsigned long flags) {
  mLoadFlags = static_cast<int>(flags);
  // Frames are reused: a replayed game must not count as finished from its last run.
  Restart();
  return mHolders.ReloadAll(flags) ? 1 : 0;
}

void CBaseMiniGame::Restart() {
  mFinishing = 0;
  mState = 0;
  mTimerAlpha = kTipDelay;
}

long CBaseMiniGame::Release(int flags) {
  if (mButtonForm) mButtonForm->Release(flags);
  // The form's children are gone with its release.
  mCloseButton = mSkipButton = mHintButton = nullptr;
  return 0;
}

// A frame that could not be made whole is kept as it is (without window, or without
// buttons for a wrong layout type), each case logged: one damaged frame must not stop the
// game's start.
long CBaseMiniGame::Init(unsigned long) {
  const wchar_t* file = ButtonsFile(mButtonsType);
  if (!file) {
    LOG_ERROR(L"Undefined buttons type. Invalid variable \"ButtonsType\" value in CBaseMiniGame::Init(DWORD InitOptions)!");
    return 0;
  }
  LoadWindow(file);
  return 0;
}

long CBaseMiniGame::LoadWindow(const wchar_t* file) {
  // A second call replaces what the first one made.
  DeleteButtonForm();
  delete mWindowModel;
  mWindowModel = nullptr;

  auto* model = new qvrgame::CStaticObject3D(mGameCore);
  if (!model->LoadModel(L"minigame_window.QVRM", L"Alpha_ekran", static_cast<unsigned long>(mModelFlags | 8), 0)) {
    delete model;  // never reached the holder member, so the list cannot delete it again
    LOG_ERROR(L"minigame fail load model %s", L"Alpha_ekran");
    return kFail;
  }
  mWindowModel = model;
  mWindowModel->AddPositionY3D(250.0f);

  if (file) {
    mButtonForm = new qvrgame::CGUIForm(mGameCore, nullptr);
    if (mButtonForm->Load(file, 3ul, 0ul) < 0) {
      LOG_WARNING(L"Load custom MiniGameMenu");
      DeleteButtonForm();
    } else {
      mButtonForm->AddPositionY3D(300.0f);
      mButtonForm->SetWorldMatrix3D(qvrmath::Mat4Identity<float>());
    }
  } else {
    LOG_ERROR(L"MiniGame XML is NULL!");
  }
  if (mButtonForm) {
    mCloseButton = mButtonForm->GetChild(L"BClose");
    mSkipButton = mButtonForm->GetChild(L"BSkip");
    mHintButton = mButtonForm->GetChild(L"BHint");
  }
  return 0;
}

void CBaseMiniGame::ShowTip() {
  if (!gHintMenuMiniGame) return;
  const wchar_t* name = GetName();
  gHintMenuMiniGame->SetHint(std::wstring(name ? name : L"") + L"_Hint_01");
  gHintMenuMiniGame->ShowHint(qvrmath::Vec3<float>(0.0f, 360.0f, 0.0f), 1, 0, 0, 0, 2.0f, 1, 4);
}

long CBaseMiniGame::UpdateFrame(float dt, qvrgame::CMouseCursor* cursor) {
  if (mState == 0) {
    if (mTimerAlpha > 0.0f) {
      mTimerAlpha -= dt;
    } else {
      mState = 1;
      ShowTip();
    }
  } else if (mState == 2) {
    if (mTimerAlpha < 1.0f) mTimerAlpha += dt;
    else mState = 1;
  }
  // The timer runs past 0 and the fade past 1 by up to a frame; the model takes 0..1.
  if (mWindowModel) mWindowModel->SetAlpha(std::clamp(mTimerAlpha, 0.0f, 1.0f));
  if (mButtonForm) mButtonForm->Update(dt, cursor);
  if (gHintMenuMiniGame) {
    const int answer = gHintMenuMiniGame->Update(dt, cursor);
    if ((answer & 0x80) && (answer & 0x20)) gCurrentUser.mTutorialTipsOn = 0;
  }
  if (mHintButton && mHintButtonOn && (mHintButton->GetEvent() & qvrgame::kGUIEventClicked)) ShowTip();
  return 0;
}

long CBaseMiniGame::RenderFrame() {
  if (mGameCore && mGameCore->GetRender()) mGameCore->GetRender()->SetZEnable(0);
  if (mButtonForm) mButtonForm->Render();
  if (gHintMenuMiniGame) gHintMenuMiniGame->Render();
  if (mWindowModel) mWindowModel->Render();
  return 0;
}

void CBaseMiniGame::CloseTip() {
  if (!gHintMenuMiniGame) return;
  if (gHintMenuMiniGame->IsCheckBoxChecked()) gCurrentUser.mTutorialTipsOn = 0;
  gHintMenuMiniGame->CloseHint(1, 0.0f);
}

void CBaseMiniGame::Finish() {
  CloseTip();
  mFinishing = 1;
  mState = 2;
}

void CBaseMiniGame::ReLoadTexts() {
  if (mButtonForm) mButtonForm->ReLoadTexts();
}
