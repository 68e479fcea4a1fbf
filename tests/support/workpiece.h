#pragma once

#include "host/draw/shape.h"
#include "host/machine/machine.h"

#include <functional>
#include <gtest/gtest.h>

// How far the axes, standing at these pulse counts, have carried the field's centre over the workpiece.
using Carriage = std::function<tagPOINTF(const std::array<double, kAxisCount>& axes)>;

// The lines that the laser (not the red light) has left on the workpiece, a repeated path once for each time.
// The card's field offset is in them.
PathSet Replay(const std::vector<PathEvent>& paths, const Carriage& carriage);

// Every stretch and dot of the drawing is among the marks as often as it is in the drawing, to within
// `tolerance` mm and the rounding of single precision, and nothing else is; however the lines are cut up,
// ordered or directed.
testing::AssertionResult ShowsDrawing(const PathSet& marks, const PathSet& drawing, double tolerance);

// The outlines and fills of the shapes, a repeated fill once for each time. Call it inside Ui::Call.
PathSet LinesOf(const Shapes& shapes);
