/*
 * Plays the part of a marking card: strokes, delays, parking and axis moves are queued as commands
 * and run one at a time, in the order of their tickets. In real time the card thread runs them and
 * waits as long as the work would take; at other paces they may run at once on the caller's
 * thread. Status, queue and interrupt counters are shared under m_mutex, and m_changed wakes the
 * waits that a stop, a new pace or a finished command may end. Events go to the observer under
 * g_reportMutex, which is taken before m_mutex.
 */
#include "host/machine/machine.h"

#include "common/numbers.h"
#include "platform/ui_thread.h"

#include <algorithm>
#include <cmath>
#include <utility>

using namespace std::chrono_literals;

namespace {

constexpr size_t kQueueDepth = 8;
constexpr auto kStrokeTime = 40ms;  // a marking path that takes longer is fired, and shown, in parts
constexpr auto kLineSettling = 100us;
constexpr auto kMoveTick = 5ms;
constexpr double kLongestWait = 86400;  // seconds; keeps absurd figures inside the clock's range

// The observer hears of one thing at a time, whichever device did it. Taken before a device's own mutex.
std::recursive_mutex g_reportMutex;

// A speed that is zero, negative or not finite gives no time at all, rather than an endless wait.
double SecondsFor(double way, double speed)
{
    return IsPositiveFinite(speed) ? std::min(way / speed, kLongestWait) : 0;
}

double Distance(tagPOINTF a, tagPOINTF b)
{
    return std::hypot(double(a.x) - b.x, double(a.y) - b.y);
}

double Length(const Polyline& line)
{
    double length = 0;
    for (size_t i = 1; i < line.size(); ++i)
        length += Distance(line[i - 1], line[i]);
    return length;
}

// One axis on its way.
struct Course {
    int axis = 0;
    double from = 0, to = 0, seconds = 0;

    Course(const Device::Leg& leg, double position) : axis(leg.order.axis), from(position)
    {
        // A flag other than 0 reverses the count: from 500, a relative 1000 then ends at -500. An
        // absolute one ends at -1000, and homing ends at 0 whatever the count.
        const double count = leg.order.flag == 0 ? leg.order.pulses : -leg.order.pulses;
        to = leg.order.homing ? 0 : leg.relative ? from + count : count;
        // However often a rotary axis has gone round, homing takes no longer than its count allows.
        const double way = std::abs(to - from);
        seconds = SecondsFor(leg.order.homing ? std::min(way, std::abs(count)) : way, leg.pulsesPerSecond);
    }

    double PositionAt(double time) const
    {
        // Only whole pulses of the way are covered: 10 pulses in 4 s stand at 2 after 1 s. A
        // course of no duration takes the first branch, which avoids dividing by zero.
        return time >= seconds ? to : from + std::trunc((to - from) * time / seconds);
    }
};

}  // namespace

Device::Device(CString devNo, Pace pace, MachineObserver* observer)
    : m_devNo(std::move(devNo)), m_observer(observer), m_pace(pace), m_cardThread(&Device::ServeQueue, this)
{
}

Device::~Device()
{
    // Cuts the waits of strokes, delays and moves short, so that the join below need not sit
    // through the whole queue.
    EmergencyStop();
    {
        const Lock lock(m_mutex);
        m_switchedOff = true;
    }
    m_queued.notify_one();
    m_cardThread.join();
}

Device::Status Device::GetStatus() const
{
    const Lock lock(m_mutex);
    return m_status;
}

void Device::SetInputs(int levels)
{
    const Lock lock(m_mutex);
    m_status.inputs = levels & ((1 << kPortCount) - 1);
}

void Device::SetDoorOpen(bool open)
{
    const Lock lock(m_mutex);
    m_status.doorOpen = open;
}

void Device::SetLimitSwitch(int axis, bool tripped)
{
    const Lock lock(m_mutex);
    // Only the change from untripped to tripped counts. The axis is checked first, so that a wrong
    // number does not index the array.
    if (IsAxisRow(axis) && !std::exchange(m_status.limits[axis], tripped) && tripped)
        ++m_interrupts.limitTrips[axis];
    m_changed.notify_all();
}

void Device::SetPace(Pace pace)
{
    const Lock lock(m_mutex);
    m_pace = pace;
    m_changed.notify_all();
}

bool Device::IsIdle() const
{
    const Lock lock(m_mutex);
    return m_done == m_submitted;
}

void Device::BeginRun()
{
    const Lock lock(m_mutex);
    // The interrupt counters are not reset, because moves compare them with the values they saw
    // when they were given.
    m_runStopped = m_runFrozen = m_pathLost = false;
}

void Device::StopRun()
{
    const Lock lock(m_mutex);
    m_runStopped = true;
    m_status.beamOn = false;
    // Cuts the marker's moves that were given before this; moves by others go on until an
    // emergency stop or their own stop token.
    ++m_interrupts.stops;
    m_changed.notify_all();
}

void Device::EmergencyStop()
{
    const Lock lock(m_mutex);
    m_runStopped = m_runFrozen = true;
    m_status.beamOn = false;
    ++m_interrupts.emergencies;
    m_changed.notify_all();
}

bool Device::IsRunStopped() const
{
    const Lock lock(m_mutex);
    return m_runStopped;
}

void Device::Rest(std::chrono::milliseconds time)
{
    Lock lock(m_mutex);
    m_changed.wait_for(lock, time, [this] { return m_runStopped || m_pace == Pace::Unpaced; });
}

void Device::Fire(const tagPathData& path, bool red, tagPOINTF fieldOffset, double speed, double jumpSpeed)
{
    const PathEvent blank{{path.nPen, path.nRepeat, {}}, red, {}, fieldOffset};
    PathEvent stroke = blank;
    // At any pace but real time the path goes out whole and takes no time, as it does for a speed
    // of 0.
    if (const Lock lock(m_mutex); m_pace != Pace::RealTime)
        speed = 0;
    if (speed == 0) {
        if (m_observer)
            stroke.path.lines = path.lines;
        return QueueStroke(std::move(stroke), 0s);
    }

    Seconds time = 0s;
    tagPOINTF beam;
    for (const Polyline& line : path.lines) {
        // Parts end between lines, not within one. Three lines of 30 ms each go out as two (60 ms,
        // past the 40) and then one. Red paths stay whole.
        if (!red && time >= kStrokeTime)
            QueueStroke(std::exchange(stroke, blank), std::exchange(time, 0s));
        stroke.path.lines.push_back(line);
        if (line.empty())
            continue;
        time += kLineSettling + Seconds(SecondsFor(Distance(beam, line.front()), jumpSpeed) +
                                        SecondsFor(Length(line) * std::max(path.nRepeat, 1), speed));
        beam = line.back();
    }
    QueueStroke(std::move(stroke), time);
}

void Device::QueueStroke(PathEvent stroke, Seconds time)
{
    Lock lock(m_mutex);
    // Remembered before queueing: a red stroke is dropped if DropRedPaths is called while it waits
    // or shows, but one queued afterwards is drawn.
    const int redDrops = m_interrupts.redDrops;
    lock.unlock();
    const bool red = stroke.red;
    Submit([this, event = MachineEvent(std::move(stroke)), time, red, redDrops]() mutable {
        const auto cut = [&] { return m_runStopped || (red && m_interrupts.redDrops != redDrops); };
        // Held from before the check until the report is out, so no other event slips between the
        // change of status and the news of it.
        std::unique_lock reporting(g_reportMutex);
        Lock lock(m_mutex);
        if (cut()) {
            // A lost marking stroke makes CountPart refuse the part; a lost red one does not
            // matter.
            m_pathLost |= !red;
            return;
        }
        std::get<PathEvent>(event).axes = m_status.axes;
        m_status.beamOn = !red;
        // Released before the observer is called, while the report mutex stays held.
        lock.unlock();
        Report(event);
        reporting.unlock();

        lock.lock();
        // True when the wait was broken off. A change of pace breaks it too, but then the stroke
        // counts as done; only a cut loses the path.
        if (time > 0s && m_changed.wait_for(lock, time, [&] { return cut() || m_pace != Pace::RealTime; }))
            m_pathLost |= !red && cut();
        m_status.beamOn = false;
    });
}

void Device::Delay(int milliseconds)
{
    // Runs in the queue, after the strokes given before it; Rest, in contrast, holds up the
    // calling thread.
    Submit([this, time = std::chrono::milliseconds(milliseconds)] {
        Lock lock(m_mutex);
        m_changed.wait_for(lock, time, [this] { return m_runStopped || m_pace != Pace::RealTime; });
    });
}

void Device::Park(tagPOINTF point)
{
    Submit([this, point] {
        const Lock lock(m_mutex);
        m_status.parkedAt = point;
    });
}

void Device::DropRedPaths()
{
    const Lock lock(m_mutex);
    ++m_interrupts.redDrops;
    m_changed.notify_all();
}

Device::MoveResult Device::Move(const std::vector<Leg>& legs, Mover mover, std::stop_token stop)
{
    if (legs.empty())
        return {};
    Lock lock(m_mutex);
    // One such count refuses the whole move, before any axis stirs, and counts as one refusal.
    if (std::ranges::any_of(legs, [](const Leg& leg) { return !std::isfinite(leg.order.pulses); })) {
        ++m_status.refusedCounts;
        return {};
    }
    // Taken before queueing, so that a stop that comes while the move still waits for its turn
    // cancels it.
    const Interrupts given = m_interrupts;
    lock.unlock();
    const auto cut = [&] {
        if (mover == Mover::Marker)
            return m_runFrozen || m_interrupts.stops != given.stops;
        return stop.stop_requested() || m_interrupts.emergencies != given.emergencies;
    };
    MoveResult result;
    // The command refers to locals of this call, so Await must not return before it has run.
    Await(Submit([&] { result = Travel(legs, cut); }));
    return result;
}

Device::MoveResult Device::Travel(const std::vector<Leg>& legs, const std::function<bool()>& cut)
{
    std::unique_lock reporting(g_reportMutex);
    Lock lock(m_mutex);
    if (cut())
        return {};

    // Only trips after this point interrupt. A switch that is already tripped does not, so an axis
    // can be driven off it.
    const auto trips = m_interrupts.limitTrips;
    std::vector<Course> courses;
    for (const Leg& leg : legs) {
        courses.emplace_back(leg, m_status.axes[leg.order.axis]);
        // A homing axis loses its homed state at the start and regains it only on arrival; other
        // legs leave it as it was.
        m_status.homed[leg.order.axis] &= !leg.order.homing;
    }
    const auto advanceTo = [&](double time) {
        for (const Course& course : courses)
            m_status.axes[course.axis] = course.PositionAt(time);
    };
    const auto interrupted = [&] {
        return cut() || std::ranges::any_of(courses, [&](const Course& course) {
                   return m_interrupts.limitTrips[course.axis] != trips[course.axis];
               });
    };

    const double end = std::ranges::max(courses, {}, &Course::seconds).seconds;
    // Outside real time the axes jump to their ends at once and the loop below does not run.
    double time = m_pace == Pace::RealTime ? 0 : end;
    advanceTo(time);
    m_status.moving = true;
    lock.unlock();
    for (const Leg& leg : legs)
        Report(leg.order);
    reporting.unlock();

    lock.lock();
    const auto start = std::chrono::steady_clock::now();
    // Wakes every 5 ms, or sooner for what is left, to update the positions. An interruption
    // leaves `time` at the last tick, so the axes stay where they were last shown. When the pace
    // changes, the next tick jumps to the end.
    while (time < end &&
           !m_changed.wait_for(lock, std::min<Seconds>(kMoveTick, Seconds(end - time)), interrupted)) {
        time = m_pace == Pace::RealTime ? Seconds(std::chrono::steady_clock::now() - start).count() : end;
        advanceTo(time);
    }
    m_status.moving = false;
    // Judged axis by axis: if homing takes one axis 1 s and another 3 s, a stop at 2 s leaves only
    // the first homed.
    for (size_t i = 0; i < legs.size(); ++i)
        m_status.homed[courses[i].axis] |= legs[i].order.homing && time >= courses[i].seconds;
    // Whether all legs arrived, and how many pulses the first one covered.
    return {time >= end, std::abs(courses[0].PositionAt(time) - courses[0].from)};
}

void Device::Drain()
{
    Lock lock(m_mutex);
    // Waits for what has been submitted up to now; commands that others add meanwhile do not
    // prolong it.
    const long long last = m_submitted;
    lock.unlock();
    Await(last);
}

bool Device::CountPart()
{
    // Strokes still queued can yet be lost, so m_pathLost is settled only after this.
    Drain();
    Lock lock(m_mutex);
    if (m_pathLost)
        return false;
    const int parts = ++m_status.parts;
    // Report takes the report mutex, which must not be taken while m_mutex is held.
    lock.unlock();
    Report(CountEvent{parts});
    return true;
}

void Device::SetOutput(OutputEvent::Name name, bool on)
{
    // Held over both the change and its report, so the observer hears of changes in the order they
    // happened. The mutex is recursive, which lets Signal and ClearSignals call this while holding
    // it.
    const std::lock_guard reporting(g_reportMutex);
    Lock lock(m_mutex);
    const bool changed = std::exchange(m_status.outputs[name], on) != on;
    lock.unlock();
    if (changed)
        Report(OutputEvent{name, on});
}

void Device::EndRunOutputs()
{
    Lock lock(m_mutex);
    if (!m_status.outputs[OutputEvent::Marking])
        return;
    ++m_status.markingLeftOn;
    lock.unlock();
    SetOutput(OutputEvent::Marking, false);
}

void Device::Signal(OutputEvent::Name name)
{
    const std::lock_guard reporting(g_reportMutex);
    // Off first, so that an output still on from the last time gives a fresh rising edge and is
    // reported again.
    SetOutput(name, false);
    SetOutput(name, true);
}

// A run can be stopped, and its stop signalled, before its thread gets here.
void Device::ClearSignals()
{
    const std::lock_guard reporting(g_reportMutex);
    SetOutput(OutputEvent::Finish, false);
    if (!IsRunStopped())
        SetOutput(OutputEvent::Stop, false);
}

void Device::ClearCount()
{
    const Lock lock(m_mutex);
    m_status.parts = 0;
}

int Device::ReadInputs()
{
    const Lock lock(m_mutex);
    ++m_status.inputReadings;
    return m_status.inputs;
}

std::array<int, kAxisCount> Device::ReadPulses(bool take)
{
    const Lock lock(m_mutex);
    std::array<int, kAxisCount> pulses{};
    for (int i = 0; i < kAxisCount; ++i) {
        // Pulses since the last taking: at 12.4 with 10 taken this gives 2, and with `take` the
        // next reading gives 0. Without `take` the same pulses are given again.
        pulses[i] = TruncateToInt(RoundHalfAway(m_status.axes[i]) - m_pulsesTaken[i]);
        if (take)
            m_pulsesTaken[i] += pulses[i];
    }
    return pulses;
}

void Device::Report(const MachineEvent& event)
{
    const std::lock_guard reporting(g_reportMutex);
    if (m_observer)
        m_observer->OnMachineEvent(m_devNo, event);
}

// Gives the command's ticket for Await. One that takes no time and has none before it is done on the spot.
long long Device::Submit(Command command)
{
    Lock lock(m_mutex);
    // Holds the caller while 8 commands wait, until one more has finished.
    m_changed.wait(lock, [this] { return m_queue.size() < kQueueDepth; });
    const long long ticket = ++m_submitted;
    // Ticket - 1 done means that nothing is queued or running, so running it here overtakes no
    // earlier command.
    if (m_pace != Pace::RealTime && m_done == ticket - 1)
        Execute(lock, command);
    else
        m_queue.push_back(std::move(command));
    // Also needed after running on the spot: others may have queued commands meanwhile, and the
    // card thread holds back while m_executing is set.
    if (!m_queue.empty())
        m_queued.notify_one();
    return ticket;
}

void Device::Await(long long ticket)
{
    Lock lock(m_mutex);
    if (m_done >= ticket || !Ui::IsCurrentThread())
        return m_changed.wait(lock, [&] { return m_done >= ticket; });

    // The stop button must go on working while the UI thread waits for a move of its own.
    lock.unlock();
    // The mutex is free between polls, so a stop from the UI thread can take it.
    Ui::WaitUntil([&] {
        const Lock polling(m_mutex);
        return m_done >= ticket;
    });
}

void Device::Execute(Lock& lock, const Command& command)
{
    // Called and left with the lock held, but the command runs without it, since commands lock the
    // mutex themselves. The flag keeps the card thread from starting another in that time, so
    // m_done rises in ticket order.
    m_executing = true;
    lock.unlock();
    command();
    lock.lock();
    m_executing = false;
    ++m_done;
    m_changed.notify_all();
}

void Device::ServeQueue()
{
    Lock lock(m_mutex);
    for (;;) {
        // Being switched off ends the thread only once the queue is empty; commands still waiting
        // are run first, so their tickets are honoured.
        m_queued.wait(lock, [this] { return m_queue.empty() ? m_switchedOff : !m_executing; });
        if (m_queue.empty())
            return;
        const Command command = std::move(m_queue.front());
        m_queue.pop_front();
        Execute(lock, command);
    }
}
