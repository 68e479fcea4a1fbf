#pragma once

#include "host/draw/fill_records.h"
#include "host/draw/fonts_char.h"
#include "host/draw/shape.h"

#include <mutex>
#include <optional>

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

// A text, from real font outlines. A serial text renews on the marking thread, so during a run other threads
// must go through the functions and leave m_strText and m_vecChars alone.
class CFonts : public CAffineShape {
public:
    enum TextType { TEXT_OUTLINE = 0, TEXT_AS_ONE = 2 };  // the second is never taken apart into characters
    enum Alignment { ALIGN_LEFT, ALIGN_CENTER, ALIGN_RIGHT };

    int GetShapeKind() const override { return SHAPE_TEXT; }
    std::unique_ptr<CBaseShape> Clone() const override;
    void GetRectangle(RectF& rect) const override;
    bool GetMarkData(tagMarkDataPar& data, const tagMarkCtlData* control) const override;
    bool UpdateToNewShape() override;
    void OnPartEnded(bool counted) override;

    // Lays the text out. The anchor is on the top edge of the first line's capitals, at the line's left end,
    // middle or right end; it follows every move, turn and zoom.
    void InitFontsPath(tagPOINTF anchor, const CString& text, const CString& fontName, bool bold);
    // False when the fill cannot be made; the text is then left without one.
    bool SetFontFill(const FILLED_PARS& fill, bool enable, bool fillNow);
    // Makes the number at the end of the laid-out text go on by `step` with every part that is counted, as
    // far as `last`. False when the text does not end in a number.
    bool SetSerial(int step, long long last);
    CString GetText() const;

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

protected:
    void Transform(const Affine& map) override;

private:
    struct Serial {
        CString prefix;
        size_t digits = 0;
        long long number = 0, step = 1, last = 0;
        bool inUse = false;  // the part under way carries the number
        bool runOut = false;

        bool IsPastLast() const { return step < 0 ? number < last : number > last; }
    };
    struct Layout {
        CString fontName;
        bool bold = false;
        Affine placement;                // from the anchor to the document
        std::vector<size_t> lineStarts;  // into m_vecChars
        std::shared_ptr<const FILLED_PARS> fill;
        std::vector<std::vector<tagPathData>> charFills;
    };

    void LayOut();
    void LayOutLine(std::wstring_view line, double baseline);
    bool FillChars();
    RectF Extent() const;
    tagMarkDataPar CharData(size_t index) const;

    mutable std::mutex m_mutex;
    Layout m_layout;
    std::optional<Serial> m_serial;
    TxtOutPara m_txtOut;
};
