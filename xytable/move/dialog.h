/*
 * Declares the dialog that moves the table by hand and marks the drawings of a chosen plan, with
 * its methods grouped by the source that defines them. The base dialog drives it through the
 * private overrides for loading, checking, starting and polling, while the buttons reach the
 * public handlers. Both sides share m_ctl, which holds the axes, the start and the current
 * position, and the travel derived from the axes. A plan is known by its index, which is the same
 * in the combo and in m_vecPlans.
 */
#pragma once

#include "frame/table_dialog.h"
#include "xytable/line_pen.h"
#include "xytable/move/preview.h"
#include "xytable/move/settings.h"
#include "xytable/move/travel.h"

// A WM_USER number means something only to the window class that defines it, so it must be sent to
// this dialog's window. The handler ignores both parameters.
constexpr UINT WM_UPDATE_DATA = WM_USER + 5;  // shows the positions and the preview afresh

// Keeps the plans and runs the chosen one. It has no document of its own: it has the host close whatever is
// open and open the plan's.
class CDlgMoveMark : public CTableDialog {
public:
    // These numbers must agree with the controls in the dialog's template; a wrong one leaves a
    // control without its handler or value. The enum is unscoped so that its names pass as plain
    // ids.
    enum Control {
        kMark = 1086,
        kRedLight = 1071,
        kStop = 20041,
        kHome = 20037,
        kAxisParam = 15,
        kExit = 1076,
        kReset = 1072,
        kTotalCount = 1091,
        kContinuous = 1093,
        kPortCheck = 1029,
        kPortList = 1082,
        kAxisX = 20050,
        kAxisY = 20051,
        kAbsolute = 20035,
        kAfterPass = 20052,
        kLengthX = 20023,
        kLengthY = 20024,
        kStartX = 1265,
        kStartY = 1269,
        kNowX = 1273,
        kNowY = 1275,
        kTargetX = 1267,
        kTargetY = 1268,
        kSetStart = 20098,
        kResetStart = 20097,
        kJogUp = 1104,
        kJogDown = 1103,
        kJogLeft = 1101,
        kJogRight = 1102,
        kMoveStep = 1242,
        kPlans = 1089,
        kEditPlan = 18,
        kRemovePlan = 1106,
        kPreview = 1048,

        kEditor = 20300,  // the panel that holds the following
        kItems = 1090,
        kAdd = 1160,
        kDelete = 1110,
        kModify = 1165,
        kItemAction = 1085,
        kItemTimes = 1261,
        kItemX = 1080,
        kItemY = 1083,
        kItemFile = 1030,
        kBrowse = 1039,
        kSavePlan = 20072,
        kTakePosition = 20070,
        kGoToItem = 20073,

        kReturnWay = 1079,  // these three are never shown
        kToZero = 20038,
        kToTarget = 20039,
        kFindZero = 20036,  // a command without a control
    };

    explicit CDlgMoveMark(CWnd* parent = nullptr);

    // Set by the creator. Without it, only documents that are open already can be marked.
    CDocTemplate* m_pDocTemplate = nullptr;

    // Settings and fields (dialog.cpp).
    void LoadInitPara();
    bool SaveInitPara();
    void SetPos();
    void OnBnClickedButtonReset() override;
    // Takes in all the bound fields, not just the check box, so a count or a step being typed is
    // read along with it.
    void OnBnClickedCheckContinuous() { UpdateData(true); }
    void OnCbnSelchangeCbBacko() { BACKDIR = CComboBox(*this, kReturnWay).GetCurSel(); }
    // Reads its own combo directly, so unfinished text in other fields is not taken in.
    void OnCbnSelchangeComboAftermarkpos() { m_ctl.TOZERO = CComboBox(*this, kAfterPass).GetCurSel(); }

    // Runs (dialog_run.cpp).
    bool OpenFileMark();  // false when no plan is chosen
    void OnBnClickedBtnStop() override;

    // Moves by hand (dialog_motion.cpp).
    void OnBnClickedBtnUp() { Jog(ALONG_Y, true); }
    // The flag is the sign along the axis: up and right are positive, down and left negative.
    void OnBnClickedBtnDown() { Jog(ALONG_Y, false); }
    void OnBnClickedBtnLeft() { Jog(ALONG_X, false); }
    void OnBnClickedBtnRight() { Jog(ALONG_X, true); }
    void OnEnKillfocusEditMovestep();
    void OnBnClickedBtnSetzero();
    void OnBnClickedMovePlanPos();
    // The start becomes wherever the table is now; the reset below passes an empty point, which is
    // 0, 0.
    void OnBnClickedBtnSetStartpos() { SetStart(Now()); }
    void OnBnClickedBtnResetStartpos() { SetStart({}); }
    void OnBnClickedBtnFindzero() {}  // these two commands are accepted, and move nothing
    void OnBnClickedBtnTotgt() {}

    // The plans and their editor (dialog_editor.cpp).
    void OnCbnSelchangeCbMovemark();
    void OnBnClickedBtnPlan();
    void OnBnClickedBtnRemovePlan();
    void OnBnClickedButtonSavePlan();
    void OnBnClickedButtonAdd();
    void OnBnClickedButtonDel();
    void OnBnClickedButtonModify();
    void OnBnClickedSetCurrentPosition();
    void OnBnClickedBtFindfile();
    // The selection mark is -1 while no row has been clicked, so SetListItemToEdit can be handed
    // -1.
    void OnNMClickList2() { SetListItemToEdit(m_itemList.GetSelectionMark()); }
    void SetListItemToEdit(int row);
    void SetParaToList2();
    bool DisplayPlanData2();

    // The preview (dialog_preview.cpp).
    void InitPaint();
    void ShowPaint();
    void SetDrawPoint();
    void SetParaToPaint();

    // Exported, but nothing in the module calls them (dialog_exports.cpp).
    enum ListOperation { ITEM_APPEND, ITEM_REMOVE, ITEM_UP, ITEM_DOWN, ITEM_REPLACE };
    // SetLisElement and SetShowButtonMark take these phases and operations as plain int, so the
    // values, and with them the order of the names, are part of the exported interface. New ones
    // belong at the end.
    enum MarkPhase { PHASE_FINISHED, PHASE_MARKING, PHASE_MARKING_BY_INPUT };
    enum MovePhase { TABLE_AT_REST, TABLE_MOVING, TABLE_ARRIVED };
    bool SetLisElement(int operation, int row, float x, float y, const CString& path, int mark, int times);
    void SetListItemToEdit2(int row) { SetListItemToEdit(row); }
    void GetPos();
    int HasMarkShape() const;
    static bool CheckDocShapeList(const std::vector<tagDevDocs>& list);
    void ShowMarkMessage(const CString& text);
    void SetShowButtonMark(int phase, int movePhase, const CString& text);
    // Replaces the caller's list as a whole; nothing is appended to what it held.
    void GetAxisStates(std::vector<tagAxisState>& states) const { states = Switches(); }
    static bool MyCheckXCoord(float& position, float step, float lowest, float highest);
    static bool MyCheckYCoord(float& position, float step, float lowest, float highest);
    // Takes in the fields and moves nothing.
    void OnBnClickedBtnTozero() { UpdateData(true); }
    void SetDrawLine(bool first, bool second, float x1, float y1, float x2, float y2);
    bool FindNotNearbyPoint(int item, float, float) const;

private:
    static constexpr float kLongestStep = 500;  // of a jog, mm

    // One axis's share of a move by hand.
    struct Leg {
        AxisDirection direction = ALONG_X;
        // Not the same number as the direction: AxisAlong turns X or Y into the axis chosen for
        // it.
        int axis = 0;
        float target = 0;  // mm
        float pulses = 0;  // homing finds its own count and direction
        bool positive = true;
        // The names stay inside Leg, so Leg::Jog does not clash with the dialog's method Jog.
        enum Purpose { Jog, GoTo, Home } purpose = Jog;
    };

    void MapHandlers();
    bool OnInitDialog() override;
    void InitUI() override;
    void DoDataExchange(CDataExchange* dx) override;
    // A repaint takes the same route as a changed position, so the picture has to follow from the
    // members alone.
    void OnPaint() override { SetParaToPaint(); }
    SettingsTable Settings() override;
    void LoadInitData() override { LoadInitPara(); }
    void WriteSection(CIniFile& file) override;
    void ChangeAxisParameters() override;
    void OnUpdateData();
    void ShowEditor(bool show);
    void TakeTravel();
    // Hands the base dialog the axis chosen here for X or Y.
    int AxisAlong(AxisDirection direction) const override { return m_ctl.AxisAlong(direction); }
    float NumberIn(Control field) const
    {
        // Text that does not start with a number gives 0, and what follows a number is ignored:
        // "12x" reads as 12. A value such as 1e999 comes out infinite, so the result needs a test
        // before it is used as a position.
        return static_cast<float>(_wtof(GetDlgItem(field).GetWindowText()));
    }
    static bool RequireFinitePosition(tagPOINTF position, const CString& nameKey);
    static bool RequireOnTable(AxisDirection direction, float position, const Travel& travel);

    bool CheckValues() override;
    bool CheckMoves() const;
    std::optional<double> CheckPass(AxisDirection direction, float origin) const;
    void StartMark() override;
    void StartRedLight() override;
    void OnPoll(const tagMarkerState& state) override;
    void OnRunEnded(const RunEnd& end) override;
    bool TakeChosenPlan();
    bool TakeOpenDocs();
    bool RequireDrawings() const;
    std::vector<CBaseDoc*> OpenDocs() const;
    void CloseDocuments();
    void SetTarget(int item);

    void Jog(AxisDirection direction, bool positive);
    Leg LegTo(AxisDirection direction, float target, Leg::Purpose purpose) const;
    // The legs are taken by value, so the caller's list need not outlive the call. `done` may be
    // empty, and calling an empty std::function throws, so it has to be tested first.
    void MoveTable(std::vector<Leg> legs, std::function<void(bool succeeded)> done = {});
    bool MoveLeg(const AxisMover& mover, const Leg& leg);
    void TakeLeg(const Leg& leg, bool arrived, double pulsesMade);
    bool EndedOnLimit(const Leg& leg);
    void SetStart(tagPOINTF start);
    // These accessors return copies; to change a position, write to m_ctl.
    tagPOINTF Start() const { return {m_ctl.STARTX, m_ctl.STARTY}; }
    tagPOINTF Now() const { return {m_ctl.NOWX, m_ctl.NOWY}; }
    float Now(AxisDirection direction) const { return direction == ALONG_X ? m_ctl.NOWX : m_ctl.NOWY; }

    void InitEditor();
    const tagMovePlan* ChosenPlan() const;
    // The first test is needed because -1 stands for "none" on both sides: with no plan selected
    // and no plan being edited, the comparison alone would give true.
    bool EditsChosenPlan() const { return m_nEditedPlan >= 0 && m_nEditedPlan == m_planCombo.GetCurSel(); }
    tagMovePlanItem* MarkedItem();
    bool RequireMarkedItem() { return MarkedItem() || Refuse(L"IDS_MSG_CHOICE_GRAPHICAL"); }
    bool TakeTarget(Control field, AxisDirection direction, float& target) const;
    bool TakeEditorFields(bool targetsNeeded = true);
    std::optional<tagMovePlanItem> EditedItem(const Travel& x, const Travel& y) const;
    void ShowEditedPlan();

    // These only pair the dialog with a control's id. They are made along with the dialog object,
    // before its window exists, and are of use only once it does.
    const CComboBox m_planCombo{*this, kPlans};
    const CComboBox m_actionCombo{*this, kItemAction};
    const CListCtrl m_itemList{*this, kItems};
    const CCanvas m_canvas{*this, kPreview};

    tagMoveMarkCtlData m_ctl;
    // The same value as the default in Settings; keep the two alike.
    float MOVESTEP = 5;  // mm
    float TARGETX = 0, TARGETY = 0;
    int BACKDIR = 0;  // only kept for the settings file
    // Set by TakeTravel from the chosen axes, and stale as soon as those change.
    Travel m_travelX, m_travelY;

    // The combo's selection serves as an index here, so adding, removing or reordering plans must
    // be done to both.
    std::vector<tagMovePlan> m_vecPlans;  // in the combo's order
    // The stored choice. LoadInitPara sets it to 0 when the list has become too short for it.
    int CURPLAN = 0;
    // A full copy, so changes to it leave the plan in m_vecPlans as it was until they are written
    // back.
    tagMovePlan m_workingCopy;
    int m_nEditedPlan = -1;  // where the working copy came from; -1 once that plan is gone
    // The item's target in the editor, kept apart from TARGETX and TARGETY. It is signed, although
    // SetPos shows it without the sign.
    float PLANTARGETX = 0, PLANTARGETY = 0;
    int m_nTimes = 1;
    CString m_strFile;

    TablePreview m_preview;
    // Must live as long as the dialog, since it remembers whose turn it is: a fresh pen for each
    // call would draw in green every time and never erase.
    LinePen m_linePen;
};
