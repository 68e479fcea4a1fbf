/*
 * Works on its own copy of the axis rows: SetParam copies them in, the dialog exchanges them with
 * its controls, and GetParam copies them out again. The other setters only remember what they are
 * told and OnInitDialog applies it, so they have to be called before the dialog opens. ExchangeRow
 * serves both axes and both directions, with the axis number giving the offset of the control
 * numbers.
 */
#include "host/panes/axis_dialog.h"

#include "common/numbers.h"
#include "host/base/lang.h"
#include "platform/data_exchange.h"

namespace {

constexpr int IDD_AXIS_PARAMETERS = 9001;
constexpr float kLongest = 100'000;     // mm
constexpr float kFastest = 10'000'000;  // pulses a second
constexpr float kMostCompensation = 1000;
constexpr int kLongestHoming = 3600;  // seconds

// The record keeps its small numbers in 16 bits, the exchange in an int.
template <class Exchange>
void ExchangeWord(Exchange exchange, std::uint16_t& field)
{
    int value = field;
    exchange(value);
    // A negative value, such as an index of -1 for no selection, leaves the field as it was; cast
    // to 16 bits, -1 would become 65535.
    if (value >= 0)
        field = static_cast<std::uint16_t>(value);
}

}  // namespace

CDlgAxisCfg::CDlgAxisCfg(CWnd* parent) : CDialogEx(IDD_AXIS_PARAMETERS, parent) {}

void CDlgAxisCfg::SetParam(tagQrdPar card)
{
    m_rows = card.axes;
}

void CDlgAxisCfg::GetParam(tagQrdPar& card) const
{
    card.axes = m_rows;
}

void CDlgAxisCfg::GetPartEditGayDialog(bool rotary)
{
    m_rotary = rotary;
}

void CDlgAxisCfg::SyncInnerToChkRevDialog(int axis, bool inner, bool locked)
{
    // The axis indexes m_rows when the dialog opens, so a number that is no row is dropped here.
    if (IsAxisRow(axis))
        m_reversal = {axis, inner, locked};
}

bool CDlgAxisCfg::OnInitDialog()
{
    CDialogEx::OnInitDialog();
    TranslateCaptions(Tr);
    for (int offset : {0, kAxisStride}) {
        const CComboBox zeroType(*this, IDC_ZEROTYPE + offset);
        // The order fixes the stored number, as EAX_ZEROTYPE holds the index in this list, 0 to 2.
        // The entries must be in before UpdateData selects one.
        for (const wchar_t* key :
             {L"IDS_AXISCFG_ZERO_HOME", L"IDS_AXISCFG_ZERO_BEFORE_RUN", L"IDS_AXISCFG_ZERO_TURN_BACK"})
            zeroType.AddString(Tr(key));
        GetDlgItem(IDC_MINCOORD + offset).EnableWindow(!m_rotary);
        GetDlgItem(IDC_MAXCOORD + offset).EnableWindow(!m_rotary);
    }
    if (m_reversal) {
        // Changes the row and not just the box, so that GetParam returns the reversal too. It has
        // to precede UpdateData, which shows the rows. For axis 1 the box is 106 + 100 = 206.
        m_rows[m_reversal->axis].EAX_REVROT = m_reversal->inner;
        GetDlgItem(IDC_REVROT + m_reversal->axis * kAxisStride).EnableWindow(!m_reversal->locked);
    }
    UpdateData(false);
    return true;
}

void CDlgAxisCfg::DoDataExchange(CDataExchange* dx)
{
    for (int axis = 0; axis < kAxisCount; ++axis)
        ExchangeRow(dx, axis);
}

void CDlgAxisCfg::ExchangeRow(CDataExchange* dx, int axis)
{
    tagAxisRow& row = m_rows[axis];
    const int offset = axis * kAxisStride;
    const auto check = [&](int id, std::uint16_t& field) {
        ExchangeWord([&](int& value) { DDX_Check(dx, id + offset, value); }, field);
    };

    ExchangeWord([&](int& value) { DDX_Text(dx, IDC_PPR + offset, value, 1, UINT16_MAX); }, row.EAX_PPR);
    DDX_Text(dx, IDC_LPR + offset, row.EAX_LPR, 0.001f, kLongest);
    // What is greyed out cannot be mended here, so it is not complained about.
    if (!m_rotary || !dx->m_bSaveAndValidate) {
        DDX_Text(dx, IDC_MINCOORD + offset, row.EAX_MINCOORD, -kLongest, kLongest);
        DDX_Text(dx, IDC_MAXCOORD + offset, row.EAX_MAXCOORD, -kLongest, kLongest);
        // Tested only when reading the controls; equal limits pass.
        if (dx->m_bSaveAndValidate && row.EAX_MAXCOORD < row.EAX_MINCOORD)
            dx->Fail(IDC_MAXCOORD + offset, Tr(L"IDS_AXISCFG_TRAVEL_ORDER"));
    }
    DDX_Text(dx, IDC_RUNPPS + offset, row.EAX_RUNPPS, 1.0f, kFastest);
    check(IDC_REVROT, row.EAX_REVROT);
    check(IDC_REVERSED_ORDER, row.EAX_ENABLE);
    DDX_Text(dx, IDC_GAPCOMPENSATE + offset, row.EAX_GAPCOMPENSATE, -kMostCompensation, kMostCompensation);
    DDX_Text(dx, IDC_DISLOCCOMPENSATE + offset, row.EAX_DISLOCCOMPENSATE, -kMostCompensation,
             kMostCompensation);
    ExchangeWord([&](int& value) { DDX_CBIndex(dx, IDC_ZEROTYPE + offset, value); }, row.EAX_ZEROTYPE);
    DDX_Text(dx, IDC_ZEROPPS + offset, row.EAX_ZEROPPS, 1.0f, kFastest);
    int seconds = TruncateToInt(row.EAX_TIMEOUT);  // the file keeps whole seconds
    DDX_Text(dx, IDC_TIMEOUT + offset, seconds, 1, kLongestHoming);
    // Runs in both directions, so merely showing the row already drops a fraction of a second from
    // it.
    row.EAX_TIMEOUT = static_cast<float>(seconds);
    check(IDC_BHREVROTATE, row.EAX_BHREVROTATE);
}
