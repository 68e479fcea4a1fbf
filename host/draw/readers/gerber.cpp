/*
 * Replays Gerber text as a state machine and returns closed outlines in millimetres, plus open
 * centre lines for tracks of zero width. Blocks between percent signs change settings and define
 * apertures; the other words move, draw or flash, and what they paint gathers as contours in a
 * layer. Each polarity command, and the end of the file, unites that layer with the image or cuts
 * it out. One plotter serves aperture shapes, tracks and region contours in turn, so each shape
 * has to be taken out of it before the next begins.
 */
#include "common/numbers.h"
#include "host/draw/clipper_paths.h"
#include "host/draw/readers/readers.h"
#include "host/draw/readers/scanner.h"

#include <map>
#include <set>

// A Gerber file paints areas. The result is the border of all that ends up painted, so a track has its true
// width; only a track without a width comes as its centre line.

namespace {

using ClipperLib::Path;
using ClipperLib::Paths;

constexpr std::string_view kDigits = "0123456789";

// SetMode passes over a G code that has no entry here.
enum GCode {
    LINEAR = 1,
    CLOCKWISE = 2,
    COUNTER_CLOCKWISE = 3,
    COMMENT = 4,
    BEGIN_REGION = 36,
    END_REGION = 37,
    INCHES = 70,
    MILLIMETRES = 71,
    SINGLE_QUADRANT = 74,
    MULTI_QUADRANT = 75,
    ABSOLUTE = 90,
    INCREMENTAL = 91,
};
// Below FIRST_APERTURE a D code is an operation; from 10 up it selects an aperture and paints
// nothing by itself.
enum DCode { DRAW = 1, MOVE = 2, FLASH = 3, FIRST_APERTURE = 10 };

// Round its own origin, in mm.
struct Aperture {
    // Both are in Clipper's integer units, unlike the diameter. The outline turns
    // counter-clockwise and the hole clockwise, so that their windings cancel inside the hole.
    Path outline, hole;
    // Empty and zero differ: empty means not a circle, while zero makes Stroke keep a bare centre
    // line.
    std::optional<double> diameter;  // of a circle
};

// Works on its own copy, so the aperture stays centred on its origin for the next flash.
Path Shifted(Path path, ClipperLib::IntPoint by)
{
    for (ClipperLib::IntPoint& point : path)
        point = {point.X + by.X, point.Y + by.Y};
    return path;
}

// Settings, image and the end mark are not reset between reads, so a reader serves for one file.
class GerberReader {
public:
    PathSet Read(std::string_view bytes)
    {
        std::string text(bytes);
        std::erase_if(text, [](char c) { return kBlanks.find(c) != kBlanks.npos; });
        Scanner in(text);
        in.Skip(kByteOrderMark);
        while (!m_ended) {
            // Only an M word ends the loop, so text that runs out before one is refused.
            Require(!in.AtEnd());
            if (!in.Skip("%")) {
                ReadWords(Scanner(in.TakeThrough('*')));
                continue;
            }
            Scanner block(in.TakeThrough('%'));
            // A macro's body has '*' inside it and would be read as parameters, so the rest of its
            // block is dropped. DefineAperture notes the apertures that use a macro.
            while (!block.AtEnd() && !block.Rest().starts_with("AM"))
                ReadParameter(Scanner(block.TakeThrough('*')));
        }
        // The last layer has no polarity command after it to merge it.
        MergeLayer();
        PathSet lines = FromClipper(m_image);
        lines.insert(lines.end(), m_hairlines.begin(), m_hairlines.end());
        return lines;
    }

private:
    void ReadParameter(Scanner in)
    {
        // `rest` keeps the whole parameter after its name, even when a branch below reads on
        // through `in`.
        const std::string_view name = in.Take(2), rest = in.Rest();
        if (name == "FS") {
            const std::string_view options = in.TakeUntil("X");
            m_trailingZerosOmitted = options.find('T') != options.npos;
            m_incremental = options.find('I') != options.npos;
            const int format = in.Skip("X") ? TruncateToInt(in.RequiredNumber()) : 0;
            Require(format > 0 && format < 100);
            // The number holds two figures, whole digits then decimals: 24 gives 6 digits in all,
            // 4 of them decimals.
            m_digits = format / 10 + format % 10;
            m_decimals = format % 10;
        } else if (name == "MO") {
            m_mmPerUnit = rest == "IN" ? kMmPerInch : 1;
        } else if (name == "LP") {
            // The waiting layer was painted in the old polarity, so it must be merged before
            // m_dark changes.
            MergeLayer();
            m_dark = rest != "C";
        } else if (name == "AD") {
            DefineAperture(in);
        }
        // To pass over one of these would mark something other than the file means.
        RequireSupported(name != "SR" || rest.empty() || rest.starts_with("X1Y1I") || rest == "X1Y1",
                         L"IDS_HOST_GERBER_STEP_AND_REPEAT");
        // Has to come before ChangesTheImage, which would refuse NEG as well but without this
        // message.
        RequireSupported(name != "IP" || rest != "NEG", L"IDS_HOST_GERBER_NEGATIVE_IMAGE");
        Require(name != "AB");
        Require((name != "LM" || rest == "N") && (name != "LR" || in.Number() == 0) &&
                (name != "LS" || in.Number() == 1));
        Require(!ChangesTheImage(name, rest));
    }

    // What older files set for the whole image: its polarity, mirroring, turn, scale, shift and axes.
    static bool ChangesTheImage(std::string_view name, std::string_view rest)
    {
        if (name == "IP")
            return rest != "POS";
        if (name == "AS")
            return rest != "AXBY";
        if (name == "IJ")
            return true;
        Scanner in(rest);
        if (name == "IR")
            return in.Number() != 0;
        if (name != "MI" && name != "SF" && name != "OF" && name != "IO")
            return false;
        // Factors leave the image alone at 1, the other settings at 0. So SF with A1B1 and MI with
        // A0B0 pass, while MI with A1B0 counts as a change, as does anything that is not an axis
        // letter followed by a number.
        const double unchanged = name == "SF" ? 1 : 0;
        while (!in.AtEnd())
            if (in.TakeWhile("AB").empty() || in.Number() != unchanged)
                return true;
        return false;
    }

    // In millimetres, D10C,0.5X0.2 makes aperture 10 a circle 0.5 wide with a hole of radius 0.1.
    void DefineAperture(Scanner in)
    {
        Require(in.Skip("D"));
        const int number = TruncateToInt(Scanner(in.TakeWhile(kDigits)).RequiredNumber());
        const std::string_view kind = in.TakeThrough(',');
        if (kind != "C" && kind != "R" && kind != "O" && kind != "P") {
            m_macroApertures.insert(number);  // the file is refused if it is used
            return;
        }
        std::vector<double> sizes;
        do {
            sizes.push_back(in.RequiredNumber());
        } while (in.Skip("X"));
        // The hole's diameter follows the sizes of the shape itself: one for a circle, two for a
        // rectangle or obround, three for a polygon.
        const size_t holeAt = kind == "C" ? 1 : kind == "P" ? 3 : 2;
        // Sizes left out become 0 and surplus ones are dropped. A polygon without a corner count
        // thus fails the range check in PlotPolygon.
        sizes.resize(holeAt + 1);

        // A number may be defined again. CurrentAperture looks in the macro set first, so a stale
        // entry there would hide the new shape.
        m_macroApertures.erase(number);
        Aperture& aperture = m_apertures[number] = {};
        const double width = sizes[0] * m_mmPerUnit;
        if (kind == "C")
            aperture.diameter = width;
        if (kind == "P")
            PlotPolygon(width, sizes[1], sizes[2]);
        else
            PlotPad({width, kind == "C" ? width : sizes[1] * m_mmPerUnit}, kind != "R");
        aperture.outline = TakeContour();
        // The outline must be taken before this is plotted, as TakeContour keeps only the first
        // line it finds.
        m_plotter.Circle({}, sizes[holeAt] * m_mmPerUnit / 2);
        aperture.hole = TakeContour();
        ClipperLib::ReversePath(aperture.hole);
    }

    // The diameter is measured across the corners, and the first corner lies at `degrees` from the
    // x axis. The closing side is not plotted, since Clipper treats the contour as closed.
    void PlotPolygon(double diameter, double corners, double degrees)
    {
        Require(corners >= 3 && corners <= 12);
        const auto corner = [&](int i) {
            return Affine::Turn(degrees + 360.0 * i / corners)(Vec{diameter / 2, 0});
        };
        m_plotter.MoveTo(corner(0));
        for (int i = 1; i < corners; ++i)
            m_plotter.LineTo(corner(i));
    }

    // Goes round counter-clockwise from the lower end of the right side: a straight side, then a
    // quarter turn about each corner's centre. A rounded 2 by 1 pad has radius 0.5 and centres at
    // x = 0.5 and -0.5; a circle has all four centres at the origin; a rectangle has radius 0.
    void PlotPad(Vec size, bool rounded)
    {
        Require(size.x >= 0 && size.y >= 0);
        const double radius = rounded ? std::min(size.x, size.y) / 2 : 0;
        Vec outwards{1, 0};
        m_plotter.MoveTo({size.x / 2, radius - size.y / 2});
        for (Vec side : {Vec{1, 1}, {-1, 1}, {-1, -1}, {1, -1}}) {
            const Vec center{side.x * (size.x / 2 - radius), side.y * (size.y / 2 - radius)};
            m_plotter.LineTo(center + outwards * radius);
            outwards = outwards.Across();
            m_plotter.ArcTo(center, kFullTurn / 4, center + outwards * radius);
        }
    }

    // What has been plotted since the last call, turning counter-clockwise.
    Path TakeContour()
    {
        const PathSet lines = m_plotter.Take();
        Path contour = lines.empty() ? Path() : ToClipper(lines.front());
        if (!ClipperLib::Orientation(contour))
            ClipperLib::ReversePath(contour);
        return contour;
    }

    void ReadWords(Scanner in)
    {
        // An axis that is not named keeps its present value, so a word with X alone moves level.
        Vec target = m_position, offset;
        bool acts = false;
        while (!in.AtEnd()) {
            const char letter = in.Take(1).front();
            if (std::string_view("XYIJ").find(letter) != std::string_view::npos) {
                const bool relative = m_incremental && letter > 'J';
                double& value = letter == 'X'   ? target.x
                                : letter == 'Y' ? target.y
                                : letter == 'I' ? offset.x
                                                : offset.y;
                value = Coordinate(in) + (relative ? value : 0);
                acts = true;
                continue;
            }
            // With the blanks gone, a comment that begins with a digit would read as another code.
            if (letter == 'G' && in.Skip("04"))
                return;
            const int code = TruncateToInt(Scanner(in.TakeWhile(kDigits)).RequiredNumber());
            if (letter == 'G' && code == COMMENT)
                return;
            acts |= Obey(letter, code);
        }
        // Waits until the whole block is read, so modes and coordinates in it count in whatever
        // order they stand. Coordinates without a D code repeat the last operation.
        if (acts)
            Operate(target, offset);
    }

    // With 6 digits, 4 of them decimals, 15000 is 1.5 units. If trailing zeros are omitted, 015
    // lacks 3 digits, so it is divided by 10 to the power 4 - 3 and is 1.5 as well. Needs the
    // format to have been set.
    double Coordinate(Scanner& in) const
    {
        Require(m_digits > 0);
        const double sign = in.TakeWhile("+-") == "-" ? -1 : 1;
        const std::string_view digits = in.TakeWhile(kDigits);
        const double missing = m_trailingZerosOmitted ? m_digits - double(digits.size()) : 0;
        return sign * Scanner(digits).RequiredNumber() / std::pow(10, m_decimals - missing) * m_mmPerUnit;
    }

    // True for a word that draws, moves or flashes.
    bool Obey(char letter, int code)
    {
        if (letter == 'M') {
            // M01 lets reading go on; any other M code ends it.
            m_ended = code != 1;
        } else if (letter == 'G') {
            SetMode(code);
        } else if (letter == 'D' && code >= FIRST_APERTURE) {
            m_apertureNumber = code;
        } else if (letter == 'D') {
            m_operation = code;
            return true;
        }
        return false;
    }

    void SetMode(int code)
    {
        if (code >= LINEAR && code <= COUNTER_CLOCKWISE) {
            m_interpolation = code;
        } else if (code == BEGIN_REGION || code == END_REGION) {
            // Leaving a region paints its last contour, which no move has closed off.
            EndContour();
            m_inRegion = code == BEGIN_REGION;
        } else if (code == INCHES || code == MILLIMETRES) {
            m_mmPerUnit = code == INCHES ? kMmPerInch : 1;
        } else if (code == SINGLE_QUADRANT || code == MULTI_QUADRANT) {
            m_singleQuadrant = code == SINGLE_QUADRANT;
        } else if (code == ABSOLUTE || code == INCREMENTAL) {
            m_incremental = code == INCREMENTAL;
        }
    }

    void Operate(Vec target, Vec offset)
    {
        Require(std::abs(target.x) <= kFarthest && std::abs(target.y) <= kFarthest);
        if (m_operation == DRAW) {
            // Starts a new line at the present position. Inside a region the plotter still holds
            // the contour so far, and the draw carries it on.
            if (m_plotter.LineCount() == 0)
                m_plotter.MoveTo(m_position);
            Interpolate(target, offset);
            if (!m_inRegion)
                Stroke(m_plotter.Take().front());
        } else if (m_operation == FLASH) {
            Paint({Shifted(CurrentAperture().outline, ToClipper(target)),
                   Shifted(CurrentAperture().hole, ToClipper(target))});
        } else {
            EndContour();
        }
        // Must come last: the steps above still need the old position as the start of the line or
        // arc.
        m_position = target;
    }

    void Interpolate(Vec target, Vec offset)
    {
        if (m_interpolation == LINEAR)
            return m_plotter.LineTo(target);
        const Vec center = m_singleQuadrant ? QuadrantCenter(target, offset) : m_position + offset;
        const double sweep = SweepAbout(center, target);
        // Equal ends give a sweep of 0, which stands for a full circle in multi-quadrant mode but
        // for no arc at all in single-quadrant mode.
        const bool whole = !m_singleQuadrant && target == m_position;
        m_plotter.ArcTo(center, (whole ? kFullTurn : sweep) * (m_interpolation == CLOCKWISE ? -1 : 1),
                        target);
    }

    // Without a sign, in the current direction.
    double SweepAbout(Vec center, Vec target) const
    {
        // Adding a full turn before the remainder keeps the result from 0 up to, but not
        // including, a full turn. From 90 to 0 degrees it is 90 clockwise and 270
        // counter-clockwise.
        const double turn = (target - center).Angle() - (m_position - center).Angle();
        return std::fmod((m_interpolation == CLOCKWISE ? -turn : turn) + kFullTurn, kFullTurn);
    }

    // The offsets come without signs: the centre is the one that makes the truest arc of a quarter turn at
    // most.
    Vec QuadrantCenter(Vec target, Vec offset) const
    {
        // Every candidate is equally far from the start, so the error is how much the distance to
        // the target differs. Counter-clockwise from (1, 0) to (0, 1) with offset (1, 0), centre
        // (0, 0) has error 0 and (2, 0) about 1.24. Sweeps over a quarter turn, with about 3
        // degrees of slack, get a large penalty.
        const auto error = [&](Vec center) {
            const bool tooLong = SweepAbout(center, target) > kFullTurn / 4 + 0.05;
            return std::abs((target - center).Length() - offset.Length()) + (tooLong ? kFarthest : 0);
        };
        const Vec mirrored{offset.x, -offset.y};
        return std::ranges::min(
            {m_position + offset, m_position - offset, m_position + mirrored, m_position - mirrored}, {},
            error);
    }

    const Aperture& CurrentAperture() const
    {
        const auto found = m_apertures.find(m_apertureNumber);
        // Checked before the lookup, because a number first given to a plain shape and then to a
        // macro is still in m_apertures with its old shape.
        RequireSupported(!m_macroApertures.contains(m_apertureNumber), L"IDS_HOST_GERBER_MACRO");
        Require(found != m_apertures.end());
        return found->second;
    }

    void Stroke(const Polyline& line)
    {
        const Aperture& aperture = CurrentAperture();
        const Path track = ToClipper(line);
        Paths area;
        // An empty diameter does not equal 0, so other shapes fall through to the last branch. A
        // line without width has no area to merge and bypasses the layer; in clear polarity it is
        // dropped.
        if (aperture.diameter == 0) {
            if (m_dark)
                m_hairlines.push_back(line);
        } else if (aperture.diameter) {
            // The second argument is the allowed deviation of the rounded parts, in Clipper units
            // like the track. The 2 limits mitred joins, which are not used here.
            ClipperLib::ClipperOffset offset(2, Plotter::kUsualTolerance / 5 * kClipperUnitsPerMm);
            offset.AddPath(track, ClipperLib::jtRound, ClipperLib::etOpenRound);
            offset.Execute(area, *aperture.diameter / 2 * kClipperUnitsPerMm);
        } else {
            Require(track.size() <= 2);  // only a circle may draw an arc
            // This sweeps only the edges of the outline. A square 4 wide moved by 1 along x would
            // yield just two strips of width 1, so the outline is added at both ends to fill the
            // middle.
            ClipperLib::MinkowskiSum(aperture.outline, track, area, false);
            area.push_back(Shifted(aperture.outline, track.front()));
            area.push_back(Shifted(aperture.outline, track.back()));
        }
        Paint(area);
    }

    // Closes a region's contour. Outside a region Stroke has already taken each line, so a move
    // finds nothing to paint here.
    void EndContour()
    {
        if (m_plotter.LineCount() > 0)
            Paint({TakeContour()});
    }

    // Contours may overlap in the layer; MergeLayer resolves them by their winding.
    void Paint(const Paths& area)
    {
        for (const Path& contour : area) {
            m_plotter.Spend(contour.size());
            m_layer.push_back(contour);
        }
    }

    // Adds what has been painted in one polarity to the image, or takes it away.
    void MergeLayer()
    {
        if (m_layer.empty())
            return;
        // The check needs old and new contours together, as they will meet in the clipping below.
        Paths both = m_image;
        both.insert(both.end(), m_layer.begin(), m_layer.end());
        Require(!IsTooTangled(both));
        for (const Path& contour : m_image)
            m_plotter.Spend(contour.size());

        ClipperLib::Clipper clipper;
        clipper.AddPaths(m_image, ClipperLib::ptSubject, true);
        clipper.AddPaths(m_layer, ClipperLib::ptClip, true);
        // The clipper has its own copy of both by now, so they can be emptied and m_image can
        // receive the result.
        m_image.clear();
        m_layer.clear();
        // With the non-zero rule, overlapping contours of the same turn stay filled, and a flashed
        // hole stays open only where nothing else in the layer covers it.
        clipper.Execute(m_dark ? ClipperLib::ctUnion : ClipperLib::ctDifference, m_image,
                        ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    }

    Plotter m_plotter;
    std::map<int, Aperture> m_apertures;
    // Numbers defined through a macro, refused only when one is used.
    std::set<int> m_macroApertures;
    Paths m_image, m_layer;
    PathSet m_hairlines;
    // In mm, where the last operation ended.
    Vec m_position;
    // Applies until the file names a unit; values already converted are not changed by a later
    // one.
    double m_mmPerUnit = kMmPerInch;
    // Zero digits mean that no format has been read, and Coordinate then refuses.
    int m_digits = 0, m_decimals = 0;
    int m_apertureNumber = 0, m_operation = MOVE, m_interpolation = LINEAR;
    bool m_trailingZerosOmitted = false, m_incremental = false, m_singleQuadrant = false;
    bool m_dark = true, m_inRegion = false, m_ended = false;
};

}  // namespace

PathSet ReadGerber(std::string_view bytes)
{
    return GerberReader().Read(bytes);
}
