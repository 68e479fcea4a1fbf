#include "tests/rotary/extended/fixture.h"
#include "tests/rotary/extended/line_shape.h"

#include <QWidget>

namespace {

using testing::FloatNear;

class ExtendedCutLines : public ExtendedTest {
protected:
    CSize CanvasSize() { return (*this)[kCanvas].GetClientSize(); }

    // Where the fitted view of kFrame shows a point.
    CPoint PixelOf(float x, float y)
    {
        const CSize size = CanvasSize();
        const float scale = 0.9f * std::min(size.cx / 12.0f, size.cy / 6.0f);
        return {size.cx / 2 + int(std::lround((x - 6) * scale)),
                size.cy / 2 - int(std::lround((y - 3) * scale))};
    }

    // The columns in which a dotted blue line is seen.
    std::vector<int> LineColumns()
    {
        return Ui::Call([&] {
            const CCanvas canvas(Dialog(), kCanvas);
            std::vector<int> columns;
            for (int x = 0; x < CanvasSize().cx; ++x)
                if (std::ranges::any_of(std::array{1, 2, 3, 4},
                                        [&](int y) { return canvas.GetPixel(x, y) == Colors::Blue; }))
                    columns.push_back(x);
            return columns;
        });
    }

    void Drag(Button button, CPoint from, CPoint to)
    {
        MouseDown(kCanvas, button, from);
        MouseMove(kCanvas, to);
        MouseUp(kCanvas, button, to);
    }

    std::vector<float> StoredLines(const wchar_t* set, const std::string& name = "drawing.kvd")
    {
        std::vector<float> places(_wtoi(Stored(DocId(name), Format(L"%sCutLineCount", set))));
        for (int i = 0; i < std::ssize(places); ++i)
            places[i] = float(_wtof(Stored(DocId(name), Format(L"%sCutLine_%s%d", set, set, i))));
        return places;
    }
};

constexpr float kPixel = 0.06f;  // mm, with some to spare

TEST_F(ExtendedCutLines, AreEditedWithTheMouseAndComeBack)
{
    OpenOn(kFrame);
    for (float x : {2, 5, 9})
        DoubleClick(kCanvas, Left, PixelOf(x, 1));
    const CPoint second = PixelOf(5, 4), third = PixelOf(9, 4);
    Drag(Left, {second.x + 1, second.y}, PixelOf(7, 4));
    MouseMove(kCanvas, PixelOf(1, 1));                   // the line has been let go
    Drag(Left, {third.x + 3, third.y}, PixelOf(11, 4));  // too far off to pick it
    MouseDown(kCanvas, Right, PixelOf(2, 5));
    const std::vector<int> columns = {PixelOf(7, 0).x, third.x};
    EXPECT_EQ(LineColumns(), columns);

    Select(kAxisDir, ALONG_Y);
    for (float y : {1, 4})
        DoubleClick(kCanvas, Left, PixelOf(3, y));
    MouseDown(kCanvas, Right, PixelOf(10, 1));
    Select(kAxisDir, ALONG_X);
    Close();
    EXPECT_THAT(StoredLines(L"X"), ElementsAre(FloatNear(7, kPixel), FloatNear(9, kPixel)));
    EXPECT_THAT(StoredLines(L"Y"), ElementsAre(FloatNear(4, kPixel)));

    OpenMode("extended");
    EXPECT_EQ(LineColumns(), columns);
}

TEST_F(ExtendedCutLines, TheCursorShowsWhichWayALineMoves)
{
    StoreLines("XCutLineCount=1 XCutLine_X0=6 YCutLineCount=1 YCutLine_Y0=3");
    OpenOn(kFrame);
    const auto cursorAt = [&](float x, float y) {
        MouseMove(kCanvas, PixelOf(x, y));
        return Ui::Call([] { return Gesture::Control(kCanvas).cursor().shape(); });
    };
    EXPECT_EQ(cursorAt(6, 1), Qt::SizeHorCursor);
    EXPECT_EQ(cursorAt(2, 3), Qt::ArrowCursor);
    Select(kAxisDir, ALONG_Y);
    EXPECT_EQ(cursorAt(2, 3), Qt::SizeVerCursor);
}

TEST_F(ExtendedCutLines, PointsGoThroughTheMappingOfTheContext)
{
    OpenOn(kFrame);
    const float midX = CanvasSize().cx / 2, midY = CanvasSize().cy / 2;
    Ui::Call([&] {
        auto& dialog = dynamic_cast<CDlgRotExtMark&>(Dialog());
        const auto pixel = [&](const DeviceMapping* dc) {
            tagPOINTF out;
            dialog.LP2DP(dc, {1.25f, 2.25f}, out, 2, 10, 20);
            return std::pair{out.x, out.y};
        };
        DeviceMapping dc;
        EXPECT_EQ(pixel(&dc), std::pair(12.5f, 24.5f));
        EXPECT_EQ(pixel(nullptr), std::pair(midX + 12.5f, midY + 16.5f));
        EXPECT_EQ(dialog.SetMapMode(&dc, 3, 7), DeviceMapping::YDown);
        EXPECT_EQ(pixel(&dc), std::pair(midX + 15.5f, midY + 9.5f));
    });
}

TEST_F(ExtendedCutLines, FollowZoomAndPan)
{
    StoreLines("XCutLineCount=2 XCutLine_X0=4 XCutLine_X1=6");
    OpenOn(kFrame);
    const std::vector<int> fitted = LineColumns();
    ASSERT_EQ(fitted.size(), 2u);
    const auto near = [](double column) {
        return testing::AllOf(testing::Ge(column - 2), testing::Le(column + 2));
    };

    Wheel(kCanvas, {fitted[0], 50}, 1);
    const double spread = 1.5 * (fitted[1] - fitted[0]);
    EXPECT_THAT(LineColumns(), ElementsAre(near(fitted[0]), near(fitted[0] + spread)));
    Drag(Middle, {100, 100}, {130, 90});
    MouseMove(kCanvas, {10, 10});
    EXPECT_THAT(LineColumns(), ElementsAre(near(fitted[0] + 30), near(fitted[0] + 30 + spread)));

    Drag(Left, {fitted[0] + 30, 50}, {fitted[0] + 30 + int(spread / 2), 50});  // from 4 to 5 mm
    DoubleClick(kCanvas, Left, {fitted[0] + 30 + int(2 * spread), 50});
    DoubleClick(kCanvas, Middle, {10, 10});
    EXPECT_THAT(LineColumns(), ElementsAre(near(PixelOf(5, 0).x), fitted[1], near(PixelOf(8, 0).x)));
}

TEST_F(ExtendedCutLines, AreFilledInAtEveryStripLength)
{
    Draw(kFrame);
    const auto fill = [&](int direction, const wchar_t* step) {
        OpenMode("extended");
        Select(kAxisDir, direction);
        Type(kStepLen, step);
        Click(kPrelook);
        Close();
        return StoredLines(direction == ALONG_X ? L"X" : L"Y");
    };
    EXPECT_THAT(fill(ALONG_X, L"4"), ElementsAre(4, 8));
    EXPECT_THAT(fill(ALONG_Y, L"2.5"), ElementsAre(3.5, 1));
    EXPECT_THAT(fill(ALONG_X, L"1e-9"), ElementsAre(4, 8));
    EXPECT_THAT(fill(ALONG_X, L"0"), IsEmpty());
    EXPECT_THAT(BoxTexts(), ElementsAre(L"IDS_TOO_MANY_STRIPS"));
}

TEST_F(ExtendedCutLines, StayWithTheirDocument)
{
    StoreLines("XCutLineCount=1 XCutLine_X0=3", "a.kvd");
    StoreLines("XCutLineCount=1 XCutLine_X0=10");
    Draw(kFrame, "a.kvd");
    Draw(kFrame, "b.kvd");
    OpenOn(kFrame);

    DoubleClick(kCanvas, Left, PixelOf(6, 1));
    Click(kByCutLines);
    Select(kDocument, 1);  // without lines of its own, it starts from those of the active document
    EXPECT_EQ(LineColumns().size(), 1u);
    EXPECT_FALSE((*this)[kByCutLines].GetCheck());
    Select(kDocument, 0);
    Press(kMark);
    EXPECT_EQ(Turns().size(), 3u);
    EXPECT_EQ(Turns().front(), 239);

    Select(kDocument, 2);
    Close();
    EXPECT_THAT(StoredLines(L"X", "a.kvd"), ElementsAre(3, FloatNear(6, kPixel)));
    EXPECT_THAT(StoredLines(L"X", "b.kvd"), IsEmpty());
    EXPECT_THAT(StoredLines(L"X"), ElementsAre(10));
}

TEST_F(ExtendedCutLines, AnAbsurdStoredCountIsReportedAndLeftAlone)
{
    StoreLines("XCutLineCount=2000000000 YCutLineCount=-3");
    OpenOn(kFrame);
    EXPECT_THAT(BoxTexts(), ElementsAre(L"IDS_TOO_MANY_CUT_LINES"));
    EXPECT_THAT(LineColumns(), IsEmpty());
    Close();
    EXPECT_EQ(Stored(DocId(), L"XCutLineCount"), L"2000000000");
}

TEST_F(ExtendedCutLines, ThePreviewCopesWithoutWidthHeightOrDocument)
{
    const char* drawings[] = {"", R"({"kind": "polyline", "points": [[3, 3]]})",
                              R"({"kind": "polyline", "points": [[3, 0], [3, 9]]})"};
    for (int n = 0; const char* shapes : drawings) {
        Draw(shapes, std::to_string(n) + ".kvd");
        OpenMode("extended");
        if (n++ == 2)
            Select(kDocument, 1);
        Click(kPrelook);
        DoubleClick(kCanvas, Middle, {10, 10});
        Wheel(kCanvas, {70, 70}, -1);
        DoubleClick(kCanvas, Left, {40, 40});
        EXPECT_THAT(LineColumns(), ElementsAre(40)) << shapes;
        Close();
    }
}

// However the view of the one before was, the drawing that is chosen, or that comes with the device that is
// chosen, is shown whole and in the middle.
TEST_F(ExtendedCutLines, TheViewFitsTheDrawingThatIsChosen)
{
    constexpr char kFar[] =
        R"({"kind": "polyline", "closed": true, "points": [[200, 100], [250, 100], [250, 130], [200, 130]]})";
    SetCard("", "2");
    Draw(kFar, "far.kvd");
    Draw(kFar, "second.kvd");
    Associate(L"2");
    OpenOn(kFrame);

    // Left, top, right and bottom of what is drawn, but for the axes and the cut lines.
    const auto inkedBox = [&] {
        return Ui::Call([&] {
            const CCanvas canvas(Dialog(), kCanvas);
            const CSize size = canvas.GetClientSize();
            std::array box{int(size.cx), int(size.cy), -1, -1};
            for (int x = 0; x < size.cx; ++x) {
                for (int y = 0; y < size.cy; ++y) {
                    const Color color = canvas.GetPixel(x, y);
                    if (color != Colors::White && color != Colors::Red && color != Colors::Blue)
                        box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x),
                               std::max(box[3], y)};
                }
            }
            return box;
        });
    };
    const CSize size = CanvasSize();
    const float halfWidth = 0.9f * 25 * std::min(size.cx / 50.0f, size.cy / 30.0f),
                halfHeight = halfWidth * 3 / 5;
    const auto near = [](float pixel) {
        return testing::AllOf(testing::Ge(pixel - 2), testing::Le(pixel + 2));
    };
    const auto fitted = ElementsAre(near(size.cx / 2 - halfWidth), near(size.cy / 2 - halfHeight),
                                    near(size.cx / 2 + halfWidth), near(size.cy / 2 + halfHeight));

    ASSERT_EQ(Text(kDocument), DocId("far.kvd"));
    Wheel(kCanvas, {10, 10}, 1);  // so that the next is not shown by the view of this one
    Select(kDevice, 1);
    EXPECT_THAT(inkedBox(), fitted);
    Select(kDevice, 0);
    Select(kDocument, 1);
    Wheel(kCanvas, {10, 10}, 1);
    Select(kDocument, 0);
    EXPECT_THAT(inkedBox(), fitted);
}

TEST_F(ExtendedCutLines, TheMouseFetchesNoOutlines)
{
    Draw(kFrame);
    const auto shape = std::make_shared<LineShape>(PathSet{Outline({0, 6, 12, 6})});
    Ui::Call([&] { ActiveDoc().m_shapes = {shape}; });
    OpenMode("extended");
    DoubleClick(kCanvas, Left, {100, 100});
    Drag(Left, {100, 100}, {150, 100});
    Drag(Middle, {100, 100}, {100, 150});
    EXPECT_EQ(shape->m_fetches, 1);
}

}  // namespace
