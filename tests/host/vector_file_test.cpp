/*
 * Writes drawings in several vector formats to a temporary folder, loads them and compares the
 * paths with the geometry the text describes. Builders add the frame that each format needs, so a
 * test states just the part that matters. The samples serve three times: whole for size and
 * length, cut short, and garbled. Bezier and Arc compute expected curves independently of the
 * loader. One test takes a plotter drawing through the rotary angle dialog as an operator would.
 */
#include "host/draw/vector_file.h"
#include "rotary/angle/dialog.h"
#include "tests/host/damage.h"
#include "tests/host/geometry_checks.h"
#include "tests/support/operator.h"
#include "tests/support/temp_folder.h"
#include "tests/support/workpiece.h"

#include <numbers>
#include <random>

namespace {

using std::numbers::pi;

// Written here with blanks between the codes and the values, which each have a line in the file.
std::string Dxf(const std::string& entities, const std::string& blocks = {}, const std::string& header = {})
{
    // The stream splits at blanks, so a value in these strings cannot contain one.
    std::istringstream words("0 SECTION 2 HEADER " + header + " 0 ENDSEC 0 SECTION 2 BLOCKS " + blocks +
                             " 0 ENDSEC 0 SECTION 2 ENTITIES " + entities + " 0 ENDSEC 0 EOF");
    std::string text;
    for (std::string word; words >> word;)
        text += " " + word + "\r\n";
    return text;
}

std::string Svg(const std::string& body,
                const std::string& page = R"(width="100mm" height="50mm" viewBox="0 0 200 100")")
{
    // On the default page 200 units are 100 mm, so a unit is 0.5 mm. The y axis points down in the
    // drawing and up in the result: y = 100 becomes 0.
    return R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" )" + page +
           ">" + body + "</svg>";
}

std::string Gerber(const std::string& body)
{
    // The format has two whole and three decimal digits in mm, so X10000 means 10 mm.
    return "G04 1 test*\n%FSLAX23Y23*%\n%MOMM*%\n" + body + "\nM02*\n";
}

std::string Ai(const std::string& body)
{
    // Lengths are in points, of which 72 make 25.4 mm.
    return "%!PS-Adobe-3.0\n/m {moveto} def\n%%EndProlog\n" + body + "\n%%Trailer\n%%EOF\n";
}

// The edges are left, bottom, right and top in mm, and the length is the sum over all lines.
// Samples that are meant to fail give a name and bytes alone.
struct Sample {
    std::string name, bytes;
    Edges edges{};
    double length = 0;
    size_t lines = 1;
};

// The figures can be worked out by hand. In arcs.HPGL a circle of radius 10 mm gives 20 pi and a
// half circle of radius 5 mm another 5 pi. In track.gbr the two strokes of a 2 mm pen merge into
// one outline: two sides of 20 mm and two round ends, 40 + 2 pi. A label may hold text such as
// PD9,9, which must not draw. In once.svg the rectangle has both a fill and a stroke but is marked
// once.
const Sample kSamples[] = {
    {"pen.plt",
     "\x1b.(IN;SP1;PU400,0;PD800,0 800,400;LBPD9,9\x03PU800,400;PD400,400;PU;",
     {10, 0, 20, 10},
     30,
     2},
    {"arcs.HPGL", "PA0,0;CI400;PU800,0;PD;AR200,0,-180;PU;", {-10, -10, 30, 10}, 25 * pi, 2},
    {"scaled.plt", "IP0,0,4000,2000;SC0,10,0,10;PU1,1;EA2,3;", {10, 5, 20, 15}, 40},
    {"dot.plt", "PU40,80;PD;PU;", {1, 2, 1, 2}, 0},
    {"curves.plt",
     "IN;PU0,0;PD;BZ0,400,400,400,400,0;PR;BR0,-400,400,-400,400,0;PU;",
     {0, -7.5, 20, 7.5},
     40},
    {"buffered.plt",
     "IN;PU0,0;PD400,0;PU;BLTop\r\nPD9,9\x03PB;PU400,0;PR;PD0,400;PU;",
     {0, 0, 10, 10},
     20,
     2},

    {"once.svg",
     Svg(R"(<rect x="20" y="20" width="40" height="20" fill="red" stroke="black"/>)"),
     {10, 30, 30, 40},
     60},
    {"open.svg", Svg(R"(<polyline points="0,100 60,100 60,20" stroke="black"/>)"), {0, 0, 30, 40}, 70},
    {"area.svg",
     Svg(R"(<path d="M0 100 h60 v-80"/><path d="M0 0 h9 v9" fill="none"/>)"),
     {0, 0, 30, 40},
     120},
    {"nested.svg",
     Svg(R"svg(<defs><circle id="c" r="10"/></defs><g transform="translate(100 50) scale(2)"><use xlink:href="#c"/></g>)svg"),
     {40, 15, 60, 35},
     20 * pi},
    {"pixels.svg",
     Svg(R"(<line x1="0" y1="0" x2="96" y2="0" stroke="black"/>)", R"(width="2in" height="1in")"),
     {0, 25.4, 25.4, 25.4},
     25.4},
    {"fraction.svg",
     Svg(R"(<path d="M-5 0h10" stroke="red" fill="none"/>)",
         R"(width="10.3mm" height="10.3mm" viewBox="-5 -5 10 10")"),
     {0, 5.15, 10.3, 5.15},
     10.3},

    {"inches.dxf",
     Dxf("0 LINE 10 0 20 0 11 1 21 0 0 LINE 67 1 11 9 21 9", {}, "9 $INSUNITS 70 1"),
     {0, 0, 25.4, 0},
     25.4},
    {"bulge.dxf", Dxf("0 LWPOLYLINE 90 2 70 1 10 0 20 0 42 1 10 10 20 0"), {0, -5, 10, 0}, 10 + 5 * pi},
    {"vertices.dxf",
     Dxf("0 POLYLINE 0 VERTEX 10 10 20 0 42 -0.41421356 0 VERTEX 10 0 20 -10 0 SEQEND"),
     {0, -10, 10, 0},
     5 * pi},
    {"arc.dxf", Dxf("0 ARC 10 5 20 0 40 10 50 270 51 90 230 -1"), {-15, -10, -5, 10}, 10 * pi},
    {"ellipse.dxf",
     Dxf("0 ELLIPSE 10 0 20 0 11 0 21 10 40 0.5 41 0 42 6.283185307"),
     {-5, -10, 5, 10},
     48.442},
    {"spline.dxf",
     Dxf("0 SPLINE 71 2 40 0 40 0 40 0 40 1 40 1 40 1 10 10 20 0 41 1 10 10 20 10 41 0.70710678 10 0 20 10 "
         "41 1"),
     {0, 0, 10, 10},
     5 * pi},
    {"fitted.dxf", Dxf("0 SPLINE 71 3 11 0 21 0 11 3 21 4 11 6 21 8"), {0, 0, 6, 8}, 10},
    {"insert.dxf",
     Dxf("0 INSERT 2 B 10 20 20 0 41 2 42 2 50 90 70 2 44 10",
         "0 BLOCK 2 B 10 1 20 1 0 CIRCLE 10 2 20 1 40 1 0 ENDBLK"),
     {18, 0, 22, 14},
     8 * pi,
     2},

    {"track.gbr", Gerber("%ADD10C,2*%D10*X0Y0D02*X10000D01*X20000*"), {-1, -1, 21, 1}, 40 + 2 * pi},
    {"square pen.gbr", Gerber("%ADD10R,2X4*%D10*X0Y0D02*X10000D01*"), {-1, -2, 11, 2}, 32},
    {"pads.gbr",
     Gerber("%ADD10O,4X2X1*%%ADD11P,2X4*%D10*X0Y0D03*D11*X10000D03*"),
     {-2, -1, 11, 1},
     4 + 3 * pi + 4 * std::sqrt(2),
     3},
    {"circle.gbr", Gerber("%ADD10C,0*%D10*G75*X5000Y0D02*G03X5000Y0I-5000J0D01*"), {-5, -5, 5, 5}, 10 * pi},
    {"quadrant.gbr", Gerber("%ADD10C,0*%D10*G74*X5000Y0D02*G02X0Y-5000I5000J0D01*"), {0, -5, 5, 0}, 2.5 * pi},
    {"cleared.gbr",
     Gerber("G36*X0Y0D02*Y9000D01*X9000D01*Y0D01*X0D01*G37*%LPC*%%ADD10R,2X2*%D10*X4000Y4000D03*"),
     {0, 0, 9, 9},
     44,
     2},
    {"old.ger",
     "%FSTAX23Y23*MOIN*IPPOS*MIA0B0*IR0*SFA1.0B1*OFA0B0*IOA0B0*ASAXBY*%%ADD10C,0*%G54D10*X0Y0D02*X01D01*M02*",
     {0, 0, 25.4, 0},
     25.4},

    {"short.ai",
     Ai("(a \\) 5 5 l) Ln 0 0 m 500 500 L N\n0 0 m 72 0 L 72 24 72 48 72 72 C f"),
     {0, 0, 25.4, 25.4},
     25.4 * (2 + std::sqrt(2))},
    {"long.ai",
     Ai("gsave 2 2 scale newpath 0 0 moveto 36 0 rlineto stroke grestore 0 0 moveto 0 72 lineto stroke"),
     {0, 0, 25.4, 25.4},
     50.8,
     2},
};

std::unique_ptr<CBaseShape> Load(const std::string& name, const std::string& bytes)
{
    const TempFolder folder;
    std::unique_ptr<CBaseShape> shape;
    const int result = LoadVectorFileCore(folder.Write(name, bytes), &shape, 1);
    // The return value and the pointer must agree: a failed load leaves no shape, and a successful
    // one always gives it.
    EXPECT_EQ(result != 0, shape != nullptr);
    return shape;
}

TEST(VectorFile, EveryFormatComesAtItsTrueSize)
{
    for (const Sample& sample : kSamples) {
        SCOPED_TRACE(sample.name);
        const auto shape = Load(sample.name, sample.bytes);
        // Stops here on failure, since the lines below use the shape.
        ASSERT_TRUE(shape);
        const tagMarkDataPar data = MarkData(*shape);
        EXPECT_THAT(EdgesOf(data.rect), AreAbout(sample.edges));
        // Curves come as short straight pieces, a little shorter than the true length, hence the
        // tolerance.
        EXPECT_NEAR(TotalLength(AllLines(data.outlines)), sample.length, 0.04);
        EXPECT_EQ(AllLines(data.outlines).size(), sample.lines);
    }
}

// A cubic Bézier curve from its start, through its two control points, to its end; finely cut.
Polyline Bezier(Vec start, Vec control1, Vec control2, Vec end)
{
    Polyline line;
    // Both ends are included, so 256 steps give 257 points.
    for (int i = 0; i <= 256; ++i) {
        const double t = i / 256.0, s = 1 - t;
        line.push_back(Rounded(start * (s * s * s) + control1 * (3 * s * s * t) + control2 * (3 * s * t * t) +
                               end * (t * t * t)));
    }
    return line;
}

// An arc about `center` from the angle `from` through `sweep`, in radians; finely cut.
Polyline Arc(Vec center, double radius, double from, double sweep)
{
    Polyline line;
    for (int i = 0; i <= 256; ++i) {
        // A negative sweep runs clockwise.
        const double angle = from + sweep * i / 256;
        line.push_back(Rounded(center + Vec{std::cos(angle), std::sin(angle)} * radius));
    }
    return line;
}

// In plotter units of 0.025 mm: 400 is 10 mm.
TEST(VectorFile, PlotterCurvesRunThroughTheirPointsInThePensState)
{
    // BZ and AT take absolute points and BR and RT relative ones, whatever PA or PR says, and the
    // mode in force holds again afterwards. AT400,400,800,0 from the origin passes (10, 10) and
    // ends at (20, 0), a half circle about (10, 0). RT-400,400,400,400 from (10, 0) passes (0, 10)
    // and ends at (20, 10), which is the long way round. With the pen up a curve draws nothing but
    // still moves the pen.
    const struct {
        const char* name;
        std::string bytes;
        PathSet lines;
    } cases[] = {
        {"absolute, and PR still holds after",
         "IN;PU0,0;PR;PD;BZ0,400,400,400,400,0;PD0,400;PU;",
         {Bezier({0, 0}, {0, 10}, {10, 10}, {10, 0}), {{10, 0}, {10, 10}}}},
        {"relative, each from where it begins, and PA still holds after",
         "IN;PU400,0;PD;BR0,400,400,400,400,0,0,-400,400,-400,400,0;PD0,0;PU;",
         {Bezier({10, 0}, {10, 10}, {20, 10}, {20, 0}),
          Bezier({20, 0}, {20, -10}, {30, -10}, {30, 0}),
          {{30, 0}, {0, 0}}}},
        {"with the pen up, to the end and no further",
         "IN;PU0,0;BZ0,400,400,400,400,0;PD;PR400,0;BR;PU;",
         {{{10, 0}, {20, 0}}}},
        {"scaled",
         "IN;IP0,0,400,400;SC0,1,0,1;PU0,0;PD;BZ0,1,1,1,1,0;PU;",
         {Bezier({0, 0}, {0, 10}, {10, 10}, {10, 0})}},
        {"an arc through three points, and on from its end",
         "IN;PU0,0;PD;AT400,400,800,0;PR;PD0,400;PU;",
         {Arc({10, 0}, 10, pi, -pi), {{20, 0}, {20, 10}}}},
        {"relative arcs, each from where it begins, the long way round and back",
         "IN;PU400,0;PD;RT-400,400,400,400;RT-400,400,-800,0;PU;",
         {Arc({10, 10}, 10, -pi / 2, -pi * 3 / 2), Arc({10, 10}, 10, 0, pi)}},
        {"ending where it began, the whole circle",
         "IN;PU0,0;PD;AT800,0,0,0;PU;",
         {Arc({10, 0}, 10, pi, 2 * pi)}},
        {"through three points in a line, straight",
         "IN;PU0,0;PD;AT800,0,400,0;PU;",
         {{{0, 0}, {20, 0}, {10, 0}}}},
        {"with the pen up, to the end and no further",
         "IN;PU0,0;AT400,400,800,0;RT0,400,0,800;PD;PR400,0;PU;",
         {{{20, 20}, {30, 20}}}},
        {"after a label, from where the pen is carried next",
         "IN;PU0,0;LBNo 1\x03PU400,0;PD;PR0,400;PU;",
         {{{10, 0}, {10, 10}}}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        const auto shape = Load("curves.plt", each.bytes);
        ASSERT_TRUE(shape);
        EXPECT_TRUE(ShowsDrawing(AllLines(MarkData(*shape).outlines), each.lines, 0.01));
    }
}

// Rotary angle marking centres a drawing across its axis, where this one is already.
TEST(VectorFile, APlotterDrawingOfCurvesAmongLabelsIsMarkedAsDrawn)
{
    Operator op;
    // The string is broken after \x03 because the B that follows would otherwise be read as a
    // third hexadecimal digit. PD9,9 is part of the label text and must not appear among the
    // marks.
    op.Home().Write("art.plt",
                    "IN;SP1;PU-400,0;PD;BZ-400,400,0,400,0,0;PR;BR0,-400,400,-400,400,0;PD0,200;PU;"
                    "LBNo 7\x03"
                    "BLTop\r\nPD9,9\x03PB;PA;PU-1000,-200;PD1000,-200;RT-200,200,0,400;PD-1000,200;PU;");
    op.Open(L"art.plt");
    op.OpenMode("angle");
    op.Click(CDlgRotAngleMark::kMark);
    op.Wait();

    EXPECT_THAT(op.BoxTexts(), testing::IsEmpty());
    EXPECT_THAT(op.EndStates(), testing::ElementsAre(MARK_FINISHED));
    // The drawing spans -25 to 25 and -10 to 10, so centring does not shift it and the marks can
    // be compared directly.
    const PathSet drawing = {Bezier({-10, 0}, {-10, 10}, {0, 10}, {0, 0}),
                             Bezier({0, 0}, {0, -10}, {10, -10}, {10, 0}),
                             {{10, 0}, {10, 5}},
                             {{-25, -5}, {25, -5}},
                             Arc({25, 0}, 5, -pi / 2, -pi),
                             {{25, 5}, {-25, 5}}};
    const PathSet marks = Replay(op.Events<PathEvent>(), [](const auto&) { return tagPOINTF{}; });
    EXPECT_TRUE(ShowsDrawing(marks, drawing, 0.01));
}

std::string BlocksThatMultiply()
{
    // Block B0 is empty and each later one inserts the one before three times. B30 thus stands for
    // 3 to the power of 30 inserts, about 2 followed by 14 zeros, without adding a single line. A
    // limit on lines alone would not end the work.
    std::string blocks = "0 BLOCK 2 B0 0 ENDBLK ";
    for (int i = 1; i <= 30; ++i) {
        const std::string insert = " 0 INSERT 2 B" + std::to_string(i - 1);
        blocks += "0 BLOCK 2 B" + std::to_string(i) + insert + insert + insert + " 0 ENDBLK ";
    }
    return blocks;
}

std::string GroupsThatMultiply()
{
    // The same growth, here with a rectangle at the bottom that would be drawn each time.
    std::string groups = R"(<rect id="0" width="1" height="1"/>)";
    for (int i = 1; i <= 30; ++i) {
        const std::string use = "<use xlink:href='#" + std::to_string(i - 1) + "'/>";
        groups += "<g id='" + std::to_string(i) + "'>" + use + use + use + "</g>";
    }
    return groups;
}

std::string TangledRegion()
{
    // The seed is fixed, so repeated runs get the same region. Its 20,000 random edges make some
    // 200 million pairs that may cross.
    std::minstd_rand random(1);
    std::string region = "G36*X0Y0D02*";
    for (int i = 0; i < 20'000; ++i)
        region += "X" + std::to_string(random() % 99999) + "Y" + std::to_string(random() % 99999) + "D01*";
    return region + "G37*";
}

TEST(VectorFile, DamagedAndHostileFilesFail)
{
    // Gives the drawing something to mark, so that its failure comes from the insert and not from
    // being empty.
    const std::string line = " 0 LINE 11 1 21 1 ";
    // The settings for polarity, mirroring, scale, offset and axes also stand in old.ger with
    // neutral values, and there they load. What is refused here is a value that would change the
    // drawing. The array asks for 2e9 by 2e9 copies of an empty block, and knots.dxf announces
    // 999999999 knots but gives one. Both must fail without the memory or the time that the
    // numbers call for.
    const Sample samples[] = {
        {"unknown.txt", "PU0,0;PD400,0;"},
        {"cut.plt", "PU0,0;PD400,0,400,4"},
        {"far.plt", "PU0,0;PD99999999999999,0;"},
        {"flat.plt", "SC0,0,0,0;PU0,0;PD1,1;"},
        {"encoded.plt", "PD1,1;PE<=abc;"},
        {"far.svg", Svg(R"(<rect width="1e30" height="5"/>)")},
        {"itself.svg", Svg(R"(<g id="g"><use xlink:href="#g"/></g>)")},
        {"multiplying.svg", Svg(GroupsThatMultiply())},
        {"nan.dxf", Dxf("0 LINE 10 nan 20 0 11 1 21 1")},
        {"itself.dxf", Dxf("0 INSERT 2 B", "0 BLOCK 2 B" + line + "0 INSERT 2 B 0 ENDBLK")},
        {"multiplying.dxf", Dxf(line + "0 INSERT 2 B30", BlocksThatMultiply())},
        {"array.dxf", Dxf(line + "0 INSERT 2 B 70 2e9 71 2e9", "0 BLOCK 2 B 0 ENDBLK")},
        {"knots.dxf", Dxf("0 SPLINE 71 3 72 999999999 40 0 10 0 20 0 10 1 20 1")},
        {"macro.gbr", Gerber("%AMX*1,1,1,0,0*%%ADD10X*%%ADD11C,1*%D11*X0Y0D03*D10*D03*")},
        {"repeat.gbr", Gerber("%ADD10C,1*%%SRX9Y9I1J1*%D10*X0Y0D03*")},
        {"negative.ger", Gerber("%IPNEG*%%ADD10C,1*%D10*X0Y0D03*")},
        {"mirrored.ger", Gerber("%MIA0B1*%%ADD10C,1*%D10*X0Y0D03*")},
        {"turned.ger", Gerber("%IR90*%%ADD10C,1*%D10*X0Y0D03*")},
        {"scaled.ger", Gerber("%SFA1B2*%%ADD10C,1*%D10*X0Y0D03*")},
        {"shifted.ger", Gerber("%OFA0B1.5*%%ADD10C,1*%D10*X0Y0D03*")},
        {"swapped.ger", Gerber("%ASAYBX*%%ADD10C,1*%D10*X0Y0D03*")},
        {"offset.ger", Gerber("%IOA1B0*%%ADD10C,1*%D10*X0Y0D03*")},
        {"justified.ger", Gerber("%IJACBC*%%ADD10C,1*%D10*X0Y0D03*")},
        {"tangled.gbr", Gerber(TangledRegion())},
        {"newer.ai", "%PDF-1.5\n0 0 m 9 9 l S\n%%EOF"},
        {"operands.ai", Ai("0 0 m 9 9 l 5 c S")},
    };
    for (const Sample& sample : samples)
        EXPECT_FALSE(Load(sample.name, sample.bytes)) << sample.name;

    for (const Sample& sample : kSamples) {
        EXPECT_FALSE(Load(sample.name, "")) << sample.name;
        // A plotter file has no end mark.
        const bool loads = Load(sample.name, sample.bytes.substr(0, sample.bytes.size() * 3 / 4)) != nullptr;
        // A drawing cut to three quarters may load as a plotter file, because the commands up to
        // there are complete in themselves. The other formats must notice that their end is gone.
        EXPECT_TRUE(!loads || sample.name.ends_with(".plt") || sample.name.ends_with(".HPGL")) << sample.name;
    }
}

TEST(VectorFile, APictureInAnSvgIsPassedOverEvenIfItIsThatSvgItself)
{
    const TempFolder folder;
    // The address is made before the file exists, so that the file can contain a link to itself.
    // Following the link would go round without end.
    const std::string link = "xlink:href='" + ToNativePath(folder.Path("mirror.svg")).native() + "'";
    const std::string body = "<style><![CDATA[.off {fill: none}]]></style><image width='9' height='9' " +
                             link +
                             "/><rect width='20' height='20'/><rect class='off' width='40' height='40'/>";
    std::unique_ptr<CBaseShape> shape;
    ASSERT_TRUE(LoadVectorFileCore(folder.Write("mirror.svg", Svg(body)), &shape, 1));
    // The first rectangle is 20 units, or 10 mm, and hangs from the top of the 50 mm page, so it
    // reaches from 40 to 50. The second would double the width if the style in the CDATA block
    // were not applied.
    EXPECT_THAT(EdgesOf(MarkData(*shape).rect), AreAbout({0, 40, 10, 50}));
}

TEST(VectorFile, GarbledFilesFailOrGiveUsableCoordinates)
{
    Damage damage;
    for (const Sample& sample : kSamples) {
        for (const std::string& bytes : damage.CopiesOf(sample.bytes, 100)) {
            if (const auto shape = Load(sample.name, bytes)) {
                // A damaged copy may still load, but then its edges must lie within kFarthest of
                // zero.
                EXPECT_THAT(EdgesOf(MarkData(*shape).rect), AreAbout({}, kFarthest)) << bytes;
            }
        }
    }
}

}  // namespace
