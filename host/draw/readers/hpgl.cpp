#include "host/draw/readers/readers.h"
#include "host/draw/readers/scanner.h"

#include <utility>

namespace {

constexpr double kMmPerUnit = 0.025;
constexpr char kEscape = '\x1b', kEndOfText = '\x03';

bool IsLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

class HpglReader {
public:
    explicit HpglReader(std::string_view bytes) : m_in(bytes) { Initialize(); }

    PathSet Read()
    {
        while (!m_in.AtEnd()) {
            if (m_in.Peek() == kEscape)
                SkipDeviceControl();
            else if (IsLetter(m_in.Peek()))
                ReadCommand();
            else
                m_in.Take(1);
        }
        PathSet lines = m_plotter.Take();
        if (lines.empty()) {  // labels are not drawn
            RequireSupported(!m_labelled, L"IDS_HOST_HPGL_ONLY_LABELS");
            RequireSupported(!m_buffered, L"IDS_HOST_HPGL_ONLY_BUFFERED_LABELS");
        }
        return lines;
    }

private:
    void Initialize()
    {
        LiftPen();
        m_relative = false;
        m_p1 = {};
        m_p2 = {10000, 10000};
        m_userWindow.clear();
        Rescale();
    }

    // Such a sequence ends with its first capital letter, or with the character after a dot.
    void SkipDeviceControl()
    {
        m_in.Take(1);
        if (!m_in.Skip("."))
            m_in.TakeUntil("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
        m_in.Take(1);
    }

    void ReadCommand()
    {
        std::string name(m_in.Take(2));
        Require(name.size() == 2 && IsLetter(name[1]));
        for (char& c : name)
            c &= ~0x20;

        if (name == "LB" || name == "BL") {
            // A buffered label waits for PB, which prints it and is passed over as well.
            const bool empty = m_in.TakeThrough(m_labelEnd).empty();
            m_labelled |= name == "LB";
            m_buffered |= name == "BL";
            if (name == "LB" && !empty)
                LosePlace(L"IDS_HOST_HPGL_AFTER_LABEL");
        } else if (name == "DT") {
            m_labelEnd = m_in.Peek() == ';' ? kEndOfText : m_in.Peek();
            m_in.Take(1);
        } else if (name == "CO" || name == "BP" || name == "SM") {
            m_in.TakeThrough(';');
        } else {
            // To pass over encoded lines would lose part of the drawing.
            RequireSupported(name != "PE", L"IDS_HOST_HPGL_ENCODED_LINES");
            const std::string_view rest = m_in.Rest();
            Execute(name, m_in.Numbers(std::chars_format::fixed));
            Require(!m_in.AtEnd() || rest.empty() ||
                    rest.ends_with('\n'));  // else cut short among the numbers
        }
    }

    void Execute(const std::string& name, const std::vector<double>& n)
    {
        if (name == "PU" || name == "PD" || name == "PA" || name == "PR") {
            Plot(name[1], n);
        } else if (name == "BZ" || name == "BR") {
            Curves(n, name == "BR");
        } else if (name == "CI") {
            Require(!n.empty());
            Aside([&](Vec here) { m_plotter.Circle(here, n[0]); });
        } else if (name == "AA" || name == "AR") {
            Require(n.size() >= 3);
            Arc(Target(n[0], n[1], name == "AR"), n[2]);
        } else if (name == "AT" || name == "RT") {
            Require(n.size() >= 4);
            ArcThrough(Target(n[0], n[1], name == "RT"), Target(n[2], n[3], name == "RT"));
        } else if (name == "EA" || name == "ER" || name == "RA" || name == "RR") {
            Require(n.size() >= 2);
            Aside([&](Vec here) { Rectangle(here, Target(n[0], n[1], name[1] == 'R')); });
        } else if (name == "IP" && n.size() >= 2) {
            m_p2 = n.size() >= 4 ? Vec{n[2], n[3]} : m_p2 - m_p1 + Vec{n[0], n[1]};
            m_p1 = {n[0], n[1]};
            Rescale();
        } else if (name == "SC") {
            m_userWindow = n;
            Rescale();
        } else if (name == "IN") {
            Initialize();
        } else if (name == "PB" && m_buffered) {
            LosePlace(L"IDS_HOST_HPGL_AFTER_LABEL");
        } else if (name == "CP") {
            LosePlace(L"IDS_HOST_HPGL_AFTER_CHARACTER_MOVE");
        }
    }

    void Plot(char mode, const std::vector<double>& n)
    {
        Require(n.size() % 2 == 0);
        if (mode == 'U')
            LiftPen();
        else if (mode == 'D')
            m_dotPending |= !std::exchange(m_down, true);
        else
            m_relative = mode == 'R';

        for (size_t i = 0; i < n.size(); i += 2) {
            const Vec target = Target(n[i], n[i + 1], m_relative);
            if (m_down)
                Placed().LineTo(target);
            else
                MoveTo(target);
            m_dotPending = false;
        }
    }

    // Cubic Bézier curves, each a first and a second control point and an end, drawn or passed along as the
    // pen is. Relative ones count each of their points from where that curve begins. Neither changes PA or
    // PR.
    void Curves(const std::vector<double>& n, bool relative)
    {
        Require(n.size() % 6 == 0);
        for (size_t i = 0; i < n.size(); i += 6) {
            const Vec control1 = Target(n[i], n[i + 1], relative),
                      control2 = Target(n[i + 2], n[i + 3], relative),
                      end = Target(n[i + 4], n[i + 5], relative);
            if (m_down)
                Placed().CurveTo(control1, control2, end);
            else
                MoveTo(end);
            m_dotPending = false;
        }
    }

    void LiftPen()
    {
        if (std::exchange(m_dotPending, false))
            m_plotter.Dot(Here());
        m_plotter.MoveTo(m_plotter.Position());
        m_down = false;
    }

    void Arc(Vec center, double degrees)
    {
        m_dotPending = false;
        if (m_down)
            Placed().ArcAbout(center, degrees * kRadiansPerDegree);
        else
            m_plotter.MoveTo(center + Affine::Turn(degrees)(Here() - center));
    }

    // From where the pen is, through `via`, to `end`. Through three points in a line it runs straight to
    // each in turn, and when it ends where it began it is the whole circle across to `via`.
    void ArcThrough(Vec via, Vec end)
    {
        m_dotPending = false;
        if (!m_down) {
            MoveTo(end);
            return;
        }
        const Vec start = Here(), toVia = via - start, toEnd = end - start;
        if (end == start && via != start) {
            m_plotter.ArcTo(start + toVia * 0.5, kFullTurn, end);
            return;
        }
        const double turn = toVia.Cross(toEnd);
        if (std::abs(turn) <= 1e-9 * toVia.Length() * toEnd.Length()) {
            m_plotter.LineTo(via);
            m_plotter.LineTo(end);
            return;
        }
        const Vec center =
            start + (toVia.Across() * toEnd.Dot(toEnd) - toEnd.Across() * toVia.Dot(toVia)) * (0.5 / turn);
        const Vec fromCenter = start - center, toCenter = end - center;
        double sweep = std::atan2(fromCenter.Cross(toCenter), fromCenter.Dot(toCenter));
        if (turn > 0 && sweep <= 0)  // the arc runs counter-clockwise
            sweep += kFullTurn;
        else if (turn < 0 && sweep >= 0)
            sweep -= kFullTurn;
        m_plotter.ArcTo(center, sweep, end);
    }

    void MoveTo(Vec point)
    {
        m_plotter.MoveTo(point);
        m_placeLostBy = nullptr;
    }

    // A label or a character move leaves the pen where the characters end, which is not known here without
    // drawing them, until it is carried to a place given in absolute terms.
    void LosePlace(const wchar_t* key)
    {
        if (std::exchange(m_dotPending, false))
            m_plotter.Dot(Here());
        m_placeLostBy = key;
    }

    Vec Here() { return Placed().Position(); }

    // The plotter, for what starts from where the pen is.
    Plotter& Placed()
    {
        RequireSupported(!m_placeLostBy, m_placeLostBy);
        return m_plotter;
    }

    void Rectangle(Vec from, Vec to)
    {
        m_plotter.MoveTo(from);
        for (Vec corner : {Vec{to.x, from.y}, to, Vec{from.x, to.y}, from})
            m_plotter.LineTo(corner);
    }

    // Draws a figure of its own, after which the pen is back where it was.
    template <class Draw>
    void Aside(Draw draw)
    {
        const Vec here = Here();
        draw(here);
        m_plotter.MoveTo(here);
        m_dotPending = false;
    }

    Vec Target(double x, double y, bool relative) { return relative ? Here() + Vec{x, y} : Vec{x, y}; }

    void Rescale()
    {
        constexpr double kByFactor = 2;
        Affine toUnits;
        if (const auto& w = m_userWindow; w.size() >= 4) {
            const Vec scale = w.size() > 4 && w[4] == kByFactor
                                  ? Vec{w[1], w[3]}
                                  : Vec{(m_p2.x - m_p1.x) / (w[1] - w[0]), (m_p2.y - m_p1.y) / (w[3] - w[2])};
            toUnits =
                Affine::Shift(-w[0], -w[2]).Then(Affine::Scale(scale.x, scale.y)).Then(Affine::Shift(m_p1));
        }
        m_plotter.transform = toUnits.Then(Affine::Scale(kMmPerUnit, kMmPerUnit));
    }

    Scanner m_in;
    Plotter m_plotter;
    bool m_down = false;
    bool m_dotPending = false;  // the pen has come down and not moved yet
    bool m_relative = false;
    char m_labelEnd = kEndOfText;
    bool m_labelled = false;                 // by LB
    bool m_buffered = false;                 // labelled by BL, for PB to print
    const wchar_t* m_placeLostBy = nullptr;  // the key that names what left the pen in an unknown place
    Vec m_p1, m_p2;                          // the scaling points, in plotter units
    std::vector<double> m_userWindow;        // what they stand for: left, right, bottom, top
};

}  // namespace

PathSet ReadHpgl(std::string_view bytes)
{
    return HpglReader(bytes).Read();
}
