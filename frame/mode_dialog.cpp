/*
 * Wires up, opens and closes the dialog that the modes share. Buttons and messages lead to the
 * same handlers, and the function keys send those messages, so each action has one way in.
 * Settings come from the file through the mode's table into members, and UpdateData carries the
 * run settings between these and the controls and brings the input watcher up to date. Closing
 * goes the other way: runs and moves stop first, then the watcher, and then the settings are saved
 * while the controls still exist.
 */
#include "frame/mode_dialog.h"

#include "host/panes/axis_dialog.h"
#include "host/panes/mark_dialog.h"
#include "platform/resources.h"

#include <functional>
#include <utility>

namespace {

// Makes another library's forms current for as long as it lives.
class ResourceScope {
public:
    // GetModuleHandleW finds only a library that is already loaded and does not load it.
    // m_previous is initialized before this body runs, so it holds the handle from before the
    // change.
    explicit ResourceScope(std::wstring_view library) { AfxSetResourceHandle(GetModuleHandleW(library)); }
    ResourceScope(const ResourceScope&) = delete;
    ~ResourceScope() { AfxSetResourceHandle(m_previous); }

private:
    const HINSTANCE m_previous = AfxGetResourceHandle();
};

// The pane can keep a red light going in two ways, each with its own flag and its own call to end
// it.
void EndHostRedLight(CDlgMarkMcd& pane)
{
    if (pane.m_bAutoRedLight)
        pane.EndAutoRedLightThread();
    if (pane.m_bRedContinueMode)
        pane.EndAutoRedContinueMode();
}

}  // namespace

// The traits are kept by reference and must outlive the dialog. The cast to a reference throws
// std::bad_cast if the main window is not a CBaseFrame.
CModeDialog::CModeDialog(const ModeTraits& traits, CWnd* parent)
    : CDlgRTSBase(traits.templateId, parent), m_traits(traits),
      m_pMainFrame(&dynamic_cast<CBaseFrame&>(*AfxGetMainWnd()))
{
    UseDocument(nullptr);
    MapHandlers();
}

void CModeDialog::MapHandlers()
{
    using Handler = LRESULT (CModeDialog::*)(WPARAM, LPARAM);
    // Button number 0 means that the mode lacks the action. Its message then stays unmapped too:
    // with axisParamButton 0, F3 still sends WM_CUSTOM_PARAMS, but no handler is set for it here.
    // The click lambda copies its captures because the parameters are gone when the button is
    // pressed.
    const auto mapAction = [this](int button, void (CModeDialog::*click)(), UINT message, Handler handler) {
        if (button == 0)
            return;
        MapClick(button, [=, this] { (this->*click)(); });
        MapQuery(message, std::bind_front(handler, this));
    };
    mapAction(m_traits.redLightButton, &CModeDialog::OnBnClickedButtonRedlight, WM_CUSTOM_REDLIGHT,
              &CModeDialog::OnCustom_RedLight);
    mapAction(m_traits.markButton, &CModeDialog::OnBnClickedButtonMark, WM_CUSTOM_MARK,
              &CModeDialog::OnCustom_Mark);
    mapAction(m_traits.axisParamButton, &CModeDialog::OnBnClickedButtonAxisParam, WM_CUSTOM_PARAMS,
              &CModeDialog::OnCustom_Params);
    mapAction(m_traits.exitButton, &CModeDialog::OnBnClickedExit, WM_CUSTOM_QUIT,
              &CModeDialog::OnCustom_Quit);
    MapClick(m_traits.stopButton, [this] { OnBnClickedBtnStop(); });
    MapClick(m_traits.resetButton, [this] { OnBnClickedButtonReset(); });
    MapClick(m_traits.portCheck, [this] { OnBnClickedChkInputTrigExt(); });
    MapControl(m_traits.portList, CBN_SELCHANGE, [this] { OnBnClickedChkInputTrigExt(); });

    MapQuery(WM_CUSTOM_UPDATE_REDLIGHT_STATE_UI,
             std::bind_front(&CModeDialog::OnCustom_UpdateRedLightStateUI, this));
    MapQuery(WM_CUSTOM_UPDATE_MARK_STATE_UI, std::bind_front(&CModeDialog::OnCustom_UpdateMarkStateUI, this));
    MapQuery(WM_CUSTOM_UPDATE_MOVE_STATE_UI, std::bind_front(&CModeDialog::OnCustom_UpdateMoveStateUI, this));
    MapMessage(WM_START_INPUT_FIRED, [this](WPARAM, LPARAM) { OnStartInputFired(); });
    MapMessage(WM_MOVE_ENDED, [this](WPARAM, LPARAM) { FinishMove(); });
}

// Each answers 0.
LRESULT CModeDialog::OnCustom_RedLight(WPARAM, LPARAM)
{
    OnBnClickedButtonRedlight();
    return 0;
}

LRESULT CModeDialog::OnCustom_Mark(WPARAM, LPARAM)
{
    OnBnClickedButtonMark();
    return 0;
}

LRESULT CModeDialog::OnCustom_Params(WPARAM, LPARAM)
{
    OnBnClickedButtonAxisParam();
    return 0;
}

LRESULT CModeDialog::OnCustom_Quit(WPARAM, LPARAM)
{
    OnBnClickedExit();
    return 0;
}

LRESULT CModeDialog::OnCustom_UpdateRedLightStateUI(WPARAM, LPARAM flag)
{
    return ShowStateAndLeaveButtons(&CModeDialog::UpdateRedLightStateUI, flag);
}

LRESULT CModeDialog::OnCustom_UpdateMarkStateUI(WPARAM, LPARAM flag)
{
    return ShowStateAndLeaveButtons(&CModeDialog::UpdateMarkStateUI, flag);
}

LRESULT CModeDialog::OnCustom_UpdateMoveStateUI(WPARAM, LPARAM flag)
{
    return ShowStateAndLeaveButtons(&CModeDialog::UpdateMoveStateUI, flag);
}

// lParam points to the flag. The focus leaves the buttons, so that a stray space bar cannot press one.
LRESULT CModeDialog::ShowStateAndLeaveButtons(void (CModeDialog::*update)(int), LPARAM flag)
{
    (this->*update)(FlagAt(flag));
    GetDlgItem(m_traits.countField).SetFocus();
    return 0;
}

void CModeDialog::SetParam(CBaseDoc* doc, CBaseView* view, CParaMgr*)
{
    UseDocument(doc);
    m_pView = view;
}

// Device and card index are looked up again with each change of document, because Card() indexes
// the live records with m_nQrdIdx. Setting m_pDoc alone would leave the checks on the card of the
// document before.
void CModeDialog::UseDocument(CBaseDoc* doc)
{
    m_pDoc = doc;
    m_strCurDev = Manager().GetFirstValidDevNoByDocId(DocId());
    m_nQrdIdx = Manager().GetQrdParIdxByDocName(DocId());
}

bool CModeDialog::OnInitDialog()
{
    m_pMainFrame->OnModeDialogOpen();
    // The settings must be loaded and the port list filled before UpdateData(false), which puts
    // the loaded values into the controls and selects the port in that list.
    InitUI();
    LoadInitData();
    FillPortList();
    UpdateData(false);
    EndHostRedLight(*m_pMainFrame->GetMarkDlg());
    GetDlgItem(m_traits.countField).SetFocus();
    return true;
}

CIniFile& CModeDialog::SettingsFile() const
{
    return *Manager().InstanceOfIni(L"config\\DlgPar.cfg", 0, 0);
}

void CModeDialog::LoadInitData()
{
    LoadSettings(SettingsFile(), m_traits.section, Settings());
}

void CModeDialog::WriteSection(CIniFile& file)
{
    // Uses the same table as LoadInitData, so a setting that a mode adds to Settings() is both
    // read and written.
    WriteSettings(file, m_traits.section, Settings());
}

bool CModeDialog::SaveInitData()
{
    UpdateData(true);  // a field that holds nonsense keeps its last good value
    return CommitSettings([this](CIniFile& file) { WriteSection(file); });
}

bool CModeDialog::CommitSettings(const std::function<void(CIniFile&)>& write)
{
    CIniFile& file = SettingsFile();
    if (file.Commit([&] { write(file); }))
        return true;
    // The box appears only the first time; once the flag is set, a failed save is reported by the
    // return value alone.
    if (!std::exchange(m_bSaveFailureReported, true))
        Refuse(L"IDS_SETTINGS_NOT_SAVED", kError);
    return false;
}

void CModeDialog::DoDataExchange(CDataExchange* dx)
{
    // The port passes through text in both directions. Towards the controls, 3 becomes "3" and is
    // read back as 3; from the controls, the chosen text replaces it, and text that does not begin
    // with a number gives 0.
    CString port = Format(L"%d", m_run.InportNo);
    DDX_Check(dx, m_traits.portCheck, m_run.InportMark);
    DDX_CBString(dx, m_traits.portList, port);
    m_run.InportNo = _wtoi(port);
    // Comes after DDX_Check, so the list follows the new state of the box: it shows only while the
    // box is ticked.
    Show({m_traits.portList}, m_run.InportMark);
}

bool CModeDialog::UpdateData(bool saveAndValidate)
{
    const bool valid = CDlgRTSBase::UpdateData(saveAndValidate);
    // Runs after a failed validation as well, so the watcher is given whatever the members hold
    // now.
    UpdateWatcher();
    return valid;
}

bool CModeDialog::PreTranslateMessage(MSG* message)
{
    static const std::map<WPARAM, UINT> kIdleKeys = {{VK_F1, WM_CUSTOM_REDLIGHT},
                                                     {VK_F2, WM_CUSTOM_MARK},
                                                     {VK_F3, WM_CUSTOM_PARAMS},
                                                     {VK_F5, WM_CUSTOM_QUIT}};

    if (message->message != WM_KEYDOWN || message->wParam == VK_RETURN)
        return false;  // Enter presses no button
    // Escape sends the message of the run under way, whose handler stops it when one is running.
    // The function keys are left out during a run, so F2 cannot end a marking by accident. During
    // a move they are still sent, and the handlers decide.
    if (message->wParam == VK_ESCAPE && IsRunning())
        SendMessageW(m_activity == Activity::RedLight ? WM_CUSTOM_REDLIGHT : WM_CUSTOM_MARK);
    else if (const auto key = kIdleKeys.find(message->wParam); key != kIdleKeys.end() && !IsRunning())
        SendMessageW(key->second);
    return true;
}

// Once armed, the start input acts whenever the box is ticked, so the dialog says so each time.
void CModeDialog::OnBnClickedChkInputTrigExt()
{
    // Done before the idle check, so that the watcher learns of the new box or port even during a
    // run; only the status line and the red light button are left alone then.
    UpdateData(true);
    if (!IsIdle())
        return;
    const bool armed = m_run.InportMark && m_bInputArmed;
    // A ticked box that is not yet armed changes nothing here. Without the tick the red light is
    // enabled; ticked and armed, it is disabled only in a mode whose armingLocksRedLight is set.
    if (armed || !m_run.InportMark) {
        Enable({m_traits.redLightButton}, !armed || !m_traits.armingLocksRedLight);
        SetStatus(armed ? L"IDC_WAITFOR_TRIGGER" : L"IDS_NO_MARK");
    }
}

void CModeDialog::OnBnClickedButtonReset()
{
    // Besides checking, CheckEnableCard looks up m_strCurDev again, so the count that is reset
    // belongs to the document's present device.
    if (!CheckEnableCard())
        return;
    Manager().ResetMarkCount(m_strCurDev);
    ShowCount(0);
    ShowElapsed(m_traits.idleElapsed);
}

void CModeDialog::OnBnClickedButtonAxisParam()
{
    // Asked here too, because F3 arrives by message and does not depend on the button being
    // enabled.
    if (IsAllowed(m_traits.axisParamButton))
        Press(&CModeDialog::ChangeAxisParameters);
}

bool CModeDialog::RunAxisDialog(const std::function<void(CDlgAxisCfg&)>& prepare)
{
    // Declared before the dialog and so destroyed after it: the library's forms stay current for
    // the dialog's whole life, on each way out.
    const ResourceScope resources(L"Setpane.dll");
    CDlgAxisCfg dialog;
    dialog.m_nCaller = CDlgAxisCfg::kOpenedByMode;
    if (prepare)
        prepare(dialog);
    dialog.SetParam(Card());
    if (dialog.DoModal() != IDOK)
        return false;
    // Only OK gets here. The values go into the live card record first, since that record is what
    // SaveAxisPar is given.
    dialog.GetParam(Card());
    m_pMainFrame->SaveAxisPar(Card());
    return true;
}

void CModeDialog::OnBnClickedExit()
{
    // Set before anything is stopped. IsIdle is false from here on, and a second exit that arrives
    // during the stopping returns at once.
    if (std::exchange(m_bClosing, true))
        return;
    // Must be read before StopEverything, after which the activity no longer tells whether there
    // was a run.
    const bool runUnderWay = IsRunning();
    StopEverything();
    if (!MayClose()) {
        // The mode has refused to close, so the dialog goes on: it can be idle again, and the
        // watcher gets orders that fit.
        m_bClosing = false;
        UpdateWatcher();
        return;
    }
    if (!runUnderWay)  // else the end of the run has cleaned up
        AfterMarkAtExit();
    m_watcher.Stop();
    SaveInitData();
    OnClosed();
    m_pMainFrame->OnModeDialogClose(1);
    EndDialog(m_traits.exitResult);
}

void CModeDialog::OnDestroy()
{
    // The window was taken away without an exit; no thread may outlive the dialog.
    if (!std::exchange(m_bClosing, true)) {
        // After OnBnClickedExit has closed the dialog the flag is already true, so these steps do
        // not run a second time. On this path MayClose is not asked, as the window is going in any
        // case.
        StopEverything();
        m_watcher.Stop();
        OnClosed();
        m_pMainFrame->OnModeDialogClose(1);
    }
}
