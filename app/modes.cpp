/*
 * Keeps the table of modes that the menus, the usage text and the command line draw on, and builds
 * the dialog for each. A caller picks a row, checks needsDocument, calls create and runs DoModal
 * on the result. The factories hand the dialog its frame and parameters beforehand.
 */
#include "app/modes.h"

#include "rotary/angle/dialog.h"
#include "rotary/extended/dialog.h"
#include "rotary/projection/dialog.h"
#include "rotary/ring/dialog.h"
#include "rotary/text/dialog.h"
#include "ruler/dialog.h"
#include "xytable/block/dialog.h"
#include "xytable/move/dialog.h"

namespace {

// For dialogs whose SetParam takes document, view and parameters. Without an active document the
// first two are null, so callers check needsDocument first.
template <class Dialog>
std::unique_ptr<CModeDialog> OnActiveDoc(StandInHost& host)
{
    CBaseFrame& frame = host.Frame();
    CBaseDoc* doc = frame.GetActiveDoc();
    auto dialog = std::make_unique<Dialog>(&frame);
    dialog->SetParam(doc, doc ? doc->GetDocView() : nullptr, frame.m_pParaMgr);
    return dialog;
}

std::unique_ptr<CModeDialog> MoveMarking(StandInHost& host)
{
    auto dialog = std::make_unique<CDlgMoveMark>(&host.Frame());
    dialog->m_pDocTemplate = &host.DocTemplate();
    return dialog;
}

std::unique_ptr<CModeDialog> RulerMarking(StandInHost& host)
{
    auto dialog = std::make_unique<CDlgSupRuler>(&host.Frame());
    dialog->SetParam(host.Frame().m_pParaMgr);
    return dialog;
}

// The order here is also that of the menus and the usage text. A name doubles as the stem of the
// demo drawing: ring gives ring.kvd.
constexpr Mode kModes[] = {
    {"block", L"MENU_LAS_CUTMARK", true, OnActiveDoc<CDlgBlockMark>},
    {"move", L"MENU_LAS_MOVEMARK", false, MoveMarking},
    {"angle", L"DLG_ROT0_TITLE", true, OnActiveDoc<CDlgRotAngleMark>},
    {"extended", L"IDC_RATE_TITLE", true, OnActiveDoc<CDlgRotExtMark>},
    {"ring", L"IDC_RATE_RING_TITLE", true, OnActiveDoc<CDlgRotRingMark>},
    {"text", L"IDC_RATE_TEXT_TITLE", true, OnActiveDoc<CDlgRotTextMark>},
    {"projection", L"IDC_PROJECT_MARK_TITLE", true, OnActiveDoc<CDlgProjectMark>},
    {"ruler", L"DLG_SUPRULER_TITLE", false, RulerMarking},
};

}  // namespace

std::span<const Mode> AllModes()
{
    return kModes;
}

// Compares exactly, case included, and returns null for an unknown name. The pointer stays valid
// for the whole run, since the table is static.
const Mode* FindMode(std::string_view name)
{
    for (const Mode& mode : kModes)
        if (mode.name == name)
            return &mode;
    return nullptr;
}
