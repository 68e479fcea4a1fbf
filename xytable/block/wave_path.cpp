/*
 * Samples a sine in each segment's own frame and turns it by the segment's angle about the
 * segment's start. The polyline's last point is left for the caller to add.
 */
#include "xytable/block/wave_path.h"

#include <cmath>

namespace {

constexpr double kPi = 3.1415926;  // to no more digits: the joints' points depend on it

}  // namespace

float SegmentAngle(float dy, float dx)
{
    return static_cast<float>(std::atan2(double(dy), double(dx)));
}

void CWavePath::Build(const Polyline& line, Polyline& wave) const
{
    wave.clear();
    for (size_t i = 1; i < line.size(); ++i)
        BuildSegment(line[i - 1], line[i], wave);
}

void CWavePath::BuildSegment(tagPOINTF start, tagPOINTF end, Polyline& wave) const
{
    const float dx = end.x - start.x, dy = end.y - start.y;
    const float length = std::sqrt(dy * dy + dx * dx);
    // Written as a negation so that a NaN length is turned away too.
    if (!(length > 0))
        return;
    const float period = nCount > 0 ? length / nCount : fPitch;
    const double step = fAmplitude / kSamplesPerAmplitude;
    // A step too small to change the length in float would leave the loop below running for ever.
    const bool advances = static_cast<float>(length + step) > length;
    if (nType != kSine || !(period > 0) || !advances)
        return wave.push_back(start);

    const double angle = SegmentAngle(dy, dx), cosine = std::cos(angle), sine = std::sin(angle);
    for (float t = 0; t < length; t = static_cast<float>(t + step)) {
        // Not the same as plain t: the detour rounds it as a coordinate near start.x is rounded,
        // which moves the samples slightly.
        const float u = (start.x + t) - start.x;
        const float v = static_cast<float>(start.y + fAmplitude * std::sin((t + t) * kPi / period)) - start.y;
        wave.push_back({static_cast<float>(u * cosine - v * sine + start.x),
                        static_cast<float>(u * sine + v * cosine + start.y)});
    }
}
