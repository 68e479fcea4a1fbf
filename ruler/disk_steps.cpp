/*
 * Plans the equal steps by which a disk is turned, and tells which step marks a given centre.
 * PlanDiskSteps merges line positions that nearly coincide, has FindStep look for a width that
 * stops at each, then counts steps from the first line until the centres are covered. A negative
 * width runs the same arithmetic downwards.
 */
#include "ruler/disk_steps.h"

#include "common/numbers.h"

#include <vector>

namespace {

constexpr double kSamePosition = 0.001;  // degrees; far above the rounding noise of a dial's positions
constexpr int kMostSteps = 1'000'000;
constexpr float kStepWithoutLines = 1;
constexpr double kWidestStep = 1'000'000;

// Ascending, and no two closer than kSamePosition.
using Positions = std::vector<float>;

// Compares with the last position kept, not the last one seen: of 0, 0.0006 and 0.0012 it keeps
// the first and the third.
Positions Distinct(const std::set<float>& positions)
{
    Positions distinct;
    for (float position : positions)
        if (distinct.empty() || double(position) - distinct.back() >= kSamePosition)
            distinct.push_back(position);
    return distinct;
}

double GetMinDistance(const Positions& positions)
{
    double least = kWidestStep;
    for (size_t i = 1; i < positions.size(); ++i)
        least = std::min(least, double(positions[i]) - positions[i - 1]);
    return least;
}

double GetMaxDistance(const Positions& positions)
{
    return double(positions.back()) - positions.front();
}

bool StopsAtAll(const Positions& positions, double step)
{
    return std::ranges::all_of(positions, [&](double position) {
        return std::abs(std::remainder(position - positions.front(), step)) < kSamePosition;
    });
}

// A share of the whole span, never the distance of two neighbours: its noise would grow with every step.
std::optional<float> FindStep(const Positions& positions)
{
    if (positions.size() < 2)
        return kStepWithoutLines;
    const double span = GetMaxDistance(positions);
    // Lines at 0, 30 and 90 succeed here with 3 shares of 30. Lines at 0, 20 and 50 give 2.5,
    // rounded to 3, which misses 20; the search below then finds 5 shares of 10.
    if (const double step = span / RoundHalfAway(span / GetMinDistance(positions));
        StopsAtAll(positions, step))
        return static_cast<float>(step);
    // Each line after the first needs a stop of its own, so fewer shares cannot do.
    for (auto shares = std::ssize(positions) - 1; shares < kMostSteps; ++shares)
        if (const double step = span / static_cast<double>(shares); StopsAtAll(positions, step))
            return static_cast<float>(step);
    return std::nullopt;
}

}  // namespace

float ShortestDistance(const std::set<float>& linePositions)
{
    const Positions distinct = Distinct(linePositions);
    return distinct.size() < 2 ? kStepWithoutLines : static_cast<float>(GetMinDistance(distinct));
}

float LongestDistance(const std::set<float>& linePositions)
{
    return linePositions.size() < 2 ? 0 : *linePositions.rbegin() - *linePositions.begin();
}

int DiskSteps::StepOf(float center) const
{
    // With start 0 and step 10, a centre at 5 gives step 0 and one at 5.1 gives step 1.
    return std::clamp(TruncateToInt(std::ceil((double(center) - start) / step - 0.5)), 0, count - 1);
}

std::optional<DiskSteps> PlanDiskSteps(const std::set<float>& linePositions, std::span<const float> centers,
                                       bool downwards)
{
    const Positions lines = Distinct(linePositions);
    const std::optional<float> width = FindStep(lines);
    if (!width || centers.empty())
        return std::nullopt;

    // Counted in steps from the first line. Texts may stand before it, and beyond the last.
    const float step = downwards ? -*width : *width;
    const double firstLine = lines.empty() ? 0 : downwards ? lines.back() : lines.front();
    const auto [lowest, highest] = std::ranges::minmax(centers);
    // With a step of 30 from a line at 0, centres from -20 to 100 give first -1 and last 3: five
    // steps, from -30.
    const double first = std::floor(((downwards ? highest : lowest) - firstLine) / step + 0.5);
    const double last = std::ceil(((downwards ? lowest : highest) - firstLine) / step - 0.5);
    // Tested as doubles, before a cast to int could overflow.
    if (last - first >= kMostSteps)
        return std::nullopt;
    // A lone centre on a border makes last one less than first; the max still leaves it one step.
    return DiskSteps{static_cast<float>(firstLine + first * step), step,
                     std::max(static_cast<int>(last - first), 0) + 1};
}
