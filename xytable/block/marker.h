#pragma once

#include "frame/mode_marker.h"
#include "xytable/block/cutter.h"
#include "xytable/block/grouping.h"

struct tmarkData {
    int index = 0;
    tagMarkDataPar data;
};

struct tblockMarkDataPar {
    RectF rect;
    std::vector<tagMarkDataPar> shapes;
};

// Marks a drawing that is larger than the field, block by block or group by group, while the XY table carries
// the workpiece from one to the next.
class CBlockMarker : public CModeMarker {
public:
    CBlockMarker(CParaMgr* paraMgr, int qrdParIndex, tagMarkCtlData* control);

    int SendMarkData() override;

    // The table (marker_table.cpp). `step` is the table's own; `position` follows it if that is allowed.
    bool CheckXCoord(double& position, double step, double lowest, double highest) const;
    bool CheckYCoord(double& position, double step, double lowest, double highest) const;
    bool MoveToCurBlk();
    bool RedLightMoveToFirstBlk(double x, double y) { return MoveToFirst(x, y); }

    // Blocks (marker_blocks.cpp). True when `next` has something to mark.
    bool MarkShapeBlock(const BlockCutter& cutter, const BlockGrid& grid, BlockPos block, BlockPos next);
    void MoveCenterToPoint(PathSet& paths, double x, double y, BlockPos block = {}) const;

    // Groups (marker_groups.cpp). What is grouped leaves `shapes`; false when there are none.
    bool GetAllSmallShapeBlockDataMark(RectF limit, std::vector<tmarkData>& shapes,
                                       std::vector<tblockMarkDataPar>& groups) const;
    bool UnionRectF(const std::vector<RectF>& rects, RectF& result) const;

    // Exported, but nothing in the module calls them.
    static bool RectFsrcInRectFdest(const RectF& source, const RectF& target)
    {
        return FitsInto(source, target);
    }
    static double GetRectArea(const RectF& rect) { return AreaOf(rect); }

private:
    using MarkData = std::vector<tagMarkDataPar>;

    struct TableAxis {
        AxisDirection direction = ALONG_X;
        int index = 0;
        tagAxisRow row;
        int sign = -1;
        double& origin;   // mm; where the field stood when the pass began
        double sent = 0;  // pulses since then
        double owed = 0;  // pulses for empty blocks that have been passed over

        double PulsesFor(double distance) const { return row.EAX_PPR * (sign * distance) / row.EAX_LPR; }
        double DistanceOf(double pulses) const { return sign * pulses * row.EAX_LPR / row.EAX_PPR; }
        double Position() const { return origin + DistanceOf(sent); }
    };

    // Unless they say otherwise, the steps of a run are false when it is to be broken off on the spot. A stop
    // or the end of the travel leaves them true, and the run then comes to its orderly end.
    bool MarkDocument(const tagDocShape& doc);
    bool RunPass(const Shapes& shapes);
    bool PrepareData(const Shapes& shapes, MarkData& data);
    bool FinishPass(int& passesDone);  // true when another follows
    void ShowStatus(const CString& text);
    void ShowBlock(BlockPos block);
    void UsePen(int index);
    void Flush();

    TableAxis AxisAlong(AxisDirection direction) const;
    bool CheckCoord(const TableAxis& axis, double& position, double step, double lowest,
                    double highest) const;
    // False, with the run stopped and `status` shown, when the field would leave the travel.
    bool MayTravel(const TableAxis& axis, double distance, const CString& status);
    double StepLength(const TableAxis& axis, const BlockLine& line, BlockPos from, BlockPos to) const;
    bool MoveToFirst(double x, double y);
    bool MoveBy(double dx, double dy);
    bool StepOrOwe(BlockPos from, BlockPos to, bool travel);
    bool Step(TableAxis& axis, double length, int heading);
    bool GoBack();
    bool Arrive();

    bool MarkGrid(MarkData data);
    void AnnounceBlock(BlockPos block);
    void MarkCut(tagPathData& path, const BlockWindow& window, const BlockGrid& grid, BlockPos block);

    RectF BoundsOf(const MarkData& data) const;
    void ShowFrame(const MarkData& data);
    bool MarkByShapes(MarkData data);
    bool MarkGroups(std::vector<tblockMarkDataPar>& groups, tagPOINTF& center);
    void MarkGroupPaths(std::vector<tagPathData>& paths, tagPOINTF center);
    bool MarkLargeShapes(MarkData data, tagPOINTF center);
    bool MarkLargeBlocks(const BlockCutter& cutter, const BlockLine& columns, const BlockLine& rows);

    static constexpr wchar_t kMoving[] = L"移动...", kAtLimit[] = L"到达限位...", kDone[] = L"已完成标刻...";

    tagBlockMarkCtlData& m_ctl;
    TableAxis m_x, m_y;
    RectF m_rcData;  // round the shapes that are too large for a group
    bool m_textFailed = false;
};
