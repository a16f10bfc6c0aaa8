#pragma once
// The list through which an owner reloads and deletes the engine objects it holds in
// pointer members, all in one go. The list keeps the members' addresses, never owns them;
// it deletes the objects they hold and empties the members.
#include <type_traits>
#include <vector>

#include "qvrgame/BaseObject.h"

class CMemControlDe {
 public:
  CMemControlDe() = default;
  CMemControlDe(const CMemControlDe&) = delete;
  CMemControlDe& operator=(const CMemControlDe&) = delete;
  ~CMemControlDe();

  // Registers a member once (again: nothing); the member may hold an object or none.
  template <class T>
  void Register(T** member) {
    static_assert(std::is_base_of_v<qvrgame::CBaseObject, T>, "holders keep engine objects");
    for (const SSlot& s : mSlots) {
      if (s.mAddress == member) return;
    }
    mSlots.push_back({member, &Held<T>, &Empty<T>});
  }
  // Load (flags) of every held object; each failure is logged; false when any failed.
  bool ReloadAll(unsigned long flags);
  // Deletes every held object and empties its member.
  void DeleteAll();
  int GetCount() const { return static_cast<int>(mSlots.size()); }

 private:
  struct SSlot {
    void* mAddress;
    qvrgame::CBaseObject* (*mHeld)(void*);
    void (*mEmpty)(void*);
  };
  template <class T>
  static qvrgame::CBaseObject* Held(void* address) {
    return *static_cast<T**>(address);
  }
  template <class T>
  static void Empty(void* address) {
    *static_cast<T**>(address) = nullptr;
  }
  std::vector<SSlot> mSlots;
};
