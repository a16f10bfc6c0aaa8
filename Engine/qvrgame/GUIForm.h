#pragma once
// A form: the controls of one window read from a form file, drawn and updated together,
// moved, scaled and faded as one. Format in docs/formats.md, "Form files".
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qvrgame/GUIBaseObject.h"

class TiXmlDocument;

namespace qvrgame {

class CScriptFunctions;

class CGUIForm : public CGUIBaseObject {
 public:
  CGUIForm(CGameCore* core, CGUIForm* parent);
  ~CGUIForm() override;
  using CGUIBaseObject::Load;

  // Reads a form file and calls LoadProperty with its root. Negative, with a log entry
  // naming the file, when it is missing, malformed, has no "Form" root or a bad control.
  virtual long Load(const wchar_t* file, unsigned long flags, unsigned long flags2);
  // The scene form: the same, with the scene's model and pick-mesh files; a control that
  // names a scene model ("NameModel") draws that model of the model file.
  virtual long Load(const wchar_t* file, const wchar_t* modelFile, const wchar_t* triangleFile,
                    const wchar_t* reserved, unsigned long flags, unsigned long flags2);
  // A form described by an element of another file (a message box inside a menu file).
  long Load(TiXmlElement* element, unsigned long flags, unsigned long flags2) override;
  // The children's device resources back after UnLoad; non-zero when all are resident.
  int Load(unsigned long flags) override;
  long LoadFromDocument(const TiXmlDocument& doc, const wchar_t* nameForLog,
                        unsigned long flags, unsigned long flags2);
  // Reads the form's attributes, fonts and controls. Derived forms override it, call this
  // first and then take their children with GetChild.
  long LoadProperty(TiXmlElement* element, unsigned long flags, unsigned long flags2) override;

  long Render() override;
  long RenderAlways() override;
  // Updates every visible child with the frame's input; answers the children's event
  // bits together (0 while the form is hidden).
  long Update(float dt, CMouseCursor* cursor) override;
  long UpdateWithInput(float dt, const SGUIInput& input) override;
  // Deletes the children and fonts and forgets what was loaded.
  long Release(int flags) override;
  // Lets the children drop their device resources; the children stay (a scene holds
  // them), and Load(flags) brings the resources back.
  int UnLoad(unsigned long flags) override;
  void SetRender2D(int on) override;
  void LoadTransformForMesh() override;
  void ClearState() override;
  // Lays itself and every child out again (nested forms too); negative when any of them
  // could not be laid out (each is laid out all the same).
  long ReInit() override;
  // The docked controls of this form and its nested forms, laid out for the interface size
  // (after loading and after a display change).
  void LayOutDockedControls();
  void ReLoadTexts() override;

  // The child of that name (without regard to case), null when none.
  CGUIBaseObject* GetChild(const wchar_t* name) const;
  template <typename T>
  T* GetChildAs(const wchar_t* name) const {
    return dynamic_cast<T*>(GetChild(name));
  }
  // The child after `previous` (the first for null); null after the last.
  CGUIBaseObject* IterateChild(const CGUIBaseObject* previous) const;
  int GetChildCount() const { return static_cast<int>(mChildren.size()); }
  // Takes ownership of a control made in code.
  CGUIBaseObject* AddChild(std::unique_ptr<CGUIBaseObject> child);

  // Moves every child whose position was written with its origin at `point` (2D design
  // space: x right, y down) to the centred 3D space: x - point.x when `correctX`, and
  // point.y - z when `correctZ`.
  void KorectOpornPoint2D(const qvrmath::Vec3<float>& point, int correctX, int correctZ);

  const std::vector<std::wstring>* GetListModelName() const override;
  const std::wstring& GetModelFile() const { return mModelFile; }
  const std::wstring& GetTriangleFile() const { return mTriangleFile; }
  const std::wstring& GetFileName() const { return mFile; }
  // The text group of texts named by key alone ("KeyText" of the form).
  const std::wstring& GetDefaultTextGroup() const { return mTextGroup; }

  void SetScript(CScriptFunctions* script) { mScript = script; }
  CScriptFunctions* GetScript() const;
  // A font the form made, by its resource name (without regard to case); null when none.
  qvrcore::CFont* FindFont(const std::wstring& name) const;
  // The focused edit box loses its focus when another one gains it.
  void OnFocus(CGUIBaseObject* focused);

 protected:
  long LoadChild(TiXmlElement* element, unsigned long flags, unsigned long flags2);
  // An element of the form file (its name folded to lower case) that is no control: the
  // derived form reads it in its LoadProperty, the form's reader passes over it.
  virtual bool IsOwnElement(const std::string& /*kind*/) const { return false; }
  // Deletes the children and fonts and forgets the files.
  void Clear();

  std::vector<std::unique_ptr<CGUIBaseObject>> mChildren;
  std::map<std::wstring, std::unique_ptr<qvrcore::CFont>> mFonts;  // by folded name
  std::wstring mFile, mModelFile, mTriangleFile, mTextGroup;
  std::vector<std::wstring> mFormModels;
  CScriptFunctions* mScript = nullptr;
};

}  // namespace qvrgame
