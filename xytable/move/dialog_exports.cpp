/*
 * Carries out single requests on the dialog: changes to rows of the working copy, reading of the
 * coordinate fields, tests for shapes, the status line, and bounded steps and lines of the
 * preview. A refused row change or step comes back as false with the data unchanged. Row changes
 * touch the vector and not the list control, which shows them after SetParaToList2 has run.
 */
#include "xytable/move/dialog.h"

namespace {

// Applied to each axis by itself: a table at 10.05 stands at 10, one at 10.2 does not.
constexpr double kNearby = 0.1;  // mm

bool StepWithinTravel(AxisDirection direction, float& position, float step, float lowest, float highest)
{
    if (!RequireWithinTravel(direction, position + step, lowest, highest))
        return false;
    position += step;
    return true;
}

}  // namespace

// Append takes the action, count and file from the dialog's members and ignores the last three
// arguments, which ITEM_REPLACE uses. An unknown operation gives false, as does moving row 0 up,
// since there is no row -1 to swap with.
bool CDlgMoveMark::SetLisElement(int operation, int row, float x, float y, const CString& path, int mark,
                                 int times)
{
    auto& items = m_workingCopy.vecItems;
    const auto exists = [&](int index) { return index >= 0 && index < std::ssize(items); };
    const auto swapWith = [&](int other) {
        if (exists(other))
            std::swap(items[row], items[other]);
        return exists(other);
    };
    // Append needs no existing row, just one that is not negative; it adds at the end whatever the
    // row.
    if (operation == ITEM_APPEND ? row < 0 : !exists(row))
        return false;

    switch (operation) {
    case ITEM_APPEND: items.push_back({x, y, m_actionCombo.GetCurSel(), m_nTimes, m_strFile}); return true;
    case ITEM_REMOVE: items.erase(items.begin() + row); return true;
    case ITEM_UP: return swapWith(row - 1);
    case ITEM_DOWN: return swapWith(row + 1);
    case ITEM_REPLACE: items[row] = {x, y, mark, times, path}; return true;
    default: return false;
    }
}

void CDlgMoveMark::GetPos()
{
    m_travelX.length = NumberIn(kLengthX);
    m_travelY.length = NumberIn(kLengthY);
    m_ctl.STARTX = NumberIn(kStartX);
    m_ctl.STARTY = NumberIn(kStartY);
    m_ctl.NOWX = NumberIn(kNowX);
    m_ctl.NOWY = NumberIn(kNowY);
    TARGETX = NumberIn(kTargetX);
    TARGETY = NumberIn(kTargetY);
}

int CDlgMoveMark::HasMarkShape() const
{
    return std::ranges::any_of(OpenDocs(), [](const CBaseDoc* doc) { return !doc->m_shapes.empty(); });
}

bool CDlgMoveMark::CheckDocShapeList(const std::vector<tagDevDocs>& list)
{
    return std::ranges::any_of(list, [](const tagDevDocs& device) {
        return std::ranges::any_of(device.docs, [](const tagDocShape& doc) { return !doc.shapes.empty(); });
    });
}

void CDlgMoveMark::ShowMarkMessage(const CString& text)
{
    GetDlgItem(m_traits.statusLine).SetWindowText(text);
}

void CDlgMoveMark::SetShowButtonMark(int phase, int movePhase, const CString& text)
{
    SetCaption(kMark, phase == PHASE_FINISHED ? L"IDS_MARK" : L"IDS_STOP_MARK");
    CString status = Tr(phase == PHASE_FINISHED  ? L"IDS_MARK_FINISH"
                        : phase == PHASE_MARKING ? L"IDS_MARKING"
                                                 : L"IDS_MARKING_INPUT");
    if (movePhase != TABLE_AT_REST)
        status += L' ' + Tr(movePhase == TABLE_MOVING ? L"IDS_MOVING" : L"IDS_MOVE_FINISH");
    // The caller's text is added after formatting, so a percent sign in it is not taken as a
    // format.
    ShowMarkMessage(
        Format(L"%s ---- %s : ( %.2f , %.2f )  ", status, Tr(L"IDC_STATIC_NOW"), m_ctl.NOWX, m_ctl.NOWY) +
        text);
}

bool CDlgMoveMark::MyCheckXCoord(float& position, float step, float lowest, float highest)
{
    return StepWithinTravel(ALONG_X, position, step, lowest, highest);
}

bool CDlgMoveMark::MyCheckYCoord(float& position, float step, float lowest, float highest)
{
    return StepWithinTravel(ALONG_Y, position, step, lowest, highest);
}

void CDlgMoveMark::SetDrawLine(bool first, bool second, float x1, float y1, float x2, float y2)
{
    const auto toPixels = [this](float x, float y) {
        // The preview counts from the corner of the travel: with a lowest X of -200, a point at
        // -150 lies 50 mm from it.
        return m_preview.FromCorner({x - m_travelX.lowest, y - m_travelY.lowest});
    };
    Graphics(m_canvas).DrawLine(m_linePen.Next(first, second), toPixels(x1, y1), toPixels(x2, y2));
}

// True when the table stands at neither neighbour of that position of the chosen plan.
bool CDlgMoveMark::FindNotNearbyPoint(int item, float, float) const
{
    const tagMovePlan* plan = ChosenPlan();
    const auto exists = [&](int index) { return plan && index >= 0 && index < std::ssize(plan->vecItems); };
    const auto standsAt = [&](int index) {
        return exists(index) && std::abs(m_ctl.NOWX - plan->vecItems[index].fX) < kNearby &&
               std::abs(m_ctl.NOWY - plan->vecItems[index].fY) < kNearby;
    };
    // A missing neighbour, as before row 0, counts as one where the table does not stand. Without
    // a chosen plan the result is false.
    return exists(item) && !standsAt(item + 1) && !standsAt(item - 1);
}
