/*
 * Moves the XY table and keeps account of where it stands. Distances in the drawing become signed
 * pulses; moves to a block are checked against the travel before they are sent, and then booked in
 * `sent`, from which the position and the way back are worked out. MoveToFirst shifts the origin
 * instead, steps to empty blocks pile up in `owed`, and GoBack settles the account at the end of a
 * pass. A false from Arrive means that a limit was hit.
 */
#include "frame/checks.h"
#include "frame/direction_flags.h"
#include "xytable/block/marker.h"
#include "xytable/table_homing.h"

#include <cmath>
#include <utility>

namespace {

constexpr double kLeastDistance = 0.001;  // mm
constexpr double kLeastPulses = 0.001;

constexpr std::array<int, 2> kPositive = {TableFlag(ALONG_X, true), TableFlag(ALONG_Y, true)};
constexpr std::array<int, 2> kNegative = {TableFlag(ALONG_X, false), TableFlag(ALONG_Y, false)};

}  // namespace

CBlockMarker::TableAxis CBlockMarker::AxisAlong(AxisDirection direction) const
{
    const int index = m_ctl.AxisAlong(direction);
    // The row is a copy, but the origin is a reference into the control record, so setting it
    // changes the record.
    return {direction, index, m_pQrdPar->axes.at(index), m_ctl.Sign(direction), m_ctl.Now(direction)};
}

bool CBlockMarker::CheckXCoord(double& position, double step, double lowest, double highest) const
{
    return CheckCoord(m_x, position, step, lowest, highest);
}

bool CBlockMarker::CheckYCoord(double& position, double step, double lowest, double highest) const
{
    return CheckCoord(m_y, position, step, lowest, highest);
}

bool CBlockMarker::CheckCoord(const TableAxis& axis, double& position, double step, double lowest,
                              double highest) const
{
    // With a sign of -1, a position of 100 and a step of 20 give the target 80, and the table's
    // coordinate -80 is held against the limits.
    const double target = position + axis.sign * step;  // the field's, over the drawing
    const bool allowed = RequireWithinTravel(axis.direction, axis.sign * target, lowest, highest);
    if (allowed)
        position = target;
    return allowed;
}

bool CBlockMarker::MayTravel(const TableAxis& axis, double distance, const CString& status)
{
    double position = axis.Position();
    // CheckCoord multiplies by the sign again, so the two cancel and the distance is added as it
    // is. Only the local copy of the position changes.
    if (CheckCoord(axis, position, axis.sign * distance, axis.row.EAX_MINCOORD, axis.row.EAX_MAXCOORD))
        return true;
    ShowStatus(status);
    return Fail();
}

double CBlockMarker::StepLength(const TableAxis& axis, const BlockLine& line, BlockPos from,
                                BlockPos to) const
{
    // The lower index counts in both directions: from 3 to 2 is as long as from 2 to 3. Callers
    // add the heading.
    return line.StepAfter(std::min(from.Along(axis.direction), to.Along(axis.direction))) +
           m_ctl.Gap(axis.row);
}

bool CBlockMarker::MoveToCurBlk()
{
    const auto center = [this](const TableAxis& axis) {
        const BlockLine line(m_ctl.ExtentRect, axis.direction, m_ctl.BlockSize(axis.direction),
                             m_ctl.Grid().Along(axis.direction));
        return line.ReachedCenterOf(m_ctl.CurrentBlock().Along(axis.direction), m_ctl.Gap(axis.row));
    };
    return MoveToFirst(center(m_x), center(m_y));
}

// False at the end of the travel as well.
bool CBlockMarker::MoveToFirst(double x, double y)
{
    // Measured from the origin alone, so `sent` must still be zero here.
    const double dx = x - m_x.origin, dy = y - m_y.origin;
    if (!MayTravel(m_x, dx, kAtLimit) || !MayTravel(m_y, dy, kAtLimit))
        return false;
    ShowStatus(L"移动至第一块中心位置...");
    // A way too short to be sent still sets the origin below.
    if (std::abs(dx) > kLeastDistance || std::abs(dy) > kLeastDistance)
        Move({m_x.index, m_y.index}, {m_x.PulsesFor(dx), m_y.PulsesFor(dy)}, kPositive);
    m_x.origin = x;
    m_y.origin = y;
    return Arrive();
}

bool CBlockMarker::MoveBy(double dx, double dy)
{
    ShowStatus(kMoving);
    // The travel is not checked here; callers ask MayTravel for both axes first.
    Move({m_x.index, m_y.index}, {m_x.PulsesFor(dx), m_y.PulsesFor(dy)}, kPositive);
    m_x.sent += m_x.PulsesFor(dx);
    m_y.sent += m_y.PulsesFor(dy);
    return Arrive();
}

// Between neighbours of the grid. Without `travel` the step is only noted, and made together with a later
// one.
bool CBlockMarker::StepOrOwe(BlockPos from, BlockPos to, bool travel)
{
    TableAxis& stepping = from.row == to.row ? m_x : m_y;
    const AxisDirection direction = stepping.direction;
    const BlockLine line(m_ctl.ExtentRect, direction, m_ctl.BlockSize(direction),
                         m_ctl.Grid().Along(direction));
    const int heading = line.heading * (to.Along(direction) - from.Along(direction));
    // With blocks 2 and 3 empty and steps of 100 mm, first 100 and then 200 are owed, and the step
    // to block 4 sends all 300 in one move.
    stepping.owed += stepping.PulsesFor(heading * StepLength(stepping, line, from, to));

    const bool toNextRow = direction == ALONG_Y && m_ctl.MAINDIR == ALONG_X;
    const auto axes = toNextRow ? std::array{&m_y, &m_x} : std::array{&m_x, &m_y};
    // Checked even when nothing is to be sent, so the run ends as soon as the owed way leads out
    // of the travel.
    for (const TableAxis* axis : axes)
        if (!MayTravel(*axis, axis->DistanceOf(axis->owed), kAtLimit))
            return true;

    ShowStatus(kMoving);
    for (TableAxis* axis : axes) {
        // Taking the debt also clears it; without travel it stays for a later step.
        if (const double pulses = travel ? std::exchange(axis->owed, 0) : 0;
            std::abs(pulses) > kLeastPulses) {
            Move(axis->index, pulses, kPositive[axis->direction]);
            axis->sent += pulses;
        }
    }
    return Arrive();
}

// Between the blocks of large shapes. Here the flag, not the count, carries the direction.
bool CBlockMarker::Step(TableAxis& axis, double length, int heading)
{
    if (!MayTravel(axis, heading * length, kAtLimit))
        return true;
    ShowStatus(kMoving);
    // The two signs cancel, so a positive length gives a positive count. Sign -1 with heading -1
    // sets the positive flag, and `sent` rises to match.
    Move(axis.index, axis.sign * axis.PulsesFor(length), TableFlag(axis.direction, axis.sign == heading));
    axis.sent += axis.PulsesFor(heading * length);
    return Arrive();
}

// Leaves the axes as the next pass needs them: nothing sent or owed, and their origin where they stand.
bool CBlockMarker::GoBack()
{
    if (Stopped() || IsRedLight() || (m_ctl.IsGrid() && m_ctl.MarkBlkAlone))
        return true;

    const auto settle = [](TableAxis& axis, double position) {
        axis.origin = position;
        // Steps still owed never reached the table, so they are dropped and not undone.
        axis.sent = axis.owed = 0;
    };
    if (m_ctl.BackType == BACK_TO_HOME) {
        ShowStatus(L"回零...");
        const HomingGuard homingX(m_pQrdPar->axes[m_x.index]), homingY(m_pQrdPar->axes[m_y.index]);
        Move({m_x.index, m_y.index}, {HomingPulses(m_x.row), HomingPulses(m_y.row)},
             {TableHomingFlag(ALONG_X, m_x.row), TableHomingFlag(ALONG_Y, m_y.row)});
        settle(m_x, 0);
        settle(m_y, 0);
    } else if (m_ctl.BackType == BACK_TO_START) {
        ShowStatus(L"回起始点...");
        // At 2000 pulses per mm and a sign of -1, an origin of 100, a start at 0 and 20 mm sent
        // make -40000 - 200000 = -240000 pulses. That is the whole way of 120 mm, and the negative
        // flags turn it round.
        Move({m_x.index, m_y.index},
             {m_x.sent + m_x.PulsesFor(m_x.origin - m_ctl.STARTX),
              m_y.sent + m_y.PulsesFor(m_y.origin - m_ctl.STARTY)},
             kNegative);
        settle(m_x, m_ctl.STARTX);
        settle(m_y, m_ctl.STARTY);
    } else {
        // Position() is worked out before settle clears `sent`. Nothing moves, so there is nothing
        // to wait for.
        settle(m_x, m_x.Position());
        settle(m_y, m_y.Position());
        return true;
    }
    return Arrive();
}

bool CBlockMarker::Arrive()
{
    // The limit is asked for only once the motion is over.
    WaitForFinish();
    return !HitLimit(kTip);
}
