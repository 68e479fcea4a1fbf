#pragma once

#include "host/draw/shape.h"

struct FILLED_PARS;
struct FONTSCHAR;

// How a text is logged to a file as it is marked.
struct TxtOutPara {
    int bEnabled = 0;
    int hostInt2 = 0;
    int bWriteOnDraw = 0;
    int hostInt4 = 0;
    std::time_t time = 0;
    int hostInt6 = 0;
    int bWriteOnMark = 0;
    int hostInt8 = 0;
    CString strFile;
};

// A text, from real font outlines.
class CFonts : public CBaseShape {
public:
    enum TextType { TEXT_OUTLINE = 0, TEXT_AS_ONE = 2 };  // the second is never taken apart into characters
    enum Alignment { ALIGN_LEFT, ALIGN_CENTER, ALIGN_RIGHT };

    // Lays the text out. The anchor is on the top edge of the first line's capitals, at the line's left end,
    // middle or right end; it follows every move, turn and zoom.
    void InitFontsPath(tagPOINTF anchor, const CString& text, const CString& fontName, bool bold);
    void SetFontFill(const FILLED_PARS& fill, bool enable, bool fillNow);

    // One list a line, one entry a character, blanks included.
    virtual void GetCharsMarkData(std::vector<std::vector<tagMarkDataPar>>& lines, bool redLight) const;
    void GetFlattenPathArrays(PathSet& outlines, double tolerance) const;

    TxtOutPara GetTxtOutPara() const;
    void SetTxtOutPara(const TxtOutPara& values);

    CString m_strText;
    tagPOINTF m_ptAnchor;
    int m_nAlign = ALIGN_LEFT;
    float m_fCharSpace = 0;
    float m_fTextHeight = 4, m_fWidthRatio = 50;  // mm; per cent of the height, 50 being the font's own width
    float m_fCharHeight = 4, m_fCharWidth = 2;
    int m_bCharFill = 0;
    int m_nTextType = TEXT_OUTLINE;
    int m_bVariable = 0;         // the content changes from part to part
    int m_bRedLightOutline = 1;  // the red light may trace characters that are only filled
    // The characters of all lines in order, without the line breaks. A text that is given nothing but
    // characters has their rectangle and their outline.
    std::vector<std::unique_ptr<FONTSCHAR>> m_vecChars;
};
