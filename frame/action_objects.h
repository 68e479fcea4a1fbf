#pragma once

#include "host/draw/shape.h"

// A delay, a port, an encoder or an axis move: it leaves no mark and has no place of its own, but makes the
// machine do something in its turn.
inline bool IsActionObject(const CBaseShape& shape)
{
    switch (shape.GetShapeKind()) {
    case SHAPE_INPUT_PORT:
    case SHAPE_DELAY:
    case SHAPE_ENCODER:
    case SHAPE_OUTPUT_PORT:
    case SHAPE_AXIS_MOVE: return true;
    default: return false;
    }
}
