#pragma once

#include "frame/axis_mover.h"
#include "frame/checks.h"
#include "frame/input_watcher.h"
#include "frame/messages.h"
#include "frame/mode_traits.h"
#include "frame/settings_table.h"
#include "host/base/frame.h"
#include "host/base/lang.h"
#include "host/base/status_dialog_base.h"
#include "host/mark/data_marker.h"
#include "platform/data_exchange.h"

class CDlgAxisCfg;

enum class Activity { Idle, Marking, RedLight, Moving };

struct RunEnd {
    Activity kind = Activity::Marking;
    tagMarkerState state;
    bool byOperator = false;            // the dialog stopped it, rather than saw it end
    bool emergency = false;             // after an emergency stop nothing may move by itself
    bool byStopInput = false;           // nor after a stop input, which may still be held
    std::vector<CString> devices = {};  // that took part
};

// What the dialogs of all modes share. The dialog does one thing at a time: every button, key, message and
// input comes through the same few handlers, and these start something only while it is idle. A run or a
// move counts as under way until its thread has really ended. All members belong to the UI thread.
class CModeDialog : public CDlgRTSBase {
public:
    void SetParam(CBaseDoc* doc, CBaseView* view, CParaMgr* paraMgr);  // the main frame's manager is used

    bool IsBusy() const;
    bool IsWatchingInputs() const { return m_bInputArmed; }  // for the start input
    int SetIOEnable() const;                                 // the mask of the inputs that may start a run
    static int GetIOUsed(int port);                          // the mask of all inputs but this one
    // 1 when an axis stands on a limit switch; the device is then stopped.
    int LimitPositionCheck();

    bool UpdateData(bool saveAndValidate = true) override;

    void OnBnClickedButtonMark();      // starts a run, or stops the one under way
    void OnBnClickedButtonRedlight();  // likewise
    void OnBnClickedButtonAxisParam();
    void OnBnClickedExit();
    virtual void OnBnClickedBtnStop() { RotEmergencyStop(); }
    virtual void OnBnClickedButtonReset();
    virtual void OnBnClickedChkInputTrigExt();

protected:
    CModeDialog(const ModeTraits& traits, CWnd* parent);

    // What a mode supplies.
    virtual SettingsTable Settings() = 0;
    virtual void StartMark() = 0;
    virtual void StartRedLight() = 0;
    virtual bool CheckValues() { return true; }  // the mode's share of ValidationBeforeMark

    // Where it may differ.
    virtual void InitUI();
    virtual void LoadInitData();
    virtual void WriteSection(CIniFile& file);
    virtual bool IsAllowed(int /*button*/) const { return true; }
    virtual void ChangeAxisParameters() { RunAxisDialog(); }
    virtual void OnPoll(const tagMarkerState&) {}
    virtual void OnRunEnded(const RunEnd&) {}
    virtual bool MayClose() { return true; }  // asked when all has stopped
    virtual void OnClosed() {}                // after the settings are saved

    // Opening and closing (mode_dialog.cpp).
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    bool PreTranslateMessage(MSG* message) override;
    void OnClose() override { OnBnClickedExit(); }
    void OnDestroy() override;
    void UseDocument(CBaseDoc* doc);  // with its device and card
    CIniFile& SettingsFile() const;
    bool SaveInitData();  // takes the controls, writes the section and saves the file
    bool CommitSettings(const std::function<void(CIniFile&)>& write);
    bool RunAxisDialog(const std::function<void(CDlgAxisCfg&)>& prepare = {});  // true after OK

    // What the keys and the modes send to the dialog; lParam of the last three points to the flag
    // (mode_dialog.cpp).
    LRESULT OnCustom_RedLight(WPARAM, LPARAM);
    LRESULT OnCustom_Mark(WPARAM, LPARAM);
    LRESULT OnCustom_Params(WPARAM, LPARAM);
    LRESULT OnCustom_Quit(WPARAM, LPARAM);
    LRESULT OnCustom_UpdateRedLightStateUI(WPARAM, LPARAM flag);
    LRESULT OnCustom_UpdateMarkStateUI(WPARAM, LPARAM flag);
    LRESULT OnCustom_UpdateMoveStateUI(WPARAM, LPARAM flag);

    // The checks before a run; each reports its own refusal (mode_checks.cpp).
    virtual bool CheckEnableCard();
    virtual bool CheckAssociation();
    virtual bool ValidationBeforeMark();
    bool TakeActiveDoc();
    // Under the caption kWarning the text ends in an exclamation mark.
    bool RequireAssociation(const CString& key = L"IDC_DOC_ASSOCIATE_DEVICE", const CString& caption = {});
    bool RequireDeviceReady();
    bool CollectShapes(bool split, const CString& caption = {});  // of the active document, into m_devDocs
    bool RequireShapes(const CString& caption = {});              // in m_devDocs
    bool RequireAxisObjects() const;                              // of m_devDocs
    bool CheckCountLimit(const CString& caption = {});            // sets m_nRepeat
    std::vector<tagAxisState> Switches() const;  // one entry an axis; the pulse counts are not used up
    // Refused, with the input's own text, while a stop input of that device is active.
    bool RequireStopInputsReleased(const CString& devNo, const tagQrdPar& card);

    // Runs and moves (mode_run.cpp).
    bool StartCheckIOThread();  // true when this press has only armed the start input
    template <class Record>
    Record RecordFor(Activity kind, Record record) const;
    // The run gets a record of its own, out of reach of the controls. To mark on several devices, call it
    // once for each, with bMultiDevice set and with m_strCurDev, m_nQrdIdx and m_devDocs on that device.
    template <class Marker, class Record>
    std::shared_ptr<Record> StartRun(Record record);
    virtual void StopRun();  // returns when the marker has ended
    void RotEmergencyStop();
    // `job` runs on a thread of its own and must take what it needs by value; `done` follows on the UI
    // thread, also while the dialog closes. A job shows its boxes itself, never inside a Ui::Call: an exit
    // under such a box would wait for the job, and the job for the exit.
    void StartMove(std::function<bool(const AxisMover&)> job, std::function<void(bool succeeded)> done = {});
    void OnTimer(UINT id) override;
    void UpdateWatcher();
    void StartWatcher();

    // What the operator sees (mode_display.cpp).
    virtual void ShowRunState(Activity kind, int running);
    virtual void UpdateMarkStateUI(int running);
    virtual void UpdateRedLightStateUI(int running);
    virtual void UpdateMoveStateUI(int atRest);
    virtual void SetCtlEnalble(int enable);
    void Enable(const std::vector<int>& ids, bool enable) const;  // what IsAllowed forbids stays disabled
    void Show(const std::vector<int>& ids, bool show) const;
    void SetCaption(int id, const CString& key) const;
    void SetStatus(const CString& key) const { SetCaption(m_traits.statusLine, key); }
    void ShowCount(int count);
    void ShowElapsed(const CString& text);
    void FillPortList();

    Activity CurrentActivity() const { return m_activity; }
    bool IsRunning() const { return m_activity == Activity::Marking || m_activity == Activity::RedLight; }
    bool IsIdle() const { return m_activity == Activity::Idle && !m_bClosing; }
    bool IsClosing() const { return m_bClosing; }
    CBaseMarkMgr& Manager() const { return *m_pMainFrame->m_pMarkMgr; }
    // The live record.
    tagQrdPar& Card() const { return m_pMainFrame->m_pParaMgr->m_vecQrdPar.at(m_nQrdIdx); }
    CString DocId() const { return m_pDoc ? m_pDoc->GetDocId() : CString(); }

    const ModeTraits& m_traits;
    CBaseFrame* const m_pMainFrame;
    CBaseDoc* m_pDoc = nullptr;
    CBaseView* m_pView = nullptr;
    CString m_strCurDev;
    int m_nQrdIdx = 0;
    RunSettings m_run;
    std::vector<tagDevDocs> m_devDocs;  // what the next run marks
    int m_nRepeat = 1;                  // and how often
    int m_nMarkCount = 0;               // as shown
    CString m_strMarkTime;

private:
    struct Run {
        CString devNo;
        int qrdIdx = 0;  // of its card
        std::vector<tagDevDocs> docs;
        std::shared_ptr<tagMarkCtlData> record;
        int countBefore = 0;
    };

    void MapHandlers();
    LRESULT ShowStateAndLeaveButtons(void (CModeDialog::*update)(int), LPARAM flag);
    void Press(void (CModeDialog::*start)());
    void OnStartInputFired();
    void FillHead(Activity kind, tagMarkCtlData& head) const;
    void Launch(std::shared_ptr<tagMarkCtlData> record, std::unique_ptr<CDataMarker> marker);
    void BeforeMark(const Run& run);
    void AfterMark(const Run& run);
    void AfterMarkAtExit();
    bool HaveRunsEnded() const;
    tagMarkerState ShowProgress();
    void FinishRun(bool byOperator);
    void FinishMove();
    void StopEverything();
    void ShowRunButtons(int button, const CString& idleKey, int otherButton, const CString& statusKey,
                        bool running);

    Activity m_activity = Activity::Idle;
    bool m_bStarting = false;  // a press is going through its checks, which may show boxes
    bool m_bStopping = false;
    bool m_bEmergency = false;  // since the last run began
    bool m_bClosing = false;
    bool m_bSaveFailureReported = false;
    bool m_bInputArmed = false;  // the start input may start runs from the first press of Mark on

    std::vector<Run> m_runs;
    int m_runSerial = 0;
    DWORD m_startTick = 0;
    int m_nLastState = -1;

    std::function<void(bool)> m_afterMove;
    std::atomic<bool> m_bMoveSucceeded = false;
    Worker m_axisJob;
    InputWatcher m_watcher;
};

// A copy of the mode's record, with the head filled in from the run settings.
template <class Record>
Record CModeDialog::RecordFor(Activity kind, Record record) const
{
    FillHead(kind, record);
    return record;
}

template <class Marker, class Record>
std::shared_ptr<Record> CModeDialog::StartRun(Record record)
{
    const auto own = std::make_shared<Record>(std::move(record));
    Launch(own, std::make_unique<Marker>(m_pMainFrame->m_pParaMgr, m_nQrdIdx, own.get()));
    return own;
}
