/*
 * Shows the block corrections as an editable grid and moves them between file, m_BlockParam and
 * m_Grid. Loading, zeroing and resetting change m_BlockParam first and then refill the grid; typed
 * values take the way back only when saving. The table has its own block counts, which may differ
 * from the current ones.
 */
#include "xytable/block/calibration_dialog.h"

#include "frame/checks.h"
#include "host/base/lang.h"
#include "platform/data_exchange.h"
#include "platform/files.h"

#include <cmath>

namespace {

constexpr int kTemplateId = 3723;
constexpr int kColumnCount = 4, kColumnSlack = 5;
constexpr Color kLightYellow{255, 255, 224};

}  // namespace

CDlgBlockParam::CDlgBlockParam(CWnd* parent) : CDialogEx(kTemplateId, parent)
{
    MapClick(kOpen, [this] { OnBnClickedBtnOpen(); });
    MapClick(kSave, [this] { OnBnClickedBtnSave(); });
    MapClick(kZero, [this] { OnBnClickedBtnZero(); });
    MapClick(kReset, [this] { OnBnClickedBtnReset(); });
    MapClick(kExit, [this] { OnOK(); });
}

bool CDlgBlockParam::OnInitDialog()
{
    CDialogEx::OnInitDialog();
    TranslateCaptions(Tr);
    m_Grid.SetCellBackground(kLightYellow);
    SetGridHeader();
    // Without a file that loads, the dialog starts with zeros for the current block counts.
    if (FileExists(m_strFilePath) && LoadData())
        SetGridData();
    else
        OnBnClickedBtnReset();
    return true;
}

void CDlgBlockParam::DoDataExchange(CDataExchange* dx)
{
    DDX_Text(dx, kCurrentCountX, m_nCurBlkCountX);
    DDX_Text(dx, kCurrentCountY, m_nCurBlkCountY);
    DDX_Text(dx, kFileCountX, m_BlockParam.BlkCountX);
    DDX_Text(dx, kFileCountY, m_BlockParam.BlkCountY);
    DDX_Text(dx, kPath, m_strFilePath);
}

void CDlgBlockParam::SetGridHeader()
{
    m_Grid.SetEditable(true);
    m_Grid.SetHeadings(
        {Tr(L"IDS_CALIB_NO"), Tr(L"IDC_OFFSET_X"), Tr(L"IDC_OFFSET_Y"), Tr(L"IDC_ROTATE_VALUE")});
    // Each column gives up 5 pixels: a grid 400 wide gets four columns of 95.
    for (int column = 0; column < kColumnCount; ++column)
        m_Grid.SetColumnWidth(column, m_Grid.GetClientSize().cx / kColumnCount - kColumnSlack);
}

void CDlgBlockParam::SetGridData()
{
    const auto shown = [](double value) { return Format(L"%3.03f", value); };
    // Typed values that were not read back first are lost here.
    m_Grid.DeleteNonFixedRows();
    for (int i = 0; i < m_BlockParam.BlkCountX * m_BlockParam.BlkCountY; ++i) {
        // Row gives zeros past the end, so a short table still fills the grid.
        const tagBlockParamItem row = m_BlockParam.Row(i);
        m_Grid.AppendRow({Format(L"%d", i + 1), shown(row.dOffsetX), shown(row.dOffsetY), shown(row.dAngle)});
    }
    UpdateData(false);
}

void CDlgBlockParam::GetGridData()
{
    const auto numberAt = [this](int row, int column) {
        const double value = _wtof(m_Grid.GetItemText(row, column));
        // Checked as a float because the file stores floats: 1e39 fits a double but not a float,
        // and becomes 0.
        return std::isfinite(static_cast<float>(value)) ? value : 0;
    };
    m_BlockParam.rows.clear();
    // Row 0 holds the headings and column 0 the block number, so neither is read.
    for (int row = 1; row < m_Grid.GetRowCount(); ++row)
        m_BlockParam.rows.push_back({numberAt(row, 1), numberAt(row, 2), numberAt(row, 3)});
}

void CDlgBlockParam::OnBnClickedBtnOpen()
{
    const auto path = CFileDialog{.filter = L"BCP Files|*.bcp||", .defaultExtension = L".bcp"}.DoModal();
    // After a cancelled or failed load the path, table and grid stay as they were.
    if (!path || !LoadBlockParam(*path, m_BlockParam))
        return;
    m_strFilePath = *path;
    SetGridData();
}

void CDlgBlockParam::OnBnClickedBtnSave()
{
    // Must come before SaveData, which would otherwise write the values from before the edits.
    GetGridData();
    if (SaveData()) {
        m_lastSaved = {m_strFilePath, m_BlockParam};
        MessageBoxW(Tr(L"IDS_SAVE_FINISH"));
    } else
        Refuse(L"IDS_BLK_PARAM_NOT_SAVED", kError);
}

void CDlgBlockParam::OnBnClickedBtnZero()
{
    // Keeps the table's own counts, whereas Reset takes the current ones: a loaded 2 by 3 table
    // keeps six rows here even if the current grid is 4 by 4.
    m_BlockParam = tagBlockParam::Zeros(m_BlockParam.BlkCountX, m_BlockParam.BlkCountY);
    SetGridData();
}

void CDlgBlockParam::OnBnClickedBtnReset()
{
    m_BlockParam = tagBlockParam::Zeros(m_nCurBlkCountX, m_nCurBlkCountY);
    SetGridData();
}
