/*
 * Edits the conditions of the ruler and moves them between the list, the ruler file and the
 * template for new ones. A row of the list and its condition in m_ruler.conditions share one
 * index, so the two must change together. Adding and editing both go through EditCondition, which
 * works on a copy and touches the list only after Adopt has accepted it. Loading likewise replaces
 * the ruler before the list is refilled. m_bModified records unsaved changes to the conditions,
 * and MayDiscardRuler asks about them before a new or opened ruler takes over.
 */
#include "platform/files.h"
#include "ruler/checks.h"
#include "ruler/dialog.h"
#include "ruler/ruler_file.h"
#include "ruler/tick_dialog.h"

namespace {

constexpr wchar_t kTemplateSection[] = L"SUP_RULER_TICK";
constexpr wchar_t kRulerFilter[] = L"Tarn Ruler FILE(*.zrl)|*.zrl||";
constexpr int kTypeColumnWidth = 50, kContentColumnWidth = 160;
constexpr float kTickEndAlongY = -5;  // the usual tick, turned to lie across a ring along Y

// TYPE is a plain int, so a number outside the enum is possible; it gives an empty cell.
const wchar_t* TypeName(int type)
{
    switch (type) {
    case TICK_LINE: return L"line";
    case TICK_VALUE: return L"value";
    case TICK_TEXT: return L"text";
    case TICK_VECTOR_FILE: return L"vfile";
    default: return L"";
    }
}

CString WithExtension(const CString& path)
{
    // Any extension counts: "plate" becomes "plate.zrl", but "plate.v2" stays as it is.
    return ToNativePath(path).has_extension() ? path : CString(path + L".zrl");
}

std::optional<CString> ChooseFileToSave()
{
    const auto chosen = CFileDialog{CFileDialog::Save, kRulerFilter, {}, true}.DoModal();
    if (!chosen || chosen->empty())
        return std::nullopt;

    // The chooser has asked only about the name that it was given.
    const CString path = WithExtension(*chosen);
    // Asks only if the extension was added here: for "plate" when plate.zrl exists, but not a
    // second time for "plate.zrl".
    if (path != *chosen && FileExists(path) &&
        MessageBoxW(Format(Tr(L"IDS_RULER_REPLACE_FILE"), path), kTip, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return std::nullopt;
    return path;
}

// Returns false so that a caller can refuse and return in one statement; in the functions that
// return int this becomes 0.
bool RefuseFile(const CString& key, const CString& path)
{
    MessageBoxW(Format(Tr(key), path), kError, MB_ICONERROR);
    return false;
}

}  // namespace

void CDlgSupRuler::InitList()
{
    m_list.AddColumn(Tr(L"MSG_TYPE"), kTypeColumnWidth);
    m_list.AddColumn(Tr(L"MSG_CONTENT"), kContentColumnWidth);
}

void CDlgSupRuler::AddListItem(int row, const tagSupRulerTickCont& cond, int scroll)
{
    const CString points = Format(L"(%.2f,%.2f) (%.2f,%.2f)", cond.TICKPNTSTARTX, cond.TICKPNTSTARTY,
                                  cond.TICKPNTENDX, cond.TICKPNTENDY);
    m_list.InsertItem(row, {TypeName(cond.TYPE), points});
    // Editing and deleting act on the marked row, so the row inserted last is the one they take
    // next.
    m_list.SetSelectionMark(row);
    if (scroll)
        m_list.EnsureVisible(row);
}

// A new condition starts from the last one that was added.
bool CDlgSupRuler::LoadInitData(tagSupRulerTickCont& cond)
{
    LoadSettings(SettingsFile(), kTemplateSection, cond.TemplateKeys());
    UpdateData(false);
    return true;
}

bool CDlgSupRuler::SaveInitData(tagSupRulerTickCont& cond)
{
    UpdateData(true);
    return CommitSettings(
        [&](CIniFile& file) { WriteSettings(file, kTemplateSection, cond.TemplateKeys()); });
}

// Lets the operator work on `cond`, and puts it into that row, which may be a new last one. A condition that
// is refused comes back for another try.
bool CDlgSupRuler::EditCondition(int row, tagSupRulerTickCont cond)
{
    Ruler changed = m_ruler;
    // A row equal to the count means a new condition: with three of them, row 3 makes the copy
    // grow to four. A larger row would index past the end.
    if (row == std::ssize(changed.conditions))
        changed.conditions.emplace_back();
    changed.conditions[row] = std::move(cond);
    do {
        // The dialog works directly on the condition in the copy. Adopt is given a copy of that in
        // turn, so the operator's entries are still here after a refusal.
        if (CDlgSupRulerTick(&changed.conditions[row], this).DoModal() != IDOK)
            return false;
    } while (!Adopt(changed));

    m_bModified = true;
    // A changed condition is shown by replacing its row. For a new one the list has no such row
    // yet, and there is nothing to delete.
    m_list.DeleteItem(row);
    AddListItem(row, m_ruler.conditions[row], 1);
    return true;
}

void CDlgSupRuler::OnBnClickedBtnTickAdd()
{
    tagSupRulerTickCont cond;
    LoadInitData(cond);
    // Comes after the template is loaded, to override its end point: (0, 5) becomes (-5, 0). The
    // start point stays as the template has it.
    if (m_ruler.RunsAlongY()) {
        cond.TICKPNTENDX = kTickEndAlongY;
        cond.TICKPNTENDY = 0;
    }
    cond.ENABLEFILLOBJOVERALL = 1;
    // EditCondition takes `cond` by value, so the operator's entries are only in m_ruler. They
    // become the template for the next condition.
    if (EditCondition(m_list.GetItemCount(), cond))
        SaveInitData(m_ruler.conditions.back());
}

void CDlgSupRuler::OnBnClickedBtnTickEdit()
{
    if (m_list.GetSelectionMark() < 0)
        Refuse(L"MSG_SELECT_DATA");
    else
        OnNMDblclkLstGenConditions();
}

void CDlgSupRuler::OnNMDblclkLstGenConditions()
{
    // A mark below 0 means that no row is chosen. A double click then does nothing, while the edit
    // button tells the operator.
    if (const int row = m_list.GetSelectionMark(); row >= 0)
        EditCondition(row, m_ruler.conditions[row]);
}

void CDlgSupRuler::OnBnClickedBtnTickDelete()
{
    const int row = m_list.GetSelectionMark();
    if (row < 0 || MessageBoxW(Tr(L"MSG_DELETE_SELECT_DATA"), Tr(L"MSG_DELETE_TIP"), MB_YESNO) != IDYES)
        return;
    m_list.DeleteItem(row);
    m_ruler.conditions.erase(m_ruler.conditions.begin() + row);
    m_bModified = true;
    GenDrawShapes();
}

bool CDlgSupRuler::MayDiscardRuler()
{
    if (!m_bModified)
        return true;
    const int answer = MessageBoxW(Tr(L"IDS_PLAN_CHANGED_SAVEORNOT"), {}, MB_YESNOCANCEL);
    // "Yes" allows the discard only if the ruler was really saved; cancelling the file chooser or
    // a failed write keeps it, as "Cancel" does.
    return answer == IDNO || (answer == IDYES && OnBnClickedBtnSaveRuler());
}

void CDlgSupRuler::OnBnClickedBtnNewRuler()
{
    if (!MayDiscardRuler())
        return;
    m_bModified = false;
    // Without a path, the next save asks for a name instead of overwriting the former file. Only
    // the conditions go; the type, diameter and array of the ruler stay.
    m_strRulerPath.clear();
    m_ruler.conditions.clear();
    m_list.DeleteAllItems();
    if (!IsRunning())
        m_vecMarkShapes.clear();
    GenDrawShapes();
}

void CDlgSupRuler::OnBnClickedBtnOpenRuler()
{
    if (!MayDiscardRuler())
        return;
    const auto chosen = CFileDialog{CFileDialog::Open, kRulerFilter}.DoModal();
    // The list is emptied only after the load has succeeded, so it still matches the old ruler
    // when the file is refused.
    if (!chosen || chosen->empty() || !LoadRulerData(WithExtension(*chosen)))
        return;
    m_list.DeleteAllItems();
    for (const tagSupRulerTickCont& cond : m_ruler.conditions)
        AddListItem(m_list.GetItemCount(), cond, 0);
    UpdateData(false);
    ShowRulerType();
}

bool CDlgSupRuler::OnBnClickedBtnSaveRuler()
{
    return m_strRulerPath.empty() ? OnBnClickedBtnSaveasRuler() : SaveRulerData(m_strRulerPath);
}

bool CDlgSupRuler::OnBnClickedBtnSaveasRuler()
{
    const auto path = ChooseFileToSave();
    return path && SaveRulerData(*path);
}

int CDlgSupRuler::SaveRulerData(const CString& path)
{
    if (!WriteRuler(*Manager().InstanceOfIni(path, 1, 0), m_ruler))
        return RefuseFile(L"IDS_RULER_NOT_SAVED", path);
    // Reached only after a successful write. Otherwise the former path stays and the changes still
    // count as unsaved.
    m_strRulerPath = path;
    m_bModified = false;
    return 1;
}

int CDlgSupRuler::LoadRulerData(const CString& path)
{
    CIniFile& file = *Manager().InstanceOfIni(path, 1, 0);
    if (!HoldsRuler(file))
        return RefuseFile(L"IDS_RULER_NOT_READ", path);
    // The stored count is checked before the conditions are read.
    if (!RequireConditionCount(StoredConditionCount(file)))
        return 0;
    Ruler ruler = ReadRuler(file);
    // The diameter stays the one set in the dialog. It has to be copied before Adopt, which
    // replaces m_ruler.
    ruler.DIAMETER = m_ruler.DIAMETER;
    if (!Adopt(std::move(ruler)))
        return 0;
    m_strRulerPath = path;
    m_bModified = false;
    return 1;
}
