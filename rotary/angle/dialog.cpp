/*
 * Runs the dialog for marking a part that is turned by an angle between marks. Control values pass
 * through DoDataExchange into m_run and m_ctl, and Settings ties the same fields to their stored
 * keys. A start goes through a chain of checks, the first failure ending it, and then hands a
 * record of the settings to a CRotAngleMarker. Marking and red light use the same marker class and
 * differ in the activity they pass.
 */
#include "rotary/angle/dialog.h"

#include "rotary/angle/marker.h"

namespace {

using enum CDlgRotAngleMark::Control;

constexpr int kMostCounts = 100000;

const ModeTraits kTraits{
    .templateId = 327,
    .modeId = MODE_ROT_ANGLE,
    .section = L"ROTANGLEMARK",
    .markButton = kMark,
    .redLightButton = kRedLight,
    .stopButton = kStop,
    .exitButton = kExit,
    .homeButton = kHome,
    .settingControls = {kStop,         kAxisParam,  kExit,       kReset,    kTotalCount, kContinuous,
                        kSelectedOnly, kPortCheck,  kPortList,   kAxis,     kAxisDir,    kToZero,
                        kByShape,      kEqualSteps, kFullCircle, kAngleGap, kAngleCount, kCircleCount,
                        kJogLeft,      kJogRight,   kMoveStep,   kHome},
    .markingStatus = L"MSG_IS_MARKING",
    .idleStatus = L"IDS_MARK_FINISH",
    .namesFailure = false,
    .splitsGroups = false,
};

}  // namespace

CDlgRotAngleMark::CDlgRotAngleMark(CWnd* parent) : CSingleAxisDialog(kTraits, parent)
{
    // The three radio buttons share one handler, which reads the choice from the controls rather
    // than from the button that was clicked.
    for (int radio : {kByShape, kEqualSteps, kFullCircle})
        MapClick(radio, [this] { OnBnClickedRadioShape(); });
    MapClick(kJogLeft, [this] { OnBnClickedBtnLeft(); });
    MapClick(kJogRight, [this] { OnBnClickedBtnRight(); });
    MapControl(kAxis, CBN_SELCHANGE, [this] { OnCbnSelchangeAxis(); });
}

SettingsTable CDlgRotAngleMark::Settings()
{
    return m_run.Keys() + m_ctl.Keys() + SettingsTable{{L"MoveStep", m_nMoveStep, 10}};
}

bool CDlgRotAngleMark::OnInitDialog()
{
    CSingleAxisDialog::OnInitDialog();
    // Comes after the base class's own set-up, so that the fields on view suit the rotation type
    // held by then.
    ChangeRotType(m_ctl.RotType);
    ShowHomeButton();
    return true;
}

void CDlgRotAngleMark::DoDataExchange(CDataExchange* dx)
{
    CSingleAxisDialog::DoDataExchange(dx);
    DDX_Text(dx, kTotalCount, m_run.TOTALCOUNT, 1, kMostCounts);
    DDX_Check(dx, kContinuous, m_run.ContinuousMark);
    DDX_Check(dx, kSelectedOnly, m_run.SelectMark);
    DDX_CBIndex(dx, kAxis, m_ctl.AxisId);
    DDX_CBIndex(dx, kAxisDir, m_ctl.AxisDir);
    DDX_Check(dx, kToZero, m_ctl.ToZero);
    // The position in this list becomes RotType, so the order has to follow the RotationType enum.
    DDX_Radio(dx, {kByShape, kEqualSteps, kFullCircle}, m_ctl.RotType);
    // The gap and the circle count have no limits here, since those depend on the axis;
    // CheckValues applies them.
    DDX_Text(dx, kAngleGap, m_ctl.AngleGap);
    DDX_Text(dx, kAngleCount, m_ctl.nAngleCount, 1, kMostCounts);
    DDX_Text(dx, kCircleCount, m_ctl.CircleCount);
    DDX_Text(dx, kMoveStep, m_nMoveStep, 0, 360);
}

void CDlgRotAngleMark::OnBnClickedRadioShape()
{
    // Reads the controls first; otherwise ChangeRotType would still see the previous choice.
    UpdateData(true);
    ChangeRotType(m_ctl.RotType);
}

void CDlgRotAngleMark::ChangeRotType(int type)
{
    // Turning by shape needs neither group, so both are hidden for it.
    Show({kAngleGapLabel, kAngleGap, kAngleCountLabel, kAngleCount}, type == ROT_EQUAL_STEPS);
    Show({kCircleCountLabel, kCircleCount}, type == ROT_FULL_CIRCLE);
}

// A rotation type or a direction that the controls do not offer would mark nothing and count a part.
bool CDlgRotAngleMark::CheckValues()
{
    // Has to come first, because AxisId is used as an index right after it.
    if (!RequireAxis(Card(), m_ctl.AxisId, AxisUse::Turning))
        return false;
    const tagAxisRow& axis = Card().axes[m_ctl.AxisId];
    switch (m_ctl.RotType) {
    case ROT_BY_SHAPE: return RequireDirection(m_ctl.AxisDir);
    case ROT_EQUAL_STEPS:
        // The angle must be finite before it is turned into pulses. With 10 degrees and an EAX_PPR
        // of 3600 the step is 100 pulses, and 101 is what has to fit the card. The full circle
        // below asks for no direction, as its marking does not use AxisDir.
        return RequireDirection(m_ctl.AxisDir) && RequireFinite(m_ctl.AngleGap, L"IDC_INTERVAL_ANGLE") &&
               RequireCardCount(LargestGapTurn(m_ctl.AngleGap, axis), L"IDC_INTERVAL_ANGLE");
    case ROT_FULL_CIRCLE:
        // More marks than pulses would stand still and mark the same place over and over.
        return RequirePositive(m_ctl.CircleCount, L"IDC_TIMES_PER_WEEK") &&
               (m_ctl.CircleCount <= axis.EAX_PPR ||
                RefuseWithText(Format(Tr(L"IDS_CIRCLE_COUNT_TOO_LARGE"), axis.EAX_PPR), kTip));
    default: return Refuse(L"IDS_ROTATION_NOT_CHOSEN", kTip);
    }
}

// The turns before the shapes come from the drawing, and are checked once it is known.
bool CDlgRotAngleMark::ValidationBeforeMark()
{
    if (!CSingleAxisDialog::ValidationBeforeMark())
        return false;
    if (m_ctl.RotType != ROT_BY_SHAPE)
        return true;
    // Each turn is tested with the compensation included, as the marker will make it: 90 degrees
    // plus 1 at 3600 pulses a revolution gives 910.
    const tagAxisRow& axis = Card().axes[m_ctl.AxisId];
    for (const tagDevDocs& device : m_devDocs)
        for (const tagDocShape& doc : device.docs)
            for (const CBaseShape* shape : doc.shapes)
                if (!IsCardCount(ShapeTurn(shape->m_fTurnAngle, axis)))
                    return Refuse(L"IDS_SHAPE_TURN_TOO_LARGE", kTip);
    return true;
}

void CDlgRotAngleMark::StartMark()
{
    // The order matters: StartCheckIOThread comes last because a true answer means that the run is
    // left to the start input, so everything else must already have passed.
    if (CheckEnableCard() && TakeActiveDoc() && ValidationBeforeMark() && RequireAssociation() &&
        RequireDeviceReady() && !StartCheckIOThread())
        StartRun<CRotAngleMarker>(RecordFor(Activity::Marking, m_ctl));
}

void CDlgRotAngleMark::StartRedLight()
{
    // Red light needs neither the device-ready check nor the start input, and begins at once. The
    // settings are saved before the run starts.
    if (CheckEnableCard() && m_pDoc && RequireAssociation() && ValidationBeforeMark()) {
        SaveInitData();
        StartRun<CRotAngleMarker>(RecordFor(Activity::RedLight, m_ctl));
    }
}

void CDlgRotAngleMark::OnRunEnded(const RunEnd& end)
{
    // After a marking run that the operator did not stop, the status tells that the next input
    // will start another.
    if (end.kind == Activity::Marking && !end.byOperator && m_run.InportMark)
        SetStatus(L"IDC_WAITFOR_TRIGGER");
}
