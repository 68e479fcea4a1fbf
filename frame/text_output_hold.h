#pragma once

#include "host/draw/fonts.h"

#include <optional>

// Keeps a text from logging itself to its file while the module works with it. Other shapes are left alone.
class TextOutputHold {
public:
    enum Purpose { Marking, Drawing };

    explicit TextOutputHold(CBaseShape& shape, Purpose purpose = Marking)
        : m_text(dynamic_cast<CFonts*>(&shape))
    {
        if (!m_text || !m_text->GetTxtOutPara().bEnabled)
            return;
        m_saved = m_text->GetTxtOutPara();
        TxtOutPara held = *m_saved;
        held.bWriteOnMark = 0;
        if (purpose == Drawing)
            held.bEnabled = held.bWriteOnDraw = 0;
        m_text->SetTxtOutPara(held);
    }

    TextOutputHold(const TextOutputHold&) = delete;

    ~TextOutputHold()
    {
        if (m_saved)
            m_text->SetTxtOutPara(*m_saved);
    }

private:
    CFonts* m_text;
    std::optional<TxtOutPara> m_saved;
};
