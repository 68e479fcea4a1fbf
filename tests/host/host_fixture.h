/*
 * Runs the host on a temporary folder and records what its machine reports. Start builds the host,
 * Open loads a drawing, and Begin hands a script to a ScriptedMarker, which runs it in place of
 * the usual marking while the test goes on. End waits until the host is idle and gives the final
 * state. Events come back through OnMachineEvent from another thread, so the log and the paths are
 * shared under one mutex.
 */
#pragma once

#include "host/base/lang.h"
#include "host/mark/data_marker.h"
#include "host/stand_in_host.h"
#include "platform/ui_thread.h"
#include "tests/support/temp_folder.h"

#include <gmock/gmock.h>

// A marker whose run is written in the test, with the base's commands laid open.
class ScriptedMarker : public CDataMarker {
public:
    using Script = std::function<void(ScriptedMarker&)>;

    ScriptedMarker(CParaMgr* paraMgr, int card, tagMarkCtlData* control, Script script)
        : CDataMarker(paraMgr, card, control), m_script(std::move(script))
    {
    }

    // The script has no result of its own, so 0 is returned whatever it did; a test learns the
    // outcome from State or the log.
    int SendMarkData() override
    {
        m_script(*this);
        return 0;
    }

    bool Stopped() const { return m_bStopMark; }
    const Shapes& DocShapes() { return GetAdaptor()->GetDocs().at(0).shapes; }
    bool Line(float length) { return MarkOnePath({0, 1, {{{0, 0}, {length, 0}}}}); }

    using CDataMarker::ClearCache, CDataMarker::CountOnce, CDataMarker::ExeDataCmd,
        CDataMarker::GetLastMovePulses, CDataMarker::GetStopPos, CDataMarker::MarkOnePath,
        CDataMarker::MarkOneShape, CDataMarker::MoveAxis, CDataMarker::RedLightOrMarkProOutPortState,
        CDataMarker::SetMarkFinishOutPortState, CDataMarker::SetMarkState, CDataMarker::WaitForFinish;

private:
    Script m_script;
};

// The host on a fresh home folder, with what its machine did written down in short lines.
class HostTest : public testing::Test, MachineObserver {
protected:
    // The host goes first, on the UI thread. Left to the member order, it would outlive the mutex
    // and the log, which are declared after it and which its events still write to.
    ~HostTest() override
    {
        Ui::Call([&] { m_host.reset(); });
    }

    // Empty `cards` leaves the card file as it is, so a test can write its own or restart on a
    // saved one. The log is not cleared.
    void Start(const std::string& cards = {}, Pace pace = Pace::Instant)
    {
        if (!cards.empty())
            m_home.Write("config/QrdPar.cfg", "[FileBegin]\n[default]\n" + cards + "\n[FileEnd]\n");
        Ui::Call([&] {
            CLang::Instance()->Select(CLang::Table::English);
            m_host.reset();
            // MachineObserver is a private base, so the pointer must be converted here, where the
            // class has access; emplace could not do it.
            m_host.emplace(m_home.Path(), pace, static_cast<MachineObserver*>(this));
        });
    }

    CBaseFrame& Frame() { return m_host->Frame(); }
    CBaseMarkMgr& Manager() { return *Frame().m_pMarkMgr; }
    Device& Card() { return *m_host->FindDevice(L"1"); }

    CBaseDoc* OpenFile(const CString& path)
    {
        return Ui::Call([&] { return m_host->Open(path, m_error); });
    }
    CBaseDoc* Open(const std::string& shapes, const std::string& name = "drawing.kvd")
    {
        return OpenFile(m_home.Write(name, "{\"shapes\": [" + shapes + "]}"));
    }

    // Marks only the first collected group and sends it to `devNo`, whichever device its documents
    // belong to. Returns without waiting for the script, so whatever the script refers to must
    // live until the host is idle.
    bool Begin(ScriptedMarker::Script script, const CString& devNo = L"1")
    {
        std::vector<tagDevDocs> list;
        Ui::Call([&] { Frame().CollectDevDocs(CBaseFrame::kAllDocuments, list, false, true); });
        list.resize(1);
        list[0].devNo = devNo;
        const int card = Manager().GetQrdParIdxByDev(devNo);
        return Manager().DoMark(
            list, &m_control, std::make_unique<ScriptedMarker>(Frame().m_pParaMgr, card, &m_control, script),
            true);
    }

    // Looks at device 1 only, and gives -1 when it has no state.
    int State()
    {
        tagMarkerState state;
        return Manager().GetMarkState(L"1", state) ? state.nState : -1;
    }

    int End()
    {
        WaitFor([&] { return !m_host->IsBusy(); });
        return State();
    }

    // -1 can also mean that the run was refused and the script was not called.
    int Run(ScriptedMarker::Script script) { return Begin(std::move(script)) ? End() : -1; }

    // Has no time limit, so `done` must become true at some point.
    static void WaitFor(const std::function<bool()>& done)
    {
        while (!done())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    // Returns a copy, as the machine may add lines while the test reads.
    std::vector<std::string> Log() const
    {
        const std::lock_guard lock(m_mutex);
        return m_log;
    }

    std::vector<PathEvent> Paths() const
    {
        const std::lock_guard lock(m_mutex);
        return m_paths;
    }

    TempFolder m_home;
    std::function<void()> m_onPath;  // called on the machine's thread as each path is reported, to hold it up
    std::optional<StandInHost> m_host;
    // Kept here because the marker holds a pointer to it after Begin has returned.
    tagMarkCtlData m_control;
    CString m_error;

private:
    void OnMachineEvent(const CString&, const MachineEvent& event) override
    {
        // The hook runs before the lock is taken; if it held up the machine under the lock, Log
        // and Paths would wait too.
        if (m_onPath && std::holds_alternative<PathEvent>(event))
            m_onPath();
        const std::lock_guard lock(m_mutex);
        std::ostringstream line;
        // A move of axis 1 by 200 pulses gives a line that starts with "move 1 200", or "home 1
        // 200" when homing.
        if (const auto* move = std::get_if<MoveEvent>(&event)) {
            line << (move->homing ? "home " : "move ") << move->axis << ' ' << move->pulses << ' '
                 << move->flag;
        } else if (const auto* path = std::get_if<PathEvent>(&event)) {
            line << (path->red ? "red" : "path");
            m_paths.push_back(*path);
        } else if (const auto* output = std::get_if<OutputEvent>(&event)) {
            line << std::array{"marking", "finish", "stop"}[output->name] << (output->on ? " on" : " off");
        } else if (const auto* count = std::get_if<CountEvent>(&event)) {
            line << "count " << count->parts;
        } else {
            // All that is left must be an EndEvent, since std::get throws on anything else; a new
            // kind of event needs its own branch above.
            line << "end " << std::get<EndEvent>(event).state;
        }
        m_log.push_back(line.str());
    }

    // Guards m_log and m_paths; mutable, as the const readers lock it too.
    mutable std::mutex m_mutex;
    std::vector<std::string> m_log;
    std::vector<PathEvent> m_paths;
};
