#pragma once

#include "host/draw/array_records.h"
#include "ruler/condition.h"

enum RulerType { RULER_STRAIGHT, RULER_DISK, RULER_RING };

// All that a ruler's shapes are made from.
struct Ruler {
    Ruler();

    bool RunsAlongY() const { return RULERTYPE == RULER_RING && CYLINDER_AXIS == ALONG_Y; }
    bool HasArray() const { return RULERTYPE == RULER_STRAIGHT && array.bEnabled && array.nCountY != 1; }
    bool CountsDown() const;  // some row of lines runs towards smaller positions

    // A ring's ticks turn with its axis, so that they still lie across it.
    void ChangeCylinderAxis(int axis);

    std::vector<tagSupRulerTickCont> conditions;
    int RULERTYPE = RULER_STRAIGHT;
    int CYLINDER_AXIS = ALONG_X;
    float DIAMETER = 0;    // mm
    ARRAY_PAR_RECT array;  // copies of a straight ruler, one above the other
};
