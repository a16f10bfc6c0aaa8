// The scene's action-step interpreter: one command of an action, parked when it carries a
// delay, otherwise carried out on the scene, the panel or the episode.
#include <algorithm>

#include "ParticleEngine/ParticleEffect.h"
#include "qvrlog/Log.h"
#include "qvrgame/DialogManager.h"
#include "qvrgame/GameCore.h"
#include "qvrgame/ManagerSound.h"
#include "qvrgame/ParticleSystem.h"
#include "qvrgame/StaticObject3D.h"
#include "qvrgame/VideoObject3D.h"
#include "Game.h"
#include "Levels/ActionRun.h"
#include "Levels/BaseBack.h"
#include "Levels/EffectCommands.h"
#include "Levels/SceneServices.h"
#include "Objects/AnimObject3D.h"
#include "Objects/MaxAnim.h"
#include "Objects/Morfing.h"
#include "Objects/ROAnimModelLoop.h"
#include "Objects/ROModelAnimatoinList.h"
#include "Objects/ROMoveSpline.h"
#include "Objects/ROMoveTexture.h"
#include "Objects/SimpleFrameAnim.h"
#include "Text/WideText.h"

// Owned by the logic manager, which loads it with the game's dialogues.
qvrgame::CDialogManager* gDialogManager = nullptr;

namespace {
using action_run::Silent;
// Volume of the sound rows: par_i1 per cent, 1 when not above 0.
float Volume(int percent) { return percent > 0 ? static_cast<float>(percent) / 100.0f : 1.0f; }

}  // namespace

// Returns true only the first time a key is seen by this scene, which keeps a command that is
// repeated often from filling the log. The key for verb 70 and type 3, for example, is "code
// 70/3".
bool CBaseBack::FirstCommandNote(std::wstring key) {
  if (std::find(mCommandNotes.begin(), mCommandNotes.end(), key) != mCommandNotes.end()) return false;
  mCommandNotes.push_back(std::move(key));
  return true;
}

// With no sound manager the request is dropped without a word.
void CBaseBack::PlaySound(const std::wstring& name, float volume, float fadeIn, int restart) {
  if (mSoundManager) mSoundManager->Play(name.c_str(), volume, fadeIn, restart);
}

// Carries out one command and returns 1 on every path, also when the target is missing or the pair
// of verb and type has no row. The par fields have no fixed meaning: each row reads them in its
// own way. Where a row can reach several places, a filled target name sends it to the episode or
// to a region, and empty names keep it on this scene.
int CBaseBack::ExecuteActionStep(SActionCommand& c, int mode, int fresh) {
  if (action_run::SettledBeforeRun(c, mode, fresh, mDelayedCommands)) return 1;
  // This test stands after SettledBeforeRun, so that call still sees commands in mode 4; only the
  // direct execution below is left out.
  if (mode == 4) return 1;
  if (c.verb < 0 || c.verb > kLastVerb || c.type < 0 || c.type > kLastType) {
    // Outside the action vocabulary (a tag the loader kept in an if block): nothing runs.
    if (FirstCommandNote(L"code " + std::to_wstring(c.verb) + L"/" + std::to_wstring(c.type)))
      LOG_WARNING(L"Scene %s: action command with verb %d and type %d is not known; ignored", SceneName().c_str(),
                  c.verb, c.type);
    return 1;
  }
  // Either pointer may be null. Rows that need the episode or the panel test it first and
  // otherwise do nothing, so a scene without them can still run the rest of its action.
  CBaseEpisod* ep = mEpisod;
  IScenePanel* panel = gScenePanel;
  const int t = c.type;
  switch (c.verb) {
    case kVerbVisible:
      // The order of the tests sets the target: par2 hands the call to the episode together with
      // par3, par3 alone names a region of this scene, and with both empty the triangle is looked
      // for in this scene. The kVerbUpdate and kVerbRender2D rows use the same order.
      if (t == kTypeObjTri) {
        if (!c.par2.empty()) { if (ep) ep->ApplyTrianglePickable(c.par2, c.par3, c.par1, c.par_i1); }
        else if (!c.par3.empty()) ApplyTrianglePickableInRegion(c.par3, c.par1, c.par_i1);
        else ApplyTrianglePickable(c.par1, c.par_i1);
      } else if (t == kTypeObj) {
        // Here par2 is an argument of the change itself, so the target names move on to par3 and
        // par4. Mixing up this layout with the triangle row would send the command to the wrong
        // place.
        if (!c.par3.empty()) { if (ep) ep->ApplyObjectVisible(c.par3, c.par4, c.par1, c.par_i1, c.par2, c.par_i2); }
        else if (!c.par4.empty()) ApplyObjectVisibleInRegion(c.par4, c.par1, c.par_i1, c.par2, c.par_i2);
        else ApplyObjectVisible(c.par1, c.par_i1, c.par2, c.par_i2);
      } else if (t == kTypeSimple) {
        ApplyItemVisible(c.par1, c.par2, c.par_i1, c.par3, c.par_i2);
      } else if (t == kTypeComplex) {
        ApplyComplexItemVisible(c.par1, c.par2, c.par_i1, c.par3, c.par_i2);
      } else if (t == kTypeTopText) {
        // An empty par1 is the command to clear: the running dialogue is stopped and its event
        // list emptied. With par1 alone the text goes through ShowGameTextTip; a filled par2 is
        // passed to ShowTip as its second argument.
        if (c.par1.empty()) {
          if (gDialogManager) {
            gDialogManager->Stop();
            gDialogManager->ClearListEvent();
          }
        } else if (c.par2.empty()) {
          ShowGameTextTip(c.par1.c_str());
        } else {
          ShowTip(c.par1, c.par2);
        }
      } else if (t == kTypeGamePanel) {
        if (panel) panel->SetSceneMode(c.par1, c.par2);
      }
      break;
    case kVerbOpen:
    case kVerbOpenAlwaysPick:
      // Both opening verbs share these two rows and differ only in the last argument, true for
      // kVerbOpenAlwaysPick. The page and map rows below answer to kVerbOpen alone.
      if (t == kTypeSimple) { if (ep) ep->OpenSimpleObject(c.par1, c.par2, c.key_tips, c.par3, c.verb == kVerbOpenAlwaysPick); }
      else if (t == kTypeComplex) { if (ep) ep->AddComplexObject(c.par1, c.par2, c.key_tips, c.par3, c.verb == kVerbOpenAlwaysPick); }
      else if (c.verb == kVerbOpen && t == kTypePage) {
        auto& pages = gCurrentUser.mDnevnikPages;
        if (c.par1 == L"clear") {
          pages.clear();
          gCurrentUser.mDnevnikCurrentPage = 0;  // no page past the end
        } else if (std::find(pages.begin(), pages.end(), c.par1) == pages.end()) {
          // The current page is counted from one and 0 means no page: adding a third page sets it
          // to 3. A page already in the list is skipped entirely, so repeating the command neither
          // moves the current page nor flashes the button.
          pages.push_back(c.par1);
          gCurrentUser.mDnevnikCurrentPage = static_cast<int32_t>(pages.size());
          // The flag is inverted: par_i1 of 0 passes true.
          if (panel) panel->FlashDnevnikButton(c.par_i1 == 0);
        }
      } else if (c.verb == kVerbOpen && t == kTypeMapLevel) {
        auto& maps = gCurrentUser.mMapLevels;
        // Each name is kept once, so the single erase in the kVerbDelete row is enough to remove a
        // name that was added here.
        if (std::find(maps.begin(), maps.end(), c.par1) == maps.end()) maps.push_back(c.par1);
      }
      break;
    case kVerbAdd:
      if (t == kTypeDialog) { if (panel) panel->StartDialog(c.par1); }
      else if (t == kTypePredmet) {
        if (c.par2 == L"predmet_menu") {
          // The window waits in the scene's queue (code 6): the scene updates and draws it,
          // and adds the item when the player dismisses it.
          if (ep) {
            ep->SetPredmetCounter(c.par1);
            ShowPredmetMenu(c.par1);
          }
        } else if (c.par2 == L"after_hog") {
          // There is one slot only, so a later command replaces an item that is still waiting in
          // it.
          if (ep) gCurrentUser.mAfterHogPredmet = c.par1;
        } else if (c.par2 == L"hog_panel") {
          if (ep && panel) panel->AddHogPushPredmet(c.par1);
        } else if (c.par2 == L"hog2_panel") {
          if (!ep || !panel) break;
          // With par3 empty the item is added with flag 0 and a zero position. Otherwise flag 1
          // goes with the position of the object named in par3, and if that is no geometry object
          // the item is not added at all.
          if (c.par3.empty()) {
            panel->AddHog2PushPredmet(c.par1, 0, qvrmath::Vec3<float>(0.0f, 0.0f, 0.0f));
          } else if (auto* from = GetObjectAs<qvrgame::CBaseGeometryObject>(c.par3)) {
            panel->AddHog2PushPredmet(c.par1, 1, from->GetPosition3D());
          }
        } else if (ep) {
          ep->AddPredmet(c.par1, c.par2);
        }
      } else if (t == kTypeAmbientSoundGroup) {
        AddRandomAmbient(c.par1, c.par_i1, c.par_f1, c.par_f2, c.par_f3);
      } else if (t == kTypeTruncateAlpha) {
        const int entry = GetObjectIndex(c.par1);
        if (entry < 0) break;
        // par_i1 of 1 links an animation, other values a static object. The lookup result is
        // stored as it comes, so a null replaces an earlier link. The other of the two links is
        // left as it was.
        if (c.par_i1 == 1) {
          mObjects[entry].mTruncateAnim = GetObjectAs<CMaxAnim>(c.par2);
        } else {
          mObjects[entry].mTruncateStatic = GetObjectAs<qvrgame::CStaticObject3D>(c.par2);
        }
      }
      break;
    case kVerbDelete:
      if (t == kTypeSimple) { if (ep) ep->DeleteSimpleObject(c.par1, c.par2); }
      else if (t == kTypeComplex) { if (ep) ep->DeleteComplexObject(c.par1, c.par2); }
      else if (t == kTypePredmet) { if (panel) panel->RemovePredmet(c.par1); }
      else if (t == kTypeMapLevel) {
        auto& maps = gCurrentUser.mMapLevels;
        auto it = std::find(maps.begin(), maps.end(), c.par1);
        if (it != maps.end()) maps.erase(it);
      }
      break;
    case kVerbRun:
      // A break in this inner switch leaves only the inner one; the break after it ends the verb.
      switch (t) {
        case kTypeDialog: if (panel) panel->AllowDialogSkip(); break;
        case kTypeMiniGame: RunMiniGame(c.par1, c); break;  // Mini-game hosting.
        // The end counter is chosen by the filled names: par1 with par2 goes through the episode,
        // par2 alone lowers the counter of that name from here, and with both empty the scene
        // lowers its own. The kTypeBeg row below works the same way.
        case kTypeEnd:
          if (!c.par1.empty()) { if (ep) ep->DecreaseEndCounter(c.par1, c.par2); }
          else if (!c.par2.empty()) DecreaseEndCounter(c.par2);
          else DecreaseOwnEndCounter();
          break;
        case kTypeBeg:
          if (!c.par1.empty()) { if (ep) ep->DecreaseBegCounter(c.par1, c.par2); }
          else if (!c.par2.empty()) DecreaseBegCounter(c.par2);
          else DecreaseOwnBegCounter();
          break;
        case kTypePause:
          // par_i1 is in milliseconds and the queue holds seconds, so 1500 is stored as 1.5. The
          // action named in par1 is not run here: it is queued, and scene event 3 is pushed to go
          // with it.
          mDelayedActions.push_back({c.par1, static_cast<float>(c.par_i1) / 1000.0f});
          PushSceneEvent(3, 0);
          break;
        case kTypeCameraMove: RunCameraMove(c); break;
        // The mode is handed on to the nested action, so an action started from a silent run stays
        // silent too. The kTypeActionE row keeps to this on all three of its routes.
        case kTypeAction: if (ep) ep->RunBackAction(c.par2, c.par3, c.par1, mode, nullptr, -1); break;
        case kTypeActionE:
          if (!c.par2.empty()) { if (ep) ep->RunBackActionE(c.par2, c.par3, c.par1, mode, nullptr, -1); }
          else if (!c.par3.empty()) RunOwnRegionAction(c.par3, c.par1, mode, nullptr, -1);
          else RunOwnAction(c.par1, mode, nullptr, -1);
          break;
        case kTypePath: StartPathObject(c.par1, c.par2, c.par_i1); break;
        case kTypeParticle:
          // An object that is absent or of another class is skipped. A particle system is made
          // visible before it plays, whereas the kTypeParticleEffect row only starts its effect
          // and leaves visibility alone.
          if (auto* p = GetObjectAs<qvrgame::CParticleSystem>(c.par1)) {
            SetObjectVisible(c.par1, 1);
            p->Play(c.par_i1);
          }
          break;
        case kTypeParticleEffect:
          if (auto* e = GetObjectAs<ParticleEngine::CParticleEffect>(c.par1)) e->Start(c.par_i1);
          break;
        case kTypeMoveTexture:
          if (auto* m = GetObjectAs<CROMoveTexture>(c.par1)) m->Play(c.par_i1);
          break;
        case kTypeAnimModelLoop:
          if (auto* m = GetObjectAs<CROAnimModelLoop>(c.par1)) m->Play(c.par_i1);
          break;
        case kTypeAnimation:
          if (auto* a = GetObjectAs<CAnimObject3D>(c.par1)) {
            SetObjectVisible(c.par1, 1);
            PlayAnimationVariant(*a, c.par_i1);
          }
          break;
        case kTypeFrameAnim:
          if (auto* f = GetObjectAs<CSimpleFrameAnim>(c.par1)) PlayFrameAnimVariant(*f, c.par_i1);
          break;
        case kTypeMoveSpline:
          if (auto* m = GetObjectAs<CROMoveSpline>(c.par1)) {
            // Whether a target was named is passed apart from the pointer, so RetargetMover can
            // tell "no target given" from "target not found". It runs before Start, so the
            // movement begins with the new target; the kTypeMaxAnim row does the same.
            RetargetMover(*m, !c.par2.empty(), GetObjectAs<qvrgame::CBaseGeometryObject>(c.par2));
            m->Start(c.par_i1);
          }
          break;
        case kTypeMaxAnim:
          if (auto* m = GetObjectAs<CMaxAnim>(c.par1)) {
            RetargetMover(*m, !c.par2.empty(), GetObjectAs<qvrgame::CBaseGeometryObject>(c.par2));
            m->Play(c.par_i1);
          }
          break;
        case kTypeAnimationList:
          if (auto* l = GetObjectAs<CROModelAnimatoinList>(c.par1)) l->Play();
          break;
        case kTypeVideoObj:
          if (auto* v = GetObjectAs<qvrgame::CVideoObject3D>(c.par1)) {
            SetObjectVisible(c.par1, 1);
            // 0 plays from the beginning and 1 loops from the beginning. Another value only makes
            // the object visible.
            if (c.par_i1 == 0) v->Play(0.0f);
            else if (c.par_i1 == 1) v->PlayLoop(0.0f);
          }
          break;
        case kTypeRolik: if (ep) ep->StartRolik(c.par1, c.par_i1, c.par_i2); break;
        // This music belongs to the episode and has no Silent test here. The kTypeMusik row below
        // plays through the scene and is skipped in silent modes.
        case kTypeMusic: if (ep) ep->PlayMusic(c.par1, 0); break;
        case kTypeAmbientSound:
          // Volume turns 50 into 0.5, but 0 and negative values into full volume, so a command
          // that leaves par_i1 unset is heard at 1.0.
          if (!Silent(mode)) PlayAmbientSound(c.par1, Volume(c.par_i1), c.par_f1, c.par_i2, c.par_f2, c.par_f3);
          break;
        case kTypeMusik:
          if (!Silent(mode)) PlayMusic(c.par1, Volume(c.par_i1), c.par_f1, c.par_i2, c.par_f2, c.par_f3);
          break;
        case kTypeSound:
          if (Silent(mode)) break;
          if (c.par_i3 == 1) {
            // Straight to the engine's sound system, at the level the command gives.
            if (qvrgame::CGameCore* core = GetGameCore()) {
              // The percentage is divided directly instead of going through Volume, so 0 sets a
              // level of 0.0 here, while the branch below would play the same command at 1.0.
              core->GetSound()->SetSoundLevel(c.par1.c_str(), static_cast<float>(c.par_i1) / 100.0f);
              core->GetSound()->Play(c.par1.c_str(), 0.0f, 1);
            }
          } else {
            PlaySound(c.par1, Volume(c.par_i1), c.par_f1, c.par_i2 == 1);
          }
          break;
        case kTypeGlobalAmbientSound:
          if (c.par2.empty()) SetGlobalAmbientSound(c.par1, c.par_f1);
          else if (ep) ep->SetBackGlobalAmbientSound(c.par1, c.par_f1, c.par2);
          break;
        // Only the request is noted; the step finishes normally and the scene is not torn down
        // from inside its own action.
        case kTypeBackMainMenu: gRequestedState = kStateMainMenu; break;
        default: break;
      }
      break;
    case kVerbCursor:
      if (!panel) break;
      // The word is compared without regard to case. A kTypePredmet command with another word does
      // nothing; picking up an item is the task of the kTypeSetPredmet row, where an empty name
      // also drops the held one.
      if (t == kTypePredmet && text::EqualsNoCase(c.par1, L"Clear")) panel->DropCursorPredmet(c.par_i1);
      else if (t == kTypeSetType) panel->SetCursorKind(c.par1);
      else if (t == kTypeSetPredmet) {
        if (c.par1.empty()) panel->DropCursorPredmet(c.par_i1);
        else panel->SelectPredmet(c.par1, nullptr);
      }
      break;
    case kVerbUpdate:
      if (t == kTypeObj) {
        if (!c.par2.empty()) { if (ep) ep->ApplyObjectUpdate(c.par2, c.par3, c.par1, c.par_i1); }
        else if (!c.par3.empty()) ApplyObjectUpdateInRegion(c.par3, c.par1, c.par_i1);
        else ApplyObjectUpdate(c.par1, c.par_i1);
      } else if (t == kTypeMusic) {
        if (ep) ep->SetMusicVolume(c.par_f1, c.par_f2);
      }
      break;
    case kVerbVisibleMask:
      if (t == kTypeObjTri) {
        if (!c.par2.empty()) {
          if (ep) ep->ApplyTrianglesPickableByMask(c.par2, c.par3, c.par1, c.par_i1, c.par_i2, c.par_i3);
        } else if (!c.par3.empty()) ApplyTrianglesPickableByMaskInRegion(c.par3, c.par1, c.par_i1, c.par_i2, c.par_i3);
        else ApplyTrianglesPickableByMask(c.par1, c.par_i1, c.par_i2, c.par_i3);
      } else if (t == kTypeObj) {
        // Same order of targets as the object row of kVerbVisible, with par_i3 and par_i4 as
        // additional numbers for the mask variant.
        if (!c.par3.empty()) {
          if (ep) ep->ApplyObjectsVisibleByMask(c.par3, c.par4, c.par1, c.par_i1, c.par2, c.par_i2, c.par_i3, c.par_i4);
        } else if (!c.par4.empty())
          ApplyObjectsVisibleByMaskInRegion(c.par4, c.par1, c.par_i1, c.par2, c.par_i2, c.par_i3, c.par_i4);
        else ApplyObjectsVisibleByMask(c.par1, c.par_i1, c.par2, c.par_i2, c.par_i3, c.par_i4);
      }
      break;
    case kVerbStop:
      // Stopping a mini-game here only sets the skip timer to zero.
      if (t == kTypeMiniGame) gCurrentUser.mSkipTimer = 0.0f;
      else if (t == kTypeDialog) { if (panel) panel->AllowDialogSkip(); }
      else if (t == kTypePath) StopPathObject(c.par1, c.par_i1);
      else if (t == kTypeParticle) { if (auto* p = GetObjectAs<qvrgame::CParticleSystem>(c.par1)) p->Stop(c.par_i1); }
      else if (t == kTypeParticleEffect) {
        if (auto* e = GetObjectAs<ParticleEngine::CParticleEffect>(c.par1)) e->Stop(c.par_i1);
      } else if (t == kTypeVideoObj) {
        if (auto* v = GetObjectAs<qvrgame::CVideoObject3D>(c.par1)) {
          // Stopping also makes the object visible, so a hidden video can appear through this
          // command. The kTypeAnimation row does the same; the particle rows do not.
          SetObjectVisible(c.par1, 1);
          v->Stop(c.par_i1);
        }
      } else if (t == kTypeAmbientSound) {
        if (!Silent(mode)) StopAmbientSound(c.par1, c.par_f1);
      } else if (t == kTypeMusik) {
        if (!Silent(mode)) StopMusic(c.par1, c.par_f1);
      } else if (t == kTypeSound) {
        qvrgame::CGameCore* core = GetGameCore();
        // Goes straight to the engine's sound system and does not look at par_i3, whichever way
        // the sound was started.
        if (core && !Silent(mode)) core->GetSound()->Stop(c.par1.c_str(), c.par_f1);
      } else if (t == kTypeMusic) {
        if (ep) ep->StopMusic(c.par_f1, 1);
      } else if (t == kTypeGlobalAmbientSound) {
        if (c.par2.empty()) RemoveGlobalAmbientSound(c.par1);
        else if (ep) ep->RemoveBackGlobalAmbientSound(c.par1, c.par2);
      } else if (t == kTypeMoveTexture) {
        if (auto* m = GetObjectAs<CROMoveTexture>(c.par1)) m->Stop(c.par_i1);
      } else if (t == kTypeAnimModelLoop) {
        if (auto* m = GetObjectAs<CROAnimModelLoop>(c.par1)) m->Stop(c.par_i1);
      } else if (t == kTypeAnimationList) {
        if (auto* l = GetObjectAs<CROModelAnimatoinList>(c.par1)) l->Stop(c.par_i1);
      } else if (t == kTypeMoveSpline) {
        if (auto* m = GetObjectAs<CROMoveSpline>(c.par1)) m->Stop(c.par_i1);
      } else if (t == kTypeFrameAnim) {
        if (auto* f = GetObjectAs<CSimpleFrameAnim>(c.par1)) f->StopAt(c.par_i1);
      } else if (t == kTypeAnimation) {
        if (auto* a = GetObjectAs<CAnimObject3D>(c.par1)) {
          SetObjectVisible(c.par1, 1);
          a->Stop(c.par_i1);
        }
      } else if (t == kTypeMaxAnim) {
        if (auto* m = GetObjectAs<CMaxAnim>(c.par1)) m->StopAnim();
      } else if (t == kTypeMorf) {
        // Not a morph object: nothing, and no word (the row tests the class itself).
        if (auto* m = dynamic_cast<CMorfing*>(GetObjectByName(c.par1))) {
          m->Start();
          if (panel) panel->AddGhostObject();
          // The scene's morph mark is set with or without a panel; only the ghost object and the
          // effect at the model's position depend on one.
          mMorph = 1;
          if (panel) panel->StartMorphEffect(m->GetModelPosition(), m);
        }
      }
      break;
    case kVerbRender2D:
    case kVerbTopRender:
      if (t != kTypeObj) break;
      if (!c.par2.empty()) {
        // Both render verbs share the choice of target, and the verb is tested again only to pick
        // the method. With par2 filled and no episode nothing happens: the command does not fall
        // back to this scene.
        if (ep) (c.verb == kVerbRender2D ? ep->ApplyObjectRender2D(c.par2, c.par3, c.par1, c.par_i1)
                              : ep->ApplyObjectTopRender(c.par2, c.par3, c.par1, c.par_i1));
      } else if (!c.par3.empty()) {
        if (c.verb == kVerbRender2D) ApplyObjectRender2DInRegion(c.par3, c.par1, c.par_i1);
        else ApplyObjectTopRenderInRegion(c.par3, c.par1, c.par_i1);
      } else {
        if (c.verb == kVerbRender2D) ApplyObjectRender2D(c.par1, c.par_i1);
        else ApplyObjectTopRender(c.par1, c.par_i1);
      }
      break;
    case kVerbSetTextTips:
      if (!ep) break;
      if (t == kTypeSimple) ep->SetSimpleTextTips(c.par1, c.par2, c.key_tips);
      else if (t == kTypeComplex) ep->SetComplexTextTips(c.par1, c.par2, c.key_tips);
      else if (t == kTypeKusok) ep->SetKusokTextTips(c.par1, c.par2, c.par_i1, c.key_tips);
      break;
    case kVerbSinhronize:
      if (t == kTypeParticleEffect) {
        if (auto* e = GetObjectAs<ParticleEngine::CParticleEffect>(c.par1)) e->SetSinhronizeUpdateRender(c.par_i1 != 0);
      }
      break;
    case kVerbLoadTexture:
      if (t == kTypeObj) {
        if (qvrgame::CBaseObject* o = GetObjectByName(c.par1)) o->Load(2ul);
      }
      break;
    // A verb within the accepted range but without a case ends here without a log line. The same
    // holds for a type that its verb does not handle, since the warning above covers only codes
    // out of range.
    default: break;
  }
  return 1;
}
