#pragma once

#include "frame/mode_marker.h"
#include "xytable/move/settings.h"

// Drives the table from position to position of a plan, and marks each position's document there.
class CMoveMarker : public CModeMarker {
public:
    CMoveMarker(CParaMgr* paraMgr, int qrdParIndex, tagMarkCtlData* control);

    int SendMarkData() override;

private:
    struct TableAxis {
        AxisDirection direction = ALONG_X;
        int index = 0;
        tagAxisRow row;
        float& position;        // mm; where the table really stands
        float passStart = 0;    // and where it stood when the pass began
        float planned = 0;      // the last position, in the plan's coordinates
        double passPulses = 0;  // moved in this pass, with their sign
    };

    TableAxis AxisAlong(AxisDirection direction, float position) const;
    bool FollowObject(const CCfgAxit& object, double pulses) override;
    void FindDocuments();
    // The card's own: its pulse count tells how far a broken-off move has gone.
    tagAxisState StateOf(const TableAxis& axis);

    // These are false when a limit switch or a text has broken the run off; a stop leaves them true.
    bool RunPasses();
    bool RunPass();
    bool Visit(int item);
    bool MarkShapes(const Shapes& shapes);
    bool Advance(TableAxis& axis, float target);
    bool ReturnTo(TableAxis& axis, float start);
    bool MoveTo(TableAxis& axis, float position, double pulses, bool positive);
    bool HomeMovedAxes();

    void ReportPass(bool anotherFollows);

    const tagMoveMarkCtlData& m_ctl;
    TableAxis m_x, m_y;
    std::vector<const tagDocShape*> m_itemDocs;  // null where the run lacks a position's document
    bool m_textFailed = false;
};
