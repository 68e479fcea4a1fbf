/*
 * Holds the start checks, status and turned total that the ring and text dialogs have in common.
 * The marker reports its total by message, and the handler stores it in the atomic that the
 * derived dialog supplied.
 */
#include "rotary/characters/dialog.h"

#include <algorithm>
#include <numbers>

CCharacterDialog::CCharacterDialog(const ModeTraits& traits, CWnd* parent, std::atomic<float>& totalPulse,
                                   UINT message)
    : CSingleAxisDialog(traits, parent), m_totalPulse(totalPulse)
{
    MapMessage(message, [this](WPARAM, LPARAM pulses) { OnMSGTotalPulseNum(pulses); });
}

bool CCharacterDialog::OnInitDialog()
{
    CSingleAxisDialog::OnInitDialog();
    ShowHomeButton();
    return true;
}

bool CCharacterDialog::ValidationBeforeMark()
{
    // Once the checks have passed, the fields are written back, so that the controls show the
    // values in use.
    return CSingleAxisDialog::ValidationBeforeMark() && UpdateData(false);
}

bool CCharacterDialog::MayMark()
{
    // StartCheckIOThread stands last, as it may arm the start input and must not do so for a run
    // that would be refused.
    return CheckEnableCard() && TakeActiveDoc() && RequireAssociation() && RequireDeviceReady() &&
           ValidationBeforeMark() && !StartCheckIOThread();
}

// The next input starts the laser again, and the operator must see that rather than "finished".
void CCharacterDialog::OnRunEnded(const RunEnd& end)
{
    if (!end.byOperator && end.state.nState != MARK_FAILED && m_run.InportMark && IsWatchingInputs())
        SetStatus(L"IDC_WAITFOR_TRIGGER");
}

// The gap and a carried pulse come on top of the longest way.
bool CCharacterDialog::RequireCountableTurns(const tagAxisRow& axis, float diameter,
                                             const CString& diameterKey) const
{
    // The longest way over all documents is turned into pulses by its share of the circumference.
    // For a diameter of 10 and a way of 15.708, half the circumference, 1000 pulses a revolution
    // give 500, and 502 must fit the card. The diameter divides, so it must be above zero.
    double way = 0;
    for (const tagDevDocs& device : m_devDocs)
        for (const tagDocShape& doc : device.docs)
            way = std::max(way, LongestWayAcross(doc.shapes));
    way += std::abs(axis.EAX_GAPCOMPENSATE);
    return RequireCardCount(way * axis.EAX_PPR / (std::numbers::pi * diameter) + 2, diameterKey);
}

bool CCharacterDialog::ClearCount()
{
    if (!CheckEnableCard())
        return false;
    Manager().ClearMarkCount(m_strCurDev);
    ShowCount(0);
    return true;
}
