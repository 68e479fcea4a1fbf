/*
 * Turns a DXF drawing in text form into polylines in millimetres. ReadGroups pairs the lines into
 * codes and values, SplitIntoEntities gathers these into entities, and DxfReader collects the
 * unit, the blocks and the ENTITIES section before it draws. DrawAll offers each entity to
 * DrawInSpace and DrawInPlane, and Insert calls it again for the entities of a block. Values,
 * entities and block bodies are views, so the bytes, the group list and the entity list must all
 * outlive the reading.
 */
#include "common/numbers.h"
#include "host/draw/readers/readers.h"
#include "host/draw/readers/scanner.h"
#include "host/draw/readers/spline.h"

#include <map>
#include <span>

namespace {

constexpr int kDeepestInsert = 32;

// Group codes. That of a point's Y is the code of its X plus kToY.
enum Code {
    // Names share a number where the meaning hangs on the entity: 42 is the Y scale of an INSERT,
    // the end parameter of an ELLIPSE and the bulge of a vertex.
    TYPE = 0,
    NAME = 2,
    VARIABLE = 9,
    POINT = 10,
    SECOND_POINT = 11,
    SIZE = 40,  // a radius, an ellipse's ratio or a knot
    SCALE_X = 41,
    SCALE_Y = 42,
    WEIGHT = 41,
    START_PARAMETER = 41,
    END_PARAMETER = 42,
    BULGE = 42,
    COLUMN_PITCH = 44,
    ROW_PITCH = 45,
    ANGLE = 50,
    END_ANGLE = 51,
    PAPER_SPACE = 67,
    FLAGS = 70,
    COLUMNS = 70,
    ROWS = 71,
    DEGREE = 71,
    NORMAL_Z = 230,
};
constexpr int kToY = 10;
// Bits of FLAGS. 16 serves twice: on a VERTEX it marks a point of a spline's frame, on a POLYLINE
// a mesh.
constexpr int kClosedFlag = 1, kSplineFrameFlag = 16, kMeshFlags = 16 | 64;

struct Group {
    int code = 0;
    std::string_view value;

    double Number() const
    {
        Scanner in(value);
        const double number = in.RequiredNumber();
        // Anything left after the number, as in "12x", means a damaged file.
        Require(in.AtEnd());
        return number;
    }
};

// A group that names a type or a header variable, with all groups up to the next such one.
struct Entity {
    std::string_view type;
    std::span<const Group> groups;

    // The first group with that code, or null.
    const Group* Find(int code) const
    {
        const auto found = std::ranges::find(groups, code, &Group::code);
        return found == groups.end() ? nullptr : &*found;
    }
    std::string_view Name() const { return Find(NAME) ? Find(NAME)->value : ""; }
    double Number(int code, double fallback = 0) const
    {
        return Find(code) ? Find(code)->Number() : fallback;
    }
    int Whole(int code, int fallback = 0) const { return TruncateToInt(Number(code, fallback)); }
    // A coordinate that is absent counts as 0.
    Vec Point(int code) const { return {Number(code), Number(code + kToY)}; }

    std::vector<double> Numbers(int code) const
    {
        std::vector<double> numbers;
        for (const Group& group : groups)
            if (group.code == code)
                numbers.push_back(group.Number());
        return numbers;
    }
    std::vector<Vec> Points(int code) const
    {
        // The Xs and Ys are paired by their place in the two lists. If one were missing, all later
        // points would be paired wrongly, so unequal counts are refused.
        const std::vector<double> xs = Numbers(code), ys = Numbers(code + kToY);
        Require(xs.size() == ys.size());
        std::vector<Vec> points;
        for (size_t i = 0; i < xs.size(); ++i)
            points.push_back({xs[i], ys[i]});
        return points;
    }
};
using Entities = std::span<const Entity>;

struct Vertex {
    Vec point;
    double bulge = 0;  // the tangent of a quarter of the arc to the next vertex
};

std::string_view NextLine(Scanner& in)
{
    Require(!in.AtEnd());
    std::string_view line = in.TakeThrough('\n');
    // For a line of nothing but blanks the search gives npos, which plus 1 wraps to 0. The minimum
    // below then holds the start at the size, and the result is empty.
    line = line.substr(0, line.find_last_not_of(kBlanks) + 1);
    return line.substr(std::min(line.find_first_not_of(kBlanks), line.size()));
}

// Up to the end mark, which a file that is cut short lacks.
std::vector<Group> ReadGroups(std::string_view bytes)
{
    Scanner in(bytes);
    in.Skip(kByteOrderMark);
    std::vector<Group> groups;
    for (;;) {
        // A braced list is evaluated from left to right, so the line of the code is read before
        // that of its value. The inner Group only serves to parse the code.
        const Group group{TruncateToInt(Group{0, NextLine(in)}.Number()), NextLine(in)};
        if (group.code == TYPE && group.value == "EOF")
            return groups;
        groups.push_back(group);
    }
}

std::vector<Entity> SplitIntoEntities(std::span<const Group> groups)
{
    std::vector<Entity> entities;
    for (size_t i = 0; i < groups.size(); ++i) {
        // An entity starts with an empty span just behind its own group, and each group that
        // follows moves the end on by one. Groups before the first entity are dropped.
        if (groups[i].code == TYPE || groups[i].code == VARIABLE)
            entities.push_back({groups[i].value, groups.subspan(i + 1, 0)});
        else if (!entities.empty())
            entities.back().groups = {entities.back().groups.data(), &groups[i] + 1};
    }
    return entities;
}

// The entities after the first, up to the first of that type.
Entities Body(Entities entities, std::string_view endType)
{
    // The span must hold at least the opening entity. Without an end mark the file counts as
    // damaged.
    const auto end = std::ranges::find(entities.subspan(1), endType, &Entity::type);
    Require(end != entities.end());
    return {entities.begin() + 1, end};
}

double MmPerUnit(int unitCode)
{
    constexpr double kUnits[] = {1,       kMmPerInch, 304.8, 1609344, 1,    10,   1000, 1e6,
                                 25.4e-6, 25.4e-3,    914.4, 1e-7,    1e-6, 1e-3, 100};
    // The code is the index: 1 gives an inch, 4 a millimetre. Code 0 and those outside the table
    // leave the numbers as millimetres.
    return unitCode >= 0 && unitCode < std::ssize(kUnits) ? kUnits[unitCode] : 1;
}

// The sweep is above 0 and at most a full turn. From 350 to 10 degrees the remainder is -340,
// which becomes 20; equal angles give a whole circle.
double CounterClockwise(double from, double to)
{
    const double sweep = std::fmod(to - from, kFullTurn);
    return sweep > 1e-6 ? sweep : std::min(sweep + kFullTurn, kFullTurn);
}

class DxfReader {
public:
    PathSet Read(Entities all)
    {
        Entities drawing;
        double scale = 1;
        for (size_t i = 0; i < all.size(); ++i) {
            const Entity& entity = all[i];
            if (entity.type == "$INSUNITS") {
                // The header variable carries its value under code 70, the one named FLAGS here.
                scale = MmPerUnit(entity.Whole(FLAGS));
            } else if (entity.type == "BLOCK") {
                const Entities body = Body(all.subspan(i), "ENDBLK");
                // A later block of the same name replaces the earlier one.
                m_blocks[entity.Name()] = {entity.Point(POINT), body};
                // The loop's own step then lands on the end mark, which matches nothing here.
                i += body.size();
            } else if (entity.type == "SECTION" && entity.Name() == "ENTITIES") {
                drawing = Body(all.subspan(i), "ENDSEC");
                i += drawing.size();
            }
        }
        // Drawing waits until all is collected, so the unit and the blocks may stand before or
        // after the section that uses them.
        DrawAll(drawing, Affine::Scale(scale, scale), 0);
        return m_plotter.Take();
    }

private:
    struct Block {
        // The point of the block that comes to lie on the insertion point.
        Vec base;
        Entities entities;
    };

    void DrawAll(Entities entities, const Affine& placement, int depth)
    {
        Require(depth <= kDeepestInsert);  // as it is not in a block that inserts itself
        // Charged for the call itself, so that even an empty block repeated over a huge grid runs
        // into the plotter's limit.
        m_plotter.Spend(1);
        for (size_t i = 0; i < entities.size(); ++i) {
            const Entity& entity = entities[i];
            // Larger entities cost more even if they draw nothing: one with 80 groups takes 11
            // steps.
            m_plotter.Spend(1 + entity.groups.size() / 8);
            if (entity.Whole(PAPER_SPACE))
                continue;
            // What is drawn on the underside of the plane is given as seen from there.
            const bool underside = entity.Number(NORMAL_Z, 1) < 0;
            const Affine inPlane = Affine::Scale(underside ? -1 : 1, 1).Then(placement);
            m_plotter.transform = placement;
            DrawInSpace(entity, underside);
            m_plotter.transform = inPlane;
            // Passes on all that remains, because the vertices of a POLYLINE are entities of their
            // own that follow it.
            DrawInPlane(entities.subspan(i));
            if (entity.type == "INSERT")
                Insert(entity, inPlane, depth);
        }
    }

    // Runs under the plain placement, as these types give their points in the drawing's own
    // coordinates. Only the ellipse needs to know the side: its minor axis is derived from the
    // major one and points the other way on the underside.
    void DrawInSpace(const Entity& entity, bool underside)
    {
        if (entity.type == "LINE") {
            m_plotter.MoveTo(entity.Point(POINT));
            m_plotter.LineTo(entity.Point(SECOND_POINT));
        } else if (entity.type == "POINT") {
            m_plotter.Dot(entity.Point(POINT));
        } else if (entity.type == "ELLIPSE") {
            const Vec major = entity.Point(SECOND_POINT);
            const double start = entity.Number(START_PARAMETER);
            m_plotter.Ellipse(entity.Point(POINT), major,
                              major.Across() * (entity.Number(SIZE) * (underside ? -1 : 1)), start,
                              CounterClockwise(start, entity.Number(END_PARAMETER, kFullTurn)));
        } else if (entity.type == "SPLINE" && entity.Find(POINT)) {
            // Control points take precedence; the branch below draws through the fit points only
            // where there are none.
            PlotSpline(
                {entity.Whole(DEGREE), entity.Points(POINT), entity.Numbers(WEIGHT), entity.Numbers(SIZE)},
                m_plotter);
        } else if (entity.type == "SPLINE") {
            PlotCurveThrough(entity.Points(SECOND_POINT), entity.Whole(FLAGS) & kClosedFlag, m_plotter);
        }
    }

    void DrawInPlane(Entities from)
    {
        const Entity& entity = from.front();
        // Angles of an ARC are in degrees, unlike the parameters of an ELLIPSE, which are radians
        // already.
        if (entity.type == "CIRCLE") {
            m_plotter.Circle(entity.Point(POINT), entity.Number(SIZE));
        } else if (entity.type == "ARC") {
            const double radius = entity.Number(SIZE), start = entity.Number(ANGLE) * kRadiansPerDegree;
            m_plotter.Ellipse(entity.Point(POINT), {radius, 0}, {0, radius}, start,
                              CounterClockwise(start, entity.Number(END_ANGLE) * kRadiansPerDegree));
        } else if (entity.type == "LWPOLYLINE") {
            DrawPolyline(OwnVertices(entity), entity.Whole(FLAGS) & kClosedFlag);
        } else if (entity.type == "POLYLINE" && !(entity.Whole(FLAGS) & kMeshFlags)) {
            DrawPolyline(FollowingVertices(from), entity.Whole(FLAGS) & kClosedFlag);
        }
    }

    static std::vector<Vertex> OwnVertices(const Entity& entity)
    {
        std::vector<Vertex> vertices;
        // An X opens a new vertex, while a Y or a bulge goes to the latest one. The order of the
        // groups is thus what ties a bulge to its vertex, and a vertex without one keeps 0.
        for (const Group& group : entity.groups) {
            if (group.code == POINT)
                vertices.push_back({{group.Number(), 0}});
            else if (group.code == POINT + kToY && !vertices.empty())
                vertices.back().point.y = group.Number();
            else if (group.code == BULGE && !vertices.empty())
                vertices.back().bulge = group.Number();
        }
        return vertices;
    }

    static std::vector<Vertex> FollowingVertices(Entities from)
    {
        std::vector<Vertex> vertices;
        // The run ends at the first entity that is not a VERTEX. Points of a spline's frame are
        // left out, as the curve does not pass through them.
        for (size_t i = 1; i < from.size() && from[i].type == "VERTEX"; ++i)
            if (!(from[i].Whole(FLAGS) & kSplineFrameFlag))
                vertices.push_back({from[i].Point(POINT), from[i].Number(BULGE)});
        return vertices;
    }

    void DrawPolyline(std::vector<Vertex> vertices, bool closed)
    {
        if (vertices.empty())
            return;
        // The repeated first vertex gives the closing segment its end. That segment takes its
        // bulge from the last real vertex, and the bulge of the copy is not read.
        if (closed)
            vertices.push_back(vertices.front());
        m_plotter.MoveTo(vertices.front().point);
        for (size_t i = 1; i < vertices.size(); ++i) {
            const auto [from, bulge] = vertices[i - 1];
            const Vec to = vertices[i].point;
            // A bulge near 0 is a straight line and would have its center at infinity. A bulge of
            // 1 puts the center in the middle of the chord and sweeps half a turn; 0.5 moves it
            // aside by 0.375 of the chord and sweeps about 106 degrees. A negative bulge mirrors
            // the center and turns clockwise.
            if (std::abs(bulge) < 1e-9)
                m_plotter.LineTo(to);
            else
                m_plotter.ArcTo((from + to) * 0.5 + (to - from).Across() * ((1 / bulge - bulge) / 4),
                                4 * std::atan(bulge), to);
        }
    }

    void Insert(const Entity& entity, const Affine& placement, int depth)
    {
        const auto found = m_blocks.find(entity.Name());
        // An INSERT of an unknown block makes the whole drawing fail.
        Require(found != m_blocks.end());
        const Block& block = found->second;
        // The base point goes to the origin first, so that the block is scaled and turned about
        // it.
        const Affine sized = Affine::Shift(block.base * -1)
                                 .Then(Affine::Scale(entity.Number(SCALE_X, 1), entity.Number(SCALE_Y, 1)));
        const Affine placed =
            Affine::Turn(entity.Number(ANGLE)).Then(Affine::Shift(entity.Point(POINT))).Then(placement);
        // The grid is applied between sizing and turning: the pitch is not scaled with the block,
        // but the rows and columns turn with it.
        const Vec pitch{entity.Number(COLUMN_PITCH), entity.Number(ROW_PITCH)};
        // Absent, zero or negative counts mean a single copy.
        const int rows = std::max(entity.Whole(ROWS), 1), columns = std::max(entity.Whole(COLUMNS), 1);
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < columns; ++column)
                DrawAll(block.entities,
                        sized.Then(Affine::Shift(column * pitch.x, row * pitch.y)).Then(placed), depth + 1);
    }

    Plotter m_plotter;
    std::map<std::string_view, Block> m_blocks;
};

}  // namespace

PathSet ReadDxf(std::string_view bytes)
{
    // Kept in a variable of its own because the entities point into it while they are drawn.
    const std::vector<Group> groups = ReadGroups(bytes);
    return DxfReader().Read(SplitIntoEntities(groups));
}
