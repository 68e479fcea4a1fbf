#include "rotary/text/dialog.h"

#include "host/draw/action_shapes.h"
#include "rotary/text/marker.h"

namespace {

using enum CDlgRotTextMark::Control;
using enum CDlgRotTextMark::SharedControl;

const ModeTraits kTraits{
    .templateId = 186,
    .modeId = MODE_ROT_TEXT,
    .section = L"ROT_TEXTMARK",
    .markButton = kMark,
    .redLightButton = kRedLight,
    .stopButton = kStop,
    .homeButton = kHome,
    .settingControls = {kTotalCount, kContinuous, kSelectedOnly, kPortCheck, kPortList, kDiameter, kAxisParam,
                        kHome, kAxis, kAxisDir, kAutoZero, kExit, kJogLeft, kJogRight, kTurnBack},
    .pollTimer = 502,
    .followsStateCode = true,
};

// An axis-move object may name another axis than the text's. One that names no axis is left to the marker, as
// is the way to an absolute target, which depends on where the axis stands when the object comes.
bool RequireObjectAxis(const tagQrdPar& card, const CBaseShape& shape)
{
    const auto* axisObject = dynamic_cast<const CExeAxi*>(&shape);
    if (!axisObject)
        return true;
    const CCfgAxit object = axisObject->GetCfgAxi();
    const bool byLength = !object.bHoming && object.nUnit == CCfgAxit::UNIT_MM;
    return !IsAxisRow(object.nAxis) ||
           (RequireAxis(card, object.nAxis, byLength ? AxisUse::Linear : AxisUse::Turning) &&
            (object.bHoming || RequireCardCount(ObjectPulses(object, card.axes[object.nAxis]))));
}

}  // namespace

std::atomic<float> CDlgRotTextMark::m_fTotalPulse = 0;

CDlgRotTextMark::CDlgRotTextMark(CWnd* parent)
    : CCharacterDialog(kTraits, parent, m_fTotalPulse, WM_MSG_TOTAL_PULSE_NUM)
{
    MapClick(kJogLeft, [this] { OnBnClickedButTextLeft(); });
    MapClick(kJogRight, [this] { OnBnClickedButTextRight(); });
}

SettingsTable CDlgRotTextMark::Settings()
{
    return m_run.Keys() + AxisKeys(m_ctl) + TextKeys(m_ctl);
}

void CDlgRotTextMark::DoDataExchange(CDataExchange* dx)
{
    ExchangeShared(dx, kTotalCount, m_ctl);
    DDX_Check(dx, kTurnBack, m_ctl.bRedlightEndAutoZero);
    DDX_Text(dx, kDiameter, m_ctl.DIAMETER);
    DDX_Text(dx, kJogAngle, m_nJogAngle);
}

bool CDlgRotTextMark::CheckValues()
{
    return RequireAxis(Card(), m_ctl.AxisId, AxisUse::Turning) && RequireDirection(m_ctl.AxisDir) &&
           RequirePositive(m_ctl.DIAMETER, L"IDC_BUTTON_AXIS_DIA");
}

bool CDlgRotTextMark::ValidationBeforeMark()
{
    if (!CCharacterDialog::ValidationBeforeMark() ||
        !RequireCountableTurns(Card().axes[m_ctl.AxisId], m_ctl.DIAMETER, L"IDC_BUTTON_AXIS_DIA"))
        return false;
    for (const tagDocShape& doc : m_devDocs.front().docs)
        for (const CBaseShape* shape : doc.shapes)
            if (!RequireObjectAxis(Card(), *shape))
                return false;
    return true;
}

void CDlgRotTextMark::StartMark()
{
    if (MayMark())
        StartRun<CRotTextMarker>(RecordFor(Activity::Marking, m_ctl));
}

void CDlgRotTextMark::StartRedLight()
{
    if (!CheckEnableCard() || !RequireAssociation() || !ValidationBeforeMark())
        return;
    // The light shows the first document that has shapes; with nothing there to show, it would stay dark
    // until it is stopped.
    const std::vector<tagDocShape>& docs = m_devDocs.front().docs;
    const auto doc = std::ranges::find_if(docs, [](const tagDocShape& doc) { return !doc.shapes.empty(); });
    if (doc == docs.end() || !CRotTextMarker::HasRedLightItem(doc->shapes)) {
        Refuse(L"IDS_NOENTITY_SELECT");
        return;
    }
    SaveInitData();
    StartRun<CRotTextMarker>(RecordFor(Activity::RedLight, m_ctl));
}

void CDlgRotTextMark::OnRunEnded(const RunEnd& end)
{
    CCharacterDialog::OnRunEnded(end);
    if (m_ctl.bRedlightEndAutoZero)
        TurnBackAfterRedLight(end, {{m_strCurDev, m_ctl.AxisId}});
}

void CDlgRotTextMark::OnBnClickedButtonReset()
{
    if (ClearCount())
        UpdateData(true);
}
