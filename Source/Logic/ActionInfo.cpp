/*
 * Turns the "Actions" block of an XML element into a map of named actions. LoadSadanieActions
 * walks the Action elements and sorts their children into plain commands, read by ReadCommand, and
 * if blocks, read by ReadIfBlock; both rely on the name tables to turn text into codes. An element
 * that cannot be used is logged and skipped while the rest of the file still loads. The methods of
 * SActionCommand serve the loaded commands afterwards: Matches compares two of them field by
 * field, and StartDelay sets the delay that a timed queue counts down.
 */
#include "Logic/ActionInfo.h"

#include "GameHelpers.h"
#include "Logic/LogicLog.h"
#include "Text/WideText.h"
#include "Xml/TinyXmlWide.h"

namespace {

struct SCodeName {
  int32_t code;
  const wchar_t* name;
};

// Run, Start and Play share one code, so a loaded command no longer tells which word the file
// used.
const SCodeName kActionVerbs[] = {
    {kVerbVisible, L"Visible"},         {kVerbOpen, L"Open"},
    {kVerbAdd, L"Add"},                 {kVerbDelete, L"Delete"},
    {kVerbRun, L"Run"},                 {kVerbRun, L"Start"},
    {kVerbRun, L"Play"},                {kVerbCursor, L"Cursor"},
    {kVerbUpdate, L"Update"},           {kVerbVisibleMask, L"VisibleMask"},
    {kVerbStop, L"Stop"},               {kVerbClose, L"Close"},
    {kVerbRender2D, L"Render2D"},       {kVerbTopRender, L"TopRender"},
    {kVerbSetTextTips, L"SetTextTips"}, {kVerbOpenAlwaysPick, L"OpenAlwaysPick"},
    {kVerbSinhronize, L"Sinhronize"},   {kVerbLoadTexture, L"LoadTexture"},
};

// Lookup reads the code and not the row's position, so rows may be reordered but numbers may not
// be changed freely: kTypeAction and kTypeActionE are compared with these values when a queue is
// flushed. "Musik" (28) and "Music" (36) are separate types.
const SCodeName kObjectTypes[] = {
    {0, L"ObjTri"},          {1, L"Obj"},
    {2, L"Sadanie_simple"},  {3, L"Sadanie_complex"},
    {4, L"MiniGame"},        {5, L"Dialog"},
    {6, L"BeginAction"},     {7, L"End"},
    {8, L"Run"},             {9, L"Predmet"},
    {10, L"Pause"},          {11, L"CameraMove"},
    {12, L"Level"},          {13, L"Action"},
    {14, L"ActionE"},        {15, L"Region"},
    {16, L"Beg"},            {17, L"Path"},
    {18, L"Particle"},       {19, L"MoveTexture"},
    {20, L"AnimModelLoop"},  {21, L"Rolik"},
    {22, L"Animation"},      {23, L"SetType"},
    {24, L"SetPredmet"},     {25, L"TopText"},
    {26, L"AmbientSound"},   {27, L"Sound"},
    {28, L"Musik"},          {29, L"VideoObj"},
    {30, L"MaxAnim"},        {31, L"GamePanel"},
    {32, L"ParticleEffect"}, {33, L"AnimationList"},
    {34, L"Page"},           {35, L"MapLevel"},
    {36, L"Music"},          {37, L"Morf"},
    {38, L"Sadanie_complex_kusok"}, {39, L"AmbientSoundGroup"},
    {40, L"TruncateAlpha"},  {41, L"FrameAnim"},
    {42, L"MoveSpline"},     {43, L"GlobalAmbientSound"},
    {44, L"Hint"},           {45, L"BackMainMenu"},
};

const SCodeName kConditionVerbs[] = {
    {0, L"Visible"},  {1, L"Open"},    {2, L"Delete"},        {3, L"Exist"},
    {4, L"NoVisible"}, {5, L"NoOpen"}, {6, L"NoDelete"},      {7, L"NoExist"},
    {8, L"CountRestKus"}, {9, L"Cursor"}, {10, L"Update"},    {11, L"NoUpdate"},
    {12, L"RefQual"}, {13, L"RefNoQual"},
};

// Conditions have a numbering of their own: "Predmet" is 5 here but 9 among the object types, so a
// condition's type must not be compared with a command's.
const SCodeName kConditionTypes[] = {
    {0, L"ObjTri"},         {1, L"Obj"},         {2, L"Sadanie_simple"},
    {3, L"Sadanie_complex"}, {4, L"BeginAction"}, {5, L"Predmet"},
};

// Scans from the top without regard to case and returns the first hit; text that is in no row,
// empty text included, gives kInvalidActionCode.
template <size_t N>
int32_t Lookup(const SCodeName (&table)[N], std::wstring_view text) {
  for (const SCodeName& entry : table) {
    if (text::EqualsNoCase(text, entry.name)) return entry.code;
  }
  return kInvalidActionCode;
}

// Reads one command element; false (with a message) when it has no usable Type.
bool ReadCommand(const TiXmlElement* element, int32_t verb, const std::wstring& file,
                 SActionCommand& command) {
  if (!HasAttributeUpper(element, "Type")) {
    LOGIC_ERROR(L"No find Type action");
    return false;
  }
  const std::wstring typeText = AttributeUtf8(element, "Type");
  const int32_t type = ParseObjectType(typeText);
  if (type == kInvalidActionCode) {
    LOGIC_ERROR(L"Invalid action type = %s file %s", typeText.c_str(), file.c_str());
    return false;
  }
  // Reached only with a valid type, so a failed read leaves the caller's command untouched. Clear
  // also resets delay, which has no attribute in the file.
  command.Clear();
  command.verb = verb;
  command.type = type;
  command.par1 = AttributeUtf8(element, "par1");
  command.par2 = AttributeUtf8(element, "par2");
  command.par3 = AttributeUtf8(element, "par3");
  command.par4 = AttributeUtf8(element, "par4");
  command.par_i1 = AttributeInt(element, "par_i1", 0);
  command.par_i2 = AttributeInt(element, "par_i2", 0);
  command.par_i3 = AttributeInt(element, "par_i3", 0);
  command.par_i4 = AttributeInt(element, "par_i4", 0);
  command.par_f1 = AttributeFloat(element, "par_f1", 0.0f);
  command.par_f2 = AttributeFloat(element, "par_f2", 0.0f);
  command.par_f3 = AttributeFloat(element, "par_f3", 0.0f);
  float time = AttributeFloat(element, "time", 0.0f);
  if (time < 0.0f) time = 0.0f;
  float time2 = AttributeFloat(element, "time2", 0.0f);
  command.time = time;
  // The file gives the latest time, but the field keeps the width of the range: time 2 and time2 5
  // store 2 and 3. A missing or non-positive time2 stores 0, which makes the delay exactly time.
  command.time2 = time2 > 0.0f ? time2 - time : 0.0f;
  command.key_tips = AttributeUtf8(element, "key_tips");
  return true;
}

void ReadIfBlock(const TiXmlElement* element, const std::wstring& file, SActionIf& block) {
  // Ret defaults to 0 for an if block but to 1 for an action.
  block.Ret = AttributeInt(element, "Ret", 0);
  for (const TiXmlElement* child = FirstChildElement(element); child;
       child = IterateChildrenElement(element, child)) {
    const std::wstring tag = ValueUtf8(child);
    if (text::EqualsNoCase(tag, L"Actions")) {
      // Inside an if block the tag is not tested: an unknown verb stays as the invalid code.
      for (const TiXmlElement* cmd = FirstChildElement(child); cmd;
           cmd = IterateChildrenElement(child, cmd)) {
        SActionCommand command;
        // Several Actions children add to the same list, in file order.
        if (ReadCommand(cmd, ParseActionVerb(ValueUtf8(cmd)), file, command))
          block.commands.push_back(std::move(command));
      }
      continue;
    }
    SActionCondition condition;
    // An unknown condition tag is neither logged nor dropped; the condition is kept with the
    // invalid code as its verb.
    condition.verb = ParseConditionVerb(tag);
    // Type is optional for a condition, unlike for a command. An unknown Type drops this one
    // condition and the block keeps its others.
    if (HasAttributeUpper(child, "Type")) {
      const std::wstring typeText = AttributeUtf8(child, "Type");
      condition.type = ParseConditionType(typeText);
      if (condition.type == kInvalidActionCode) {
        LOGIC_ERROR(L"Invalid action if type = %s file %s", typeText.c_str(),
                         file.c_str());
        continue;
      }
    }
    condition.par1 = AttributeUtf8(child, "par1");
    condition.par2 = AttributeUtf8(child, "par2");
    condition.par3 = AttributeUtf8(child, "par3");
    condition.par4 = AttributeUtf8(child, "par4");
    condition.par_i1 = AttributeInt(child, "par_i1", 0);
    block.conditions.push_back(std::move(condition));
  }
}

}  // namespace

void SActionCommand::Clear() {
  verb = kInvalidActionCode;
  type = kInvalidActionCode;
  par1.clear();
  par2.clear();
  par3.clear();
  par4.clear();
  par_i1 = par_i2 = par_i3 = par_i4 = 0;
  par_f1 = par_f2 = par_f3 = 0.0f;
  delay = 0.0f;
  time = 0.0f;
  time2 = 0.0f;
  key_tips.clear();
}

void SActionCommand::Assign(const SActionCommand& other) { *this = other; }

// Each mask bit selects one field: 0x0007 compares verb, type and par1, and a mask of 0 matches
// any command. delay has no bit, so a command already counting down can still match its
// definition. Floats are compared exactly, and a NaN does not match even itself.
bool SActionCommand::Matches(const SActionCommand& other, int32_t mask) const {
  const uint32_t m = static_cast<uint32_t>(mask);
  if ((m & 0x0001) && verb != other.verb) return false;
  if ((m & 0x0002) && type != other.type) return false;
  if ((m & 0x0004) && par1 != other.par1) return false;
  if ((m & 0x0008) && par2 != other.par2) return false;
  if ((m & 0x0010) && par3 != other.par3) return false;
  if ((m & 0x0020) && par4 != other.par4) return false;
  if ((m & 0x0040) && par_i1 != other.par_i1) return false;
  if ((m & 0x0080) && par_i2 != other.par_i2) return false;
  if ((m & 0x0100) && par_i3 != other.par_i3) return false;
  if ((m & 0x0200) && par_i4 != other.par_i4) return false;
  if ((m & 0x0400) && !(par_f1 == other.par_f1)) return false;
  if ((m & 0x0800) && !(par_f2 == other.par_f2)) return false;
  if ((m & 0x1000) && !(par_f3 == other.par_f3)) return false;
  if ((m & 0x2000) && !(time == other.time)) return false;
  // Compares the stored width, not the file's value: time 1 with time2 3 and time 2 with time2 4
  // both hold 2 here and differ in time alone.
  if ((m & 0x4000) && !(time2 == other.time2)) return false;
  if ((m & 0x8000) && key_tips != other.key_tips) return false;
  return true;
}

// Picks a moment in the range kept by ReadCommand: with time 2 and a width of 3, a random factor
// of 0.5 gives 3.5 seconds. Each call draws anew, so a repeated command can wait a different time.
void SActionCommand::StartDelay() { delay = time2 * RandomUnit() + time; }

int32_t ParseActionVerb(std::wstring_view t) { return Lookup(kActionVerbs, t); }
int32_t ParseObjectType(std::wstring_view t) { return Lookup(kObjectTypes, t); }
int32_t ParseConditionVerb(std::wstring_view t) { return Lookup(kConditionVerbs, t); }
int32_t ParseConditionType(std::wstring_view t) { return Lookup(kConditionTypes, t); }

void LoadSadanieActions(const TiXmlElement* element, SActionMap& actions,
                        const std::wstring& file, bool clear) {
  // Clearing comes before the null test, so a missing element still empties the map when clear is
  // set. Without clear the new actions join those already there, and names already present keep
  // their old action.
  if (clear) actions.clear();
  if (!element) return;
  const TiXmlElement* block = FirstChildElementUpper(element, "Actions");
  if (!block) return;
  for (const TiXmlElement* a = FirstChildElementUpper(block, "Action"); a;
       a = IterateChildrenElementUpper(block, "Action", a)) {
    if (!HasAttributeUpper(a, "Name")) {
      LOGIC_ERROR(L"LoadSadanieActions. No find attribute Name for teg Action.");
      continue;
    }
    SActionInfo info;
    info.Name = AttributeUtf8(a, "Name");
    info.Ref = AttributeInt(a, "Ref", 1);
    // Zero and negative counts are raised to 1.
    if (info.Ref < 1) info.Ref = 1;
    info.Ret = AttributeInt(a, "Ret", 1);
    for (const TiXmlElement* child = FirstChildElement(a); child;
         child = IterateChildrenElement(a, child)) {
      const std::wstring tag = ValueUtf8(child);
      const int32_t verb = ParseActionVerb(tag);
      // Verbs are tried before "if". Commands and if blocks go into two separate lists, so their
      // order relative to each other in the file is not kept; the order within each list is.
      if (verb != kInvalidActionCode) {
        SActionCommand command;
        if (ReadCommand(child, verb, file, command)) info.commands.push_back(std::move(command));
      } else if (text::EqualsNoCase(tag, L"if")) {
        SActionIf ifBlock;
        ReadIfBlock(child, file, ifBlock);
        // A block left without conditions, for instance because each had an unknown Type, is
        // dropped together with its commands.
        if (!ifBlock.conditions.empty()) info.ifs.push_back(std::move(ifBlock));
      } else {
        LOGIC_ERROR(L"Invalid action name");
      }
    }
    // An action with nothing to do is dropped unless its Ret is 0. As Ret defaults to 1, an empty
    // action has to state Ret="0" to be kept.
    if (info.commands.empty() && info.ifs.empty() && info.Ret != 0) continue;
    // The key is a copy because info, and its Name with it, is moved into the map in the same
    // call.
    std::wstring key = info.Name;
    actions.emplace(std::move(key), std::move(info));  // the first of a name stays
  }
}
