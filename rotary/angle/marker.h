#pragma once

#include "frame/mode_marker.h"
#include "rotary/angle/settings.h"
#include "rotary/angle/turns.h"

// Marks whole shapes and turns the part between them.
class CRotAngleMarker : public CModeMarker {
public:
    CRotAngleMarker(CParaMgr* paraMgr, int qrdParIndex, tagMarkCtlData* control);

    int SendMarkData() override;

private:
    bool MarkDocument(const tagDocShape& doc);
    void MarkByShapeAngles(const Shapes& shapes);
    void MarkInEqualSteps(const Shapes& shapes);
    void MarkAroundCircle(const Shapes& shapes);
    void MarkCentered(const Shapes& shapes, CBaseShape* shape);
    void TurnOn(double pulses);
    void ReturnToStart();

    const RotAngleMarkCtlData& m_ctl;
    const tagAxisRow m_axis;
    GapTurns m_gapTurns;
    double m_total = 0;     // pulses since the last return to the start
    bool m_mayTurn = true;  // the red light turns to its first shape only
};
