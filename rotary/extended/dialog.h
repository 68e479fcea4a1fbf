/*
 * Joins the controls, the cut-line preview, the records of the devices and their runs in one
 * dialog class. A start passes from StartMark or StartRedLight through the checks to
 * StartOnDevice, once or for each device in turn, and its end comes back through OnRunEnded. The
 * preview edits m_vecCutLine in place; StoreCurrent copies the lines into the records, from which
 * AddDivisions works out the strip widths for a run.
 */
#pragma once

#include "frame/single_axis_dialog.h"
#include "rotary/extended/device_records.h"
#include "rotary/extended/preview.h"
#include "rotary/extended/settings.h"

// Extended-axis marking. The members hold the values of one device and one of its documents: those that the
// dialog shows, or those of the device that a multi-device operation is starting.
class CDlgRotExtMark : public CSingleAxisDialog {
public:
    // These are the ids of the controls in the dialog template, so a value may change only
    // together with the template.
    enum Control {
        kMark = 1908,
        kRedLight = 1958,
        kStop = 20041,
        kAxisParam = 15,
        kExit = 1076,
        kDevice = 20050,
        kDocument = 20169,
        kMultiDevice = 20084,
        kCount = 1087,
        kReset = 1072,
        kTotalCount = 1088,
        kContinuous = 1093,
        kSelectedOnly = 1094,
        kPortCheck = 1029,
        kPortList = 20025,
        kAxis = 1131,
        kAxisDir = 20053,
        kAutoZero = 20067,
        kRedLightAutoZero = 20077,
        kStepLen = 1187,
        kDiameter = 1092,
        kFocus = 1095,
        kDivSize = 20074,
        kByCutLines = 20085,
        kPrelook = 20095,
        kJogLeft = 20080,
        kJogRight = 20070,
        kMoveAngle = 20081,
        kHome = 1535,
        kCanvas = 20093,
        kStatus = 1126,
    };

    explicit CDlgRotExtMark(CWnd* parent = nullptr);

    bool UpdateData(bool saveAndValidate = true) override;
    void OnBnClickedBtnStop() override;
    void OnBnClickedButtonPrelook();  // cut lines at every strip length
    void OnBnClickedBtnZoomAdapt() { m_preview.Fit(); }
    void DrawShape() { m_preview.Draw(); }

    // Static, so the value outlasts the dialog and is there when it is opened again; OnHomed sets
    // it back to 0.
    static inline float m_fTotalPulse = 0;  // as the marker last reported it

    // Exported, but nothing in the module calls them.
    void OnBnClickedBtnZoomIn() { m_preview.View().ZoomIn(); }
    void OnBnClickedBtnZoomOut() { m_preview.View().ZoomOut(); }
    DeviceMapping::Mode SetMapMode(DeviceMapping* dc, float ox, float oy);
    void LP2DP(const DeviceMapping* dc, tagPOINTF point, tagPOINTF& out, float scale, float ox, float oy);
    static void DP2LP(tagPOINTF& out, CPoint pixel, float scale, float ox, float oy);
    static void GetPathRectf(const PathSet& paths, RectF& rect);

private:
    // Controls and settings (dialog.cpp).
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    SettingsTable Settings() override;
    void LoadInitData() override;
    void WriteSection(CIniFile& file) override;
    void UpdateMarkStateUI(int running) override;
    void UpdateRedLightStateUI(int running) override;
    void UpdateMoveStateUI(int atRest) override;
    void ShowStartCaptions();
    void OnBnClickedChkMulCard();
    void OnCbnSelchangeAxisDir();
    void OnEnKillfocusEditDivSize();
    static bool RefuseTooManyStrips();
    int ChosenAxis() const override { return m_ctl.AxisId; }
    void OnHomed(bool) override { m_fTotalPulse = 0; }

    void OnPaint() override { OnBnClickedBtnZoomAdapt(); }
    void OnMouseMove(CPoint point) override { m_preview.MoveMouse(point); }
    void OnMouseWheel(UINT, int delta, CPoint point) override { m_preview.ZoomAt(point, delta >= 0); }
    void OnLButtonDown(CPoint point) override { m_preview.PickLine(point); }
    void OnLButtonUp(CPoint point) override { m_preview.DropLine(point); }
    void OnLButtonDblClk(CPoint point) override { m_preview.AddLine(point); }
    void OnRButtonDown(CPoint point) override { m_preview.DeleteLine(point); }
    void OnMButtonDown(CPoint point) override { m_preview.View().BeginPan(point); }
    void OnMButtonUp(CPoint) override { m_preview.View().EndPan(); }
    void OnMButtonDblClk(CPoint point) override;

    // Devices and documents (dialog_devices.cpp).
    void InitRotExtMarkDevInfo();
    bool UpdateRotExtMarkDevInfo();  // false when a control holds nonsense
    void FillDeviceList();
    void ResetCmbDoc(const CString& devNo);
    void OnCbnSelchangeDevice();
    void ReDraw(CString devNo);
    void ShowDevice();
    void StoreCurrent();
    void StoreDevice(RotExtDevInfo& device) const;
    // Must restore each value that StoreDevice saves. One that is missing here would pass
    // unnoticed from one device to the next.
    void LoadDevice(const RotExtDevInfo& device);
    void UseDevice(const CString& devNo);
    RotExtDevInfo* FindDevice(const CString& devNo);
    CBaseDoc* GetDocByName(const CString& name) const;
    void ReadCutLines(const CString& docId, CutLines& lines);
    // Fills the live m_ctl.mapDivInfo, not the record it is given, and goes by the present AxisDir
    // and SelectMark. It must therefore run after the device's values have been loaded.
    void AddDivisions(const RotExtDevInfo& device);
    // Leaves the widths empty when no line lies inside the drawing.
    void GetDivStep(std::vector<float>& widths, const CBaseDoc* doc, const CutLines& lines) const;

    // Runs (dialog_run.cpp).
    void StartMark() override;
    void StartRedLight() override;
    // inMulti is true when the call comes through RunOnAllDevices. The start input is then not
    // asked about again, as DoMulMark has done so once for all devices.
    void DoSingleMark(bool inMulti);
    void DoSingleRedlight(bool inMulti);
    void DoMulMark();
    void DoMulRedlight();
    bool RequireAllStopInputsReleased();
    void AfterMulRedlight();  // turns back the axes that the record asks for
    using Start = void (CDlgRotExtMark::*)(bool inMulti);
    // Both DoSingle methods fit this type, so marking and red light share one loop over the
    // devices.
    void RunOnAllDevices(Start start);
    void StartAllDevices(Start start);
    void StartOnDevice(Activity kind, bool inMulti);
    bool CheckEnableCard() override;
    bool CheckAssociation() override;
    bool ValidationBeforeMark() override;
    // Needs m_devDocs already narrowed to the current device, since it looks at the first entry
    // only.
    bool CheckValues() override;
    bool CheckStrips(const tagDocShape& doc);
    void OnRunEnded(const RunEnd& end) override;

    std::vector<tagDevDocs> m_vecDevDocsAll, m_vecDevDocsSel;
    std::vector<RotExtDevInfo> m_vecDevInfo;  // of the devices that have documents
    // One box for all devices: it is not part of a device's record and does not change with the
    // device.
    int m_bIsMulCard = 0;

    // Swapped as a whole when the device changes. Its mapDivInfo is filled anew before a start, so
    // edits made there in between do not last.
    RotMarkCtlData m_ctl;
    CString m_strStepLen = L"5";
    CString m_strDivSize;
    int m_nMoveAngle = 10;  // degrees

    // StoreCurrent finds the records to update by this name, so the shown lines must be stored
    // before it changes.
    CString m_strCurDoc;
    int m_bDivMark = 0;
    CutLines m_vecCutLine;
    // Tied to the two members themselves, not to copies: after a change to the lines or the
    // direction, a call to Draw is enough. Code that loads another document must assign to
    // m_vecCutLine rather than replace the object.
    CutLinePreview m_preview{CCanvas(*this, kCanvas), m_vecCutLine, m_ctl.AxisDir};

    // Set before the first device is started, since UpdateData and OnRunEnded both behave
    // differently while it holds.
    bool m_bMulOperating = false;             // until the status dialog has closed
    // Stays empty when no run has ended, as when every device has refused.
    std::optional<RunEnd> m_mulRunEnd;        // an end that has come meanwhile
    // DoSingleRedlight adds an entry only for a device whose record asks for the return, and
    // StartRedLight empties the map first.
    std::map<CString, int> m_axesToTurnBack;  // after this red light, by device
};
