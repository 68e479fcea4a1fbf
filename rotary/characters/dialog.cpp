#include "rotary/characters/dialog.h"

#include "common/geometry.h"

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
    return CSingleAxisDialog::ValidationBeforeMark() && UpdateData(false);
}

bool CCharacterDialog::MayMark()
{
    return CheckEnableCard() && TakeActiveDoc() && RequireAssociation() && RequireDeviceReady() &&
           ValidationBeforeMark() && !ArmInputPort();
}

// The next input starts the laser again, and the operator must see that rather than "finished".
void CCharacterDialog::OnRunEnded(const RunEnd& end)
{
    if (!end.byOperator && end.state.nState != MARK_FAILED && m_run.InportMark && IsWatchingInputs())
        SetStatus(L"IDC_WAITFOR_TRIGGER");
}

// No turn is longer than the way across the shapes and the origin, from which the first item is reached; the
// gap and a carried pulse come on top.
bool CCharacterDialog::RequireCountableTurns(const tagAxisRow& axis, float diameter,
                                             const CString& diameterKey) const
{
    double lowest = 0, highest = 0;
    for (const tagDevDocs& device : m_devDocs)
        for (const tagDocShape& doc : device.docs)
            for (const CBaseShape* shape : doc.shapes) {
                RectF rect;
                shape->GetRectangle(rect);
                lowest = std::min({lowest, double(rect.X), double(Bottom(rect))});
                highest = std::max({highest, double(rect.X) + rect.Width, double(rect.Y)});
            }
    const double way = highest - lowest + std::abs(axis.EAX_GAPCOMPENSATE);
    return RequireCardCount(way * axis.EAX_PPR / (std::numbers::pi * diameter) + 2, diameterKey);
}

bool CCharacterDialog::ClearCount()
{
    if (!CheckEnableCard())
        return false;
    Manager().ClearMarkCount(m_strDevNo);
    ShowCount(0);
    return true;
}
