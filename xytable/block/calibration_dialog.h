#pragma once

#include "platform/dialog.h"
#include "xytable/block/calibration.h"

#include <utility>

// Edits a calibration table; only Save writes. Ended by Exit, it gives the caller the table and the path;
// cancelled, only what it has saved.
class CDlgBlockParam : public CDialogEx {
public:
    enum Control {
        kPath = 1029,
        kGrid = 4653,
        kOpen = 20070,
        kSave = 20137,
        kZero = 20042,
        kReset = 20041,
        kExit = 20140,
        kFileCountX = 20134,
        kFileCountY = 20136,
        kCurrentCountX = 20129,
        kCurrentCountY = 20132,
    };

    explicit CDlgBlockParam(CWnd* parent = nullptr);

    bool LoadData() { return LoadBlockParam(m_strFilePath, m_BlockParam); }
    bool SaveData() const { return SaveBlockParam(m_strFilePath, m_BlockParam); }
    void SetGridHeader();
    void SetGridData();
    void GetGridData();

    void OnBnClickedBtnOpen();
    void OnBnClickedBtnSave();
    void OnBnClickedBtnZero();
    void OnBnClickedBtnReset();

    int m_nCurBlkCountX = 0, m_nCurBlkCountY = 0;  // of the caller's division
    CString m_strFilePath;
    tagBlockParam m_BlockParam;
    std::optional<std::pair<CString, tagBlockParam>> m_lastSaved;  // where, and what

private:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    const CGridCtrl m_Grid{*this, kGrid};
};
