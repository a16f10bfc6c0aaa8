// Glints over open items, highlights of "push" places and the scripts' alpha fades.
#include <algorithm>
#include <cmath>
#include <cwchar>

#include "AppSetting.h"
#include "qvrlog/Log.h"
#include "qvrcore/RenderSystem.h"
#include "qvrgame/GameCore.h"
#include "qvrgame/ParticleSystem.h"
#include "qvrgame/StaticObject3D.h"
#include "qvrgame/TriangleObject3D.h"
#include "GameHelpers.h"
#include "Levels/BaseBack.h"

namespace {
constexpr float kHalfPi = 1.5707963267948966f;
}

// One glint is listed per pair of entry and mode, so repeated calls are harmless. Without a
// particle system, a pick mesh or the pickable flag, nothing is listed and a later call can still
// succeed.
void CBaseBack::ShowSelectionGlow(int entry, int mode) {
  for (const SBackGlint& g : mGlints) {
    if (g.mEntry == entry && g.mMode == mode) return;
  }
  if (!mGlintParticles || !ValidIndex(entry)) return;
  qvrgame::CTriangleObject3D* pick = mObjects[entry].mPickMesh;
  if (!pick || !mObjects[entry].mPickable) return;
  qvrgame::CBaseParamInitEmiter e;
  e.mParticleName = L"part_find_sel";
  e.mTextureName = L"A_ZonaBlesk.tga";
  e.mRenderSettingName = L"MT_PARTICLE_GAME";
  e.mArea = qvrmath::Rect2<float>(-16.0f, -16.0f, 16.0f, 16.0f);
  e.mPosition = pick->GetPosition3D();
  e.mPosition.y = 90.0f;
  e.mRegion = pick->GetRegion3D();
  // The glow preset's settings: emission over the region, 8 particles, looping.
  e.mParamA = 5;
  e.mParamB = 8;
  e.mIntParams[0] = 1;
  const int id = mGlintParticles->AddEmiter(e, 0.0f);
  if (id >= 0) mGlintParticles->SetEmiterState(id, 0, 0);
  // Listed even when no emitter was made (a negative id): the timers then run without touching
  // particles, and repeated calls do not try again.
  mGlints.push_back({entry, mode, 0, 0.0f, id});
}

// Drops the entry's glints in every mode, handing arg on to each emitter's last state change.
// erase returns the next element, so the iterator moves on only when nothing was removed.
void CBaseBack::StopSelectionGlow(int entry, int arg) {
  for (auto it = mGlints.begin(); it != mGlints.end();) {
    if (it->mEntry != entry) {
      ++it;
      continue;
    }
    if (it->mEmitter >= 0 && mGlintParticles) mGlintParticles->SetEmiterState(it->mEmitter, 3, arg);
    it = mGlints.erase(it);
  }
}

void CBaseBack::UpdateSelectionGlows(float dt) {
  for (SBackGlint& g : mGlints) {
    // Glints of other modes get no timing here, yet they still count in the list size that
    // stretches the waits below.
    if (g.mMode != 0 && g.mMode != 1) continue;
    const float n = static_cast<float>(mGlints.size());
    switch (g.mState) {
      case 0: {
        const float t = RandomUnit();
        // The more glints are listed, the longer each may wait, so they do not all flash together.
        // With t = 0.5 a lone glint waits 3.5 s, three wait 2 + 7 * 3/7 = 5 s, and seven or more
        // wait 9 s.
        g.mTimer = mGlints.size() == 1 ? 2.0f + 3.0f * t : 2.0f + 14.0f * t * std::min(n / 7.0f, 1.0f);
        g.mState = 1;
        break;
      }
      case 1:
        g.mTimer -= dt;
        if (g.mTimer <= 0.0f) {
          if (mGlintParticles && g.mEmitter >= 0) mGlintParticles->SetEmiterState(g.mEmitter, 1, 0);
          g.mState = 2;
          g.mTimer = g.mMode == 1 ? 3.0f : 3.0f + 3.0f * RandomUnit();
        }
        break;
      case 2:
        g.mTimer -= dt;
        if (g.mTimer <= 0.0f) {
          if (mGlintParticles && g.mEmitter >= 0) mGlintParticles->SetEmiterState(g.mEmitter, 0, 0);
          g.mState = 0;
        }
        break;
      default: break;
    }
  }
}

// A key has at most one highlight: starting it again ignores the new entry and sends the existing
// highlight into its fade-out, unless it is already being removed (state -2). A new one marks its
// entry for custom drawing, which is how RenderElement comes to call RenderHighlight.
void CBaseBack::StartHighlight(int key, int entry) {
  if (entry == -1) return;
  for (SBackHighlight& h : mHighlights) {
    if (h.mKey != key) continue;
    if (h.mState != -2) h.mState = -1;
    return;
  }
  SBackHighlight h;
  h.mPhase = 3.0f + 4.0f * RandomUnit();
  h.mKey = key;
  h.mEntry = entry;
  mHighlights.push_back(h);
  if (ValidIndex(entry)) {
    mObjects[entry].mRenderType = 1;
    mObjects[entry].mCustomRender = 1;
  }
}

// The hover lasts for a single UpdateHighlights, which clears it, so it must be repeated every
// frame to keep the highlight lit.
void CBaseBack::HoverHighlight(int key) {
  for (SBackHighlight& h : mHighlights) {
    if (h.mKey != key) continue;
    if (h.mState != -2) h.mHover = 1;
    return;
  }
}

void CBaseBack::PulseHighlight(int key) {
  for (SBackHighlight& h : mHighlights) {
    if (h.mKey != key) continue;
    if (h.mState != -2) {
      h.mHover = 1;
      h.mPulseCount = 3;
    }
    return;
  }
}

void CBaseBack::HoverAllHighlights() {
  for (SBackHighlight& h : mHighlights) {
    if (h.mState != -2) h.mHover = 1;
  }
}

// Kept as a factor of its own because UpdateHighlights keeps rewriting the fade and the pulse;
// RenderHighlight multiplies all three.
long CBaseBack::SetHighlightsAlpha(float alpha) {
  for (SBackHighlight& h : mHighlights) h.mAlphaFactor = alpha;
  return 0;
}

// An idle highlight goes at once; a shown one is set to state -2 and UpdateHighlights removes it
// after fading it out.
void CBaseBack::StopHighlight(int key) {
  for (auto it = mHighlights.begin(); it != mHighlights.end(); ++it) {
    if (it->mKey != key) continue;
    switch (it->mState) {
      case 0:
        if (ValidIndex(it->mEntry)) {
          SBackObject& e = mObjects[it->mEntry];
          e.mVisible = e.mRenderType = e.mCustomRender = 0;
        }
        mHighlights.erase(it);
        break;
      case 2: it->mPhase = 1.0f; it->mState = -2; break;
      // The phase is kept, so a highlight caught halfway fades out from the brightness it had.
      case 1: case -1: it->mState = -2; break;
      default: break;
    }
    return;
  }
}

// States: 0 hidden, 1 fading in, 2 fully shown, -1 fading out to hidden, -2 fading out to removal.
// A hover turns -1 back to 1 but never rescues -2.
void CBaseBack::UpdateHighlights(float dt) {
  for (size_t i = 0; i < mHighlights.size();) {
    SBackHighlight& h = mHighlights[i];
    // The key is also read as a table index: the highlight follows its key's draw pass, type 0
    // giving 1 and type 2 giving 3.
    if (ValidIndex(h.mKey) && ValidIndex(h.mEntry)) {
      if (mObjects[h.mKey].mRenderType == 0) mObjects[h.mEntry].mRenderType = 1;
      else if (mObjects[h.mKey].mRenderType == 2) mObjects[h.mEntry].mRenderType = 3;
    }
    SBackObject* e = ValidIndex(h.mEntry) ? &mObjects[h.mEntry] : nullptr;
    const bool hasObject = e && e->mRenderObject;
    bool pulse = false;
    switch (h.mState) {
      case 0:
        if (e) e->mVisible = 0;
        if (h.mHover) {
          h.mPhase = h.mFade = h.mPulsePhase = h.mPulse = h.mSpare = 0.0f;
          h.mPulseCount = 0;
          h.mDirection = 1.0f;
          h.mState = 1;
        }
        break;
      case 1:
        if (e) e->mVisible = 1;
        // A full fade takes a third of a second: at dt = 0.1 the phase runs 0.3, 0.6, 0.9 and
        // passes 1 on the fourth frame.
        h.mPhase += 3.0f * dt;
        if (h.mPhase >= 1.0f) {
          h.mState = 2;
          h.mPhase = 0.0f;
          h.mFade = 1.0f;
          pulse = true;
        } else if (hasObject) {
          h.mFade = std::sin(h.mPhase * kHalfPi);
        }
        break;
      case 2:
        if (e) e->mVisible = 1;
        if (h.mHover) pulse = true;
        else h.mState = -1, h.mPhase = 1.0f;
        break;
      case -1:
      case -2:
        if (e) e->mVisible = 1;
        if (h.mState == -1 && h.mHover) {
          // The phase is not reset, so the fade-in resumes from the present brightness without a
          // jump.
          h.mState = 1;
          break;
        }
        h.mPhase -= 3.0f * dt;
        if (h.mPhase <= 0.0f) {
          if (h.mState == -1) {
            h.mState = 0;
          } else {
            if (e) e->mVisible = e->mRenderType = e->mCustomRender = 0;
            mHighlights.erase(mHighlights.begin() + static_cast<long>(i));
            // The next highlight has moved into slot i and h is no longer valid, so neither the
            // code below nor ++i may run.
            continue;
          }
        }
        if (hasObject) h.mFade = std::sin(std::max(h.mPhase, 0.0f) * kHalfPi);
        break;
      default: break;
    }
    if (pulse) {
      h.mPulsePhase += 2.0f * dt;
      if (h.mPulsePhase >= 1.0f) {
        // The remainder is carried over, so the rhythm does not depend on frame length: 0.95 + 0.2
        // becomes 0.15. Rise and fall take half a second each, and the pulse count drops only
        // after a fall.
        h.mPulsePhase -= 1.0f;
        h.mPulse = h.mDirection;
        if (h.mDirection == 1.0f) {
          h.mDirection = 0.0f;
        } else {
          h.mDirection = 1.0f;
          if (h.mPulseCount > 0) --h.mPulseCount;
        }
      } else {
        const float s = std::sin(h.mPulsePhase * kHalfPi);
        h.mPulse = h.mDirection == 1.0f ? s : 1.0f - s;
      }
    }
    h.mHover = 0;
    ++i;
  }
}

// Draws the first highlight whose entry holds this object; with no match, or for an object that is
// not a CStaticObject3D, nothing is drawn.
void CBaseBack::RenderHighlight(qvrgame::CBaseObject* object) {
  if (!object) return;
  for (const SBackHighlight& h : mHighlights) {
    if (!ValidIndex(h.mEntry) || mObjects[h.mEntry].mRenderObject != object) continue;
    // With factor and fade at 1 and a rising pulse at phase 0.5, a is sin(pi/4), about 0.71, and
    // the red tint gets about 0.14.
    const float a = h.mAlphaFactor * h.mFade * h.mPulse;
    auto* s = dynamic_cast<qvrgame::CStaticObject3D*>(object);
    if (!s) return;
    // A pulsing highlight (a hint pointed at it) first tints the object red.
    qvrcore::CRenderSystem* render = mGameCore ? mGameCore->GetRender() : gRenderSystem;
    if (h.mPulseCount > 0 && render) {
      qvrcore::SD3DMaterial red;
      red.Diffuse = red.Ambient = {1.0f, 0.0f, 0.0f, 0.2f * a};
      render->SetMaterial(red);
      s->RenderEx(1, 1, 0, 1, 1);
    }
    s->RenderAsOverlay(a);
    return;
  }
}

// A new command replaces the entry's running fade, and the old fade is dropped even if the command
// turns out to be unknown. Fading out makes the entry visible first; fading in leaves visibility
// to the caller.
void CBaseBack::StartAlphaFade(int entry, const std::wstring& command) {
  if (!ValidIndex(entry)) return;
  for (auto it = mAlphaFades.begin(); it != mAlphaFades.end(); ++it) {
    if (it->mEntry == entry) {
      mAlphaFades.erase(it);
      break;
    }
  }
  std::vector<std::wstring> parts;
  SplitString(command, L"_", parts);
  if (parts.empty()) return;
  qvrgame::CBaseObject* o = mObjects[entry].mRenderObject;
  SBackAlphaFade f;
  f.mEntry = entry;
  const std::wstring& w = parts[0];
  if (w == L"alpha1+" || w == L"alpha2+" || w == L"alpha+") {
    f.mDirection = 0;
    f.mValue = 0.0f;
    if (o) o->SetAlpha(0.0f);
    f.mDuration = 1.0f;
  } else if (w == L"alpha1-" || w == L"alpha2-" || w == L"alpha-") {
    f.mDirection = 1;
    f.mValue = 1.0f;
    if (o) o->SetAlpha(1.0f);
    mObjects[entry].mVisible = 1;
    f.mDuration = w == L"alpha1-" ? 0.7f : 1.0f;
  } else {
    return;
  }
  // A second part is the duration in seconds: "alpha-_2.5" fades out over 2.5 s. With more parts
  // the default stays.
  if (parts.size() == 2) {
    const float d = std::wcstof(parts[1].c_str(), nullptr);
    // Not above 0, not a number or endless: the fade would never end.
    f.mDuration = (d > 0.0f && std::isfinite(d)) ? d : 1.0f;
  }
  mAlphaFades.push_back(f);
}

void CBaseBack::UpdateAlphaFades(float dt, float scale) {
  for (size_t i = 0; i < mAlphaFades.size();) {
    SBackAlphaFade& f = mAlphaFades[i];
    if (!ValidIndex(f.mEntry)) {
      mAlphaFades.erase(mAlphaFades.begin() + static_cast<long>(i));
      continue;
    }
    qvrgame::CBaseObject* o = mObjects[f.mEntry].mRenderObject;
    f.mElapsed += dt;
    bool done = false;
    if (f.mDirection == 1) {
      if (f.mElapsed < f.mDuration) {
        f.mValue = 1.0f - f.mElapsed / f.mDuration;
        // At a quarter of the duration and scale 0.8 the alpha is 0.8 * 0.75 = 0.6.
        if (o) o->SetAlpha(scale * f.mValue);
      } else {
        f.mValue = 0.0f;
        mObjects[f.mEntry].mVisible = 0;
        // The entry is hidden by now; full alpha is restored so that showing it again does not
        // bring up a transparent object.
        if (o) o->SetAlpha(1.0f);
        done = true;
      }
    } else {
      f.mValue = std::min(f.mElapsed / f.mDuration, 1.0f);
      if (o) o->SetAlpha(scale * f.mValue);
      done = f.mElapsed >= f.mDuration;
    }
    if (done) mAlphaFades.erase(mAlphaFades.begin() + static_cast<long>(i));
    else ++i;
  }
}

// Cuts the fades short at full alpha and leaves visibility as it is, so an unfinished fade-out
// does not hide its entry.
void CBaseBack::ClearAlphaFades() {
  for (const SBackAlphaFade& f : mAlphaFades) {
    if (ValidIndex(f.mEntry) && mObjects[f.mEntry].mRenderObject) mObjects[f.mEntry].mRenderObject->SetAlpha(1.0f);
  }
  mAlphaFades.clear();
}
