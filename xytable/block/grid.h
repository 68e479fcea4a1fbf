#pragma once

#include "common/mark_records.h"

constexpr int kMostBlocks = 50000;  // more can only come from a slip of the finger or a damaged file

// Columns count from the left, rows from the top.
struct BlockPos {
    int column = 0, row = 0;

    int Along(AxisDirection direction) const { return direction == ALONG_X ? column : row; }
    bool operator==(const BlockPos&) const = default;
};

// The blocks of a grid in serpentine order: the first line forward, each further line the other way.
struct BlockGrid {
    int columns = 1, rows = 1;
    bool byColumns = false;

    int Along(AxisDirection direction) const { return direction == ALONG_X ? columns : rows; }
    bool IsWorkable() const;  // it has blocks, and not too many; all that follows needs that
    int Count() const { return columns * rows; }
    bool Holds(BlockPos block) const;

    BlockPos At(int place) const;  // beyond either end, the block at that end
    int PlaceOf(BlockPos block) const;
    int IndexOf(BlockPos block) const { return block.column + block.row * columns; }  // in reading order
};

// The drawing's coordinate rises with the column, but falls with the row.
constexpr int Heading(AxisDirection direction)
{
    return direction == ALONG_X ? 1 : -1;
}

// The row or column of blocks that divides one side of a rectangle. The last block takes what is left.
struct BlockLine {
    BlockLine(const RectF& area, AxisDirection direction, double pitch, int count);

    double CenterOf(int index) const;
    double StepAfter(int index) const;  // from that block's centre to the next one's
    // Where a run from the first block brings the field for that block, when each step is longer by `gap`.
    double ReachedCenterOf(int index, double gap) const;

    int heading = 1;
    double start = 0, length = 0, pitch = 0;  // mm
    int count = 1;
};

// How the operator has the drawing divided.
struct Division {
    enum SplitType { BY_SIZE, EQUAL_PARTS };

    int SPLITTYPE = BY_SIZE;
    float FixedX = 50, FixedY = 50;  // mm
    int CUTX = 2, CUTY = 2;

    bool IsBySize() const { return SPLITTYPE == BY_SIZE; }
    float Pitch(const RectF& extent, AxisDirection direction) const;
    int Count(const RectF& extent, AxisDirection direction) const;
};

// The largest block that a lens may be given: 95 % of its field, in whole centimetres.
double UsableField(double fieldSize);
