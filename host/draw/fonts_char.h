#pragma once

#include "common/geometry.h"
#include "host/base/zor_base.h"

// One character of a text, with its outline where it stands in the document.
// Its members, and CloneFontsChar, are carried by the module.
struct FONTSCHAR : ZorBase {
    enum PointType : unsigned char { POINT_START, POINT_LINE };

    FONTSCHAR();
    FONTSCHAR(const FONTSCHAR& source);
    ~FONTSCHAR() override;
    FONTSCHAR& operator=(const FONTSCHAR& source);

    void AddAllProp(bool storing, bool hostFlag) override;

    CString strName;
    std::wstring wstrName;  // the name as a stored property
    Polyline vecPoints;
    std::vector<unsigned char> vecTypes;  // one for each point

protected:
    void AfterRead() override { strName = wstrName; }
};

// A record of the caller's own, or null when there is no memory for it.
FONTSCHAR* CloneFontsChar(const FONTSCHAR& source);
