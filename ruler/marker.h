#pragma once

#include "frame/mode_marker.h"
#include "frame/pulse_carry.h"
#include "ruler/settings.h"

// Carries the part from tick to tick, and marks each in the middle of the field.
class CSupRulerMarker : public CModeMarker {
public:
    CSupRulerMarker(CParaMgr* paraMgr, int qrdParIndex, tagMarkCtlData* control);

    int SendMarkData() override;  // 1 when a limit switch has ended the run

private:
    bool IsStraight() const { return m_ctl.nModeId == MODE_RULER_STRAIGHT; }
    bool IsDisk() const { return m_ctl.nModeId == MODE_RULER_DISK; }
    bool RunsAlongY() const { return m_ctl.nModeId == MODE_RULER_RING && m_ctl.AxisDir == ALONG_Y; }

    // These return false when a limit switch has ended the run.
    bool MarkPass(const Shapes& shapes);
    bool MarkShapeByShape(const Shapes& shapes);
    bool MarkInSteps(const Shapes& shapes);
    bool Advance(float way);
    bool ReturnToZero();

    bool RunToStart();
    void ShowRedLight(const Shapes& shapes);
    void SortIntoSteps(const Shapes& shapes);
    const Shapes& GetStepShapes(int step) const;
    float PositionOf(const CBaseShape& shape) const;  // brought to the origin when it is marked
    float CenterAlongRuler(const CBaseShape& shape) const;
    void MarkAtOrigin(const Shapes& shapes, CBaseShape& shape);
    void Execute();

    const SupRulerMarkCtlData& m_ctl;
    const tagAxisRow m_axis;
    std::map<int, Shapes> m_shapesByStep;         // of a disk
    std::map<const CBaseShape*, float> m_angles;  // of its shapes
    PulseCarry m_carry;
    double m_total = 0;  // pulses of this pass
};
