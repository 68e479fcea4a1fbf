// The host calls into the exported dialogs by name, so these members must keep their names and their
// signatures even where the module itself calls them differently or not at all. A change here is a change
// of the module's interface.
#include "ruler/dialog.h"
#include "xytable/block/dialog.h"
#include "xytable/move/dialog.h"

#include <type_traits>

static_assert(std::is_same_v<decltype(&CDlgMoveMark::GetIOUsed), int (*)(int)>);
static_assert(std::is_same_v<decltype(&CDlgBlockMark::OnBnClickedBtnSetzero), void (CDlgBlockMark::*)()>);
static_assert(std::is_same_v<decltype(&CDlgMoveMark::OnBnClickedBtnSetzero), void (CDlgMoveMark::*)()>);

// Overloaded: each overload is picked out by its signature, or the program does not compile.
template <class Member>
constexpr bool Has(Member)
{
    return true;
}
static_assert(Has<bool (CDlgSupRuler::*)(tagSupRulerTickCont&)>(&CDlgSupRuler::LoadInitData));
static_assert(Has<bool (CDlgSupRuler::*)(tagSupRulerTickCont&)>(&CDlgSupRuler::SaveInitData));
