#include "host/draw/text_records.h"

#include <algorithm>

void SPLITRULE::Copy(const SPLITRULE& source)
{
    *this = source;
    if (strName.empty())
        strName = wstrName;
}

int SPLITRULE::Equal(SPLITRULE other) const
{
    return iPos == other.iPos && iTotal == other.iTotal && iMode == other.iMode && strName == other.strName &&
           wstrName == other.wstrName;
}

void SPLITRULE::AddAllProp(bool storing, bool)
{
    m_bStoring = storing;
    ZOR_PROP(iPos);
    ZOR_PROP(iTotal);
    ZOR_PROP(iMode);
    ZOR_PROP(wstrName);
}

void CODEBAR_PAR::UpdatePropsValue()
{
    wstrText = strText;
    wstrFontName = strFontName;
}

void tagVarAdv::Copy(const tagVarAdv& source)
{
    *this = source;
}

int tagVarAdv::Equal(const tagVarAdv& other) const
{
    return bSpliltStr == other.bSpliltStr && bSplit == other.bSplit && bMkSelf == other.bMkSelf &&
           std::ranges::equal(vecSplitRule, other.vecSplitRule, &SPLITRULE::Equal);
}

void tagVarAdv::AddAllProp(bool storing, bool)
{
    m_bStoring = storing;
    ZOR_PROP(bSpliltStr);
    ZOR_PROP(bSplit);
    ZOR_PROP(bMkSelf);
    ZOR_PROP(bFixWidth);
    ZOR_PROP(fCharWidth);
    ZOR_PROP(vecSplitRule);
}
