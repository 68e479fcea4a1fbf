#include "rotary/projection/marker.h"

#include "rotary/projection/projection.h"

int CProjectMarker::SendMarkData()
{
    const OutputGuard output = BeginRun();
    if (MarkEachDocument([this](const Shapes& shapes) { return MarkPass(shapes); }))
        EndRun();
    return 0;
}

bool CProjectMarker::MarkPass(const Shapes& shapes)
{
    for (CBaseShape* shape : shapes) {
        if (Stopped() || shape->GetShapeKind() == SHAPE_DELAY || shape->GetShapeKind() == SHAPE_ENCODER)
            continue;
        SelectPen(shape->GetPenIndex());
        if (!RenewText(*shape))
            return false;
        tagMarkDataPar data = GetShapeData(*shape);
        if (!data.HasPaths())
            continue;

        if (IsRedLight()) {
            TraceUntilStopped(shapes, shape);
        } else {
            MarkProjected(data.outlines);
            MarkProjected(data.fills);
        }
        if (!Stopped())
            ExeDataCmd(true);
    }
    return true;
}

void CProjectMarker::MarkProjected(std::vector<tagPathData>& paths)
{
    Project(paths);
    for (const tagPathData& path : paths)
        if (!Stopped())
            MarkOnePath(path);
}

void CProjectMarker::TraceUntilStopped(const Shapes& shapes, CBaseShape* shape)
{
    tagMarkDataPar red;
    GetRedPaths(shapes, shape, red.outlines, true);
    Project(red.outlines);
    SetRedLightDutyByShare();
    while (!Stopped())
        MarkShapeBasicData(shape, red);
}

void CProjectMarker::Project(std::vector<tagPathData>& paths) const
{
    const auto across = m_ctl.ProjectType == ALONG_X ? &tagPOINTF::y : &tagPOINTF::x;
    for (tagPathData& path : paths)
        for (Polyline& line : path.lines)
            for (tagPOINTF& point : line)
                point.*across = ProjectCoordOnCylinder(point.*across, m_ctl.FOCUS, m_ctl.DIAMETER);
}
