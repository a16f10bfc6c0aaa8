#pragma once
// Scripted action records as the episode files give them, the code tables of their
// verbs and types, and the reader of an Actions block.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Profiles/ReusingMap.h"

class TiXmlElement;

// Answered by every parser for a text outside its table, and held by new records.
constexpr int32_t kInvalidActionCode = static_cast<int32_t>(0xff000000u);

// The verbs of an action command (SActionCommand::verb), with the names the action files give
// them ("Run", "Start" and "Play" are one verb). The scene's interpreter
// (CBaseBack::ExecuteActionStep) and the episode's executor (CBaseEpisod::ExecuteCommand) both
// switch on these.
enum EActionVerb : int32_t {
  kVerbVisible = 0, kVerbOpen = 1, kVerbAdd = 2, kVerbDelete = 3, kVerbRun = 4, kVerbCursor = 5, kVerbUpdate = 6,
  kVerbVisibleMask = 7, kVerbStop = 8, kVerbClose = 9, kVerbRender2D = 10, kVerbTopRender = 11,
  kVerbSetTextTips = 12, kVerbOpenAlwaysPick = 13, kVerbSinhronize = 14, kVerbLoadTexture = 15,
  kLastVerb = kVerbLoadTexture,
};

// The object types of an action command (SActionCommand::type), named as in the action files
// ("Sadanie_simple" is kTypeSimple, "Sadanie_complex_kusok" kTypeKusok).
enum EActionType : int32_t {
  kTypeObjTri = 0, kTypeObj = 1, kTypeSimple = 2, kTypeComplex = 3, kTypeMiniGame = 4, kTypeDialog = 5,
  kTypeBeginAction = 6, kTypeEnd = 7, kTypeRun = 8, kTypePredmet = 9, kTypePause = 10, kTypeCameraMove = 11,
  kTypeLevel = 12, kTypeAction = 13, kTypeActionE = 14, kTypeRegion = 15, kTypeBeg = 16, kTypePath = 17,
  kTypeParticle = 18, kTypeRolik = 21, kTypeSetType = 23, kTypeSetPredmet = 24, kTypeTopText = 25, kTypeSound = 27,
  kTypeGamePanel = 31, kTypePage = 34, kTypeMapLevel = 35, kTypeMusic = 36, kTypeKusok = 38, kTypeHint = 44,
  kTypeBackMainMenu = 45,
  // Effect objects and sounds.
  kTypeMoveTexture = 19, kTypeAnimModelLoop = 20, kTypeAnimation = 22, kTypeAmbientSound = 26, kTypeMusik = 28,
  kTypeVideoObj = 29, kTypeMaxAnim = 30, kTypeParticleEffect = 32, kTypeAnimationList = 33, kTypeMorf = 37,
  kTypeAmbientSoundGroup = 39, kTypeTruncateAlpha = 40, kTypeFrameAnim = 41, kTypeMoveSpline = 42,
  kTypeGlobalAmbientSound = 43,
  kLastType = kTypeBackMainMenu,
};

struct SActionCommand {
  int32_t verb;
  int32_t type;
  std::wstring par1, par2, par3, par4;
  int32_t par_i1, par_i2, par_i3, par_i4;
  float par_f1, par_f2, par_f3;
  float delay;  // seconds still to wait; set when the command starts, never read from a file
  float time;   // the least delay, never below 0
  float time2;  // width of the random part of the delay
  std::wstring key_tips;

  SActionCommand() { Clear(); }
  void Clear();
  void Assign(const SActionCommand& other);
  // True when every field that mask selects equals the other's (bit 0x1 verb ... 0x8000
  // key_tips); the delay is never compared.
  bool Matches(const SActionCommand& other, int32_t mask) const;
  // Draws a fresh delay: time2 * RandomUnit() + time.
  void StartDelay();

  bool operator==(const SActionCommand&) const = default;
};

struct SActionCondition {
  int32_t verb = kInvalidActionCode;
  int32_t type = kInvalidActionCode;
  std::wstring par1, par2, par3, par4;
  int32_t par_i1 = 0;

  bool operator==(const SActionCondition&) const = default;
};

struct SActionIf {
  std::vector<SActionCondition> conditions;
  std::vector<SActionCommand> commands;
  int32_t Ret = 0;

  bool operator==(const SActionIf&) const = default;
};

struct SActionInfo {
  std::wstring Name;
  int32_t Ref = 1;
  int32_t Ret = 1;
  std::vector<SActionIf> ifs;
  std::vector<SActionCommand> commands;

  bool operator==(const SActionInfo&) const = default;
};

using SActionMap = CReusingMap<std::wstring, SActionInfo>;

// Code tables; names compare without regard to case; kInvalidActionCode otherwise.
int32_t ParseActionVerb(std::wstring_view text);
int32_t ParseObjectType(std::wstring_view text);
int32_t ParseConditionVerb(std::wstring_view text);
int32_t ParseConditionType(std::wstring_view text);

// Fills actions from the first Actions child of element (emptied first when clear is
// set). Bad entries are skipped one by one with an error naming file; an action already
// in the map is never replaced.
void LoadSadanieActions(const TiXmlElement* element, SActionMap& actions,
                        const std::wstring& file, bool clear);
