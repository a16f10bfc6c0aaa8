#pragma once
// The characters' dialogues over the game panel ("Data\Interface\GPDialogs.xml"): named
// dialogues of lines, each a speaker and a text shown for a time or until a click. Started
// dialogues wait in a list of events and play one after another. Format in
// docs/formats.md, "Dialogue list".
#include <string>
#include <vector>

#include "qvrgame/GUIForm.h"
#include "qvrgame/InitInfo.h"

namespace qvrgame {

class CGameCore;
class CGUILabel;
class CMouseCursor;

class CDialogManager {
 public:
  explicit CDialogManager(CGameCore* core);
  virtual ~CDialogManager();
  CDialogManager(const CDialogManager&) = delete;
  CDialogManager& operator=(const CDialogManager&) = delete;

  // Negative, with a log entry naming the file, when it is missing or malformed.
  long Load(const wchar_t* file, unsigned long flags);
  long LoadFromDocument(const TiXmlDocument& doc, const wchar_t* nameForLog, unsigned long flags);
  // Queues a dialogue; false when no dialogue has that name (without regard to case).
  bool Start(const wchar_t* name);
  long Update(float dt, CMouseCursor* cursor);
  long Render();
  // Ends the dialogue playing now; the queued ones stay.
  void Stop();
  // Drops the queued dialogues.
  void ClearListEvent();
  long ReInit() { return mForm.ReInit(); }
  void ReLoadTexts();
  void AddPositionZ3D(float dz) { mForm.AddPositionZ3D(dz); }
  void AddPositionX3D(float dx) { mForm.AddPositionX3D(dx); }

  bool IsPlaying() const { return mCurrent >= 0; }
  // The dialogue and line playing; empty and -1 when none.
  std::wstring GetCurrentDialog() const;
  int GetCurrentLine() const { return mLine; }
  size_t GetQueueSize() const { return mQueue.size(); }
  size_t GetDialogCount() const { return mDialogs.size(); }
  CGUIForm* GetForm() { return &mForm; }

 private:
  struct SLine {
    std::wstring mPerson;
    std::wstring mText;
    SInitInfoKeyText mKey;
    float mTime = 3.0f;
  };
  struct SDialog {
    std::wstring mName;
    std::vector<SLine> mLines;
  };
  void ShowLine();
  void Next();

  CGameCore* mCore;
  CGUIForm mForm;  // the window: its labels "Person" and "Text" show the line
  CGUILabel* mPerson = nullptr;
  CGUILabel* mText = nullptr;
  std::vector<SDialog> mDialogs;
  std::vector<int> mQueue;
  int mCurrent = -1;
  int mLine = -1;
  float mLineTime = 0;
};

}  // namespace qvrgame
