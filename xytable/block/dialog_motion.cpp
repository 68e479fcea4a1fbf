/*
 * Moves the table on the operator's command: by a jog, to a block, to the start position or home.
 * Targets over the drawing are turned by Sign() into the table's own direction, checked against
 * the travel, converted to pulses and handed to StartMove with two functions, one that drives the
 * axes and one that cleans up afterwards. While the axes run, a timer keeps the shown position
 * current; both clean-up paths stop it before they take a last reading.
 */
#include "frame/direction_flags.h"
#include "xytable/block/dialog.h"
#include "xytable/table_homing.h"

#include <algorithm>

namespace {

constexpr UINT kPositionPollMs = 100, kHomingBoxMs = 2000;
// Used for moves along both axes at once, where the sign of the pulses carries the direction. A
// jog does the reverse, with the direction in the flag.
constexpr std::array<int, 2> kPositive = {TableFlag(ALONG_X, true), TableFlag(ALONG_Y, true)};

// Single precision, as the counts depend on it.
float PulsesFor(float distance, const tagAxisRow& row)
{
    // With EAX_PPR 1000 and EAX_LPR 5, a distance of 20 gives 1000 * 20 / 5 = 4000 pulses.
    // GetAxisStates applies the inverse, so the two must change together.
    return row.EAX_PPR * distance / row.EAX_LPR;
}

bool IsWithin(double position, float lowest, float highest)
{
    return position >= lowest && position <= highest;
}

bool RefuseTarget(AxisDirection direction)
{
    return Refuse(
        direction == ALONG_X ? L"IDS_MSG_TARGET_POINT_X_OVERFLOW" : L"IDS_MSG_TARGET_POINT_Y_OVERFLOW", kTip);
}

}  // namespace

// `position` is the field's over the drawing, `step` the table's own; the travel is the table's.
bool CDlgBlockMark::MyCheckXCoord(double position, float step, float lowest, float highest) const
{
    // With a sign of -1, a field position of -30 is 30 on the table, and a step of 20 leads to 50,
    // which is what the limits are compared with.
    return RequireWithinTravel(ALONG_X, m_ctl.Sign(ALONG_X) * position + step, lowest, highest);
}

bool CDlgBlockMark::MyCheckYCoord(double position, float step, float lowest, float highest) const
{
    return IsWithin(m_ctl.Sign(ALONG_Y) * position + step, lowest, highest);
}

// The arrows move the table itself, not the field over the drawing.
void CDlgBlockMark::Jog(AxisDirection direction, bool positive)
{
    if (!MayMoveTable())
        return;
    MOVEDIST = static_cast<float>(_wtof(GetDlgItem(kMoveDistance).GetWindowText()));
    const tagAxisRow row = Row(direction);
    const double target = m_ctl.Sign(direction) * m_ctl.Now(direction) + (positive ? MOVEDIST : -MOVEDIST);
    // The target is rounded to the precision of the limits, so that one lying exactly on a limit
    // is not refused for a stray digit of the double.
    if (!IsWithin(static_cast<float>(target), row.EAX_MINCOORD, row.EAX_MAXCOORD)) {
        RefuseTarget(direction);
        return;
    }

    const int axis = AxisAlong(direction);
    // Everything but `this` is captured by value, so the functions do not depend on locals of this
    // call.
    ThreadMoveAxis([=, pulses = PulsesFor(MOVEDIST, row)](
                       const AxisMover& mover) { mover.Move(axis, pulses, TableFlag(direction, positive)); },
                   [=, this] { return IsSwitchAhead(axis, positive); });
}

void CDlgBlockMark::StepThroughBlocks(int step)
{
    if (!MayGoToBlock())
        return;
    const BlockPos current = m_ctl.CurrentBlock();
    // A current block outside the grid leads to the first block, whatever the step. In a grid of 3
    // columns run by rows, the block at column 2, row 0 has place 2; one step on is place 3, which
    // At turns into column 2, row 1, as the second line runs backwards.
    GoToBlock(Grid().Holds(current) ? Grid().PlaceOf(current) + step : 0);
}

void CDlgBlockMark::OnBnClickedButtonMoveblk()
{
    const int place = m_blockList.GetCurSel();
    if (place < 0 || !MayGoToBlock())
        return;
    TakeCounts();
    UpdateData(false);
    GoToBlock(place);
}

// To where a run from the first block would mark that block, so that a run begun there does the same.
void CDlgBlockMark::GoToBlock(int place)
{
    const BlockGrid grid = Grid();
    const BlockPos block = grid.At(place);
    // For an extent from 0 to 100 along X, two columns of 50 and a gap of 1, the centres are 25.5
    // and 76.5: half a gap out for the first block, then a step of 51.
    const auto center = [&](AxisDirection direction) {
        return BlockLine(m_ctl.ExtentRect, direction, m_division.Pitch(m_ctl.ExtentRect, direction),
                         grid.Along(direction))
            .ReachedCenterOf(block.Along(direction), m_ctl.Gap(Row(direction)));
    };
    m_ctl.SetCurrentBlock(block);
    // Taken from the block rather than from `place`, which may lie past either end: in a grid of 6
    // blocks, place 6 is clamped by At and the selection stays at 5. Both members are set before
    // InitPaint, which draws them.
    m_nSelectedBlock = grid.PlaceOf(block);
    InitPaint();
    ThreadMoveTwoAxis(center(ALONG_X), center(ALONG_Y));
}

void CDlgBlockMark::OnBnClickedButtonBlkreset()
{
    if (MayGoToBlock())
        GoToBlock(0);
}

void CDlgBlockMark::OnBnClickedButtonBacktostartpos()
{
    if (!MayMoveTable())
        return;
    m_ctl.SetCurrentBlock({});
    InitPaint();
    ThreadMoveTwoAxis(m_ctl.STARTX, m_ctl.STARTY);
}

// An axis whose target lies outside its travel stays where it is; the other moves all the same.
void CDlgBlockMark::ThreadMoveTwoAxis(double x, double y)
{
    const tagAxisRow rowX = Row(ALONG_X), rowY = Row(ALONG_Y);
    const auto stepX = static_cast<float>(m_ctl.Sign(ALONG_X) * (x - m_ctl.NOWX));
    const auto stepY = static_cast<float>(m_ctl.Sign(ALONG_Y) * (y - m_ctl.NOWY));
    // RefuseTarget shows its message and yields false, so the flag ends up false for a refused
    // axis.
    const bool moveY =
        MyCheckYCoord(m_ctl.NOWY, stepY, rowY.EAX_MINCOORD, rowY.EAX_MAXCOORD) || RefuseTarget(ALONG_Y);
    const bool moveX =
        MyCheckXCoord(m_ctl.NOWX, stepX, rowX.EAX_MINCOORD, rowX.EAX_MAXCOORD) || RefuseTarget(ALONG_X);
    if (!moveX && !moveY)
        return;

    const std::array axes{m_ctl.AxisIdX, m_ctl.AxisIdY};
    // Both axes are always passed; one that was refused gets 0 pulses and so stays put.
    const std::array<double, 2> pulses{moveX ? PulsesFor(stepX, rowX) : 0,
                                       moveY ? PulsesFor(stepY, rowY) : 0};
    // Two axes may meet different switches, so a tripped one is accepted without asking which.
    ThreadMoveAxis([=](const AxisMover& mover) { mover.Move(axes, pulses, kPositive); }, [] { return true; });
}

// `isOnSwitch` says, when some limit switch is found tripped, whether it is one that this move can have met.
void CDlgBlockMark::ThreadMoveAxis(std::function<void(const AxisMover&)> move,
                                   std::function<bool()> isOnSwitch)
{
    // Comes first because its reading of the axes also renews m_strCurDev, which the next line
    // uses.
    FollowPosition();
    Manager().ClearCache(m_strCurDev);
    StartMove(
        [move = std::move(move)](const AxisMover& mover) {
            move(mover);
            return !mover.Stopped();
        },
        [this, isOnSwitch = std::move(isOnSwitch)](bool undisturbed) {
            KillTimer(kPositionTimer);
            SendMessageW(WM_UPDATE_CUR_POS);
            // Found out before the stop calls below but reported after them, so that no message
            // box holds them up. The switches are not looked at when the move was stopped.
            const bool hitLimit = undisturbed && LimitPositionCheck() && isOnSwitch();
            m_pMainFrame->SetStopMark(true);
            Manager().StopMark(L"", 1);
            if (hitLimit && !IsClosing())
                Refuse(L"IDS_MSG_LIMIT", kError);
        });
}

void CDlgBlockMark::OnBnClickedProcessBack()
{
    if (MayMoveTable() && RequireTableHoming())
        ThreadMoveAxisProcessToZero();
}

void CDlgBlockMark::ThreadMoveAxisProcessToZero()
{
    // Set before the move starts, so that UpdateMoveStateUI can tell homing from a plain move;
    // OnHomed clears it on success and failure alike.
    m_bHoming = true;
    FollowPosition();
    StartMove(
        [x = m_ctl.AxisIdX, y = m_ctl.AxisIdY](const AxisMover& mover) {
            // The guards are named so that they last until Move has returned; unnamed ones would
            // be gone before it began.
            const HomingGuard homingX(mover.Row(x)), homingY(mover.Row(y));
            return mover.Move(
                {x, y}, {HomingPulses(mover.Row(x)), HomingPulses(mover.Row(y))},
                {TableHomingFlag(ALONG_X, mover.Row(x)), TableHomingFlag(ALONG_Y, mover.Row(y))});
        },
        [this](bool succeeded) { OnHomed(succeeded); });
}

void CDlgBlockMark::OnHomed(bool succeeded)
{
    m_bHoming = false;
    KillTimer(kPositionTimer);
    SendMessageW(WM_UPDATE_CUR_POS);
    if (succeeded && std::ranges::all_of(Switches(), &tagAxisState::bHomed)) {
        // Cleared along with the shown position, as GetAxisStates adds new travel to these sums
        // and would otherwise bring the old position back at its next reading.
        m_pulses = {};
        SetCurPos(0, 0);
        m_ctl.SetCurrentBlock({});
        InitPaint();
    }
    ReportHoming(succeeded, kHomingBoxMs);
}

void CDlgBlockMark::FollowPosition()
{
    UpdateCurPos();
    SetTimer(kPositionTimer, kPositionPollMs);
}

void CDlgBlockMark::OnTimer(UINT id)
{
    if (id == kPositionTimer)
        UpdateCurPos();
    CTableDialog::OnTimer(id);
}
