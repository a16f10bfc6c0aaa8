// The current player's scene saved state: each member finds the scene's record by its
// exact name (for the InParent twins, the parent's record and the child inside it) and
// applies one operation of the record.
#include "Profiles/UserInfo.h"

// Looks the record up by name on each call and keeps no pointer to it, so a ref stays usable when
// the record is removed and made again. An InParent ref uses the parent's name as the key: with
// mParent "A", mBack "B" and mInParent true this gives the record of "A", and with mInParent false
// the record of "B". operator[] adds a default record for an absent name, so a call after
// RemoveScene brings the scene back as a fresh one. The user object must outlive the ref.
SBackSaveInfo& CSceneSaveRef::Scene() const {
  return mUser->mSceneSaveInfo[mInParent ? mParent : mBack];
}

// Goes through Scene() first, so it shares its insert-on-absence behaviour. The reference points
// into the user's saved state and must not be held across a removal of the scene, its parent or
// the child.
SBaseSaveInfo& CSceneSaveRef::Record() const {
  SBackSaveInfo& scene = Scene();
  // For a scene of its own the answer is the mOwn part of its record. Only a child needs the
  // second lookup below, by mBack inside the parent's record.
  if (!mInParent) return scene.mOwn;
  SBaseSaveInfo* child = nullptr;
  // GetBackInfo hands the child back through the pointer, which is dereferenced straight after, so
  // this depends on the call having set it.
  scene.GetBackInfo(mBack, &child);
  return *child;
}

// The lookup shared by the Has, Get and Clear members. It uses find and not operator[], so reading
// or clearing never adds a scene, and null tells the caller that there is none. The pointer leads
// to the stored record itself, so changes made through it are kept, and it is dead once that scene
// is erased.
SBackSaveInfo* SUserInfo::FindSceneRecord(const std::wstring& back) {
  auto it = mSceneSaveInfo.find(back);
  return it == mSceneSaveInfo.end() ? nullptr : &it->second;
}

// False covers two cases that the caller can't tell apart here: the scene has no record, or its
// record reports no such entry. Use FindScene to separate them. Both names go on unchanged, and
// how altName is used is up to the record.
bool SUserInfo::HasSceneEntry(const std::wstring& back, const wchar_t* name, const wchar_t* altName) {
  SBackSaveInfo* scene = FindSceneRecord(back);
  if (!scene) return false;
  return scene->HasEntry(name, altName);
}

// Only the parent is looked up here. The child's name goes to the parent's record, which deals
// with a child it doesn't hold.
bool SUserInfo::HasSceneEntryInParent(const std::wstring& parent, const std::wstring& back, const wchar_t* name, const wchar_t* altName) {
  SBackSaveInfo* scene = FindSceneRecord(parent);
  if (!scene) return false;
  return scene->HasEntryForChild(back, name, altName);
}

// There is no name argument: entry is all the record receives, so whatever it needs to pick the
// entry must already be set in it by the caller. For an unknown scene entry comes back as it was
// passed.
bool SUserInfo::GetSceneEntry(const std::wstring& back, SSaveInfoEntry& entry) {
  SBackSaveInfo* scene = FindSceneRecord(back);
  if (!scene) return false;
  return scene->GetEntry(entry);
}

// As in GetSceneEntry, entry carries the request as well as the result. An unknown parent ends the
// call before entry is touched.
bool SUserInfo::GetSceneEntryInParent(const std::wstring& parent, const std::wstring& back, SSaveInfoEntry& entry) {
  SBackSaveInfo* scene = FindSceneRecord(parent);
  if (!scene) return false;
  return scene->GetEntryForChild(back, entry);
}

// The result tells whether out may be used. When the scene is unknown out is never written, so a
// caller that ignores the result must give it a starting value, for example 0, and will then read
// that 0.
bool SUserInfo::GetSceneFlag0(const std::wstring& back, const wchar_t* name, const wchar_t* altName, int& out) {
  SBackSaveInfo* scene = FindSceneRecord(back);
  if (!scene) return false;
  return scene->GetFlag0(name, altName, out);
}

// The key for this map is parent, not back. A record that back has as a scene of its own is not
// consulted, so the same scene name can hold one state alone and another under a parent.
bool SUserInfo::GetSceneFlag0InParent(const std::wstring& parent, const std::wstring& back, const wchar_t* name, const wchar_t* altName, int& out) {
  SBackSaveInfo* scene = FindSceneRecord(parent);
  if (!scene) return false;
  return scene->GetFlag0ForChild(back, name, altName, out);
}

// Flags 0 to 5 are separate operations of the record with the same shape here. When copying one of
// these members, change the number in the name and in the forwarded call together, as the compiler
// accepts a mismatch.
bool SUserInfo::GetSceneFlag1(const std::wstring& back, const wchar_t* name, const wchar_t* altName, int& out) {
  SBackSaveInfo* scene = FindSceneRecord(back);
  if (!scene) return false;
  return scene->GetFlag1(name, altName, out);
}

bool SUserInfo::GetSceneFlag1InParent(const std::wstring& parent, const std::wstring& back, const wchar_t* name, const wchar_t* altName, int& out) {
  SBackSaveInfo* scene = FindSceneRecord(parent);
  if (!scene) return false;
  return scene->GetFlag1ForChild(back, name, altName, out);
}

bool SUserInfo::GetSceneFlag2(const std::wstring& back, const wchar_t* name, const wchar_t* altName, int& out) {
  SBackSaveInfo* scene = FindSceneRecord(back);
  if (!scene) return false;
  return scene->GetFlag2(name, altName, out);
}

bool SUserInfo::GetSceneFlag2InParent(const std::wstring& parent, const std::wstring& back, const wchar_t* name, const wchar_t* altName, int& out) {
  SBackSaveInfo* scene = FindSceneRecord(parent);
  if (!scene) return false;
  return scene->GetFlag2ForChild(back, name, altName, out);
}

// A false result says nothing about the flag's value. A flag that is stored as 0 and a scene
// without a record differ only in the result, not necessarily in out.
bool SUserInfo::GetSceneFlag3(const std::wstring& back, const wchar_t* name, const wchar_t* altName, int& out) {
  SBackSaveInfo* scene = FindSceneRecord(back);
  if (!scene) return false;
  return scene->GetFlag3(name, altName, out);
}

bool SUserInfo::GetSceneFlag3InParent(const std::wstring& parent, const std::wstring& back, const wchar_t* name, const wchar_t* altName, int& out) {
  SBackSaveInfo* scene = FindSceneRecord(parent);
  if (!scene) return false;
  return scene->GetFlag3ForChild(back, name, altName, out);
}

bool SUserInfo::GetSceneFlag4(const std::wstring& back, const wchar_t* name, const wchar_t* altName, int& out) {
  SBackSaveInfo* scene = FindSceneRecord(back);
  if (!scene) return false;
  return scene->GetFlag4(name, altName, out);
}

bool SUserInfo::GetSceneFlag4InParent(const std::wstring& parent, const std::wstring& back, const wchar_t* name, const wchar_t* altName, int& out) {
  SBackSaveInfo* scene = FindSceneRecord(parent);
  if (!scene) return false;
  return scene->GetFlag4ForChild(back, name, altName, out);
}

// The last of the flag getters. Adding another flag takes a getter, a clearer and a setter, each
// with its InParent twin, so six members in this group.
bool SUserInfo::GetSceneFlag5(const std::wstring& back, const wchar_t* name, const wchar_t* altName, int& out) {
  SBackSaveInfo* scene = FindSceneRecord(back);
  if (!scene) return false;
  return scene->GetFlag5(name, altName, out);
}

bool SUserInfo::GetSceneFlag5InParent(const std::wstring& parent, const std::wstring& back, const wchar_t* name, const wchar_t* altName, int& out) {
  SBackSaveInfo* scene = FindSceneRecord(parent);
  if (!scene) return false;
  return scene->GetFlag5ForChild(back, name, altName, out);
}

// The state is read as unsigned, while SetSceneState takes an int, so code that compares a read
// value with the one it set has to mind the sign.
bool SUserInfo::GetSceneState(const std::wstring& back, const wchar_t* name, const wchar_t* altName, unsigned& out) {
  SBackSaveInfo* scene = FindSceneRecord(back);
  if (!scene) return false;
  return scene->GetState(name, altName, out);
}

bool SUserInfo::GetSceneStateInParent(const std::wstring& parent, const std::wstring& back, const wchar_t* name, const wchar_t* altName, unsigned& out) {
  SBackSaveInfo* scene = FindSceneRecord(parent);
  if (!scene) return false;
  return scene->GetStateForChild(back, name, altName, out);
}

// A stored 0 is a valid answer, so test the result, not out, to learn whether a value was there.
bool SUserInfo::GetSceneInt(const std::wstring& back, const wchar_t* name, const wchar_t* altName, int& out) {
  SBackSaveInfo* scene = FindSceneRecord(back);
  if (!scene) return false;
  return scene->GetInt(name, altName, out);
}

bool SUserInfo::GetSceneIntInParent(const std::wstring& parent, const std::wstring& back, const wchar_t* name, const wchar_t* altName, int& out) {
  SBackSaveInfo* scene = FindSceneRecord(parent);
  if (!scene) return false;
  return scene->GetIntForChild(back, name, altName, out);
}

// No conversion happens between this and GetSceneInt: each asks the record for its own kind of
// value.
bool SUserInfo::GetSceneFloat(const std::wstring& back, const wchar_t* name, const wchar_t* altName, float& out) {
  SBackSaveInfo* scene = FindSceneRecord(back);
  if (!scene) return false;
  return scene->GetFloat(name, altName, out);
}

bool SUserInfo::GetSceneFloatInParent(const std::wstring& parent, const std::wstring& back, const wchar_t* name, const wchar_t* altName, float& out) {
  SBackSaveInfo* scene = FindSceneRecord(parent);
  if (!scene) return false;
  return scene->GetFloatForChild(back, name, altName, out);
}

// The whole vector is passed by reference to the record. With an unknown scene none of its
// components changes, so a default position set by the caller survives.
bool SUserInfo::GetScenePosition(const std::wstring& back, const wchar_t* name, const wchar_t* altName, qvrmath::Vec3<float>& out) {
  SBackSaveInfo* scene = FindSceneRecord(back);
  if (!scene) return false;
  return scene->GetPosition(name, altName, out);
}

// The position is kept under the child in the parent's record, so GetScenePosition with the same
// back doesn't read it.
bool SUserInfo::GetScenePositionInParent(const std::wstring& parent, const std::wstring& back, const wchar_t* name, const wchar_t* altName, qvrmath::Vec3<float>& out) {
  SBackSaveInfo* scene = FindSceneRecord(parent);
  if (!scene) return false;
  return scene->GetPositionForChild(back, name, altName, out);
}

// Returns nothing, so a caller can't see whether there was a flag to clear. An unknown scene is
// left unknown: going through operator[] here would add a record, and FindScene would then answer
// true for a scene nobody had saved.
void SUserInfo::ClearSceneFlag0(const std::wstring& back, const wchar_t* name, const wchar_t* altName) {
  SBackSaveInfo* scene = FindSceneRecord(back);
  if (!scene) return;
  scene->ClearFlag0(name, altName);
}

// An unknown parent means there is no child to clear either, so the call ends without adding the
// parent.
void SUserInfo::ClearSceneFlag0InParent(const std::wstring& parent, const std::wstring& back, const wchar_t* name, const wchar_t* altName) {
  SBackSaveInfo* scene = FindSceneRecord(parent);
  if (!scene) return;
  scene->ClearFlag0ForChild(back, name, altName);
}

void SUserInfo::ClearSceneFlag1(const std::wstring& back, const wchar_t* name, const wchar_t* altName) {
  SBackSaveInfo* scene = FindSceneRecord(back);
  if (!scene) return;
  scene->ClearFlag1(name, altName);
}

void SUserInfo::ClearSceneFlag1InParent(const std::wstring& parent, const std::wstring& back, const wchar_t* name, const wchar_t* altName) {
  SBackSaveInfo* scene = FindSceneRecord(parent);
  if (!scene) return;
  scene->ClearFlag1ForChild(back, name, altName);
}

void SUserInfo::ClearSceneFlag2(const std::wstring& back, const wchar_t* name, const wchar_t* altName) {
  SBackSaveInfo* scene = FindSceneRecord(back);
  if (!scene) return;
  scene->ClearFlag2(name, altName);
}

void SUserInfo::ClearSceneFlag2InParent(const std::wstring& parent, const std::wstring& back, const wchar_t* name, const wchar_t* altName) {
  SBackSaveInfo* scene = FindSceneRecord(parent);
  if (!scene) return;
  scene->ClearFlag2ForChild(back, name, altName);
}

// Only the flag 3 operation of the record is called. To drop a whole entry use RemoveSceneEntry,
// not a row of clears.
void SUserInfo::ClearSceneFlag3(const std::wstring& back, const wchar_t* name, const wchar_t* altName) {
  SBackSaveInfo* scene = FindSceneRecord(back);
  if (!scene) return;
  scene->ClearFlag3(name, altName);
}

void SUserInfo::ClearSceneFlag3InParent(const std::wstring& parent, const std::wstring& back, const wchar_t* name, const wchar_t* altName) {
  SBackSaveInfo* scene = FindSceneRecord(parent);
  if (!scene) return;
  scene->ClearFlag3ForChild(back, name, altName);
}

void SUserInfo::ClearSceneFlag4(const std::wstring& back, const wchar_t* name, const wchar_t* altName) {
  SBackSaveInfo* scene = FindSceneRecord(back);
  if (!scene) return;
  scene->ClearFlag4(name, altName);
}

void SUserInfo::ClearSceneFlag4InParent(const std::wstring& parent, const std::wstring& back, const wchar_t* name, const wchar_t* altName) {
  SBackSaveInfo* scene = FindSceneRecord(parent);
  if (!scene) return;
  scene->ClearFlag4ForChild(back, name, altName);
}

void SUserInfo::ClearSceneFlag5(const std::wstring& back, const wchar_t* name, const wchar_t* altName) {
  SBackSaveInfo* scene = FindSceneRecord(back);
  if (!scene) return;
  scene->ClearFlag5(name, altName);
}

void SUserInfo::ClearSceneFlag5InParent(const std::wstring& parent, const std::wstring& back, const wchar_t* name, const wchar_t* altName) {
  SBackSaveInfo* scene = FindSceneRecord(parent);
  if (!scene) return;
  scene->ClearFlag5ForChild(back, name, altName);
}

// Clearing is its own operation of the record and is not routed through SetSceneState with 0,
// which would also add a missing scene.
void SUserInfo::ClearSceneState(const std::wstring& back, const wchar_t* name, const wchar_t* altName) {
  SBackSaveInfo* scene = FindSceneRecord(back);
  if (!scene) return;
  scene->ClearState(name, altName);
}

void SUserInfo::ClearSceneStateInParent(const std::wstring& parent, const std::wstring& back, const wchar_t* name, const wchar_t* altName) {
  SBackSaveInfo* scene = FindSceneRecord(parent);
  if (!scene) return;
  scene->ClearStateForChild(back, name, altName);
}

// May be called without checking for the scene first, since the missing record is handled here.
void SUserInfo::ClearSceneInt(const std::wstring& back, const wchar_t* name, const wchar_t* altName) {
  SBackSaveInfo* scene = FindSceneRecord(back);
  if (!scene) return;
  scene->ClearInt(name, altName);
}

void SUserInfo::ClearSceneIntInParent(const std::wstring& parent, const std::wstring& back, const wchar_t* name, const wchar_t* altName) {
  SBackSaveInfo* scene = FindSceneRecord(parent);
  if (!scene) return;
  scene->ClearIntForChild(back, name, altName);
}

void SUserInfo::ClearSceneFloat(const std::wstring& back, const wchar_t* name, const wchar_t* altName) {
  SBackSaveInfo* scene = FindSceneRecord(back);
  if (!scene) return;
  scene->ClearFloat(name, altName);
}

void SUserInfo::ClearSceneFloatInParent(const std::wstring& parent, const std::wstring& back, const wchar_t* name, const wchar_t* altName) {
  SBackSaveInfo* scene = FindSceneRecord(parent);
  if (!scene) return;
  scene->ClearFloatForChild(back, name, altName);
}

// Takes no replacement value. To move a saved position, call SetScenePosition directly, with no
// clear needed by this layer beforehand.
void SUserInfo::ClearScenePosition(const std::wstring& back, const wchar_t* name, const wchar_t* altName) {
  SBackSaveInfo* scene = FindSceneRecord(back);
  if (!scene) return;
  scene->ClearPosition(name, altName);
}

void SUserInfo::ClearScenePositionInParent(const std::wstring& parent, const std::wstring& back, const wchar_t* name, const wchar_t* altName) {
  SBackSaveInfo* scene = FindSceneRecord(parent);
  if (!scene) return;
  scene->ClearPositionForChild(back, name, altName);
}

// The writing members use operator[], so the first write to a scene creates its record. The scene
// exists afterwards even when PutEntry returns false, so the result speaks of the entry and not of
// the scene.
bool SUserInfo::PutSceneEntry(const std::wstring& back, const SSaveInfoEntry& entry) {
  return mSceneSaveInfo[back].PutEntry(entry);
}

// Creates the parent's record when needed, so after a write for child "B" under a new parent "A",
// FindScene("A") is true while FindScene("B") is unchanged.
bool SUserInfo::PutSceneEntryInParent(const std::wstring& parent, const std::wstring& back, const SSaveInfoEntry& entry) {
  return mSceneSaveInfo[parent].PutEntryForChild(back, entry);
}

// flag is an int and is forwarded as given: this layer doesn't limit it to 0 and 1. The returned
// bool comes from the record.
bool SUserInfo::SetSceneFlag0(const std::wstring& back, const wchar_t* name, const wchar_t* altName, int flag) {
  return mSceneSaveInfo[back].SetFlag0(name, altName, flag);
}

// The argument order is parent, then back, and both are wide strings, so swapping them compiles
// and files the flag under the wrong scene.
bool SUserInfo::SetSceneFlag0InParent(const std::wstring& parent, const std::wstring& back, const wchar_t* name, const wchar_t* altName, int flag) {
  return mSceneSaveInfo[parent].SetFlag0ForChild(back, name, altName, flag);
}

bool SUserInfo::SetSceneFlag1(const std::wstring& back, const wchar_t* name, const wchar_t* altName, int flag) {
  return mSceneSaveInfo[back].SetFlag1(name, altName, flag);
}

bool SUserInfo::SetSceneFlag1InParent(const std::wstring& parent, const std::wstring& back, const wchar_t* name, const wchar_t* altName, int flag) {
  return mSceneSaveInfo[parent].SetFlag1ForChild(back, name, altName, flag);
}

bool SUserInfo::SetSceneFlag2(const std::wstring& back, const wchar_t* name, const wchar_t* altName, int flag) {
  return mSceneSaveInfo[back].SetFlag2(name, altName, flag);
}

bool SUserInfo::SetSceneFlag2InParent(const std::wstring& parent, const std::wstring& back, const wchar_t* name, const wchar_t* altName, int flag) {
  return mSceneSaveInfo[parent].SetFlag2ForChild(back, name, altName, flag);
}

bool SUserInfo::SetSceneFlag3(const std::wstring& back, const wchar_t* name, const wchar_t* altName, int flag) {
  return mSceneSaveInfo[back].SetFlag3(name, altName, flag);
}

bool SUserInfo::SetSceneFlag3InParent(const std::wstring& parent, const std::wstring& back, const wchar_t* name, const wchar_t* altName, int flag) {
  return mSceneSaveInfo[parent].SetFlag3ForChild(back, name, altName, flag);
}

bool SUserInfo::SetSceneFlag4(const std::wstring& back, const wchar_t* name, const wchar_t* altName, int flag) {
  return mSceneSaveInfo[back].SetFlag4(name, altName, flag);
}

bool SUserInfo::SetSceneFlag4InParent(const std::wstring& parent, const std::wstring& back, const wchar_t* name, const wchar_t* altName, int flag) {
  return mSceneSaveInfo[parent].SetFlag4ForChild(back, name, altName, flag);
}

bool SUserInfo::SetSceneFlag5(const std::wstring& back, const wchar_t* name, const wchar_t* altName, int flag) {
  return mSceneSaveInfo[back].SetFlag5(name, altName, flag);
}

bool SUserInfo::SetSceneFlag5InParent(const std::wstring& parent, const std::wstring& back, const wchar_t* name, const wchar_t* altName, int flag) {
  return mSceneSaveInfo[parent].SetFlag5ForChild(back, name, altName, flag);
}

// Takes a signed state, whereas GetSceneState gives an unsigned one. The value isn't checked here.
bool SUserInfo::SetSceneState(const std::wstring& back, const wchar_t* name, const wchar_t* altName, int state) {
  return mSceneSaveInfo[back].SetState(name, altName, state);
}

bool SUserInfo::SetSceneStateInParent(const std::wstring& parent, const std::wstring& back, const wchar_t* name, const wchar_t* altName, int state) {
  return mSceneSaveInfo[parent].SetStateForChild(back, name, altName, state);
}

// Creates the scene on first use, so no GetOrCreateScene call is needed before it.
bool SUserInfo::SetSceneInt(const std::wstring& back, const wchar_t* name, const wchar_t* altName, int value) {
  return mSceneSaveInfo[back].SetInt(name, altName, value);
}

bool SUserInfo::SetSceneIntInParent(const std::wstring& parent, const std::wstring& back, const wchar_t* name, const wchar_t* altName, int value) {
  return mSceneSaveInfo[parent].SetIntForChild(back, name, altName, value);
}

bool SUserInfo::SetSceneFloat(const std::wstring& back, const wchar_t* name, const wchar_t* altName, float value) {
  return mSceneSaveInfo[back].SetFloat(name, altName, value);
}

bool SUserInfo::SetSceneFloatInParent(const std::wstring& parent, const std::wstring& back, const wchar_t* name, const wchar_t* altName, float value) {
  return mSceneSaveInfo[parent].SetFloatForChild(back, name, altName, value);
}

// The vector is taken by const reference and handed on whole, so the three components are set in
// one operation of the record.
bool SUserInfo::SetScenePosition(const std::wstring& back, const wchar_t* name, const wchar_t* altName, const qvrmath::Vec3<float>& value) {
  return mSceneSaveInfo[back].SetPosition(name, altName, value);
}

bool SUserInfo::SetScenePositionInParent(const std::wstring& parent, const std::wstring& back, const wchar_t* name, const wchar_t* altName, const qvrmath::Vec3<float>& value) {
  return mSceneSaveInfo[parent].SetPositionForChild(back, name, altName, value);
}

// Removes one entry, not the scene: the record stays in the map even if that was its last entry.
// Because of operator[] the name has a record after the call in every case, unlike after the Clear
// members.
bool SUserInfo::RemoveSceneEntry(const std::wstring& back, const wchar_t* name, const wchar_t* altName) {
  return mSceneSaveInfo[back].RemoveEntry(name, altName);
}

// The parent's record is found or made by operator[] in the same way, and the child's name is left
// to RemoveEntryForChild.
bool SUserInfo::RemoveSceneEntryInParent(const std::wstring& parent, const std::wstring& back, const wchar_t* name, const wchar_t* altName) {
  return mSceneSaveInfo[parent].RemoveEntryForChild(back, name, altName);
}
// Looks for the record only, so a scene whose record holds no entries still counts as found. It
// uses find directly because this member is const and FindSceneRecord is not.
bool SUserInfo::FindScene(const std::wstring& back) const {
  return mSceneSaveInfo.find(back) != mSceneSaveInfo.end();
}

// Both levels must exist. The && stops at an unknown parent, which keeps the end iterator from
// being dereferenced, and count looks for the child without adding it.
bool SUserInfo::FindSceneInParent(const std::wstring& parent, const std::wstring& back) const {
  auto it = mSceneSaveInfo.find(parent);
  return it != mSceneSaveInfo.end() && it->second.mChildren.count(back) != 0;
}

// The ref is tied to this object by pointer and to the scene by name, so it must not be used after
// this object is gone or moved elsewhere.
CSceneSaveRef SUserInfo::GetOrCreateScene(const std::wstring& back) {
  // The expression is there for its side effect: operator[] inserts the record if it is missing
  // and leaves an existing one as it is. Without it FindScene would stay false until the ref was
  // first used.
  mSceneSaveInfo[back];
  return CSceneSaveRef(this, std::wstring(), back, false);
}

// The ref carries both names and the true flag, which makes its Record() go to the child and its
// Scene() to the parent.
CSceneSaveRef SUserInfo::GetOrCreateSceneInParent(const std::wstring& parent,
                                                  const std::wstring& back) {
  SBaseSaveInfo* child = nullptr;
  // The parent is added first if it is missing, then asked for the child. The pointer received is
  // not kept, since the ref looks the child up again by name.
  mSceneSaveInfo[parent].GetBackInfo(back, &child);
  return CSceneSaveRef(this, parent, back, true);
}

// Erasing an unknown name does nothing. The record goes with its mOwn part and its mChildren, so
// the state of scenes kept under it is lost too.
void SUserInfo::RemoveScene(const std::wstring& back) { mSceneSaveInfo.erase(back); }

// Uses find so that removing from an unknown parent doesn't create that parent.
void SUserInfo::RemoveSceneInParent(const std::wstring& parent, const std::wstring& back) {
  auto it = mSceneSaveInfo.find(parent);
  // Only the child is erased. The parent's own part and its other children stay, and the parent
  // remains even when this was its last child.
  if (it != mSceneSaveInfo.end()) it->second.mChildren.erase(back);
}
