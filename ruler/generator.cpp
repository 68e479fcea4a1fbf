#include "ruler/generator.h"

#include "ruler/disk_steps.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace {

constexpr double kTop = 90;  // degrees: where a disk is marked

// Keeps count of what a ruler takes to make, in points or what costs as much.
class Budget {
public:
    explicit Budget(const Ruler& ruler) : m_copies(ruler.HasArray() ? std::max(ruler.array.nCountY, 1u) : 1)
    {
    }

    // The tick may stand for several like it.
    bool Afford(const CBaseShape& tick, const tagSupRulerTickCont& cond, int times = 1)
    {
        tagMarkDataPar data;
        tick.GetMarkData(data, nullptr);
        const double outline = OutlineCost(tick), fill = CostOf(data.fills);
        double points = (outline + fill) * m_copies;
        if (cond.ENABLEFILL && (cond.FILLMODEL == FILL_RINGS || cond.FILLMARGIN != 0))
            points += outline * kInsetCost + (cond.FILLMODEL == FILL_RINGS ? fill * kRingCost : 0);
        m_points += points * times;
        m_ticks += m_copies * times;
        return m_points <= kMostPoints && m_ticks <= kMostTicks && IsWithinReach(data.rect);
    }

private:
    static constexpr double kMostPoints = 80e6;  // some 750 MB; room for 20,000 filled values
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

// Judges a row by a few ticks, so that an absurd ruler is refused before any time is spent on it.
bool LooksAffordable(const TickBuilder& row, Budget& forecast)
{
    constexpr int kMostSamples = 8, kTicksForASample = 16;
    const int count = row.TickCount();
    const int samples = count > 0 ? std::min(1 + count / kTicksForASample, kMostSamples) : 0;
    for (int sample = 0; sample < samples; ++sample) {
        const int share = count / samples;
        const auto shape = row.Build(sample * share + share / 2);
        if (!shape || !forecast.Afford(*shape, row.Condition(), share))
            return false;
    }
    return true;
}

// By their centres, each of which is worked out once. Their angles, where they have them, go with them.
void SortX(RulerShapes& made)
{
    std::vector<float> keys;
    for (const auto& shape : made.shapes)
        keys.push_back(CenterOf(*shape).x);
    std::vector<size_t> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::stable_sort(order, {}, [&](size_t i) { return keys[i]; });

    RulerShapes sorted;
    for (size_t i : order) {
        sorted.shapes.push_back(std::move(made.shapes[i]));
        if (!made.angles.empty())
            sorted.angles.push_back(made.angles[i]);
    }
    made.shapes = std::move(sorted.shapes);
    made.angles = std::move(sorted.angles);
}

// The rows lie evenly about the original, from the top down. A tick's copies stay together.
OwnedShapes InRows(const OwnedShapes& original, const ARRAY_PAR_RECT& array)
{
    float pitch = array.fDistenceY;
    if (array.iDirectionBase == ARRAY_PAR_RECT::AS_GAP)
        pitch += ShapesExtent(PointersTo(original)).Height;
    const float top = static_cast<float>(array.nCountY - 1) * pitch * 0.5f;

    OwnedShapes copies;
    for (const auto& shape : original)
        for (unsigned row = 0; row < array.nCountY; ++row)
            copies.emplace_back(shape->Clone())->Move(0, top - static_cast<float>(row) * pitch);
    return copies;
}

// A disk is marked a step at a time, each of its ticks at the top while the disk stands at the tick's step;
// so it is drawn as marked, each tick turned from the top to where its step has brought it.
void TurnIntoSteps(RulerShapes& disk, bool downwards)
{
    const auto steps = PlanDiskSteps(disk.linePositions, disk.angles, downwards);
    for (size_t i = 0; i < disk.shapes.size(); ++i) {
        const float angle = disk.angles[i];
        const double marked = steps ? steps->start + double(steps->StepOf(angle)) * steps->step : angle;
        disk.shapes[i]->Move(-angle, 0);
        disk.shapes[i]->Rotate(marked - kTop, {});
    }
}

// A ring is marked shape by shape, each centred under the lens while the ring stands at its tick's angle and
// its offset from the tick, turned into degrees of that ring; so it is drawn unrolled, at the ring's own
// scale. One of a diameter that no ring has is drawn at a millimetre a degree, and cannot be marked.
void PlaceOnRing(RulerShapes& ring, const Ruler& ruler, Layout layout)
{
    if (!ruler.HasRingDiameter())
        return;
    const bool alongY = ruler.RunsAlongY();
    const double mmPerDegree = std::numbers::pi * ruler.DIAMETER / 360;
    for (size_t i = 0; i < ring.shapes.size(); ++i) {
        CBaseShape& shape = *ring.shapes[i];
        const tagPOINTF center = CenterOf(shape);
        const double tick = ring.angles[i], offset = (alongY ? center.y : center.x) - tick;  // mm
        if (layout == Layout::Mark) {
            ring.angles[i] = static_cast<float>(tick + offset / mmPerDegree);
        } else {
            const auto way = static_cast<float>(tick * mmPerDegree - tick);
            alongY ? shape.Move(0, way) : shape.Move(way, 0);
        }
    }
}

}  // namespace

Shapes PointersTo(const OwnedShapes& shapes)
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

    std::vector<TickBuilder> builders;
    Budget forecast(ruler);
    for (size_t i = 0; i < ruler.conditions.size(); ++i) {
        const tagSupRulerTickCont& cond = ruler.conditions[i];
        if (cond.TICKACCOUNT <= 0)
            continue;
        const TickBuilder& builder = builders.emplace_back(ruler, cond, layout);
        if (builder.LacksItsFile() && !made.unloaded)
            made.unloaded = i;
        if (!LooksAffordable(builder, forecast))
            return std::nullopt;
    }

    Budget budget(ruler);
    const bool disk = ruler.RULERTYPE == RULER_DISK;
    for (const TickBuilder& builder : builders) {
        const tagSupRulerTickCont& cond = builder.Condition();
        for (int tick = 0; tick < builder.TickCount(); ++tick) {
            const auto& shape = made.shapes.emplace_back(builder.Build(tick));
            if (!shape || !budget.Afford(*shape, cond))
                return std::nullopt;
            if (cond.TYPE == TICK_LINE)
                made.linePositions.insert(builder.Position(tick));
            if (ruler.RULERTYPE != RULER_STRAIGHT)
                made.angles.push_back(builder.Position(tick));
        }
    }

    if (ruler.RULERTYPE == RULER_RING)
        PlaceOnRing(made, ruler, layout);
    if (ruler.HasArray())
        made.shapes = InRows(made.shapes, ruler.array);
    else if (layout == Layout::Mark && !disk)
        SortX(made);
    else if (layout == Layout::Draw && disk)
        TurnIntoSteps(made, ruler.CountsDown());
    return made;
}
