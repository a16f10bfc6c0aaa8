#pragma once
// A texture held by the render system; -1 while none is loaded.

namespace qvrcore {

class CTexture {
 public:
  int mId = -1;
};

}  // namespace qvrcore
