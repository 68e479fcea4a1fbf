#pragma once

#include "common/geometry.h"

// A sine wave along a polyline. It starts afresh on every segment, bulging to the left first.
struct CWavePath {
    static constexpr std::int16_t kSine = 1;
    static constexpr double kSamplesPerAmplitude = 10;

    float fAmplitude = 0;  // mm
    float fPitch = 0;      // mm; the wavelength, unless nCount is positive
    std::int16_t nType = kSine;
    std::int16_t nCount = 0;  // whole periods on each segment

    void Build(const Polyline& line, Polyline& wave) const;
    // Appends the samples from `start` up to, but without, `end`. Figures that make no wave give `start`
    // alone, and so a straight line.
    void BuildSegment(tagPOINTF start, tagPOINTF end, Polyline& wave) const;
};

float SegmentAngle(float dy, float dx);  // radians
