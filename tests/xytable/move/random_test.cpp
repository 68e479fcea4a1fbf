#include "fixture.h"
#include "tests/support/random_drawing.h"
#include "tests/support/workpiece.h"

#include <iomanip>
#include <sstream>

namespace {

constexpr float kJog = 5;  // the dialog's step until the operator types another

struct Position {
    tagPOINTF at;
    bool mark;
    int times;
    int drawing;  // -1: none
};

// Two to five positions within the table's travel, to the hundredth of a millimetre that the section keeps,
// absolute or from where the table stands, with a return to the start or homing after each pass; where the
// operator sets the start and where the table stands, on the jogging grid near home; and one or two drawings
// for the positions to mark.
struct Plan {
    Plan(std::mt19937& random, int number)
    {
        const auto below = [&](int n) { return static_cast<int>(random() % n); };
        const auto between = [&](double low, double high) {
            return float(std::round(std::uniform_real_distribution(low, high)(random) * 100) / 100);
        };
        name = "random" + std::to_string(number);
        absolute = below(2);
        homing = below(2);
        passes = 1 + below(2);
        start = {kJog * below(4), kJog * below(4)};
        now = {kJog * below(4), kJog * below(4)};
        drawings = 1 + below(2);
        for (int n = 2 + below(4); n > 0; --n) {
            const bool mark = below(4) != 0;
            positions.push_back({{between(1, 300), between(1, 300)},
                                 mark,
                                 1 + below(2),
                                 below(6) == 0 ? -1 : below(drawings)});
        }
    }

    std::string File(int drawing) const { return name + "_" + std::to_string(drawing) + ".kvd"; }

    // As the section keeps the plan, plan `index` of the dialog.
    std::string Entries(int index, const TempFolder& home) const
    {
        std::ostringstream text;
        text << std::fixed << std::setprecision(2);
        const std::string p = std::to_string(index);
        text << "ITEMNUM" << p << "=" << positions.size();
        for (size_t i = 0; i < positions.size(); ++i) {
            const Position& each = positions[i];
            text << " ITEM" << p << "_" << i << "=" << each.at.x << ";" << each.at.y << ";" << each.mark
                 << ";" << each.times << ";"
                 << (each.drawing < 0 ? "null" : ToNativePath(home.Path(File(each.drawing))).string());
        }
        return text.str();
    }

    std::string Settings() const
    {
        std::ostringstream text;
        text << "ABSPOS=" << absolute << " TOZERO=" << homing << " TOTALCOUNT=" << passes
             << " STARTX=" << start.x << " STARTY=" << start.y << " NOWX=" << now.x << " NOWY=" << now.y
             << " items";
        for (const Position& each : positions)
            text << " " << each.at.x << ";" << each.at.y << ";" << each.mark << ";" << each.times << ";"
                 << (each.drawing < 0 ? "null" : File(each.drawing));
        return text.str();
    }

    std::string name;
    bool absolute, homing;
    int passes, drawings;
    tagPOINTF start, now;
    std::vector<Position> positions;
    std::vector<std::string> shapes;
};

class RandomPlans : public MoveMarking {
protected:
    // By the jog buttons, on the grid of their step.
    void JogTo(tagPOINTF target)
    {
        while (Table().x < target.x - 0.01f)
            Do(kJogRight);
        while (Table().x > target.x + 0.01f)
            Do(kJogLeft);
        while (Table().y < target.y - 0.01f)
            Do(kJogUp);
        while (Table().y > target.y + 0.01f)
            Do(kJogDown);
    }

    PathSet LinesOfActiveDrawing()
    {
        StandInHost& host = op.Host();
        return Ui::Call([&] { return LinesOf(host.Frame().GetActiveDoc()->GetShapes()); });
    }
};

PathSet Moved(const PathSet& lines, tagPOINTF by)
{
    PathSet moved = lines;
    for (Polyline& line : moved)
        for (tagPOINTF& point : line)
            point = {point.x + by.x, point.y + by.y};
    return moved;
}

// Plans and drawings that nobody named, through the real dialog: each drawing lands whole at each position
// that marks it, as often as the position and the passes say, to within a pulse; and the table ends where the
// plan leaves it.
TEST_F(RandomPlans, RandomDrawingsLandWholeAtEachPositionOfEachPass)
{
    constexpr int kCases = 20;  // the dialog looks at the run ten times a second
    const int seed = FirstSeed(23);
    std::vector<Plan> plans;
    std::string names;
    for (int number = 0; number < kCases; ++number) {
        std::mt19937 random(seed * 1000 + number);
        Plan& plan = plans.emplace_back(random, number);
        for (int drawing = 0; drawing < plan.drawings; ++drawing) {
            const RectF area{float(int(random() % 40) - 40), float(random() % 40), float(5 + random() % 40),
                             float(5 + random() % 40)};
            plan.shapes.push_back(RandomDrawing(random, area, {}));
            op.Home().Write(plan.File(drawing), R"({"shapes": [)" + plan.shapes.back() + "]}");
        }
        op.SetSettings("MOVEMARK", plan.Entries(number, op.Home()));
        names += (number ? ";" : "") + plan.name;
    }
    op.SetSettings("MOVEMARK", "PLANS=" + names);

    for (int number = 0; number < kCases; ++number) {
        const Plan& plan = plans[number];
        const auto where = [&] {
            testing::Message message;
            message << RerunOf(seed, number) << ", " << plan.Settings();
            for (int drawing = 0; drawing < plan.drawings; ++drawing)
                message << ", " << plan.File(drawing) << " " << plan.shapes[drawing];
            return message;
        };
        std::vector<PathSet> drawings;
        for (int drawing = 0; drawing < plan.drawings; ++drawing) {
            op.Open(op.Home().Path(plan.File(drawing)));
            drawings.push_back(LinesOfActiveDrawing());
        }
        op.OpenMode("move");
        op.Select(kPlans, number);
        if (op[kAbsolute].GetCheck() != plan.absolute)
            op.Click(kAbsolute);
        op.Select(kAfterPass, plan.homing);
        op.Type(kTotalCount, Format(L"%d", plan.passes));
        JogTo(plan.start);
        op.Click(kSetStart);
        JogTo(plan.now);
        ASSERT_NEAR(Shown().x, Table().x, 1 / kPulsesPerMm) << where();
        ASSERT_NEAR(Shown().y, Table().y, 1 / kPulsesPerMm) << where();
        op.Forget();
        Do(kMark);

        if (std::ranges::none_of(plan.positions, [](const Position& each) { return each.drawing >= 0; })) {
            ASSERT_THAT(op.BoxTexts(), ElementsAre(L"IDS_MSG_PLAN_CONTENT_EMPTY")) << where();
            ASSERT_THAT(op.AllEvents(), IsEmpty()) << where();
            op.Close();
            continue;
        }
        PathSet expected;
        const tagPOINTF again = plan.homing ? tagPOINTF{} : plan.start;
        for (int pass = 0; pass < plan.passes; ++pass) {
            const tagPOINTF origin = plan.absolute ? tagPOINTF{} : pass == 0 ? plan.now : again;
            for (const Position& each : plan.positions)
                for (int time = 0; each.mark && each.drawing >= 0 && time < each.times; ++time) {
                    const PathSet lines =
                        Moved(drawings[each.drawing], {origin.x + each.at.x, origin.y + each.at.y});
                    expected.insert(expected.end(), lines.begin(), lines.end());
                }
        }
        ASSERT_THAT(op.BoxTexts(), IsEmpty()) << where();
        ASSERT_THAT(op.EndStates(), ElementsAre(MARK_FINISHED)) << where();
        const PathSet marks = Replay(op.Events<PathEvent>(), ToMm);
        if (expected.empty())  // a plan that only passes through
            ASSERT_THAT(marks, IsEmpty()) << where();
        else
            ASSERT_TRUE(ShowsDrawing(marks, expected, 1 / kPulsesPerMm)) << where();
        for (const tagPOINTF end : {Table(), Shown()}) {
            ASSERT_NEAR(end.x, again.x, 1 / kPulsesPerMm) << where();
            ASSERT_NEAR(end.y, again.y, 1 / kPulsesPerMm) << where();
        }
        op.Close();
    }
}

}  // namespace
