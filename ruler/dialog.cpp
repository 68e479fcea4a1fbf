/*
 * Ties the ruler dialog's controls, settings and data exchange to one ruler, and turns that ruler
 * into shapes. Both sets of shapes come from Generate: the preview's through Adopt, and a run's
 * through GenMarkShapes, which also takes over the line positions and the angles. Adopt stores a
 * changed ruler only once its shapes have been made, so a refused edit leaves the ruler and its
 * picture alone. The type, diameter and cylinder axis are instead changed in m_ruler first, and
 * GenDrawShapes then leaves the preview empty if that ruler cannot be made. Opening the dialog
 * puts the ruler's document in place of the device's own, which come back on closing.
 */
#include "ruler/dialog.h"

#include "ruler/array_dialog.h"
#include "ruler/checks.h"

namespace {

using enum CDlgSupRuler::Control;

// The designated initialisers have to follow the order in which ModeTraits declares its members,
// so a new entry cannot simply go at the end. The exit button has the id IDOK, but the result
// given for leaving is IDCANCEL.
const ModeTraits kTraits{
    .templateId = 502,
    .modeId = MODE_RULER_STRAIGHT,
    .section = L"RULERMARK",
    .markButton = kMark,
    .redLightButton = kRedLight,
    .stopButton = kStop,
    .exitButton = kExit,
    .axisParamButton = kAxisParam,
    .resetButton = kReset,
    .homeButton = kHome,
    .statusLine = kStatus,
    .countField = kPartCount,
    .elapsedFields = {kElapsed},
    .portList = kPortList,
    .settingControls = {kPortCheck, kPortList, kReset,    kExit, kAxisParam, kJogLeft, kJogRight, kStop,
                        kMoveDist,  kAxis,     kStraight, kDisk, kRing,      kNew,     kOpen,     kSave,
                        kSaveAs,    kOutput,   kAdd,      kEdit, kDelete,    kArray,   kHome},
    .markingStatus = L"IDS_MARKING",
    .redLightPollMs = 100,
    .namesFailure = false,
    .inputPeriodMs = 30,
    .armingLocksRedLight = false,
    .stopInputsEndRedLight = false,
    .exitResult = IDCANCEL,
};

// Nothing, with the operator told, when the ruler cannot be made. The preview goes without the ticks of a
// vector file that does not load; a run does not.
std::optional<RulerShapes> Generate(const Ruler& ruler, Layout layout)
{
    if (!RequireRuler(ruler))
        return std::nullopt;
    std::optional<RulerShapes> made;
    {
        // The inner block ends the wait cursor before any refusal is shown.
        const CWaitCursor hourglass;
        made = GenerateShapes(ruler, layout);
    }
    if (!made)
        Refuse(L"IDS_RULER_TOO_LARGE", kTip);
    else if (layout == Layout::Mark && made->unloaded) {
        // `unloaded` is the index of the condition whose file failed. It is read out of `made`, so
        // the reset has to come after this call.
        RefuseUnloadedFile(ruler.conditions[*made->unloaded], *made->unloaded);
        made.reset();
    }
    return made;
}

}  // namespace

CDlgSupRuler::CDlgSupRuler(CWnd* parent) : CSingleAxisDialog(kTraits, parent)
{
    MapButtons();
    MapWhileIdle(kConditions, NM_DBLCLK, [this] { OnNMDblclkLstGenConditions(); });
    MapControl(kDiameter, EN_CHANGE, [this] { OnEnChangeEdtDiameter(); });
    MapControl(kMoveDist, EN_CHANGE, [this] { OnEnChangeEdtMoveDist(); });
    MapControl(kMoveDist, EN_KILLFOCUS, [this] { OnEnKillfocusEdtMoveDist(); });
    // Taken at once, or the next refresh of the controls would bring the other axis back.
    MapControl(kAxis, CBN_SELCHANGE, [this] { m_ctl.AXIS = CComboBox(*this, kAxis).GetCurSel(); });

    MapMessage(WM_CUSTOM_UPDATE_UI, [this](WPARAM running, LPARAM redLight) {
        UpdateUIState(FlagAt(static_cast<LPARAM>(running)), FlagAt(redLight));
        GetDlgItem(kPartCount).SetFocus();
    });
    // The movement arrives in steps and is summed: an lParam of 1500 adds 1.5, a negative one
    // takes away. UpdateData(false) then rewrites all the exchanged fields from their members, so
    // an entry not yet taken into its member is lost.
    MapMessage(WM_RULER_MOVEMENT, [this](WPARAM, LPARAM thousandths) {
        m_fMovement += static_cast<float>(thousandths) / 1000;
        UpdateData(false);
    });
    // Whatever this says, a run is over only when its marker has ended.
    MapMessage(WM_RULER_MARK_END, [this](WPARAM, LPARAM) { GetDlgItem(kStatus).SetWindowText({}); });
}

// Handlers mapped with MapClick are not held back by IsIdle, so they can be called while a run or
// a move is going on and must allow for that.
void CDlgSupRuler::MapButtons()
{
    for (int radio : {kStraight, kDisk, kRing})
        MapClick(radio, [this] { OnBnClickedRdRuler(); });
    MapClick(kAlongY, [this] { OnBnClickedSuprulerAxisY(); });
    MapWhileIdle(kArray, BN_CLICKED, [this] { OnBnClickedBtnArray(); });
    MapWhileIdle(kAdd, BN_CLICKED, [this] { OnBnClickedBtnTickAdd(); });
    MapWhileIdle(kEdit, BN_CLICKED, [this] { OnBnClickedBtnTickEdit(); });
    MapWhileIdle(kDelete, BN_CLICKED, [this] { OnBnClickedBtnTickDelete(); });
    MapWhileIdle(kNew, BN_CLICKED, [this] { OnBnClickedBtnNewRuler(); });
    MapWhileIdle(kOpen, BN_CLICKED, [this] { OnBnClickedBtnOpenRuler(); });
    MapWhileIdle(kSave, BN_CLICKED, [this] { OnBnClickedBtnSaveRuler(); });
    MapWhileIdle(kSaveAs, BN_CLICKED, [this] { OnBnClickedBtnSaveasRuler(); });
    MapWhileIdle(kOutput, BN_CLICKED, [this] { OnBnClickedBtnOutputWorkspace(); });
    MapClick(kZoomIn, [this] { OnBnClickedBtnZoomIn(); });
    MapClick(kZoomOut, [this] { OnBnClickedBtnZoomOut(); });
    MapClick(kZoomAdapt, [this] { OnBnClickedBtnZoomAdapt(); });
    MapClick(kJogLeft, [this] { OnBnClickedBtnLeft(); });
    MapClick(kJogRight, [this] { OnBnClickedBtnRight(); });
    MapClick(kToZero, [this] { OnBnClickedChkTozero(); });
    MapClick(kHome, [this] { OnBnClickedRulerProcessZero(); });
    MapClick(kExit, [this] { OnBnClickedCancel(); });
}

// For whatever opens a window: that would keep the operator from the button that stops a run or a move.
void CDlgSupRuler::MapWhileIdle(int id, Notification code, std::function<void()> handler)
{
    // IsIdle is asked at each click, not when the mapping is made. A click at any other time is
    // dropped without a message.
    MapControl(id, code, [this, handler = std::move(handler)] {
        if (IsIdle())
            handler();
    });
}

// Each row gives a key, the member that it belongs to and the default. The conditions and the
// array are not among these settings.
SettingsTable CDlgSupRuler::Settings()
{
    return {
        {L"TOTALCOUNT", m_run.TOTALCOUNT, 0},
        {L"RULERTYPE", m_ruler.RULERTYPE, RULER_STRAIGHT},
        {L"CYLINDER_AXIS", m_ruler.CYLINDER_AXIS, ALONG_X},
        {L"AXIS", m_ctl.AXIS, 0},
        {L"DIAMETER", m_ruler.DIAMETER, 20},
        {L"TOZERO", m_ctl.TOZERO, 0},
        {L"MOVEDIST", m_fMoveDist, kFirstJog},
        {L"InportMark", m_run.InportMark, 0},
        {L"InportNo", m_run.InportNo, 0},
    };
}

void CDlgSupRuler::LoadInitData()
{
    CSingleAxisDialog::LoadInitData();
    // Brings a stored distance into the range that the field accepts: 0 becomes 0.1 and 800
    // becomes 500. NaN has to be caught before, as std::clamp cannot bring it into range; it
    // becomes 5, and so does an infinite value.
    m_fMoveDist = std::isfinite(m_fMoveDist) ? std::clamp(m_fMoveDist, kShortestJog, kLongestJog) : kFirstJog;
}

bool CDlgSupRuler::OnInitDialog()
{
    // The backup has to be taken first, because AssociateRuler removes the device's documents.
    // OnClosed restores them from m_docBackup.
    if (!m_strCurDev.empty()) {
        m_docBackup = Manager().BackupAllDocFromDev(m_strCurDev);
        AssociateRuler();
    }
    m_nQrdIdx = m_pMainFrame->GetQrdParIndexByName(L"default");
    CSingleAxisDialog::OnInitDialog();
    InitList();
    InitPreview();
    ShowRulerType();
    return true;
}

void CDlgSupRuler::AssociateRuler()
{
    Manager().DeAllDocFromDev(m_strCurDev);
    Manager().AssocDocToDev(kDocId, m_strCurDev);
}

void CDlgSupRuler::OnClosed()
{
    Manager().DeAllDocFromDev(m_strCurDev);
    Manager().RestoreAllDocFromDev(m_strCurDev, m_docBackup);
}

void CDlgSupRuler::DoDataExchange(CDataExchange* dx)
{
    CSingleAxisDialog::DoDataExchange(dx);
    // The list is in the order of the ruler types, because DDX_Radio stores the position of the
    // chosen button. The control ids run differently: the ring's comes before the disk's.
    DDX_Radio(dx, {kStraight, kDisk, kRing}, m_ruler.RULERTYPE);
    DDX_Text(dx, kDiameter, m_ruler.DIAMETER);
    DDX_Check(dx, kAlongY, m_ruler.CYLINDER_AXIS);
    DDX_CBIndex(dx, kAxis, m_ctl.AXIS);
    DDX_Check(dx, kToZero, m_ctl.TOZERO);
    // The same limits as in LoadInitData, so that a loaded distance passes this exchange.
    DDX_Text(dx, kMoveDist, m_fMoveDist, kShortestJog, kLongestJog);
    DDX_Text(dx, kTotalCount, m_run.TOTALCOUNT);
    DDX_Text(dx, kMovement, m_fMovement);
}

// For a field that is being typed into, where half a number is nothing to complain about.
std::optional<float> CDlgSupRuler::NumberIn(int field) const
{
    double typed = 0;
    // Tested after the cast, since a number such as 1e50 is finite as a double but not as a float.
    if (ParseNumber(GetDlgItem(field).GetWindowText(), typed) && std::isfinite(static_cast<float>(typed)))
        return static_cast<float>(typed);
    return std::nullopt;
}

void CDlgSupRuler::ShowRulerType()
{
    Enable({kDiameter}, m_ruler.RULERTYPE > RULER_STRAIGHT);
    // The rule that limits the array to a straight ruler is in IsAllowed, not here.
    Enable({kArray}, true);
    Enable({kAlongY}, m_ruler.RULERTYPE == RULER_RING);
    SetCaption(kAxisGroup, IsStraight() ? L"IDC_STATIC_EXT_AXIS_MOVE" : L"IDC_STATIC_EXT_AXIS_MOVE_ANGLE");
}

void CDlgSupRuler::OnBnClickedRdRuler()
{
    // Brings the chosen type into m_ruler, which both of the following calls read.
    UpdateData(true);
    ShowRulerType();
    GenDrawShapes();
}

void CDlgSupRuler::OnEnChangeEdtDiameter()
{
    // Any text that reads as a number counts at once: typing 35 sets 3 and then 35. Other text
    // leaves the last diameter and its preview in place. On a straight ruler the value is kept for
    // later, but no shapes are made again.
    if (const auto diameter = NumberIn(kDiameter)) {
        m_ruler.DIAMETER = *diameter;
        if (m_ruler.RULERTYPE != RULER_STRAIGHT)
            GenDrawShapes();
    }
}

void CDlgSupRuler::OnBnClickedSuprulerAxisY()
{
    // Read from the check box itself, while m_ruler still has the old axis. UpdateData(true) would
    // store the new one first; the comparison would then find no change, and ChangeCylinderAxis
    // would not be called.
    const int axis = GetDlgItem(kAlongY).GetCheck() ? ALONG_Y : ALONG_X;
    if (axis == m_ruler.CYLINDER_AXIS)
        return;
    ChangeCylinderAxis(axis);
    GenDrawShapes();
}

// Settings that are refused come back for another try.
void CDlgSupRuler::OnBnClickedBtnArray()
{
    // The copy carries refused values into the next dialog. Cancelling drops it, and m_ruler stays
    // as it was.
    Ruler changed = m_ruler;
    do {
        CDlgSupRulerArray dialog(this);
        dialog.SetParam(changed.array);
        if (dialog.DoModal() != IDOK)
            return;
        changed.array = dialog.m_array;
    } while (!Adopt(changed));
}

// Takes a changed ruler and shows it, unless it cannot be made: then the one in hand stays.
bool CDlgSupRuler::Adopt(Ruler ruler)
{
    auto made = Generate(ruler, Layout::Draw);
    if (!made)
        return false;
    // Nothing is changed before this point, so a refusal leaves ruler, shapes and picture as they
    // were. The parameter is a copy: GenDrawShapes can pass m_ruler itself, and the retry loops
    // still have their ruler after a refusal.
    m_ruler = std::move(ruler);
    m_vecDrawShapes = std::move(made->shapes);
    DrawRulerPic();
    return true;
}

// Brings the preview up to date with the ruler in hand. It is left empty when that cannot be made.
bool CDlgSupRuler::GenDrawShapes()
{
    // Emptied first, because a failing Adopt neither touches the shapes nor draws. The redraw
    // below then shows the empty preview, while m_ruler keeps the settings that were refused.
    ClearDrawShapes();
    if (Adopt(m_ruler))
        return true;
    DrawRulerPic();
    return false;
}

bool CDlgSupRuler::GenMarkShapes()
{
    // After a refusal there are no mark shapes, but m_mapTickPos and m_ctl.angles still belong to
    // the ruler before. Callers have to go by the return value.
    m_vecMarkShapes.clear();
    auto made = Generate(m_ruler, Layout::Mark);
    if (!made)
        return false;
    m_vecMarkShapes = std::move(made->shapes);
    // Positions and angles have to come from the same generation as the shapes that they describe.
    m_mapTickPos = std::move(made->linePositions);
    m_ctl.angles = std::move(made->angles);
    return true;
}
