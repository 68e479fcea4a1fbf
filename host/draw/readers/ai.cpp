/*
 * Turns the page of a drawing into polylines in millimetres. PageOf cuts out the page and AiReader
 * walks it word by word: numbers pile up as operands, and any other word passes through Construct,
 * Paint and Place, which read the operands before they are cleared. Paths are plotted while they
 * are being built, so one that ends unpainted has to be taken back.
 */
#include "host/draw/readers/readers.h"
#include "host/draw/readers/scanner.h"

#include <algorithm>
#include <span>

// The path operators of a PostScript-style drawing, in their short and their long spelling. No program is
// run: procedures, strings and unknown operators are passed over.

namespace {

constexpr double kMmPerPoint = kMmPerInch / 72;
constexpr size_t kDeepestSave = 1000;

bool IsAnyOf(std::string_view word, std::initializer_list<std::string_view> words)
{
    return std::ranges::find(words, word) != words.end();
}

// What lies between the set-up and the trailer. A file that is cut short has no end.
std::string_view PageOf(std::string_view bytes)
{
    // Tested before the signature, so that such a file gets a message of its own and does not
    // count as damaged.
    RequireSupported(!bytes.starts_with("%PDF"), L"IDS_HOST_AI_AS_PDF");
    Require(bytes.starts_with("%!"));
    // Either mark may be absent. One that is found stays in the text, where its percent sign makes
    // it a comment.
    for (std::string_view mark : {"%%EndProlog", "%%EndSetup"})
        if (const size_t at = bytes.find(mark); at != bytes.npos)
            bytes.remove_prefix(at);
    // A mark that is not found gives npos, the largest value, so the minimum is npos only when all
    // three are absent.
    const size_t end = std::min({bytes.find("%%Trailer"), bytes.find("%%EOF"), bytes.rfind("showpage")});
    Require(end != bytes.npos);
    return bytes.substr(0, end);
}

class AiReader {
public:
    explicit AiReader(std::string_view page) : m_in(page)
    {
        m_plotter.transform = Affine::Scale(kMmPerPoint, kMmPerPoint);
    }

    PathSet Read()
    {
        for (m_in.TakeWhile(kBlanks); !m_in.AtEnd(); m_in.TakeWhile(kBlanks)) {
            if (m_in.Skip("%"))
                m_in.TakeUntil("\r\n");
            else if (m_in.Skip("("))
                SkipThrough('(', ')');
            else if (m_in.Skip("{"))
                SkipThrough('{', '}');
            else if (!m_in.Skip("[") && !m_in.Skip("]"))
                ReadWord();
        }
        return m_plotter.Take();
    }

private:
    void SkipThrough(char opening, char closing)
    {
        // The opening sign is already taken, hence the depth of 1. The character after a backslash
        // is taken unseen, so an escaped bracket does not count.
        for (size_t depth = 1; depth > 0;) {
            Require(!m_in.AtEnd());
            const char c = m_in.Take(1).front();
            if (c == '\\')
                m_in.Take(1);
            depth += (c == opening) - (c == closing);
        }
    }

    void ReadWord()
    {
        const std::string_view word = m_in.TakeUntil(" \t\r\n%({[]");
        Scanner digits(word);
        // Only a word that is a number to its last character becomes an operand; any other is an
        // operator and, even if unknown, clears the stack.
        if (const auto number = digits.Number(); number && digits.AtEnd())
            return m_operands.push_back(*number);
        Construct(word);
        Paint(word);
        Place(word);
        m_operands.clear();
    }

    std::span<const double> Operands(size_t count) const
    {
        // Surplus operands lower in the stack are ignored, but too few mean a damaged file.
        Require(m_operands.size() >= count);
        return std::span(m_operands).last(count);
    }

    // The point that lies `back` points from the top of the stack, the topmost being 1.
    Vec Point(size_t back) const { return {Operands(2 * back)[0], Operands(2 * back)[1]}; }

    // For "1 2 3 4 5 6 c", Point(3) is 1 2 and Point(1), the end, is 5 6. v takes the pen's
    // position as its first control point, y takes the end as its second.
    void Construct(std::string_view word)
    {
        if (IsAnyOf(word, {"m", "moveto"}))
            m_plotter.MoveTo(Point(1));
        else if (IsAnyOf(word, {"l", "L", "lineto"}))
            m_plotter.LineTo(Point(1));
        else if (IsAnyOf(word, {"c", "C", "curveto"}))
            m_plotter.CurveTo(Point(3), Point(2), Point(1));
        else if (IsAnyOf(word, {"v", "V"}))
            m_plotter.CurveTo(m_plotter.Position(), Point(2), Point(1));
        else if (IsAnyOf(word, {"y", "Y"}))
            m_plotter.CurveTo(Point(2), Point(1), Point(1));
        else if (word == "rmoveto")
            m_plotter.MoveTo(m_plotter.Position() + Point(1));
        else if (word == "rlineto")
            m_plotter.LineTo(m_plotter.Position() + Point(1));
        else if (IsAnyOf(word, {"h", "s", "f", "b", "closepath", "fill", "eofill"}))
            m_plotter.Close();
    }

    // A path that ends unpainted is a clip, a guide or the base line of a text.
    void Paint(std::string_view word)
    {
        // Lines up to this count are kept for good; a later n drops just those added since.
        if (IsAnyOf(word, {"s", "S", "f", "F", "b", "B", "stroke", "fill", "eofill"}))
            m_paintedLines = m_plotter.LineCount();
        else if (IsAnyOf(word, {"n", "N", "*", "newpath"}))
            m_plotter.DropLinesFrom(m_paintedLines);
    }

    void Place(std::string_view word)
    {
        // Each change applies before the transform so far: after "2 2 scale", "10 0 translate"
        // shifts by 20 points. What is already plotted stays where it is.
        Affine& transform = m_plotter.transform;
        if (word == "translate") {
            transform = Affine::Shift(Point(1)).Then(transform);
        } else if (word == "scale") {
            transform = Affine::Scale(Point(1).x, Point(1).y).Then(transform);
        } else if (word == "rotate") {
            transform = Affine::Turn(Operands(1)[0]).Then(transform);
        } else if (word == "concat") {
            transform = Affine{Point(3), Point(2), Point(1)}.Then(transform);
        } else if (word == "gsave") {
            Require(m_saved.size() < kDeepestSave);
            m_saved.push_back(transform);
        } else if (word == "grestore" && !m_saved.empty()) {
            transform = m_saved.back();
            m_saved.pop_back();
        }
    }

    Scanner m_in;
    Plotter m_plotter;
    // The numbers since the last operator, the topmost at the back.
    std::vector<double> m_operands;
    std::vector<Affine> m_saved;
    size_t m_paintedLines = 0;
};

}  // namespace

PathSet ReadAi(std::string_view bytes)
{
    return AiReader(PageOf(bytes)).Read();
}
