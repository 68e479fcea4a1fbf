/*
 * Sets a ruler's starting values, tells whether its lines run downwards, and turns a ring's ticks
 * when its axis changes.
 */
#include "ruler/ruler.h"

#include <algorithm>

namespace {

// Subtracting from zero, unlike negating, never gives -0.
void QuarterTurn(float& x, float& y, int towards)
{
    // Both new values are worked out before either is stored. Towards Y, (3, 2) becomes (-2, 3);
    // the other way brings it back.
    std::tie(x, y) = towards == ALONG_Y ? std::pair(0 - y, x) : std::pair(y, 0 - x);
}

}  // namespace

Ruler::Ruler()
{
    array.bEnabled = false;
    array.iDirection = 1;
    array.nCountX = array.nCountY = 1;
    array.fDistenceX = 0;
    array.fDistenceY = 10;
    array.iDirectionBase = 0;  // neither way of measuring has been chosen
}

bool Ruler::CountsDown() const
{
    return std::ranges::any_of(conditions, [](const tagSupRulerTickCont& cond) {
        return cond.TYPE == TICK_LINE && cond.TICKPOSINC < 0;
    });
}

// Each call turns a ring's ticks by a quarter, so call it only when the axis really changes.
void Ruler::ChangeCylinderAxis(int axis)
{
    CYLINDER_AXIS = axis;
    if (RULERTYPE != RULER_RING)
        return;
    for (tagSupRulerTickCont& cond : conditions) {
        if (cond.TYPE >= TICK_LINE && cond.TYPE <= TICK_VECTOR_FILE)
            QuarterTurn(cond.TICKPNTSTARTX, cond.TICKPNTSTARTY, axis);
        if (cond.TYPE == TICK_LINE)
            QuarterTurn(cond.TICKPNTENDX, cond.TICKPNTENDY, axis);
    }
}
