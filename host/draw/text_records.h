#pragma once

#include "host/base/zor_base.h"
#include "platform/wide_string.h"

// One rule by which a variable text is split.
struct SPLITRULE : ZorBase {
    void Copy(const SPLITRULE& source);  // a missing name is made good from wstrName
    int Equal(SPLITRULE other) const;
    void AddAllProp(bool storing, bool hostFlag) override;

    int iPos = 1;
    int iTotal = 1;
    CString strName;
    std::wstring wstrName;  // the name as a stored property
    int iMode = 0;
};

// How a variable text is split.
struct tagVarAdv : ZorBase {
    void Copy(const tagVarAdv& source);
    int Equal(const tagVarAdv& other) const;  // the width of the characters takes no part
    void AddAllProp(bool storing, bool hostFlag) override;

    int bSplit = 0;
    int bMkSelf = 1;
    int bFixWidth = 0;
    float fCharWidth = 10;
    int bSpliltStr = 0;
    std::vector<SPLITRULE> vecSplitRule;
};

// What a new text starts with.
struct FONTS_PAR {
    CString strFontName = L"Arial";
    float fTextHeight = 4, fWidthRatio = 50;
};

// The texts of a bar code, each with its form as a stored property.
struct CODEBAR_PAR {
    void UpdatePropsValue();

    CString strText, strFontName;
    std::wstring wstrText, wstrFontName;
};
