#pragma once
// The typed getters of a scene: an entry's render object, found by its NameModel, as one
// effect class. A name without entry answers null silently; an object of another class
// answers null with a log entry. Included by Levels/BaseBack.h.
#include "qvrlog/Log.h"

template <class T>
T* CBaseBack::GetObjectAs(const std::wstring& name) const {
  qvrgame::CBaseObject* object = GetObjectByName(name);
  if (!object) return nullptr;
  T* cast = dynamic_cast<T*>(object);
  if (!cast) {
    const wchar_t* back = const_cast<CBaseBack*>(this)->GetName();
    LOG_ERROR(L"Invalid dynamic cast.!!! BackName = %s ObjectName = %s", back ? back : L"",
              name.c_str());
    return nullptr;
  }
  return cast;
}
