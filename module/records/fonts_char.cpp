#include "host/draw/fonts_char.h"

#include <new>

FONTSCHAR::FONTSCHAR() = default;
FONTSCHAR::FONTSCHAR(const FONTSCHAR&) = default;
FONTSCHAR::~FONTSCHAR() = default;
FONTSCHAR& FONTSCHAR::operator=(const FONTSCHAR&) = default;

void FONTSCHAR::AddAllProp(bool storing, bool)
{
    m_bStoring = storing;
    wstrName = strName;
    AddProp("strName", &wstrName);
}

FONTSCHAR* CloneFontsChar(const FONTSCHAR& source)
{
    auto* clone = new (std::nothrow) FONTSCHAR;
    if (!clone)
        return nullptr;
    clone->vecPoints = source.vecPoints;
    clone->vecTypes = source.vecTypes;
    clone->strName = source.strName;
    clone->wstrName = clone->strName;
    return clone;
}
