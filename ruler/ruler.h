#pragma once

#include "host/draw/array_records.h"
#include "ruler/condition.h"

enum RulerType { RULER_STRAIGHT, RULER_DISK, RULER_RING };

constexpr float kThinnestRing = 0.1f, kWidestRing = 1e7f;  // mm

// All that a ruler's shapes are made from.
struct Ruler {
    Ruler();

    bool RunsAlongY() const { return RULERTYPE == RULER_RING && CYLINDER_AXIS == ALONG_Y; }
    bool HasArray() const { return RULERTYPE == RULER_STRAIGHT && array.bEnabled && array.nCountY != 1; }
    bool CountsDown() const;  // some row of lines runs towards smaller positions
    // A ring's marks turn its millimetres into degrees by its diameter, which must be one a ring can have.
    bool HasRingDiameter() const { return DIAMETER >= kThinnestRing && DIAMETER <= kWidestRing; }

    // A ring's ticks turn with its axis, so that they still lie across it.
    void ChangeCylinderAxis(int axis);

    std::vector<tagSupRulerTickCont> conditions;
    int RULERTYPE = RULER_STRAIGHT;
    int CYLINDER_AXIS = ALONG_X;
    float DIAMETER = 0;    // mm
    ARRAY_PAR_RECT array;  // copies of a straight ruler, one above the other
};
