#pragma once
// The command registry: the menus register plain callbacks by name ("MainBCPlay"), the
// form files name them on their controls, and the controls run them by name when clicked.
// Names compare without regard to case.
#include <string>
#include <string_view>
#include <unordered_map>

namespace qvrgame {

class CGameCore;

using ScriptCommand = void (*)();
using ScriptCommandIndex = void (*)(int index);  // list boxes pass the item index

class CScriptFunctions {
 public:
  // Registers (or replaces) a command; false for an empty name or a null callback.
  bool AddCommand(const wchar_t* name, ScriptCommand command);
  bool AddCommand(const wchar_t* name, ScriptCommandIndex command);
  void RemoveCommand(std::wstring_view name);
  bool HasCommand(std::wstring_view name) const;
  // Runs the command; false when nothing is registered under the name. A command taking
  // an index gets `index`; one without ignores it.
  bool Run(std::wstring_view name, int index = -1) const;
  void Clear() { mCommands.clear(); }
  size_t Count() const { return mCommands.size(); }

 private:
  struct SCommand {
    ScriptCommand mPlain = nullptr;
    ScriptCommandIndex mIndexed = nullptr;
  };
  std::unordered_map<std::wstring, SCommand> mCommands;  // by folded name
};

// The registry the forms of a game core use: the core's own once it carries one, else
// one registry shared by the process.
CScriptFunctions* GetScriptFunctions(CGameCore* core);

}  // namespace qvrgame
