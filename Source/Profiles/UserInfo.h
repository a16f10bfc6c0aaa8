#pragma once
// One player profile: name, settings, place in the story, the saved state of the world
// and the records that outlive a restart of the story, with its binary file form.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "qvrmath/Vec3.h"
#include "Profiles/GameProgress.h"
#include "Profiles/SaveInfo.h"

class CByteReader;
class CByteWriter;
struct SUserInfo;

struct SUserCounter {
  std::wstring mName;
  int32_t mValue = 0;

  bool operator==(const SUserCounter&) const = default;
};

// A scene's saved-state record reached through its name on every use, so a scene that
// keeps one across a player change, a Clear or a copy over the profile never holds a
// dangling reference: it simply reaches the record of the profile as it is now.
class CSceneSaveRef {
 public:
  CSceneSaveRef() = default;
  CSceneSaveRef(SUserInfo* user, std::wstring parent, std::wstring back, bool inParent)
      : mUser(user), mParent(std::move(parent)), mBack(std::move(back)), mInParent(inParent) {}

  bool IsSet() const { return mUser != nullptr; }
  // The scene's record (for a region: its parent's), made empty when missing. For use
  // at once; do not keep the reference.
  SBackSaveInfo& Scene() const;
  // The record the scene's own objects go to: the scene's own entries, or for a region
  // its child record inside the parent's record.
  SBaseSaveInfo& Record() const;

 private:
  SUserInfo* mUser = nullptr;
  std::wstring mParent;
  std::wstring mBack;
  bool mInParent = false;
};

struct SUserInfo {
  static constexpr int32_t kFileVersion = 2;
  static constexpr size_t kNameUnits = 260;
  static constexpr size_t kLongNameUnits = 50;   // step, episode, location, cut-scene
  static constexpr size_t kItemNameUnits = 40;   // inventory
  static constexpr size_t kShortNameUnits = 30;  // everything else
  static constexpr uint32_t kSmallestScene = 68;
  static constexpr uint32_t kCounterSize = 84;
  static constexpr uint32_t kNamedValueSize = 64;
  static constexpr uint32_t kShortNameSize = 60;

  std::wstring mName;
  std::wstring mStepName;
  std::wstring mEpisodName;
  SGameProgress mGameProgress;
  CReusingMap<std::wstring, SBackSaveInfo> mSceneSaveInfo;
  std::vector<SUserCounter> mCounters;
  std::map<std::wstring, int32_t> mNamedValues;
  float mSoundVolume = 1.0f;
  float mEffectVolume = 1.0f;
  float mMusicVolume = 1.0f;
  int32_t mTutorialTipsOn = 1;
  int32_t mSystemCursor = 0;
  int32_t mScreenWidth = 0;
  int32_t mScreenHeight = 0;
  int32_t mWide = 0;
  int32_t mFullScreen = 0;
  std::wstring mAfterHogPredmet;
  int32_t mRolikEndedInBack17 = 0;
  std::vector<std::wstring> mDnevnikPages;
  int32_t mDnevnikCurrentPage = 0;
  std::vector<std::wstring> mMapLevels;
  std::wstring mMapCurrentLocation;
  std::wstring mCurrentRolik;
  int32_t mDifficulty = 0;
  int32_t mGhostCount = 0;
  int32_t mGhostCountMax = 0;
  int32_t mReserved = 0;
  int32_t mMapOpened = 0;
  int32_t mMapAvailable = 0;
  int32_t mMapShowActions = 1;
  int32_t mMapExtraSwitch = 1;
  float mHintTimer = 0.0f;
  float mHogHintTimer = 0.0f;
  float mSkipTimer = 0.0f;
  std::array<uint32_t, 4> mReservedWords{};
  int32_t mMusicTrack = -1;
  float mMusicLevel = 1.0f;
  float mMusicRestartTimer = -1.0f;
  std::vector<std::wstring> mFinishedMiniGames;
  std::vector<std::wstring> mSeenRoliki;

  // Resets one run through the story; keeps name, settings, difficulty, the highest
  // ghost count, the two map switches, the reserved words and the two lists.
  void Clear();

  // The profile file. A profile with an empty name writes nothing and succeeds.
  bool WriteToFile(CByteWriter& out) const;
  bool WriteToFile(std::vector<uint8_t>& bytes) const;
  // Clears, then reads a whole profile file; false on a wrong version, a short read, a
  // count the rest cannot hold or an empty name (such a file could never be saved).
  bool ReadFromFile(CByteReader& in);
  bool ReadFromFile(const uint8_t* data, size_t size);

  bool HasCounter(const std::wstring& name) const;
  bool SetCounter(const std::wstring& name, int32_t value);
  bool RemoveCounter(const std::wstring& name);
  bool HasFinishedMiniGame(const std::wstring& id) const;
  bool HasSeenRolik(const std::wstring& name) const;

  // Scene saved state (of the current player). "find" members create nothing when the
  // scene (for the InParent twins: the parent) has no record; setters, PutSceneEntry
  // and RemoveSceneEntry make it.
  bool HasSceneEntry(const std::wstring& back, const wchar_t* name, const wchar_t* altName);
  bool HasSceneEntryInParent(const std::wstring& parent, const std::wstring& back, const wchar_t* name, const wchar_t* altName);
  bool GetSceneEntry(const std::wstring& back, SSaveInfoEntry& entry);
  bool GetSceneEntryInParent(const std::wstring& parent, const std::wstring& back, SSaveInfoEntry& entry);
  bool GetSceneFlag0(const std::wstring& back, const wchar_t* name, const wchar_t* altName, int& out);
  bool GetSceneFlag0InParent(const std::wstring& parent, const std::wstring& back, const wchar_t* name, const wchar_t* altName, int& out);
  bool GetSceneFlag1(const std::wstring& back, const wchar_t* name, const wchar_t* altName, int& out);
  bool GetSceneFlag1InParent(const std::wstring& parent, const std::wstring& back, const wchar_t* name, const wchar_t* altName, int& out);
  bool GetSceneFlag2(const std::wstring& back, const wchar_t* name, const wchar_t* altName, int& out);
  bool GetSceneFlag2InParent(const std::wstring& parent, const std::wstring& back, const wchar_t* name, const wchar_t* altName, int& out);
  bool GetSceneFlag3(const std::wstring& back, const wchar_t* name, const wchar_t* altName, int& out);
  bool GetSceneFlag3InParent(const std::wstring& parent, const std::wstring& back, const wchar_t* name, const wchar_t* altName, int& out);
  bool GetSceneFlag4(const std::wstring& back, const wchar_t* name, const wchar_t* altName, int& out);
  bool GetSceneFlag4InParent(const std::wstring& parent, const std::wstring& back, const wchar_t* name, const wchar_t* altName, int& out);
  bool GetSceneFlag5(const std::wstring& back, const wchar_t* name, const wchar_t* altName, int& out);
  bool GetSceneFlag5InParent(const std::wstring& parent, const std::wstring& back, const wchar_t* name, const wchar_t* altName, int& out);
  bool GetSceneState(const std::wstring& back, const wchar_t* name, const wchar_t* altName, unsigned& out);
  bool GetSceneStateInParent(const std::wstring& parent, const std::wstring& back, const wchar_t* name, const wchar_t* altName, unsigned& out);
  bool GetSceneInt(const std::wstring& back, const wchar_t* name, const wchar_t* altName, int& out);
  bool GetSceneIntInParent(const std::wstring& parent, const std::wstring& back, const wchar_t* name, const wchar_t* altName, int& out);
  bool GetSceneFloat(const std::wstring& back, const wchar_t* name, const wchar_t* altName, float& out);
  bool GetSceneFloatInParent(const std::wstring& parent, const std::wstring& back, const wchar_t* name, const wchar_t* altName, float& out);
  bool GetScenePosition(const std::wstring& back, const wchar_t* name, const wchar_t* altName, qvrmath::Vec3<float>& out);
  bool GetScenePositionInParent(const std::wstring& parent, const std::wstring& back, const wchar_t* name, const wchar_t* altName, qvrmath::Vec3<float>& out);
  void ClearSceneFlag0(const std::wstring& back, const wchar_t* name, const wchar_t* altName);
  void ClearSceneFlag0InParent(const std::wstring& parent, const std::wstring& back, const wchar_t* name, const wchar_t* altName);
  void ClearSceneFlag1(const std::wstring& back, const wchar_t* name, const wchar_t* altName);
  void ClearSceneFlag1InParent(const std::wstring& parent, const std::wstring& back, const wchar_t* name, const wchar_t* altName);
  void ClearSceneFlag2(const std::wstring& back, const wchar_t* name, const wchar_t* altName);
  void ClearSceneFlag2InParent(const std::wstring& parent, const std::wstring& back, const wchar_t* name, const wchar_t* altName);
  void ClearSceneFlag3(const std::wstring& back, const wchar_t* name, const wchar_t* altName);
  void ClearSceneFlag3InParent(const std::wstring& parent, const std::wstring& back, const wchar_t* name, const wchar_t* altName);
  void ClearSceneFlag4(const std::wstring& back, const wchar_t* name, const wchar_t* altName);
  void ClearSceneFlag4InParent(const std::wstring& parent, const std::wstring& back, const wchar_t* name, const wchar_t* altName);
  void ClearSceneFlag5(const std::wstring& back, const wchar_t* name, const wchar_t* altName);
  void ClearSceneFlag5InParent(const std::wstring& parent, const std::wstring& back, const wchar_t* name, const wchar_t* altName);
  void ClearSceneState(const std::wstring& back, const wchar_t* name, const wchar_t* altName);
  void ClearSceneStateInParent(const std::wstring& parent, const std::wstring& back, const wchar_t* name, const wchar_t* altName);
  void ClearSceneInt(const std::wstring& back, const wchar_t* name, const wchar_t* altName);
  void ClearSceneIntInParent(const std::wstring& parent, const std::wstring& back, const wchar_t* name, const wchar_t* altName);
  void ClearSceneFloat(const std::wstring& back, const wchar_t* name, const wchar_t* altName);
  void ClearSceneFloatInParent(const std::wstring& parent, const std::wstring& back, const wchar_t* name, const wchar_t* altName);
  void ClearScenePosition(const std::wstring& back, const wchar_t* name, const wchar_t* altName);
  void ClearScenePositionInParent(const std::wstring& parent, const std::wstring& back, const wchar_t* name, const wchar_t* altName);
  bool PutSceneEntry(const std::wstring& back, const SSaveInfoEntry& entry);
  bool PutSceneEntryInParent(const std::wstring& parent, const std::wstring& back, const SSaveInfoEntry& entry);
  bool SetSceneFlag0(const std::wstring& back, const wchar_t* name, const wchar_t* altName, int flag);
  bool SetSceneFlag0InParent(const std::wstring& parent, const std::wstring& back, const wchar_t* name, const wchar_t* altName, int flag);
  bool SetSceneFlag1(const std::wstring& back, const wchar_t* name, const wchar_t* altName, int flag);
  bool SetSceneFlag1InParent(const std::wstring& parent, const std::wstring& back, const wchar_t* name, const wchar_t* altName, int flag);
  bool SetSceneFlag2(const std::wstring& back, const wchar_t* name, const wchar_t* altName, int flag);
  bool SetSceneFlag2InParent(const std::wstring& parent, const std::wstring& back, const wchar_t* name, const wchar_t* altName, int flag);
  bool SetSceneFlag3(const std::wstring& back, const wchar_t* name, const wchar_t* altName, int flag);
  bool SetSceneFlag3InParent(const std::wstring& parent, const std::wstring& back, const wchar_t* name, const wchar_t* altName, int flag);
  bool SetSceneFlag4(const std::wstring& back, const wchar_t* name, const wchar_t* altName, int flag);
  bool SetSceneFlag4InParent(const std::wstring& parent, const std::wstring& back, const wchar_t* name, const wchar_t* altName, int flag);
  bool SetSceneFlag5(const std::wstring& back, const wchar_t* name, const wchar_t* altName, int flag);
  bool SetSceneFlag5InParent(const std::wstring& parent, const std::wstring& back, const wchar_t* name, const wchar_t* altName, int flag);
  bool SetSceneState(const std::wstring& back, const wchar_t* name, const wchar_t* altName, int state);
  bool SetSceneStateInParent(const std::wstring& parent, const std::wstring& back, const wchar_t* name, const wchar_t* altName, int state);
  bool SetSceneInt(const std::wstring& back, const wchar_t* name, const wchar_t* altName, int value);
  bool SetSceneIntInParent(const std::wstring& parent, const std::wstring& back, const wchar_t* name, const wchar_t* altName, int value);
  bool SetSceneFloat(const std::wstring& back, const wchar_t* name, const wchar_t* altName, float value);
  bool SetSceneFloatInParent(const std::wstring& parent, const std::wstring& back, const wchar_t* name, const wchar_t* altName, float value);
  bool SetScenePosition(const std::wstring& back, const wchar_t* name, const wchar_t* altName, const qvrmath::Vec3<float>& value);
  bool SetScenePositionInParent(const std::wstring& parent, const std::wstring& back, const wchar_t* name, const wchar_t* altName, const qvrmath::Vec3<float>& value);
  bool RemoveSceneEntry(const std::wstring& back, const wchar_t* name, const wchar_t* altName);
  bool RemoveSceneEntryInParent(const std::wstring& parent, const std::wstring& back, const wchar_t* name, const wchar_t* altName);

  bool FindScene(const std::wstring& back) const;
  bool FindSceneInParent(const std::wstring& parent, const std::wstring& back) const;
  // Makes the record(s) when missing and hands out a name-based reference to them.
  CSceneSaveRef GetOrCreateScene(const std::wstring& back);
  CSceneSaveRef GetOrCreateSceneInParent(const std::wstring& parent, const std::wstring& back);
  void RemoveScene(const std::wstring& back);
  void RemoveSceneInParent(const std::wstring& parent, const std::wstring& back);

  bool operator==(const SUserInfo&) const = default;

 private:
  SBackSaveInfo* FindSceneRecord(const std::wstring& back);
};

// The current player's profile, for the whole run.
extern SUserInfo gCurrentUser;
