#include "xytable/block/grid.h"

#include "common/numbers.h"

namespace {

constexpr double kLeastRemainder = 0.001;  // mm; less goes to the last whole block

float LengthAlong(const RectF& rect, AxisDirection direction)
{
    return direction == ALONG_X ? rect.Width : rect.Height;
}

}  // namespace

bool BlockGrid::IsWorkable() const
{
    return columns > 0 && rows > 0 && columns <= kMostBlocks / rows;
}

bool BlockGrid::Holds(BlockPos block) const
{
    return block.column >= 0 && block.column < columns && block.row >= 0 && block.row < rows;
}

BlockPos BlockGrid::At(int place) const
{
    place = std::clamp(place, 0, Count() - 1);
    const int perLine = byColumns ? rows : columns;
    const int line = place / perLine;
    const int index = line % 2 == 0 ? place % perLine : perLine - 1 - place % perLine;
    return byColumns ? BlockPos{line, index} : BlockPos{index, line};
}

int BlockGrid::PlaceOf(BlockPos block) const
{
    const int perLine = byColumns ? rows : columns;
    const int line = byColumns ? block.column : block.row;
    const int index = byColumns ? block.row : block.column;
    return line * perLine + (line % 2 == 0 ? index : perLine - 1 - index);
}

BlockLine::BlockLine(const RectF& area, AxisDirection direction, double pitch, int count)
    : heading(Heading(direction)), start(direction == ALONG_X ? area.X : area.Y),
      length(LengthAlong(area, direction)), pitch(pitch), count(count)
{
}

double BlockLine::CenterOf(int index) const
{
    return start + heading * (index == count - 1 ? (length + index * pitch) / 2 : pitch / 2 + index * pitch);
}

double BlockLine::StepAfter(int index) const
{
    return index == count - 2 ? (length - index * pitch) / 2 : pitch;
}

// The first block's centre lies half a gap out, and every step adds a whole one. A lone block is not stepped
// to, and stays in the middle.
double BlockLine::ReachedCenterOf(int index, double gap) const
{
    return CenterOf(index) + (count > 1 ? heading * gap * (index + 0.5) : 0);
}

float Division::Pitch(const RectF& extent, AxisDirection direction) const
{
    if (IsBySize())
        return direction == ALONG_X ? FixedX : FixedY;
    return LengthAlong(extent, direction) / static_cast<float>(Count(extent, direction));
}

int Division::Count(const RectF& extent, AxisDirection direction) const
{
    if (!IsBySize())
        return direction == ALONG_X ? CUTX : CUTY;
    const float length = LengthAlong(extent, direction), size = Pitch(extent, direction);
    // The quotient in double, as the remainder is exact: in single precision 197 / 19.7 rounds up to 10
    // whole blocks while 19.7 mm remains, and the grid would gain a row of no height.
    return TruncateToInt(std::trunc(double(length) / size) +
                         (std::fmod(length, size) >= kLeastRemainder ? 1.0 : 0.0));
}

double UsableField(double fieldSize)
{
    return std::trunc(fieldSize * 0.95 / 10) * 10;
}
