#include "ruler/generator.h"

#include <algorithm>
#include <cmath>

namespace {

// Keeps count of what a ruler takes to make, in points or what costs as much.
class Budget {
public:
    explicit Budget(const Ruler& ruler) : m_copies(ruler.HasArray() ? std::max(ruler.array.nCountY, 1u) : 1)
    {
    }

    bool Afford(const CBaseShape& tick, const tagSupRulerTickCont& cond)
    {
        tagMarkDataPar data;
        tick.GetMarkData(data, nullptr);
        const double outline = OutlineCost(tick), fill = CostOf(data.fills);
        m_points += (outline + fill) * m_copies;
        if (cond.ENABLEFILL && (cond.FILLMODEL == FILL_RINGS || cond.FILLMARGIN != 0))
            m_points += outline * kInsetCost + (cond.FILLMODEL == FILL_RINGS ? fill * kRingCost : 0);
        m_ticks += m_copies;
        return m_points <= kMostPoints && m_ticks <= kMostTicks && IsWithinReach(data.rect);
    }

private:
    static constexpr double kMostPoints = 16e6;
    static constexpr double kLineCost = 6, kCharacterCost = 30;
    static constexpr double kInsetCost = 25, kRingCost = 8;  // a point; to follow an outline inside is slow

    static double CostOf(const std::vector<tagPathData>& paths)
    {
        double cost = 0;
        for (const tagPathData& path : paths)
            for (const Polyline& line : path.lines)
                cost += kLineCost + static_cast<double>(line.size());
        return cost;
    }

    // Whether it is marked or not.
    static double OutlineCost(const CBaseShape& tick)
    {
        if (const auto* text = dynamic_cast<const CFonts*>(&tick)) {
            double cost = 0;
            for (const auto& character : text->m_vecChars)
                cost += kCharacterCost + static_cast<double>(character->vecPoints.size());
            return cost;
        }
        std::vector<tagPathData> outlines;
        tick.GetOutLinePath(outlines);
        return CostOf(outlines);
    }

    static bool IsWithinReach(const RectF& rect)
    {
        return std::ranges::all_of(std::array{rect.X, rect.Y, Right(rect), Bottom(rect)},
                                   [](float edge) { return std::abs(edge) <= kFarthestTick; });
    }

    const double m_copies;
    double m_points = 0, m_ticks = 0;
};

// By their centres, each of which is worked out once.
void SortX(OwnedShapes& shapes)
{
    std::vector<std::pair<float, TickBuilder::Shape>> keyed;
    for (auto& shape : shapes) {
        const float x = CenterOf(*shape).x;
        keyed.emplace_back(x, std::move(shape));
    }
    std::ranges::stable_sort(keyed, {}, [](const auto& entry) { return entry.first; });
    std::ranges::transform(keyed, shapes.begin(), [](auto& entry) { return std::move(entry.second); });
}

// The rows lie evenly about the original, from the top down. A tick's copies stay together.
OwnedShapes InRows(const RulerShapes& original, const ARRAY_PAR_RECT& array)
{
    float pitch = array.fDistenceY;
    if (array.iDirectionBase == ARRAY_PAR_RECT::AS_GAP)
        pitch += ShapesExtent(original.Pointers()).Height;
    const float top = static_cast<float>(array.nCountY - 1) * pitch * 0.5f;

    OwnedShapes copies;
    for (const auto& shape : original.shapes)
        for (unsigned row = 0; row < array.nCountY; ++row)
            copies.emplace_back(shape->Clone())->Move(0, top - static_cast<float>(row) * pitch);
    return copies;
}

}  // namespace

Shapes RulerShapes::Pointers() const
{
    Shapes pointers;
    for (const auto& shape : shapes)
        pointers.push_back(shape.get());
    return pointers;
}

std::optional<RulerShapes> GenerateShapes(const Ruler& ruler, Layout layout)
{
    RulerShapes made;
    if (ruler.RULERTYPE < RULER_STRAIGHT || ruler.RULERTYPE > RULER_RING)
        return made;

    Budget budget(ruler);
    for (const tagSupRulerTickCont& cond : ruler.conditions) {
        const TickBuilder builder(ruler, cond, layout);
        for (int tick = 0; tick < builder.TickCount(); ++tick) {
            const auto& shape = made.shapes.emplace_back(builder.Build(tick));
            if (!shape || !budget.Afford(*shape, cond))
                return std::nullopt;
            if (cond.TYPE == TICK_LINE)
                made.linePositions.push_back(builder.LinePosition(tick));
        }
    }

    if (ruler.HasArray())
        made.shapes = InRows(made, ruler.array);
    else if (layout == Layout::Mark && ruler.RULERTYPE != RULER_DISK)
        SortX(made.shapes);
    return made;
}
