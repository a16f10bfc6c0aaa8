/*
 * Marks the placeholder for custom drawing on each "a_back_start", which the drawing hook then
 * leaves out; a query returns before the mark is made.
 */
#include "Levels/Level_10MG3.h"

#include "Levels/ConcreteScene.h"
#include "Text/WideText.h"

CLevel_10MG3::CLevel_10MG3(qvrgame::CGameCore* core) : CBaseLevel(core) {}

CLevel_10MG3::~CLevel_10MG3() = default;

int CLevel_10MG3::OnAction(const std::wstring& name, int mode) {
  if (mode == concrete::kQueryMode) return 1;
  if (text::EqualsNoCase(name, L"a_back_start")) SetObjectCustomRender(L"Model_Name", 1);
  return 1;
}

void CLevel_10MG3::RenderElement(int index) { concrete::RenderElementHideModelName(*this, index); }
