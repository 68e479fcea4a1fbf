#pragma once

#include "common/numbers.h"

#include <map>
#include <mutex>

// Where axis-move objects have left each axis, in whole pulses. One table serves all runs on all devices for
// as long as the module is loaded. The turns between characters never enter it.
class AxisPositions {
public:
    static AxisPositions& Instance()
    {
        static AxisPositions positions;
        return positions;
    }

    int At(int axis)
    {
        const std::lock_guard lock(m_mutex);
        return m_pulses[axis];
    }

    void Advance(int axis, double pulses)
    {
        const std::lock_guard lock(m_mutex);
        m_pulses[axis] = TruncateToInt(m_pulses[axis] + pulses);
    }

    void Zero(int axis)
    {
        const std::lock_guard lock(m_mutex);
        m_pulses[axis] = 0;
    }

private:
    std::mutex m_mutex;
    std::map<int, int> m_pulses;
};
