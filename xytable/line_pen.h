#pragma once

#include "platform/graphics.h"

// The pen of the table previews' SetDrawLine. Unless the caller chooses, it draws and erases by turns.
class LinePen {
public:
    Pen Next(bool chosen, bool erase)
    {
        if (!chosen)
            m_drew = !m_drew;
        return {(chosen ? !erase : m_drew) ? Colors::Green : Colors::White};
    }

private:
    bool m_drew = false;
};
