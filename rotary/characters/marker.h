#pragma once

#include "frame/mode_marker.h"
#include "frame/pulse_carry.h"
#include "rotary/characters/characters.h"

// What the ring and text markers share: each turns a round part from item to item, and marks the item with
// its centre on the field's origin along the direction of the turn.
class CCharacterMarker : public CModeMarker {
protected:
    struct Setup {
        int axis = 0;
        float diameter = 0;  // mm
        int autoZero = 0;
        const wchar_t* dialogTitleKey = L"";
        UINT totalPulseMessage = 0;
    };

    CCharacterMarker(CParaMgr* paraMgr, int qrdParIndex, tagMarkCtlData* control, const Setup& setup);

    // Here and below, false ends the run at once, without the steps of its end.
    virtual bool MarkShape(const Shapes& shapes, size_t index) = 0;
    // How far the part is turned for the first item of a pass, in mm from the origin.
    virtual float FirstWay(const RectF& item) const = 0;
    virtual bool AnnounceItem(const CharCenterRec&) { return true; }

    bool MarkDocuments();
    // True when no item comes before this shape in the pass: its first item turns from the field's origin.
    static bool StartsPass(const Shapes& shapes, size_t index);
    // Carries out an action object where it stands, with no turn of its own.
    void RunActionObject(const Shapes& shapes, CBaseShape& shape);
    // Sorts the items that leave a mark into the order in which they come under the lens.
    void PutInOrder(Characters& items) const;
    bool MarkItems(Characters& items, bool startsPass);
    void MarkItem(tagMarkDataPar& item, const CharCenterRec& center);
    bool EndShape();  // tells the dialog how far the part has turned
    void CenterInField(PathSet& lines, const CharCenterRec& center) const;

    // A way is a length on the part's surface, positive where a forward turn leads.
    double Pulses(double way) const;
    double GapPulses() const { return Pulses(m_axis.EAX_GAPCOMPENSATE); }
    double GoTo(const CharCenterRec& center);  // the way there from the last centre, which it becomes
    void TurnTo(const CharCenterRec& center);  // forward, by a signed count
    // To the first item of a shape: from the origin when it starts the pass, else from the last item.
    void TurnToShape(const tagMarkDataPar& item, const CharCenterRec& center, bool startsPass);
    void TurnEitherWay(double way, double extraPulses = 0);  // by a count and a direction
    void ShowTurn() { ShowAngle(m_setup.axis, m_pass.total); }
    double PassTotal() const { return m_pass.total; }

private:
    struct Pass {
        double total = 0;  // pulses that have really been turned
        PulseCarry carry;
        tagPOINTF lastCenter;
    };

    bool MarkPass(const Shapes& shapes);
    void TurnOn(double pulses);

    const Setup m_setup;
    const tagAxisRow m_axis;  // a copy: the ring dialog's order box stays live during a run
    Pass m_pass;
    float m_fTotalPulse = 0;
};
