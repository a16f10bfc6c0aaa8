#pragma once
// The type table of the animation file (docs/formats.md, "Scene files").
#include <cstddef>
#include <string>
#include <vector>

namespace qvrgame {
class CBaseObject;
class CGameCore;
}  // namespace qvrgame

struct SAnimType {
  const wchar_t* mKeyword;
  // Makes the type's object; null while the game has no class for it.
  qvrgame::CBaseObject* (*mMake)(qvrgame::CGameCore* core);
  bool mModelNames;        // the object draws other scene models itself
  bool m2D;                // the entry's render-2D word becomes 1
  const wchar_t* mMessage;  // logged (with NameObj) when the load fails; null for ROTATE
};

// Effect objects that draw other scene models name them through this.
class IModelNameLister {
 public:
  virtual ~IModelNameLister() = default;
  virtual void GetModelNames(std::vector<std::wstring>& names) = 0;
};

// The first type whose keyword equals `type` without regard to case; null when none.
const SAnimType* FindAnimType(const std::wstring& type);
size_t AnimTypeCount();
const SAnimType& AnimTypeAt(size_t i);
