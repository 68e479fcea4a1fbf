#include "host/mark/data_marker.h"

#include "host/draw/action_shapes.h"
#include "host/machine/legs.h"
#include "host/machine/run_pacer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The values of AFTERMODE.
enum Parking {
    PARK_NOWHERE,
    PARK_CENTER,
    PARK_TOP_LEFT,
    PARK_TOP_RIGHT,
    PARK_BOTTOM_RIGHT,
    PARK_BOTTOM_LEFT,
    PARK_AT
};

bool IsFinite(const PathSet& lines)
{
    for (const Polyline& line : lines)
        for (const tagPOINTF& point : line)
            if (!std::isfinite(point.x) || !std::isfinite(point.y))
                return false;
    return true;
}

void DropEmpty(std::vector<tagPathData>& paths)
{
    for (tagPathData& path : paths)
        std::erase_if(path.lines, [](const Polyline& line) { return line.empty(); });
    std::erase_if(paths, [](const tagPathData& path) { return path.lines.empty(); });
}

void AppendRedPaths(const CBaseShape& shape, bool tracePaths, std::vector<tagPathData>& paths)
{
    tagMarkDataPar data;
    data.bRedLight = true;
    if (!shape.GetMarkData(data, nullptr))
        return;
    if (!tracePaths || shape.GetShapeKind() == SHAPE_PICTURE) {
        paths.push_back({shape.GetPenIndex(), 1, {Outline(data.rect)}});
        return;
    }
    for (tagPathData& path : data.outlines.empty() ? data.fills : data.outlines)
        paths.push_back({path.nPen, 1, std::move(path.lines)});
}

}  // namespace

CDataMarker::CDataMarker(CParaMgr* paraMgr, int qrdParIndex, tagMarkCtlData* control)
    : m_pParaMgr(paraMgr), m_nQrdParIdx(qrdParIndex), m_pCtlData(control),
      m_pQrdPar(&paraMgr->m_vecQrdPar.at(qrdParIndex))
{
}

CDataMarker::~CDataMarker() = default;

void CDataMarker::Attach(CMarkAdaptor& adaptor, const tagMarkCtlData& control)
{
    m_pAdaptor = &adaptor;
    m_redLight = control.bRedLight != 0;
    m_pacer = std::make_unique<RunPacer>(Card(), control.bRedLight || control.bContinuous);
}

// A command that a stop has cut short must not come back to a flag that is still clear, or cleared again.
void CDataMarker::AfterCommand()
{
    m_pacer->AfterCommand();
    if (Card().IsRunStopped())
        m_bStopMark = true;
}

void CDataMarker::FailRun()
{
    Card().StopRun();
    SetMarkState(MARK_FAILED);
    m_bStopMark = true;
}

void CDataMarker::SetMarkState(MARKSTATE state)
{
    m_pAdaptor->UpdateState([&](tagMarkerState& run) { run.nState = state; });
}

void CDataMarker::SetDocMarkState(const CString& docId, MARKSTATE state)
{
    GetDocMarkState(docId, [&](tagDocMarkState& doc) { doc.nState = state; });
}

bool CDataMarker::GetDocMarkState(const CString& docId, const std::function<void(tagDocMarkState&)>& use)
{
    bool known = false;
    m_pAdaptor->UpdateState([&](tagMarkerState& run) {
        const auto doc = std::ranges::find(run.vecDocStates, docId, &tagDocMarkState::docId);
        known = doc != run.vecDocStates.end();
        if (known)
            use(*doc);
    });
    return known;
}

void CDataMarker::CountOnce()
{
    m_pAdaptor->EndPart(Card().CountPart() && !m_redLight);
    m_pacer->EndPass();
    AfterCommand();
}

void CDataMarker::RedLightOrMarkProOutPortState(int on)
{
    const tagQrdPorts& ports = m_pQrdPar->ports;
    if (!IsPort(ports.MARKOUTPORT) && !(m_redLight && IsPort(ports.REDLIGHTOUTPORT)))
        return;
    WaitForFinish();
    Card().SetOutput(OutputEvent::Marking, on != 0);
}

void CDataMarker::SetMarkFinishOutPortState()
{
    if (m_pQrdPar->ports.MKENDOUTPORT < 0)
        return;
    WaitForFinish();
    Card().Signal(OutputEvent::Finish);
    m_finishSignalled = true;
}

// The shapes give their lines in a good order already, and the direction of a fill line is meant.
void CDataMarker::MarkDataOptimize(tagMarkDataPar& data)
{
    DropEmpty(data.outlines);
    DropEmpty(data.fills);
}

RectF CDataMarker::GetShapesRectf(const Shapes& shapes)
{
    return ShapesExtent(shapes);
}

void CDataMarker::GetRedPaths(const Shapes& shapes, CBaseShape* shape, std::vector<tagPathData>& paths,
                              bool alone)
{
    const bool tracePaths = m_pQrdPar->redLight.OUTLINETYPE == OUTLINE_PATHS;
    paths.clear();
    if (alone)
        return AppendRedPaths(*shape, tracePaths, paths);
    for (const CBaseShape* each : shapes)
        AppendRedPaths(*each, tracePaths, paths);
}

void CDataMarker::SendPenPara()
{
    if (m_pCurPen)
        m_sentPen = *m_pCurPen;
}

void CDataMarker::SelectPen(int index)
{
    if (index >= std::ssize(m_vecPens))
        return;
    m_pCurPen = &m_vecPens[index];
    if (std::exchange(m_nLastSentPen, index) != index)
        SendPenPara();
}

bool CDataMarker::MarkOnePath(const tagPathData& path)
{
    if (!IsFinite(path.lines)) {
        FailRun();
        return false;
    }
    if (m_redLight)
        m_pacer->BeforeRedPath(path);
    if (!path.lines.empty()) {
        const tagPenPar& pen =
            path.nPen >= 0 && path.nPen < std::ssize(m_vecPens) ? m_vecPens[path.nPen] : m_sentPen;
        const tagQrdSubPar& lens = m_pQrdPar->lens;
        Card().Fire(path, m_redLight, Rounded({lens.dFieldOffsetX, lens.dFieldOffsetY}),
                    m_redLight ? m_pQrdPar->redLight.REDLIGHTSPEED : pen.fSpeed, pen.nJumpSpeed);
    }
    AfterCommand();
    return !Card().IsRunStopped();
}

bool CDataMarker::MarkOneShape(const Shapes& shapes, CBaseShape* shape, int centerX, int centerY)
{
    SelectPen(shape->GetPenIndex());
    if (const auto* object = dynamic_cast<const CExeAxi*>(shape); object && !m_redLight)
        return RunAxisObject(object->GetCfgAxi());
    if (const auto* timer = dynamic_cast<const CDelayedTimer*>(shape); timer && !m_redLight)
        SetDelayTime(timer->GetDelay());

    tagMarkDataPar data;
    if (m_redLight) {
        shape->GetRectangle(data.rect);
        GetRedPaths(shapes, shape, data.outlines, true);
    } else {
        shape->GetMarkData(data, m_pCtlData);
    }
    if (centerX || centerY) {
        const tagPOINTF center = Center(data.rect);
        const Affine shift = Affine::Shift(centerX ? -center.x : 0, centerY ? -center.y : 0);
        shift.Apply(data.outlines);
        shift.Apply(data.fills);
    }
    return MarkShapeBasicData(shape, data);
}

// What follows a move that was not made would be marked in the wrong place.
bool CDataMarker::RunAxisObject(const CCfgAxit& object)
{
    if (m_bStopMark)
        return false;
    const bool moved = IsAxisRow(object.nAxis) && MoveAsTold(object);
    if (!moved && !m_bStopMark)
        FailRun();
    return moved;
}

bool CDataMarker::MoveAsTold(const CCfgAxit& object)
{
    if (object.bHoming)
        return MoveAxisProcessToZero(object.nAxis, 1);

    double pulses = ObjectPulses(object, m_pQrdPar->axes[object.nAxis]);
    if (object.nRelative != 1) {
        WaitForFinish();
        pulses -= Card().GetStatus().axes[object.nAxis];
    }
    return MoveAxis(object.nAxis, std::abs(pulses), 1, pulses < 0);
}

bool CDataMarker::MarkShapeBasicData(CBaseShape*, const tagMarkDataPar& data)
{
    if (!data.HasPaths())
        AfterCommand();
    const auto markAll = [this](const std::vector<tagPathData>& paths) {
        return std::ranges::all_of(paths, [this](const tagPathData& path) { return MarkOnePath(path); });
    };
    return data.bOutlineFirst ? markAll(data.outlines) && markAll(data.fills)
                              : markAll(data.fills) && markAll(data.outlines);
}

bool CDataMarker::MarkBitmapBlkPts(CBaseShape* shape, const Polyline& dots, const std::vector<unsigned char>&)
{
    tagPathData path{shape->GetPenIndex(), 1, {}};
    for (const tagPOINTF& dot : dots)
        path.lines.push_back({dot});
    return MarkOnePath(path);
}

// The simulated laser does not leak, so to switch its oscillator off is only to let the queued paths end.
void CDataMarker::SetMoDelay(bool on)
{
    if (!on)
        WaitForFinish();
}

void CDataMarker::SetDelayTime(int milliseconds)
{
    Card().Delay(milliseconds);
    AfterCommand();
}

bool CDataMarker::GetStopPos(const RectF& rect, tagPOINTF& point)
{
    const tagQrdPorts& ports = m_pQrdPar->ports;
    const double fieldSize = m_pQrdPar->lens.dFieldSize;
    if (ports.AFTERMODE == PARK_NOWHERE || ports.AFTERMODE > PARK_AT || !(fieldSize > 0))
        return false;

    tagPOINTF place;
    if (ports.AFTERMODE == PARK_AT)
        place = {ports.AFTERPOSX, ports.AFTERPOSY};
    else if (ports.AFTERMODE != PARK_CENTER)
        place = Outline(rect)[ports.AFTERMODE - PARK_TOP_LEFT];
    const auto toScanner = [&](double mm) {
        return std::clamp<double>(kScannerCenter + mm * kScannerSpan / fieldSize, 0, kScannerSpan);
    };
    point = Rounded({toScanner(place.x), toScanner(place.y)});
    return true;
}

void CDataMarker::GotoSpecifyPoint(float x, float y, float, bool, bool wait)
{
    Card().Park({x, y});
    if (wait)
        WaitForFinish();
}

bool CDataMarker::MoveAxis(int axis, double pulses, int relative, int flag)
{
    const auto result =
        Card().Move(PlanLegs(*m_pQrdPar, 1, &axis, &pulses, relative, &flag), Device::Mover::Marker);
    m_lastMovePulses = result.complete ? pulses : std::copysign(result.share, pulses);
    AfterCommand();
    return result.complete;
}

bool CDataMarker::MoveAxis(const int axes[2], const double pulses[2], int relative, const int flags[2])
{
    const auto result =
        Card().Move(PlanLegs(*m_pQrdPar, 2, axes, pulses, relative, flags), Device::Mover::Marker);
    AfterCommand();
    return result.complete;
}

bool CDataMarker::MoveAxisProcessToZero(int axis, int)
{
    if (!IsAxisRow(axis))
        return false;
    tagAxisRow& row = m_pQrdPar->axes[axis];
    const std::uint16_t motorMode = row.EAX_MOTORMODE;
    row.EAX_MOTORMODE = 1;
    const bool homed = MoveAxis(axis, row.EAX_ZEROPPS * row.EAX_TIMEOUT, 1, row.EAX_BHREVROTATE == 0);
    row.EAX_MOTORMODE = motorMode;
    return homed;
}

double CDataMarker::GetLastMovePulses() const
{
    return m_lastMovePulses;
}

// The simulated card's list is always open and drains by itself: these three have nothing to set going.
void CDataMarker::StartMarkCMD()
{
    AfterCommand();
}

void CDataMarker::StopMarkCMD(int wait)
{
    if (wait)
        WaitForFinish();
}

void CDataMarker::ExeDataCmd(bool)
{
    AfterCommand();
}

void CDataMarker::WaitForFinish()
{
    Card().Drain();
    AfterCommand();
}

void CDataMarker::ClearCache()
{
    Card().DropRedPaths();
    AfterCommand();
}
