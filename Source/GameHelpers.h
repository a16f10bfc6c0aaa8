#pragma once
// Small helpers shared by the whole game: the one random generator, text splitting
// and path splitting.
#include <string>
#include <string_view>
#include <vector>

// The game's random generator: 15-bit values (0..32767) like the Windows C library's
// rand(), whose formulas the game's effects and scenes are written for. Seeded once
// from the time at start-up; tests seed it with a fixed value.
void RandomSeed(unsigned seed);
int Random15();
// Random15() / 32767 as a float: 0 to 1, both ends possible.
float RandomUnit();

// Empties parts, then appends each run of characters that are not in delimiters.
// Leading and repeated delimiters give no element; a text that ends with delimiters
// (or consists of them) gives one final empty element; an empty text gives none.
void SplitString(std::wstring_view text, std::wstring_view delimiters,
                 std::vector<std::wstring>& parts);

// Splits a path as Windows' _wsplitpath does, with '\' and '/' both separators:
// drive ("C:" when the second character is ':'), folder (up to and including the last
// separator), name, and extension (from the last '.' of the file part on). Each part
// is stored where a pointer is given.
void SplitPathW(std::wstring_view path, std::wstring* drive, std::wstring* folder,
                std::wstring* name, std::wstring* extension);
// The same split: folder receives drive and folder, file name and extension.
void SplitModulePath(std::wstring_view path, std::wstring* folder, std::wstring* file);
