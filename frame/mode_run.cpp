#include "frame/mode_dialog.h"
#include "frame/run_texts.h"
#include "host/panes/mark_dialog.h"

#include <algorithm>
#include <utility>

namespace {

template <class Visit>
void ForEachShape(const std::vector<tagDevDocs>& list, Visit visit)
{
    for (const tagDevDocs& device : list)
        for (const tagDocShape& doc : device.docs)
            for (CBaseShape* shape : doc.shapes)
                visit(*shape);
}

}  // namespace

bool CModeDialog::IsBusy() const
{
    return m_activity != Activity::Idle || (m_watcher.IsPressUnderWay() && !m_bStarting);
}

void CModeDialog::OnBnClickedButtonMark()
{
    if (IsRunning())
        StopRun();
    else if (IsAllowed(m_traits.markButton))
        Press(&CModeDialog::StartMark);
}

void CModeDialog::OnBnClickedButtonRedlight()
{
    if (IsRunning())
        StopRun();
    else
        Press(&CModeDialog::StartRedLight);
}

void CModeDialog::Press(void (CModeDialog::*start)())
{
    if (!IsIdle() || m_bStarting)
        return;
    m_bStarting = true;
    (this->*start)();
    m_bStarting = false;
}

// The watcher saw the input a moment ago. By now the box may be cleared, a run begun or another dialog
// opened; and its press must never turn into a stop. A press that a check refuses would, with the input
// held, be refused again and again, a box each time.
void CModeDialog::OnStartInputFired()
{
    bool refused = false;
    if (IsIdle() && m_run.InportMark && IsInFront()) {
        SendMessageW(WM_COMMAND, m_traits.markButton);
        refused = IsIdle();
    }
    m_watcher.PressHandled(refused);
}

bool CModeDialog::StartCheckIOThread()
{
    if (!m_run.InportMark || m_bInputArmed || m_bClosing)
        return false;
    CDlgMarkMcd& hostPane = *m_pMainFrame->GetMarkDlg();
    hostPane.m_nInportState = 0;
    hostPane.m_bInportWatch = false;

    // A start input that is active already acts at once, whatever the watcher read during earlier runs.
    m_bInputArmed = true;
    m_watcher.ForgetLevels();
    UpdateWatcher();
    StartWatcher();
    if (m_traits.armingLocksRedLight)
        Enable({m_traits.redLightButton}, false);
    SetStatus(L"IDC_WAITFOR_TRIGGER");
    return true;
}

void CModeDialog::StartWatcher()
{
    if (!m_watcher.IsStarted())
        m_watcher.Start(*m_pMainFrame, GetSafeHwnd());
}

// The stop inputs guard every run, however it was started. The start input is read from arming on, during
// moves too, so that an edge that comes while the table moves is used up there and starts nothing later.
void CModeDialog::UpdateWatcher()
{
    const bool portIsFree = CComboBox(*this, m_traits.portList).GetCount() > 0;
    const bool guarded = m_activity == Activity::Marking || (IsRunning() && m_traits.stopInputsEndRedLight);
    const bool paused =
        (!m_bInputArmed && !guarded) || m_pMainFrame->GetAssocCount() == 0 || m_strCurDev.empty();
    std::vector<InputWatcher::Device> runDevices;
    if (guarded)
        for (const Run& run : m_runs)
            runDevices.push_back({run.devNo, m_pMainFrame->m_pParaMgr->m_vecQrdPar.at(run.qrdIdx)});
    m_watcher.SetOrders({
        .paused = paused,
        .own = {m_strCurDev, Card()},
        .startInput = IsIdle() && m_run.InportMark && portIsFree ? m_run.InportNo : -1,
        .runToGuard = guarded ? m_runSerial : 0,
        .guarded = std::move(runDevices),
        .periodMs = m_traits.inputPeriodMs ? m_traits.inputPeriodMs : Card().ports.FILTERTIME,
    });
}

bool CModeDialog::RequireStopInputsReleased(const CString& devNo, const tagQrdPar& card)
{
    const int input = HeldStopInput(*m_pMainFrame, devNo, card);
    return !IsPort(input) || RefuseWithText(StopInputText(card, input), Tr(L"IDS_STOP_MARK"));
}

void CModeDialog::FillHead(Activity kind, tagMarkCtlData& head) const
{
    head.nModeId = m_traits.modeId;
    head.bMultiDevice = false;
    head.nRepeat = m_nRepeat;
    head.bRedLight = kind == Activity::RedLight;
    head.bContinuous = m_run.ContinuousMark || head.bRedLight;
    head.bSelectOnly = m_run.SelectMark;
    head.bInportMark = m_run.InportMark;
    head.nInport = m_run.InportNo;
}

void CModeDialog::Launch(std::shared_ptr<tagMarkCtlData> record, std::unique_ptr<CDataMarker> marker)
{
    const Activity kind = record->bRedLight ? Activity::RedLight : Activity::Marking;
    const bool joinsOthers = m_activity == kind && record->bMultiDevice && !m_bStopping && !m_bClosing &&
                             !m_watcher.HasStopped(m_runSerial);
    if (!IsIdle() && !joinsOthers)
        return;
    // A device that joins a multi-device run was asked by its mode before the first one started.
    const bool guarded = kind == Activity::Marking || m_traits.stopInputsEndRedLight;
    if (!joinsOthers && guarded && !RequireStopInputsReleased(m_strCurDev, Card()))
        return;

    if (!joinsOthers) {
        m_activity = kind;
        ++m_runSerial;
        m_bEmergency = false;
        m_nLastState = -1;
        m_startTick = GetTickCount();
        m_pMainFrame->SetMarkingUiState(true, m_traits.lockViews);
        ShowRunState(kind, 1);
        SetTimer(m_traits.pollTimer, record->bRedLight ? m_traits.redLightPollMs : m_traits.markPollMs);
    }

    Run& run = m_runs.emplace_back(Run{m_strCurDev, m_nQrdIdx, m_devDocs, std::move(record)});
    // A red light prepares nothing, but what the host prepared for it is cleaned up after it all the same.
    run.countBefore = Manager().GetMarkCount(run.devNo);
    if (kind == Activity::Marking)
        BeforeMark(run);
    m_pMainFrame->SetStopMark(false);
    Manager().DoMark(run.docs, run.record.get(), std::move(marker), true);
    UpdateWatcher();
    StartWatcher();
    // A stop input that ended the run just now may have been acted on without this device.
    if (m_watcher.HasStopped(m_runSerial))
        StopByInput(*m_pMainFrame, {run.devNo});
}

void CModeDialog::BeforeMark(const Run& run)
{
    ForEachShape(run.docs, [&](CBaseShape& shape) { shape.PrepareBeforeMark(*run.record, run.countBefore); });
}

void CModeDialog::AfterMark(const Run& run)
{
    const int countAfter = Manager().GetMarkCount(run.devNo);
    ForEachShape(run.docs, [&](CBaseShape& shape) {
        shape.CleanupAfterMark(run.countBefore, countAfter, *run.record);
    });
    if (const CBaseDoc* doc = m_pMainFrame->GetActiveDoc(); doc && doc->QueryAfterMark())
        m_pMainFrame->RefreshAfterMark(doc->GetAfterMarkData());
}

// An exit cleans up after the shapes of the dialog's drawing as the end of a run does, run or no run.
void CModeDialog::AfterMarkAtExit()
{
    Run exit{m_strCurDev,
             m_nQrdIdx,
             {},
             std::make_shared<tagMarkCtlData>(RecordFor(Activity::Marking, tagMarkCtlData{}))};
    if (const CBaseDoc* doc = m_pMainFrame->GetActiveDoc())
        m_pMainFrame->CollectDevDocs(doc->GetDocNo(), exit.docs, m_run.SelectMark, false);
    exit.countBefore = m_strCurDev.empty() ? 0 : Manager().GetMarkCount(m_strCurDev);
    AfterMark(exit);
}

// By the state code that the host publishes. A device on which the host knows no run is told to stop, so that
// nothing it may still be doing outlives the dialog's idea of the run.
bool CModeDialog::HaveRunsEnded() const
{
    return std::ranges::all_of(m_runs, [this](const Run& run) {
        tagMarkerState state;
        if (Manager().GetMarkState(run.devNo, state))
            return HasEnded(state.nState);
        m_pMainFrame->SetStopMark(true);
        Manager().StopMark(run.devNo, 1);
        return true;
    });
}

void CModeDialog::OnTimer(UINT id)
{
    if (id != m_traits.pollTimer || !IsRunning() || m_bStopping || m_bClosing)
        return;
    if (HaveRunsEnded())
        return FinishRun(false);

    const tagMarkerState state = ShowProgress();
    if (!m_traits.followsStateCode)
        return;
    // A red light is not a marking, whatever the state code says while it runs.
    const bool tracing =
        m_activity == Activity::RedLight && (state.nState == MARK_PREPARING || state.nState == MARK_MARKING);
    if (std::exchange(m_nLastState, state.nState) != state.nState && !tracing)
        GetDlgItem(m_traits.statusLine).SetWindowText(GetMarkStateText(state.nState));
    if (state.nState == MARK_PAUSED)
        KillTimer(id);
}

tagMarkerState CModeDialog::ShowProgress()
{
    tagMarkerState state;
    Manager().GetMarkState(m_strCurDev, state);
    ShowElapsed(FormatElapsed(GetTickCount() - m_startTick));
    ShowCount(Manager().GetMarkCount(m_strCurDev));
    OnPoll(state);
    return state;
}

void CModeDialog::StopRun()
{
    m_pMainFrame->SetStopMark(true);
    for (const Run& run : m_runs)
        Manager().StopMark(run.devNo, 1);
    if (!IsRunning() || std::exchange(m_bStopping, true))
        return;  // a second press, made while the first still waits
    Ui::WaitUntil([this] { return HaveRunsEnded(); });
    FinishRun(true);
}

void CModeDialog::FinishRun(bool byOperator)
{
    if (!IsRunning())
        return;  // an exit has overtaken the stop that waited for this run
    KillTimer(m_traits.pollTimer);
    RunEnd end{m_activity, ShowProgress(), byOperator, m_bEmergency, m_watcher.HasStopped(m_runSerial)};
    for (const Run& run : m_runs) {
        end.devices.push_back(run.devNo);
        AfterMark(run);
    }
    m_runs.clear();
    m_activity = Activity::Idle;
    m_bStopping = false;

    ShowRunState(end.kind, 0);
    m_pMainFrame->SetMarkingUiState(false, m_traits.lockViews);
    if ((m_traits.namesFailure && end.state.nState == MARK_FAILED) ||
        (m_traits.followsStateCode && !byOperator))
        GetDlgItem(m_traits.statusLine).SetWindowText(GetMarkStateText(end.state.nState));
    UpdateWatcher();
    OnRunEnded(end);
}

void CModeDialog::RotEmergencyStop()
{
    m_bEmergency = true;
    m_axisJob.RequestStop();  // first, so that a move that has not reached the host yet never does
    m_pMainFrame->SetStopMark(true);
    Manager().EmergenyStop(L"");
}

void CModeDialog::StopEverything()
{
    RotEmergencyStop();
    UpdateWatcher();
    Ui::WaitUntil([this] { return HaveRunsEnded(); });
    FinishRun(true);
    FinishMove();
}

void CModeDialog::StartMove(std::function<bool(const AxisMover&)> job, std::function<void(bool)> done)
{
    if (!IsIdle() || (m_watcher.HasStopped(m_runSerial) && !RequireStopInputsReleased(m_strCurDev, Card())))
        return;
    m_activity = Activity::Moving;
    m_afterMove = std::move(done);
    UpdateWatcher();
    SendMessageW(WM_CUSTOM_UPDATE_MOVE_STATE_UI, 0, PointerTo(0));
    m_axisJob.Start([this, job = std::move(job), devNo = m_strCurDev, &card = Card()](std::stop_token stop) {
        m_bMoveSucceeded = job(AxisMover(Manager(), devNo, card, stop));
        PostMessageW(GetSafeHwnd(), WM_MOVE_ENDED);
    });
}

void CModeDialog::FinishMove()
{
    m_axisJob.Wait();
    if (m_activity != Activity::Moving)
        return;
    m_activity = Activity::Idle;
    SendMessageW(WM_CUSTOM_UPDATE_MOVE_STATE_UI, 0, PointerTo(1));
    UpdateWatcher();
    if (const auto done = std::exchange(m_afterMove, {}))
        done(m_bMoveSucceeded);
}
