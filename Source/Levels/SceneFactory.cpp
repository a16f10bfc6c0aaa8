/*
 * Chooses which class to build for a scene file and returns a new object of it as its base type.
 * Two constant tables, one for levels and one for regions, pair file names with creating
 * functions; both are searched by the same template, and the create functions fall back to the
 * plain base class when no row matches. The lookup is separate from the creation, so the deciding
 * row can be asked for without building anything. Episodes have no table and always get the same
 * class.
 */
#include "Levels/SceneFactory.h"

#include "Levels/BaseLevel.h"
#include "Levels/BaseRegion.h"
#include "Levels/Level_1_MG.h"
#include "Levels/Level_10_MG.h"
#include "Levels/Level_22MG11.h"
#include "Levels/Level_23MG16.h"
#include "Levels/Level_5.h"
#include "Levels/Level_3_MG3.h"
#include "Levels/Level_1.h"
#include "Levels/Level_2.h"
#include "Levels/Level_2_Hog.h"
#include "Levels/Level_4_Hog.h"
#include "Levels/Level_4_MG.h"
#include "Levels/Level_10_MG2.h"
#include "Levels/Level_11_MG.h"
#include "Levels/Level_14_MG.h"
#include "Levels/Level_25_MG13.h"
#include "Levels/Level_39_MG24.h"
#include "Levels/Level_44MG4.h"
#include "Levels/Level_38_MG.h"
#include "Levels/Level_36_Hog.h"
#include "Levels/Level_47_MG.h"
#include "Regions/Region_1_1.h"
#include "Regions/Region_12_2.h"
#include "Regions/Region_24_1.h"
// Hall of games 3.
#include "Levels/Level_16.h"
#include "Levels/Level_1_1.h"
#include "Levels/Level_27_MG14.h"
#include "Levels/Level_27_MG17.h"
#include "Levels/Level_29_MG18.h"
#include "Regions/Region_40_1.h"
#include "Regions/Region_9_1.h"
// Hall of games 10: the scripted scenes.
#include "Levels/Level_10MG3.h"
#include "Levels/Level_33.h"
#include "Levels/Level_37.h"
#include "Levels/Level_51.h"
#include "Levels/Level_56.h"
#include "Regions/Region_10_1.h"
// Hall of games 8.
#include "Levels/Level_38_MG22.h"
#include "Levels/Level_52_MG.h"
#include "Levels/Level_55_MG.h"
// Hall of games 5.
#include "Levels/Level_32_MG21.h"
#include "Levels/Level_Puzzles_100.h"
#include "Regions/Region_10_1nardi.h"
// The ninth hall of games.
#include "Levels/Level_50_MG.h"
#include "Levels/Level_36_MG.h"
#include "Levels/Level_9_MG.h"
#include "Levels/Level_30_MG20.h"
#include "Levels/Level_40_MG25.h"
#include "Logic/BaseEpisod.h"
#include "Text/WideText.h"

namespace {

// Returns Base* and not T*, because a pointer to a function returning T* would not convert to the
// row's mCreate type. The conversion to the base needs the full definition of T, so each class in
// the tables must have its header included above. T is built with its default arguments.
template <class T, class Base>
Base* Make() {
  return new T();
}

// Scene classes with rules in code. Until a class is written its row makes the plain
// class; adding one is changing Make<CBaseLevel> to Make<CLevel_...> in its row.
using L = CBaseLevel;
// The class name in a row is plain text that the compiler does not check against the Make
// argument, so the two must be changed together. No file name occurs twice, so the order of the
// rows does not affect the result at present; a second row for the same file would never be
// reached.
constexpr SLevelClass kLevelClasses[] = {
    {L"Back_1_MG.xml", "CLevel_1_MG", &Make<CLevel_1_MG, L>},
    {L"Back_1_1.xml", "CLevel_1_1", &Make<CLevel_1_1, L>},
    {L"Back_1.xml", "CLevel_1", &Make<CLevel_1, L>},
    {L"Back_3_MG3.xml", "CLevel_3_MG3", &Make<CLevel_3_MG3, L>},
    {L"Back_2.xml", "CLevel_2", &Make<CLevel_2, L>},
    {L"Back_2_Hog.xml", "CLevel_2_Hog", &Make<CLevel_2_Hog, L>},
    {L"Back_4_MG.xml", "CLevel_4_MG", &Make<CLevel_4_MG, L>},
    {L"Back_4_Hog.xml", "CLevel_4_Hog", &Make<CLevel_4_Hog, L>},
    {L"Back_5.xml", "CLevel_5", &Make<CLevel_5, L>},
    {L"Back_9_MG.xml", "CLevel_9_MG", &Make<CLevel_9_MG, L>},
    {L"Back_10_MG2.xml", "CLevel_10_MG2", &Make<CLevel_10_MG2, L>},
    {L"Back_10_MG.xml", "CLevel_10_MG", &Make<CLevel_10_MG, L>},
    {L"Back_10MG3.xml", "CLevel_10MG3", &Make<CLevel_10MG3, L>},
    {L"Back_11_MG.xml", "CLevel_11_MG", &Make<CLevel_11_MG, L>},
    {L"Back_14_MG.xml", "CLevel_14_MG", &Make<CLevel_14_MG, L>},
    {L"Back_16.xml", "CLevel_16", &Make<CLevel_16, L>},
    {L"Back_25_MG13.xml", "CLevel_25_MG13", &Make<CLevel_25_MG13, L>},
    {L"Back_22MG11.xml", "CLevel_22MG11", &Make<CLevel_22MG11, L>},
    {L"Back_23MG16.xml", "CLevel_23MG16", &Make<CLevel_23MG16, L>},
    {L"Back_27_MG17.xml", "CLevel_27_MG17", &Make<CLevel_27_MG17, L>},
    {L"Back_27_MG14.xml", "CLevel_27_MG14", &Make<CLevel_27_MG14, L>},
    {L"Back_29_MG18.xml", "CLevel_29_MG18", &Make<CLevel_29_MG18, L>},
    {L"Back_30_MG20.xml", "CLevel_30_MG20", &Make<CLevel_30_MG20, L>},
    {L"Back_32_MG21.xml", "CLevel_32_MG21", &Make<CLevel_32_MG21, L>},
    {L"Back_33.xml", "CLevel_33", &Make<CLevel_33, L>},
    {L"Back_36_Hog.xml", "CLevel_36_Hog", &Make<CLevel_36_Hog, L>},
    {L"Back_36_MG.xml", "CLevel_36_MG", &Make<CLevel_36_MG, L>},
    {L"Back_37.xml", "CLevel_37", &Make<CLevel_37, L>},
    {L"Back_38_MG.xml", "CLevel_38_MG", &Make<CLevel_38_MG, L>},
    {L"Back_38_MG22.xml", "CLevel_38_MG22", &Make<CLevel_38_MG22, L>},
    {L"Back_39_MG24.xml", "CLevel_39_MG24", &Make<CLevel_39_MG24, L>},
    {L"Back_40_MG25.xml", "CLevel_40_MG25", &Make<CLevel_40_MG25, L>},
    {L"Back_44MG4.xml", "CLevel_44MG4", &Make<CLevel_44MG4, L>},
    {L"Back_47_MG.xml", "CLevel_47_MG", &Make<CLevel_47_MG, L>},
    {L"Back_50_MG.xml", "CLevel_50_MG", &Make<CLevel_50_MG, L>},
    {L"Back_51.xml", "CLevel_51", &Make<CLevel_51, L>},
    {L"Back_52_MG.xml", "CLevel_52_MG", &Make<CLevel_52_MG, L>},
    {L"Back_55_MG.xml", "CLevel_55_MG", &Make<CLevel_55_MG, L>},
    {L"Back_56.xml", "CLevel_56", &Make<CLevel_56, L>},
    {L"MG_Puzzles_100.xml", "CLevel_Puzzles_100", &Make<CLevel_Puzzles_100, L>},
};

using R = CBaseRegion;
// The numbers in class and file names do not always agree: "Back_10_1_reg_1.xml" makes
// CRegion_10_1, while "Back_10_reg_1.xml" makes CRegion_10_1nardi. Go by the row when looking for
// the class of a region.
constexpr SRegionClass kRegionClasses[] = {
    {L"Back_1_reg_1.xml", "CRegion_1_1", &Make<CRegion_1_1, R>},
    {L"Back_9_reg_1.xml", "CRegion_9_1", &Make<CRegion_9_1, R>},
    {L"Back_10_1_reg_1.xml", "CRegion_10_1", &Make<CRegion_10_1, R>},
    {L"Back_10_reg_1.xml", "CRegion_10_1nardi", &Make<CRegion_10_1nardi, R>},
    {L"Back_12_reg_2.xml", "CRegion_12_2", &Make<CRegion_12_2, R>},
    {L"Back_24_reg_1.xml", "CRegion_24_1", &Make<CRegion_24_1, R>},
    {L"Back_40_reg_1.xml", "CRegion_40_1", &Make<CRegion_40_1, R>},
};

// Row is deduced from the span, so callers pass the result of LevelClasses() or RegionClasses();
// the bare array would not deduce. The returned pointer refers to the table itself and not to a
// copy.
template <class Row>
const Row* FindRow(std::span<const Row> rows, const std::wstring& file) {
  for (const Row& row : rows) {
    // The name is compared as given, so one with a folder in front matches no row.
    if (text::EqualsNoCase(row.mFile, file)) return &row;
  }
  // Null is an ordinary result here: it tells the create functions to make the plain class.
  return nullptr;
}

}  // namespace

// The tables have static storage, so these spans, and the row pointers found through them, stay
// valid for the whole run.
std::span<const SLevelClass> LevelClasses() { return kLevelClasses; }
std::span<const SRegionClass> RegionClasses() { return kRegionClasses; }

const SLevelClass* FindLevelClass(const std::wstring& file) { return FindRow(LevelClasses(), file); }
const SRegionClass* FindRegionClass(const std::wstring& file) { return FindRow(RegionClasses(), file); }

// "mg_puzzles_100.xml" finds its row in spite of the case and gives a CLevel_Puzzles_100, while an
// unlisted or empty name gives a plain CBaseLevel. An unknown name is therefore not reported, and
// a misspelt row shows only as a scene without its own rules.
CBaseLevel* CreateLevelByXml(const std::wstring& file) {
  const SLevelClass* row = FindLevelClass(file);
  return row ? row->mCreate() : new CBaseLevel();
}

// Works as for levels but searches the region table only, so a level's file name passed here gives
// a plain region.
CBaseRegion* CreateRegionByXml(const std::wstring& file) {
  const SRegionClass* row = FindRegionClass(file);
  return row ? row->mCreate() : new CBaseRegion();
}

// Each call makes a separate episode, whatever the name.
CBaseEpisod* CreateEpisod(const std::wstring& name) {
  (void)name;
  return new CBaseEpisod();
}
