#pragma once

#include "frame/canvas_view.h"
#include "frame/single_axis_dialog.h"
#include "ruler/generator.h"
#include "ruler/settings.h"

enum : UINT {
    WM_RULER_MOVEMENT = WM_USER + 208,  // lParam is a further movement, in thousandths
    WM_RULER_MARK_END = WM_USER + 209,
};

// Marks no drawing of the host's, but a ruler of its own making. While it is open, the ruler is the first
// device's only document.
class CDlgSupRuler : public CSingleAxisDialog {
public:
    enum Control {
        kMark = 1906,
        kRedLight = 1956,
        kStop = 20041,
        kAxisParam = 13,
        kExit = IDOK,
        kReset = 1018,
        kPartCount = 1088,
        kTotalCount = 1090,
        kMovement = 1015,
        kElapsed = 1021,
        kStatus = 1022,
        kPortCheck = 1029,
        kPortList = 1082,

        kStraight = 1161,
        kDisk = 1163,
        kRing = 1162,
        kDiameter = 1016,
        kAlongY = 20084,
        kArray = 20061,

        kConditions = 1001,
        kAdd = 1012,
        kEdit = 1013,
        kDelete = 1014,
        kNew = 1004,
        kOpen = 1007,
        kSave = 1005,
        kSaveAs = 1006,
        kOutput = 1008,

        kAxisGroup = 20060,
        kAxis = 1131,
        kToZero = 20040,
        kJogLeft = 1101,
        kJogRight = 1102,
        kMoveDist = 20021,
        kHome = 20070,

        kCanvas = 1190,
        kScrollX = 1003,
        kScrollY = 1002,
        kZoomIn = 1009,
        kZoomOut = 1010,
        kZoomAdapt = 1011,
    };

    explicit CDlgSupRuler(CWnd* parent = nullptr);

    void SetParam(CParaMgr*) {}  // the main frame's own is used
    void OnBnClickedCancel() { OnBnClickedExit(); }

    // The kind of ruler (dialog.cpp).
    void OnBnClickedRdRuler();
    void OnEnChangeEdtDiameter();
    void OnBnClickedSuprulerAxisY();
    void ChangeCylinderAxis(int axis) { m_ruler.ChangeCylinderAxis(axis); }
    void OnBnClickedBtnArray();

    // The conditions and the ruler file (dialog_conditions.cpp).
    void OnBnClickedBtnTickAdd();
    void OnBnClickedBtnTickEdit();
    void OnNMDblclkLstGenConditions();
    void OnBnClickedBtnTickDelete();
    void OnBnClickedBtnNewRuler();
    void OnBnClickedBtnOpenRuler();
    bool OnBnClickedBtnSaveRuler();  // true when the ruler is on the disk
    bool OnBnClickedBtnSaveasRuler();
    int SaveRulerData(const CString& path);  // both: 0, with the operator told and nothing changed
    int LoadRulerData(const CString& path);
    // The template that a new condition starts from. Both: true, unless the file could not be saved.
    bool LoadInitData(tagSupRulerTickCont& cond);
    bool SaveInitData(tagSupRulerTickCont& cond);

    // The preview and the workspace (dialog_preview.cpp).
    void DrawRulerPic();
    void OnBnClickedBtnZoomIn();
    void OnBnClickedBtnZoomOut();
    void OnBnClickedBtnZoomAdapt();
    void OnBnClickedBtnOutputWorkspace();

    // Runs and moves (dialog_run.cpp).
    void OnBnClickedBtnStop() override;
    void OnBnClickedButtonReset() override;
    void OnBnClickedBtnLeft() { Jog(BACKWARD); }
    void OnBnClickedBtnRight() { Jog(FORWARD); }
    void OnBnClickedRulerProcessZero();
    void OnEnChangeEdtMoveDist();
    void OnEnKillfocusEdtMoveDist();
    void OnBnClickedChkTozero() { m_ctl.TOZERO = GetDlgItem(kToZero).GetCheck(); }
    void UpdateUIState(int running, int redLight);

    // Exported, but nothing in the module calls them.
    static CString FormatValue(const tagSupRulerTickCont& cond, unsigned tick)
    {
        return ::FormatValue(cond, tick);
    }
    static bool SortX(CBaseShape* a, CBaseShape* b) { return CenterOf(*a).x < CenterOf(*b).x; }
    static float GetMinDistance(const std::set<float>& positions) { return ShortestDistance(positions); }
    static float GetMaxDistance(const std::set<float>& positions) { return LongestDistance(positions); }
    static RectF GetPathRectf(const Polyline& line) { return PathBounds({&line, 1}); }
    static RectF GetPathRectf(const PathSet& lines) { return PathBounds(lines); }
    bool CheckAssociation() override { return true; }

protected:
    void genTextPoints(tagSupRulerTickCont&, std::vector<PointF>&) {}  // nor this

private:
    static constexpr wchar_t kDocId[] = L"9001";
    static constexpr float kShortestJog = 0.1f, kLongestJog = 500, kFirstJog = 5;

    // dialog.cpp
    void MapButtons();
    void MapWhileIdle(int id, Notification code, std::function<void()> handler);
    bool OnInitDialog() override;
    void OnClosed() override;
    void DoDataExchange(CDataExchange* dx) override;
    SettingsTable Settings() override;
    void LoadInitData() override;
    bool IsAllowed(int button) const override { return button != kArray || IsStraight(); }
    bool IsStraight() const { return m_ruler.RULERTYPE == RULER_STRAIGHT; }
    void ShowRulerType();
    void AssociateRuler();
    std::optional<float> NumberIn(int field) const;
    bool Adopt(Ruler ruler);
    void ClearDrawShapes() { m_vecDrawShapes.clear(); }
    bool GenDrawShapes();
    bool GenMarkShapes();

    // dialog_conditions.cpp
    void InitList();
    void AddListItem(int row, const tagSupRulerTickCont& cond, int scroll);
    bool EditCondition(int row, tagSupRulerTickCont cond);
    using CSingleAxisDialog::SaveInitData;
    bool MayDiscardRuler();

    // dialog_preview.cpp
    void InitPreview();
    void OnPaint() override { DrawRulerPic(); }
    void OnScroll(int id, ScrollCode code, int trackPosition) override;
    void OnHScroll(ScrollCode code, int trackPosition)
    {
        Scroll(kScrollX, m_view.m_nPanX, code, trackPosition);
    }
    void OnVScroll(ScrollCode code, int trackPosition)
    {
        Scroll(kScrollY, m_view.m_nPanY, code, trackPosition);
    }
    void Scroll(int id, int& pan, ScrollCode code, int trackPosition);
    void OnMouseWheel(UINT keys, int delta, CPoint) override;
    void OnMButtonDown(CPoint point) override { m_view.BeginPan(point); }
    void OnMButtonUp(CPoint) override { m_view.EndPan(); }
    void OnMouseMove(CPoint point) override;

    // dialog_run.cpp
    void StartMark() override;
    void StartRedLight() override;
    bool RequireDevice() const;
    bool RequireConditions() const;
    bool CheckPartsLimit();
    bool PrepareRun(Activity kind);
    bool RequireCountableWays() const;
    void RunRuler(Activity kind, const std::vector<tagPenPar>& pens);
    void ShowRunState(Activity kind, int running) override;
    int ChosenAxis() const override { return m_ctl.AXIS; }
    AxisUse UseOfAxis() const { return IsStraight() ? AxisUse::Linear : AxisUse::Turning; }
    void ChangeAxisParameters() override { RunAxisDialog(); }
    void Jog(TurnFlag flag);
    void ThreadMoveAxisProcessToZero() { ThreadCalGotoZero(); }
    void UpdateMoveStateUI(int atRest) override;
    void OnHomed(bool succeeded) override;
    void ReportLimit();

    Ruler m_ruler;
    bool m_bModified = false;  // its conditions, since it was last saved or opened
    CString m_strRulerPath;
    OwnedShapes m_vecDrawShapes;
    OwnedShapes m_vecMarkShapes;   // the marker's while a run is under way
    std::set<float> m_mapTickPos;  // where the lines among them stand

    SupRulerMarkCtlData m_ctl;
    float m_fMoveDist = kFirstJog;  // mm or degrees
    float m_fMovement = 0;
    bool m_bJogging = false;
    std::vector<tagDocShape> m_docBackup;  // the device's own documents

    const CListCtrl m_list{*this, kConditions};
    CanvasView m_view{CCanvas(*this, kCanvas)};
};
