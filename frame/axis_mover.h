#pragma once

#include "frame/checks.h"
#include "frame/homing.h"
#include "host/mark/mark_mgr.h"

// What an axis job moves with, on its own thread. Each call returns when the move has ended, false if it
// was refused or stopped; after a stop no further move begins. A count the card cannot take is refused in a
// box.
class AxisMover {
public:
    AxisMover(CBaseMarkMgr& manager, CString devNo, tagQrdPar& liveCard, std::stop_token stop)
        : m_manager(manager), m_devNo(std::move(devNo)), m_card(liveCard), m_stop(std::move(stop))
    {
    }

    // The same job, with the same stop, on another device.
    AxisMover On(const CString& devNo) const
    {
        return {m_manager, devNo, *m_manager.GetQrdParByDev(devNo), m_stop};
    }

    bool Stopped() const { return m_stop.stop_requested(); }
    tagAxisRow& Row(int axis) const { return m_card.axes.at(axis); }

    bool Move(int axis, double pulses, int flag) const
    {
        return RequireCardCount(pulses) && m_manager.MoveAxis(m_devNo, axis, pulses, 1, flag, m_stop);
    }

    bool Move(std::array<int, 2> axes, std::array<double, 2> pulses, std::array<int, 2> flags) const
    {
        return RequireCardCount(pulses[0]) && RequireCardCount(pulses[1]) &&
               m_manager.MoveAxis(m_devNo, axes.data(), pulses.data(), 1, flags.data(), m_stop);
    }

    bool Home(int axis, int flag) const
    {
        const HomingGuard homing(Row(axis));
        return Move(axis, static_cast<float>(HomingPulsesWithReserve(Row(axis))), flag);
    }

    // The switches as they stand; the pulse counts are not used up.
    std::vector<tagAxisState> AxisStates() const
    {
        std::vector<tagAxisState> states;
        m_manager.GetAxisStates(m_devNo, states, 1);
        return states;
    }

private:
    CBaseMarkMgr& m_manager;
    const CString m_devNo;
    tagQrdPar& m_card;
    const std::stop_token m_stop;
};
