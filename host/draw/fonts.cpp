/*
 * Lays a text out as character outlines, fills them, and renews the number at the end of a serial
 * text. InitFontsPath and OnPartEnded set the text and call LayOut, which rebuilds the characters
 * line by line and then their fills; CharData puts both together for the marking data. The public
 * functions take m_mutex, while LayOut, LayOutLine, FillChars, Extent and CharData expect it to be
 * held. As the mutex is not recursive, a function that holds it must not call one that locks.
 */
#include "host/draw/fonts.h"

#include "host/draw/bounds.h"
#include "host/draw/fill.h"
#include "host/draw/glyphs.h"

#include <algorithm>
#include <ranges>
#include <utility>

namespace {

// A character's outline points, cut into their contours.
PathSet Contours(const FONTSCHAR& character)
{
    PathSet contours;
    const auto& points = character.vecPoints;
    const size_t count = std::min(points.size(), character.vecTypes.size());
    // With the types start, line, line, start, line, the contours are points 0 to 2 and 3 to 4.
    // The last one is closed by reaching `count`, and an empty character gives none.
    for (size_t first = 0, end = 1; first < count; ++end) {
        if (end == count || character.vecTypes[end] == FONTSCHAR::POINT_START) {
            contours.emplace_back(points.begin() + first, points.begin() + end);
            first = end;
        }
    }
    return contours;
}

constexpr double kLinePitch = 1.5;    // of the height
constexpr double kNaturalRatio = 50;  // the width ratio at which the font keeps its own proportions
constexpr std::wstring_view kDigits = L"0123456789";
constexpr size_t kMostSerialDigits = 15;

template <class Element>
void MoveOnto(std::vector<Element>& target, std::vector<Element>& source)
{
    target.insert(target.end(), std::move_iterator(source.begin()), std::move_iterator(source.end()));
}

// The characters of a text all have the same list of pens, so they make one path for each.
void MergePaths(std::vector<tagPathData>& target, std::vector<tagPathData> paths)
{
    for (tagPathData& path : paths) {
        // Paths may share an entry only if both pen and repeat count agree, because an entry has
        // just one of each.
        const auto same = std::ranges::find_if(target, [&](const tagPathData& other) {
            return other.nPen == path.nPen && other.nRepeat == path.nRepeat;
        });
        if (same == target.end())
            target.push_back(std::move(path));
        else
            MoveOnto(same->lines, path.lines);
    }
}

}  // namespace

std::unique_ptr<CBaseShape> CFonts::Clone() const
{
    const std::lock_guard lock(m_mutex);
    auto clone = std::make_unique<CFonts>();
    static_cast<CBaseShape&>(*clone) = *this;
    // The mutex cannot be copied, so the members are listed by hand, and a new one must be added
    // here or clones will lose it. The characters are left out because they are held by unique_ptr
    // and need cloning one by one.
    const auto settings = [](auto& text) {
        return std::tie(text.m_strText, text.m_ptAnchor, text.m_nAlign, text.m_fCharSpace, text.m_fTextHeight,
                        text.m_fWidthRatio, text.m_fCharHeight, text.m_fCharWidth, text.m_bCharFill,
                        text.m_nTextType, text.m_bVariable, text.m_bRedLightOutline, text.m_layout,
                        text.m_serial, text.m_txtOut);
    };
    settings(*clone) = settings(*this);
    for (const auto& character : m_vecChars)
        clone->m_vecChars.emplace_back(CloneFontsChar(*character));
    return clone;
}

void CFonts::GetRectangle(RectF& rect) const
{
    const std::lock_guard lock(m_mutex);
    rect = Extent();
}

bool CFonts::GetMarkData(tagMarkDataPar& data, const tagMarkCtlData*) const
{
    const std::lock_guard lock(m_mutex);
    data.rect = Extent();
    data.bOutlineFirst = m_layout.fill ? m_layout.fill->bOutLineFirst : 1;
    data.outlines.clear();
    data.fills.clear();
    for (size_t i = 0; i < m_vecChars.size(); ++i) {
        tagMarkDataPar character = CharData(i);
        MergePaths(data.outlines, std::move(character.outlines));
        MergePaths(data.fills, std::move(character.fills));
    }
    return data.HasPaths();
}

// The number goes on when its part is counted, not here: however often a marker asks, it burns none.
bool CFonts::UpdateToNewShape()
{
    const std::lock_guard lock(m_mutex);
    if (!m_serial)
        return true;
    // Notes that the part now starting carries the number. Asking again before the part ends
    // changes nothing, and a number that has run out gives false.
    m_serial->inUse = !m_serial->runOut;
    return m_serial->inUse;
}

void CFonts::OnPartEnded(bool counted)
{
    const std::lock_guard lock(m_mutex);
    // The exchange clears the mark even if the part does not count. Such a part leaves the number
    // as it is for the next one, and a second call for the same part does nothing.
    if (!m_serial || !std::exchange(m_serial->inUse, false) || !counted)
        return;
    Serial& serial = *m_serial;
    serial.number += serial.step;
    serial.runOut = serial.IsPastLast();
    // The text keeps showing the last valid number.
    if (serial.runOut)
        return;
    const std::wstring number = std::to_wstring(serial.number);
    // Pads with zeros to the width the number had at first: with three digits, 9 goes on to 010.
    // The min keeps the subtraction from wrapping round once the number is longer, as with 1000,
    // which then simply makes the text longer.
    m_strText =
        serial.prefix + std::wstring(serial.digits - std::min(serial.digits, number.size()), L'0') + number;
    LayOut();
}

void CFonts::InitFontsPath(tagPOINTF anchor, const CString& text, const CString& fontName, bool bold)
{
    // Fetched before the mutex is taken, which the UI thread may want while it is asked for a glyph.
    for (wchar_t character : text)
        FindGlyph(fontName, bold, character);

    const std::lock_guard lock(m_mutex);
    m_strText = text;
    m_ptAnchor = anchor;
    m_layout.fontName = fontName;
    m_layout.bold = bold;
    // The layout works relative to the anchor, and the placement carries it into the document.
    m_layout.placement = Affine::Shift(ToVec(anchor));
    // A new text is no longer serial until SetSerial is called again.
    m_serial.reset();
    LayOut();
}

bool CFonts::SetFontFill(const FILLED_PARS& fill, bool enable, bool fillNow)
{
    const std::lock_guard lock(m_mutex);
    m_layout.fill = enable ? std::make_shared<FILLED_PARS>(fill) : nullptr;
    // Fills made with the former settings must not be handed out. Without `fillNow` there are none
    // until the next layout.
    m_layout.charFills.clear();
    return !fillNow || FillChars();
}

bool CFonts::SetSerial(int step, long long last)
{
    // With every digit at hand, a renewal never has to wait for the UI thread.
    for (wchar_t digit : kDigits)
        FindGlyph(m_layout.fontName, m_layout.bold, digit);

    const std::lock_guard lock(m_mutex);
    // In "AB0012" the last character that is no digit is at 1, so four digits remain, the prefix
    // is "AB" and the number 12. In a text of digits alone, npos + 1 wraps to 0 and all of them
    // count. The limit of 15 keeps stoll within range; digits before those stay in the prefix.
    const size_t digits =
        std::min(m_strText.size() - (m_strText.find_last_not_of(kDigits) + 1), kMostSerialDigits);
    if (digits == 0)
        return false;
    const size_t first = m_strText.size() - digits;
    m_serial = Serial{m_strText.substr(0, first), digits, std::stoll(m_strText.substr(first)), step, last};
    // The number may be past `last` from the outset, and then not even the first part gets it.
    m_serial->runOut = m_serial->IsPastLast();
    m_bVariable = 1;
    return true;
}

CString CFonts::GetText() const
{
    const std::lock_guard lock(m_mutex);
    return m_strText;
}

void CFonts::GetCharsMarkData(std::vector<std::vector<tagMarkDataPar>>& lines, bool redLight) const
{
    const std::lock_guard lock(m_mutex);
    lines.assign(1, {});
    // Goes one step past the last character so that empty lines at the end are listed too: "AB"
    // and a line break give the starts 0 and 2, and the second line is added at 2. The inner loop
    // adds several lines when empty ones follow each other.
    for (size_t i = 0; i <= m_vecChars.size(); ++i) {
        const auto& starts = m_layout.lineStarts;
        while (lines.size() < starts.size() && starts[lines.size()] == i)
            lines.emplace_back();
        if (i < m_vecChars.size())
            lines.back().emplace_back(CharData(i)).bRedLight = redLight;
    }
}

// The outlines are kept flattened, more finely than any red light needs.
void CFonts::GetFlattenPathArrays(PathSet& outlines, double) const
{
    const std::lock_guard lock(m_mutex);
    outlines.clear();
    for (const auto& character : m_vecChars) {
        PathSet contours = Contours(*character);
        MoveOnto(outlines, contours);
    }
}

TxtOutPara CFonts::GetTxtOutPara() const
{
    const std::lock_guard lock(m_mutex);
    return m_txtOut;
}

void CFonts::SetTxtOutPara(const TxtOutPara& values)
{
    const std::lock_guard lock(m_mutex);
    m_txtOut = values;
}

void CFonts::Transform(const Affine& map)
{
    const std::lock_guard lock(m_mutex);
    m_ptAnchor = map(m_ptAnchor);
    // Keeps the sum of all moves, so that a renewed number is laid out where the text now stands.
    m_layout.placement = m_layout.placement.Then(map);
    for (const auto& character : m_vecChars)
        map.Apply(character->vecPoints);
    // The fills are carried along, not made again.
    for (auto& fills : m_layout.charFills)
        map.Apply(fills);
}

void CFonts::LayOut()
{
    m_vecChars.clear();
    m_layout.lineStarts.clear();
    std::wstring text = m_strText;
    std::erase(text, L'\r');
    // The anchor is at the top of the first line, so its baseline lies one height lower. With a
    // height of 4 the baselines are at -4, -10 and -16.
    double baseline = -m_fTextHeight;
    for (const auto line : std::views::split(text, L'\n')) {
        m_layout.lineStarts.push_back(m_vecChars.size());
        LayOutLine({line.begin(), line.end()}, baseline);
        baseline -= m_fTextHeight * kLinePitch;
    }
    FillChars();
}

void CFonts::LayOutLine(std::wstring_view line, double baseline)
{
    const double scaleX = double(m_fTextHeight) * m_fWidthRatio / kNaturalRatio;
    std::vector<const Glyph*> glyphs;
    // Starting at minus one space makes up for the space added after the last character. Three
    // characters 2 mm wide with a space of 1 give -1 + 3 * 3 = 8, so a centred line starts at -4.
    double width = -m_fCharSpace;
    for (wchar_t character : line) {
        glyphs.push_back(&FindGlyph(m_layout.fontName, m_layout.bold, character));
        width += glyphs.back()->advance * scaleX + m_fCharSpace;
    }

    double x = m_nAlign == ALIGN_CENTER ? -width / 2 : m_nAlign == ALIGN_RIGHT ? -width : 0;
    for (size_t i = 0; i < line.size(); ++i) {
        // Blanks get an entry too, since lineStarts and charFills count by the index in
        // m_vecChars.
        FONTSCHAR& character = *m_vecChars.emplace_back(std::make_unique<FONTSCHAR>());
        character.strName.assign(1, line[i]);
        // With figures that are not finite, the character stays in the list but has no points.
        if (!std::isfinite(width + baseline))
            continue;
        const Affine map = Affine{{scaleX, 0}, {0, m_fTextHeight}, {x, baseline}}.Then(m_layout.placement);
        for (const Polyline& contour : glyphs[i]->contours) {
            character.vecPoints.insert(character.vecPoints.end(), contour.begin(), contour.end());
            // Marks the contour's first point as a start, and the resize marks the rest as line
            // points. It also keeps both lists equally long, even for a contour without points.
            character.vecTypes.push_back(FONTSCHAR::POINT_START);
            character.vecTypes.resize(character.vecPoints.size(), FONTSCHAR::POINT_LINE);
        }
        map.Apply(character.vecPoints);
        x += glyphs[i]->advance * scaleX + m_fCharSpace;
    }
}

bool CFonts::FillChars()
{
    m_layout.charFills.clear();
    if (!m_layout.fill)
        return true;
    // One Filler serves the whole text, so the limit on points holds for all characters together.
    // NonZero keeps overlapping strokes filled.
    Filler filler(*m_layout.fill, FillRule::NonZero);
    for (const auto& character : m_vecChars) {
        // The entry is added even for a character without lines, to keep the indexes in step. If
        // one character fails, all fills go, so a text is never left partly filled.
        if (!filler.Fill({Contours(*character)}, m_layout.charFills.emplace_back())) {
            m_layout.charFills.clear();
            return false;
        }
    }
    return true;
}

RectF CFonts::Extent() const
{
    Bounds bounds;
    for (const auto& character : m_vecChars)
        bounds.Add(character->vecPoints);
    return bounds.Rect();
}

tagMarkDataPar CFonts::CharData(size_t index) const
{
    const FONTSCHAR& character = *m_vecChars[index];
    const FILLED_PARS* fill = m_layout.fill.get();
    tagMarkDataPar data;
    data.nCharIndex = static_cast<int>(index);
    data.rect = Bounds(character.vecPoints).Rect();
    data.bOutlineFirst = fill ? fill->bOutLineFirst : 1;
    // Without a fill the outline is given whatever the settings, as nothing else would be marked.
    // The pen is read now, so a change of pen needs no new layout.
    if (!character.vecPoints.empty() && (!fill || fill->bOutLine))
        data.outlines.push_back({GetPenIndex(), 1, Contours(character)});
    // There are no fills to give if none were asked for, or if making them failed.
    if (index < m_layout.charFills.size())
        data.fills = m_layout.charFills[index];
    return data;
}
