#pragma once
// What the tutorial scenes share: their tips (where each is shown, with the box's sides),
// the gates that let only the actions on a tip's target through while it shows, and the
// comparison of action names (without regard to case).
#include <span>
#include <string>

#include "qvrmath/Vec3.h"

class CBaseBack;
class CHintMenu;

namespace tutorial {

struct STip {
  const wchar_t* mName;
  qvrmath::Vec3<float> mAt;
  int mHorizontal, mVertical;
  const wchar_t* mPanelItem = nullptr;  // shown at this item's slot of the panel instead
  bool mBelowTallScreen = false;        // lowered by the margin of a tall display
};

struct SGate {
  const wchar_t* mTip;
  const wchar_t* mKind;
  const wchar_t* mCategory;
  const wchar_t* mItem;
  const wchar_t* mZone;
  const wchar_t* mEnding;  // the action that ends the tip
};

enum class EGate {
  kNotShowing,  // the gate's tip is not up: it decides nothing
  kRefused,
  kPassed,
  kEnded,  // the ending action: passed, and the tip ended
};

bool Is(const std::wstring& action, const wchar_t* name);

// The scene's StartTutorialHint: nothing while the player's tips are off (0); else the tip
// (when the table has it and there is a box) in the box, then the wait of the framework.
int StartTip(CBaseBack& back, CHintMenu* box, std::span<const STip> tips, const std::wstring& name);

// While the gate's tip is the scene's tutorial hint and its wait is at the front.
EGate Test(CBaseBack& back, const SGate& gate, const std::wstring& action);

}  // namespace tutorial
