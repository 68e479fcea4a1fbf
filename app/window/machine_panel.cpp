/*
 * Carries the machine's events to the screen. OnMachineEvent stores them under a lock, and a timer
 * on the UI thread takes them out, sends each to the page of its device and refreshes the pages.
 * While the dialog of a mode is open, the same timer mounts the workpieces as its settings say.
 */
#include "app/window/machine_panel.h"

#include "app/window/painting.h"
#include "platform/dialog.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace {

constexpr int kRefreshMs = 40;

}  // namespace

void EventInbox::OnMachineEvent(const CString& devNo, const MachineEvent& event)
{
    const std::lock_guard lock(m_mutex);
    m_events.emplace_back(devNo, event);
}

EventInbox::Events EventInbox::TakeAll()
{
    const std::lock_guard lock(m_mutex);
    // Swaps the whole list out, so that the lock is not held while the pages handle the events.
    return std::exchange(m_events, {});
}

MachinePanel::MachinePanel(StandInHost& host, EventInbox& inbox) : m_host(host), m_inbox(inbox)
{
    setWindowTitle(Text(L"IDS_APP_MACHINE"));
    // An open panel does not keep the program running once the main window is closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    setAttribute(Qt::WA_ShowWithoutActivating);

    m_tabs = new QTabWidget;
    m_tabs->setDocumentMode(true);
    m_tabs->setTabBarAutoHide(true);
    const CBaseMarkMgr& manager = *host.Frame().m_pMarkMgr;
    for (const auto& [devNo] : manager.GetAllDevices(1, 1)) {
        m_pages[devNo] = new DevicePage(*host.FindDevice(devNo), *manager.GetQrdParByDev(devNo));
        m_tabs->addTab(m_pages[devNo], ToQString(Format(Tr(L"IDS_APP_DEVICE"), devNo)));
    }
    (new QVBoxLayout(this))->addWidget(m_tabs);
    startTimer(kRefreshMs);
}

void MachinePanel::OnModeOpened(std::string_view mode, const CDialogEx& dialog)
{
    m_mode = mode;
    // Just the address is kept, so the dialog must live until OnModeClosed.
    m_dialog = &dialog;
    for (const auto& [devNo, page] : m_pages)
        page->Workpiece().Clear();
    m_tabs->setCurrentWidget(m_pages.at(m_host.Frame().GetCurDevNo()));
}

void MachinePanel::OnModeClosed()
{
    m_dialog = nullptr;
}

void MachinePanel::FollowDialog()
{
    CIniFile& settings = *m_host.Frame().m_pMarkMgr->InstanceOfIni(L"config\\DlgPar.cfg", 0, 0);
    for (const auto& [devNo, page] : m_pages)
        page->Workpiece().SetMounting(MountingOf(m_mode, *m_dialog, page->Card(), settings));
}

void MachinePanel::timerEvent(QTimerEvent*)
{
    // Between OnModeOpened and DoModal the dialog may not have a window to read from yet.
    if (m_dialog && m_dialog->GetSafeHwnd() != HWND::None)
        FollowDialog();
    for (const auto& [devNo, event] : m_inbox.TakeAll())
        m_pages.at(devNo)->Take(event);
    // Comes last, so that lamps flashed by the events above light up in the same tick.
    for (const auto& [devNo, page] : m_pages)
        page->Refresh();
}
