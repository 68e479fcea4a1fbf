#pragma once

#include "rotary/characters/marker.h"
#include "rotary/ring/settings.h"

// Marks a ring item by item. Its red light shows one item at a time, whichever the navigator asks for.
class CRotRingMarker : public CCharacterMarker {
public:
    CRotRingMarker(CParaMgr* paraMgr, int qrdParIndex, tagMarkCtlData* control);

    int SendMarkData() override;

private:
    struct RedItem {
        CBaseShape* shape = nullptr;
        tagMarkDataPar data;
        CharCenterRec center;
    };

    static Setup SetupOf(const RingMarkCtlData& ctl);

    bool MarkShape(const Shapes& shapes, size_t index) override;
    float FirstWay(const RectF& item) const override;
    bool AnnounceItem(const CharCenterRec& center) override;

    bool MarkText(CFonts& text, bool startsPass);
    bool MarkWholeShape(CBaseShape& shape);

    // The red light (red_light.cpp).
    bool RunRedLight();
    std::vector<RedItem> RedItemsOf(const Shapes& shapes);
    std::vector<tagPathData> RedPathsOf(RedItem item) const;
    void ShowWhileChosen(const RedItem& item, int index);

    const RingMarkCtlData& m_ctl;
};
