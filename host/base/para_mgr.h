#pragma once

#include "common/card_record.h"
#include "common/mark_records.h"

// The host's parameter manager. Its lists keep their size, so a pointer to a live record stays good.
class CParaMgr {
public:
    std::vector<tagQrdPar> m_vecQrdPar;  // by card index; never empty
    std::vector<tagPenPar> m_vecPens;
    RectF m_rcWorkArea;  // mm; here (X, Y) is the lower left corner
};
