// The scene form: its controls bound to the entries of their model names, kept through
// UnLoad and Release (they stay the form's), and turned by the animation file's spin.
#include <gtest/gtest.h>

#include "qvrgame/GUIForm.h"
#include "SceneFixture.h"

namespace scenetest {
namespace {

using SceneForm = SceneFixture;

TEST_F(SceneForm, ControlsAreBoundByModelOrPickMeshName) {
  WriteScene("Data/Level/Back_f.xml",
             "<Object NameModel=\"A\"/><Object TriangleModel=\"TB\"/><Object NameModel=\"C\"/>"
             "<Object NameModel=\"D\"/>");
  Write("Data/Level/Back_f_anim.xml",
        "<Objects><Object Type=\"ROTATE\" NameObj=\"A\"><Properties Speed=\"2\"/></Object></Objects>");
  Write("Data/Level/Back_f_form.xml",
        "<Form Name=\"F\"><Button Name=\"bA\" NameModel=\"A\" Width=\"10\" Height=\"10\"/>"
        "<Button Name=\"bB\" NameModel=\"TB\" Width=\"10\" Height=\"10\"/>"
        "<Label Name=\"free\" NameModel=\"Nobody\"/><Model Name=\"C\"/></Form>");
  CBaseBack back(mCore.get());
  back.SetName(L"Back_f");
  ASSERT_EQ(back.LoadBack(L"Data/Level/Back_f.xml"), 1);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_EQ(back.Load(0), 1);
    const auto& t = back.Objects();
    EXPECT_EQ(t[0].mRenderObject, back.GetForm()->GetChild(L"bA"));
    EXPECT_EQ(t[0].mFormMark, 1);
    EXPECT_EQ(t[0].mZoomFollow, 0);
    EXPECT_EQ(t[1].mRenderObject, back.GetForm()->GetChild(L"bB")) << "bound through the pick-mesh name";
    EXPECT_EQ(t[2].mZoomFollow, 0) << "a model the form names";
    EXPECT_EQ(t[2].mFormMark, 0);
    EXPECT_NE(t[2].mRenderObject, nullptr);
    EXPECT_EQ(t[3].mZoomFollow, 1);
    back.Objects()[0].mState = 0;
    const float before = back.GetForm()->GetChild(L"bA")->GetAngleY();
    back.UpdateMousePick(0.5f, &mCursor, 0);
    EXPECT_FLOAT_EQ(back.GetForm()->GetChild(L"bA")->GetAngleY() - before, 1.0f) << "the spin turns the control";
    back.UnLoad(0);
    EXPECT_EQ(back.Objects()[0].mRenderObject, back.GetForm()->GetChild(L"bA")) << "UnLoad keeps form controls";
  }
  back.Release(0);  // the form's controls are not the scene's to delete (ASan)
  EXPECT_NE(back.GetForm()->GetChild(L"bA"), nullptr);
}

TEST_F(SceneForm, AFormThatDoesNotLoadFailsTheSceneLoad) {
  WriteScene("Data/Level/Back_f.xml", "<Object NameModel=\"A\"/>");
  Write("Data/Level/Back_f_form.xml", "<NotAForm/>");
  CBaseBack back(mCore.get());
  back.SetName(L"Back_f");
  ASSERT_EQ(back.LoadBack(L"Data/Level/Back_f.xml"), 1);
  EXPECT_EQ(back.Load(0), 0);
  EXPECT_EQ(Count("LoadFormObjects. Name back = Back_f"), 1);
  EXPECT_EQ(Count("Load form objects from xml = Data/Level/Back_f_form.xml."), 1);
  fs::remove(mRoot / "game" / "Data/Level/Back_f_form.xml");
  EXPECT_EQ(back.Load(0), 1) << "without a form file the scene loads";
}

}  // namespace
}  // namespace scenetest
