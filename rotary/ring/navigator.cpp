/*
 * Turns clicks into an item index that wraps round at both ends, shows it and sends it to the
 * owner window with the command.
 */
#include "rotary/ring/navigator.h"

#include "host/base/lang.h"
#include "platform/data_exchange.h"

CDlgRedLight::CDlgRedLight(CWnd*) : CDialogEx(kTemplate)
{
    // With 3 items, Next leads from 2 to 0 and Previous from 0 to 2.
    MapClick(kNext, [this] { Step(RED_NEXT, m_nIndex == m_nCount - 1 ? 0 : m_nIndex + 1); });
    MapClick(kPrevious, [this] { Step(RED_PREVIOUS, m_nIndex == 0 ? m_nCount - 1 : m_nIndex - 1); });
}

bool CDlgRedLight::OnInitDialog()
{
    TranslateCaptions(Tr);
    return CDialogEx::OnInitDialog();
}

void CDlgRedLight::DoDataExchange(CDataExchange* dx)
{
    DDX_Text(dx, kIndex, m_nIndex);
}

void CDlgRedLight::Step(RedLightCommand command, int index)
{
    m_nIndex = index;
    UpdateData(false);
    ::SendMessageW(GetOwner(), WM_MSG_REDLIGHT_MARK_ORDER, command, index);
}

void CDlgRedLight::OnCancel()
{
    ::SendMessageW(GetOwner(), WM_MSG_REDLIGHT_MARK_ORDER, RED_CANCEL, 0);
    CDialogEx::OnCancel();
}
