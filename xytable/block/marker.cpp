/*
 * Runs a marking job from start to end: document by document, and within each one pass after pass
 * until FinishPass sees no further one. RunPass collects the shapes' data afresh and hands it to
 * the grid, the groups or the red frame. A false from a step travels up to SendMarkData and breaks
 * the run off, whereas a stop is polled between steps and lets the run close normally.
 */
#include "xytable/block/marker.h"

namespace {

constexpr DWORD kSettleMs = 100;

}  // namespace

// The control record must really be a tagBlockMarkCtlData and must outlive the marker, which keeps
// a reference to it. m_ctl has to be declared before the axes, because AxisAlong reads it.
CBlockMarker::CBlockMarker(CParaMgr* paraMgr, int qrdParIndex, tagMarkCtlData* control)
    : CModeMarker(paraMgr, qrdParIndex, control), m_ctl(static_cast<tagBlockMarkCtlData&>(*control)),
      m_x(AxisAlong(ALONG_X)), m_y(AxisAlong(ALONG_Y))
{
}

int CBlockMarker::SendMarkData()
{
    const OutputGuard output = BeginRun();
    for (const tagDocShape& doc : Docs()) {
        if (Stopped())
            break;
        if (!doc.shapes.empty() && !MarkDocument(doc))
            return m_textFailed ? 0 : 1;
        ShowStatus(L"就绪...");
    }
    PreventLeak();
    EndRun();
    return 0;
}

bool CBlockMarker::MarkDocument(const tagDocShape& doc)
{
    UseDocument(doc);
    Pause(kSettleMs);
    SetMarkState(MARK_MARKING);
    ShowBlock(m_ctl.CurrentBlock());

    int passesDone = 0;
    do {
        // Comes before the look at nRepeat, so with no repeats the table still goes to the current
        // block.
        if (m_ctl.IsGrid() && !MoveToCurBlk())
            return false;
        if (m_ctl.nRepeat <= 0)
            return true;
        if (!RunPass(doc.shapes))
            return false;
    } while (FinishPass(passesDone));
    return true;
}

bool CBlockMarker::RunPass(const Shapes& shapes)
{
    MarkData data;
    if (!PrepareData(shapes, data))
        return false;
    // A stop may have left the data incomplete, so none of it is marked.
    if (Stopped())
        return true;
    if (m_ctl.IsGrid())
        return MarkGrid(std::move(data)) && GoBack();
    if (!IsRedLight())
        return MarkByShapes(std::move(data)) && GoBack();
    ShowFrame(data);
    return true;
}

bool CBlockMarker::PrepareData(const Shapes& shapes, MarkData& data)
{
    for (CBaseShape* shape : shapes) {
        if (Stopped())
            break;
        m_textFailed = !RenewText(*shape);
        if (m_textFailed)
            return false;
        data.push_back(GetShapeData(*shape, IsRedLight()));
    }
    return true;
}

bool CBlockMarker::FinishPass(int& passesDone)
{
    if (Stopped() || IsRedLight())
        return EndPass(passesDone);

    // A block marked alone stays current, so that a repeat marks it again.
    if (!m_ctl.MarkBlkAlone) {
        ShowBlock({});
        m_ctl.SetCurrentBlock({});  // only the first part was begun half way
    }
    const bool another = EndPass(passesDone);
    if (!m_ctl.bContinuous && !Stopped())
        GetAdaptor()->UpdateState([another](tagMarkerState& state) {
            ++state.nPassesDone;
            if (!another)
                state.nState = MARK_FINISHED;
        });
    return another;
}

void CBlockMarker::ShowStatus(const CString& text)
{
    GetAdaptor()->UpdateState([&](tagMarkerState& state) { state.strStatus = text; });
}

void CBlockMarker::ShowBlock(BlockPos block)
{
    GetAdaptor()->UpdateState([block](tagMarkerState& state) {
        state.nBlockColumn = block.column;
        state.nBlockRow = block.row;
    });
}

void CBlockMarker::UsePen(int index)
{
    SelectPen(index);
    if (IsRedLight())
        SetRedLightDutyToLimit();
    SendPenIfChanged(index);
}

void CBlockMarker::Flush()
{
    // Callers go on to move the table, so the marking must be over by then.
    ExeDataCmd(true);
    WaitForFinish();
}
