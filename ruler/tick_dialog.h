/*
 * Declares the dialog that binds numbered controls to the fields of one tick condition. The
 * handlers change the condition and call ShowPictures or EnableControls, so the controls keep up
 * with it.
 */
#pragma once

#include "ruler/condition.h"
#include "ruler/sub_dialog.h"

// Edits a condition in place, also when it ends with Cancel: hand it a copy.
class CDlgSupRulerTick : public CRulerSubDialog {
public:
    // The numbers must agree with the dialog template, whatever order they have here. The enum is
    // unscoped so that its members convert to the plain int that the control functions take.
    enum Control {
        kLine = 1000,
        kValue = 1001,
        kText = 1002,
        kVectorFile = 1003,

        kPen = 1108,
        kCount = 1173,
        kPosStart = 1174,
        kPosInc = 1175,
        kLineWidth = 1176,
        kStartX = 1082,
        kStartY = 1084,
        kEndX = 1083,
        kEndY = 1085,

        kFont = 1062,
        kHeight = 1185,
        kWidth = 1186,
        kLock = 1069,
        kCharSpace = 1187,
        kTextAngle = 1188,
        kAlignLeft = 1006,
        kAlignCenter = 1007,
        kAlignRight = 1008,

        kValueStart = 1178,
        kValueInc = 1179,
        kDecimals = 1180,
        kDigits = 1181,
        kWholeNumbers = 1056,
        kPadZero = 1057,
        kContent = 1182,

        kFileName = 1040,
        kBrowse = 1086,
        kScaleX = 1079,
        kScaleY = 1080,
        kFileAngle = 1081,

        kFill = 1052,
        kFillOutline = 1053,
        kFillAsWhole = 1054,
        kFillAround = 1055,
        kFillPattern = 1070,
        kFillPen = 1107,
        kFillSpace = 1189,
        kFillMargin = 1092,
        kFillAngle = 1093,
    };

    // The condition is bound to a reference at once, so the pointer must not be null and its
    // target must outlive the dialog. The parent is not used.
    explicit CDlgSupRulerTick(tagSupRulerTickCont* cond, CWnd* parent = nullptr);

private:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    void OnBnClickedType();
    void OnBnClickedAlign(int align);
    void OnBnClickedLock();
    void OnBnClickedFill();
    void OnBnClickedFillPattern();
    void OnBnClickedBrowse();
    void OnEnKillfocusSize(int field);

    void FillPenLists();
    void FillFontList();
    // Needed after a change of the alignment, the size lock or the fill pattern.
    void ShowPictures();
    // Needed after a change of the type or of the fill switch.
    void EnableControls();

    tagSupRulerTickCont& m_cond;
};
