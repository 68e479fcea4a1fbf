/*
 * Opens the move dialog under five axis orientations and samples pixels of its preview to see that
 * the start, the table, the plan and the travel's edges are where the card's settings put them.
 * The expected pixels are worked out here from the preview's size.
 */
#include "fixture.h"

namespace {

struct Orientation {
    const char* name;
    const char* card;
    bool leftwards, downwards;
};

class Preview : public MoveMarking, public testing::WithParamInterface<Orientation> {};

TEST_P(Preview, ShowsStartTableAndPlanInTheirPlaces)
{
    op.SetCard("EAX_MAXCOORD0=300 EAX_MAXCOORD1=200");
    op.SetCard(GetParam().card);
    OpenWith({"-100;50;0;1;null"}, "STARTX=20 STARTY=-150 NOWX=250 NOWY=120");

    const CCanvas canvas(op.Dialog(), kPreview);
    const auto [width, height] = canvas.GetClientSize();
    const double scale = std::min((width - 60) / 300.0, (height - 60) / 200.0);
    // Maps a point in mm to a pixel, with a margin of 30 at each side. Pixel rows grow downwards,
    // so y is flipped unless the axis points down: in Plain, (20, 150) is read at row 30 + 50 *
    // scale.
    const auto colorAt = [&](double x, double y) {
        return canvas.GetPixel(static_cast<int>(30 + (GetParam().leftwards ? 300 - x : x) * scale) + 2,
                               static_cast<int>(30 + (GetParam().downwards ? y : 200 - y) * scale));
    };
    // The start is stored as y -150 and the position as x -100, yet both are looked up at their
    // distance from the origin in each orientation.
    EXPECT_EQ(colorAt(20, 150), Colors::Red);
    EXPECT_EQ(colorAt(250, 120), Colors::Green);
    EXPECT_EQ(colorAt(100, 50), Colors::Blue);
    EXPECT_GT(colorAt(290, 10).g, colorAt(290, 10).r) << "within the travel";
    EXPECT_LT(colorAt(310, 100).g, colorAt(310, 100).r) << "beyond it";

    // "(0,0)" stands just outside the travel beside the origin, clear of the axis lines.
    const int originX = static_cast<int>(30 + (GetParam().leftwards ? 300 : 0) * scale);
    const int originY = static_cast<int>(30 + (GetParam().downwards ? 0 : 200) * scale);
    const int outward = GetParam().downwards ? -1 : 1;
    int dark = 0;
    for (int x = originX - 30; x <= originX + 30; ++x)
        for (int away = 3; away <= 16; ++away) {
            const Color pixel = canvas.GetPixel(x, originY + outward * away);
            dark += std::abs(x - originX) > 2 && pixel.r + pixel.g + pixel.b < 200;
        }
    EXPECT_GT(dark, 10);
}

// AfterBlockMarking has negative travel without a reverse flag and must look like Plain: the flags
// decide the direction, not the sign of the travel.
INSTANTIATE_TEST_SUITE_P(
    MoveMarking, Preview,
    testing::Values(
        Orientation{"Plain", "", false, false},
        Orientation{"ReversedX", "EAX_BHREVROTATE0=1 EAX_MINCOORD0=-300 EAX_MAXCOORD0=0", true, false},
        Orientation{"ReversedY", "EAX_BHREVROTATE1=1 EAX_MINCOORD1=-200", false, true},
        Orientation{"BothReversed",
                    "EAX_BHREVROTATE0=1 EAX_MINCOORD0=-300 EAX_BHREVROTATE1=1 EAX_MINCOORD1=-200", true,
                    true},
        Orientation{"AfterBlockMarking",
                    "EAX_MINCOORD0=-300 EAX_MAXCOORD0=1 EAX_MINCOORD1=-200 EAX_MAXCOORD1=1", false, false}),
    [](const auto& info) { return info.param.name; });

TEST_F(MoveMarking, ATableWithoutTravelShowsOnlyTheBackground)
{
    op.SetCard("EAX_MAXCOORD0=0");
    OpenWith({"0;50;0;1;null"});
    const CCanvas canvas(op.Dialog(), kPreview);
    EXPECT_EQ(canvas.GetPixel(30, 30), canvas.GetPixel(2, 2));
}

}  // namespace
