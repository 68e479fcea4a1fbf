/*
 * Marks each document of a run while turning the part, in one of three ways chosen by RotType.
 * SendMarkData repeats the documents, MarkDocument picks the way, and every turn forward goes
 * through TurnOn, which adds to m_total. That sum is what the returns to the start undo, so no
 * turn may bypass it.
 */
#include "rotary/angle/marker.h"

#include "frame/action_objects.h"

// `control` must really be a RotAngleMarkCtlData and outlive the marker, which keeps a reference
// to it. The axis row is a copy; at() throws when the index does not exist. m_gapTurns is built
// from both, so they must stay declared before it.
CRotAngleMarker::CRotAngleMarker(CParaMgr* paraMgr, int qrdParIndex, tagMarkCtlData* control)
    : CModeMarker(paraMgr, qrdParIndex, control), m_ctl(static_cast<RotAngleMarkCtlData&>(*control)),
      m_axis(m_pQrdPar->axes.at(m_ctl.AxisId)), m_gapTurns(m_ctl.AngleGap, m_axis, m_ctl.bContinuous)
{
}

int CRotAngleMarker::SendMarkData()
{
    const OutputGuard output = BeginRun();
    const bool endless = m_ctl.bContinuous || IsRedLight();
    for (long long pass = 0; (endless || pass < m_ctl.nRepeat) && !Stopped(); ++pass)
        for (const tagDocShape& doc : Docs())
            if (!Stopped() && !MarkDocument(doc))
                return 0;
    // Takes back the one turn that red light may have made to its first shape.
    if (IsRedLight())
        TurnBack(m_ctl.AxisId, m_total);
    EndRun();
    return 0;
}

bool CRotAngleMarker::MarkDocument(const tagDocShape& doc)
{
    BeginDocument(doc);
    if (!doc.shapes.empty()) {
        m_nLastSentPen = -1;
        ShowAngle(m_ctl.AxisId, m_total);
        if (!IsRedLight() && !RenewVariableTexts(doc.shapes))
            return false;

        switch (m_ctl.RotType) {
        case ROT_BY_SHAPE: MarkByShapeAngles(doc.shapes); break;
        case ROT_EQUAL_STEPS: MarkInEqualSteps(doc.shapes); break;
        case ROT_FULL_CIRCLE: MarkAroundCircle(doc.shapes); break;
        }
        if (m_ctl.ToZero && !IsRedLight() && !Stopped())
            ReturnToStart();
    }
    EndDocument();

    if (IsRedLight() || Stopped())
        return true;
    // A counted run counts a document even when it is empty; a continuous one counts only
    // documents with shapes.
    if (!m_ctl.bContinuous)
        CountPart();
    else if (!doc.shapes.empty())
        CountOnce();
    return true;
}

void CRotAngleMarker::MarkByShapeAngles(const Shapes& shapes)
{
    for (CBaseShape* shape : shapes) {
        if (Stopped())
            return;
        if (m_mayTurn) {
            TurnOn(ShapeTurn(shape->m_fTurnAngle, m_axis));
            ShowAngle(m_ctl.AxisId, m_total);
        }
        // Red light repeats without end, so a turn at each shape would wind the part on and on;
        // after the first shape the flag stays false. When marking it stays true.
        m_mayTurn = !IsRedLight();
        MarkCentered(shapes, shape);
        ExeDataCmd(true);
    }
}

void CRotAngleMarker::MarkInEqualSteps(const Shapes& shapes)
{
    // The turn follows each shape, the last included: 3 shapes over 2 cycles at 10 degrees leave
    // the part 60 degrees on.
    for (int cycle = 0; cycle < m_ctl.nAngleCount; ++cycle) {
        for (CBaseShape* shape : shapes) {
            if (Stopped())
                return;
            MarkCentered(shapes, shape);
            if (!IsActionObject(*shape) && !IsRedLight())  // an object takes up no step
                TurnOn(m_gapTurns.Next());
            ExeDataCmd(true);
        }
    }
}

void CRotAngleMarker::MarkAroundCircle(const Shapes& shapes)
{
    // New for each document, so each one closes its own circle. With 1000 pulses and 3 marks the
    // steps add up to 1000, where rounding each alone would give 999.
    CircleSteps steps(m_ctl.CircleCount, m_axis);
    for (int i = 0; i < m_ctl.CircleCount && !Stopped(); ++i) {
        for (CBaseShape* shape : shapes)
            if (!Stopped())
                MarkOneShapeKeepText(shapes, shape);
        if (!IsRedLight())
            TurnOn(steps.Next());
        ExeDataCmd(true);
    }
}

void CRotAngleMarker::MarkCentered(const Shapes& shapes, CBaseShape* shape)
{
    if (!Stopped() && (m_ctl.AxisDir == ALONG_X || m_ctl.AxisDir == ALONG_Y))
        MarkOneShapeKeepText(shapes, shape, m_ctl.AxisDir == ALONG_X, m_ctl.AxisDir == ALONG_Y);
}

void CRotAngleMarker::TurnOn(double pulses)
{
    PreventLeak();
    // Adds what Turn reports rather than what was asked for.
    m_total += Turn(m_ctl.AxisId, pulses);
    ShowAxisPos(m_total);
}

void CRotAngleMarker::ReturnToStart()
{
    PreventLeak();
    TurnBack(m_ctl.AxisId, m_total);
    // Without this the next return would take the same pulses back again.
    m_total = 0;
}
