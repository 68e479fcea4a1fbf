#pragma once

#include "common/card_record.h"
#include "common/mark_records.h"

// Shifts a card's field across the direction of the turn for as long as it lives, and then puts both offsets
// back exactly. No marker may read the card at either moment.
class FieldShift {
public:
    FieldShift(tagQrdSubPar& lens, int axisDir, float shift)
        : m_lens(lens), m_savedX(lens.dFieldOffsetX), m_savedY(lens.dFieldOffsetY)
    {
        double& across = axisDir == ALONG_X ? lens.dFieldOffsetY : lens.dFieldOffsetX;
        across = static_cast<float>(across) - shift;
    }

    FieldShift(const FieldShift&) = delete;

    ~FieldShift()
    {
        m_lens.dFieldOffsetX = m_savedX;
        m_lens.dFieldOffsetY = m_savedY;
    }

private:
    tagQrdSubPar& m_lens;
    const double m_savedX, m_savedY;
};
