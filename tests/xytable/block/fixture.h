#pragma once

#include "tests/support/operator.h"
#include "tests/support/workpiece.h"
#include "xytable/block/dialog.h"

#include <gmock/gmock.h>

using enum CDlgBlockMark::Control;
using testing::ElementsAre;
using testing::IsEmpty;

// One pulse is a hundredth of a millimetre. Unless a test says otherwise, the division is a grid of 50 mm and
// both axes are mirrored, so that the table's travel is the first quadrant and the counts have its signs.
class BlockMarking : public testing::Test {
public:
    // From (10, 110) to (130, 10): three columns, the last 20 mm wide, and two rows.
    static std::string Frame() { return Line("[10, 10], [130, 10], [130, 110], [10, 110], [10, 10]"); }
    static std::string Line(const std::string& points, const std::string& more = {})
    {
        return R"({"kind": "polyline", "points": [)" + points + "]" + more + "}";
    }

protected:
    static constexpr double kPulsesPerMm = 100;

    void OpenWith(const std::string& shapes, const std::string& settings = {}, const std::string& card = {})
    {
        op.SetCard("EAX_PPR0=500 EAX_PPR1=500 " + card);
        op.SetSettings("BLOCKMARK", "DivType=0 EnableBLKPar=0 m_bMirroMoveX=1 m_bMirroMoveY=1 " + settings);
        op.Draw(shapes);
        op.OpenMode("block");
    }

    void Do(int button)
    {
        op.Click(button);
        op.Wait();
    }

    // Where the field's centre is over the drawing.
    tagPOINTF FieldAt(const std::array<double, kAxisCount>& axes)
    {
        const double x = -axes[0] / pulsesPerMm, y = axes[1] / pulsesPerMm;
        return {static_cast<float>(mirrored ? x : -x), static_cast<float>(mirrored ? y : -y)};
    }
    tagPOINTF Table() { return FieldAt(op.Machine().GetStatus().axes); }
    PathSet Marks() { return Replay(op.Events<PathEvent>(), std::bind_front(&BlockMarking::FieldAt, this)); }
    PathSet Drawing()
    {
        StandInHost& host = op.Host();
        return Ui::Call([&] { return LinesOf(host.Frame().GetActiveDoc()->GetShapes()); });
    }

    CString Position() { return op[kNowX].GetWindowText() + L" " + op[kNowY].GetWindowText(); }

    // In millimetres, as "X35/1" for axis, count and flag; homing moves in lower case.
    std::string Moves() const
    {
        std::string text;
        for (const MoveEvent& move : op.Events<MoveEvent>())
            text += (text.empty() ? "" : " ") + std::string(1, (move.homing ? "xy" : "XY")[move.axis]) +
                    testing::PrintToString(std::round(move.pulses * 1000 / kPulsesPerMm) / 1000 + 0.0) + "/" +
                    std::to_string(move.flag);
        return text;
    }

    Operator op;
    bool mirrored = true;
    double pulsesPerMm = kPulsesPerMm;
};

inline void PrintTo(const tagPOINTF& point, std::ostream* out)
{
    *out << '(' << point.x << ", " << point.y << ')';
}

template <class Case>
std::string NameOf(const testing::TestParamInfo<Case>& info)
{
    return info.param.name;
}
