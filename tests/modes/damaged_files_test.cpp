// Every kind of file that a mode reads, spoilt in many ways and read through the real dialog on the demo.
// Mark and the red light then neither crash nor hang, no axis gets a count that is no number, and a file
// that cannot be used is named in a message rather than passed over in silence.

#include "common/card_record.h"
#include "host/base/sectioned_file.h"
#include "platform/code_page.h"
#include "tests/host/damage.h"
#include "tests/modes/demo_modes.h"
#include "xytable/block/calibration_dialog.h"

#include <gmock/gmock.h>

namespace {

enum class Kind { Settings, Card, Calibration, Ruler, Drawing, Vector };

struct FileKind {
    const char* name;
    Kind kind;
    std::string file;                // in the home; empty: the mode's own drawing
    std::vector<std::string> modes;  // that read it; empty: every mode
    size_t copies;
    std::string sample = {};  // of a vector file, which is opened as the drawing
};

// Ring marking takes only what is selected.
const std::vector<std::string> kModesOfAnyDrawing = {"block", "angle", "extended", "text", "projection"};

const FileKind kKinds[] = {
    {"Settings", Kind::Settings, "config/DlgPar.cfg", {}, 16},
    {"Card", Kind::Card, "config/QrdPar.cfg", {}, 16},
    {"Calibration", Kind::Calibration, "plate.bcp", {"block"}, 12},
    {"Ruler", Kind::Ruler, kDemoRuler, {"ruler"}, 12},
    {"Drawing", Kind::Drawing, "", {}, 16},
    {"Plotter", Kind::Vector, "art.plt", kModesOfAnyDrawing, 10,
     "IN;SP1;PU0,0;PD800,0,800,400,0,400,0,0;PU200,100;PD;CI80;PA600,200;AR600,100,90;PU;"},
    {"Svg", Kind::Vector, "art.svg", kModesOfAnyDrawing, 10,
     R"(<svg xmlns="http://www.w3.org/2000/svg" width="20mm" height="10mm" viewBox="0 0 40 20">)"
     R"(<rect x="2" y="2" width="30" height="14" fill="none" stroke="black"/>)"
     R"(<path d="M4 4 L10 12 Q20 18 28 4 Z" fill="black"/><circle cx="34" cy="10" r="4"/></svg>)"},
    {"Dxf", Kind::Vector, "art.dxf", kModesOfAnyDrawing, 10,
     "0\r\nSECTION\r\n2\r\nENTITIES\r\n"
     "0\r\nLINE\r\n8\r\n0\r\n10\r\n0\r\n20\r\n0\r\n11\r\n20\r\n21\r\n0\r\n"
     "0\r\nCIRCLE\r\n8\r\n0\r\n10\r\n10\r\n20\r\n5\r\n40\r\n4\r\n"
     "0\r\nLWPOLYLINE\r\n8\r\n0\r\n90\r\n3\r\n70\r\n1\r\n"
     "10\r\n0\r\n20\r\n10\r\n42\r\n0.5\r\n10\r\n20\r\n20\r\n10\r\n10\r\n10\r\n20\r\n15\r\n"
     "0\r\nENDSEC\r\n0\r\nEOF\r\n"},
    {"Gerber", Kind::Vector, "art.gbr", kModesOfAnyDrawing, 10,
     "G04 art*\n%FSLAX23Y23*%\n%MOMM*%\n%ADD10C,0.2*%\n%ADD11R,1X2*%\nD10*\nX0Y0D02*\nX20000Y0D01*\n"
     "X20000Y10000D01*\nD11*\nX5000Y5000D03*\nG36*\nX8000Y2000D02*\nX12000Y2000D01*\nX10000Y8000D01*\n"
     "G37*\nM02*\n"},
    {"Ai", Kind::Vector, "art.ai", kModesOfAnyDrawing, 10,
     "%!PS-Adobe-3.0\n%%BoundingBox: 0 0 60 30\n%%EndProlog\n0 0 m 56 0 l 56 28 l 0 28 l s\n"
     "10 10 m 20 30 30 -10 40 10 c S\n%%Trailer\n%%EOF\n"},
};

struct Case {
    const FileKind* kind;
    const DemoMode* mode;
    size_t copy;
};

std::vector<Case> AllCases()
{
    std::vector<Case> cases;
    for (const FileKind& kind : kKinds) {
        std::vector<const DemoMode*> modes;
        for (const DemoMode& mode : kDemoModes)
            if (kind.modes.empty() || std::ranges::count(kind.modes, mode.name))
                modes.push_back(&mode);
        for (size_t copy = 0; copy < kind.copies; ++copy)
            cases.push_back({&kind, modes[copy % modes.size()], copy});
    }
    return cases;
}

std::string NameOf(const testing::TestParamInfo<Case>& info)
{
    const Case& c = info.param;
    std::string mode = c.mode->name;
    mode[0] = static_cast<char>(std::toupper(mode[0]));
    return c.kind->name + std::string("Copy") + std::to_string(c.copy) + "In" + mode;
}

// Spoils like Damage, and may also drop or repeat a whole line, as a careless hand would.
std::string Spoilt(const std::string& bytes, size_t copy)
{
    std::string spoilt = Damage().CopiesOf(bytes, copy + 1).back();
    std::minstd_rand random(static_cast<unsigned>(copy + 1));
    std::vector<std::string> lines;
    for (size_t at = 0; at < spoilt.size();) {
        const size_t end = std::min(spoilt.find('\n', at), spoilt.size() - 1) + 1;
        lines.push_back(spoilt.substr(at, end - at));
        at = end;
    }
    if (lines.empty() || random() % 2)
        return spoilt;
    const size_t line = random() % lines.size();
    if (random() % 2)
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(random() % lines.size()), lines[line]);
    else
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(line));
    spoilt.clear();
    for (const std::string& each : lines)
        spoilt += each;
    return spoilt;
}

// Where a spoilt copy first departs from the original, for a failure's message.
std::string FirstDifference(const std::string& original, const std::string& copy)
{
    const size_t at = std::ranges::mismatch(original, copy).in1 - original.begin();
    return "from byte " + std::to_string(at) + ": " + copy.substr(at - std::min<size_t>(at, 40), 200);
}

class DamagedFile : public testing::TestWithParam<Case> {
protected:
    const FileKind& kind() const { return *GetParam().kind; }
    const DemoMode& mode() const { return *GetParam().mode; }
    CString Home(const std::string& name = {}) const { return m_folder.Path("home/" + name); }
    std::string FileName() const
    {
        return kind().file.empty() ? WideCharToMultiByte(CP_UTF8, Drawing()) : kind().file;
    }
    CString Drawing() const
    {
        return kind().kind == Kind::Vector ? Utf8ToWString(kind().file) : mode().Drawing();
    }

    // The home as an undamaged run leaves it: the file to be spoilt is in it, whole, and the mode marks.
    void Prepare()
    {
        Operator op(Home());
        op.UseDemo();
        if (kind().kind == Kind::Vector)
            m_folder.Write("home/" + kind().file, kind().sample);
        if (kind().kind == Kind::Calibration)
            op.SetSettings(mode().section, "EnableBLKPar=1");
        OpenOnDemo(op, mode(), Drawing());
        if (kind().kind == Kind::Calibration)
            MakeCalibration(op);
        op.Forget();
        op.Click(mode().mark);
        op.Wait();
        ASSERT_THAT(op.EndStates(), testing::ElementsAre(MARK_FINISHED)) << "the clean files must mark";
        ASSERT_THAT(op.BoxTexts(), testing::IsEmpty());
        if (kind().kind == Kind::Card)
            WriteWholeCard(op);
        op.Close();
    }

    void MakeCalibration(Operator& op)
    {
        using Editor = CDlgBlockParam;
        op.Type(CDlgBlockMark::kCalibrationPath, Home(kind().file));
        op.Click(CDlgBlockMark::kEditCalibration);
        op.TypeInCell(Editor::kGrid, 1, 1, L"0.5");
        op.TypeInCell(Editor::kGrid, 2, 3, L"-1.5");
        op.Click(Editor::kSave);
        op.Click(Editor::kExit);
    }

    // Every key of the card, where the demo has none.
    static void WriteWholeCard(Operator& op)
    {
        StandInHost& host = op.Host();
        Ui::Call([&] {
            const auto file = OpenSectionedFile(L"config\\QrdPar.cfg");
            ASSERT_TRUE(
                file->Commit([&] { SaveQrdBlock(*file, host.Frame().m_pParaMgr->m_vecQrdPar.front()); }));
        });
    }

    bool IsBusy(Operator& op)
    {
        StandInHost& host = op.Host();
        return Ui::Call([&] { return host.IsBusy() || (m_dialog && m_dialog->IsBusy()); });
    }

    bool CanPress(Operator& op, int id)
    {
        return id && op.IsDialogOpen() && &op.Dialog() == m_dialog && op[id].IsWindowEnabled() &&
               op[id].IsWindowVisible();
    }

    // Lets what the button starts go on until `enough`, and ends it.
    void Press(Operator& op, int id, const std::function<bool()>& enough)
    {
        if (!CanPress(op, id))
            return;
        op.Click(id);
        op.WaitUntil([&] { return enough() || !IsBusy(op); });
        op.Key(VK_ESCAPE);
        op.Wait();
    }

    // False when the drawing does not open: then it must have said why, by the file's name.
    bool OpenMode(Operator& op)
    {
        try {
            OpenOnDemo(op, mode(), Drawing());
        } catch (const OperatorError& error) {
            if (std::string_view(error.what()).find(FileName()) == std::string_view::npos)
                throw;
            return false;
        }
        m_dialog = Ui::Call([&] { return dynamic_cast<CModeDialog*>(&op.Dialog()); });
        return true;
    }

    TempFolder m_folder;
    CModeDialog* m_dialog = nullptr;  // while it is open
};

TEST_P(DamagedFile, NeitherCrashesNorHangsNorMovesWildlyNorPassesInSilence)
{
    ASSERT_NO_FATAL_FAILURE(Prepare());
    const std::string pristine = ReadWholeFile(Home(FileName())).value();
    const std::string spoilt = Spoilt(pristine, GetParam().copy);
    SCOPED_TRACE(FirstDifference(pristine, spoilt));
    m_folder.Write("home/" + FileName(), spoilt);

    Operator op(Home());
    op.SetLanguage(CLang::Table::English);  // in which messages name their files
    if (!OpenMode(op))
        return;
    Press(op, mode().mark, [&] { return op.AllEvents().size() > 50; });
    const bool armed = Ui::Call([&] { return m_dialog->IsWatchingInputs(); });
    const size_t runs = op.EndStates().size();
    Press(op, mode().redLight, [&] { return std::ranges::any_of(op.Events<PathEvent>(), &PathEvent::red); });
    if (op.IsDialogOpen())
        op.Close();
    m_dialog = nullptr;

    EXPECT_EQ(op.Machine().GetStatus().refusedCounts, 0) << "a count that is no number reached the card";
    EXPECT_TRUE(runs > 0 || armed || !op.Boxes().empty()) << "Mark did nothing, and said nothing";
}

INSTANTIATE_TEST_SUITE_P(EveryKind, DamagedFile, testing::ValuesIn(AllCases()), NameOf);

}  // namespace

// Found by the damage above: a strip so long that its first turn cannot be counted once failed the run with
// nothing said.
TEST(DamagedSettings, AStripLengthTooLongToTurnToIsRefusedBeforeAnythingMoves)
{
    Operator op;
    op.UseDemo();
    op.SetSettings("ROTEXTMARK", "StepLen=1e38");
    OpenOnDemo(op, *std::ranges::find(kDemoModes, "extended", &DemoMode::name));
    op.Click(CDlgRotExtMark::kMark);
    op.Wait();
    EXPECT_THAT(op.BoxTexts(), testing::ElementsAre(L"IDS_TURN_TOO_LARGE"));
    EXPECT_THAT(op.EndStates(), testing::IsEmpty());
}

namespace {

// A setting in DlgPar.cfg that some move of a mode is made from, and a value with which the mode still marks
// (or jogs). `entries` holds the setting, where '%' stands for the value, and what makes it count.
struct MoveSetting {
    const char* mode;
    const char* entries;
    const char* sound;
    bool jog = false;
};

const MoveSetting kMoveSettings[] = {
    {"block", "NOWX=%", "0"},
    {"block", "NOWY=%", "0"},
    {"block", "blockSTARTX=%", "5"},
    {"block", "blockSTARTY=%", "5"},
    {"block", "FixedX=%", "60"},
    {"block", "DivType=0 BLKGAPX=%", "1"},
    {"block", "MOVEDIST=%", "2", true},
    {"move", "NOWX=%", "10"},
    {"move", "NOWY=%", "10"},
    {"move", "STARTX=%", "5"},
    {"move", "STARTY=%", "5"},
    {"move", "ITEM0_0=%;40;1;1;null", "40"},
    {"move", "MOVESTEP=%", "5", true},
    {"angle", "RotType=1 AngleGap=%", "30"},
    {"angle", "RotType=2 CircleCount=%", "4"},
    {"angle", "MoveStep=%", "10", true},
    {"extended", "StepLen=%", "5"},
    {"extended", "DIAMETER=%", "20"},
    {"ring", "DIAMETER=%", "20"},
    {"ring", "RingThick=%", "4"},
    {"ring", "RingAxisLen=%", "85"},
    {"ring", "RingAngle=%", "10"},
    {"ring", "DIAMETER=%", "20", true},
    {"text", "DIAMETER=%", "20"},
    {"projection", "DIAMETER=%", "20"},
    {"ruler", "MOVEDIST=%", "5", true},
};

// Each past a single-precision count of pulses, or past 32 bits, or as near nothing as a file can write.
const char* const kWildValues[] = {"1e30", "-1e30", "1e-30", "3e38", "2147483647", "-2147483648"};

struct MoveCase {
    const MoveSetting* setting;
    const char* value;
    bool sound;
};

std::vector<MoveCase> AllMoveCases()
{
    std::vector<MoveCase> cases;
    for (const MoveSetting& setting : kMoveSettings) {
        cases.push_back({&setting, setting.sound, true});
        for (const char* value : kWildValues)
            cases.push_back({&setting, value, false});
    }
    return cases;
}

std::string MoveCaseName(const testing::TestParamInfo<MoveCase>& info)
{
    std::string name = std::string(info.param.setting->mode) + "_" + info.param.setting->entries + "_" +
                       (info.param.sound ? "Sound" : info.param.value);
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = c == '-' ? 'm' : '_';
    return std::to_string(info.index) + "_" + name;
}

// A language key that has no text shows as itself.
bool IsReadable(const CString& text)
{
    const std::string utf8 = WideCharToMultiByte(CP_UTF8, text);
    return !utf8.empty() && utf8.find("%s") == std::string::npos &&
           !std::ranges::all_of(utf8, [](char c) { return std::isupper(c) || std::isdigit(c) || c == '_'; });
}

class MoveFromSettings : public testing::TestWithParam<MoveCase> {};

TEST_P(MoveFromSettings, SendsNoCountTheCardCannotTakeAndSaysWhyNothingMoved)
{
    const MoveCase& c = GetParam();
    const DemoMode& mode = *std::ranges::find(kDemoModes, std::string_view(c.setting->mode), &DemoMode::name);
    std::string entries = c.setting->entries;
    entries.replace(entries.find('%'), 1, c.value);
    SCOPED_TRACE(entries);

    Operator op;
    op.UseDemo();
    op.SetCard("MARKOUTPORT=1");
    op.SetSettings(mode.section, entries);
    op.SetLanguage(CLang::Table::English);
    OpenOnDemo(op, mode);
    op.Forget();
    op.Click(c.setting->jog ? mode.jog : mode.mark);
    op.Wait();

    for (const MoveEvent& move : op.Events<MoveEvent>())
        EXPECT_TRUE(std::abs(move.pulses) <= 2147483647) << move.pulses << " pulses on axis " << move.axis;
    EXPECT_FALSE(op.Machine().GetStatus().outputs[OutputEvent::Marking]);
    for (const Box& box : op.Boxes())
        EXPECT_TRUE(IsReadable(box.text)) << WideCharToMultiByte(CP_UTF8, box.text);

    const bool moved = !op.Events<MoveEvent>().empty();
    const bool done = c.setting->jog ? moved : op.EndStates() == std::vector<int>{MARK_FINISHED};
    if (c.sound || done) {
        EXPECT_TRUE(done) << "a sound setting must still work";
        EXPECT_THAT(op.BoxTexts(), testing::IsEmpty());
    } else {  // refused before anything moved, in words
        EXPECT_FALSE(moved);
        EXPECT_THAT(op.Events<PathEvent>(), testing::IsEmpty());
        EXPECT_THAT(op.EndStates(), testing::IsEmpty());
        EXPECT_THAT(op.Boxes(), testing::Not(testing::IsEmpty()));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryMode, MoveFromSettings, testing::ValuesIn(AllMoveCases()), MoveCaseName);

}  // namespace

// Two absolute targets of axis objects, each within what the card counts, lie too far apart for one move:
// only the run knows where the first has left the axis. It fails there, in words, with nothing after it
// marked and the marking output off. A relative object too long for the card, or a homing distance that no
// card counts, is known before, and refused then.
TEST(DamagedSettings, AMoveThatOnlyTheRunFindsTooLongFailsItThere)
{
    const struct {
        std::string card;
        int relative, millimetres;
        const wchar_t* box;
        bool runs;
    } cases[] = {
        {"", 0, 150000, L"IDS_MOVE_NOT_FINITE", true},
        {"", 1, 200000, L"IDS_MOVE_NOT_FINITE", false},
        {"EAX_ZEROPPS0=2e9 EAX_TIMEOUT0=1", 0, 150000, L"IDS_AXIS_HOMING_TOO_LONG", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.card + " relative " + std::to_string(c.relative));
        Operator op;
        op.SetCard("MARKOUTPORT=1 EAX_PPR0=65535 " + c.card);
        const std::string object = R"({"kind": "axis", "axis": 0, "unit": 0, "relative": )" +
                                   std::to_string(c.relative) + R"(, "value": )";
        const std::string way = std::to_string(c.millimetres);
        op.Draw(R"({"kind": "text", "text": "A", "font": "Arial", "height": 4, "at": [0, 0]},)" + object +
                way + "}," + object + "-" + way +
                R"(}, {"kind": "text", "text": "B", "font": "Arial", "height": 4, "at": [10, 0]})");
        op.OpenMode("text");
        op.Click(CDlgRotTextMark::kMark);
        op.Wait();

        EXPECT_THAT(op.BoxTexts(), testing::ElementsAre(c.box));
        EXPECT_FALSE(op.Machine().GetStatus().outputs[OutputEvent::Marking]);
        if (!c.runs) {
            EXPECT_THAT(op.AllEvents(), testing::IsEmpty());
            continue;
        }
        EXPECT_THAT(op.EndStates(), testing::ElementsAre(MARK_FAILED));
        for (const MoveEvent& move : op.Events<MoveEvent>())
            EXPECT_LE(std::abs(move.pulses), 2147483647);
        const std::vector<PathEvent> paths = op.Events<PathEvent>();
        ASSERT_FALSE(paths.empty());
        EXPECT_LT(paths.back().axes[0], 1000) << "marked after the first target";
    }
}

// A straight ruler of two ticks 5 km apart is not too large to be made, but the card cannot count the way
// from the one to the other.
TEST(DamagedSettings, ARulerWhoseTicksLieFartherApartThanTheCardCountsIsRefused)
{
    Operator op;
    op.UseDemo();
    std::string ruler = op.Home().Read(kDemoRuler);
    for (const auto& [key, value] : {std::pair{"COND0_TICKACCOUNT=", "2"}, {"COND0_TICKPOSINC=", "5e6"}}) {
        const size_t at = ruler.find(key) + std::strlen(key);
        ruler.replace(at, ruler.find('\n', at) - at, value);
    }
    op.Home().Write(kDemoRuler, ruler);
    OpenOnDemo(op, *std::ranges::find(kDemoModes, "ruler", &DemoMode::name));
    op.Click(CDlgSupRuler::kMark);
    op.Wait();
    EXPECT_THAT(op.BoxTexts(), testing::ElementsAre(L"IDS_MOVE_NOT_FINITE"));
    EXPECT_THAT(op.AllEvents(), testing::IsEmpty());
}
