#pragma once

#include "frame/mode_marker.h"
#include "frame/pulse_carry.h"
#include "rotary/extended/path_index.h"
#include "rotary/extended/strips.h"

// Marks a drawing round a cylinder strip by strip, and turns the part between the strips.
class CRotExtMarker : public CModeMarker {
public:
    CRotExtMarker(CParaMgr* paraMgr, int qrdParIndex, tagMarkCtlData* control);

    int SendMarkData() override;

private:
    // Where a path set has come from.
    struct Source {
        int pen = 0;
        int repeat = 1;  // a fill may be marked more than once over
        CBaseShape* shape = nullptr;
    };

    bool MarkDocument(const tagDocShape& doc);
    bool MarkPass(const Shapes& shapes);
    std::vector<PathSet> CollectPathSets(const Shapes& shapes, const RectF& drawing);
    void MarkStrips(const StripPlan& plan, const PathIndex& index);
    void MarkStrip(const StripPlan& plan, const PathIndex& index, int strip);
    void MarkLines(const StripPlan& plan, int strip, const Source& source, PathSet lines);
    void MarkPicture(const StripPlan& plan, int strip, CBaseShape* shape);
    void TraceFirstStrip(const StripPlan& plan, const std::vector<PathSet>& sets);
    void Trace(const tagPathData& path);
    void TurnToFirstStrip(const StripPlan& plan);
    void TurnToNextStrip(double exact);
    void TurnBy(double pulses);

    RotMarkCtlData& m_ctl;
    const tagAxisRow m_axis;
    std::vector<Source> m_sources;  // of this pass's path sets
    PulseCarry m_carry;
    double m_aim = 0;          // where this pass should have brought the axis, in pulses
    double m_passPulses = 0;   // and where it has
    double m_totalPulses = 0;  // of all passes, within one revolution
};
