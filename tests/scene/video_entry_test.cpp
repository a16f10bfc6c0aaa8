// A scene video of the animation file: it takes over its entry, the entry is drawn with the
// 2D objects and follows the scene's pause, and a video that fails to open leaves the entry
// empty with its message.
#include <gtest/gtest.h>

#include "qvrgame/VideoObject3D.h"
#include "qvrvideo/VideoClip.h"
#include "SceneFixture.h"
#include "support/SampleFolder.h"

namespace scenetest {
namespace {

using SceneVideoEntry = SceneFixture;

TEST_F(SceneVideoEntry, VideoObjectsTakeOverTheirEntriesAndFollowThePause) {
  const fs::path clip = testsupport::SamplePath("Data/Video/sample_cutscene.ogv");
  if (!fs::exists(clip)) GTEST_SKIP() << clip << " is made by the build's gen_video step";
  fs::create_directories(mRoot / "game" / "Data" / "Video");
  fs::copy_file(clip, mRoot / "game" / "Data" / "Video" / "clip.ogv");
  WriteScene("Data/Level/Back_v.xml",
             "<Object NameModel=\"A\"/><Object NameModel=\"B\"/><Object NameModel=\"C\"/>");
  Write("Data/Level/Back_v_anim.xml",
        "<Objects>"
        "<Object Type=\"video_obj\" NameObj=\"A\"><Properties File=\"Data/Video/clip.ogv\" Play=\"2\"/></Object>"
        "<Object Type=\"VIDEO_OBJ\" NameObj=\"B\"><Properties File=\"Data/Video/none.ogv\"/></Object>"
        "</Objects>");
  CBaseBack back(mCore.get());
  ASSERT_EQ(back.LoadBack(L"Data/Level/Back_v.xml"), 1);
  const auto& t = back.Objects();
  EXPECT_EQ(t[0].mPause, 0) << "a static model does not follow the pause";
  ASSERT_EQ(back.Load(0), 1);

  auto* video = dynamic_cast<qvrgame::CVideoObject3D*>(t[0].mRenderObject.get());
  ASSERT_NE(video, nullptr);
  EXPECT_EQ(t[0].mSceneFile, 0);
  EXPECT_EQ(t[0].mRender2D, 1);
  EXPECT_EQ(t[0].mPause, 1);
  EXPECT_EQ(Count("Load object video name = A"), 0);

  EXPECT_EQ(t[1].mRenderObject, nullptr) << "a clip that cannot be opened leaves the entry empty";
  EXPECT_EQ(Count("Load object video name = B"), 1);
  EXPECT_EQ(t[1].mRender2D, 1);
  EXPECT_EQ(t[1].mPause, 1) << "the marks hold even when the load failed";

  EXPECT_NE(t[2].mRenderObject, nullptr);
  EXPECT_EQ(t[2].mPause, 0);

  ASSERT_NE(video->GetClip(), nullptr);
  back.PauseObjects();
  EXPECT_TRUE(video->GetClip()->IsPaused());
  back.UnPauseObjects();
  EXPECT_FALSE(video->GetClip()->IsPaused());

  // UnLoad deletes the video; the next Load makes it again with the same marks.
  back.UnLoad(0);
  EXPECT_EQ(t[0].mRenderObject, nullptr);
  ASSERT_EQ(back.Load(0), 1);
  EXPECT_NE(dynamic_cast<qvrgame::CVideoObject3D*>(t[0].mRenderObject.get()), nullptr);
  EXPECT_EQ(t[0].mPause, 1);
}

}  // namespace
}  // namespace scenetest
