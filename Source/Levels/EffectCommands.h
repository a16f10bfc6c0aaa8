#pragma once
// How the scene's action commands drive the effect objects: the numbered variants of
// "Run" and the movers' targets. Templates over the effect class, so
// that a command row is one typed lookup and one call, and the mapping is testable on its
// own.

namespace qvrgame {
class CBaseGeometryObject;
}

// "Run Animation": 0 as its file sets it, 1 once, 2 looped, 3 blended once, 4 blended
// looped; other values nothing.
template <class Anim>
void PlayAnimationVariant(Anim& anim, int variant) {
  switch (variant) {
    case 0: anim.Play(); break;
    case 1: anim.PlayOnce(); break;
    case 2: anim.PlayLoop(); break;
    case 3: anim.PlayBlend(); break;
    case 4: anim.PlayBlendLoop(); break;
    default: break;
  }
}

// "Run FrameAnim": 0 forward, 1 backward, 2 loop, 3 ping-pong, 4 on from where it is,
// 5 loop again; other values nothing.
template <class Frames>
void PlayFrameAnimVariant(Frames& frames, int variant) {
  switch (variant) {
    case 0: frames.Play(); break;
    case 1: frames.PlayBack(); break;
    case 2:
    case 5: frames.PlayLoop(); break;
    case 3: frames.PlayLoopUpDown(); break;
    case 4: frames.Continue(); break;
    default: break;
  }
}

// "Run MoveSpline" and "Run MaxAnim", before their start: a target named by the command
// (hasTarget) replaces the mover's own, none when the name finds no geometry object.
template <class Mover>
void RetargetMover(Mover& mover, bool hasTarget, qvrgame::CBaseGeometryObject* target) {
  if (hasTarget) mover.SetTargetObject(target);
}
