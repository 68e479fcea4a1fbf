#include "rotary/characters/dialog.h"
#include "rotary/ring/dialog.h"
#include "rotary/text/dialog.h"
#include "tests/rotary/characters/round_part.h"
#include "tests/support/random_drawing.h"

#include <sstream>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

struct ModeUnderTest {
    const char* name;
    int mark, diameter;
    bool startsAtEdge;  // the first turn goes to the first item's edge, not to its centre
};

const ModeUnderTest kModes[] = {
    {"ring", CDlgRotRingMark::kMark, CDlgRotRingMark::kDiameter, false},
    {"text", CDlgRotTextMark::kMark, CDlgRotTextMark::kDiameter, true},
};

// Both modes mark only what is selected, unless told otherwise.
std::string Selected(std::string shapes)
{
    const std::string kind = R"({"kind": "polyline")";
    for (size_t at = shapes.find(kind); at != std::string::npos; at = shapes.find(kind, at + kind.size()))
        shapes.insert(at + kind.size(), R"(, "selected": true)");
    return shapes;
}

// Words, digits and blanks, now and then over two lines or filled, placed inside `area`.
std::string RandomTexts(std::mt19937& random, const RectF& area)
{
    const auto below = [&](int n) { return static_cast<int>(random() % n); };
    static constexpr char kLetters[] = "AaBgHijkMOQWxyz0147 ";
    std::string shapes;
    for (int count = below(4); count > 0; --count) {
        std::string text;
        for (int n = 1 + below(12); n > 0; --n)
            text += kLetters[below(std::size(kLetters) - 1)];
        if (below(4) == 0)
            text.insert(below(static_cast<int>(text.size()) + 1), "\\n");
        const int x = static_cast<int>(area.X) + below(static_cast<int>(area.Width) + 1);
        const int y = static_cast<int>(Bottom(area)) + below(static_cast<int>(area.Height) + 1);
        shapes += ", " + Text(text, x, y, below(3) ? "" : R"(, "fill": {"spacing": 0.3, "pen": 1})");
    }
    return shapes;
}

// How the operator sets the part up: the axis that turns it, along which the drawing is unrolled, in which
// order, and how thick the part is.
struct Part {
    explicit Part(std::mt19937& random)
    {
        axis = static_cast<int>(random() % 2);
        direction = random() % 2 ? ALONG_Y : ALONG_X;
        reversed = random() % 2;
        diameter = std::round(std::uniform_real_distribution(3.0, 150.0)(random) * 100) / 100;
    }

    std::string Settings() const
    {
        std::ostringstream text;
        text << "AxisId=" << axis << " AxisDir=" << direction << " EAX_ENABLE" << axis << "=" << reversed
             << " DIAMETER=" << diameter;
        return text.str();
    }

    int axis;
    AxisDirection direction;
    bool reversed;
    double diameter;
};

struct Case {
    Part part;
    std::string shapes;
};

class RandomCharacters : public testing::TestWithParam<ModeUnderTest> {};

// Drawings and texts that nobody named, through the real dialog on random parts: each lands whole, once and
// in place on the part laid flat, to within the pulses that the carry may hold back.
TEST_P(RandomCharacters, DrawingsLandWholeOnceAndInPlace)
{
    constexpr int kCases = 15;
    const int seed = FirstSeed(31);
    for (int number = 0; number < kCases; ++number) {
        std::mt19937 random(seed * 1000 + number);
        const RectF area{float(int(random() % 50) - 30), float(int(random() % 40)), float(5 + random() % 60),
                         float(5 + random() % 40)};
        const Part part(random);
        const std::string drawing = RandomDrawing(random, area, {});
        const Case made{part, Selected(drawing) + RandomTexts(random, area)};

        Operator op;
        op.SetCard("EAX_ENABLE" + std::to_string(part.axis) + "=" + std::to_string(part.reversed));
        op.Draw(made.shapes);
        op.OpenMode(GetParam().name);
        op.Select(CCharacterDialog::kAxis, part.axis);
        op.Select(CCharacterDialog::kAxisDir, part.direction);
        op.Type(GetParam().diameter, Format(L"%.2f", part.diameter));
        op.Click(GetParam().mark);
        op.Wait();

        const auto where = [&] { return FailingCase(seed, number, part.Settings(), made.shapes); };
        ASSERT_THAT(op.BoxTexts(), IsEmpty()) << where();
        ASSERT_THAT(op.EndStates(), ElementsAre(MARK_FINISHED)) << where();
        const double pulsesPerMm = 10000 / (std::numbers::pi * part.diameter);
        StandInHost& host = op.Host();
        const PathSet lines = Ui::Call([&] { return LinesOf(host.Frame().GetActiveDoc()->GetShapes()); });
        // The carry is paid out once it has passed a pulse; a first turn backwards may add one more.
        ASSERT_TRUE(ShowsDrawing(
            Unrolled(op.Events<PathEvent>(), part.direction, part.axis, GetParam().startsAtEdge, pulsesPerMm),
            lines, 2 / pulsesPerMm))
            << where();
    }
}

INSTANTIATE_TEST_SUITE_P(Rotary, RandomCharacters, testing::ValuesIn(kModes),
                         [](const auto& info) { return info.param.name; });

}  // namespace
