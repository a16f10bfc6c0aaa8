#pragma once
// The scene factories: the one place that names a scene class with rules in code. A level
// or region is chosen by its scene file name (file name only, without folder, compared
// without regard to case, first equal entry of the table wins); every other name makes the
// plain class. The caller owns the new object, loads it (LoadBack) and names it.
#include <span>
#include <string>

class CBaseLevel;
class CBaseRegion;
class CBaseEpisod;

CBaseLevel* CreateLevelByXml(const std::wstring& file);
CBaseRegion* CreateRegionByXml(const std::wstring& file);
// A new episode; the name is not used.
CBaseEpisod* CreateEpisod(const std::wstring& name);

// One row of a factory table: the scene file name, the class it makes (by name, for the
// log and tests) and how to make it.
template <class Base>
struct SSceneClass {
  const wchar_t* mFile;
  const char* mClass;
  Base* (*mCreate)();
};

using SLevelClass = SSceneClass<CBaseLevel>;
using SRegionClass = SSceneClass<CBaseRegion>;

// The tables in comparison order.
std::span<const SLevelClass> LevelClasses();
std::span<const SRegionClass> RegionClasses();
// The row that decides for this file name; null when the plain class is made.
const SLevelClass* FindLevelClass(const std::wstring& file);
const SRegionClass* FindRegionClass(const std::wstring& file);
