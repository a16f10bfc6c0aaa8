/*
 * Reads named dialogues from XML and plays them line by line in a form with a speaker label and a
 * text label. Start puts a dialogue's index in mQueue; Update takes the front of the queue when
 * nothing plays, then counts down the line's time and calls Next when it runs out or the button is
 * pressed. Next goes on to the following line or, past the last one, to the next queued dialogue,
 * and ShowLine fills the labels. mCurrent and mLine are both -1 between dialogues.
 */
#include "qvrgame/DialogManager.h"

#include "qvrlog/Log.h"
#include "qvrgame/GUIControls.h"
#include "qvrgame/GameCore.h"
#include "Text/WideText.h"
#include "Xml/TinyXmlWide.h"

namespace qvrgame {

namespace {
constexpr size_t kMaxDialogs = 10000;
constexpr size_t kMaxLines = 1000;
constexpr size_t kMaxQueue = 100;
}  // namespace

CDialogManager::CDialogManager(CGameCore* core) : mCore(core), mForm(core, nullptr) {}

CDialogManager::~CDialogManager() = default;

long CDialogManager::Load(const wchar_t* file, unsigned long flags) {
  TiXmlDocument doc;
  if (!file || !LoadFileW(doc, file)) {
    LOG_ERROR(L"Load dialogs %s.", file ? XmlFailure(doc).c_str() : L"(none)");
    return -1;
  }
  return LoadFromDocument(doc, file, flags);
}

long CDialogManager::LoadFromDocument(const TiXmlDocument& doc, const wchar_t* nameForLog,
                                      unsigned long flags) {
  const std::wstring file = nameForLog ? nameForLog : L"";
  // The queue and mCurrent are indices into mDialogs and the labels belong to the form, so all are
  // reset along with the list and the form; one left over would refer to something gone.
  mDialogs.clear();
  mQueue.clear();
  mCurrent = mLine = -1;
  mPerson = mText = nullptr;
  mForm.Release(0);
  const TiXmlElement* root = FirstChildElementUpper(&doc, "Dialogs");
  if (!root) {
    LOG_ERROR(L"Load dialogs %s: no <Dialogs> root.", file.c_str());
    return -1;
  }
  if (TiXmlElement* window = FirstChildElementUpper(root, "Form")) {
    if (mForm.Load(window, flags, 0) < 0) {
      LOG_ERROR(L"Load dialogs %s: bad <Form>.", file.c_str());
      return -1;
    }
  }
  // The two labels are made when the window does not give them.
  mPerson = mForm.GetChildAs<CGUILabel>(L"Person");
  if (!mPerson) {
    auto label = std::make_unique<CGUILabel>(mCore, &mForm);
    label->SetName(L"Person");
    mPerson = static_cast<CGUILabel*>(mForm.AddChild(std::move(label)));
  }
  mText = mForm.GetChildAs<CGUILabel>(L"Text");
  if (!mText) {
    auto label = std::make_unique<CGUILabel>(mCore, &mForm);
    label->SetName(L"Text");
    mText = static_cast<CGUILabel*>(mForm.AddChild(std::move(label)));
  }
  const std::wstring group = AttributeUtf8(root, "KeyText");
  for (const TiXmlElement* d = IterateChildrenElementUpper(root, "Dialog", nullptr); d;
       d = IterateChildrenElementUpper(root, "Dialog", d)) {
    SDialog dialog;
    dialog.mName = AttributeUtf8(d, "Name");
    if (dialog.mName.empty() || mDialogs.size() >= kMaxDialogs) {
      LOG_ERROR(L"Load dialogs %s: a <Dialog> without Name, or too many dialogs.", file.c_str());
      mDialogs.clear();
      return -1;
    }
    for (const TiXmlElement* l = IterateChildrenElementUpper(d, "Line", nullptr); l;
         l = IterateChildrenElementUpper(d, "Line", l)) {
      SLine line;
      line.mPerson = AttributeUtf8(l, "Person");
      line.mText = AttributeUtf8(l, "Text");
      if (HasAttributeUpper(l, "NameText")) LoadTextKeyFromXml(line.mKey, l, group.c_str());
      line.mTime = AttributeFloat(l, "Time", line.mTime);
      // The negated comparison refuses NaN as well as zero and negative times. The list is then
      // emptied, so a half-read file leaves nothing to start.
      if (!(line.mTime > 0.0f) || dialog.mLines.size() >= kMaxLines) {
        LOG_ERROR(L"Load dialogs %s: dialog %s has a line with a Time not above 0, or too many "
                  L"lines.", file.c_str(), dialog.mName.c_str());
        mDialogs.clear();
        return -1;
      }
      dialog.mLines.push_back(line);
    }
    mDialogs.push_back(std::move(dialog));
  }
  mForm.SetVisible(0);
  return 0;
}

bool CDialogManager::Start(const wchar_t* name) {
  if (!name) return false;
  // The first match wins when names repeat. A dialogue may be queued more than once.
  for (size_t i = 0; i < mDialogs.size(); ++i) {
    if (!text::EqualsNoCase(mDialogs[i].mName, name)) continue;
    if (mQueue.size() >= kMaxQueue) {
      LOG_WARNING(L"Dialogs: queue full; dialog %s is dropped.", name);
      return false;
    }
    mQueue.push_back(static_cast<int>(i));
    return true;
  }
  LOG_WARNING(L"Dialogs: no dialog %s.", name);
  return false;
}

std::wstring CDialogManager::GetCurrentDialog() const {
  return mCurrent >= 0 ? mDialogs[static_cast<size_t>(mCurrent)].mName : std::wstring();
}

void CDialogManager::ShowLine() {
  const SLine& line = mDialogs[static_cast<size_t>(mCurrent)].mLines[static_cast<size_t>(mLine)];
  mLineTime = line.mTime;
  std::wstring text = line.mText;
  if (!line.mKey.IsEmpty() && mCore) text = mCore->GetTextManager()->GetText(line.mKey);
  mPerson->SetText(line.mPerson.c_str());
  mText->SetText(text.c_str());
  mForm.SetVisible(1);
}

void CDialogManager::Next() {
  ++mLine;
  // When Update calls with both at -1, mLine becomes 0, but mCurrent fails this test and control
  // goes on to the queue.
  if (mCurrent >= 0 && mLine < static_cast<int>(mDialogs[static_cast<size_t>(mCurrent)].mLines.size())) {
    ShowLine();
    return;
  }
  mCurrent = mLine = -1;
  mForm.SetVisible(0);
  // The next queued dialogue starts at once.
  while (!mQueue.empty() && mCurrent < 0) {
    const int next = mQueue.front();
    mQueue.erase(mQueue.begin());
    // ShowLine needs a valid line index, so a dialogue without lines is skipped.
    if (mDialogs[static_cast<size_t>(next)].mLines.empty()) continue;
    mCurrent = next;
    mLine = 0;
    ShowLine();
  }
}

long CDialogManager::Update(float dt, CMouseCursor* cursor) {
  // The frame that starts a dialogue returns before reading input, so a click in that frame does
  // not skip the first line.
  if (mCurrent < 0) {
    if (mQueue.empty()) return 0;
    mLine = -1;
    mCurrent = -1;
    Next();
    if (mCurrent < 0) return 0;
    return 1;
  }
  const SGUIInput input = CGUIBaseObject::ReadInput(mCore, cursor);
  mForm.UpdateWithInput(dt, input);
  if (dt > 0.0f) mLineTime -= dt;
  // One call passes at most one line and carries no time over: with a Time of 3 and a dt of 5, the
  // next line still gets its full time.
  if (mLineTime <= 0.0f || input.pressed) Next();
  return mCurrent >= 0 ? 1 : 0;
}

long CDialogManager::Render() {
  if (mCurrent < 0) return 0;
  return mForm.Render();
}

void CDialogManager::Stop() {
  mCurrent = mLine = -1;
  mForm.SetVisible(0);
}

void CDialogManager::ClearListEvent() { mQueue.clear(); }

void CDialogManager::ReLoadTexts() {
  mForm.ReLoadTexts();
  if (mCurrent >= 0) {
    // ShowLine restarts the line's time, so the time left is put back after the text is renewed.
    const float left = mLineTime;
    ShowLine();
    mLineTime = left;
  }
}

}  // namespace qvrgame
