#pragma once

#include "host/draw/plotter.h"

// A rational B-spline.
struct Spline {
    int degree = 3;
    std::vector<Vec> controls;
    std::vector<double> weights;  // one for each control point, or none
    std::vector<double> knots;
};

void PlotSpline(const Spline& spline, Plotter& plotter);

// A smooth curve that passes through the points.
void PlotCurveThrough(const std::vector<Vec>& points, bool closed, Plotter& plotter);
