/*
 * Runs the passes of the documents. Each pass collects the shapes' lines as path sets and plans
 * the strips over their common rectangle; then it marks strip after strip with a turn of the axis
 * between, or with the red light traces the first strip alone. A path set is known by its index,
 * under which m_sources holds its pen, repeat and shape, so CollectPathSets must come before
 * marking and tracing. Turns are measured against m_aim, which keeps rounding from adding up.
 */
#include "rotary/extended/marker.h"

#include "common/clipping.h"
#include "frame/checks.h"
#include "frame/messages.h"
#include "host/draw/picture.h"

namespace {

constexpr DWORD kSettleMs = 50;

// Whether anything of the drawing is left to mark in the strips: the first and the last take in all that
// lies between them.
bool MarksAnyStrip(const StripPlan& plan, const PathIndex& index)
{
    RectF reach;
    UnionRectFSafe(reach, plan.CutRect(0), plan.CutRect(plan.Count() - 1));
    return std::ranges::any_of(index.Clip(reach), [](const auto& clipped) { return !clipped.lines.empty(); });
}

}  // namespace

// The cast is unchecked: control must really be a RotMarkCtlData, and must outlive the marker,
// which keeps a reference to it. The axis row is copied, and an AxisId without a row makes at()
// throw.
CRotExtMarker::CRotExtMarker(CParaMgr* paraMgr, int qrdParIndex, tagMarkCtlData* control)
    : CModeMarker(paraMgr, qrdParIndex, control), m_ctl(static_cast<RotMarkCtlData&>(*control)),
      m_axis(m_pQrdPar->axes.at(m_ctl.AxisId))
{
}

int CRotExtMarker::SendMarkData()
{
    const OutputGuard output = BeginRun();
    // All counts go to zero before the first document starts, so a stop leaves the later ones at 0
    // and not at an earlier run's count.
    for (const tagDocShape& doc : Docs())
        GetDocMarkState(doc.docId, [](tagDocMarkState& state) { state.nCount = 0; });
    for (const tagDocShape& doc : Docs())
        if (!Stopped() && !MarkDocument(doc))
            return 0;
    EndRun();
    return 0;
}

bool CRotExtMarker::MarkDocument(const tagDocShape& doc)
{
    BeginDocument(doc);
    int passes = 0;
    for (bool more = !doc.shapes.empty(); more; more = EndPass(passes, kSettleMs)) {
        if (!MarkPass(doc.shapes))
            return false;
        // Needs m_passPulses as the pass left it, first turn and corrections included; the next
        // MarkPass sets it back to 0.
        if (m_ctl.AutoZero && !Stopped())
            AutoZero(m_ctl.AxisId, m_passPulses);
        if (!Stopped())
            GetDocMarkState(m_strCurDocId, [](tagDocMarkState& state) { ++state.nCount; });
    }
    EndDocument();
    return true;
}

// False when the run must end at once. The pass of a red light ends only by a stop.
bool CRotExtMarker::MarkPass(const Shapes& shapes)
{
    // Comes before the rectangle is taken, because a renewed text may have another width and the
    // strips are planned from that rectangle.
    if (!IsRedLight() && !RenewVariableTexts(shapes))
        return false;
    RectF drawing;
    GetShapesRect(shapes, drawing, m_ctl.bSelectOnly);
    std::vector<PathSet> sets = CollectPathSets(shapes, drawing);
    if (sets.empty())
        SetStopMark(true);
    if (Stopped())
        return true;

    m_passPulses = 0;
    ShowAxisPos(0);
    const StripPlan plan(drawing, m_ctl, m_ctl.mapDivInfo[m_strCurDocId], m_axis);
    if (IsRedLight()) {
        TurnToFirstStrip(plan);
        TraceFirstStrip(plan, sets);
    } else {
        const PathIndex index(std::move(sets));
        // Asked before the first turn, so that a drawing with nothing in the strips does not move
        // the part.
        if (!MarksAnyStrip(plan, index))
            return FailAndTell(L"IDS_NOTHING_IN_THE_STRIPS", kTip);
        TurnToFirstStrip(plan);
        MarkStrips(plan, index);
    }

    // With 10000 pulses a revolution, a total of 9500 and a pass of 1200 give 700. The result of
    // fmod has the sign of the sum, so backward turns can leave a negative total.
    m_totalPulses = std::fmod(m_totalPulses + m_passPulses, m_axis.EAX_PPR);
    return PostToDialog(L"IDC_RATE_TITLE", WM_MSG_TOTAL_PULSE_NUM, m_totalPulses);
}

std::vector<PathSet> CRotExtMarker::CollectPathSets(const Shapes& shapes, const RectF& drawing)
{
    // A picture is asked for its dots in every strip; in the index, a line through all strips stands for it.
    const PathSet diagonal = {{{drawing.X, drawing.Y}, {Right(drawing), Bottom(drawing)}}};

    std::vector<PathSet> sets;
    m_sources.clear();
    for (CBaseShape* shape : shapes) {
        if (Stopped())
            break;
        tagMarkDataPar data = GetShapeData(*shape, IsRedLight());
        const bool marksDots = shape->GetShapeKind() == SHAPE_PICTURE && !IsRedLight();
        for (auto* paths : {&data.outlines, &data.fills}) {
            for (tagPathData& path : *paths) {
                if (path.lines.empty())
                    continue;
                // Pushed together with its set, after the empty paths are skipped, so that both
                // vectors keep the same indices.
                m_sources.push_back({path.nPen, path.nRepeat, shape});
                sets.push_back(marksDots ? PathSet(diagonal) : std::move(path.lines));
            }
        }
    }
    return sets;
}

void CRotExtMarker::MarkStrips(const StripPlan& plan, const PathIndex& index)
{
    for (int strip = 0; strip < plan.Count() && !Stopped(); ++strip) {
        MarkStrip(plan, index, strip);
        if (Stopped())
            return;
        ExeDataCmd(true);
        // Three strips take two turns. TurnAfter also reads the width of the next strip, so it
        // must not be asked after the last.
        if (strip + 1 < plan.Count())
            TurnToNextStrip(plan.TurnAfter(strip));
    }
}

void CRotExtMarker::MarkStrip(const StripPlan& plan, const PathIndex& index, int strip)
{
    for (auto& [set, lines] : index.Clip(plan.CutRect(strip))) {
        if (Stopped())
            return;
        const Source& source = m_sources[set];
        SelectPen(source.pen);
        // For a picture, lines holds only a piece of the diagonal, which must not be marked;
        // MarkPicture fetches the dots itself.
        if (source.shape->GetShapeKind() == SHAPE_PICTURE)
            MarkPicture(plan, strip, source.shape);
        else
            MarkLines(plan, strip, source, std::move(lines));
    }
}

void CRotExtMarker::MarkLines(const StripPlan& plan, int strip, const Source& source, PathSet lines)
{
    const auto [lowerLeft, lowerRight, upperRight] = plan.CutCorners(strip);
    // The corners are in the drawing's coordinates, so this must come before MoveToField shifts
    // the lines.
    RemoveCutEdgeSegments(lowerLeft, lowerRight, upperRight, lines);
    if (lines.empty())
        return;
    plan.MoveToField(strip, lines);
    MarkOnePath({source.pen, source.repeat, std::move(lines)});
    PreventLeak();
}

void CRotExtMarker::MarkPicture(const StripPlan& plan, int strip, CBaseShape* shape)
{
    const auto* picture = dynamic_cast<const CPicture*>(shape);
    if (!picture)
        return;
    PathSet dots(1);
    std::vector<unsigned char> types;
    picture->GetMarkBitmapPoints(dots[0], types, plan.ClipRect(strip));
    plan.MoveToField(strip, dots);
    MarkBitmapBlkPts(shape, dots[0], types);
}

void CRotExtMarker::TraceFirstStrip(const StripPlan& plan, const std::vector<PathSet>& sets)
{
    std::vector<tagPathData> paths;
    for (size_t set = 0; set < sets.size(); ++set) {
        PathSet lines = {Outline(plan.ClipRect(0))};
        if (m_pQrdPar->redLight.OUTLINETYPE == OUTLINE_PATHS)
            ClipPathsToStrip(sets[set], plan.CutRect(0), lines);
        plan.MoveToField(0, lines);
        paths.push_back({m_sources[set].pen, 1, std::move(lines)});
    }

    for (int uncounted = 0; EndPass(uncounted);)  // until it is stopped
        for (const tagPathData& path : paths)
            if (!Stopped())
                Trace(path);
}

void CRotExtMarker::Trace(const tagPathData& path)
{
    SelectPen(path.nPen);
    if (HasPulsedRedLight()) {
        SetRedLightDutyToLimit();
        SendPenIfChanged(path.nPen);
    }
    if (!path.lines.empty())
        MarkOnePath(path);
}

void CRotExtMarker::TurnToFirstStrip(const StripPlan& plan)
{
    m_aim = plan.FirstTurn();
    // The carry is given the length of the turn without its sign, and copysign puts the direction
    // back: for an aim of -250 it is asked about 250.
    if (const double pulses = m_carry.FirstStep(std::abs(m_aim)); pulses != 0)
        TurnBy(std::copysign(pulses, m_aim));
}

// The carry does not know that the first turn went backwards, or was left out. So where its count would
// miss the strip by more than a pulse, the whole pulses of that error are made up.
void CRotExtMarker::TurnToNextStrip(double exact)
{
    m_aim += exact;
    const double pulses = m_carry.Step(exact, PulseCarry::FromHalf);
    const double error = m_aim - (m_passPulses + pulses);
    // If a first turn of 5 pulses was left out and the next is 1000, m_aim is 1005, the carry
    // gives 1000, the error is 5 and the axis turns by 1005. An error of 0.4 is left alone.
    TurnBy(std::abs(error) > 1 ? pulses + std::trunc(error) : pulses);
}

void CRotExtMarker::TurnBy(double pulses)
{
    // Adds what Turn returns, not what was asked for, and the next error is measured from that.
    m_passPulses += Turn(m_ctl.AxisId, std::abs(pulses), pulses < 0 ? BACKWARD : FORWARD);
    ShowAngle(m_ctl.AxisId, m_passPulses);
}
