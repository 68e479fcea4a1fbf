/*
 * Gives the move tests a dialog to operate, plans in its settings and two small drawings on disk.
 * Settings come first, then OpenMode, then clicks, with a wait before the result of a finished
 * motion is read. Results come from the machine or from the dialog's fields, so a test can compare
 * the two.
 */
#pragma once

#include "tests/support/operator.h"
#include "xytable/move/dialog.h"

#include <gmock/gmock.h>

using enum CDlgMoveMark::Control;
using testing::ElementsAre;
using testing::IsEmpty;

// The default card makes 2000 pulses a millimetre. "a" is a drawing of one line, "b" of another.
class MoveMarking : public testing::Test {
protected:
    static constexpr double kPulsesPerMm = 2000;

    MoveMarking()
    {
        op.Home().Write("a.kvd", R"({"shapes": [{"kind": "polyline", "points": [[0, 0], [5, 0]]}]})");
        op.Home().Write("b.kvd", R"({"shapes": [{"kind": "polyline", "points": [[0, 0], [0, 3]]}]})");
    }

    CString File(const std::string& drawing) const { return op.Home().Path(drawing + ".kvd"); }

    // Each position is "x;y;mark;times;drawing".
    void StorePlan(int plan, const std::vector<std::string>& positions)
    {
        const std::string p = std::to_string(plan);
        std::string entries = "ITEMNUM" + p + "=" + std::to_string(positions.size());
        for (size_t i = 0; i < positions.size(); ++i) {
            // For "2;2;1;1;b" cut is 8, which leaves "2;2;1;1;" and "b". The name then becomes a
            // full path, except for "null", which is stored as it is.
            const size_t cut = positions[i].rfind(';') + 1;
            const std::string drawing = positions[i].substr(cut);
            entries += " ITEM" + p + "_" + std::to_string(i) + "=" + positions[i].substr(0, cut) +
                       (drawing == "null" ? drawing : ToNativePath(File(drawing)).string());
        }
        // Keys from earlier calls must stay, since a test may store several plans in a row.
        op.SetSettings("MOVEMARK", entries);
    }

    void OpenWith(const std::vector<std::string>& positions, const std::string& settings = {})
    {
        StorePlan(0, positions);
        op.SetSettings("MOVEMARK", "PLANS=one " + settings);
        op.OpenMode("move");
    }

    // A bare Click is for tests that must act while the table still moves.
    void Do(int button)
    {
        op.Click(button);
        op.Wait();
    }

    // X counts up with flag 1, Y with flag 0.
    static tagPOINTF ToMm(const std::array<double, kAxisCount>& axes)
    {
        return {static_cast<float>(-axes[0] / kPulsesPerMm), static_cast<float>(axes[1] / kPulsesPerMm)};
    }

    tagPOINTF Table() { return ToMm(op.Machine().GetStatus().axes); }

    // An empty field reads as 0, so a comparison with (0,0) cannot tell blank from zero.
    tagPOINTF Shown(int x = kNowX, int y = kNowY)
    {
        return {static_cast<float>(_wtof(op[x].GetWindowText())),
                static_cast<float>(_wtof(op[y].GetWindowText()))};
    }

    // As "X4000/1" for axis, pulses and flag; homing moves in lower case.
    std::string Moves() const
    {
        std::ostringstream text;
        // The default of six digits would print a floating count of 1234567 as 1.23457e+06.
        text.precision(10);
        for (const MoveEvent& move : op.Events<MoveEvent>())
            text << (text.tellp() > 0 ? " " : "") << (move.homing ? "xy" : "XY")[move.axis] << move.pulses
                 << '/' << move.flag;
        return text.str();
    }

    Operator op;
};

// GoogleTest finds this through the argument's type, so it has to stay in the namespace of
// tagPOINTF.
inline void PrintTo(const tagPOINTF& point, std::ostream* out)
{
    *out << '(' << point.x << ", " << point.y << ')';
}
