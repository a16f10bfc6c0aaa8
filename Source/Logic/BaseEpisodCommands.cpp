// The episode's command executor: one command of an episode action, by verb and object
// type. Episode-level verbs change the quest progress, switch scenes, start mini-games and
// cut-scenes, drive the episode's sounds and forward object commands to a named scene.
#include "Game.h"
#include "Levels/ActionRun.h"
#include "Levels/BaseLevel.h"
#include "Levels/SceneServices.h"
#include "Logic/BaseEpisod.h"
#include "Logic/EpisodLog.h"
#include "Logic/Logic.h"
#include "Text/WideText.h"
#include "Profiles/UserInfo.h"

namespace {

using action_run::Silent;

// The parameter is a percentage: 50 gives 0.5. Zero or a negative number means full volume, so a
// command cannot ask for silence this way, and 150 passes through as 1.5.
float Volume(const SActionCommand& c) { return c.par_i1 > 0 ? static_cast<float>(c.par_i1) / 100.0f : 1.0f; }

// A null level or a null name gives an empty string, because building a std::wstring from a null
// pointer is undefined.
std::wstring NameOf(CBaseLevel* level) {
  const wchar_t* name = level ? level->GetName() : nullptr;
  return name ? name : L"";
}

}  // namespace

// An empty scene name passes: the object forwarders then do nothing, and RunBackAction turns to
// the episode's own action. Any other name goes through FindPlace, which logs an unknown place
// once, under the label given first.
bool CBaseEpisod::IsPlaceKnown(const std::wstring& back, const std::wstring& region, const wchar_t* what) {
  return back.empty() || FindPlace(back, region, what) != nullptr;
}

// Returns 0 when the command's scene, region, mini-game or cut-scene is not found, and 1
// otherwise, also for a type its verb does not handle. The action runner drops this result, so a
// refused command does not stop the rest of its action.
int CBaseEpisod::ExecuteCommand(SActionCommand& command, int mode, int fresh) {
  // The flag is 1 from an action's run and 0 from the timed queue, whose commands have been parked
  // already. When the helper settles the command, nothing below runs and the caller gets 1.
  if (action_run::SettledBeforeRun(command, mode, fresh, mTimedCommands)) return 1;
  const SActionCommand& c = command;
  switch (c.verb) {
    case kVerbVisible:
      switch (c.type) {
        case kTypeObjTri:
          if (!IsPlaceKnown(c.par2, c.par3, L"Visible")) return 0;
          ApplyTrianglePickable(c.par2, c.par3, c.par1, c.par_i1);
          break;
        case kTypeObj:
          // For an object par2 carries the effect, so scene and region move to par3 and par4; for
          // a triangle they sit in par2 and par3. The same shift applies to the mask verb below.
          if (!IsPlaceKnown(c.par3, c.par4, L"Visible")) return 0;
          ApplyObjectVisible(c.par3, c.par4, c.par1, c.par_i1, c.par2, c.par_i2);
          break;
        // Items belong to the whole episode: par1 and par2 name the item, no scene is given, and
        // so there is no place to check.
        case kTypeSimple: ApplyItemVisible(c.par1, c.par2, c.par_i1, c.par3, c.par_i2); break;
        case kTypeComplex: ApplyComplexItemVisible(c.par1, c.par2, c.par_i1, c.par3, c.par_i2); break;
        default: break;
      }
      return 1;
    case kVerbOpen:
    case kVerbOpenAlwaysPick: {
      const int alwaysPick = c.verb == kVerbOpenAlwaysPick ? 1 : 0;
      // A level answers to the plain Open verb alone; with the always-pick verb it falls through
      // to the return and no switch is requested.
      if (c.type == kTypeSimple) OpenSimpleObject(c.par1, c.par2, c.key_tips, c.par3, alwaysPick);
      else if (c.type == kTypeComplex) AddComplexObject(c.par1, c.par2, c.key_tips, c.par3, alwaysPick);
      else if (c.type == kTypeLevel && c.verb == kVerbOpen) return OpenLevel(c);
      return 1;
    }
    case kVerbAdd:
      if (c.type == kTypePredmet) AddPredmet(c.par1, c.par2);
      else if (c.type == kTypeMusic) AddMusic(c.par1);
      else if (c.type == kTypeGlobalAmbientSound) AddGlobalAmbientSound(c.par1);
      return 1;
    case kVerbDelete:
      if (c.type == kTypeSimple) DeleteSimpleObject(c.par1, c.par2);
      else if (c.type == kTypeComplex) DeleteComplexObject(c.par1, c.par2);
      else if (c.type == kTypePredmet && gScenePanel) gScenePanel->RemovePredmet(c.par1);
      return 1;
    case kVerbRun:
      return RunCommand(c, mode);
    case kVerbCursor:
      if (!gScenePanel) return 1;
      if (c.type == kTypePredmet) {
        // With this type the name must be "Clear", in either case, or nothing happens. Here par_i1
        // is handed to the panel, while the empty name of the set type below passes 0.
        if (text::EqualsNoCase(c.par1, L"Clear")) gScenePanel->DropCursorPredmet(c.par_i1);
      } else if (c.type == kTypeSetType) {
        gScenePanel->SetCursorKind(c.par1);
      } else if (c.type == kTypeSetPredmet) {
        if (c.par1.empty()) gScenePanel->DropCursorPredmet(0);
        else gScenePanel->SelectPredmet(c.par1, nullptr);
      }
      return 1;
    case kVerbUpdate:
      if (c.type == kTypeObj) {
        if (!IsPlaceKnown(c.par2, c.par3, L"Update")) return 0;
        ApplyObjectUpdate(c.par2, c.par3, c.par1, c.par_i1);
      } else if (c.type == kTypeMusic) {
        SetMusicVolume(c.par_f1, c.par_f2);
      }
      return 1;
    case kVerbVisibleMask:
      if (c.type == kTypeObjTri) {
        if (!IsPlaceKnown(c.par2, c.par3, L"VisibleMask")) return 0;
        ApplyTrianglesPickableByMask(c.par2, c.par3, c.par1, c.par_i1, c.par_i2, c.par_i3);
      } else if (c.type == kTypeObj) {
        if (!IsPlaceKnown(c.par3, c.par4, L"VisibleMask")) return 0;
        ApplyObjectsVisibleByMask(c.par3, c.par4, c.par1, c.par_i1, c.par2, c.par_i2, c.par_i3, c.par_i4);
      }
      return 1;
    case kVerbStop:
      if (c.type == kTypeAmbientSound) {
        if (!Silent(mode)) StopAmbientSound(c.par1, c.par_f1);
      } else if (c.type == kTypeMusik) {
        if (!Silent(mode)) StopMusik(c.par1, c.par_f1);
      } else if (c.type == kTypeMusic) {
        StopMusic(c.par_f1, 1);
      }
      return 1;
    case kVerbRender2D:
      if (c.type != kTypeObj) return 1;
      if (!IsPlaceKnown(c.par2, c.par3, L"Render2D")) return 0;
      ApplyObjectRender2D(c.par2, c.par3, c.par1, c.par_i1);
      return 1;
    case kVerbTopRender:
      if (c.type != kTypeObj) return 1;
      if (!IsPlaceKnown(c.par2, c.par3, L"TopRender")) return 0;
      ApplyObjectTopRender(c.par2, c.par3, c.par1, c.par_i1);
      return 1;
    case kVerbSetTextTips:
      if (c.type == kTypeSimple) SetSimpleTextTips(c.par1, c.par2, c.key_tips);
      else if (c.type == kTypeComplex) SetComplexTextTips(c.par1, c.par2, c.key_tips);
      else if (c.type == kTypeKusok) SetKusokTextTips(c.par1, c.par2, c.par_i1, c.key_tips);
      return 1;
    default:
      // Close, Sinhronize, LoadTexture and codes outside the table do nothing here.
      return 1;
  }
}

// Requests a scene switch instead of making it: mBack is left as it is, and the target goes into
// mNextBack together with the modes for the fades.
int CBaseEpisod::OpenLevel(const SActionCommand& c) {
  CBaseLevel* next = FindBack(c.par1);
  if (!next) {
    // A switch to a scene the episode does not have would end the episode as if it were
    // played through; the player stays where they are instead.
    EPISOD_LOG(Error, L"Open Level: no level %s in episod %s", c.par1.c_str(), mName.c_str());
    return 0;
  }
  mNextBack = next;
  // With a scene on screen the switch starts by fading it out; the first scene has nothing before
  // it and starts with the fade-in.
  mRequestedMode = mBack ? kEpisodFadeOut : kEpisodFadeIn;
  mSavedMode = kEpisodFadeIn;
  SGameProgress& progress = gCurrentUser.mGameProgress;
  progress.mBackName = NameOf(next);
  // This comparison is case-sensitive, unlike the name tests made with EqualsNoCase. The flag is
  // kept twice, in the episode and in the player's progress, and both must agree.
  mBackHog = c.par2 == L"hog" ? 1 : 0;
  progress.mBackHog = mBackHog;
  if (gScenePanel) gScenePanel->DropCursorPredmet(0);
  // Runs on the target scene while mBack still points at the old one, so this action must not rely
  // on the current scene being the new one.
  next->RunOwnAction(L"a_global_ambient", 0, nullptr, -1);
  return 1;
}

int CBaseEpisod::RunCommand(const SActionCommand& c, int mode) {
  switch (c.type) {
    case kTypeMiniGame:
      if (!StartMiniGame(c.par1)) {
        EPISOD_LOG(Error, L"Find mini game %s", c.par1.c_str());
        return 0;
      }
      return 1;
    case kTypeEnd:
      // Without a scene name, or with "Episode", the command counts down the episode's own end
      // counter; otherwise par1 is the scene and par2 the name handed to its counter.
      if (c.par1.empty() || text::EqualsNoCase(c.par1, L"Episode")) {
        --gCurrentUser.mGameProgress.mEnd;
        return 1;
      }
      if (!IsPlaceKnown(c.par1, L"", L"End")) return 0;
      DecreaseEndCounter(c.par1, c.par2);
      return 1;
    case kTypeBeg:
      if (c.par1.empty()) return 1;
      if (!IsPlaceKnown(c.par1, L"", L"Beg")) return 0;
      DecreaseBegCounter(c.par1, c.par2);
      return 1;
    case kTypeAction:
      // The place is tested first so that an unknown one returns 0. The action's own result is
      // dropped: one refused as recursive still counts as a command carried out.
      if (!IsPlaceKnown(c.par2, c.par3, L"RunBackAction")) return 0;
      RunBackAction(c.par2, c.par3, c.par1, mode, nullptr, -1);
      return 1;
    case kTypeActionE:
      if (!IsPlaceKnown(c.par2, c.par3, L"RunBackActionE")) return 0;
      RunBackActionE(c.par2, c.par3, c.par1, mode, nullptr, -1);
      return 1;
    case kTypeRolik:
      // find leaves the map unchanged for an unknown name, where operator[] would insert an entry.
      // A null entry counts as missing too.
      if (const auto it = gRoliki.find(c.par1); it == gRoliki.end() || !it->second) {
        EPISOD_LOG(Error, L"Run Rolik: no cut-scene %s", c.par1.c_str());
        return 0;
      }
      StartRolik(c.par1, 0, 0);
      return 1;
    case kTypeAmbientSound:
      if (!Silent(mode)) PlayAmbientSound(c.par1, Volume(c), c.par_f1, c.par_i2, c.par_f2, c.par_f3);
      return 1;
    case kTypeSound:
      // Just the value 1 turns the last flag on; 2 or -1 is passed as 0.
      if (!Silent(mode)) PlaySound(c.par1, Volume(c), c.par_f1, c.par_i2 == 1 ? 1 : 0);
      return 1;
    case kTypeMusik:
      if (!Silent(mode)) PlayMusik(c.par1, Volume(c), c.par_f1, c.par_i2, c.par_f2, c.par_f3);
      return 1;
    case kTypeMusic:
      if (!Silent(mode)) PlayMusic(c.par1, 1);
      return 1;
    case kTypeBackMainMenu:
      gRequestedState = kStateMainMenu;
      return 1;
    default:
      return 1;
  }
}
