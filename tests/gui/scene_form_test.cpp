// Scene forms: controls that stand for scene models draw them and are hit where they are,
// and a scene holds forms, controls and particle objects as plain engine objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ParticleEngine/ParticleEffect.h"
#include "qvrgame/GUIControls.h"
#include "qvrgame/GUIForm.h"
#include "qvrgame/GUIMessageBox.h"
#include "qvrgame/MouseCursor.h"
#include "qvrgame/ParticleSystem.h"
#include "qvrgame/ScriptFunctions.h"
#include "qvrgame/StaticObject3D.h"
#include "qvrgame/TriangleObject3D.h"
#include "Xml/TinyXmlWide.h"
#include "Windows/Windows.h"
#include "render/RenderFixture.h"

namespace {

using namespace qvrgame;

int gCardClicks = 0;
void OnCard() { ++gCardClicks; }

class SceneFormTest : public rendertest::RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    const std::string base = Files();
    for (const char* extension : {".xml", ".qvrm", ".qvrt"}) {
      std::ifstream in(std::string(BRACKENMOOR_TEST_DATA) + "/gui/" + base + extension, std::ios::binary);
      if (!in) continue;
      std::stringstream s;
      s << in.rdbuf();
      Write(base + extension, s.str());
    }
    gCardClicks = 0;
    mScript.AddCommand(L"SceneBCCard", &OnCard);
    mScript.AddCommand(L"PickBCDoor", &OnCard);
    mScript.AddCommand(L"PickBCLamp", &OnCard);
    Render()->SetRenderState(qvrcore::kRsAmbient, 0xFFFFFFFFu);  // models show their colour
    mForm = std::make_unique<CGUIForm>(mCore.get(), nullptr);
    mForm->SetScript(&mScript);
    // As a scene loads its form: no flags; the pictures come with the scene's Load.
    const std::wstring w(base.begin(), base.end());
    ASSERT_EQ(mForm->Load((w + L".xml").c_str(), (w + L".qvrm").c_str(), (w + L".qvrt").c_str(), L"", 0, 0), 0)
        << Log();
  }
  // The form, model and pick-mesh files under tests/data/gui/ (without extension).
  virtual std::string Files() const { return "scene_form"; }
  void TearDown() override {
    mForm.reset();
    RenderFixture::TearDown();
  }
  // A click at an interface point (x right, z up, origin at the centre) with the cursor.
  void ClickAt(float x, float z) {
    CMouseCursor cursor(mCore.get());
    cursor.SetPosition2D(x + 640.0f, 480.0f - z);
    auto* input = mCore->GetInput();
    input->InputWindowProc(nullptr, WM_LBUTTONDOWN, 0, 0);
    input->Update();
    mForm->Update(0.02f, &cursor);
    input->InputWindowProc(nullptr, WM_LBUTTONUP, 0, 0);
    input->Update();
    mForm->Update(0.02f, &cursor);
  }
  // The colours drawn in the last frame, one per vertex: its colour times its batch's tint.
  std::vector<uint32_t> DrawnColours() const {
    std::vector<uint32_t> colours;
    for (size_t b = 0; b < Frame().BatchCount(); ++b) {
      const platform::SBatch& batch = Frame().Batches()[b];
      for (uint32_t i = 0; i < batch.vertexCount; ++i) {
        const uint32_t v = Frame().Vertices()[batch.firstVertex + i].colour;
        uint32_t c = 0;
        for (int shift = 0; shift < 32; shift += 8)
          c |= (((v >> shift) & 0xFFu) * ((batch.tint >> shift) & 0xFFu) / 255u) << shift;
        colours.push_back(c);
      }
    }
    return colours;
  }
  static size_t Count(const std::vector<uint32_t>& v, uint32_t c) {
    return static_cast<size_t>(std::count(v.begin(), v.end(), c));
  }

  CScriptFunctions mScript;
  std::unique_ptr<CGUIForm> mForm;
};

TEST_F(SceneFormTest, ControlsDrawTheirModelsAndAreHitWhereTheModelsAre) {
  CGUIBaseObject* card = mForm->GetChild(L"BCard");
  CGUIBaseObject* sign = mForm->GetChild(L"LSign");
  CGUIBaseObject* gone = mForm->GetChild(L"BGone");
  ASSERT_NE(card->GetModel(), nullptr);
  ASSERT_NE(sign->GetModel(), nullptr);
  EXPECT_EQ(gone->GetModel(), nullptr) << "a model the file lacks leaves the rectangle";
  EXPECT_EQ(card->GetModel()->GetModelFile(), L"scene_form.qvrm");

  // The card has no size of its own: its box is its model's, 100 x 50 at (200, 100).
  const auto r = card->GetRectRender3D();
  EXPECT_FLOAT_EQ(r.left, 150.0f);
  EXPECT_FLOAT_EQ(r.right, 250.0f);
  EXPECT_FLOAT_EQ(r.top, 125.0f);
  EXPECT_FLOAT_EQ(r.bottom, 75.0f);
  // The sign's own size is centred on its model.
  const auto s = sign->GetRectRender3D();
  EXPECT_FLOAT_EQ(s.left, -400.0f);
  EXPECT_FLOAT_EQ(s.top, -170.0f);

  ClickAt(240, 120);
  EXPECT_EQ(gCardClicks, 1);
  ClickAt(0, 0);  // where the control would be without its model
  EXPECT_EQ(gCardClicks, 1);

  // Drawn: both models (red and blue, four vertices each), the missing one's green fill
  // and the plain label's grey one.
  Frame([&] { mForm->Render(); });
  const std::vector<uint32_t> colours = DrawnColours();
  EXPECT_EQ(Count(colours, 0xFFFF0000u), 4u);
  EXPECT_EQ(Count(colours, 0xFF0000FFu), 4u);
  EXPECT_EQ(Count(colours, 0xFF00FF00u), 4u);
  EXPECT_EQ(Count(colours, 0xFF808080u), 4u);

  // The form's model names are what a scene clears of its own handling.
  ASSERT_NE(mForm->GetListModelName(), nullptr);
  EXPECT_EQ(*mForm->GetListModelName(), (std::vector<std::wstring>{L"S_back", L"M_sign"}));
}

// What a scene does with its form: binds the children that name models as the render
// objects of its entries (engine objects), spins them, zooms the form, unloads, reloads.
TEST_F(SceneFormTest, ASceneDrivesTheFormAndItsChildrenAsEngineObjects) {
  std::vector<CBaseObject*> bound;
  for (CGUIBaseObject* c = mForm->IterateChild(nullptr); c; c = mForm->IterateChild(c))
    if (!c->GetFirstNameModel().empty()) bound.push_back(c);
  ASSERT_EQ(bound.size(), 3u);
  CBaseObject* card = bound[0];
  EXPECT_STREQ(card->GetName(), L"BCard");

  // A spin turns the control's model about its own axis.
  auto* geometry = dynamic_cast<CBaseGeometryObject*>(card);
  ASSERT_NE(geometry, nullptr);
  geometry->RotateAxisY(1.5f);
  card->Render();
  CStaticObject3D* model = mForm->GetChild(L"BCard")->GetModel();
  EXPECT_FLOAT_EQ(model->GetAngleY(), 1.5f);
  geometry->RotateAxisY(-1.5f);

  // Alpha and visibility through the engine object's operations.
  card->SetAlpha(2.0f);
  EXPECT_EQ(card->GetAlpha(), 1.0f);
  card->SetVisible(0);
  EXPECT_EQ(card->GetVisible(), 0);
  Frame([&] { mForm->Render(); });
  EXPECT_EQ(Count(DrawnColours(), 0xFFFF0000u), 0u);
  card->SetVisible(1);

  // The scene's zoom: the form's world matrix doubles it about the centre and moves it.
  qvrmath::Mat4<float> zoom = qvrmath::Mat4Identity<float>();
  zoom(0, 0) = zoom(1, 1) = zoom(2, 2) = 2.0f;
  zoom(3, 0) = -100.0f;
  mForm->SetWorldMatrix3D(zoom);
  const auto r = mForm->GetChild(L"BCard")->GetRectRender3D();
  EXPECT_FLOAT_EQ(r.left, 200.0f);
  EXPECT_FLOAT_EQ(r.right, 400.0f);
  EXPECT_FLOAT_EQ(r.top, 250.0f);
  ClickAt(390, 240);
  EXPECT_EQ(gCardClicks, 1);
  mForm->SetWorldMatrix3D(qvrmath::Mat4Identity<float>());

  // UnLoad lets go of the device resources only: the bound children stay usable.
  CBaseObject* form = mForm.get();
  EXPECT_EQ(form->UnLoad(2), 1);
  for (CBaseObject* o : bound) EXPECT_EQ(o->UnLoad(2), 1);
  EXPECT_EQ(mForm->GetChildCount(), 4);
  EXPECT_NE(form->Load(2), 0);
  Frame([&] { form->Render(); });
  EXPECT_EQ(Count(DrawnColours(), 0xFFFF0000u), 4u);
  for (CBaseObject* o : bound) o->LoadTransformForMesh();
  EXPECT_FLOAT_EQ(mForm->GetChild(L"BCard")->GetRectRender3D().left, 150.0f);
}

TEST_F(SceneFormTest, ParticleObjectsAreSceneObjects) {
  CParticleSystem system(mCore.get());
  ParticleEngine::CParticleEffect effect(mCore.get());
  for (CBaseObject* o : std::vector<CBaseObject*>{&system, &effect}) {
    auto* g = dynamic_cast<CBaseGeometryObject*>(o);
    ASSERT_NE(g, nullptr);
    o->SetAlpha(-1.0f);
    EXPECT_EQ(o->GetAlpha(), 0.0f);
    o->SetVisible(0);
    EXPECT_EQ(o->GetVisible(), 0);
    EXPECT_EQ(o->Update(0.1f, nullptr), 0);
    EXPECT_EQ(o->Render(), 0);
    EXPECT_EQ(o->UnLoad(2), 1);
    EXPECT_NE(o->Load(2), 0);
  }
}

// Controls bound to pick meshes of the scene's pick-mesh file are hit where the mesh lies.
class PickMeshFormTest : public SceneFormTest {
 protected:
  std::string Files() const override { return "pick_form"; }
};

TEST_F(PickMeshFormTest, ControlsAreHitOnTheirPickMeshes) {
  CGUIBaseObject* door = mForm->GetChild(L"BDoor");
  CGUIBaseObject* lamp = mForm->GetChild(L"BLamp");
  CGUIBaseObject* lost = mForm->GetChild(L"BLost");
  ASSERT_NE(door->GetModel(), nullptr);
  ASSERT_NE(door->GetPickMesh(), nullptr);
  EXPECT_EQ(lamp->GetModel(), nullptr);
  ASSERT_NE(lamp->GetPickMesh(), nullptr) << "its NameModel names a pick mesh";
  ASSERT_NE(lost->GetModel(), nullptr);
  EXPECT_EQ(lost->GetPickMesh(), nullptr);
  const std::string log = Log();
  EXPECT_NE(log.find("pick mesh T_lost is not in pick_form.qvrt"), std::string::npos) << log;
  EXPECT_EQ(log.find("model M_lamp"), std::string::npos) << "a pick mesh alone is no warning";
  EXPECT_EQ(log.find("class=\"error\""), std::string::npos) << log;
  // A pick mesh alone gives the control its box (text, callers' rectangles).
  const auto r = lamp->GetRectRender3D();
  EXPECT_FLOAT_EQ(r.left, 160.0f);
  EXPECT_FLOAT_EQ(r.right, 240.0f);
  EXPECT_FLOAT_EQ(r.top, 50.0f);
  EXPECT_FLOAT_EQ(r.bottom, -30.0f);

  struct SCase {
    const char* what;
    float x, z;
    CGUIBaseObject* clicked;  // null: none
  };
  auto check = [&](const std::vector<SCase>& cases) {
    for (const SCase& c : cases) {
      SCOPED_TRACE(c.what);
      const int before = gCardClicks;
      ClickAt(c.x, c.z);
      EXPECT_EQ(gCardClicks, before + (c.clicked ? 1 : 0));
      for (CGUIBaseObject* o : {door, lamp, lost})
        EXPECT_EQ((o->GetEvent() & kGUIEventClicked) != 0, o == c.clicked) << o->GetName();
    }
  };
  check({{"door: on its triangle", -240, -40, door},
         {"door: on its square, off the triangle", -160, 40, nullptr},
         {"lamp: on its triangle", 200, 0, lamp},
         {"lamp: in its box, off the triangle", 230, 40, nullptr},
         {"lost mesh: anywhere over its box", -160, 340, lost}});

  // The scene's zoom scales and moves the pick meshes with the form.
  qvrmath::Mat4<float> zoom = qvrmath::Mat4Identity<float>();
  zoom(0, 0) = zoom(1, 1) = zoom(2, 2) = 2.0f;
  zoom(3, 0) = 100.0f;
  mForm->SetWorldMatrix3D(zoom);
  check({{"zoomed door", -380, -80, door}, {"where the door was", -240, -40, nullptr}});
  mForm->SetWorldMatrix3D(qvrmath::Mat4Identity<float>());

  // A spin (a scene's ROTATE) turns the pick mesh with the model: half a turn puts the
  // triangle on the upper-right half.
  dynamic_cast<CBaseGeometryObject*>(door)->RotateAxisY(3.14159265f);
  check({{"turned door", -160, 40, door}, {"turned away", -240, -40, nullptr}});
}

// A message box with a model file of its own draws its frame (stretched over the laid-out
// box) and its parts' models from it; without one (a menu's box) the names are only kept.
TEST_F(SceneFormTest, MessageBoxDrawsItsModelsFromItsModelFile) {
  Write("box_models.qvrm", R"(<Models>
  <Model Name="M_frame">
    <SubMesh Setting="MT_SOLID" Colour="FF00FF00" Vertices="4" Indices="6">
      <Positions>-5 0 5  5 0 5  5 0 -5  -5 0 -5</Positions><Indices>0 1 2  0 2 3</Indices>
    </SubMesh>
  </Model>
  <Model Name="M_ok">
    <SubMesh Setting="MT_SOLID" Colour="FF0000FF" Vertices="4" Indices="6">
      <Positions>-45 1 15  45 1 15  45 1 -15  -45 1 -15</Positions><Indices>0 1 2  0 2 3</Indices>
    </SubMesh>
  </Model>
</Models>)");
  for (const bool own : {true, false}) {
    SCOPED_TRACE(own ? "FileModel given" : "no FileModel");
    const std::string xml = std::string("<MessageBox Name=\"Box\" ") +
                            (own ? "FileModel=\"box_models.qvrm\" " : "") +
                            "NameModel=\"M_frame\" Width=\"300\" Margin=\"10\" ButtonWidth=\"100\" "
                            "ButtonHeight=\"40\"><Button Name=\"ButtonOk\" NameModel=\"M_ok\"/></MessageBox>";
    TiXmlDocument doc;
    doc.Parse(xml.c_str());
    ASSERT_NE(doc.RootElement(), nullptr);
    CGUIMessageBox box(mCore.get(), nullptr);
    ASSERT_EQ(box.Load(doc.RootElement(), 3, 0), 0) << Log();
    box.SetButtonProperty(L"OK", L"", L"");
    box.VisibleBox(1, 4);
    Frame([&] { box.Render(); });
    const std::vector<uint32_t> colours = DrawnColours();
    EXPECT_EQ(Count(colours, 0xFF00FF00u), own ? 4u : 0u);
    EXPECT_EQ(Count(colours, 0xFF0000FFu), own ? 4u : 0u);
    // Laid out 300 x 60 (margins round one row of buttons); the frame covers exactly that.
    const auto rect = box.GetRectRender3D();
    EXPECT_FLOAT_EQ(rect.left, -150.0f);
    EXPECT_FLOAT_EQ(rect.top, 30.0f);
    EXPECT_FLOAT_EQ(rect.bottom, -30.0f);
    if (own) {
      ASSERT_NE(box.GetModel(), nullptr);
      const qvrcore::SAABBox frame = box.GetModel()->GetAABBox(1);
      EXPECT_NEAR(frame.mMin.x, -150.0f, 1e-3f);
      EXPECT_NEAR(frame.mMax.x, 150.0f, 1e-3f);
      EXPECT_NEAR(frame.mMin.z, -30.0f, 1e-3f);
      EXPECT_NEAR(frame.mMax.z, 30.0f, 1e-3f);
      EXPECT_EQ(box.GetDefaultModelFile(), L"box_models.qvrm");
    } else {
      EXPECT_EQ(box.GetModel(), nullptr);
      EXPECT_EQ(box.GetButton(0)->GetModel(), nullptr);
    }
    // The button answers over its own box, centred on its model.
    CMouseCursor cursor(mCore.get());
    cursor.SetPosition2D(640.0f + 45.0f, 480.0f - 15.0f);
    auto* input = mCore->GetInput();
    input->InputWindowProc(nullptr, WM_LBUTTONDOWN, 0, 0);
    input->Update();
    box.UpdateBox(0.02f, &cursor);
    input->InputWindowProc(nullptr, WM_LBUTTONUP, 0, 0);
    input->Update();
    EXPECT_EQ(box.UpdateBox(0.02f, &cursor), static_cast<long>(kMessageBoxAnswered | kMessageBoxOk));
  }
  EXPECT_EQ(Log().find("M_frame"), std::string::npos) << "no warning either way";
}

}  // namespace
