#pragma once

#include "frame/homing.h"
#include "host/draw/action_shapes.h"
#include "host/mark/data_marker.h"
#include "platform/window.h"

// What the markers of all modes share. Everything here runs on the marking thread.
class CModeMarker : public CDataMarker {
public:
    using CDataMarker::CDataMarker;

    // 1 when an axis stands on a limit switch; the run has then failed and is stopped (marker_axes.cpp).
    int LimitPositionCheck();

protected:
    bool Stopped() const { return m_bStopMark; }
    bool IsRedLight() const { return m_pCtlData->bRedLight; }
    const std::vector<tagDocShape>& Docs() { return GetAdaptor()->GetDocs(); }

    // Ends the run as failed, so that it cannot show as finished. Always false.
    bool Fail();

    // Switches the marking output, or the red light's, off when it goes, unless the run has done so: so every
    // end of a run leaves it off, a failed one as well.
    class [[nodiscard]] OutputGuard {
    public:
        explicit OutputGuard(CModeMarker& marker) : m_marker(marker) {}
        OutputGuard(const OutputGuard&) = delete;
        ~OutputGuard() { m_marker.OutputOff(); }

    private:
        CModeMarker& m_marker;
    };

    // The output ports and the states around a run, a document and a pass.
    OutputGuard BeginRun();
    void EndRun();
    void OutputOn();
    void OutputOff();                          // only if it is on
    void SignalFinished();                     // the mark-end output, when the run has ended as finished
    void UseDocument(const tagDocShape& doc);  // its id and its pens
    void BeginDocument(const tagDocShape& doc);
    void EndDocument();
    void CountPart();
    // Counts the part and lets the axis settle. True when another pass follows.
    bool EndPass(int& passesDone, DWORD pauseMs = 0);
    // Marks each document that has shapes, pass after pass until EndPass ends them. False when a pass has
    // ended the run at once, without the steps of its end.
    bool MarkEachDocument(const std::function<bool(const Shapes&)>& markPass, DWORD pauseMs = 0);
    void Pause(DWORD milliseconds);  // a stop cuts it short
    // False, with the run failed, when the dialog of that title went away as the message was posted.
    bool PostToDialog(const CString& titleKey, UINT message, double value);

    // Pens. An index outside the table means pen 0.
    void SelectPen(int index);
    void SendPenIfChanged(int index);
    // Where the laser itself is the red light, the current pen is turned down by one of two rules.
    bool HasPulsedRedLight() const { return m_pQrdPar->usLaserType == kPulsedRedLightLaser; }
    void SetRedLightDutyByShare();
    void SetRedLightDutyToLimit();

    // Shapes. A text that cannot renew fails the run, and says so.
    bool RenewText(CBaseShape& shape);
    bool RenewVariableTexts(const Shapes& shapes);
    tagMarkDataPar GetShapeData(CBaseShape& shape, bool forRedLight = false);
    bool MarkOneShapeKeepText(const Shapes& shapes, CBaseShape* shape, int centerX = 0, int centerY = 0);
    void ParkBeam(const RectF& marked, bool execute);

    // Axes (marker_axes.cpp). After a stop only the way back is open. A count that the card cannot take, or a
    // move that the machine refuses, fails the run, since all that follows would land in the wrong place.
    void PreventLeak();  // before a move, on lasers that leak light
    bool Move(int axis, double pulses, int flag);
    bool Move(std::array<int, 2> axes, std::array<double, 2> pulses, std::array<int, 2> flags);
    bool MoveEvenIfStopped(int axis, double pulses, int flag);
    bool Home(int axis, double pulses, int flag);
    // Moves and waits. The result is what has really been turned, counted forward.
    double Turn(int axis, double pulses, TurnFlag flag = FORWARD);
    void TurnBack(int axis, double total);  // by what is left of `total` after whole revolutions
    void AutoZero(int axis, double total);  // as the axis's zero type says
    double AxisPosition(int axis);          // in pulses from home, once the card has done all it was given
    void ShowAxisPos(double value);
    void ShowAngle(int axis, double totalPulses);
    // After a move: true, with the operator told, when a limit switch has ended the run.
    bool HitLimit(const CString& caption = {});
    // The host carries out an axis-move object of the drawing itself. Before it does, the object is held to
    // what the module's own moves are: false, with the run failed and the operator told, where it is not.
    bool RequireAxisObjectHere(const CBaseShape& shape);
    // Where a marker keeps the table's position, it holds an object's move of `pulses` to the travel and
    // takes it into that position, so that the next move starts from where the object has left the table.
    virtual bool FollowObject(const CCfgAxit& /*object*/, double /*pulses*/) { return true; }
    // Ends the run as failed and says why, once a run: a failed run must never look finished.
    bool FailAndTell(const CString& key, const CString& caption = {});

private:
    bool HasOutputPort() const;
    bool HasPeriod() const;  // the current pen's
    bool Checked(bool moved);
    bool CanCount(double pulses);

    int m_nLastPen = -1;
    bool m_bFailureTold = false;
    bool m_bOutputOn = false;
};
