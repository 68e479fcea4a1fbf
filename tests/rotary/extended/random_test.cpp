#include "tests/rotary/extended/fixture.h"
#include "tests/support/random_drawing.h"

#include <sstream>

namespace {

// Strips of a random length along X or Y, taken from either end (the second axis reverses their order), or
// between the operator's cut lines.
struct Strips {
    Strips(std::mt19937& random, const RectF& area)
    {
        const auto below = [&](int n) { return static_cast<int>(random() % n); };
        direction = below(2) ? ALONG_Y : ALONG_X;
        axis = below(2);
        byLines = below(4) == 0;
        const bool alongX = direction == ALONG_X;
        const float start = alongX ? area.X : area.Y, length = alongX ? area.Width : area.Height;
        const int heading = alongX ? 1 : -1;  // strips along Y are taken from the top
        step = std::round(std::uniform_real_distribution(0.5, 15.0)(random) * 100) / 100;
        if (byLines) {
            for (int n = 1 + below(5); n > 0; --n)
                lines.push_back(std::round((start + heading * length * (below(1000) + 1) / 1001.0) * 1000) /
                                1000);
            along = lines;
        } else if (axis == 0) {
            along = EvenCuts(start, length, step, heading);
        } else {
            along = EvenCuts(alongX ? Right(area) : Bottom(area), length, step, -heading);
        }
    }

    Cuts AsCuts() const { return direction == ALONG_X ? Cuts{along, {}} : Cuts{{}, along}; }

    // The cut lines, as the document's section keeps them.
    std::string Lines() const
    {
        const char* name = direction == ALONG_X ? "XCutLine" : "YCutLine";
        std::ostringstream text;
        text << name << "Count=" << lines.size();
        for (size_t i = 0; i < lines.size(); ++i)
            text << " " << name << "_" << (direction == ALONG_X ? "X" : "Y") << i << "=" << lines[i];
        return text.str();
    }

    std::string Settings() const
    {
        std::ostringstream text;
        text << "AxisDir=" << direction << " AxisId=" << axis << (axis ? " (EAX_ENABLE1=1)" : "")
             << " StepLen=" << step << " BDivMark=" << byLines;
        if (byLines)
            text << " " << Lines();
        return text.str();
    }

    AxisDirection direction;
    int axis;
    bool byLines;
    double step;
    std::vector<float> lines, along;
};

struct Case {
    RectF area;
    Strips strips;
    std::string shapes;
};

// Drawings that nobody named, through the real dialog on random strips: each lands whole, once and in place,
// to within a pulse.
TEST_F(ExtendedTest, RandomDrawingsLandWholeOnceAndInPlace)
{
    constexpr int kCases = 60;
    const int seed = FirstSeed(21);
    std::vector<Case> cases;
    for (int number = 0; number < kCases; ++number) {
        std::mt19937 random(seed * 1000 + number);
        const RectF area{float(int(random() % 50) - 20), float(int(random() % 50) - 10),
                         float(5 + random() % 60), float(5 + random() % 60)};
        const Strips strips(random, area);
        cases.push_back({area, strips, RandomDrawing(random, area, strips.AsCuts())});
        StoreLines(strips.Lines(), "random" + std::to_string(number) + ".kvd");
    }
    SetCard("EAX_ENABLE1=1");
    SetCard("EAX_ENABLE0=0", "2");  // where the drawings go once marked, as a run marks all of its device's
    for (int number = 0; number < kCases; ++number) {
        const Case& made = cases[number];
        Draw(made.shapes, "random" + std::to_string(number) + ".kvd");
        OpenMode("extended");
        Select(kAxis, made.strips.axis);
        Select(kAxisDir, made.strips.direction);
        Type(kStepLen, Format(L"%.2f", made.strips.step));
        if ((*this)[kByCutLines].GetCheck() != made.strips.byLines)
            Click(kByCutLines);
        const double from = Machine().GetStatus().axes[made.strips.axis];
        Forget();
        Press(kMark);

        const auto where = [&] { return FailingCase(seed, number, made.strips.Settings(), made.shapes); };
        ASSERT_THAT(BoxTexts(), IsEmpty()) << where();
        ASSERT_THAT(EndStates(), ElementsAre(MARK_FINISHED)) << where();
        ASSERT_TRUE(ShowsDrawing(
            MarksOnThePart(made.strips.direction, made.strips.axis == 1, 0, 0, 20, made.strips.axis, from),
            Drawing(), std::numbers::pi * 20 / 10000))
            << where();
        Close();
        Associate(L"2");
    }
}

}  // namespace
