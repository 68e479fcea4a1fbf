/*
 * Edits a movement plan in m_workingCopy, a copy of one entry of m_vecPlans, so that adding,
 * changing or deleting positions leaves the stored plan alone until it is saved. The plan button
 * fills the copy, the row buttons change it and rebuild the list, and saving puts it back and
 * writes the settings. m_vecPlans and the plan combo run in parallel: an index in one is used in
 * the other, so both must grow and shrink together. m_nEditedPlan is the index that the copy
 * belongs to, or -1.
 */
#include "xytable/move/dialog.h"

namespace {

constexpr wchar_t kDrawingFilter[] = L"New Tarn Cad FILE(*.kvdx)|*.kvdx|Tarn Cad FILE(*.kvd)|*.kvd||";

bool RequireStorableName(const CString& name)
{
    if (name.empty())
        return Refuse(L"IDS_INPUT_PLAN_NAME");
    return IsStorable(name) || Refuse(L"IDS_PLAN_NAME_SEMICOLON");
}

bool RequireStorablePath(const CString& path)
{
    return IsStorable(path) || Refuse(L"IDS_PLAN_PATH_SEMICOLON");
}

}  // namespace

void CDlgMoveMark::InitEditor()
{
    // The shares add up to 1 and the cast below rounds down, so the columns do not exceed the
    // client width: 333 pixels give 39, 76, 83, 66 and 66, together 330.
    const std::pair<const wchar_t*, double> columns[] = {
        {L"IDC_CAL_HEADER_NO", 0.12}, {L"IDC_STATIC_TARGET", 0.23}, {L"IDC_FILE_NAME", 0.25},
        {L"IDC_STATIC_CANMARK", 0.2}, {L"IDC_STATIC_TIMES", 0.2},
    };
    m_itemList.SetFont({L"Arial", 9});  // narrow enough for two coordinates of three digits
    const int width = m_itemList.GetClientSize().cx;
    for (const auto& [key, share] : columns)
        m_itemList.AddColumn(Tr(key), static_cast<int>(width * share), true);
    m_itemList.ShowGridLines();
}

// The result points into m_vecPlans, so it must not be kept across a push_back or an erase; it is
// null while the combo has no selection.
const tagMovePlan* CDlgMoveMark::ChosenPlan() const
{
    const int index = m_planCombo.GetCurSel();
    return index >= 0 && index < std::ssize(m_vecPlans) ? &m_vecPlans[index] : nullptr;
}

tagMovePlanItem* CDlgMoveMark::MarkedItem()
{
    const int row = m_itemList.GetSelectionMark();
    return row >= 0 && row < std::ssize(m_workingCopy.vecItems) ? &m_workingCopy.vecItems[row] : nullptr;
}

void CDlgMoveMark::OnCbnSelchangeCbMovemark()
{
    OnBnClickedButtonReset();
    CURPLAN = m_planCombo.GetCurSel();
    SetParaToPaint();
    OpenFileMark();
}

void CDlgMoveMark::OnBnClickedBtnPlan()
{
    const CString name = m_planCombo.GetWindowText().Trimmed();
    if (!IsIdle() || !RequireStorableName(name))
        return;
    const bool isNew = m_planCombo.FindStringExact(name) < 0;
    if (isNew) {
        m_vecPlans.push_back({name, {}});
        m_planCombo.AddString(name);
    }
    m_nEditedPlan = m_planCombo.FindStringExact(name);
    // Worked out before SetCurSel, after which the two indices would be equal. A new plan is left
    // out: it has no positions, so there are no drawings to open.
    const bool chosenByTyping = !isNew && m_planCombo.GetCurSel() != m_nEditedPlan;
    m_planCombo.SetCurSel(m_nEditedPlan);
    CURPLAN = m_nEditedPlan;  // the combo shows it now, so it is the plan the next opening chooses
    m_workingCopy = m_vecPlans[m_nEditedPlan];

    // Lasts only if the plan is empty; otherwise DisplayPlanData2 replaces it with the action of
    // row 0.
    m_actionCombo.SetCurSel(PASS_THROUGH);
    DisplayPlanData2();
    ShowEditor(true);
    SetParaToPaint();
    if (chosenByTyping)
        OpenFileMark();  // or Mark would run this plan with another's documents
}

bool CDlgMoveMark::DisplayPlanData2()
{
    SetParaToList2();
    m_itemList.SetSelectionMark(0);
    SetListItemToEdit(0);
    return true;
}

// Row numbers equal the indices in the working copy, which MarkedItem and the delete button rely
// on. Coordinates are shown without their sign, so (-12.5, 30) reads (12.50,30.00); TakeTarget
// gives typed ones the sign of the axis again.
void CDlgMoveMark::SetParaToList2()
{
    m_itemList.DeleteAllItems();
    int row = 0;
    for (const tagMovePlanItem& item : m_workingCopy.vecItems) {
        m_itemList.InsertItem(
            row, {Format(L"%d", row), Format(L"(%.2f,%.2f)", std::abs(item.fX), std::abs(item.fY)),
                  ShortFileName(item.strFile), m_actionCombo.GetLBText(item.nMark != PASS_THROUGH),
                  Format(L"%d", item.nTimes)});
        ++row;
    }
}

void CDlgMoveMark::SetListItemToEdit(int row)
{
    if (row < 0 || row >= std::ssize(m_workingCopy.vecItems))
        return;
    const tagMovePlanItem& item = m_workingCopy.vecItems[row];
    PLANTARGETX = item.fX;
    PLANTARGETY = item.fY;
    m_nTimes = item.nTimes;
    m_strFile = item.strFile;
    m_actionCombo.SetCurSel(item.nMark != PASS_THROUGH);
    GetDlgItem(kItemTimes).SetWindowText(Format(L"%d", m_nTimes));
    GetDlgItem(kItemFile).SetWindowText(m_strFile);
    SetPos();
}

// A target that is not wholly a number is not taken: read as far as it goes, "12,5" would be 12.
bool CDlgMoveMark::TakeTarget(Control field, AxisDirection direction, float& target) const
{
    double typed = 0;
    if (!ParseNumber(GetDlgItem(field).GetWindowText(), typed))
        return false;
    target = SignedForAxis(static_cast<float>(typed), Row(direction));
    return true;
}

// Add and Modify refuse a target that is not a number; Delete needs no target, so it is not held up by one.
bool CDlgMoveMark::TakeEditorFields(bool targetsNeeded)
{
    if (!UpdateData(true))
        return false;
    // Both fields are read before the test, so a bad X does not keep a good Y from being taken.
    const bool x = TakeTarget(kItemX, ALONG_X, PLANTARGETX);
    const bool y = TakeTarget(kItemY, ALONG_Y, PLANTARGETY);
    if (!(x && y) && targetsNeeded)
        return RequireFinite(NAN, L"IDC_STATIC_TARGET");
    m_strFile = m_strFile.Trimmed();
    return true;
}

// The position that the editor's fields describe; nothing, after a message, when it cannot be in a plan.
std::optional<tagMovePlanItem> CDlgMoveMark::EditedItem(const Travel& x, const Travel& y) const
{
    if (RequireOnTable(ALONG_X, PLANTARGETX, x) && RequireOnTable(ALONG_Y, PLANTARGETY, y) &&
        RequireStorablePath(m_strFile))
        return tagMovePlanItem{PLANTARGETX, PLANTARGETY, m_actionCombo.GetCurSel(), m_nTimes, m_strFile};
    return std::nullopt;
}

void CDlgMoveMark::ShowEditedPlan()
{
    SetParaToList2();
    SetParaToPaint();
}

void CDlgMoveMark::OnBnClickedButtonAdd()
{
    if (!TakeEditorFields())
        return;
    if (const auto item = EditedItem(Travel(Row(ALONG_X)), Travel(Row(ALONG_Y)))) {
        m_workingCopy.vecItems.push_back(*item);
        ShowEditedPlan();
    }
}

void CDlgMoveMark::OnBnClickedButtonDel()
{
    // MarkedItem also guards the erase below, which needs the selection mark to be an existing
    // index.
    if (!TakeEditorFields(false) || !MarkedItem())
        return;
    m_workingCopy.vecItems.erase(m_workingCopy.vecItems.begin() + m_itemList.GetSelectionMark());
    ShowEditedPlan();
}

void CDlgMoveMark::OnBnClickedButtonModify()
{
    if (!TakeEditorFields())
        return;
    if (const auto item = EditedItem(m_travelX, m_travelY); item && RequireMarkedItem()) {
        *MarkedItem() = *item;
        ShowEditedPlan();
    }
}

void CDlgMoveMark::OnBnClickedSetCurrentPosition()
{
    if (!RequireMarkedItem())
        return;
    PLANTARGETX = m_ctl.NOWX;
    PLANTARGETY = m_ctl.NOWY;
    // Must precede Modify, which reads the targets back from the edit fields and would otherwise
    // take their old text.
    SetPos();
    OnBnClickedButtonModify();
}

void CDlgMoveMark::OnBnClickedBtFindfile()
{
    const auto path = CFileDialog{.filter = kDrawingFilter}.DoModal();
    if (!path || !RequireStorablePath(*path))
        return;
    m_strFile = *path;
    GetDlgItem(kItemFile).SetWindowText(m_strFile);
}

void CDlgMoveMark::OnBnClickedButtonSavePlan()
{
    if (!IsIdle() || m_workingCopy.vecItems.empty() || m_nEditedPlan < 0)
        return;
    CURPLAN = m_nEditedPlan;
    m_planCombo.SetCurSel(CURPLAN);
    // Stored before the two calls below, since both look the plan up through ChosenPlan and would
    // work with the old positions.
    m_vecPlans[CURPLAN] = m_workingCopy;
    SetParaToPaint();
    OpenFileMark();
    if (!UpdateData(true))
        UpdateData(false);  // a bad field in the closed panel would hold up every run
    if (SaveInitPara())
        ShowEditor(false);
    else
        Refuse(L"IDS_PLAN_NOT_SAVED", kError);
}

void CDlgMoveMark::OnBnClickedBtnRemovePlan()
{
    const CString name = m_planCombo.GetWindowText().Trimmed();
    if (name.empty() || MessageBoxW(Tr(L"IDC_WEATHER_DELMARK"), {}, MB_YESNO) != IDYES)
        return;
    // Looked up and tested after the question, because other handlers can run while the box is
    // open.
    const int index = m_planCombo.FindStringExact(name);
    if (index < 0 || !IsIdle())
        return;

    const tagMovePlan removed = std::move(m_vecPlans[index]);
    m_vecPlans.erase(m_vecPlans.begin() + index);
    m_planCombo.DeleteString(index);
    m_planCombo.SetCurSel(-1);
    CURPLAN = -1;  // as the combo shows, or the next opening would choose the plan that followed
    if (m_nEditedPlan == index) {
        m_nEditedPlan = -1;
        ShowEditor(false);  // its plan is gone, and no save could find it
    } else if (m_nEditedPlan > index) {
        // The later plans have moved down by one: with plan 1 removed, an editor on plan 3 now
        // belongs to plan 2.
        --m_nEditedPlan;
    }
    InitPaint();
    CloseDocuments();
    CommitSettings([&](CIniFile& file) {
        // Deleted before writing: the following plan has taken over this index, and the reverse
        // order could remove keys just written.
        DeletePlanKeys(file, index, removed);
        WritePlans(file, m_vecPlans);
    });
}
