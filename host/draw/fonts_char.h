#pragma once

#include "common/geometry.h"
#include "host/base/zor_base.h"

// One character of a text, with its outline where it stands in the document.
struct FONTSCHAR : ZorBase {
    enum PointType : unsigned char { POINT_START, POINT_LINE };

    void AddAllProp(bool storing, bool hostFlag) override;
    PathSet Contours() const;

    CString strName;
    std::wstring wstrName;  // the name as a stored property
    Polyline vecPoints;
    std::vector<unsigned char> vecTypes;  // one for each point

protected:
    void AfterRead() override { strName = wstrName; }
};

std::unique_ptr<FONTSCHAR> CloneFontsChar(const FONTSCHAR& source);
