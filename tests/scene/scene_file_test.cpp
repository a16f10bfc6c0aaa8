// The scene file: entry indices, the name indexes, the item lists and their messages, the
// load failures, reading once, and the ownership of what a scene makes across load,
// unload, reload and release.
#include <gtest/gtest.h>

#include "qvrgame/ParticleSystem.h"
#include "qvrgame/StaticObject3D.h"
#include "qvrgame/TriangleObject3D.h"
#include "Levels/AnimFactory.h"
#include "Text/WideText.h"
#include "SceneFixture.h"

namespace scenetest {
namespace {

using SceneFile = SceneFixture;

// Runs CBaseBack against small scene files that the tests write to disk, and judges the result by
// the object table, the item lists and the number of matching log messages. LoadBack parses the
// level file into the table, Load reads the companion animation file and may replace an entry's
// render object, UnLoad takes those replacements away again, and Release empties the table. The
// order of these calls decides what is read afresh and which objects survive. The type table that
// maps animation keywords to their settings and messages is checked on its own.
TEST_F(SceneFile, IndicesNamesAndObjectsOfTheTable) {
  WriteScene("Data/Level/Back_t.xml",
             "<Object NameModel=\"A\" TriangleModel=\"TA\"/>\n"
             "<Object/>\n"                               // no name: no entry, no index
             "<Object TriangleModel=\"TB\"/>\n"          // pick-only
             "<object namemodel=\"A\" TriangleModel=\"TC\"/>\n"  // second A: by index only
             "<Object NameModel=\"Missing\" TriangleModel=\"TMissing\"/>\n");
  CBaseBack back(mCore.get());
  ASSERT_EQ(back.LoadBack(L"Data/Level/Back_t.xml"), 1);
  const auto& t = back.Objects();
  // The nameless element takes no index, so the five elements become 0 for A with TA, 1 for TB, 2
  // for the second A with TC and 3 for the missing models.
  ASSERT_EQ(t.size(), 4u);
  EXPECT_EQ(back.GetObjectIndex(L"A"), 0) << "the first entry of a name wins";
  EXPECT_EQ(back.GetTriangleIndex(L"TB"), 1);
  EXPECT_EQ(back.GetTriangleIndex(L"TC"), 2);
  EXPECT_EQ(back.GetObjectIndex(L"a"), -1) << "names are compared with case";
  // Bad names are reported by the load; the models are made by the first Load, which
  // reports nothing again.
  EXPECT_EQ(Count("Invalid name model."), 1);
  EXPECT_EQ(Count("Invalid triangle model name."), 1);
  EXPECT_EQ(t[0].mRender2D, 1);
  ASSERT_EQ(back.Load(1), 1);
  EXPECT_NE(t[0].mRenderObject, nullptr);
  EXPECT_EQ(t[0].mRender2D, 1);
  EXPECT_NE(t[0].mPickMesh, nullptr);
  EXPECT_EQ(t[1].mRenderObject, nullptr) << "an entry without model has no render object";
  EXPECT_NE(t[1].mPickMesh, nullptr);
  EXPECT_EQ(t[1].mRender2D, 0);
  // Names that match no model still leave an entry, with both pointers null, so the indices of
  // other entries don't depend on whether models are found.
  EXPECT_EQ(t[3].mRenderObject, nullptr);
  EXPECT_EQ(t[3].mPickMesh, nullptr);
  EXPECT_EQ(Count("Invalid name model."), 1);
  EXPECT_EQ(Count("Invalid triangle model name."), 1);
  EXPECT_TRUE(back.HasSoundManagers());
  // Fresh entries: visible, not pickable, closed, updating, scene-file objects.
  EXPECT_EQ(t[0].mVisible, 1);
  EXPECT_EQ(t[0].mPickable, 0);
  EXPECT_EQ(t[0].mState, 0);
  EXPECT_EQ(t[0].mUpdate, 1);
  EXPECT_EQ(t[0].mSceneFile, 1);
  EXPECT_EQ(t[0].mZoomFollow, 1);
}

// A model whose render setting does not exist draws with the default one: the load warns
// once, and the scene's entry, which makes the model, does not warn again.
TEST_F(SceneFile, AMissingRenderSettingIsReportedOnceAtLoad) {
  Write("warn.qvrm",
        "<Models><Model Name=\"W\"><SubMesh Vertices=\"4\" Indices=\"6\" Setting=\"NO_SUCH_SETTING\">"
        "<Positions>-1 0 1 1 0 1 1 0 -1 -1 0 -1</Positions><Indices>0 1 2 0 2 3</Indices></SubMesh></Model>"
        "</Models>");
  Write("Data/Level/Back_w.xml",
        "<Level FileRender=\"warn.qvrm\" FileTriangle=\"picks.qvrt\"><RenderObject>"
        "<Object NameModel=\"W\" TriangleModel=\"TA\"/></RenderObject></Level>");
  CBaseBack back(mCore.get());
  ASSERT_EQ(back.LoadBack(L"Data/Level/Back_w.xml"), 1);
  EXPECT_EQ(Count("no render setting NO_SUCH_SETTING"), 1) << Log();
  ASSERT_EQ(back.Load(1), 1);
  ASSERT_EQ(back.StartBack(0), 1);
  EXPECT_NE(back.Objects()[0].mRenderObject, nullptr);
  EXPECT_NE(back.Objects()[0].mPickMesh, nullptr);
  // Counted again after Load and StartBack, because the log keeps the warning from LoadBack and a
  // second one would make it 2.
  EXPECT_EQ(Count("no render setting NO_SUCH_SETTING"), 1) << Log();
  EXPECT_EQ(Count("Invalid"), 0) << Log();
}

TEST_F(SceneFile, ItemListsWithTheirMessagesAndRangeChecks) {
  WriteScene("Data/Level/Back_t.xml",
             "<Object NameModel=\"A\"/><Object NameModel=\"B\"/><Object NameModel=\"C\"/>\n",
             "<Info>\n"
             " <find>\n"
             "  <Object Name=\"lantern\" ind=\"0\"/>\n"
             "  <Object Name=\"key\" ind=\"1\" ind_sel=\"2\"/>\n"
             "  <Object ind=\"1\"/>\n"                        // no Name: silent
             "  <Object Name=\"\" ind=\"1\"/>\n"              // empty Name: logged
             "  <Object Name=\"far\" ind=\"3\"/>\n"           // outside the table
             "  <Object Name=\"farsel\" ind=\"0\" ind_sel=\"7\"/>\n"
             "  <Object Name=\"negative\" ind=\"-1\"/>\n"
             "  <Object Name=\"book\"><Kusok num=\"1\" ind=\"2\"/><Kusok num=\"2\" ind=\"0\" ind_sel=\"1\"/>"
             "<Kusok ind=\"1\"/><Kusok num=\"3\"/><Kusok num=\"4\" ind=\"9\"/></Object>\n"
             "  <Object Name=\"nopieces\"><Kusok ind=\"1\"/></Object>\n"
             " </find>\n"
             " <hog><Object Name=\"cup\"><Kusok num=\"1\" ind=\"1\"/></Object></hog>\n"
             "</Info>\n");
  CBaseBack back(mCore.get());
  ASSERT_EQ(back.LoadBack(L"Data/Level/Back_t.xml"), 1);
  const auto& simple = back.SimpleItems();
  ASSERT_EQ(simple.count(L"find"), 1u);
  const auto& find = simple.at(L"find");
  ASSERT_EQ(find.size(), 2u);
  EXPECT_EQ(find[0].mName, L"lantern");
  EXPECT_EQ(find[0].mIndex, 0);
  EXPECT_EQ(find[0].mSelIndex, -1);
  EXPECT_EQ(find[1].mSelIndex, 2);
  const auto& complex = back.ComplexItems();
  ASSERT_EQ(complex.at(L"find").size(), 1u) << "an item without usable pieces is dropped";
  const auto& pieces = complex.at(L"find")[0].mPieces;
  // Of the five pieces in the book, the ones numbered 1 and 2 are kept; one has no num, number 3
  // has no ind and number 4 points at 9.
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[1].mNum, 2);
  EXPECT_EQ(pieces[1].mIndex, 0);
  EXPECT_EQ(pieces[1].mSelIndex, 1);
  EXPECT_EQ(complex.at(L"hog").size(), 1u);
  // A list whose items are made of pieces gets no key among the simple ones, hence count instead
  // of at, which would throw.
  EXPECT_EQ(simple.count(L"hog"), 0u);
  EXPECT_EQ(Count("Empty name object. teg = find"), 1);
  EXPECT_EQ(Count("No find attr &lt;ind&gt; prefix = find object = book"), 1);
  EXPECT_EQ(Count("No find attr &lt;num&gt; prefix = find object = book"), 1);
  // The four are ind 3 of far, ind_sel 7 of farsel, ind -1 of negative and ind 9 of the book's
  // piece number 4. A bad ind_sel drops the whole item although its ind of 0 is valid.
  EXPECT_EQ(Count("Item index outside the object table"), 4);
}

TEST_F(SceneFile, WithoutRenderObjectTheTableAndItemsStayEmpty) {
  Write("Data/Level/Back_t.xml",
        "<Level FileRender=\"scene.qvrm\" FileTriangle=\"picks.qvrt\">"
        "<Info><find><Object Name=\"x\" ind=\"0\"/></find></Info></Level>");
  CBaseBack back(mCore.get());
  // The load still succeeds: a missing RenderObject is no error, but item x has no entry 0 to
  // point to and is not listed.
  ASSERT_EQ(back.LoadBack(L"Data/Level/Back_t.xml"), 1);
  EXPECT_TRUE(back.Objects().empty());
  EXPECT_TRUE(back.SimpleItems().empty());
}

TEST_F(SceneFile, LoadFailuresAreLoggedAndAnswerZero) {
  struct Case {
    const char* what;
    const char* file;  // null: no file
    const char* message;
  };
  const Case cases[] = {
      {"missing file", nullptr, "No find xml file Data/Level/Back_f.xml: not found."},
      {"malformed", "<Level FileRender=", "No find xml file Data/Level/Back_f.xml: Error reading Attributes."},
      {"other root", "<Scene FileRender=\"a\" FileTriangle=\"b\"/>", "No find teg &lt;Level&gt; file xml"},
      {"no FileRender", "<Level FileTriangle=\"b\"/>", "No find attribute FileRender"},
      {"no FileTriangle", "<Level FileRender=\"a\"/>", "No find attribute FileTriangle"},
      {"too long a name", nullptr, "longer than 259"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The previous case's file has to go, or the cases with a null file would read it; removing a
    // file that does not exist is no error.
    fs::remove(mRoot / "game" / "Data/Level/Back_f.xml");
    if (c.file) Write("Data/Level/Back_f.xml", c.file);
    // This text is built at run time, so its table row has null too. A name of 260 characters is
    // one over the 259 the message allows.
    if (std::string(c.what) == "too long a name")
      Write("Data/Level/Back_f.xml", "<Level FileRender=\"" + std::string(260, 'm') + "\" FileTriangle=\"t\"/>");
    CBaseBack back(mCore.get());
    EXPECT_EQ(back.LoadBack(L"Data/Level/Back_f.xml"), 0);
    EXPECT_EQ(back.IsLevelFileRead(), 0);
    EXPECT_GE(Count(c.message), 1);
    EXPECT_FALSE(back.HasSoundManagers());
  }
  EXPECT_GE(Count("Load object for back"), 1);
}

// A failed first read is tried again by the next Load (the read-once word is set only
// on success), so the scene appears once its file is there.
TEST_F(SceneFile, AFailedReadIsRetriedByLoad) {
  CBaseBack back(mCore.get());
  // The failed call still leaves the path behind, as the Load calls below take no file name.
  EXPECT_EQ(back.LoadBack(L"Data/Level/Back_late.xml"), 0);
  // Load answers 1 even though the file is still missing, so success here does not mean that a
  // table was read.
  EXPECT_EQ(back.Load(0), 1);
  EXPECT_TRUE(back.Objects().empty());
  WriteScene("Data/Level/Back_late.xml", "<Object NameModel=\"A\"/>");
  EXPECT_EQ(back.Load(0), 1);
  ASSERT_EQ(back.Objects().size(), 1u) << "the scene file is read once it exists";
  EXPECT_EQ(back.IsLevelFileRead(), 1);
}

TEST_F(SceneFile, CompanionFilesAreReadOncePerUnLoad) {
  WriteScene("Data/Level/Back_t.xml", "<Object NameModel=\"A\"/><Object NameModel=\"B\"/>");
  // The companion's name is the scene's with _anim before the extension. The type is in lower case
  // here and in capitals below, and both must match.
  Write("Data/Level/Back_t_anim.xml",
        "<Objects><Object Type=\"rotate\" NameObj=\"A\"><Properties Speed=\"1.5\"/></Object></Objects>");
  CBaseBack back(mCore.get());
  ASSERT_EQ(back.LoadBack(L"Data/Level/Back_t.xml"), 1);
  ASSERT_EQ(back.Load(0), 1);
  EXPECT_FLOAT_EQ(back.Objects()[0].mSpinSpeed, 1.5f);
  EXPECT_EQ(back.Objects()[0].mRenderObject, nullptr) << "ROTATE removes the static model";
  // A second Load without UnLoad does not read the animation file again.
  Write("Data/Level/Back_t_anim.xml",
        "<Objects><Object Type=\"ROTATE\" NameObj=\"B\"><Properties Speed=\"2\"/></Object></Objects>");
  ASSERT_EQ(back.Load(0), 1);
  // The file on disk already says 2 for B, so 0 proves that the second Load did not apply it.
  EXPECT_EQ(back.Objects()[1].mSpinSpeed, 0.0f);
  EXPECT_EQ(back.UnLoad(0), 1);
  // UnLoad is what allows the companion to be read again; the rewritten speed appears now.
  ASSERT_EQ(back.Load(0), 1);
  EXPECT_FLOAT_EQ(back.Objects()[1].mSpinSpeed, 2.0f);
}

TEST_F(SceneFile, ReleaseKeepsTheReadWordAndLoadBackReadsAgain) {
  WriteScene("Data/Level/Back_t.xml", "<Object NameModel=\"A\" TriangleModel=\"TA\"/>");
  CBaseBack back(mCore.get());
  ASSERT_EQ(back.LoadBack(L"Data/Level/Back_t.xml"), 1);
  EXPECT_EQ(back.Release(0), 0);
  EXPECT_TRUE(back.Objects().empty());
  EXPECT_FALSE(back.HasSoundManagers());
  EXPECT_EQ(back.IsLevelFileRead(), 1);
  ASSERT_EQ(back.Load(0), 1);
  EXPECT_TRUE(back.Objects().empty()) << "Load does not read the scene file again";
  // LoadBack reads without regard to the read word, which makes it the way to refill a released
  // scene.
  ASSERT_EQ(back.LoadBack(L"Data/Level/Back_t.xml"), 1);
  EXPECT_EQ(back.Objects().size(), 1u);
}

// Ownership: scene-file objects live until Release; animation-file objects go at every
// UnLoad and come back with the next Load; nothing is deleted twice (ASan in CI).
TEST_F(SceneFile, UnLoadDeletesOnlyTheAnimationObjects) {
  WriteScene("Data/Level/Back_t.xml", "<Object NameModel=\"A\"/><Object NameModel=\"B\"/><Object TriangleModel=\"TC\"/>");
  Write("Data/Level/Back_t_anim.xml",
        "<Objects><Object Type=\"PARTICLE\" NameObj=\"B\"><Properties/></Object></Objects>");
  auto back = std::make_unique<CBaseBack>(mCore.get());
  ASSERT_EQ(back->LoadBack(L"Data/Level/Back_t.xml"), 1);
  // Scene-file objects are replaced by probes to count their deletions.
  auto& t = back->Objects();
  // The entry owns its render object through a plain pointer: the old one is deleted by hand
  // before the probe takes its place, and from then on the scene deletes the probe.
  delete t[0].mRenderObject;
  t[0].mRenderObject = new CProbe("A");
  // Three rounds also catch an object that is lost or deleted twice only on a later cycle. The
  // reference t is used throughout, so Load and UnLoad must not rebuild the table.
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    ASSERT_EQ(back->Load(0), 1);
    ASSERT_NE(t[1].mRenderObject, nullptr);
    // 0 marks an entry taken over by the animation file; UnLoad clears its object, while entry 0
    // keeps its probe.
    EXPECT_EQ(t[1].mSceneFile, 0);
    EXPECT_NE(dynamic_cast<qvrgame::CParticleSystem*>(t[1].mRenderObject.get()), nullptr);
    EXPECT_EQ(back->UnLoad(0), 1);
    EXPECT_EQ(t[1].mRenderObject, nullptr) << "after UnLoad the animation object is gone";
    EXPECT_NE(t[0].mRenderObject, nullptr);
    EXPECT_EQ(t[2].mRenderObject, nullptr);
  }
  // No deletion in three UnLoads, then exactly one from the scene's destructor: the probe was
  // neither deleted early nor leaked.
  EXPECT_EQ(CProbe::sDeleted, 0);
  back.reset();
  EXPECT_EQ(CProbe::sDeleted, 1);
  EXPECT_EQ(CProbe::sAlive, 0);
}

TEST_F(SceneFile, TheTypeTableMapsEveryKeywordInOrder) {
  const wchar_t* const kKeywords[] = {
      L"FIRE", L"DEREVO", L"MOLNII_ELEKTR", L"LUCHIPIL", L"PARTICLE", L"STRUYA", L"MOVE_TEXTURE",
      L"OBLAKA", L"ANIMATION3D", L"ANIMTEXTURE3D", L"LAMPA", L"BLESK", L"ROTATE", L"KACHANIE",
      L"MOVE_SPLINE", L"ANIM_TEXTURE_LOOP", L"ROBLIKI", L"MODEL_ANIMATOIN_LIST", L"LUCHI",
      L"ANIM_MODEL_LOOP", L"FRAME_ANIM", L"MOLNIA", L"RAIN", L"OTRAGENIE", L"FIRE_PART", L"PLAVAET",
      L"LISTOPAD", L"MAX_ANIM", L"VIDEO_OBJ", L"PARTICLE_EFFECT", L"MORFING"};
  // Fatal, because the loop indexes the table by this list's length; it also catches a type added
  // to the table without being added here.
  ASSERT_EQ(AnimTypeCount(), std::size(kKeywords));
  for (size_t i = 0; i < std::size(kKeywords); ++i) {
    EXPECT_STREQ(AnimTypeAt(i).mKeyword, kKeywords[i]);
    // Comparing addresses shows that the lookup gives the table's own row and that no earlier row
    // answers to the same keyword.
    EXPECT_EQ(FindAnimType(kKeywords[i]), &AnimTypeAt(i));
  }
  // Types ignore case, unlike the object names, where a does not find A.
  EXPECT_EQ(FindAnimType(L"particle_effect"), FindAnimType(L"PARTICLE_EFFECT"));
  EXPECT_EQ(FindAnimType(L"SMOKE"), nullptr);
  const wchar_t* const kModelNames[] = {L"DEREVO", L"MOLNII_ELEKTR", L"MOVE_SPLINE", L"ANIM_MODEL_LOOP",
                                        L"FRAME_ANIM", L"MOLNIA", L"MORFING"};
  for (const wchar_t* k : kModelNames) EXPECT_TRUE(FindAnimType(k)->mModelNames) << k;
  for (const wchar_t* k : {L"ANIMTEXTURE3D", L"LAMPA", L"VIDEO_OBJ", L"PARTICLE_EFFECT"})
    EXPECT_TRUE(FindAnimType(k)->m2D);
  // The %s takes the entry's name, as in the message for lampa and C counted in the next test.
  EXPECT_STREQ(FindAnimType(L"OBLAKA")->mMessage, L"Load object oblako name = %s");
  EXPECT_STREQ(FindAnimType(L"PARTICLE_EFFECT")->mMessage, L"Load object particle effecto name = %s");
}

TEST_F(SceneFile, AnimationObjectsTakeOverTheirEntries) {
  // A type whose class is not there yet, if one is left: logged once for the run.
  WriteScene("Data/Level/Back_t.xml",
             "<Object NameModel=\"A\"/><Object NameModel=\"B\"/><Object NameModel=\"C\"/>"
             "<Object NameModel=\"D\"/><Object NameModel=\"E\"/><Object NameModel=\"F\"/>");
  Write("Data/Level/Back_t_anim.xml",
        "<Objects>"
        "<Object Type=\"SMOKE\" NameObj=\"A\"><Properties/></Object>"          // unknown: entry emptied
        "<Object Type=\"FIRE\" NameObj=\"B\"/>"                                // no Properties
        "<Object Type=\"LAMPA\" NameObj=\"C\"><Properties/></Object>"      // a load that fails
        "<Object Type=\"particle_effect\" NameObj=\"D\"><Properties fPosT=\"0\" Path=\"Data/Particles/None\"/></Object>"
        "<Object Type=\"PARTICLE_EFFECT\" NameObj=\"E\"><Properties/></Object>"
        "<Object Type=\"PARTICLE\" NameObj=\"F\"><Properties/></Object>"
        "<Object Type=\"PARTICLE\" NameObj=\"F\"><Properties/></Object>"        // the second replaces the first
        "<Object Type=\"FIRE\" NameObj=\"Nobody\"><Properties/></Object>"
        "<Object NameObj=\"A\"/>"
        "</Objects>");
  CBaseBack back(mCore.get());
  ASSERT_EQ(back.LoadBack(L"Data/Level/Back_t.xml"), 1);
  ASSERT_EQ(back.Load(0), 1);
  const auto& t = back.Objects();
  EXPECT_EQ(t[0].mRenderObject, nullptr);
  EXPECT_EQ(t[0].mSceneFile, 0);
  EXPECT_EQ(t[1].mRenderObject, nullptr);
  EXPECT_EQ(t[1].mSceneFile, 1) << "without Properties the entry keeps its scene-file word";
  // LAMPA is a known type, but with empty Properties its load fails, and the entry is left without
  // object and with a message naming C.
  EXPECT_EQ(t[2].mRenderObject, nullptr);
  EXPECT_EQ(Count("Load object lampa name = C"), 1);
  EXPECT_EQ(t[3].mRenderObject, nullptr) << "a failed effect load deletes the effect";
  EXPECT_EQ(Count("Load object particle effecto name = D"), 1);
  EXPECT_EQ(t[3].mRender2D, 1);
  // E gives no Path at all, where D names one; both end without an object and with a message of
  // their own.
  EXPECT_EQ(t[4].mRenderObject, nullptr);
  EXPECT_EQ(Count("Load object particle effecto name = E"), 1);
  EXPECT_NE(dynamic_cast<qvrgame::CParticleSystem*>(t[5].mRenderObject.get()), nullptr);
  EXPECT_EQ(Count("No find object Nobody."), 1);
  // A second cycle over the emptied entries must cope with their null pointers as the first did.
  back.UnLoad(0);
  ASSERT_EQ(back.Load(0), 1);
}

TEST_F(SceneFile, GetObjectAsChecksTheClass) {
  WriteScene("Data/Level/Back_t.xml", "<Object NameModel=\"A\"/><Object TriangleModel=\"TB\"/>");
  CBaseBack back(mCore.get());
  // The name is set because the cast message quotes it as BackName.
  back.SetName(L"Back_t");
  ASSERT_EQ(back.LoadBack(L"Data/Level/Back_t.xml"), 1);
  ASSERT_EQ(back.Load(1), 1);  // the entry makes the models
  EXPECT_NE(back.GetObjectAs<qvrgame::CStaticObject3D>(L"A"), nullptr);
  // The object's own class and its base both pass, as the check is a dynamic cast.
  EXPECT_NE(back.GetObjectAs<qvrgame::CBaseGeometryObject>(L"A"), nullptr);
  EXPECT_EQ(back.GetObjectAs<qvrgame::CParticleSystem>(L"A"), nullptr);
  EXPECT_EQ(Count("Invalid dynamic cast.!!! BackName = Back_t ObjectName = A"), 1);
  EXPECT_EQ(back.GetObjectAs<qvrgame::CStaticObject3D>(L"Nobody"), nullptr);
  EXPECT_EQ(Count("Invalid dynamic cast"), 1) << "a name without entry is silent";
}

}  // namespace
}  // namespace scenetest
