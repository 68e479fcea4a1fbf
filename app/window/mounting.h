#pragma once

#include "common/card_record.h"
#include "host/machine/machine.h"

class CDialogEx;
class CIniFile;

// How the axes carry the workpiece under the lens. The machine cannot know: it counts only pulses.
struct Mounting {
    enum Kind { Flat, Cylinder, Disk };
    using Axes = std::array<double, kAxisCount>;

    // Where a point of the field lies on the workpiece, a cylinder being unrolled.
    tagPOINTF Place(tagPOINTF inField, const Axes& pulses) const;

    Kind kind = Flat;
    double diameter = 0;                            // of a cylinder, mm
    Axes xPerPulse{}, yPerPulse{}, turnPerPulse{};  // mm and radians, for each axis
};

// The mounting that an open mode's dialog describes.
Mounting MountingOf(std::string_view mode, const CDialogEx& dialog, const tagQrdPar& card,
                    CIniFile& settings);
