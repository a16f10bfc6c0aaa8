#include "MiniGame/MemControlDe.h"

#include "qvrlog/Log.h"

CMemControlDe::~CMemControlDe() { DeleteAll(); }

bool CMemControlDe::ReloadAll(unsigned long flags) {
  bool all = true;
  for (const SSlot& s : mSlots) {
    qvrgame::CBaseObject* object = s.mHeld(s.mAddress);
    if (!object) continue;
    if (!object->Load(flags)) {
      LOG_ERROR(L"failed texture load");
      all = false;
    }
  }
  return all;
}

void CMemControlDe::DeleteAll() {
  for (const SSlot& s : mSlots) {
    qvrgame::CBaseObject* object = s.mHeld(s.mAddress);
    // Emptied before the delete, so a destructor that reaches the owner sees no dangling member.
    s.mEmpty(s.mAddress);
    delete object;
  }
}
