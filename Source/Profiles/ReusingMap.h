#pragma once
// An ordered map whose copy assignment keeps its own nodes, and the strings and vectors
// inside its values, when both maps hold the same keys. Saving the current player
// copies the whole profile into the list each time, and the keys rarely change between
// two saves, so that copy then allocates almost nothing.
#include <map>

template <class Key, class Value>
class CReusingMap : public std::map<Key, Value> {
 public:
  using Base = std::map<Key, Value>;
  using Base::Base;
  CReusingMap() = default;
  CReusingMap(const CReusingMap&) = default;
  CReusingMap(CReusingMap&&) noexcept = default;
  CReusingMap& operator=(CReusingMap&&) noexcept = default;

  CReusingMap& operator=(const CReusingMap& other) {
    if (this == &other) return *this;
    if (SameKeys(other)) {
      auto mine = this->begin();
      for (auto theirs = other.begin(); theirs != other.end(); ++theirs, ++mine)
        mine->second = theirs->second;
    } else {
      Base::operator=(other);
    }
    return *this;
  }

 private:
  bool SameKeys(const CReusingMap& other) const {
    if (this->size() != other.size()) return false;
    auto mine = this->begin();
    for (auto theirs = other.begin(); theirs != other.end(); ++theirs, ++mine)
      if (mine->first != theirs->first) return false;
    return true;
  }
};
