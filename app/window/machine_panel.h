#pragma once

#include "app/window/device_page.h"
#include "host/stand_in_host.h"

#include <map>
#include <mutex>
#include <utility>

class QTabWidget;

// Holds the machine's events until the UI thread comes for them.
class EventInbox : public MachineObserver {
public:
    using Events = std::vector<std::pair<CString, MachineEvent>>;

    void OnMachineEvent(const CString& devNo, const MachineEvent& event) override;
    Events TakeAll();

private:
    std::mutex m_mutex;
    Events m_events;
};

// The simulated machine. It is a window without a parent, so that no dialog of a mode locks it.
class MachinePanel : public QWidget {
public:
    MachinePanel(StandInHost& host, EventInbox& inbox);

    // Each mode begins on fresh workpieces, which are mounted as its dialog says.
    void OnModeOpened(std::string_view mode, const CDialogEx& dialog);
    void OnModeClosed();

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    void FollowDialog();

    StandInHost& m_host;
    EventInbox& m_inbox;
    QTabWidget* m_tabs = nullptr;
    std::map<CString, DevicePage*> m_pages;  // by device number
    std::string_view m_mode;
    const CDialogEx* m_dialog = nullptr;
};
