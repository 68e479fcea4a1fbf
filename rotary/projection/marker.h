#pragma once

#include "frame/mode_marker.h"
#include "rotary/projection/settings.h"

// Marks a flat drawing onto a cylinder that stands still.
class CProjectMarker : public CModeMarker {
public:
    using CModeMarker::CModeMarker;

    int SendMarkData() override;

private:
    bool MarkPass(const Shapes& shapes);
    void MarkProjected(std::vector<tagPathData>& paths);
    void TraceUntilStopped(const Shapes& shapes, CBaseShape* shape);
    void Project(std::vector<tagPathData>& paths) const;

    const ProjectMarkCtlData& m_ctl = static_cast<ProjectMarkCtlData&>(*m_pCtlData);
};
