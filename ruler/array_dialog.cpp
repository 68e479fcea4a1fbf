/*
 * Edits an array record through the dialog's controls. ExchangeArrayPar carries values both ways,
 * and OK closes the dialog only when that succeeds.
 */
#include "ruler/array_dialog.h"

#include "host/base/lang.h"
#include "ruler/checks.h"

namespace {

constexpr int kTemplateId = 370;
constexpr int kFarthestSpin = 10'000;  // mm

}  // namespace

CDlgSupRulerArray::CDlgSupRulerArray(CWnd*) : CRulerSubDialog(kTemplateId)
{
    // Saving at once also enables or disables the other controls to match the box.
    MapClick(kEnable, [this] { ExchangeArrayPar(1); });
}

bool CDlgSupRulerArray::OnInitDialog()
{
    TranslateCaptions(Tr);
    CSpinButtonCtrl(*this, kCountSpin).SetBuddy(kCount, 1, kMostCopies);
    CSpinButtonCtrl(*this, kDistanceSpin).SetBuddy(kDistance, -kFarthestSpin, kFarthestSpin);
    ExchangeArrayPar(0);
    return true;
}

void CDlgSupRulerArray::DoDataExchange(CDataExchange* dx)
{
    DDX_Check(dx, kEnable, m_bEnable);
    DDX_Text(dx, kCount, m_nCount);
    DDX_Text(dx, kDistance, m_fDistance);
    DDX_Radio(dx, {kBetweenCenters, kAsGap}, m_nMode);
}

int CDlgSupRulerArray::ExchangeArrayPar(int save)
{
    if (!save) {
        const int base = m_array.iDirectionBase;
        m_bEnable = m_array.bEnabled;
        // A stored count of 0 is shown as 1, the lowest the spin button allows.
        m_nCount = std::max(m_array.nCountY, 1u);
        m_fDistance = m_array.fDistenceY;
        // The radios count from 0 and the record from 1: base 1 selects the first radio, and base
        // 0 gives -1, neither. Saving adds the 1 back.
        m_nMode = base > ARRAY_PAR_RECT::AS_GAP ? 0 : std::max(base, 0) - 1;
    }
    // On failure the record keeps its old values.
    if (!UpdateData(save))
        return 0;
    if (save) {
        m_array.bEnabled = m_bEnable;
        m_array.nCountY = std::max(m_nCount, 1u);
        m_array.fDistenceY = m_fDistance;
        m_array.iDirectionBase = m_nMode + 1;
    }
    Enable({kCount, kDistance, kBetweenCenters, kAsGap}, m_bEnable);
    return 1;
}

void CDlgSupRulerArray::OnOK()
{
    if (ExchangeArrayPar(1))
        EndDialog(IDOK);
}
