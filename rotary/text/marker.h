#pragma once

#include "rotary/characters/marker.h"
#include "rotary/rot_mark_ctl_data.h"

class CExeAxi;
struct CCfgAxit;

// Marks texts character by character round a cylinder, and runs the axis-move objects between them.
class CRotTextMarker : public CCharacterMarker {
public:
    CRotTextMarker(CParaMgr* paraMgr, int qrdParIndex, tagMarkCtlData* control);

    int SendMarkData() override;  // 1 when the run met an axis-move object and may not move

    // Whether the red light finds a character or a shape among these that it can show.
    static bool HasRedLightItem(const Shapes& shapes);

private:
    static Setup SetupOf(const RotMarkCtlData& ctl);

    bool MarkShape(const Shapes& shapes, size_t index) override;
    float FirstWay(const RectF& item) const override;

    bool MarkItemByItem(CBaseShape& shape, bool startsPass);
    static Characters CharactersOf(const CFonts& text, bool forRedLight);
    Characters WholeShape(CBaseShape& shape);
    void ShowUntilStopped(CBaseShape& shape, tagMarkDataPar& item, const CharCenterRec& center);
    bool RunAxisObject(const CExeAxi& shape);
    bool MoveObjectAxis(const CCfgAxit& object);
    bool HomeObjectAxis(int axis);

    bool m_refusedAxisObject = false;
};
