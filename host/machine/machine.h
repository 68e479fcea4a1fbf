#pragma once

#include "common/card_record.h"
#include "common/mark_records.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <variant>

// What the simulated machine did. Axis positions are in pulses; a move with flag 0 counts up.
struct MoveEvent {
    int axis = 0;
    double pulses = 0;  // count and flag as the module passed them
    int flag = 0;
    bool homing = false;
};
// In real time a long marking path comes in several events, each with some of its lines.
struct PathEvent {
    tagPathData path;  // as the module passed it; picture dots are lines of one point
    bool red = false;
    std::array<double, kAxisCount> axes{};  // where the axes stood
    tagPOINTF fieldOffset;
};
struct OutputEvent {
    enum Name { Marking, Finish, Stop } name = Marking;
    bool on = false;
};
struct CountEvent {
    int parts = 0;
};
struct EndEvent {
    int state = MARK_FINISHED;
};
using MachineEvent = std::variant<MoveEvent, PathEvent, OutputEvent, CountEvent, EndEvent>;

class MachineObserver {
public:
    virtual ~MachineObserver() = default;
    // On the machine's threads, one call at a time, in the order in which the machine acted. The
    // observer may call the host for anything but a move, and while it holds the machine up a stop still gets
    // through.
    virtual void OnMachineEvent(const CString& devNo, const MachineEvent& event) = 0;
};

enum class Pace {
    RealTime,  // beam and axes take as long as their speeds say
    Instant,   // they take no time, but a run that repeats until it is stopped stays paced
    Unpaced,   // not even that: for benchmarks
};

// One simulated card with its two axes and its ports. From any thread.
class Device {
public:
    struct Status {
        std::array<double, kAxisCount> axes{};  // pulses
        std::array<bool, kAxisCount> limits{};
        std::array<bool, 3> outputs{};  // by OutputEvent::Name
        bool beamOn = false;
        bool moving = false;
        bool doorOpen = false;
        int inputs = 0;
        long long inputReadings = 0;  // how often the module has read them
        int parts = 0;
        int refusedCounts = 0;  // moves refused because a count was not finite
        int markingLeftOn =
            0;  // runs that ended with the marking output on, which the host then switched off
        std::array<bool, kAxisCount> homed{};
        tagPOINTF parkedAt;  // the beam, in scanner units
    };

    Device(CString devNo, Pace pace, MachineObserver* observer);
    ~Device();

    Status GetStatus() const;
    void SetInputs(int levels);
    void SetDoorOpen(bool open);
    void SetLimitSwitch(int axis, bool tripped);
    void SetPace(Pace pace);

    // The rest is the card's side towards the host.

    // One axis's share of a move.
    struct Leg {
        MoveEvent order;
        bool relative = true;
        double pulsesPerSecond = 0;
    };
    enum class Mover { Marker, Operator };
    struct MoveResult {
        bool complete = false;
        double share = 0;  // of the first leg's way, in pulses without a sign
    };

    const CString& Number() const { return m_devNo; }
    bool IsIdle() const;

    void BeginRun();
    void StopRun();
    void EmergencyStop();
    bool IsRunStopped() const;
    void Rest(std::chrono::milliseconds time);  // a pause that a stop cuts short; none while unpaced

    // These join the queue, and wait only while it is full.
    void Fire(const tagPathData& path, bool red, tagPOINTF fieldOffset, double speed, double jumpSpeed);
    void Delay(int milliseconds);
    void Park(tagPOINTF point);
    void DropRedPaths();

    // These wait for their turn and their end.
    MoveResult Move(const std::vector<Leg>& legs, Mover mover, std::stop_token stop = {});
    void Drain();
    bool CountPart();  // not one of which a stop has cost a path

    void SetOutput(OutputEvent::Name name, bool on);
    void EndRunOutputs();  // the marking output off, if the run has left it on
    // The finish and stop outputs rise anew with every signal, and stay up until the next run clears them.
    void Signal(OutputEvent::Name name);
    void ClearSignals();
    void ClearCount();
    int ReadInputs();
    std::array<int, kAxisCount> ReadPulses(bool take);
    void Report(const MachineEvent& event);

private:
    using Lock = std::unique_lock<std::mutex>;
    using Seconds = std::chrono::duration<double>;
    using Command = std::function<void()>;

    // Counts of what cuts a command short: one is cut when a count has gone on since it was given.
    struct Interrupts {
        int stops = 0, emergencies = 0, redDrops = 0;
        std::array<int, kAxisCount> limitTrips{};
    };

    long long Submit(Command command);
    void Await(long long ticket);
    void Execute(Lock& lock, const Command& command);
    void ServeQueue();
    void QueueStroke(PathEvent stroke, Seconds time);
    MoveResult Travel(const std::vector<Leg>& legs, const std::function<bool()>& cut);

    const CString m_devNo;
    MachineObserver* const m_observer;

    mutable std::mutex m_mutex;  // never held while the observer is called
    std::condition_variable m_changed;
    Pace m_pace;
    Status m_status;
    std::array<double, kAxisCount> m_pulsesTaken{};
    Interrupts m_interrupts;
    bool m_runStopped = false;
    bool m_runFrozen = false;  // by an emergency stop
    bool m_pathLost = false;

    std::deque<Command> m_queue;
    std::condition_variable m_queued;  // wakes the card's thread alone
    long long m_submitted = 0, m_done = 0;
    bool m_executing = false;
    bool m_switchedOff = false;
    std::thread m_cardThread;
};
