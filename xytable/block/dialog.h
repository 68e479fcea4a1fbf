#pragma once

#include "frame/table_dialog.h"
#include "xytable/block/preview.h"
#include "xytable/block/settings.h"
#include "xytable/line_pen.h"

constexpr UINT WM_UPDATE_CUR_POS = WM_USER + 115;  // reads the table's position afresh

// Divides a drawing that is larger than the field, shows the plan, and has it marked over an XY table.
class CDlgBlockMark : public CTableDialog {
public:
    enum Control {
        kMark = 1918,
        kRedLight = 1968,
        kStop = 20041,
        kAxisParam = 15,
        kExit = 1076,
        kStatus = 1126,
        kReset = 1072,
        kPartCount = 1087,
        kTotalCount = 1091,
        kContinuous = 1093,
        kSelectedOnly = 20020,
        kPortCheck = 1029,
        kPortList = 1082,
        kBackType = 20052,

        kDivType = 20150,
        kExtentWidth = 1508,
        kExtentHeight = 1191,
        kBySize = 20010,
        kEqualParts = 20011,
        kSizeLabel = 20117,
        kSizeX = 1095,
        kSizeY = 1094,
        kPartsX = 1505,
        kPartsY = 1188,
        kMainDirection = 20030,
        kSplitGroup = 20166,
        kSingleGroups = 20167,

        kOverlapLabel = 20141,
        kOverlapXLabel = 20145,
        kOverlapYLabel = 20147,
        kOverlapX = 20143,
        kOverlapY = 20144,
        kJointLabel = 20149,
        kJoint = 20148,
        kWaveDepthLabel = 20156,
        kWaveDepth = 20152,
        kWaveCyclesLabel = 20155,
        kWaveCycles = 20154,

        kCalibrationGroup = 20131,
        kCalibrate = 20122,
        kEditCalibration = 20124,
        kCalibrationLabel = 20123,
        kCalibrationPath = 20120,

        kPreview = 1048,
        kShowPlan = 20084,
        kShowShapes = 20085,
        kBlockList = 20090,
        kGoToBlock = 20091,
        kFirstBlock = 1074,
        kPreviousBlock = 1160,
        kNextBlock = 1108,
        kBlockAlone = 1030,

        kNowXLabel = 20157,
        kNowYLabel = 20158,
        kNowX = 20159,
        kNowY = 20160,
        kStartLabel = 1490,
        kStartXLabel = 20161,
        kStartYLabel = 20162,
        kStartX = 20163,
        kStartY = 20164,
        kSetStart = 20098,
        kResetStart = 1073,
        kGoToStart = 20092,
        kHome = 20065,
        kJogUp = 1104,
        kJogDown = 1070,
        kJogLeft = 1101,
        kJogRight = 1102,
        kMoveDistance = 20021,
        kMirrorX = 1031,
        kMirrorY = 1032,

        kReturnWay = 1079,  // these four are never shown
        kPauseOnBlock = 20016,
        kToZero = 1262,
        kSetZero = 20037,
        kCheckSize = 20042,  // a command without a control
    };

    explicit CDlgBlockMark(CWnd* parent = nullptr);

    // Opening, settings and closing (dialog.cpp).
    bool LoadInitPara();
    bool SaveInitPara() { return SaveInitData(); }
    void SetUIPara();
    void SetWorkSpace();
    void OnBnClickedButtonReset() override;
    void OnBnClickedButtonSetblkpar();

    // Which controls are live, and what they set (dialog_controls.cpp).
    void UpdateUIState();
    void SetCtlEnalble(int enable) override;
    void SetCtlEnalbleEx(int enable);
    void OnCbnSelchangeCmbBlktype();
    void OnBnClickedSplitType();
    void OnBnClickedBtnPreView();
    void OnEnKillfocusEditFixedx() { OnBnClickedBtnPreView(); }

    // Runs (dialog_run.cpp).
    bool CheckRange() const;
    void OnBnClickedBtnStop() override;

    // Moves by hand (dialog_motion.cpp).
    void OnBnClickedBtnUp() { Jog(ALONG_Y, true); }
    void OnBnClickedBtnDwon() { Jog(ALONG_Y, false); }
    void OnBnClickedBtnLeft() { Jog(ALONG_X, false); }
    void OnBnClickedBtnRight() { Jog(ALONG_X, true); }
    void OnBnClickedBtnNext() { StepThroughBlocks(1); }
    void OnBnClickedBtnPrev() { StepThroughBlocks(-1); }
    void OnBnClickedButtonBlkreset();
    void OnBnClickedButtonMoveblk();
    void OnBnClickedButtonBacktostartpos();
    void OnBnClickedProcessBack();
    // Takes the controls, unless a run is under way. Its button is never shown.
    void OnBnClickedBtnSetzero()
    {
        if (!IsRunning())
            UpdateData(true);
    }
    bool MyCheckXCoord(double position, float step, float lowest, float highest) const;
    bool MyCheckYCoord(double position, float step, float lowest, float highest) const;  // without a message

    // Where the table stands (dialog_position.cpp).
    void GetAxisStates(std::vector<tagAxisState>& states);
    void SetCurPos(double x, double y);
    void UpdateCurPos();
    void OnBnClickedBtnSetstartpos();
    void OnBnClickedBtnResetStartpos();

    // The preview (dialog_preview.cpp).
    void InitPaint();
    void SetDrawPoint();
    void ClearShapeBeforeWorking();
    void ResetBtnShowShape();

    // Exported, but nothing in the module calls them.
    RectF GetFileRect(int column, int row, int columns, int rows) const;
    void SetDrawLine(bool first, bool second, float x1, float y1, float x2, float y2);
    void OnBnClickedBtnGostart() {}
    void ShowPaint() {}
    bool FindNotNearbyPoint(int) const { return true; }

private:
    static constexpr UINT kPositionTimer = 100;
    static constexpr int kMostCycles = 9;

    void MapHandlers();
    bool OnInitDialog() override;
    void InitUI() override;
    void DoDataExchange(CDataExchange* dx) override;
    SettingsTable Settings() override;
    void LoadInitData() override { LoadInitPara(); }
    void WriteSection(CIniFile& file) override;
    void ChangeAxisParameters() override;
    bool MayClose() override;
    void TakeExtent();
    bool TakeCalibrationPath();
    bool IsAreaPositive(AxisDirection direction) const;  // on which side of the origin the work area lies

    void ShowRunState(Activity, int) override { SendMessageW(WM_CUSTOM_UPDATE_UI); }
    void UpdateMoveStateUI(int atRest) override;
    void OnCustom_UpdateUI();
    void EnableDivision(bool enable);
    void OnCbnSelchangeCmbDealgap();
    void OnBnClickedChkContinuous();
    void OnBnClickedChkSelect();
    void OnBnClickedChkMirror();
    void OnBnClickedChkSplitGroup();
    void OnBnClickedChkCalibrate();
    void TakeAndRedraw();

    BlockGrid Grid() const;
    Division DivisionInUse() const;
    void TakeCounts();
    bool CorrectDivision(bool bySize, bool byShapes, float fallbackSize);
    bool RequireWorkable(const Division& division) const;
    bool CheckValues() override;
    bool CheckRun(bool splitGroups);
    bool RefuseCalibration() const;  // for a table that does not fit the grid; always false
    bool CheckWindows() const;
    bool CheckJoints() const;
    void StartMark() override;
    void StartRedLight() override;
    void Start(Activity kind);
    void OnPoll(const tagMarkerState& state) override;
    void OnRunEnded(const RunEnd& end) override;

    bool MayGoToBlock() { return MayMoveTable() && RequireWorkable(m_division); }
    void Jog(AxisDirection direction, bool positive);
    void StepThroughBlocks(int step);
    void GoToBlock(int place);
    void ThreadMoveTwoAxis(double x, double y);
    void ThreadMoveAxis(std::function<void(const AxisMover&)> move, std::function<bool()> isOnSwitch);
    void ThreadMoveAxisProcessToZero();
    void OnHomed(bool succeeded);
    void FollowPosition();
    void OnTimer(UINT id) override;

    int AxisAlong(AxisDirection direction) const override { return m_ctl.AxisAlong(direction); }
    bool CanCountPulses() const;
    void StartCounting();
    void ShowStart();
    void OnCtlColor();

    void OnPaint() override { InitPaint(); }
    void FillBlockList(int count);
    void OnCbnSelchangeCmbBlock();
    void OnBnClickedChkShow(Control check, int& flag);

    const CCanvas m_canvas{*this, kPreview};
    const CComboBox m_blockList{*this, kBlockList};

    tagBlockMarkCtlData m_ctl;  // with the extent, the current block, the positions and the calibration
    Division m_division;
    int bSplitGroup = 0;
    float MOVEDIST = 2;  // mm
    CString STRNAME;     // the calibration file
    int MARKDIR = 0;     // these five are only kept for the settings file
    float ZEROX = 0, ZEROY = 0, TARGETX = 0, TARGETY = 0;

    std::array<double, 2> m_pulses{};        // whole pulses from home, by AxisDirection
    std::array<int, kAxisCount> m_counts{};  // the card's, by axis, at the last reading
    bool m_bHoming = false;

    int m_nSelectedBlock = 0;                  // its place in the serpentine
    int m_bShowCutPlan = 1, m_bShowShape = 0;  // as the operator wants them; a run borrows the boxes
    PlanPreview m_preview;
    LinePen m_linePen;
};
