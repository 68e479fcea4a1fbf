#include "host/machine/machine.h"
#include "host/mark/data_marker.h"

const std::vector<tagDocShape>& CMarkAdaptor::GetDocs() const
{
    return m_docs;
}

void CMarkAdaptor::UpdateState(const std::function<void(tagMarkerState&)>& change)
{
    const std::lock_guard lock(m_mutex);
    change(m_state);
    m_failed |= m_state.nState == MARK_FAILED;
    if (m_failed)
        m_state.nState = MARK_FAILED;
}

tagMarkerState CMarkAdaptor::GetState() const
{
    const std::lock_guard lock(m_mutex);
    return m_state;
}

bool CMarkAdaptor::GetAxisStates(const tagQrdPar*, std::vector<tagAxisState>& states, int takePulses)
{
    const Device::Status status = m_device.GetStatus();
    const auto pulses = m_device.ReadPulses(takePulses != 0);
    states.clear();
    for (int i = 0; i < kAxisCount; ++i)
        states.push_back({status.moving, status.homed[i], status.limits[i], status.limits[i], pulses[i]});
    return true;
}

bool CMarkAdaptor::Start(const std::vector<tagDocShape>& docs, const tagMarkCtlData& control,
                         std::unique_ptr<CDataMarker> marker)
{
    const std::lock_guard lock(m_mutex);
    if (m_running)
        return false;

    m_docs = docs;
    m_state = {};
    m_state.dwStartTick = GetTickCount();
    for (const tagDocShape& doc : docs)
        m_state.vecDocStates.push_back({.docId = doc.docId});
    m_hasRun = m_running = true;
    m_failed = false;
    m_marker = marker.get();
    m_marker->Attach(*this, control);
    m_device.BeginRun();
    m_thread = std::jthread([this, marker = std::move(marker)]() mutable { Run(std::move(marker)); });
    return true;
}

void CMarkAdaptor::Run(std::unique_ptr<CDataMarker> marker)
{
    m_device.ClearSignals();
    const MARKSTATE end = RunMarker(*marker);
    m_device.EndRunOutputs();
    EndPart(false);

    std::unique_lock lock(m_mutex);
    m_marker = nullptr;
    lock.unlock();
    marker.reset();
    m_device.Report(EndEvent{end});

    lock.lock();
    m_state.nState = end;
    m_state.dwEndTick = GetTickCount();
    m_running = false;
}

MARKSTATE CMarkAdaptor::RunMarker(CDataMarker& marker)
{
    try {
        marker.SendMarkData();
    } catch (...) {
        marker.FailRun();
    }
    m_device.DropRedPaths();
    m_device.Drain();

    const int said = GetState().nState;
    if (said == MARK_FAILED)
        return MARK_FAILED;
    if (marker.m_finishSignalled)
        return MARK_FINISHED;
    const bool stopped = said == MARK_CANCELLED || marker.m_bStopMark || m_device.IsRunStopped();
    return stopped ? MARK_CANCELLED : MARK_FINISHED;
}

// The card hears of the stop before the marker does, so the stop cannot cut the marker's answer to it short.
void CMarkAdaptor::Stop(bool emergency)
{
    const std::lock_guard lock(m_mutex);
    if (emergency)
        m_device.EmergencyStop();
    else
        m_device.StopRun();
    if (m_marker)
        m_marker->SetStopMark(true);
}

bool CMarkAdaptor::IsRunning() const
{
    const std::lock_guard lock(m_mutex);
    return m_running;
}

bool CMarkAdaptor::GetPublishedState(tagMarkerState& state) const
{
    const std::lock_guard lock(m_mutex);
    if (!m_hasRun)
        return false;
    state = m_state;
    if (m_running && HasEnded(state.nState))
        state.nState = MARK_MARKING;
    return true;
}

void CMarkAdaptor::EndPart(bool counted)
{
    for (const tagDocShape& doc : m_docs)
        for (CBaseShape* shape : doc.shapes)
            shape->OnPartEnded(counted);
}
