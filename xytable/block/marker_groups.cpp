/*
 * Marks a drawing by its shapes instead of a fixed grid. MarkByShapes parts them by size: those
 * that fit a block are gathered into groups, and the table carries each group's centre under the
 * field; the rest are cut into blocks laid over their common rectangle. A running centre, in the
 * drawing's coordinates, passes from group to group and on to the large shapes, so each way is
 * measured from where the last one ended. The red frame for this mode is drawn here too.
 */
#include "common/numbers.h"
#include "host/base/lang.h"
#include "xytable/block/marker.h"

namespace {

constexpr wchar_t kMarking[] = L"正在标刻...";

// A level or upright line has no thickness to divide, but still needs its one block.
BlockLine LineOfBlocks(const RectF& area, AxisDirection direction, double size)
{
    BlockLine line(area, direction, size, 1);
    // A length of 250 in blocks of 100 gives 2 + 1 = 3 blocks, and 200 gives exactly 2.
    line.count = std::max(TruncateToInt(line.length / size) + (std::fmod(line.length, size) != 0), 1);
    // A line shorter than a block takes its own length as pitch: 60 in blocks of 100 gives 60.
    line.pitch = std::min(size, line.length);
    return line;
}

// A free move gains the axis's gap once for every block's length of its way.
double Stretched(double distance, const tagAxisRow& row, double blockLength)
{
    // With a gap of 0.05 and blocks of 100, a way of 250 becomes 250.125. The sign of the distance
    // is kept.
    return (row.EAX_GAPCOMPENSATE / blockLength + 1) * distance;
}

}  // namespace

bool CBlockMarker::UnionRectF(const std::vector<RectF>& rects, RectF& result) const
{
    // A stop before the loop leaves the empty rectangle, and the return value is true even then.
    result = {};
    if (!Stopped())
        for (const RectF& rect : rects)
            UnionRectFSafe(result, rect, result);
    return true;
}

RectF CBlockMarker::BoundsOf(const MarkData& data) const
{
    std::vector<RectF> rects;
    for (const tagMarkDataPar& shape : data)
        rects.push_back(shape.rect);
    RectF bounds;
    UnionRectF(rects, bounds);
    return bounds;
}

// The drawing's top left corner comes under the field's centre, so the frame has half the field to use.
void CBlockMarker::ShowFrame(const MarkData& data)
{
    const RectF bounds = BoundsOf(data);
    const double half = UsableField(m_pQrdPar->lens.dFieldSize) / 2;
    // With half a field of 55 and blocks of 100 by 40, the frame is 55 by 40.
    tagPathData frame{
        .lines = {Outline({bounds.X, bounds.Y, static_cast<float>(std::min(half, m_ctl.BlkSizeX)),
                           static_cast<float>(std::min(half, m_ctl.BlkSizeY))})}};
    MoveCenterToPoint(frame.lines, bounds.X, bounds.Y);
    // The frame does not go through UsePen, so the duty is set here.
    SetRedLightDutyToLimit();
    if (!RedLightMoveToFirstBlk(bounds.X, bounds.Y))
        return;  // the frame would be drawn wherever the table stands
    ShowStatus(L"正在红光...");
    do
        MarkOnePath(frame);
    while (!Stopped());
}

bool CBlockMarker::GetAllSmallShapeBlockDataMark(RectF limit, std::vector<tmarkData>& shapes,
                                                 std::vector<tblockMarkDataPar>& groups) const
{
    if (shapes.empty())
        return false;
    // Kept in the order of `shapes`, because a group's members are indices into both.
    std::vector<RectF> bounds;
    for (const tmarkData& shape : shapes)
        bounds.push_back(shape.data.rect);

    constexpr int kGrouped = -1;
    for (const ShapeGroup& group : GroupShapes(bounds, limit, m_ctl, m_bStopMark)) {
        groups.push_back({group.rect, {}});
        for (int member : group.members) {
            groups.back().shapes.push_back(std::move(shapes[member].data));
            shapes[member].index = kGrouped;
        }
    }
    // Erased only after the loop, as the indices would shift otherwise. Shapes that a stop left
    // ungrouped stay.
    std::erase_if(shapes, [](const tmarkData& shape) { return shape.index == kGrouped; });
    return true;
}

bool CBlockMarker::MarkByShapes(MarkData data)
{
    const RectF limit{0, 0, static_cast<float>(m_ctl.BlkSizeX), static_cast<float>(m_ctl.BlkSizeY)};
    std::vector<tmarkData> small;
    MarkData large;
    for (tagMarkDataPar& shape : data) {
        if (FitsInto(shape.rect, limit))
            small.push_back({static_cast<int>(small.size()), std::move(shape)});
        else
            large.push_back(std::move(shape));
    }

    std::vector<tblockMarkDataPar> groups;
    // The result can be ignored: without small shapes there are no groups, and MarkGroups has
    // nothing to do.
    GetAllSmallShapeBlockDataMark(limit, small, groups);
    // This pass has not moved the table yet, so the origins are its position.
    tagPOINTF center{static_cast<float>(m_x.origin), static_cast<float>(m_y.origin)};
    if (!MarkGroups(groups, center))
        return false;
    if (!Stopped() && !large.empty() && !MarkLargeShapes(std::move(large), center))
        return false;
    Flush();
    return true;
}

// `center` is the point of the drawing that lies under the field's centre, before and after.
bool CBlockMarker::MarkGroups(std::vector<tblockMarkDataPar>& groups, tagPOINTF& center)
{
    for (tblockMarkDataPar& group : groups) {
        const tagPOINTF target = Center(group.rect);
        const double dx = Stretched(target.x - center.x, m_x.row, m_ctl.BlkSizeX);
        const double dy = Stretched(target.y - center.y, m_y.row, m_ctl.BlkSizeY);
        // Both axes are checked before either moves, so a refusal leaves the table where it is.
        // MayTravel has then stopped the run, and the loop ends without reporting a failure.
        if (Stopped() || !MayTravel(m_x, dx, L"到达X限位...") || !MayTravel(m_y, dy, L"到达Y限位..."))
            break;
        if (!MoveBy(dx, dy))
            return false;

        // The plain target, without the stretch: the gap only lengthens the move, while the next
        // way is measured in the drawing.
        center = target;
        ShowStatus(kMarking);
        for (tagMarkDataPar& shape : group.shapes) {
            MarkGroupPaths(shape.bOutlineFirst ? shape.outlines : shape.fills, center);
            MarkGroupPaths(shape.bOutlineFirst ? shape.fills : shape.outlines, center);
        }
        Flush();
    }
    return true;
}

void CBlockMarker::MarkGroupPaths(std::vector<tagPathData>& paths, tagPOINTF center)
{
    for (tagPathData& path : paths) {
        if (Stopped())
            return;
        // Shifts the points in place, so a list can be marked only once.
        MoveCenterToPoint(path.lines, center.x, center.y);
        UsePen(paths.front().nPen);
        MarkOnePath(path);
    }
}

bool CBlockMarker::MarkLargeShapes(MarkData data, tagPOINTF center)
{
    // MarkShapeBlock reads m_rcData as the area to divide, so it must be set before the blocks are
    // marked.
    m_rcData = BoundsOf(data);
    const BlockLine columns = LineOfBlocks(m_rcData, ALONG_X, m_ctl.BlkSizeX);
    const BlockLine rows = LineOfBlocks(m_rcData, ALONG_Y, m_ctl.BlkSizeY);
    // As a group's move: the way, not the size of the shapes, decides how often the gap is made up.
    const auto wayToFirst = [this](const TableAxis& axis, const BlockLine& line, float from) {
        return Stretched(line.CenterOf(0) - from, axis.row, m_ctl.BlockSize(axis.direction));
    };
    const double dx = wayToFirst(m_x, columns, center.x), dy = wayToFirst(m_y, rows, center.y);
    const CString refusal = Tr(L"IDS_MSG_LIMIT");
    if (Stopped() || !MayTravel(m_x, dx, refusal) || !MayTravel(m_y, dy, refusal))
        return true;
    return MoveBy(dx, dy) && MarkLargeBlocks(BlockCutter(std::move(data)), columns, rows);
}

// Always row by row, and with a stop at every block.
bool CBlockMarker::MarkLargeBlocks(const BlockCutter& cutter, const BlockLine& columns, const BlockLine& rows)
{
    const BlockGrid grid{columns.count, rows.count};
    for (int place = 0; place < grid.Count() && !Stopped(); ++place) {
        const BlockPos block = grid.At(place), next = grid.At(place + 1);
        ShowStatus(kMarking);
        // No block is passed over here, so the block itself stands in for the next one and the
        // answer is dropped.
        MarkShapeBlock(cutter, grid, block, block);
        Flush();
        if (next == block || Stopped())
            break;
        // Within a row the difference of the columns gives the heading, negative when the row runs
        // backwards. A change of row takes the fixed heading of the rows.
        const bool arrived =
            next.row == block.row
                ? Step(m_x, StepLength(m_x, columns, block, next), next.column - block.column)
                : Step(m_y, StepLength(m_y, rows, block, next), rows.heading);
        if (!arrived)
            return false;
    }
    ShowStatus(kDone);
    return true;
}
