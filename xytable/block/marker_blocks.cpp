/*
 * Marks one pass over the grid and supplies the block marking that large shapes share. MarkGrid
 * walks the places in order; MarkShapeBlock cuts the paths to the block's window and passes each
 * piece to MarkCut, which shifts it to the field's centre and marks it. The answer about the next
 * block comes back to MarkGrid and decides whether the table travels at once or only notes the
 * step.
 */
#include "xytable/block/marker.h"

bool CBlockMarker::MarkGrid(MarkData data)
{
    const BlockCutter cutter(std::move(data));
    const BlockGrid grid = m_ctl.Grid();
    const int first = grid.PlaceOf(m_ctl.CurrentBlock());
    // With 12 blocks and place 4 current, places 4 to 11 are marked; red light or a lone block
    // ends at 4.
    const int last = IsRedLight() || m_ctl.MarkBlkAlone ? first : grid.Count() - 1;

    // Tells of the block that is about to be marked. The first one is announced without a look at
    // its paths.
    bool hasPaths = true;
    for (int place = first; place <= last && !Stopped(); ++place) {
        const BlockPos block = grid.At(place), next = grid.At(std::min(place + 1, last));
        if (hasPaths)
            AnnounceBlock(block);
        hasPaths = MarkShapeBlock(cutter, grid, block, next);
        Flush();
        if (place < last && !Stopped() && !StepOrOwe(block, next, hasPaths))
            return false;
    }
    if (!IsRedLight()) {
        ShowStatus(kDone);
        Flush();
    }
    return true;
}

void CBlockMarker::AnnounceBlock(BlockPos block)
{
    ShowStatus(Format(IsRedLight() ? L"红光显示第%d组分块...\r\n" : L"正在标刻第%d组分块...\r\n",
                      m_ctl.Grid().IndexOf(block) + 1));
    ShowBlock(block);
}

bool CBlockMarker::MarkShapeBlock(const BlockCutter& cutter, const BlockGrid& grid, BlockPos block,
                                  BlockPos next)
{
    // The table's steps follow the record, so they too are made in the snapped size from here on.
    m_ctl.BlkSizeX = Snapped(static_cast<float>(m_ctl.BlkSizeX));
    m_ctl.BlkSizeY = Snapped(static_cast<float>(m_ctl.BlkSizeY));

    // Without a grid, MarkLargeShapes must have set m_rcData before this.
    const RectF& area = m_ctl.IsGrid() ? m_ctl.ExtentRect : m_rcData;
    const BlockWindow window = WindowOf(m_ctl, area, grid, block);
    const BlockCutter::Style redStyle = m_pQrdPar->redLight.OUTLINETYPE == OUTLINE_PATHS
                                            ? BlockCutter::ForRedPaths
                                            : BlockCutter::ForRedFrame;
    cutter.Cut(window, IsRedLight() ? redStyle : BlockCutter::ForMarking, [&](tagPathData& path) {
        if (!Stopped())
            MarkCut(path, window, grid, block);
        return !Stopped();
    });
    ParkBeam(window.window, false);
    return !IsRedLight() && cutter.HasPathsIn(WindowOf(m_ctl, area, grid, next));
}

void CBlockMarker::MarkCut(tagPathData& path, const BlockWindow& window, const BlockGrid& grid,
                           BlockPos block)
{
    // The pen comes first, so a path without lines still brings its pen.
    UsePen(path.nPen);
    if (path.lines.empty())
        return;

    if (m_ctl.IsGrid() && m_ctl.EnableBLKPar) {
        // Calibrated blocks have their own row of parameters and skip the shift and skew below.
        PlaceCalibrated(path.lines, window, m_ctl.BlkPar.Row(grid.IndexOf(block)));
    } else {
        const tagPOINTF center = Center(m_ctl.IsGrid() ? window.cell : window.window);
        MoveCenterToPoint(path.lines, center.x, center.y, block);
    }
    MarkOnePath(path);
    if (!IsRedLight() && m_pQrdPar->ports.LeakPro)
        SetMoDelay(false);
}

// Axes that are not quite square drift sideways: along X with every row, along Y with every column.
void CBlockMarker::MoveCenterToPoint(PathSet& paths, double x, double y, BlockPos block) const
{
    // In row 3 a compensation of 0.02 shifts the points by 0.06 along X.
    const float skewX = static_cast<float>(block.row) * m_x.row.EAX_DISLOCCOMPENSATE;
    const float skewY = static_cast<float>(block.column) * m_y.row.EAX_DISLOCCOMPENSATE;
    for (Polyline& line : paths)
        for (tagPOINTF& point : line)
            point = {static_cast<float>(point.x - x) + skewX, static_cast<float>(point.y - y) + skewY};
}
