#pragma once

#include "host/draw/bounds.h"
#include "host/draw/fonts.h"
#include "tests/support/operator.h"
#include "tests/support/workpiece.h"

#include <gmock/gmock.h>
#include <numbers>

// The default card turns 10000 pulses a revolution, and both dialogs begin with a diameter of 20 mm.
constexpr double kPulsesPerMm = 10000 / (std::numbers::pi * 20);

// A square of 1 mm round that point, selected.
inline std::string Square(double x, double y)
{
    std::string points;
    for (const auto& [dx, dy] : {std::pair{-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}})
        points +=
            (points.empty() ? "[" : ", [") + std::to_string(x + dx) + ", " + std::to_string(y + dy) + "]";
    return R"({"kind": "polyline", "closed": true, "selected": true, "points": [)" + points + "]}";
}

// Selected. `more` is further members, each after a comma.
inline std::string Text(const std::string& text, int x, int y, const std::string& more = "")
{
    return R"({"kind": "text", "selected": true, "height": 3, "text": ")" + text + R"(", "at": [)" +
           std::to_string(x) + ", " + std::to_string(y) + "]" + more + "}";
}

inline tagQrdPar& LiveCard(Operator& op)
{
    return op.Host().Frame().m_pParaMgr->m_vecQrdPar.front();
}

// One rectangle and one set of lines for each character that is no blank.
inline std::vector<tagMarkDataPar> CharactersOfShape(Operator& op, size_t index)
{
    StandInHost& host = op.Host();
    std::vector<std::vector<tagMarkDataPar>> lines;
    Ui::Call([&] {
        dynamic_cast<CFonts&>(*host.Frame().GetActiveDoc()->GetShapes().at(index))
            .GetCharsMarkData(lines, false);
    });
    std::vector<tagMarkDataPar> characters;
    for (const auto& line : lines)
        std::ranges::copy_if(line, std::back_inserter(characters), &tagMarkDataPar::HasPaths);
    return characters;
}

inline double AxisPosition(Operator& op, int axis = 0)
{
    return op.Machine().GetStatus().axes[axis];
}

inline void WaitForRedLight(Operator& op)
{
    op.WaitUntil([&] { return !op.Events<PathEvent>().empty(); });
}

// The part's surface laid flat, as the laser marked it turning `axis`. Where the first turn goes to the first
// item's edge, not to its centre, all lies half an item off.
inline PathSet Unrolled(const std::vector<PathEvent>& paths, int axisDir, int axis, bool startsAtEdge,
                        double pulsesPerMm = kPulsesPerMm)
{
    const RectF first = Bounds(paths.at(0).path.lines).Rect();
    const float lead = !startsAtEdge ? 0 : axisDir == ALONG_X ? first.Width / 2 : first.Height / 2;
    return Replay(paths, [=](const auto& axes) {
        const auto way = static_cast<float>(axes[axis] / pulsesPerMm);
        return axisDir == ALONG_X ? tagPOINTF{way + lead, 0} : tagPOINTF{0, lead - way};
    });
}
