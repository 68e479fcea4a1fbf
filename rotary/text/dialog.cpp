/*
 * Runs rotary text marking from its dialog. One control record takes the typed and the stored
 * settings, is checked, and goes to a CRotTextMarker when a run starts. Marking and the red light
 * use the same marker and differ in the activity given to RecordFor. When a run has ended, the
 * axis can be turned back.
 */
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

}  // namespace

// Static, so all dialogs of this class share one value; the constructor hands it to the base
// class.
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
    // The jog angle is not in the Settings() table, so a new dialog starts again from the member's
    // default of 10 degrees.
    DDX_Text(dx, kJogAngle, m_nJogAngle);
}

bool CDlgRotTextMark::CheckValues()
{
    return RequireAxis(Card(), m_ctl.AxisId, AxisUse::Turning) && RequireDirection(m_ctl.AxisDir) &&
           RequirePositive(m_ctl.DIAMETER, L"IDC_BUTTON_AXIS_DIA");
}

// The base class checks first; if it refuses, the axis table is not read with the chosen AxisId.
bool CDlgRotTextMark::ValidationBeforeMark()
{
    return CCharacterDialog::ValidationBeforeMark() &&
           RequireCountableTurns(Card().axes[m_ctl.AxisId], m_ctl.DIAMETER, L"IDC_BUTTON_AXIS_DIA");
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
    // Later documents are not tried: if the first one with shapes holds nothing but action
    // objects, the red light is refused even when the second has a text.
    const auto doc = std::ranges::find_if(docs, [](const tagDocShape& doc) { return !doc.shapes.empty(); });
    if (doc == docs.end() || !CRotTextMarker::HasRedLightItem(doc->shapes)) {
        Refuse(L"IDS_NOENTITY_SELECT");
        return;
    }
    // Comes after the checks, so a refused start saves nothing here.
    SaveInitData();
    StartRun<CRotTextMarker>(RecordFor(Activity::RedLight, m_ctl));
}

// The base class deals with the end of the run before any turn back is asked for.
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
