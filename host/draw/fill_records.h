#pragma once

#include "host/base/zor_base.h"

#include <array>

enum FillPattern {
    FILL_ONE_WAY,      // parallel lines, all in one direction
    FILL_TWO_WAY,      // there and back
    FILL_RINGS,        // the border again and again, further in each time
    FILL_BOW,          // there and back, joined at the turns
    FILL_BOW_BY_AREA,  // the same, but each side of a hole is finished on its own
};

// The members of these records are carried by the module.

// One layer of a fill. Lengths in mm, angles in degrees.
struct SHAPE_FILLER_PARAM : ZorBase {
    SHAPE_FILLER_PARAM();
    SHAPE_FILLER_PARAM(const SHAPE_FILLER_PARAM& source);
    ~SHAPE_FILLER_PARAM() override;
    SHAPE_FILLER_PARAM& operator=(const SHAPE_FILLER_PARAM& source);  // every field, as Copy

    void Copy(const SHAPE_FILLER_PARAM& source);
    void AddAllProp(bool storing, bool hostFlag) override;

    int nFillType = FILL_ONE_WAY;
    int nExecuteType = 0;
    int nIndex = 0;
    int bEnable = 0;
    int bRoundInvert = 0;
    double fLineSpacing = 0.06;
    double fMargin = 0;
    int m_fill_rotate = 0;
    double m_fRotateAngle = 0;
    double m_fMaxSpacing = 0.06;
    float m_nWidth = 6;
    double m_fRateSpacing = 0.006;
    float m_fstrFillGraduallyActualRange = 6;
    bool m_bEnableFillGradually = false;
    int bWholeConsider = 1;  // several shapes are filled as one area
    int bAlongBorder = 0;
    int bCrossFill = 0;
    int bQuickFill = 0;
    double fAngle = 0;
    unsigned nFillMarkCount = 1;
    int nPenNum = 0;
    long cPenColor = 0;
    unsigned nCircularCount = 0;
    double fCircularGap = 0.5;
    double fInnerSpacing = 0;
    int bArrangeEqually = 1;
    double fStartPreserve = 0;
    double fEndPreserve = 0;
};

// The outline and the four fill layers of a filled shape or text.
struct FILLED_PARS : ZorBase {
    FILLED_PARS();
    FILLED_PARS(const FILLED_PARS& source);
    ~FILLED_PARS() override;
    FILLED_PARS& operator=(const FILLED_PARS& source);  // as Copy

    void Copy(const FILLED_PARS& source);
    void AddAllProp(bool storing, bool hostFlag) override;

    unsigned char bOutLine = 1;
    int bOutLineFirst = 1;
    int bKeepSeperate = 0;
    int hostInt = 1;  // not stored
    std::array<SHAPE_FILLER_PARAM, 4> layers;
};

// A spiral fill.
struct SCREW_PAR : ZorBase {
    void AddAllProp(bool storing, bool hostFlag) override;

    unsigned m_nType = 0;
    unsigned m_nDir = 0;
    float m_fMinRadius = 3;
    float m_fMinGap = 0.5f;
    float m_fMaxGap = 0.5f;
    float m_fGapStep = 0.1f;
    unsigned m_nOutCount = 1;
    unsigned m_nInCount = 1;
    int m_nPenNum = 0;
    int m_bEnable = 0;
    int m_nLoopCount = 0;
};
