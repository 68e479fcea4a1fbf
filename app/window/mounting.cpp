/*
 * Turns what an open mode's dialog shows into a Mounting, a set of factors that say how far one
 * pulse of each axis carries the workpiece. MountingOf picks the table, cylinder or disk builder
 * by mode and hands it clamped axis rows. Place later sums pulses times factors over the axes, so
 * an axis that a builder leaves at zero adds nothing.
 */
#include "app/window/mounting.h"

#include "common/ini_file.h"
#include "common/numbers.h"
#include "rotary/angle/dialog.h"
#include "rotary/extended/dialog.h"
#include "rotary/ring/dialog.h"
#include "rotary/text/dialog.h"
#include "ruler/dialog.h"
#include "xytable/block/dialog.h"
#include "xytable/move/dialog.h"

#include <numeric>

namespace {

using std::numbers::pi;

constexpr double kAssumedDiameter = 30;  // mm, where the dialog names none

// Control ids of one rotary dialog; a diameter of 0 means that the table gives no id for it.
struct RotaryControls {
    std::string_view mode;
    int axis, direction, diameter;
};

template <class Dialog>
constexpr RotaryControls ControlsOf(std::string_view mode)
{
    return {mode, Dialog::kAxis, Dialog::kAxisDir, Dialog::kDiameter};
}

constexpr RotaryControls kRotaryModes[] = {
    {"angle", CDlgRotAngleMark::kAxis, CDlgRotAngleMark::kAxisDir, 0},
    ControlsOf<CDlgRotExtMark>("extended"),
    ControlsOf<CDlgRotRingMark>("ring"),
    ControlsOf<CDlgRotTextMark>("text"),
};

// The result indexes the card's axis rows and the factor arrays, so a combo box without a
// selection, which reports -1, becomes row 0.
int Row(int axis)
{
    return std::clamp(axis, 0, kAxisCount - 1);
}

// An axis with no pulses per revolution counts as standing still, which avoids a division by zero.
// 10 mm a turn at 2000 pulses gives 0.005 mm.
double PerPulse(double perRevolution, const tagAxisRow& row)
{
    return row.EAX_PPR ? perRevolution / row.EAX_PPR : 0;
}

Mounting Table(const tagQrdPar& card, int axisOfX, double signX, int axisOfY, double signY)
{
    Mounting table;
    table.xPerPulse[axisOfX] = signX * PerPulse(card.axes[axisOfX].EAX_LPR, card.axes[axisOfX]);
    table.yPerPulse[axisOfY] = signY * PerPulse(card.axes[axisOfY].EAX_LPR, card.axes[axisOfY]);
    return table;
}

Mounting Cylinder(const tagQrdPar& card, int axis, bool alongY, double diameter)
{
    Mounting cylinder{Mounting::Cylinder, IsPositiveFinite(diameter) ? diameter : kAssumedDiameter};
    // One turn unrolls to the circumference: a diameter of 30 mm gives 94.25 mm, so 10000 pulses a
    // turn make 0.0094 mm each.
    const double step = PerPulse(pi * cylinder.diameter, card.axes[axis]);
    if (alongY)
        cylinder.yPerPulse[axis] = -step;
    else
        cylinder.xPerPulse[axis] = step;
    return cylinder;
}

Mounting Disk(const tagQrdPar& card, int axis)
{
    Mounting disk{Mounting::Disk};
    disk.turnPerPulse[axis] = -PerPulse(2 * pi, card.axes[axis]);
    return disk;
}

}  // namespace

tagPOINTF Mounting::Place(tagPOINTF inField, const Axes& pulses) const
{
    const auto travel = [&](const Axes& perPulse) {
        return std::inner_product(pulses.begin(), pulses.end(), perPulse.begin(), 0.0);
    };
    // The field point turns about the origin before it is shifted. With a turn of -pi/2, (1, 0)
    // goes to (0, -1); with none, the sine is 0 and the point is just shifted.
    const double cos = std::cos(travel(turnPerPulse)), sin = std::sin(travel(turnPerPulse));
    return {static_cast<float>(inField.x * cos - inField.y * sin + travel(xPerPulse)),
            static_cast<float>(inField.x * sin + inField.y * cos + travel(yPerPulse))};
}

// Settings are stored only when a dialog closes, so whatever has a control is read from the control.
Mounting MountingOf(std::string_view mode, const CDialogEx& dialog, const tagQrdPar& card, CIniFile& settings)
{
    const auto checked = [&](int id) { return dialog.GetDlgItem(id).GetCheck(); };
    const auto chosen = [&](int id) { return CComboBox(dialog, id).GetCurSel(); };
    const auto number = [&](int id) { return _wtof(dialog.GetDlgItem(id).GetWindowText()); };

    if (mode == "block") {
        return Table(card, Row(settings.GetInt(L"BLOCKMARK", L"AxisIdX", 0)),
                     checked(CDlgBlockMark::kMirrorX) ? -1 : 1,
                     Row(settings.GetInt(L"BLOCKMARK", L"AxisIdY", 1)),
                     checked(CDlgBlockMark::kMirrorY) ? 1 : -1);
    }
    if (mode == "move")
        return Table(card, Row(chosen(CDlgMoveMark::kAxisX)), -1, Row(chosen(CDlgMoveMark::kAxisY)), 1);
    if (mode == "ruler") {
        // The ruler has a single axis. On a flat table its Y sign is 0, so the travel is along X
        // alone.
        const int axis = Row(chosen(CDlgSupRuler::kAxis));
        return checked(CDlgSupRuler::kDisk) ? Disk(card, axis)
               : checked(CDlgSupRuler::kRing)
                   ? Cylinder(card, axis, checked(CDlgSupRuler::kAlongY), number(CDlgSupRuler::kDiameter))
                   : Table(card, axis, 1, axis, 0);
    }
    for (const RotaryControls& ids : kRotaryModes)
        if (mode == ids.mode)
            return Cylinder(card, Row(chosen(ids.axis)), chosen(ids.direction) == ALONG_Y,
                            number(ids.diameter));
    // A mode that matches nothing above gets a flat mounting with zero factors, so points stay
    // where the field has them.
    return {};
}
