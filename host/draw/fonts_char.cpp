/*
 * Keeps a character's name in step with the wide copy that is stored as a property, and cuts its
 * flat list of outline points into separate contours.
 */
#include "host/draw/fonts_char.h"

#include <algorithm>

void FONTSCHAR::AddAllProp(bool storing, bool)
{
    m_bStoring = storing;
    wstrName = strName;
    AddProp("strName", &wstrName);
}

PathSet FONTSCHAR::Contours() const
{
    PathSet contours;
    const size_t count = std::min(vecPoints.size(), vecTypes.size());
    for (size_t first = 0, end = 1; first < count; ++end) {
        // The mark at index 0 is not looked at: types 0 1 1 0 1 give contours of 3 and 2 points.
        if (end == count || vecTypes[end] == POINT_START) {
            contours.emplace_back(vecPoints.begin() + first, vecPoints.begin() + end);
            first = end;
        }
    }
    return contours;
}

std::unique_ptr<FONTSCHAR> CloneFontsChar(const FONTSCHAR& source)
{
    auto clone = std::make_unique<FONTSCHAR>(source);
    clone->wstrName = clone->strName;
    return clone;
}
