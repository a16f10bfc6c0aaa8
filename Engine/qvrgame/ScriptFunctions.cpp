/*
 * Keeps callbacks in a map under case-folded names and runs them on request. Both forms of
 * AddCommand fill the same map, so a name holds one callback, plain or indexed, and the later
 * registration wins.
 */
#include "qvrgame/ScriptFunctions.h"

#include "qvrgame/GameCore.h"

#include "qvrlog/Log.h"
#include "Text/WideText.h"

namespace qvrgame {

bool CScriptFunctions::AddCommand(const wchar_t* name, ScriptCommand command) {
  if (!name || !*name || !command) {
    LOG_WARNING(L"AddCommand: empty name or no callback (%s).", name ? name : L"");
    return false;
  }
  // Assigning the whole record also nulls the indexed pointer, so a name that was indexed before
  // can't run its old callback.
  mCommands[text::Fold(name)] = SCommand{command, nullptr};
  return true;
}

bool CScriptFunctions::AddCommand(const wchar_t* name, ScriptCommandIndex command) {
  if (!name || !*name || !command) {
    LOG_WARNING(L"AddCommand: empty name or no callback (%s).", name ? name : L"");
    return false;
  }
  mCommands[text::Fold(name)] = SCommand{nullptr, command};
  return true;
}

void CScriptFunctions::RemoveCommand(std::wstring_view name) { mCommands.erase(text::Fold(name)); }

bool CScriptFunctions::HasCommand(std::wstring_view name) const {
  return !name.empty() && mCommands.count(text::Fold(name)) != 0;
}

bool CScriptFunctions::Run(std::wstring_view name, int index) const {
  if (name.empty()) return false;
  const auto it = mCommands.find(text::Fold(name));
  if (it == mCommands.end()) return false;
  // A copy: the command may change the registry while it runs.
  const SCommand command = it->second;
  if (command.mPlain) command.mPlain();
  else if (command.mIndexed) command.mIndexed(index);
  // True means that a command was found and called; callbacks return nothing, so their own
  // failures don't show here.
  return true;
}

CScriptFunctions* GetScriptFunctions(CGameCore* core) {
  // Without a core (tools, tests of lone forms) forms share one registry.
  static CScriptFunctions shared;
  return core ? core->GetScript() : &shared;
}

}  // namespace qvrgame
