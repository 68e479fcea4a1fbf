#pragma once

#include "common/card_record.h"
#include "common/mark_records.h"

#include <variant>

// What the simulated machine did. Axis positions are in pulses; a move with flag 0 counts up.
struct MoveEvent {
    int axis = 0;
    double pulses = 0;  // count and flag as the module passed them
    int flag = 0;
    bool homing = false;
};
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
    // On the machine's threads, one call at a time, in the order in which the machine acted.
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
    };

    Status GetStatus() const;
    void SetInputs(int levels);
    void SetDoorOpen(bool open);
    void SetLimitSwitch(int axis, bool tripped);
    void SetPace(Pace pace);
};
