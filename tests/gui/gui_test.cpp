// Forms and controls driven frame by frame with input injected into the input system.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "qvrlog/Log.h"
#include "qvrgame/DialogManager.h"
#include "qvrgame/GUIControls.h"
#include "qvrgame/GUIForm.h"
#include "qvrgame/GUIMessageBox.h"
#include "qvrgame/GameCore.h"
#include "qvrgame/ScriptFunctions.h"
#include "Windows/Windows.h"
#include "Xml/TinyXmlWide.h"
#include "text/FontTestSupport.h"
#include "support/SampleFolder.h"

namespace {

using namespace qvrgame;

// Widens the path byte by byte, with no UTF-8 decoding, so it holds only while the folder's path
// is plain ASCII.
std::wstring SamplePath(const char* relative) {
  const std::string path = testsupport::SamplePath(relative).string();
  return {path.begin(), path.end()};
}

// The log keeps a running count for the whole process, so a test takes this number before an
// action and compares it afterwards instead of expecting an absolute value.
int Errors() { return qvrcore::MainLog().CountEntries(qvrcore::LogLevel::Error); }

// Commands record their runs here.
std::vector<std::wstring> gRuns;
void OnOk() { gRuns.push_back(L"ok"); }
void OnCancel() { gRuns.push_back(L"cancel"); }
void OnTips(int checked) { gRuns.push_back(L"tips " + std::to_wstring(checked)); }
void OnSelect(int index) { gRuns.push_back(L"select " + std::to_wstring(index)); }

// Drives a form without a window. A test queues window messages with Send, Key or Type, and
// nothing reacts to them until Frame hands them to the form. What the controls ran is then read
// from gRuns, what they report from GetEvent.
class GuiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // gRuns is global and outlives each fixture, so entries of an earlier test would otherwise
    // show up in this one's comparisons.
    gRuns.clear();
    // These names have to match the commands the sample form gives its controls. AddCommand takes
    // handlers with and without an int: a button's handler gets nothing, while the check box
    // passes its state and the list box its row.
    mScript.AddCommand(L"SampleBCOk", &OnOk);
    mScript.AddCommand(L"SampleBCCancel", &OnCancel);
    mScript.AddCommand(L"SampleBCTips", &OnTips);
    mScript.AddCommand(L"SampleLBSelect", &OnSelect);
    mForm.SetScript(&mScript);
  }

  // Loads the texts ahead of the form, because some controls name their text by key. Answers the
  // form's own Load result, 0 on success, which callers assert before they use any control.
  long LoadSample() {
    const std::string texts = testsupport::SamplePath("DataLoc/Texts/en/Texts.xml").string();
    mCore.GetTextManager()->LoadFromBytes(*fonttest::ReadBytes(texts), L"Texts.xml");
    return mForm.Load(SamplePath("Data/Interface/SampleForm.xml").c_str(), 3, 0);
  }

  // Interface point (x right, z up, origin at the centre) as window pixels.
  void Send(UINT message, float x, float z, WPARAM w = 0) {
    // Assumes an interface of 1280 x 960 whose origin is the centre and whose z points up, while
    // window y points down. The OK button at (-90, -180) becomes pixel (550, 660).
    const int px = static_cast<int>(x + 640.0f), py = static_cast<int>(480.0f - z);
    // Packs the point as mouse messages carry it, y in the high 16 bits and x in the low ones. The
    // masks keep a negative coordinate from spilling into the other half.
    const LPARAM l = static_cast<LPARAM>(((py & 0xFFFF) << 16) | (px & 0xFFFF));
    mCore.GetInput()->InputWindowProc(nullptr, message, w, l);
  }
  // Queues the press and the release together, so the next single Frame has to notice a key that
  // is already up again.
  void Key(int vk) {
    mCore.GetInput()->InputWindowProc(nullptr, WM_KEYDOWN, static_cast<WPARAM>(vk), 0);
    mCore.GetInput()->InputWindowProc(nullptr, WM_KEYUP, static_cast<WPARAM>(vk), 0);
  }
  void Type(const std::u32string& text) {
    // Sends one message per code point, so a character such as U+1F600 arrives whole and not as
    // two surrogates.
    for (char32_t c : text)
      mCore.GetInput()->InputWindowProc(nullptr, WM_UNICHAR, static_cast<WPARAM>(c), 0);
  }
  // One frame: the input system takes the messages, then the form updates.
  long Frame(CGUIBaseObject* target = nullptr) {
    // The input system must update first: the form reads the state this call produces, and in the
    // other order it would see the messages a frame late.
    mCore.GetInput()->Update();
    // Passing a target updates just that control and answers its own result, which the message box
    // tests need because the form's result would not be the box's answer.
    return (target ? target : &mForm)->Update(0.02f, nullptr);
  }
  // Presses and releases in two separate frames, since a click is only reported on the frame that
  // sees the release after a frame that saw the press. The point comes from the control's own
  // position, so it hits only while the form stands unscaled at the origin; dx and dz shift it
  // within the control.
  void Click(const CGUIBaseObject* control, float dx = 0, float dz = 0) {
    const auto& p = control->GetPosition3D();
    Send(WM_MOUSEMOVE, p.x + dx, p.z + dz);
    Send(WM_LBUTTONDOWN, p.x + dx, p.z + dz);
    Frame();
    Send(WM_LBUTTONUP, p.x + dx, p.z + dz);
    Frame();
  }

  // Members are destroyed in reverse order, so the form goes before the script table and the core
  // it points to. Keep mForm last.
  CGameCore mCore;
  CScriptFunctions mScript;
  CGUIForm mForm{&mCore, nullptr};
};

TEST_F(GuiTest, SampleFormLoadsEveryControlAndFindsChildrenByName) {
  ASSERT_EQ(LoadSample(), 0);
  // Some names are spelt in another case than elsewhere in these tests (bok for BOk, CTIPS for
  // CTips), which checks that the lookup ignores case.
  struct { const wchar_t* name; EGUIType type; } cases[] = {
      {L"Back", EGUIType::Background}, {L"LTitle", EGUIType::Label}, {L"bok", EGUIType::Button},
      {L"CTIPS", EGUIType::CheckBox}, {L"SVolume", EGUIType::Slider},
      {L"ListName", EGUIType::ListBox}, {L"EditName", EGUIType::EditBox},
      {L"Message", EGUIType::MessageBox}};
  for (const auto& c : cases) {
    CGUIBaseObject* child = mForm.GetChild(c.name);
    ASSERT_NE(child, nullptr) << std::string(c.name, c.name + wcslen(c.name));
    EXPECT_EQ(child->GetType(), c.type);
  }
  EXPECT_EQ(mForm.GetChild(L"NoSuchControl"), nullptr);
  EXPECT_EQ(mForm.GetChild(nullptr), nullptr);

  // IterateChild walks the controls in file order and ends with null.
  int count = 0;
  for (CGUIBaseObject* c = mForm.IterateChild(nullptr); c; c = mForm.IterateChild(c)) ++count;
  EXPECT_EQ(count, mForm.GetChildCount());
  EXPECT_EQ(count, 10);

  EXPECT_EQ(mForm.GetChild(L"BOk")->GetFirstNameModel(), L"B_ok");
  EXPECT_TRUE(mForm.GetChild(L"BCancel")->GetFirstNameModel().empty());
  ASSERT_NE(mForm.GetListModelName(), nullptr);
  EXPECT_EQ(mForm.GetListModelName()->at(0), L"S_SampleBack");
  // A text named by key comes from the text manager in the form's group; literal UTF-8 stays.
  EXPECT_EQ(mForm.GetChild(L"LTitle")->GetText(), L"Brackenmoor");
  EXPECT_EQ(mForm.GetChild(L"LInfo")->GetText(), L"Grüße, Zoë");
  EXPECT_EQ(mForm.GetChildAs<CGUISlider>(L"SVolume")->GetValue(), 0.5f);
  EXPECT_EQ(mForm.GetChildAs<CGUIListBox>(L"ListName")->GetCount(), 3);
  EXPECT_EQ(mForm.GetChildAs<CGUICheckBox>(L"CTips")->GetCheck(), 1);
}

TEST_F(GuiTest, SceneFormKeepsModelFilesAndMovesOriginWithKorectOpornPoint) {
  // This overload takes a model and a triangle file by name in place of the first number of the
  // other Load, and the form has to keep both names.
  ASSERT_EQ(mForm.Load(SamplePath("Data/Interface/SampleForm.xml").c_str(), L"Back_1.qvrm",
                       L"Back_1.qvrt", L"", 0, 0), 0);
  EXPECT_EQ(mForm.GetModelFile(), L"Back_1.qvrm");
  EXPECT_EQ(mForm.GetTriangleFile(), L"Back_1.qvrt");
  CGUIBaseObject* ok = mForm.GetChild(L"BOk");
  // The origin moves from the centre to a corner and z changes direction: x becomes -90 - 512 =
  // -602, and z becomes 384 - (-180) = 564.
  mForm.KorectOpornPoint2D({512, 384, 0}, 1, 1);
  EXPECT_EQ(ok->GetPosition3D().x, -90.0f - 512.0f);
  EXPECT_EQ(ok->GetPosition3D().z, 384.0f - -180.0f);
}

// Each malformed file fails with an error entry; the form is left empty.
TEST_F(GuiTest, MalformedFormsFailWithALogEntry) {
  const std::string dir = std::string(BRACKENMOOR_TEST_DATA) + "/gui/";
  const char* files[] = {"missing.xml",          "not_xml.xml",     "wrong_root.xml",
                         "unknown_control.xml",  "bad_colour.xml",  "negative_size.xml",
                         "edit_length_zero.xml", "list_item_height.xml"};
  for (const char* name : files) {
    const std::string path = dir + name;
    // Taken again for every file, as each failure raises the count and a single starting value
    // would let later files pass without logging anything.
    const int before = Errors();
    EXPECT_LT(mForm.Load(std::wstring(path.begin(), path.end()).c_str(), 3, 0), 0) << name;
    EXPECT_GT(Errors(), before) << name;
    EXPECT_EQ(mForm.GetChildCount(), 0) << name;
  }
}

TEST(ScriptFunctionsTest, DispatchesByNameWithoutRegardToCase) {
  CScriptFunctions script;
  gRuns.clear();
  EXPECT_TRUE(script.AddCommand(L"MainBCPlay", &OnOk));
  EXPECT_TRUE(script.AddCommand(L"UserLBDelete", &OnSelect));
  EXPECT_FALSE(script.AddCommand(L"", &OnOk));
  // The cast picks one of the AddCommand overloads; a bare nullptr would not say which kind of
  // handler is meant.
  EXPECT_FALSE(script.AddCommand(L"X", static_cast<ScriptCommand>(nullptr)));
  EXPECT_TRUE(script.Run(L"mainbcplay"));
  EXPECT_TRUE(script.Run(L"UserLBDelete", 4));
  EXPECT_FALSE(script.Run(L"MainBCQuit"));
  EXPECT_FALSE(script.Run(L""));
  // A second registration replaces the first.
  script.AddCommand(L"MainBCPlay", &OnCancel);
  script.Run(L"MainBCPlay");
  // The refused registrations and the failed runs leave no trace here: only the three successful
  // runs appear, in call order.
  EXPECT_EQ(gRuns, (std::vector<std::wstring>{L"ok", L"select 4", L"cancel"}));
}

TEST_F(GuiTest, ButtonIsBusyWhileHeldAndClickedOnTheFrameOfRelease) {
  ASSERT_EQ(LoadSample(), 0);
  CGUIBaseObject* ok = mForm.GetChild(L"BOk");
  Send(WM_MOUSEMOVE, -90, -180);
  // Hovering alone sets neither flag in the form's result, so a caller can tell from it whether
  // the interface is using the mouse.
  EXPECT_EQ(Frame() & (kGUIEventBusy | kGUIEventClicked), 0);
  EXPECT_EQ(ok->GetEvent(), kGUIEventHover);

  Send(WM_LBUTTONDOWN, -90, -180);
  Frame();
  EXPECT_EQ(ok->GetEvent(), kGUIEventHover | kGUIEventBusy);
  Frame();  // held over a second frame
  EXPECT_EQ(ok->GetEvent(), kGUIEventHover | kGUIEventBusy);
  EXPECT_TRUE(gRuns.empty());

  Send(WM_LBUTTONUP, -90, -180);
  Frame();
  EXPECT_EQ(ok->GetEvent(), kGUIEventHover | kGUIEventClicked);
  EXPECT_EQ(gRuns, std::vector<std::wstring>{L"ok"});
  // A further frame without input shows that the clicked flag lasts one frame and that the command
  // is not run a second time.
  Frame();
  EXPECT_EQ(ok->GetEvent(), kGUIEventHover);
  EXPECT_EQ(gRuns.size(), 1u);
}

TEST_F(GuiTest, NoClickWhenReleasedElsewhereDisabledOrHidden) {
  ASSERT_EQ(LoadSample(), 0);
  CGUIBaseObject* ok = mForm.GetChild(L"BOk");
  // Pressed on the button, released beside it.
  Send(WM_LBUTTONDOWN, -90, -180);
  // The frame between press and release matters: without it the form would get both messages in
  // one update and could not tell where the press began.
  Frame();
  Send(WM_LBUTTONUP, 200, 200);
  Frame();
  EXPECT_EQ(ok->GetEvent() & kGUIEventClicked, 0u);
  // Pressed beside it, released on it.
  Send(WM_LBUTTONDOWN, 200, 200);
  Frame();
  Send(WM_LBUTTONUP, -90, -180);
  Frame();
  EXPECT_EQ(ok->GetEvent() & kGUIEventClicked, 0u);

  ok->SetEnable(0);
  Click(ok);
  // For the disabled button only the clicked flag is checked, while the hidden one below must
  // report no event at all.
  EXPECT_EQ(ok->GetEvent() & kGUIEventClicked, 0u);
  ok->SetEnable(1);
  ok->SetVisible(0);
  Click(ok);
  EXPECT_EQ(ok->GetEvent(), 0u);
  // A hidden form answers nothing at all.
  ok->SetVisible(1);
  mForm.SetVisible(0);
  Click(ok);
  EXPECT_EQ(mForm.GetEvent(), 0u);
  EXPECT_TRUE(gRuns.empty());
}

TEST_F(GuiTest, CommandNobodyRegisteredIsLoggedOnceAndDoesNothing) {
  ASSERT_EQ(LoadSample(), 0);
  // SetUp registered this command, so removing it leaves the button naming a command that has no
  // handler.
  mScript.RemoveCommand(L"SampleBCCancel");
  CGUIBaseObject* cancel = mForm.GetChild(L"BCancel");
  const int before = Errors();
  Click(cancel);
  EXPECT_EQ(cancel->GetEvent() & kGUIEventClicked, kGUIEventClicked);
  Click(cancel);
  // Two clicks add one entry, so a button pressed repeatedly does not fill the log; the button
  // itself still reports each click as usual.
  EXPECT_EQ(Errors(), before + 1);
  EXPECT_TRUE(gRuns.empty());
}

TEST_F(GuiTest, FormMovesAndScalesItsControls) {
  ASSERT_EQ(LoadSample(), 0);
  // Click is of no use in this test because it ignores the form's own position and scale, so the
  // points are worked out by hand.
  mForm.SetPosition3D({100, 0, 50});
  mForm.SetScaleX(0.5f);
  mForm.SetScaleZ(0.5f);
  CGUIBaseObject* ok = mForm.GetChild(L"BOk");
  // The button's centre is now at (100 - 45, 50 - 90) and it is half as big.
  Send(WM_MOUSEMOVE, 55, -40);
  Send(WM_LBUTTONDOWN, 55, -40);
  Frame();
  Send(WM_LBUTTONUP, 55, -40);
  Frame();
  EXPECT_EQ(gRuns, std::vector<std::wstring>{L"ok"});
  const auto r = ok->GetRectRender2D();
  // The button is 140 x 44 in the file and 70 x 22 at half scale. In window pixels its left edge
  // is 640 + 55 - 35 = 660 and its top is 480 - (-40 + 11) = 509.
  EXPECT_FLOAT_EQ(r.width, 70.0f);
  EXPECT_FLOAT_EQ(r.left, 640.0f + 55.0f - 35.0f);
  EXPECT_FLOAT_EQ(r.top, 480.0f - (-40.0f + 11.0f));
}

TEST_F(GuiTest, CheckBoxSliderAndListBox) {
  ASSERT_EQ(LoadSample(), 0);
  auto* tips = mForm.GetChildAs<CGUICheckBox>(L"CTips");
  Click(tips);
  EXPECT_EQ(tips->GetCheck(), 0);
  EXPECT_TRUE(tips->GetEvent() & kGUIEventChanged);
  Click(tips);
  EXPECT_EQ(tips->GetCheck(), 1);

  auto* volume = mForm.GetChildAs<CGUISlider>(L"SVolume");
  // The slider is centred on x = 0, so its left end is at -200 and the click at 100 lies 300 units
  // along: 300 / 400 = 0.75.
  Click(volume, 100, 0);  // three quarters along its 400 units
  EXPECT_FLOAT_EQ(volume->GetValue(), 0.75f);
  // Dragged past the left end it stops at 0.
  Send(WM_LBUTTONDOWN, 0, 30);
  Frame();
  // The mouse leaves the slider with the button still down; the slider keeps following it and
  // stays busy until the release.
  Send(WM_MOUSEMOVE, -500, 30);
  Frame();
  EXPECT_EQ(volume->GetValue(), 0.0f);
  EXPECT_TRUE(volume->GetEvent() & kGUIEventBusy);
  Send(WM_LBUTTONUP, -500, 30);
  Frame();
  volume->SetValue(7.0f);
  EXPECT_EQ(volume->GetValue(), 1.0f);

  auto* list = mForm.GetChildAs<CGUIListBox>(L"ListName");
  // The list is 96 units high with rows of 24. Its top is 48 above its centre, so the second row's
  // middle is at 48 - 24 - 12 = 12.
  Click(list, 0, 48 - 24 - 12);  // the second row
  EXPECT_EQ(list->GetSelect(), 1);
  EXPECT_EQ(list->GetItem(list->GetSelect()), L"Bram");
  Click(list, 0, -48 + 12);  // the fourth row is empty: the selection stays
  EXPECT_EQ(list->GetSelect(), 1);
  // An index past the three names clears the selection instead of being clamped to the last row.
  // It also runs no command, as the list of runs below shows.
  list->SetSelect(9);
  EXPECT_EQ(list->GetSelect(), -1);
  EXPECT_EQ(gRuns, (std::vector<std::wstring>{L"tips 0", L"tips 1", L"select 1"}));
}

TEST_F(GuiTest, EditBoxTakesTypedUnicodeUpToItsLimitWithBackspace) {
  ASSERT_EQ(LoadSample(), 0);
  auto* edit = mForm.GetChildAs<CGUIEditBox>(L"EditName");
  // Unfocused, it takes nothing.
  Type(U"abc");
  Frame();
  EXPECT_TRUE(edit->GetText().empty());
  Click(edit);
  EXPECT_EQ(edit->GetFocus(), 1);
  // A click on the edit box only gives it focus; the clicked flag is kept for Enter.
  EXPECT_EQ(edit->GetEvent() & kGUIEventClicked, 0u);

  Type(U"Zoë 日本\U0001F600");
  Frame();
  EXPECT_EQ(edit->GetText(), L"Zoë 日本\U0001F600");
  EXPECT_TRUE(edit->GetEvent() & kGUIEventChanged);
  // Control characters are not text; the limit of 12 cuts what is typed after it.
  Type(U"\t\x7F\x1B" U"abcdefghij");
  Frame();
  EXPECT_EQ(edit->GetText(), L"Zoë 日本\U0001F600abcde");
  // The first seven characters leave room for five more, so of the ten letters only abcde fit. The
  // count relies on a 32-bit wchar_t, in which U+1F600 takes one place.
  EXPECT_EQ(edit->GetText().size(), 12u);
  Key(VK_BACK);
  Frame();
  EXPECT_EQ(edit->GetText(), L"Zoë 日本\U0001F600abcd");
  Key(VK_BACK);
  // Typed in the same frame as the backspace: the box must handle them in the order they came,
  // removing d first and then adding the new letter.
  Type(U"ü");
  Frame();
  EXPECT_EQ(edit->GetText(), L"Zoë 日本\U0001F600abcü");
  // Backspace on an empty box does nothing.
  edit->SetText(L"");
  Key(VK_BACK);
  Frame();
  EXPECT_TRUE(edit->GetText().empty());
  // SetText is cut to the limit too; Enter answers clicked and runs the command.
  edit->SetText(L"0123456789ABCDEF");
  EXPECT_EQ(edit->GetText(), L"0123456789AB");
  Key(VK_RETURN);
  Frame();
  EXPECT_TRUE(edit->GetEvent() & kGUIEventClicked);
  EXPECT_EQ(gRuns, std::vector<std::wstring>{L"ok"});
}

class MessageBoxTest : public GuiTest {
 protected:
  // Runs the base SetUp first, since the form needs its commands. The asserts end the test here if
  // the form or the box cannot be had, so the tests use mBox unchecked.
  void SetUp() override {
    GuiTest::SetUp();
    ASSERT_EQ(LoadSample(), 0);
    mBox = mForm.GetChildAs<CGUIMessageBox>(L"Message");
    ASSERT_NE(mBox, nullptr);
    mBox->SetText3D(L"Click the glowing things.", 1, L"", 300.0f);
    mBox->SetTitle3D(L"Tip", 0, L"", 300.0f);
  }
  // Clicks a part of the box and answers the box's result for the release frame.
  long ClickPart(CGUIBaseObject* part) {
    const auto r = part->GetRectRender3D();
    const float x = (r.left + r.right) * 0.5f, z = (r.top + r.bottom) * 0.5f;
    Send(WM_MOUSEMOVE, x, z);
    Send(WM_LBUTTONDOWN, x, z);
    Frame(mBox);
    Send(WM_LBUTTONUP, x, z);
    return Frame(mBox);
  }
  CGUIMessageBox* mBox = nullptr;
};

TEST_F(MessageBoxTest, AnswerCarriesButtonAndCheckBits) {
  EXPECT_EQ(mBox->GetVisible(), 0);
  EXPECT_EQ(Frame(mBox), 0);  // hidden: no answer
  mBox->SetButtonProperty(L"OK", L"", L"Close");
  mBox->SetCheckProperty(1, L"Do not show tips");
  mBox->VisibleBox(1, 4);
  ASSERT_EQ(mBox->GetVisible(), 1);
  // The middle text is empty, so button 1 stays hidden while buttons 0 and 2 are offered.
  EXPECT_EQ(mBox->GetButton(1)->GetVisible(), 0);

  // Ticking the check box is not an answer: the box stays open and only remembers the state until
  // a button is clicked.
  EXPECT_EQ(ClickPart(mBox->GetCheckBox()) & kMessageBoxAnswered, 0);
  EXPECT_EQ(mBox->GetCheck(), 1);
  const long answer = ClickPart(mBox->GetButton(0));
  EXPECT_EQ(answer, static_cast<long>(kMessageBoxAnswered | kMessageBoxOk | kMessageBoxChecked));
  // Bit 7 of the answer must be set, so that the low byte read as a signed value is negative.
  EXPECT_LT(static_cast<int8_t>(answer & 0xFF), 0);  // callers test the low byte's sign
  EXPECT_EQ(mBox->GetVisible(), 0);

  // Shown again without the check: Close answers without 0x20.
  mBox->SetCheckProperty(0, L"");
  mBox->VisibleBox(1, 4);
  EXPECT_EQ(ClickPart(mBox->GetButton(2)), static_cast<long>(kMessageBoxAnswered | kMessageBoxClose));
}

TEST_F(MessageBoxTest, VisibleBoxPlacesTheBoxAgainstItsPosition) {
  mBox->SetButtonProperty(L"OK", L"", L"");
  mBox->SetPosition3D({100, 0, 50});
  // The two numbers choose which point of the box lies on its position: 0 and 0 the top left
  // corner, 2 and 8 the bottom right one, 1 and 4 the centre. Since z points up, the top is the
  // larger value, so a box standing on z = 50 has its top at 50 plus its height.
  struct { int h, v; float left, top; } cases[] = {
      {0, 0, 100, 50}, {2, 8, 100 - mBox->GetWidth(), 50 + mBox->GetHeight()},
      {1, 4, 100 - mBox->GetWidth() / 2, 50 + mBox->GetHeight() / 2}};
  for (const auto& c : cases) {
    mBox->VisibleBox(c.h, c.v);
    const auto r = mBox->GetRectRender3D();
    EXPECT_FLOAT_EQ(r.left, c.left) << c.h << "," << c.v;
    EXPECT_FLOAT_EQ(r.top, c.top) << c.h << "," << c.v;
  }
  mBox->CloseBox();
  EXPECT_EQ(mBox->GetVisible(), 0);
}

TEST(LabelTest, MeasuresItsTextAndDrawsSingleSymbols) {
  CGameCore core;
  CGUILabel label(&core, nullptr);
  auto device = std::make_unique<fonttest::CRecordingDevice>();
  // Taken before the device is moved into the font, after which this pointer is the only way left
  // to read the recorded draws.
  fonttest::CRecordingDevice* recorder = device.get();
  qvrcore::CFont font;
  qvrcore::SFontFace face;
  face.mBytes = fonttest::ReadBytes(fonttest::SampleFile(fonttest::kSans));
  std::string error;
  ASSERT_EQ(font.Create(std::move(device), face, 20, true, 100, error), 0) << error;
  label.SetFont(&font);
  label.SetSize(400, 40);
  EXPECT_EQ(label.GetTextLenght3D(), 0.0f);
  label.SetText(L"Grüße");
  EXPECT_FLOAT_EQ(label.GetTextLenght3D(), font.GetTextWidth(L"Grüße"));
  EXPECT_GT(label.GetTextLenght3D(), font.GetTextWidth(L"Grü"));
  label.SetColorText(0xFF112233u);
  EXPECT_EQ(label.GetColorText(), 0xFF112233u);
  // One symbol is one quad in the label's colour.
  recorder->mDraws.clear();
  // The index counts characters from 0, so 2 is the ü, which also shows that a letter outside
  // ASCII counts as one symbol.
  label.RenderSymbol(2);
  ASSERT_EQ(recorder->mDraws.size(), 1u);
  ASSERT_EQ(recorder->mDraws[0].vertices.size(), 4u);
  EXPECT_EQ(recorder->mDraws[0].vertices[0].colour, 0xFF112233u);
  recorder->mDraws.clear();
  label.RenderSymbol(99);  // out of range: nothing
  EXPECT_TRUE(recorder->mDraws.empty());
}

class DialogTest : public ::testing::Test {
 protected:
  // Unlike GuiTest's Frame this one takes the elapsed time, because lines advance by it. The
  // result is 1 while a dialogue plays and 0 when none does.
  long Frame(float dt) {
    mCore.GetInput()->Update();
    return mDialogs.Update(dt, nullptr);
  }
  CGameCore mCore;
  CDialogManager mDialogs{&mCore};
};

TEST_F(DialogTest, LinesPlayForTheirTimeAndQueuedDialogsFollow) {
  ASSERT_EQ(mDialogs.Load(SamplePath("Data/Interface/GPDialogs.xml").c_str(), 3), 0);
  EXPECT_EQ(mDialogs.GetDialogCount(), 1u);
  EXPECT_FALSE(mDialogs.Start(L"d_none"));
  EXPECT_TRUE(mDialogs.Start(L"D_SAMPLE"));
  // The first dialogue is still waiting to play, so this one queues behind it and is not refused
  // as a duplicate.
  EXPECT_TRUE(mDialogs.Start(L"d_sample"));
  EXPECT_EQ(Frame(0.0f), 1);
  EXPECT_EQ(mDialogs.GetCurrentLine(), 0);
  EXPECT_EQ(mDialogs.GetForm()->GetChild(L"Text")->GetText(), L"The gate is locked.");
  // The two steps bracket the first line's length: after 2.4 seconds it still plays, after 2.6 the
  // second line has taken over.
  Frame(2.4f);
  EXPECT_EQ(mDialogs.GetCurrentLine(), 0);
  Frame(0.2f);
  EXPECT_EQ(mDialogs.GetCurrentLine(), 1);
  EXPECT_EQ(mDialogs.GetForm()->GetChild(L"Person")->GetText(), L"Bram");
  Frame(2.0f);  // the second dialogue of the queue starts at once
  EXPECT_EQ(mDialogs.GetCurrentLine(), 0);
  EXPECT_EQ(mDialogs.GetQueueSize(), 0u);
  // A click moves on to the next line.
  mCore.GetInput()->InputWindowProc(nullptr, WM_LBUTTONDOWN, 0, 0);
  Frame(0.01f);
  EXPECT_EQ(mDialogs.GetCurrentLine(), 1);
  mDialogs.Stop();
  EXPECT_FALSE(mDialogs.IsPlaying());
  EXPECT_EQ(Frame(1.0f), 0);
}

TEST_F(DialogTest, StopAndClearListEventEndEverything) {
  ASSERT_EQ(mDialogs.Load(SamplePath("Data/Interface/GPDialogs.xml").c_str(), 3), 0);
  // Started twice so that one dialogue is playing and another is queued when everything is
  // stopped; the queued one must not start on the next frame.
  mDialogs.Start(L"d_sample");
  mDialogs.Start(L"d_sample");
  Frame(0.0f);
  mDialogs.Stop();
  mDialogs.ClearListEvent();
  EXPECT_EQ(Frame(0.1f), 0);
  EXPECT_FALSE(mDialogs.IsPlaying());
}

TEST_F(DialogTest, MalformedDialogFilesFail) {
  const char* docs[] = {
      "<Dialogs><Dialog><Line Text='x'/></Dialog></Dialogs>",          // no Name
      "<Dialogs><Dialog Name='a'><Line Text='x' Time='0'/></Dialog></Dialogs>",
      "<Dialogs><Form><Gadget/></Form></Dialogs>",                     // bad window
      "<NotDialogs/>",
  };
  for (const char* xml : docs) {
    TiXmlDocument doc;
    // Each document is well-formed XML and must parse, so the failures below come from the
    // dialogue loader's own checks.
    ASSERT_TRUE(ParseXmlBytes(doc, xml)) << xml;
    const int before = Errors();
    EXPECT_LT(mDialogs.LoadFromDocument(doc, L"bad.xml", 3), 0) << xml;
    EXPECT_GT(Errors(), before) << xml;
  }
  EXPECT_LT(mDialogs.Load(L"/nonexistent/GPDialogs.xml", 3), 0);
}

}  // namespace

namespace {

// Found by the fuzz target: a second font of a name freed the font that earlier controls
// drew with.
TEST(FormFontTest, SecondFontOfANameKeepsTheFirst) {
  qvrgame::CGameCore core;
  qvrgame::CGUIForm form(&core, nullptr);
  TiXmlDocument doc;
  // The label stands between the two fonts, so it already holds the first one when the second,
  // whose name differs only in case, is read.
  ASSERT_TRUE(ParseXmlBytes(doc, "<Form><Font Name='Text'/><Label Name='L' Font='Text' Text='a'/>"
                                 "<Font Name='TEXT'/></Form>"));
  ASSERT_EQ(form.LoadFromDocument(doc, L"twice.xml", 3, 0), 0);
  EXPECT_EQ(form.GetChild(L"L")->GetFont(), form.FindFont(L"text"));
  form.Render();
}

}  // namespace

// Docked controls keep their distance to the interface's edges as its size changes shape
// (capped at 1280 x 960); the others stay where the form file puts them; repeated re-layouts
// do not drift.
TEST_F(GuiTest, DockedControlsKeepToTheirEdgesAsTheInterfaceChangesShape) {
  TiXmlDocument doc;
  ASSERT_TRUE(ParseXmlBytes(doc,
                            "<Form Name=\"Dock\"><Button Name=\"Corner\" X=\"-400\" Z=\"-300\" Dock=\"BottomLeft\"/>"
                            "<Button Name=\"Top\" Z=\"300\" Dock=\"top\"/><Button Name=\"Still\" X=\"10\" Z=\"20\"/>"
                            "<Button Name=\"Odd\" X=\"5\" Dock=\"Middle\"/></Form>"));
  qvrcore::CRenderSystem* render = mCore.GetRender();
  // Set before loading, because the form is laid out for the current size as it loads; the first
  // case checks that layout without a ReInit.
  render->Set2DSizeInfo(1280, 960);
  ASSERT_EQ(mForm.LoadFromDocument(doc, L"dock.xml", 0, 0), 0);
  auto at = [&](const wchar_t* name) { return mForm.GetChild(name)->GetPosition3D(); };
  struct SCase {
    float mWidth, mHeight;
    float mCornerX, mCornerZ, mTopZ;
  };
  // The file's places are meant for 1024 x 768. Corner is 512 - 400 = 112 from the left edge and
  // 384 - 300 = 84 from the bottom. At 1280 x 960 that gives -640 + 112 = -528 and -480 + 84 =
  // -396. At 1600 x 900 the width counts as 1280, so x stays -528, while z becomes -450 + 84 =
  // -366.
  const SCase cases[] = {
      {1280, 960, -528, -396, 396},  // as loaded
      {1024, 768, -400, -300, 300},  // the design size: where the file puts them
      {1600, 900, -528, -366, 366},  // wider than 1280: held at its edge
      {1600, 900, -528, -366, 366},  // again: no drift
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mWidth << " x " << c.mHeight);
    // Skips the re-layout for the size the form was loaded at. A later row with that same size
    // would be skipped too and see the previous row's layout.
    if (c.mWidth != 1280 || c.mHeight != 960) {
      render->Set2DSizeInfo(c.mWidth, c.mHeight);
      EXPECT_EQ(mForm.ReInit(), 0) << "every docked control fits";
    }
    EXPECT_FLOAT_EQ(at(L"Corner").x, c.mCornerX);
    EXPECT_FLOAT_EQ(at(L"Corner").z, c.mCornerZ);
    EXPECT_FLOAT_EQ(at(L"Top").z, c.mTopZ);
    EXPECT_FLOAT_EQ(at(L"Top").x, 0.0f);
    EXPECT_FLOAT_EQ(at(L"Still").x, 10.0f);
    EXPECT_FLOAT_EQ(at(L"Still").z, 20.0f);
    EXPECT_FLOAT_EQ(at(L"Odd").x, 5.0f) << "a Dock naming no edge docks nothing";
  }
}

// A re-layout fails when a docked control, its window at rest, does not fit inside the
// interface (the window cannot be shown whole in that mode); it is laid out all the same.
// Undocked controls (a menu's buttons sliding in) and the window's own place do not count.
TEST_F(GuiTest, AReLayoutFailsWhenADockedControlDoesNotFitTheInterface) {
  struct SCase {
    const char* name;
    const char* controls;
    float formX;  // the window's own place (sliding in)
    long result;
  };
  // At 1024 x 768 the edges are at 512 and 384 from the centre. The right-docked button ends at
  // 480 + 50 = 530 and the bottom one at -370 - 30 = -400, so both stick out. The nested button
  // ends at 300 + 200 + 50 = 550: an inner form's place counts, while the outer window's formX
  // does not.
  const SCase cases[] = {
      {"docked inside", "<Button Name=\"A\" X=\"-400\" Z=\"-300\" Width=\"100\" Height=\"60\" Dock=\"BottomLeft\"/>", 0, 0},
      {"docked past the right edge",
       "<Button Name=\"A\" X=\"480\" Z=\"0\" Width=\"100\" Height=\"60\" Dock=\"Right\"/>", 0, -1},
      {"docked past the bottom", "<Button Name=\"A\" X=\"0\" Z=\"-370\" Width=\"100\" Height=\"60\" Dock=\"Bottom\"/>", 0, -1},
      {"undocked past the edge", "<Button Name=\"A\" X=\"900\" Z=\"0\" Width=\"100\" Height=\"60\"/>", 0, 0},
      {"window sliding in", "<Button Name=\"A\" X=\"-400\" Z=\"0\" Width=\"100\" Height=\"60\" Dock=\"Left\"/>", 2000, 0},
      {"nested form past the edge",
       "<Form Name=\"Inner\" X=\"300\"><Button Name=\"A\" X=\"200\" Width=\"100\" Height=\"60\" Dock=\"Right\"/></Form>",
       0, -1},
  };
  qvrcore::CRenderSystem* render = mCore.GetRender();
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    render->Set2DSizeInfo(1024, 768);
    TiXmlDocument doc;
    ASSERT_TRUE(ParseXmlBytes(doc, std::string("<Form Name=\"Fit\">") + c.controls + "</Form>"));
    qvrgame::CGUIForm form(&mCore, nullptr);
    ASSERT_EQ(form.LoadFromDocument(doc, L"fit.xml", 0, 0), 0);
    form.SetPosition3D({c.formX, 0.0f, 0.0f});
    EXPECT_EQ(form.ReInit(), c.result) << "1024 x 768";
    render->Set2DSizeInfo(1280, 960);
    // The result is the same at both sizes because docking keeps the distance to the edge, so a
    // control that sticks out goes on sticking out by as much.
    EXPECT_EQ(form.ReInit(), c.result) << "1280 x 960";
  }
  // Laid out all the same: the control that does not fit keeps to its edge.
  TiXmlDocument doc;
  ASSERT_TRUE(ParseXmlBytes(doc, "<Form><Button Name=\"A\" X=\"480\" Width=\"100\" Height=\"60\" Dock=\"Right\"/></Form>"));
  qvrgame::CGUIForm form(&mCore, nullptr);
  render->Set2DSizeInfo(1024, 768);
  ASSERT_EQ(form.LoadFromDocument(doc, L"fit.xml", 0, 0), 0);
  render->Set2DSizeInfo(1280, 960);
  EXPECT_LT(form.ReInit(), 0);
  // The right edge moved from 512 to 640, so x is 480 + 128 = 608. The button now ends at 658, 18
  // past the edge, just as 530 was 18 past 512.
  EXPECT_FLOAT_EQ(form.GetChild(L"A")->GetPosition3D().x, 608.0f);
}
