/*
 * Wraps the engine's random generator and splits texts and paths for the rest of the game. The
 * functions keep no state here, and SplitModulePath builds on SplitPathW, so both share one set of
 * separator rules.
 */
#include "GameHelpers.h"

#include "qvrcore/Random.h"

void RandomSeed(unsigned seed) { qvrcore::RandomSeed(seed); }
int Random15() { return qvrcore::Random15(); }

float RandomUnit() { return static_cast<float>(Random15()) / 32767.0f; }

void SplitString(std::wstring_view text, std::wstring_view delimiters,
                 std::vector<std::wstring>& parts) {
  parts.clear();
  if (text.empty()) return;
  size_t pos = 0;
  // With "," as delimiter, "a,,b," gives "a", "b" and "": after "b" one character is left, so the
  // loop runs once more and finds only delimiters.
  do {
    pos = text.find_first_not_of(delimiters, pos);
    if (pos == std::wstring_view::npos) pos = text.size();
    size_t end = text.find_first_of(delimiters, pos);
    if (end == std::wstring_view::npos) end = text.size();
    parts.emplace_back(text.substr(pos, end - pos));
    pos = end;
  } while (pos < text.size());
}

void SplitPathW(std::wstring_view path, std::wstring* drive, std::wstring* folder,
                std::wstring* name, std::wstring* extension) {
  std::wstring_view rest = path;
  std::wstring_view d;
  if (rest.size() >= 2 && rest[1] == L':') {
    d = rest.substr(0, 2);
    rest.remove_prefix(2);
  }
  const size_t lastSeparator = rest.find_last_of(L"\\/");
  std::wstring_view dir;
  if (lastSeparator != std::wstring_view::npos) {
    dir = rest.substr(0, lastSeparator + 1);
    rest.remove_prefix(lastSeparator + 1);
  }
  // Searched only after the folder is cut off, so a dot in a folder name never starts an
  // extension.
  const size_t dot = rest.rfind(L'.');
  std::wstring_view base = rest;
  std::wstring_view ext;
  if (dot != std::wstring_view::npos) {
    base = rest.substr(0, dot);
    ext = rest.substr(dot);
  }
  if (drive != nullptr) drive->assign(d);
  if (folder != nullptr) folder->assign(dir);
  if (name != nullptr) name->assign(base);
  if (extension != nullptr) extension->assign(ext);
}

void SplitModulePath(std::wstring_view path, std::wstring* folder, std::wstring* file) {
  std::wstring drive, dir, name, ext;
  SplitPathW(path, &drive, &dir, &name, &ext);
  // "C:\game\run.exe" gives "C:\game\" and "run.exe".
  if (folder != nullptr) *folder = drive + dir;
  if (file != nullptr) *file = name + ext;
}
