#pragma once

#include "rotary/extended/dialog.h"
#include "rotary/extended/strips.h"
#include "tests/support/operator.h"
#include "tests/support/workpiece.h"

#include <gmock/gmock.h>
#include <map>
#include <numbers>

using enum CDlgRotExtMark::Control;
using testing::ElementsAre, testing::IsEmpty;

// 12 x 6 mm from the origin: at the defaults, strips of 5, 5 and 2 mm, at 159.15 pulses a millimetre.
constexpr char kFrame[] =
    R"({"kind": "polyline", "closed": true, "points": [[0, 0], [12, 0], [12, 6], [0, 6]]})";

class ExtendedTest : public testing::Test, protected Operator {
protected:
    void Settings(const std::string& entries) { SetSettings("ROTEXTMARK", entries); }
    CString DocId(const std::string& name = "drawing.kvd") const { return Home().Path(name); }
    void StoreLines(const std::string& entries, const std::string& name = "drawing.kvd")
    {
        SetSettings(ToNativePath(DocId(name)), entries);
    }

    void OpenOn(const std::string& shapes)
    {
        Draw(shapes);
        OpenMode("extended");
    }
    void Press(int button)
    {
        Click(button);
        Wait();
    }
    void WaitForPath(const CString& devNo = L"1")
    {
        WaitUntil([&] { return !Events<PathEvent>(devNo).empty(); });
    }

    // Where the laser has marked the part's surface, unrolled, in drawing coordinates: the turns carry the
    // drawing along its strips, each turn between strips loses the gap, and the k-th strip marked drifts
    // sideways by k times the skew. The axis starts at `from` pulses.
    PathSet MarksOnThePart(AxisDirection direction, bool reversed, double gap = 0, double skew = 0,
                           double diameter = 20, int axis = 0, double from = 0)
    {
        const double pulse = std::numbers::pi * diameter / 10000;  // mm
        // Turning forward carries the lens on the way the strips are taken: against X or Y when they are
        // taken from the right or the top.
        const bool alongX = direction == ALONG_X, ascending = alongX != reversed;
        // A first turn of a pulse or less is not made: the first strip is then marked where the axis stood.
        const std::vector<PathEvent> paths = Events<PathEvent>();
        std::map<double, int> stripAt;
        if (!paths.empty() && paths.front().axes[axis] == from)
            stripAt.emplace(from, 0);
        double pulses = from;
        for (double turn : Turns(axis))
            stripAt.emplace(pulses += turn, stripAt.size());
        return Replay(paths, [&](const auto& axes) {
            const int strip = stripAt.at(axes[axis]);
            const double turned = (axes[axis] - from) * pulse - strip * gap;
            const auto along = float(ascending ? turned : -turned), across = float(-strip * skew);
            return alongX ? tagPOINTF{along, across} : tagPOINTF{across, along};
        });
    }
    PathSet Drawing()
    {
        return Ui::Call([&] { return LinesOf(ActiveDoc().GetShapes()); });
    }

    CString Text(int id) { return (*this)[id].GetWindowText(); }
    bool IsEnabled(int id) { return (*this)[id].IsWindowEnabled(); }
    CBaseDoc& ActiveDoc()
    {
        return *Ui::Call([&] { return Host().Frame().GetActiveDoc(); });
    }
};
