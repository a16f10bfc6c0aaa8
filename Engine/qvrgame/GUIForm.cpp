/*
 * Builds a form from XML and runs it as a tree of controls, in which a form can itself be a child.
 * The Load calls for a file go through LoadFromDocument to LoadProperty, which hands each child
 * element to LoadChild, and docked controls are laid out once everything is read. The form owns
 * its controls and fonts; names are searched among its direct children, while fonts and the script
 * fall back on the parent form. Rendering, input and resource calls are passed down to the
 * children in order, and Clear empties the form before each load and on release.
 */
#include "qvrgame/GUIForm.h"

#include "qvrcore/Font.h"
#include "qvrlog/Log.h"
#include "qvrgame/GUIControls.h"
#include "qvrgame/GUIMessageBox.h"
#include "qvrgame/GameCore.h"
#include "qvrgame/ScriptFunctions.h"
#include "Text/WideText.h"
#include "Xml/TinyXmlWide.h"

namespace qvrgame {

namespace {
// The limit holds for each form by itself; a nested form counts as one child here and has its own
// limit.
constexpr int kMaxChildren = 4096;
}

CGUIForm::CGUIForm(CGameCore* core, CGUIForm* parent) : CGUIBaseObject(core, parent) {
  mType = EGUIType::Form;
}

CGUIForm::~CGUIForm() { Clear(); }

long CGUIForm::Load(const wchar_t* file, unsigned long flags, unsigned long flags2) {
  return Load(file, nullptr, nullptr, nullptr, flags, flags2);
}

long CGUIForm::Load(const wchar_t* file, const wchar_t* modelFile, const wchar_t* triangleFile,
                    const wchar_t*, unsigned long flags, unsigned long flags2) {
  // The old content goes first, so a failed load leaves no earlier controls behind.
  Clear();
  mModelFile = modelFile ? modelFile : L"";
  mTriangleFile = triangleFile ? triangleFile : L"";
  TiXmlDocument doc;
  if (!file || !LoadFileW(doc, file)) {
    LOG_ERROR(L"Load form %s.", file ? XmlFailure(doc).c_str() : L"(none)");
    return -1;
  }
  // A failed LoadFromDocument clears the two names, so they are copied here and put back whatever
  // the result.
  const std::wstring model = mModelFile, triangle = mTriangleFile;
  const long result = LoadFromDocument(doc, file, flags, flags2);
  mModelFile = model;
  mTriangleFile = triangle;
  return result;
}

// On failure the children read so far are dropped too, so the form ends up empty rather than half
// built.
long CGUIForm::Load(TiXmlElement* element, unsigned long flags, unsigned long flags2) {
  Clear();
  if (!element || LoadProperty(element, flags, flags2) < 0) {
    LOG_ERROR(L"Load form from element <%s>: bad form description.",
              element ? ValueUtf8(element).c_str() : L"(none)");
    Clear();
    return -1;
  }
  return 0;
}

long CGUIForm::LoadFromDocument(const TiXmlDocument& doc, const wchar_t* nameForLog,
                                unsigned long flags, unsigned long flags2) {
  // Clear wipes both names, which the caller may have set just before, so they are carried across
  // it.
  const std::wstring model = mModelFile, triangle = mTriangleFile;
  Clear();
  mModelFile = model;
  mTriangleFile = triangle;
  mFile = nameForLog ? nameForLog : L"";
  TiXmlElement* root = FirstChildElementUpper(&doc, "Form");
  if (!root) {
    LOG_ERROR(L"Load form %s: no <Form> root.", mFile.c_str());
    return -1;
  }
  // The derived form's hook runs here and takes its children.
  if (LoadProperty(root, flags, flags2) < 0) {
    LOG_ERROR(L"Load form %s: bad form description.", mFile.c_str());
    // The file name survives a failed load, so the form can still be identified by it.
    const std::wstring file = mFile;
    Clear();
    mFile = file;
    return -1;
  }
  // Runs only once all controls exist. Nested forms are reached from here, since their
  // LoadProperty does not lay them out.
  LayOutDockedControls();
  return 0;
}

long CGUIForm::LoadProperty(TiXmlElement* e, unsigned long flags, unsigned long flags2) {
  if (!e) return -1;
  mTextGroup = AttributeUtf8(e, "KeyText");
  // The form's own attributes (position, scale, alpha, visibility), the base's reader.
  if (CGUIBaseObject::LoadProperty(e, flags, flags2) < 0) return -1;
  // The first child that fails stops the reading; children already added stay until the caller
  // clears or destroys the form.
  for (TiXmlElement* child = IterateChildrenElement(e, nullptr); child;
       child = IterateChildrenElement(e, child)) {
    if (LoadChild(child, flags, flags2) < 0) return -1;
  }
  return 0;
}

// Returns 0 both for an element it has taken and for one left to others; -1 makes the whole form
// fail. A control that fails is destroyed here, because it joins mChildren only at the end.
long CGUIForm::LoadChild(TiXmlElement* e, unsigned long flags, unsigned long flags2) {
  const std::string kind = text::FoldAscii(e->Value() ? e->Value() : "");
  if (kind == "model") return 0;  // read by the base as the form's model names
  if (IsOwnElement(kind)) return 0;  // a derived form reads it itself
  if (kind == "font") {
    const std::wstring name = AttributeUtf8(e, "Name");
    auto font = std::make_unique<qvrcore::CFont>();
    if (name.empty()) {
      LOG_ERROR(L"Form %s: a <Font> without Name.", mFile.c_str());
      return -1;
    }
    // Controls already hold the first font of a name; a second one is not made.
    if (mFonts.count(text::Fold(name))) {
      LOG_WARNING(L"Form %s: font %s is given twice; the first is kept.", mFile.c_str(),
                  name.c_str());
      return 0;
    }
    // A font that cannot be made (no device, no such resource) leaves its texts undrawn.
    if (!LoadFontFromXml(font.get(), e, mGameCore ? mGameCore->GetRender() : nullptr, flags))
      LOG_WARNING(L"Form %s: font %s could not be made; its texts are not drawn.", mFile.c_str(),
                  name.c_str());
    // Stored even if it could not be made: FindFont then returns this font rather than a parent's
    // of the same name, and controls check IsCreated before using it. The folded key matches the
    // one FindFont uses.
    mFonts[text::Fold(name)] = std::move(font);
    return 0;
  }
  std::unique_ptr<CGUIBaseObject> control;
  if (kind == "label") control = std::make_unique<CGUILabel>(mGameCore, this);
  else if (kind == "button") control = std::make_unique<CGUIButton>(mGameCore, this);
  else if (kind == "checkbox") control = std::make_unique<CGUICheckBox>(mGameCore, this);
  else if (kind == "slider") control = std::make_unique<CGUISlider>(mGameCore, this);
  else if (kind == "listbox") control = std::make_unique<CGUIListBox>(mGameCore, this);
  else if (kind == "editbox") control = std::make_unique<CGUIEditBox>(mGameCore, this);
  else if (kind == "background") control = std::make_unique<CGUIBackground>(mGameCore, this);
  else if (kind == "messagebox") control = std::make_unique<CGUIMessageBox>(mGameCore, this);
  else if (kind == "form") control = std::make_unique<CGUIForm>(mGameCore, this);
  if (!control) {
    const std::wstring element = ValueUtf8(e);
    LOG_ERROR(L"Form %s: unknown control <%s>.", mFile.c_str(), element.c_str());
    return -1;
  }
  // Checked before adding, so 4096 controls are accepted and the next one is refused.
  if (static_cast<int>(mChildren.size()) >= kMaxChildren) {
    LOG_ERROR(L"Form %s: more than %d controls.", mFile.c_str(), kMaxChildren);
    return -1;
  }
  // Passed on before the nested form is read, so its own log messages name the file.
  if (auto* form = dynamic_cast<CGUIForm*>(control.get())) form->mFile = mFile;
  if (control->LoadProperty(e, flags, flags2) < 0) {
    const std::wstring name = AttributeUtf8(e, "Name");
    LOG_ERROR(L"Form %s: control %s could not be read.", mFile.c_str(), name.c_str());
    return -1;
  }
  const wchar_t* name = control->GetName();
  // The new control is not in the list yet, so a match is an earlier one. Controls without a name
  // are not compared.
  if (name[0] && GetChild(name))
    LOG_WARNING(L"Form %s: two controls named %s; the first is found by name.", mFile.c_str(),
                name);
  mChildren.push_back(std::move(control));
  return 0;
}

// Takes ownership; the returned pointer stays valid until the child is removed, even when the list
// grows. Unlike LoadChild it checks neither the limit nor repeated names.
CGUIBaseObject* CGUIForm::AddChild(std::unique_ptr<CGUIBaseObject> child) {
  if (!child) return nullptr;
  child->SetParent(this);
  mChildren.push_back(std::move(child));
  return mChildren.back().get();
}

// Ignores case and looks at direct children only, not inside nested forms. With repeated names the
// earliest wins.
CGUIBaseObject* CGUIForm::GetChild(const wchar_t* name) const {
  if (!name) return nullptr;
  for (const auto& c : mChildren)
    if (text::EqualsNoCase(c->GetName(), name)) return c.get();
  return nullptr;
}

// Null starts the walk; the last child, or a pointer that is not a child, ends it with null. Each
// step searches from the beginning, so no position is kept between calls.
CGUIBaseObject* CGUIForm::IterateChild(const CGUIBaseObject* previous) const {
  if (mChildren.empty()) return nullptr;
  if (!previous) return mChildren.front().get();
  for (size_t i = 0; i + 1 < mChildren.size(); ++i)
    if (mChildren[i].get() == previous) return mChildren[i + 1].get();
  return nullptr;
}

const std::vector<std::wstring>* CGUIForm::GetListModelName() const {
  return CGUIBaseObject::GetListModelName();
}

// The nearest script wins: this form's own, then that of the forms above it, and at the top the
// one of the game core.
CScriptFunctions* CGUIForm::GetScript() const {
  if (mScript) return mScript;
  if (mParent) return mParent->GetScript();
  return GetScriptFunctions(mGameCore);
}

// A form's own font hides one of the same name further up.
qvrcore::CFont* CGUIForm::FindFont(const std::wstring& name) const {
  const auto it = mFonts.find(text::Fold(name));
  if (it != mFonts.end()) return it->second.get();
  return mParent ? mParent->FindFont(name) : nullptr;
}

// Reaches only edit boxes directly in this form. The focused box is skipped, as it has already set
// its own flag.
void CGUIForm::OnFocus(CGUIBaseObject* focused) {
  for (const auto& c : mChildren) {
    auto* edit = dynamic_cast<CGUIEditBox*>(c.get());
    if (edit && edit != focused && edit->GetFocus()) edit->SetFocus(0);
  }
}

long CGUIForm::Render() {
  if (!mVisible) return 0;
  return RenderAlways();
}

// Skips the form's own visibility test, but each child still goes through its own Render. Later
// children are drawn over earlier ones.
long CGUIForm::RenderAlways() {
  Draw(GetWorldAlpha());  // the form's own picture or fill, under its controls
  for (const auto& c : mChildren) c->Render();
  return 0;
}

long CGUIForm::Update(float dt, CMouseCursor* cursor) {
  // Input is read once, so all controls work from the same state in this update.
  return UpdateWithInput(dt, ReadInput(mGameCore, cursor));
}

// The result is the union of the children's events, so a caller learns that something was clicked
// but not which control. Children may run commands inside the loop, and nothing reached that way
// may add or remove children of this form, since that would invalidate the iteration.
long CGUIForm::UpdateWithInput(float dt, const SGUIInput& input) {
  mEvent = 0;
  if (!mVisible) return 0;
  unsigned long events = 0;
  for (const auto& c : mChildren) {
    if (!c->GetVisible()) {
      // A hidden control is not updated, so its state is cleared here instead of lasting until it
      // is shown again.
      c->ClearState();
      continue;
    }
    events |= static_cast<unsigned long>(c->UpdateWithInput(dt, input));
  }
  mEvent = events;
  return static_cast<long>(events);
}

long CGUIForm::Release(int flags) {
  Clear();
  return CGUIBaseObject::Release(flags);
}

// One failure does not stop the rest: every child is still loaded, and the result is 0 if any of
// them failed.
int CGUIForm::Load(unsigned long flags) {
  int ok = CGUIBaseObject::Load(flags);
  for (const auto& c : mChildren)
    if (!c->Load(flags)) ok = 0;
  return ok;
}

int CGUIForm::UnLoad(unsigned long flags) {
  // Children are unloaded before the form itself, the reverse of the order in Load.
  for (const auto& c : mChildren) c->UnLoad(flags);
  return CGUIBaseObject::UnLoad(flags);
}

void CGUIForm::SetRender2D(int on) {
  CGUIBaseObject::SetRender2D(on);
  for (const auto& c : mChildren) c->SetRender2D(on);
}

void CGUIForm::LoadTransformForMesh() {
  CGUIBaseObject::LoadTransformForMesh();
  for (const auto& c : mChildren) c->LoadTransformForMesh();
}

// Controls go before the fonts because they refer to fonts owned by this form. The form's own
// position, visibility and script are left alone.
void CGUIForm::Clear() {
  for (auto& c : mChildren) c->Release(0);
  mChildren.clear();
  for (auto& f : mFonts) f.second->Release();
  mFonts.clear();
  mModelNames.clear();
  mFile.clear();
  mModelFile.clear();
  mTriangleFile.clear();
  mTextGroup.clear();
}

void CGUIForm::ClearState() {
  CGUIBaseObject::ClearState();
  for (const auto& c : mChildren) c->ClearState();
}

// Goes on after a failure so that each child gets its turn; a single failure makes the result -1.
long CGUIForm::ReInit() {
  long result = CGUIBaseObject::ReInit();
  for (const auto& c : mChildren)
    if (c->ReInit() < 0) result = -1;
  return result;
}

void CGUIForm::LayOutDockedControls() {
  LayOutDock();
  for (const auto& c : mChildren) {
    // A nested form lays itself out in its own call, so LayOutDock is not also run on it here.
    if (auto* form = dynamic_cast<CGUIForm*>(c.get()))
      form->LayOutDockedControls();
    else
      c->LayOutDock();
  }
}

void CGUIForm::ReLoadTexts() {
  CGUIBaseObject::ReLoadTexts();
  for (const auto& c : mChildren) c->ReLoadTexts();
}

void CGUIForm::KorectOpornPoint2D(const qvrmath::Vec3<float>& point, int correctX, int correctZ) {
  for (const auto& c : mChildren) {
    qvrmath::Vec3<float> p = c->GetPosition3D();
    if (correctX) p.x -= point.x;
    if (correctZ) p.z = point.y - p.z;
    c->SetPosition3D(p);
  }
}

}  // namespace qvrgame
