// The cut-scene player: reading its file, playing a clip to its end (also one shorter
// than two seconds), a missing clip, the skip button, subtitles at their times, the seen
// list, pausing, the closing without the fade to black, and reuse.
#include "RolikFixture.h"

namespace cutscenetest {
namespace {

using RolikFile = RolikFixture;

TEST_F(RolikFile, ReadsEveryValueAndTheSubtitlesInFileOrder) {
  NEED_CLIP(kTwoSecondClip);
  WriteRolik("full.xml",
             "<VIDEO name=\"Intro\" file=\"silent_clip.ogv\" width=\"800\" height=\"400\"/>\n"
             "<Sound Name=\"Wind\"/><Music Name=\"Tune\"/>\n"
             "<TimeEnd Value=\"7.5\"/><TimeEnd2 Value=\"1.5\"/><HideOnLevel Value=\"1\"/>\n"
             "<TimeToHide Value=\"3.5\"/><BlackEnd Value=\"0\"/><Loop Value=\"1\"/>\n"
             "<VolumeAmbienBack Value=\"0.25\"/>\n"
             "<Text Key=\"one\" Time1=\"1\" Time2=\"3\"/>\n"
             "<Text Key=\"two\"/>\n"
             "<text key=\"three\" time1=\"4\" time2=\"5\"/>\n"
             "<Text Key=\"missing\" Time2=\"6\"/>\n");
  CBaseRolik rolik(mCore.get(), L"full.xml");
  EXPECT_EQ(rolik.IsLoaded(), 0);
  ASSERT_EQ(rolik.LoadOwnXML(3), 1);
  EXPECT_EQ(rolik.IsLoaded(), 1);
  EXPECT_EQ(rolik.GetVideoName(), L"Intro");
  EXPECT_EQ(rolik.GetVideoFile(), L"silent_clip.ogv");
  EXPECT_FLOAT_EQ(rolik.GetAspect(), 0.5f);
  EXPECT_EQ(rolik.GetSoundName(), L"Wind");
  EXPECT_EQ(rolik.GetMusicName(), L"Tune");
  EXPECT_FLOAT_EQ(rolik.GetTimeEnd(), 7.5f);
  EXPECT_FLOAT_EQ(rolik.GetTimeEnd2(), 1.5f);
  EXPECT_EQ(rolik.GetHideOnLevel(), 1);
  EXPECT_FLOAT_EQ(rolik.GetTimeToHide(), 3.5f);
  EXPECT_EQ(rolik.GetBlackEnd(), 0);
  EXPECT_EQ(rolik.GetLoop(), 1);
  EXPECT_FLOAT_EQ(rolik.GetVolumeAmbienBack(), 0.25f);

  struct Want {
    const wchar_t* key;
    const wchar_t* text;
    float t1, t2;
  };
  const Want want[] = {
      {L"one", L"First line", 1, 3},
      {L"two", L"Second line", 1, 3},  // no times: the preceding ones
      {L"three", L"Third line", 4, 5},
      {L"missing", L"", 4, 6},  // a key the group lacks reads empty; Time1 from before
  };
  ASSERT_EQ(rolik.GetTexts().size(), std::size(want));
  for (size_t i = 0; i < std::size(want); ++i) {
    const SRolikText& t = rolik.GetTexts()[i];
    EXPECT_EQ(t.mKey.GetGroup(), L"Video") << i;
    EXPECT_EQ(t.mKey.GetKey(), want[i].key) << i;
    EXPECT_EQ(t.mText, want[i].text) << i;
    EXPECT_FLOAT_EQ(t.mTime1, want[i].t1) << i;
    EXPECT_FLOAT_EQ(t.mTime2, want[i].t2) << i;
  }
  // The clip: min(1280, wide factor x 2D width) wide, aspect x that high, centred.
  qvrgame::CVideoObject3D* clip = rolik.GetClip();
  ASSERT_NE(clip, nullptr);
  EXPECT_FLOAT_EQ(clip->GetWidth(), 1280.0f);
  EXPECT_FLOAT_EQ(clip->GetHeight(), 640.0f);
  EXPECT_FLOAT_EQ(clip->GetPosition3D().x, 0.0f);
  EXPECT_EQ(clip->GetRender2D(), 0);
  const std::string log = Log();
  EXPECT_NE(log.find("CBaseRolik::LoadFromXML Video-&gt;CreateClip OK"), std::string::npos);
}

TEST_F(RolikFile, DefaultsAndValuesKeptWhereTheFileIsSilent) {
  NEED_CLIP(kTwoSecondClip);
  WriteRolik("bare.xml", "<Video Name=\"Clip\" File=\"silent_clip.ogv\"/>");
  WriteRolik("odd.xml", "<Video Width=\"0\" Height=\"100\"/><TimeToHide Value=\"-1\"/><Loop/>"
                        "<Text Key=\"one\"/>");
  CBaseRolik rolik(mCore.get(), L"bare.xml");
  ASSERT_EQ(rolik.LoadOwnXML(0), 1);
  EXPECT_EQ(rolik.GetVideoName(), L"Clip");
  EXPECT_FLOAT_EQ(rolik.GetAspect(), 0.5f);
  EXPECT_FLOAT_EQ(rolik.GetTimeEnd(), 1000.0f);
  EXPECT_FLOAT_EQ(rolik.GetTimeEnd2(), 0.0f);
  EXPECT_EQ(rolik.GetHideOnLevel(), 0);
  EXPECT_FLOAT_EQ(rolik.GetTimeToHide(), 2.0f);
  EXPECT_EQ(rolik.GetBlackEnd(), 1);
  EXPECT_EQ(rolik.GetLoop(), 0);
  EXPECT_FLOAT_EQ(rolik.GetVolumeAmbienBack(), 0.0f);
  EXPECT_TRUE(rolik.GetTexts().empty());
  // A second file that names no video keeps the first one's; a zero width keeps the
  // aspect; a TimeToHide the level cannot divide by is logged and kept; a first Text
  // without times never shows and is logged.
  ASSERT_EQ(rolik.LoadFromXML(L"odd.xml", 0), 1);
  EXPECT_EQ(rolik.GetFileName(), L"odd.xml");
  EXPECT_EQ(rolik.GetVideoName(), L"Clip");
  EXPECT_NE(rolik.GetClip(), nullptr);
  EXPECT_FLOAT_EQ(rolik.GetAspect(), 0.5f);
  EXPECT_FLOAT_EQ(rolik.GetTimeToHide(), 2.0f);
  ASSERT_EQ(rolik.GetTexts().size(), 1u) << "the subtitles of the first read are gone";
  EXPECT_FLOAT_EQ(rolik.GetTexts()[0].mTime1, 0.0f);
  EXPECT_FLOAT_EQ(rolik.GetTexts()[0].mTime2, 0.0f);
  const std::string log = Log();
  EXPECT_NE(log.find("TimeToHide Value is not a usable number"), std::string::npos);
  EXPECT_NE(log.find("the first Text (key one) lacks Time1 or Time2"), std::string::npos);
}

TEST_F(RolikFile, ALongTextKeyIsLeftOutAndLogged) {
  const std::string key(100, 'k');
  WriteRolik("keys.xml", "<Text Key=\"" + key + "\" Time1=\"1\" Time2=\"2\"/><Text Key=\"two\"/>"
                         "<Text Key=\"" + key.substr(1) + "\"/>");
  CBaseRolik rolik(mCore.get(), L"keys.xml");
  ASSERT_EQ(rolik.LoadOwnXML(0), 1);
  ASSERT_EQ(rolik.GetTexts().size(), 2u);
  EXPECT_EQ(rolik.GetTexts()[0].mKey.GetKey(), L"two");
  EXPECT_FLOAT_EQ(rolik.GetTexts()[0].mTime1, 1.0f) << "times follow the file, the left-out text included";
  EXPECT_EQ(rolik.GetTexts()[1].mKey.GetKey().size(), 99u);
  EXPECT_NE(Log().find("is longer than 99 characters"), std::string::npos);
}

// The loader's failures are negative, so callers testing for a negative result see them.
TEST_F(RolikFile, UnreadableFilesAnswerNegative) {
  Write("Data/Roliki/malformed.xml", "<Rolik><Video Name=\"x\"></Rolik>");
  Write("Data/Roliki/other.xml", "<Level><Video Name=\"x\"/></Level>");
  Write("Data/Roliki/empty.xml", "");
  for (const wchar_t* file : {L"absent.xml", L"malformed.xml", L"other.xml", L"empty.xml"}) {
    CBaseRolik rolik(mCore.get(), file);
    EXPECT_LT(rolik.LoadOwnXML(3), 0) << file;
    EXPECT_LT(rolik.LoadFromXML(file, 3), 0) << file;
    EXPECT_EQ(rolik.IsLoaded(), 0) << file;
    EXPECT_EQ(rolik.GetClip(), nullptr) << file;
  }
}

using RolikPlay = RolikFixture;

// A clip plays to its end, the overlay closes, and only then is the cut-scene finished;
// one shorter than two seconds closes the same way without waiting for a skip.
TEST_F(RolikPlay, ClipsOfAnyLengthCloseWhenTheyEnd) {
  struct Case {
    const char* file;
    fs::path clip;
    float seconds;
  };
  for (const Case& c : {Case{"silent_clip.ogv", kTwoSecondClip, 2.0f}, Case{"short_clip.ogv", kOneSecondClip, 1.0f},
                        Case{"moor_intro.ogv", kIntroClip, 6.0f}}) {
    SCOPED_TRACE(c.file);
    if (!fs::exists(c.clip)) continue;
    mOverlay = CFakeOverlay{};
    WriteRolik("play.xml", Video(c.file));
    auto rolik = Play("play.xml");
    EXPECT_EQ(rolik->GetPlayState(), -1);
    EXPECT_EQ(mOverlay.mResets, 1);
    ASSERT_EQ(mOverlay.mLayout.size(), 1u);
    EXPECT_FLOAT_EQ(mOverlay.mLayout[0], (0.5625f * 1280.0f - 512.0f) * 0.5f);
    ASSERT_NE(rolik->GetClip(), nullptr);
    EXPECT_TRUE(rolik->GetClip()->IsStopped());

    rolik->Update(0.1f, nullptr);  // the first frame starts the clip and counts as 0 s
    EXPECT_EQ(rolik->GetPlayState(), 1);
    EXPECT_FALSE(rolik->GetClip()->IsStopped());
    EXPECT_FLOAT_EQ(rolik->GetTime(), 0.0f);
    EXPECT_FALSE(rolik->IsFinished());

    float closedAt = -1.0f;
    int frames = 0;
    for (; frames < 1000 && !rolik->IsFinished(); ++frames) {
      rolik->Update(0.05f, nullptr);
      if (closedAt < 0 && mOverlay.mClosing) closedAt = rolik->GetTime();
    }
    ASSERT_LT(frames, 1000) << "never finished";
    EXPECT_NEAR(closedAt, c.seconds, 0.11f) << "the close starts when the clip ends";
    EXPECT_TRUE(mOverlay.IsClosed());
    EXPECT_EQ(gCurrentUser.mSeenRoliki, std::vector<std::wstring>{L"Clip"});
    gCurrentUser.mSeenRoliki.clear();
    EXPECT_EQ(rolik->UnLoad(3), 1);
    EXPECT_EQ(rolik->GetClip(), nullptr);
    EXPECT_EQ(rolik->IsLoaded(), 0);
  }
}

// A clip that cannot be made is allowed: nothing is drawn, time runs with dt, every call
// is safe and the cut-scene ends at once.
TEST_F(RolikPlay, AMissingClipEndsAtOnce) {
  WriteRolik("gone.xml", Video("no_such_clip.ogv", "Gone") + "<Sound Name=\"Wind\"/><Music Name=\"Tune\"/>"
                                                              "<Text Key=\"one\" Time1=\"0.05\" Time2=\"1\"/>");
  WriteRolik("novideo.xml", "<Text Key=\"one\" Time1=\"0\" Time2=\"1\"/>");
  auto rolik = Play("gone.xml");
  EXPECT_EQ(rolik->GetClip(), nullptr);
  EXPECT_TRUE(rolik->IsFinished());
  EXPECT_EQ(gCurrentUser.mSeenRoliki, std::vector<std::wstring>{L"Gone"});
  rolik->Render();
  EXPECT_TRUE(mOverlay.mRenderedProgress.empty()) << "nothing before the first update";
  rolik->Update(0.5f, nullptr);
  rolik->Update(0.25f, nullptr);
  EXPECT_FLOAT_EQ(rolik->GetTime(), 0.25f) << "the first frame counts 0";
  EXPECT_EQ(rolik->GetCurrentText(), 0);
  rolik->Render();
  rolik->SetAlpha(0.5f);
  rolik->Pause();
  rolik->UnPause();
  rolik->StopWithSounds(true);
  EXPECT_EQ(rolik->Load(3), 1);
  EXPECT_EQ(rolik->GetClip(), nullptr);
  EXPECT_EQ(rolik->IsLoaded(), 1);
  EXPECT_TRUE(rolik->IsFinished());
  EXPECT_EQ(gCurrentUser.mSeenRoliki.size(), 1u) << "finished twice, seen once";
  EXPECT_EQ(rolik->UnLoad(3), 1);
  EXPECT_NE(ReadAll(mRoot / "log" / "videolog.html").find("no_such_clip.ogv"), std::string::npos);

  // No Video element at all: no name, nothing recorded as seen.
  auto bare = Play("novideo.xml");
  EXPECT_TRUE(bare->IsFinished());
  EXPECT_EQ(gCurrentUser.mSeenRoliki.size(), 1u);
}

// The skip button: the clip stops at once, the cut-scene over a level is let go, the
// overlay closes by itself and the cut-scene finishes when it has closed; also a looping
// clip, which never ends by itself.
TEST_F(RolikPlay, SkipStopsTheClipAndFinishesAfterTheClose) {
  NEED_CLIP(kTwoSecondClip);
  for (int loop : {0, 1}) {
    SCOPED_TRACE(loop);
    mOverlay = CFakeOverlay{};
    WriteRolik("skip.xml", Video("silent_clip.ogv") + "<Loop Value=\"" + std::to_string(loop) + "\"/>");
    auto rolik = Play("skip.xml");
    gRolikOverLevel = rolik.get();
    RunTo(*rolik, 0.5f);
    EXPECT_FALSE(rolik->GetClip()->IsStopped());
    EXPECT_FALSE(mOverlay.mClosing);
    mOverlay.mSkipClick = true;
    rolik->Update(0.05f, nullptr);
    EXPECT_TRUE(rolik->GetClip()->IsStopped());
    const float skippedAt = rolik->GetClip()->GetTimeToDisplay();
    EXPECT_EQ(gRolikOverLevel, nullptr);
    EXPECT_TRUE(mOverlay.mClosing);
    EXPECT_FALSE(rolik->IsFinished()) << "the close runs first";
    const int frames = RunToFinish(*rolik, 0.05f, 100);
    EXPECT_GE(frames, 19);
    EXPECT_LE(frames, 21) << "one second of close";
    EXPECT_FLOAT_EQ(rolik->GetTime(), skippedAt) << "the clip stayed stopped";
  }
  // A looping clip without a skip plays on.
  mOverlay = CFakeOverlay{};
  auto looping = Play("skip.xml");
  EXPECT_EQ(RunToFinish(*looping, 0.1f, 100), -1);
  EXPECT_FALSE(mOverlay.mClosing);
}

// Subtitles show while Time1 < time < Time2, the last such record winning; each fades in
// over its first half second and out over its last; leaving all clears the label.
TEST_F(RolikPlay, SubtitlesShowAtTheirTimes) {
  NEED_CLIP(kIntroClip);
  WriteRolik("subs.xml", Video("moor_intro.ogv") +
                             "<Text Key=\"one\" Time1=\"1\" Time2=\"3\"/><Text Key=\"two\" Time1=\"2\" Time2=\"4\"/>");
  auto rolik = Play("subs.xml");
  rolik->Update(0.05f, nullptr);
  struct Case {
    float time;
    int index;
    const wchar_t* text;
    float alpha;  // -1: not checked
  };
  const Case cases[] = {
      {0.5f, -1, L"", -1.0f},           {1.25f, 0, L"First line", 0.5f},  {1.8f, 0, L"First line", 1.0f},
      {2.5f, 1, L"Second line", 1.0f},  {3.9f, 1, L"Second line", 0.2f}, {4.5f, -1, L"", -1.0f},
  };
  size_t changes = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    RunTo(*rolik, c.time);  // its last update judged this time
    EXPECT_NEAR(rolik->GetTime(), c.time, 1e-3f);
    EXPECT_EQ(rolik->GetCurrentText(), c.index);
    EXPECT_EQ(mOverlay.mText, c.text);
    if (c.alpha >= 0) {
      EXPECT_NEAR(mOverlay.mAlpha, c.alpha, 2e-3f);
    }
  }
  changes = mOverlay.mTexts.size();
  EXPECT_EQ(changes, 3u) << "the label is set only when the subtitle changes";
}

// A language change: the subtitles are read again and the one showing is shown anew.
TEST_F(RolikPlay, ReLoadTextsShowsTheNewLanguage) {
  NEED_CLIP(kTwoSecondClip);
  WriteRolik("lang.xml", Video("silent_clip.ogv") + "<Text Key=\"one\" Time1=\"0.2\" Time2=\"1.8\"/>");
  auto rolik = Play("lang.xml");
  RunTo(*rolik, 0.6f);
  EXPECT_EQ(mOverlay.mText, L"First line");
  SetTexts("<Texts><Group Name=\"Video\"><Text Key=\"one\">Erste Zeile</Text></Group></Texts>");
  rolik->ReLoadTexts();
  EXPECT_EQ(rolik->GetTexts()[0].mText, L"Erste Zeile");
  EXPECT_EQ(mOverlay.mText, L"Erste Zeile");
  EXPECT_EQ(rolik->ReInit(), 0);
}

// Drawing: nothing before the first update; then the clip and the overlay; with BlackEnd 0
// the overlay draws the close without progress (no fade to black), which it keeps.
TEST_F(RolikPlay, BlackEndZeroClosesWithoutTheFade) {
  NEED_CLIP(kOneSecondClip);
  for (int black : {1, 0}) {
    SCOPED_TRACE(black);
    mOverlay = CFakeOverlay{};
    WriteRolik("black.xml", Video("short_clip.ogv") + "<BlackEnd Value=\"" + std::to_string(black) + "\"/>");
    auto rolik = Play("black.xml");
    rolik->Render();
    EXPECT_TRUE(mOverlay.mRenderedProgress.empty());
    ASSERT_GT(RunToFinish(*rolik, 0.1f, 100), 0);
    ASSERT_FALSE(mOverlay.mRenderedProgress.empty());
    const float last = mOverlay.mRenderedProgress.back();
    if (black) {
      EXPECT_GT(last, 0.8f);
    } else {
      EXPECT_FLOAT_EQ(last, 0.0f);
    }
    EXPECT_TRUE(mOverlay.IsClosed()) << "the held progress is given back";
    EXPECT_GT(rolik->GetClip()->GetUploadCount(), 0u);
  }
}

// Without an overlay a clip still ends the cut-scene when it stops, instead of never.
TEST_F(RolikPlay, WithoutAnOverlayTheEndOfTheClipFinishes) {
  NEED_CLIP(kOneSecondClip);
  gRolikOverlay = nullptr;
  WriteRolik("bare.xml", Video("short_clip.ogv"));
  auto rolik = Play("bare.xml");
  EXPECT_FALSE(rolik->IsFinished()) << "not before it has played";
  const int frames = RunToFinish(*rolik, 0.1f, 100);
  EXPECT_GE(frames, 10);
  EXPECT_LE(frames, 12);
}

// A player is used again for every play of its cut-scene: Load while loaded, LoadOwnXML
// after an UnLoad; the seen list keeps the name once.
TEST_F(RolikPlay, APlayerPlaysAgain) {
  NEED_CLIP(kOneSecondClip);
  WriteRolik("again.xml", Video("short_clip.ogv", "Again"));
  auto rolik = Play("again.xml");
  ASSERT_GT(RunToFinish(*rolik, 0.1f, 100), 0);
  rolik->UnLoad(3);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    if (rolik->IsLoaded()) {
      EXPECT_EQ(rolik->Load(3), 1);
    } else {
      EXPECT_EQ(rolik->LoadOwnXML(3), 1);
    }
    ASSERT_NE(rolik->GetClip(), nullptr);
    EXPECT_EQ(rolik->Start(), 0);
    EXPECT_FALSE(rolik->IsFinished()) << "the overlay was reset";
    EXPECT_GT(RunToFinish(*rolik, 0.1f, 100), 10);
    rolik->GetClip()->Stop(0);
    // Load keeps a clip it has; without one it makes one 1024 wide.
    rolik->Load(3);
    EXPECT_FLOAT_EQ(rolik->GetClip()->GetWidth(), 1280.0f);
  }
  rolik->Release(0);
  EXPECT_EQ(rolik->GetClip(), nullptr);
  EXPECT_EQ(rolik->Load(3), 1);
  ASSERT_NE(rolik->GetClip(), nullptr);
  EXPECT_FLOAT_EQ(rolik->GetClip()->GetWidth(), 1024.0f);
  EXPECT_FLOAT_EQ(rolik->GetClip()->GetHeight(), 576.0f);
  EXPECT_EQ(gCurrentUser.mSeenRoliki, std::vector<std::wstring>{L"Again"});
}

// A player deleted while it is the cut-scene over a level does not leave the pointer.
TEST_F(RolikPlay, DeletingThePlayerOverALevelEmptiesThePointer) {
  auto rolik = std::make_unique<CBaseRolik>(mCore.get(), L"none.xml");
  gRolikOverLevel = rolik.get();
  rolik.reset();
  EXPECT_EQ(gRolikOverLevel, nullptr);
}

}  // namespace
}  // namespace cutscenetest
