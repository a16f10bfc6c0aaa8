// The sample's cut-scenes: every entry of its list reads, has its video, and has its
// subtitles in each of the sample's languages, inside the clip's length; played through,
// it finishes and is remembered as seen.
#include "RolikFixture.h"
#include "Xml/TinyXmlWide.h"

namespace cutscenetest {
namespace {

// Checks the sample's own data rather than files written by the test. The fixture mounts the
// sample folder and its video path, and List turns Roliki.xml into pairs of name and file. One
// test loads each pair under both languages and checks the clip and the subtitle times; the other
// steps the intro by hand and collects what the overlay shows. Both load the texts before the
// cut-scene.
class SampleRoliki : public RolikFixture {
 protected:
  void SetUp() override {
    RolikFixture::SetUp();
    ASSERT_GE(mCore->GetFileSystem()->Init(kSampleFolder.wstring()), 0);
    ASSERT_GE(mCore->GetFileSystem()->InsertPath(L"Data\\Video", 0, qvrfile::kFileVideo), 0);
  }
  // The list's entries: name and file.
  std::vector<std::pair<std::wstring, std::wstring>> List() {
    TiXmlDocument doc;
    EXPECT_TRUE(LoadFileW(doc, L"Data\\Roliki\\Roliki.xml"));
    std::vector<std::pair<std::wstring, std::wstring>> out;
    const TiXmlElement* root = FirstChildElementUpper(&doc, "Roliki");
    EXPECT_NE(root, nullptr);
    // Passing the previous element back in moves on to the next one; null starts at the first.
    for (const TiXmlElement* e = IterateChildrenElementUpper(root, "Rolik", nullptr); e;
         e = IterateChildrenElementUpper(root, "Rolik", e))
      out.emplace_back(AttributeUtf8(e, "Name"), AttributeUtf8(e, "File"));
    return out;
  }
};

TEST_F(SampleRoliki, EveryCutSceneReadsWithSubtitlesInEveryLanguage) {
  NEED_CLIP(kIntroClip);
  const auto list = List();
  ASSERT_FALSE(list.empty());
  for (const char* language : {"en", "de"}) {
    SCOPED_TRACE(language);
    // Without this, texts of the language before could stay loaded and hide a key that this one
    // lacks.
    mCore->GetTextManager()->Release();
    // The range takes exactly two characters, so each code needs two letters: "de" gives
    // DataLoc\Texts\de\Texts.xml.
    ASSERT_GT(mCore->GetTextManager()->Load(
                  (L"DataLoc\\Texts\\" + std::wstring(language, language + 2) + L"\\Texts.xml").c_str()),
              0);
    for (const auto& [name, file] : list) {
      SCOPED_TRACE(std::string(file.begin(), file.end()));
      CBaseRolik rolik(mCore.get(), name, file);
      rolik.SetName(name.c_str());
      ASSERT_EQ(rolik.LoadOwnXML(3), 1);
      ASSERT_NE(rolik.GetClip(), nullptr);
      ASSERT_NE(rolik.GetClip()->GetClip(), nullptr);
      EXPECT_LE(rolik.GetVideoName().size(), 29u) << "profile files keep 29 characters of a seen name";
      const double seconds = rolik.GetClip()->GetClip()->GetDuration();
      ASSERT_FALSE(rolik.GetTexts().empty());
      for (const SRolikText& t : rolik.GetTexts()) {
        EXPECT_FALSE(t.mText.empty()) << "key " << std::string(t.mKey.GetKey().begin(), t.mKey.GetKey().end());
        EXPECT_LT(t.mTime1, t.mTime2);
        EXPECT_LE(t.mTime2, seconds);
      }
    }
  }
}

TEST_F(SampleRoliki, TheIntroPlaysThroughAndIsSeen) {
  NEED_CLIP(kIntroClip);
  SetTexts(ReadAll(kSampleFolder / "DataLoc/Texts/en/Texts.xml"));
  CBaseRolik rolik(mCore.get(), L"Rolik_Moor_Intro.xml");
  ASSERT_EQ(rolik.LoadOwnXML(3), 1);
  rolik.Start();
  std::vector<std::wstring> shown;
  int frames = 0;
  // The cap ends the loop if the cut-scene never finishes: 1000 frames of 1/30 s are about 33
  // seconds of play.
  for (; frames < 1000 && !rolik.IsFinished(); ++frames) {
    rolik.Update(1.0f / 30, nullptr);
    rolik.Render();
    // A line stays up for many frames, so it is stored only when it differs from the last one
    // stored; a blank gap adds nothing.
    if (!mOverlay.mText.empty() && (shown.empty() || shown.back() != mOverlay.mText)) shown.push_back(mOverlay.mText);
  }
  EXPECT_LT(frames, 1000);
  EXPECT_EQ(shown, (std::vector<std::wstring>{L"The mist rises early on Brackenmoor.",
                                               L"Somewhere out there, a lantern still burns."}));
  EXPECT_TRUE(gCurrentUser.HasSeenRolik(L"Moor_Intro"));
}

}  // namespace
}  // namespace cutscenetest
