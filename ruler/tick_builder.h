#pragma once

#include "ruler/ruler.h"

enum class Layout {
    Mark,  // every tick at its position along X or Y; a disk's upright, with its angle for X and its
           // distance from the centre for Y
    Draw,  // the ruler as it will look; a disk is round, which the generator makes of its mark layout
};

// Makes the shapes of one condition's ticks.
class TickBuilder {
public:
    using Shape = std::unique_ptr<CBaseShape>;

    TickBuilder(const Ruler& ruler, const tagSupRulerTickCont& cond, Layout layout);

    const tagSupRulerTickCont& Condition() const { return m_cond; }
    bool LacksItsFile() const { return m_cond.TYPE == TICK_VECTOR_FILE && !m_vectorFile; }
    // 0 for an unknown kind of tick, and when the vector file does not load.
    int TickCount() const;
    // Null when its fill cannot be made.
    Shape Build(int tick) const;
    // Where a tick stands along the ruler: the point that it is placed from; on a disk, its angle.
    float Position(int tick) const;

private:
    enum class Course { AlongX, AlongY, Disk };

    static Course CourseOf(const Ruler& ruler);

    Shape BuildLine(int tick) const;
    Shape BuildValue(int tick) const;
    Shape BuildText(int tick) const;
    Shape BuildVector(int tick) const;

    Polyline LinePoints(int tick) const;
    tagPOINTF Place(int tick) const;
    std::unique_ptr<CFonts> NewText(const CString& text, tagPOINTF anchor) const;
    void TiltText(CFonts& text) const;
    bool IsTilted(float angle) const;
    void TurnIntoPlace(CBaseShape& shape, tagPOINTF pivot) const;
    FILLED_PARS FillSettings() const;
    bool FillText(CFonts& text) const;
    Shape Filled(Shape shape) const;

    const tagSupRulerTickCont& m_cond;
    const Layout m_layout;
    const Course m_course;
    const bool m_straight;
    const float m_radius;
    Shape m_vectorFile;  // read once; each tick is a copy
};

tagPOINTF CenterOf(const CBaseShape& shape);
