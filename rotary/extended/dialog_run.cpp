/*
 * Takes a start through the checks to the run of one device or of all, and deals with its end.
 * Records and strip widths are brought up to date first, and StartOnDevice then gives each run a
 * record of its own. For all devices, RunOnAllDevices loads one after another into the members,
 * keeps the status dialog open, and leaves the end that OnRunEnded has put aside to be handled
 * once that dialog has closed.
 */
#include "host/panes/mul_status_dialog.h"
#include "rotary/extended/dialog.h"
#include "rotary/extended/marker.h"

#include <algorithm>

void CDlgRotExtMark::StartMark()
{
    if (UpdateRotExtMarkDevInfo())
        m_bIsMulCard ? DoMulMark() : DoSingleMark(false);
}

void CDlgRotExtMark::StartRedLight()
{
    // Axes noted for an earlier red light must go first, or they would be handed over again at the
    // end of this one.
    m_axesToTurnBack.clear();
    if (UpdateRotExtMarkDevInfo())
        m_bIsMulCard ? DoMulRedlight() : DoSingleRedlight(false);
}

void CDlgRotExtMark::DoSingleMark(bool inMulti)
{
    // The start input comes last, so it is looked at only when every check has passed.
    if (CheckEnableCard() && RequireAssociation() && RequireDeviceReady() && ValidationBeforeMark() &&
        (inMulti || !StartCheckIOThread()))
        StartOnDevice(Activity::Marking, inMulti);
}

void CDlgRotExtMark::DoSingleRedlight(bool inMulti)
{
    if (!CheckEnableCard() || !RequireAssociation() || !ValidationBeforeMark())
        return;
    // Noted after the checks, so that a device that refuses is not turned back, and before the
    // start, so that the entry is there when the run ends.
    if (m_ctl.bRedlightEndAutoZero)
        m_axesToTurnBack[m_strCurDev] = m_ctl.AxisId;
    StartOnDevice(Activity::RedLight, inMulti);
}

void CDlgRotExtMark::StartOnDevice(Activity kind, bool inMulti)
{
    // The run gets its own record, which leaves m_ctl free to take the values of the next device.
    RotMarkCtlData record = RecordFor(kind, m_ctl);
    record.bMultiDevice = inMulti;
    StartRun<CRotExtMarker>(std::move(record));
}

// The start input of the device that the dialog shows starts them all.
void CDlgRotExtMark::DoMulMark()
{
    if (!StartCheckIOThread() && RequireAllStopInputsReleased())
        RunOnAllDevices(&CDlgRotExtMark::DoSingleMark);
}

void CDlgRotExtMark::DoMulRedlight()
{
    if (!RequireAllStopInputsReleased())
        return;
    RunOnAllDevices(&CDlgRotExtMark::DoSingleRedlight);
    AfterMulRedlight();
}

// By now the status dialog has closed and every device's red light has stopped.
void CDlgRotExtMark::AfterMulRedlight()
{
    if (m_mulRunEnd)
        TurnBackAfterRedLight(*m_mulRunEnd, m_axesToTurnBack);
}

// A stop input held on any device keeps them all from starting, since it would stop them all at once.
bool CDlgRotExtMark::RequireAllStopInputsReleased()
{
    // Stops at the first device that refuses, so the operator is not asked about the rest.
    return std::ranges::all_of(m_vecDevInfo, [this](const RotExtDevInfo& device) {
        const int index = Manager().GetQrdParIdxByDev(device.strDevNo);
        return RequireStopInputsReleased(device.strDevNo, m_pMainFrame->m_pParaMgr->m_vecQrdPar.at(index));
    });
}

void CDlgRotExtMark::RunOnAllDevices(Start start)
{
    // Must be set before any device starts: it keeps UpdateData from reading the shown controls
    // over the loaded values, and an early end from being handled at once.
    m_bMulOperating = true;
    // An end left from an earlier operation would otherwise be taken for the end of this one.
    m_mulRunEnd.reset();
    StartAllDevices(start);
    CDlgMarkMulStatus status(this);
    if (!IsClosing())
        status.DoModal();
    // The status dialog may close, or never open, while devices are still running; they are
    // stopped before the flag is cleared.
    if (IsRunning())
        StopRun();
    m_bMulOperating = false;

    if (m_mulRunEnd) {
        m_mulRunEnd->byOperator = true;  // the status dialog stops the runs on the operator's behalf
        m_mulRunEnd->emergency |= status.WasStopAllPressed();
    } else if (IsIdle()) {
        UpdateMarkStateUI(0);  // every device has refused
    }
}

void CDlgRotExtMark::StartAllDevices(Start start)
{
    const HeldRefusals refusals;
    RotExtDevInfo shown;
    // Kept in a local record, because the device on show may have no documents and hence no entry
    // in m_vecDevInfo.
    StoreDevice(shown);
    for (const RotExtDevInfo& device : m_vecDevInfo) {
        LoadDevice(device);
        // The map must hold this device's documents only, since CheckAssociation goes through
        // every entry and another device's document could make this one refuse.
        m_ctl.mapDivInfo.clear();
        AddDivisions(device);
        (this->*start)(true);
    }
    // Also brings back the shown device's name and card index, which UpdateWatcher and later moves
    // depend on.
    LoadDevice(shown);
    UpdateWatcher();
}

void CDlgRotExtMark::OnRunEnded(const RunEnd& end)
{
    if (!IsClosing())
        m_preview.Renew(m_pDoc, m_pMainFrame->m_pParaMgr->m_vecPens);  // a variable text may have moved on
    // Only the devices that took part in the run get a new count; the others keep theirs.
    for (RotExtDevInfo& device : m_vecDevInfo)
        if (std::ranges::count(end.devices, device.strDevNo) != 0)
            device.nMarkCount = Manager().GetMarkCount(device.strDevNo);

    if (m_bMulOperating)
        m_mulRunEnd = end;
    else
        TurnBackAfterRedLight(end, m_axesToTurnBack);
}

bool CDlgRotExtMark::CheckEnableCard()
{
    return !m_strCurDev.empty() || Refuse(L"IDS_NO_AVAILABLE_DEVICE", kTip);
}

bool CDlgRotExtMark::CheckAssociation()
{
    // An empty map passes the second test. Before a single run the map holds the documents of all
    // devices, so one without an association is enough to refuse.
    return m_pMainFrame->GetAssocCount() != 0 &&
           std::ranges::all_of(m_ctl.mapDivInfo, [this](const auto& entry) {
               return Manager().GetDocAssocIndex(entry.first) >= 0;
           });
}

bool CDlgRotExtMark::ValidationBeforeMark()
{
    if (!UpdateData(true) || m_run.TOTALCOUNT == 0 || !m_pDoc)
        return false;

    // A copy, as the next lines remove entries that a later start needs again.
    m_devDocs = m_run.SelectMark ? m_vecDevDocsSel : m_vecDevDocsAll;
    for (tagDevDocs& device : m_devDocs)
        std::erase_if(device.docs, [&](const tagDocShape& doc) {
            // If the device has d1 and d2 and the dialog shows d1, a single run keeps d1 alone,
            // while a multi-device run keeps both.
            return device.devNo != m_strCurDev || (!m_bIsMulCard && doc.docId != m_strCurDoc);
        });
    // CheckValues uses the first entry, so devices left without documents must go or it could look
    // at the wrong one.
    std::erase_if(m_devDocs, [](const tagDevDocs& device) { return device.docs.empty(); });
    return RequireShapes() && CheckCountLimit() && CheckValues();
}

bool CDlgRotExtMark::CheckValues()
{
    // The order protects CheckStrips, which indexes the card's axes by AxisId without a check of
    // its own and plans its turns with the diameter.
    return RequireAxis(Card(), m_ctl.AxisId, AxisUse::Turning) &&
           RequirePositive(m_ctl.DIAMETER, L"IDC_BUTTON_AXIS_DIA") &&
           std::ranges::all_of(m_devDocs.front().docs, [this](const auto& doc) { return CheckStrips(doc); });
}

// A strip length of 0 passes: the last strip then takes the whole drawing.
bool CDlgRotExtMark::CheckStrips(const tagDocShape& doc)
{
    const DocDivInfo& division = m_ctl.mapDivInfo[doc.docId];
    // The strip length matters only without cut lines, so a document divided by lines is not
    // refused for it.
    if (!division.bDivMark && m_ctl.StepLen != 0 && !RequirePositive(m_ctl.StepLen, L"IDC_STATIC_STEP"))
        return false;
    RectF drawing;
    GetShapesRect(doc.shapes, drawing, m_run.SelectMark);
    // The count is limited before StripPlan is built, so no plan is made for an endless number of
    // strips.
    if (!division.bDivMark &&
        UniformStripCount(SizeAlong(drawing, m_ctl.AxisDir), m_ctl.StepLen) > kMostStrips)
        return RefuseTooManyStrips();
    // The plan depends on the axis as well, so a drawing can pass on one axis and be refused on
    // another.
    return StripPlan(drawing, m_ctl, division, Card().axes[m_ctl.AxisId]).TurnsWithin(kMostPulses) ||
           Refuse(L"IDS_TURN_TOO_LARGE", kTip);
}
