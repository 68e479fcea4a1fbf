/*
 * Checks shapes by the paths they give for marking: fills, text, pictures and the clipping of
 * paths to a polygon. Small builders make a shape, MarkData gives its outlines and fills, and the
 * tests measure lengths, bounds and counts that follow from the geometry. Coordinates are in mm
 * with y upwards, and the Y of a rectangle is its top edge, so {0, 10, 10, 10} reaches from 0 to
 * 10 both ways.
 */
#include "host/draw/filled_shape.h"
#include "host/draw/fonts.h"
#include "host/draw/overlay.h"
#include "host/draw/picture.h"
#include "host/draw/polyline.h"
#include "tests/host/geometry_checks.h"

using testing::SizeIs;

namespace {

std::unique_ptr<CPolyLine> Rectangle(const RectF& rect)
{
    auto line = std::make_unique<CPolyLine>();
    line->m_vecPoints = Outline(rect);
    // Outline ends on its first point again. The shape says the same with m_bClosed, so the
    // repeated point goes.
    line->m_vecPoints.pop_back();
    line->m_bClosed = 1;
    return line;
}

// 10 mm square, with a hole of 4 mm in the middle.
std::unique_ptr<CFilledShape> Washer(const std::function<void(SHAPE_FILLER_PARAM&)>& adjust)
{
    auto shape = std::make_unique<CFilledShape>();
    shape->m_shapes.push_back(Rectangle({0, 10, 10, 10}));
    shape->m_shapes.push_back(Rectangle({3, 7, 4, 4}));
    FILLED_PARS fill;
    fill.layers[0].fLineSpacing = 0.1;
    adjust(fill.layers[0]);
    shape->SetParam(fill);
    // A refused fill gives null, which the tests of impossible figures look for.
    return shape->DoFill(0) ? std::move(shape) : nullptr;
}

bool EntersSquare(const PathSet& lines, double low, double high)
{
    for (const Polyline& line : lines) {
        for (size_t i = 1; i < line.size(); ++i) {
            // Tries points 2% apart along each piece, 0.2 mm on a line of 10 mm, and counts those
            // strictly inside. A line along the border does not enter.
            for (double share = 0; share <= 1; share += 0.02) {
                const Vec point = ToVec(line[i - 1]) * (1 - share) + ToVec(line[i]) * share;
                if (std::min(point.x, point.y) > low && std::max(point.x, point.y) < high)
                    return true;
            }
        }
    }
    return false;
}

TEST(Fill, EveryPatternCoversTheAreaInsideItsMarginAndSparesTheHole)
{
    for (int pattern = FILL_ONE_WAY; pattern <= FILL_BOW_BY_AREA; ++pattern) {
        for (const auto& [angle, margin] : {std::pair{0.0, 0.0}, {30, 0.5}}) {
            SCOPED_TRACE(testing::Message() << pattern << " at " << angle);
            const auto shape = Washer([&](SHAPE_FILLER_PARAM& layer) {
                layer.nFillType = pattern;
                layer.fAngle = angle;
                layer.fMargin = margin;
            });
            const PathSet lines = AllLines(MarkData(*shape).fills);
            const double area = std::pow(10 - 2 * margin, 2) - std::pow(4 + 2 * margin, 2);
            EXPECT_NEAR(TotalLength(lines) * 0.1, area, area * 0.05);
            // The outermost lines lie half a spacing, 0.05 mm, inside the margin.
            EXPECT_THAT(EdgesOf(Bounds(lines).Rect()),
                        AreAbout({margin, margin, 10 - margin, 10 - margin}, 0.051));
            EXPECT_FALSE(EntersSquare(lines, 3.001 - margin, 6.999 + margin));
        }
    }
}

TEST(Fill, ThePatternsDifferInDirectionAndInHowOftenTheBeamJumps)
{
    const auto lines = [](int pattern) {
        return AllLines(
            MarkData(*Washer([&](SHAPE_FILLER_PARAM& layer) { layer.nFillType = pattern; })).fills);
    };
    // Of the 100 rows, 40 meet the hole and are cut in two: 60 + 80 = 140. The first row is at
    // 0.05, so the second is at 0.15.
    EXPECT_THAT(lines(FILL_ONE_WAY), SizeIs(140));
    EXPECT_EQ(lines(FILL_ONE_WAY)[1], (Polyline{{0, 0.15f}, {10, 0.15f}}));
    EXPECT_EQ(lines(FILL_TWO_WAY)[1], (Polyline{{10, 0.15f}, {0, 0.15f}}));
    // The wall is 3 mm thick. Rings from the outer edge and from the hole meet halfway, with 15 on
    // either side.
    EXPECT_THAT(lines(FILL_RINGS), SizeIs(30));
    // The bow joins its rows and breaks once for each of the 40 cut rows, which leaves 41 pieces.
    // Going area by area needs just two.
    EXPECT_THAT(lines(FILL_BOW), SizeIs(41));
    EXPECT_THAT(lines(FILL_BOW_BY_AREA), SizeIs(2));
}

TEST(Fill, ImpossibleFiguresAreRefused)
{
    for (int pattern : {FILL_ONE_WAY, FILL_RINGS}) {
        // Zero, negative and undefined spacings have no meaning, and 1e-9 would ask for ten
        // thousand million rows.
        for (double spacing : {0.0, -1.0, 1e-9, double(NAN)}) {
            EXPECT_FALSE(Washer([&](SHAPE_FILLER_PARAM& layer) {
                layer.nFillType = pattern;
                layer.fLineSpacing = spacing;
            })) << spacing;
        }
    }
    EXPECT_FALSE(Washer([](SHAPE_FILLER_PARAM& layer) { layer.fMargin = 1e300; }));
}

std::unique_ptr<CFonts> Text(
    const CString& content, const std::function<void(CFonts&)>& adjust = [](CFonts&) {},
    const CString& font = L"Arial")
{
    auto text = std::make_unique<CFonts>();
    adjust(*text);
    text->InitFontsPath({10, 20}, content, font, false);
    return text;
}

TEST(Text, HangsFromItsAnchorAtTheHeightAndWidthAskedFor)
{
    const RectF plain = MarkData(*Text(L"HH")).rect;
    EXPECT_NEAR(plain.Y, 20, 1e-4);
    EXPECT_NEAR(plain.Height, 4, 1e-4);
    // The left edge may lie up to 0.8 mm to the right of the anchor, for the blank that a letter
    // has at its side.
    EXPECT_NEAR(plain.X, 10.4, 0.4);

    const auto rectWith = [](auto CFonts::*member, int value) {
        return MarkData(*Text(L"HH", [&](CFonts& text) { text.*member = value; })).rect;
    };
    EXPECT_NEAR(Center(rectWith(&CFonts::m_nAlign, CFonts::ALIGN_CENTER)).x, 10, 0.05);
    EXPECT_NEAR(Right(rectWith(&CFonts::m_nAlign, CFonts::ALIGN_RIGHT)), 9.6, 0.4);
    // Two letters have one gap, so the width grows by 3 and not by 6.
    EXPECT_NEAR(rectWith(&CFonts::m_fCharSpace, 3).Width, plain.Width + 3, 1e-4);
    // The ratio is a percentage added to the normal width, so 100 doubles it.
    EXPECT_NEAR(rectWith(&CFonts::m_fWidthRatio, 100).Width, plain.Width * 2, 1e-4);

    EXPECT_NEAR(MarkData(*Text(
                             L"H", [](CFonts&) {}, L"No Such Font"))
                    .rect.Height,
                4, 1e-4);
    // Letters that a font lacks would come out as the same box, so two different characters must
    // differ.
    EXPECT_NE(AllLines(MarkData(*Text(L"中")).outlines), AllLines(MarkData(*Text(L"文")).outlines));
}

TEST(Text, ComesLineByLineAndCharacterByCharacter)
{
    const auto text = Text(L"O I\r\n\nL");
    FILLED_PARS fill;
    fill.bOutLine = 0;
    fill.layers[0].nPenNum = 2;
    text->SetFontFill(fill, true, true);
    std::vector<std::vector<tagMarkDataPar>> lines;
    text->GetCharsMarkData(lines, false);
    // The blank counts as a character without paths, the carriage return and line feed are one
    // break, and the empty line keeps its place.
    ASSERT_THAT(lines, testing::ElementsAre(SizeIs(3), SizeIs(0), SizeIs(1)));
    EXPECT_FALSE(lines[0][1].HasPaths());
    EXPECT_LT(lines[2][0].rect.Y, Bottom(lines[0][0].rect));

    const tagMarkDataPar& ring = lines[0][0];
    EXPECT_TRUE(ring.outlines.empty());
    EXPECT_EQ(ring.fills.at(0).nPen, 2);
    PathSet inHole;
    // Clips the fill to a small square in the middle of the O, where nothing may be left.
    DoExecutePathsOverlay(ring.fills[0].lines,
                          Outline({Center(ring.rect).x, Center(ring.rect).y, 0.5f, 0.5f}), inHole);
    EXPECT_TRUE(inHole.empty());

    CFonts single;
    single.m_vecChars.emplace_back(CloneFontsChar(*text->m_vecChars[0]));
    PathSet outline;
    single.GetFlattenPathArrays(outline, 0.1);
    // The letter has an outer and an inner contour, and both are there even though the fill has
    // its outline turned off.
    EXPECT_THAT(outline, SizeIs(2));
    EXPECT_EQ(MarkData(single).rect, ring.rect);
}

// The last dot of the upper row is black but fully transparent, so it is not marked.
const Bitmap kChequer{
    4, 2, {0xFF000000, 0xFFFFFFFF, 0xFF000000, 0x00000000, 0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF, 0xFF000000}};

TEST(Shapes, ACloneMovesTurnsAndZoomsWithAllItsPathsAndLeavesTheOriginal)
{
    auto text = Text(L"Ag");
    text->SetFontFill({}, true, true);
    const std::unique_ptr<CBaseShape> shapes[] = {Rectangle({1, 2, 3, 4}), Washer([](SHAPE_FILLER_PARAM&) {}),
                                                  std::move(text),
                                                  std::make_unique<CPicture>(kChequer, RectF{0, 2, 4, 2})};
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shape->GetShapeKind());
        shape->SetPen(7);
        const tagMarkDataPar before = MarkData(*shape);
        const auto clone = shape->Clone();
        // The three steps take (x, y) to (x + 1, y), then to (1 - y, x + 2), then to (2 - 2y, -2 -
        // x); the corner (1, 2) lands on (-2, -3). Mirroring swaps top and bottom, which is why
        // expectMapped builds the new left edge from the old top.
        clone->Move(1, 0);
        clone->Rotate(90, {0, 1});
        clone->Zoom({0, 0}, 2, -1);
        const tagMarkDataPar after = MarkData(*clone);
        EXPECT_EQ(after.outlines.at(0).nPen, 7);
        EXPECT_EQ(after.fills.size(), before.fills.size());
        EXPECT_EQ(MarkData(*shape).rect, before.rect);

        const auto expectMapped = [](const RectF& from, const RectF& to) {
            const auto [left, bottom, right, top] = EdgesOf(from);
            EXPECT_THAT(EdgesOf(to), AreAbout({2 - 2 * top, -2 - right, 2 - 2 * bottom, -2 - left}, 1e-4));
        };
        expectMapped(before.rect, after.rect);
        if (!before.fills.empty())
            expectMapped(Bounds(before.fills[0].lines).Rect(), Bounds(after.fills[0].lines).Rect());
    }
}

TEST(Picture, StripsThatAdjoinShareNoDotAndLoseNone)
{
    const CPicture picture(kChequer, {0, 2, 4, 2});
    EXPECT_EQ(AllLines(MarkData(picture).outlines),
              (PathSet{{{0.5f, 1.5f}}, {{2.5f, 1.5f}}, {{1.5f, 0.5f}}, {{3.5f, 0.5f}}}));

    size_t dots = 0;
    // The strips are 0.1 mm wide and 1 mm high. Dots at 0.5 or 1.5 fall on borders between strips,
    // where a dot must go to exactly one of the two neighbours.
    for (int strip = 0; strip < 40; ++strip) {
        for (float top : {2.5f, 1.5f, 0.5f}) {
            Polyline points;
            std::vector<unsigned char> types;
            picture.GetMarkBitmapPoints(points, types, {strip * 0.1f, top, 0.1f, 1});
            EXPECT_EQ(types.size(), points.size());
            dots += points.size();
        }
    }
    EXPECT_EQ(dots, 4u);
}

TEST(Overlay, KeepsWhatLiesInsideOrOnTheBorderInItsOwnDirection)
{
    // A square with a notch in its top edge.
    const Polyline polygon{{0, 0}, {10, 0}, {10, 10}, {7, 10}, {5, 6}, {3, 10}, {0, 10}, {0, 0}};
    // The notch is 2 mm wide at y = 8, so a line there comes in two parts. At y = 6 it meets just
    // the tip and stays whole. Single points inside or on the border are kept, but a line that
    // touches the border from outside leaves nothing, and so does one with an undefined
    // coordinate.
    const std::pair<Polyline, PathSet> cases[] = {
        {{{15, 2}, {-5, 2}}, {{{10, 2}, {0, 2}}}},
        {{{-5, 8}, {15, 8}}, {{{0, 8}, {4, 8}}, {{6, 8}, {10, 8}}}},
        {{{-5, 6}, {15, 6}}, {{{0, 6}, {10, 6}}}},
        {{{-5, 0}, {10, 0}, {10, 15}}, {{{0, 0}, {10, 0}, {10, 10}}}},
        {{{1, 1}, {2, 1}, {2, 2}, {1, 1}}, {{{1, 1}, {2, 1}, {2, 2}, {1, 1}}}},
        {{{1, 1}}, {{{1, 1}}}},
        {{{10, 5}}, {{{10, 5}}}},
        {{{5, 9}}, {}},
        {{{12, 4}, {10, 5}, {12, 6}}, {}},
        {{{1, 1}, {NAN, 1}}, {}},
    };
    for (const auto& [line, expected] : cases) {
        PathSet result;
        // An empty result is still a success.
        EXPECT_TRUE(DoExecutePathsOverlay({line}, polygon, result));
        EXPECT_EQ(result, expected) << line[0].x << ' ' << line[0].y;
    }
}

}  // namespace
