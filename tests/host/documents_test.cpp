/*
 * Opens drawings, vector files and card files, sound and broken, through the host and checks what
 * comes out: shapes, error texts, device assignments, undo and marked paths. The tests put their
 * input into the temporary home folder, then open it or run a script on a marker. A card file is
 * read when the host starts, so it has to be in place before Start, while drawings are opened
 * after it. m_error keeps its last text between calls, so loops that expect the same name again
 * clear it first.
 */
#include "common/text.h"
#include "host/draw/fonts.h"
#include "tests/host/damage.h"
#include "tests/host/geometry_checks.h"
#include "tests/host/host_fixture.h"

#include <QImage>

using testing::HasSubstr;
using testing::SizeIs;

namespace {

using Documents = HostTest;
using CardFile = HostTest;

// The closing brace is left off so that a test can add more fields before it closes the shape; as
// it stands, it also serves as a broken drawing.
const std::string kLine = R"({"kind": "polyline", "points": [[0, 0], [40, 0]])";

// A bare list of shapes, to be set inside the "shapes" array. The two linked files are looked up
// from the home folder and must be there first, see WriteLinkedFiles.
const std::string kEveryKind = R"(
    {"kind": "polyline", "points": [[5, 5], [40, 5], [40, 20]], "closed": true, "pen": 4, "angle": 15,
     "selected": true, "fill": {"spacing": 0.1, "count": 2, "pen": 1}},
    {"kind": "text", "text": "H", "height": 4, "at": [10, 30], "locked": true},
    {"kind": "vector", "file": "art\\logo.plt"},
    {"kind": "picture", "file": "photo.png", "rect": [30, 20, 30, 20]},
    {"kind": "axis"}, {"kind": "delay", "ms": 100}, {"kind": "encoder", "distance": 1500})";

void WriteLinkedFiles(const TempFolder& home)
{
    home.Write("art/logo.plt", "PU0,0;PD400,-400;");
    Ui::Call([&] {
        QImage image(2, 2, QImage::Format_RGB32);
        image.fill(Qt::black);
        image.save(QString::fromStdWString(home.Path("photo.png")));
    });
}

// Each shape is brought up to date before it is marked, and the count comes last, so one run makes
// one part however many shapes there are.
void MarkEveryShape(ScriptedMarker& marker)
{
    for (CBaseShape* shape : marker.DocShapes()) {
        shape->UpdateToNewShape();
        marker.MarkOneShape(marker.DocShapes(), shape, 1, 1);
    }
    marker.CountOnce();
}

TEST_F(Documents, ADrawingBringsEveryKindOfShape)
{
    Start();
    WriteLinkedFiles(m_home);
    CBaseDoc* doc = Open(kEveryKind);
    ASSERT_TRUE(doc) << m_error.c_str();

    const Shapes shapes = doc->GetShapes();
    std::vector<int> kinds;
    std::ranges::transform(shapes, std::back_inserter(kinds), &CBaseShape::GetShapeKind);
    // The kinds come in the order of the drawing; the polyline is of the filled kind because it
    // has a "fill".
    EXPECT_THAT(kinds, testing::ElementsAre(SHAPE_FILLED, 13, SHAPE_VECTOR, 14, 20, 17, 18));
    // The outline keeps the shape's own pen 4, while the hatch takes pen 1 from "fill" and turns
    // its count of 2 into repeats.
    const tagMarkDataPar filled = MarkData(*shapes[0]);
    EXPECT_EQ(std::tuple(filled.outlines.at(0).nPen, filled.fills.at(0).nPen, filled.fills.at(0).nRepeat),
              std::tuple(4, 1, 2));
    EXPECT_EQ(shapes[0]->m_fTurnAngle, 15);
    EXPECT_TRUE(shapes[1]->IsLocked());
    EXPECT_EQ(shapes[5]->GetCaption(), L"100 ms");
    EXPECT_EQ(shapes[6]->GetCaption(), L"1.500m");

    RectF extent;
    doc->GetShapesExtent(extent, false);
    // Left 0 and bottom -10 come from the plot, whose 400 units of 0.025 mm make 10 mm; right 60
    // is the picture's 30 + 30, and top 30 is the height at which the text is placed.
    EXPECT_THAT(EdgesOf(extent), AreAbout({0, -10, 60, 30}));
    // The axis shape covers no area, so selecting it as well must leave the extent at the
    // polyline's own corners, which the angle of 15 does not move either.
    shapes[4]->m_bSelected = true;
    doc->GetSelShapesExtent(extent);
    EXPECT_THAT(EdgesOf(extent), AreAbout({5, 5, 40, 20}));
}

TEST_F(Documents, ABadDrawingIsNamedAndChangesNothing)
{
    Start();
    // This document has to stay active and be the only one assigned to a device, which the last
    // two checks use to show that no failed opening left anything behind.
    const CBaseDoc* good = Open(kLine + "}", "good.kvd");
    // Each entry breaks one rule. 1e39 is beyond a float's largest value of about 3.4e38, a hatch
    // spacing of 1e-9 over 9 units would need some 9,000,000,000 lines, and the serial text "A"
    // has no digits to count. The last two link to the drawing itself, which is neither a plot nor
    // a picture.
    const std::string bad[] = {
        kLine,
        "5",
        std::string(100'000, '['),
        R"({"kind": "blob"})",
        R"({"kind": "polyline", "points": [[0, "NaN"]]})",
        R"({"kind": "polyline", "points": [[0, 1e39]]})",
        kLine + R"(, "pen": 256})",
        R"({"kind": "polyline", "points": [[0, 0], [9, 0], [9, 9]], "closed": true, "fill": {"spacing": 1e-9}})",
        R"({"kind": "text", "text": "A", "height": 0})",
        R"({"kind": "text", "text": "A", "serial": {}})",
        R"({"kind": "vector", "file": "drawing.kvd"})",
        R"({"kind": "picture", "file": "drawing.kvd", "rect": [0, 0, 1, 1]})",
    };
    for (const std::string& shapes : bad) {
        m_error.clear();
        // A sound line goes before the bad shape, so the reader has already accepted something by
        // the time it must refuse the whole drawing.
        EXPECT_FALSE(Open(kLine + "}," + shapes)) << shapes.substr(0, 99);
        EXPECT_THAT(std::wstring(m_error), HasSubstr(L"drawing.kvd"));
    }
    // The whole path is looked for here, and it differs in each round, so a message from an
    // earlier round cannot match.
    for (const CString& path :
         {m_home.Path("missing.kvd"), m_home.Write("empty.kvd", ""), m_home.Write("empty.dxf", "")}) {
        EXPECT_FALSE(OpenFile(path));
        EXPECT_THAT(std::wstring(m_error), HasSubstr(std::wstring(path)));
    }
    EXPECT_EQ(Frame().GetActiveDoc(), good);
    EXPECT_EQ(Frame().GetAssocCount(), 1);
}

// Sound files that draw with what cannot be drawn here say what it is, in either language, whether they are
// opened by themselves or from a drawing.
TEST_F(Documents, AVectorFileThatCannotBeDrawnSaysWhatItUses)
{
    // A sound start shared by the Gerber files, so that each is refused for the one feature added
    // after it.
    const std::string gerber = "G04 1 test*\n%FSLAX23Y23*%\n%MOMM*%\n";
    // In the plots, \x03 ends a label. The escape swallows all hex digits after it, so the next
    // character must not be 0-9 or A-F. A label leaves the pen at the end of its text, so relative
    // moves, or a circle after CP, start at a place that depends on the plotter's lettering.
    const struct {
        std::string name, bytes;
        const wchar_t* key;
    } files[] = {
        {"macro.gbr", gerber + "%AMX*1,1,1,0,0*%%ADD10X*%D10*X0Y0D03*M02*", L"IDS_HOST_GERBER_MACRO"},
        {"repeat.gbr", gerber + "%ADD10C,1*%%SRX9Y9I1J1*%D10*X0Y0D03*M02*",
         L"IDS_HOST_GERBER_STEP_AND_REPEAT"},
        {"negative.ger", gerber + "%IPNEG*%%ADD10C,1*%D10*X0Y0D03*M02*", L"IDS_HOST_GERBER_NEGATIVE_IMAGE"},
        {"encoded.plt", "IN;PD1,1;PE<=abc;", L"IDS_HOST_HPGL_ENCODED_LINES"},
        {"labels.plt", "IN;SP1;PU0,0;LBNo 1\x03;PU400,0;LBNo 2\x03;", L"IDS_HOST_HPGL_ONLY_LABELS"},
        {"buffered.plt", "IN;SP1;PU0,0;BLNo 1\r\nof 2\x03PB;", L"IDS_HOST_HPGL_ONLY_BUFFERED_LABELS"},
        {"after label.plt", "IN;PU0,0;PD400,0;LBNo 1\x03PR;PU400,0;PD0,400;PU;",
         L"IDS_HOST_HPGL_AFTER_LABEL"},
        {"printed.plt", "IN;PU0,0;BLNo 1\x03PD;PB;PD400,0;PU;", L"IDS_HOST_HPGL_AFTER_LABEL"},
        {"character.plt", "IN;PU0,0;PD400,0;PU;CP1,0;CI100;", L"IDS_HOST_HPGL_AFTER_CHARACTER_MOVE"},
        {"damaged.plt", "IN;PU0,0;PD400,0,400,4", L"IDS_HOST_BAD_VECTOR_FILE"},
        {"newer.ai", "%PDF-1.5\n0 0 m 9 9 l S\n%%EOF", L"IDS_HOST_AI_AS_PDF"},
    };
    Start();
    for (CLang::Table table : {CLang::Table::English, CLang::Table::Chinese}) {
        // The expected text is fetched inside the loop, after the switch, so both sides of the
        // comparison are in the same language. Start goes back to English for the next test.
        CLang::Instance()->Select(table);
        for (const auto& file : files) {
            SCOPED_TRACE(file.name);
            const CString reason = Tr(file.key), name = Utf8ToWString(file.name);
            // A text equal to its key would let the checks below pass on the bare key.
            ASSERT_NE(reason, file.key) << "it has a text";
            m_error.clear();
            EXPECT_FALSE(OpenFile(m_home.Write("art/" + file.name, file.bytes)));
            EXPECT_THAT(std::wstring(m_error), testing::AllOf(HasSubstr(name), HasSubstr(reason)));
            m_error.clear();
            // The drawing links to the file written just above, and the message must name that
            // file, not only the drawing.
            EXPECT_FALSE(Open(R"({"kind": "vector", "file": "art/)" + file.name + "\"}"));
            EXPECT_THAT(std::wstring(m_error), testing::AllOf(HasSubstr(name), HasSubstr(reason)));
        }
    }
}

TEST_F(Documents, AGarbledDrawingIsRefusedByNameOrCanBeMarked)
{
    Start();
    WriteLinkedFiles(m_home);
    // The complete file is written out here, outer braces included, so that the damage can hit
    // those too.
    const std::string drawing = R"({"shapes": [)" + kEveryKind + R"(,
        {"kind": "text", "text": "8", "height": 2, "widthRatio": 40, "spacing": 1, "align": 1,
         "serial": {"step": 1, "last": 99}, "fill": {"pattern": 2, "spacing": 0.1, "margin": 0.05, "angle": 9}},
        {"kind": "axis", "axis": 1, "relative": 0, "value": 10, "unit": 2, "homing": 0}]})";
    int marked = 0;
    for (const std::string& bytes : Damage().CopiesOf(drawing, 300)) {
        SCOPED_TRACE(bytes);
        // A run collects all open documents, so one left from the round before would be marked
        // along with this copy.
        Ui::Call([&] { m_host->DocTemplate().CloseAllDocuments(true); });
        m_error.clear();
        if (!OpenFile(m_home.Write("garbled.kvd", bytes)))
            EXPECT_THAT(std::wstring(m_error), HasSubstr(L"garbled.kvd"));
        else
            marked += Run(MarkEveryShape) == MARK_FINISHED;
    }
    // Copies may be refused or fail to finish, but if none got through, the loop would have tested
    // only the refusals.
    EXPECT_GT(marked, 0);
}

TEST_F(Documents, AreCollectedByDeviceAndCanBeSetAside)
{
    // The default section is device 1, so this makes two devices, 1 and 3, and no device 2.
    Start("[3]");
    const CBaseDoc* first = Open(kLine + "}," + kLine + R"(, "selected": true})", "a.kvd");
    const CBaseDoc* second = Open(kLine + "}", "b.kvd");
    const auto collect = [&](int docNo, bool selectedOnly) {
        std::vector<tagDevDocs> list;
        Frame().CollectDevDocs(docNo, list, selectedOnly, true);
        return list;
    };
    // Both documents start on device 1, which is a conflict for continuous marking until the
    // active one, the last opened, moves to device 3.
    EXPECT_TRUE(Frame().IsContinuousMarkConflict(collect(CBaseFrame::kAllDocuments, false)));
    EXPECT_FALSE(m_host->MoveActiveDocTo(L"2"));
    EXPECT_TRUE(m_host->MoveActiveDocTo(L"3"));
    EXPECT_THAT(collect(CBaseFrame::kAllDocuments, false), SizeIs(2));
    EXPECT_EQ(collect(second->GetDocNo(), false).at(0).devNo, L"3");
    // Nothing in the second document is selected, so no group comes back; from the first, only one
    // of its two lines does.
    EXPECT_THAT(collect(second->GetDocNo(), true), SizeIs(0));
    EXPECT_THAT(collect(first->GetDocNo(), true).at(0).docs.at(0).shapes, SizeIs(1));
    EXPECT_EQ(Frame().GetActiveDocQrdPar()->strName, L"3");
    // With no documents to go by, the answer is the first device.
    EXPECT_EQ(Manager().GetFirstValidDevNoByDocId({}), L"1");

    // An open door on device 3 must take readiness from its own row only.
    m_host->FindDevice(L"3")->SetDoorOpen(true);
    EXPECT_TRUE(Frame().GetDeviceRows()[0].bReady);
    EXPECT_FALSE(Frame().GetDeviceRows()[1].bReady);

    // The backup is taken while the documents are still assigned, since Restore has nothing else
    // to put them back from. A negative index means that a document is on no device.
    const auto backup = Manager().BackupAllDocFromDev(L"1");
    Manager().DeAllDocFromDev(L"1");
    EXPECT_LT(Manager().GetDocAssocIndex(first->GetDocId()), 0);
    Manager().RestoreAllDocFromDev(L"1", backup);
    EXPECT_EQ(Manager().GetDevNoByDocId(first->GetDocId()), L"1");

    // The same file spelt another way must give back the document already open, not a second one.
    EXPECT_EQ(OpenFile(m_home.Path("config/../a.kvd")), first);
    Ui::Call([&] { m_host->DocTemplate().CloseAllDocuments(true); });
    EXPECT_EQ(Frame().GetActiveDoc(), nullptr);
    EXPECT_EQ(Frame().GetAssocCount(), 0);
}

TEST_F(Documents, UndoBringsTheShapesBack)
{
    Start();
    CBaseDoc* doc = Open(kLine + "}");
    const Shapes before = doc->GetShapes();
    auto step = std::make_unique<CUND_Delete>();
    // The step has to hold the old list before the shapes are cleared, or Undo would bring back an
    // empty drawing. The second Undo fails because only one step was added.
    doc->BackupShapeList(step->before);
    doc->m_shapes.clear();
    doc->AddUndo(std::move(step));
    EXPECT_TRUE(doc->Undo());
    EXPECT_EQ(doc->GetShapes(), before);
    EXPECT_FALSE(doc->Undo());
}

TEST_F(Documents, ASerialTextGoesOnWithThePartsThatAreCountedWhileItIsBeingDrawn)
{
    Start();
    auto& text = dynamic_cast<CFonts&>(
        *Open(R"({"kind": "text", "text": "No 0098", "serial": {"step": 1, "last": 100}, "fill": {}})")
             ->m_shapes.at(0));
    text.Move(50, 0);
    std::vector<CString> marked;
    // Updating twice before marking shows that asking again does not use up a number. The result
    // is false once the serial has passed its last value, which ends the loop further down.
    const auto pass = [&](ScriptedMarker& marker) {
        if (!text.UpdateToNewShape() || !text.UpdateToNewShape())
            return false;
        marked.push_back(text.GetText());
        return marker.MarkOneShape({}, &text, 0, 0);
    };

    // The serial stays at 0098 through three runs: one that marks without counting, one that
    // counts without marking, and one that is stopped before it marks and counts.
    Run(pass);
    Run([&](ScriptedMarker& marker) { marker.CountOnce(); });
    Run([&](ScriptedMarker& marker) {
        Manager().StopMark({}, 1);
        pass(marker);
        marker.CountOnce();
    });
    // Begin returns while the marker still works, so the loop below can read the text as it is
    // being redrawn. Its left edge must stay beyond 50, where Move put it. The loop also keeps the
    // locals that the script refers to alive until it has ended.
    Begin([&](ScriptedMarker& marker) {
        while (pass(marker))
            marker.CountOnce();
    });
    while (m_host->IsBusy())
        Ui::Call([&] { EXPECT_GT(MarkData(text).rect.X, 50); });

    // The first two entries come from the uncounted and the stopped run, the other three from the
    // loop. The count of 4 is the loop's three parts and the one counted without marking.
    EXPECT_THAT(marked, testing::ElementsAre(L"No 0098", L"No 0098", L"No 0098", L"No 0099", L"No 0100"));
    EXPECT_EQ(Manager().GetMarkCount(L"1"), 4);
    const auto paths = Paths();
    // The lines drawn must follow the number, not just the text.
    EXPECT_NE(paths.back().path.lines, paths[1].path.lines);
}

TEST_F(CardFile, EachSectionIsADeviceAndDefaultsFillTheGaps)
{
    // Start puts these lines under [default], so the first four settings' worth of text up to [10]
    // belongs to device 1.
    Start("FIELDSIZE=70\nEAX_PPR1=3.600000e+03\nSTOPIOMSG2=Jam\n[10]\nMARKOUTPORT=2\n[2]");
    const auto& cards = Frame().m_pParaMgr->m_vecQrdPar;
    ASSERT_THAT(cards, SizeIs(3));
    EXPECT_EQ(m_host->CardFileComplaint(), L"");
    EXPECT_EQ(std::tuple(cards[0].lens.dFieldSize, cards[0].axes[0].EAX_PPR, cards[0].axes[1].EAX_PPR),
              std::tuple(70, 10000, 3600));
    EXPECT_EQ(cards[0].StopText(2), L"Jam");
    EXPECT_EQ(Manager().GetQrdParByDev(L"10")->ports.MARKOUTPORT, 2);
    EXPECT_EQ(Manager().GetQrdParByDev(L"2")->ports.MARKOUTPORT, -1);
    // Keys left out of a section get the built-in value, not that of [default]: device 2 has 110,
    // although device 1 was given 70.
    EXPECT_EQ(Manager().GetQrdParByDev(L"2")->lens.dFieldSize, 110);
}

TEST_F(CardFile, MayBeWrittenByHandWithEitherLineEnd)
{
    for (const std::string end : {"\n", "\r\n"}) {
        // A byte order mark comes first, and each later line is put after a line end, so the file
        // closes without one. Blank lines, spaces and letter case must not matter.
        std::string text = "\xEF\xBB\xBF[FileBegin]";
        for (const char* line : {"", "[Default]", "eax_ppr0 = 3600 ", "STOPIOMSG1=Jam", " [2] ", "[FileEnd]"})
            text += end + line;
        m_home.Write("config/QrdPar.cfg", text);
        Start();
        EXPECT_EQ(m_host->CardFileComplaint(), L"");
        EXPECT_THAT(Manager().GetAllDevices(1, 1), SizeIs(2));
        EXPECT_EQ(Manager().GetQrdParByDev(L"1")->axes[0].EAX_PPR, 3600);
        EXPECT_EQ(Manager().GetQrdParByDev(L"1")->StopText(1), L"Jam");
    }
}

TEST_F(CardFile, DamageIsNamedAndLeavesAUsableCard)
{
    for (const std::string line :
         {"EAX_PPR0=70000", "EAX_PPR0=-1", "EAX_LPR0=nan", "EAX_LPR0=1e99", "[FileEnd"}) {
        // The cut "[FileEnd" has to be the last thing in the file, so no proper end is added after
        // it.
        const std::string end = line == "[FileEnd" ? "" : "\n[FileEnd]\n";
        m_home.Write("config/QrdPar.cfg", "[FileBegin]\n[default]\nEAX_PPR1=200\n" + line + end);
        Start();
        EXPECT_THAT(std::wstring(m_host->CardFileComplaint()), HasSubstr(L"QrdPar.cfg")) << line;
        const auto& axes = Manager().GetQrdParByDev(L"1")->axes;
        // The spoilt value falls back to its default, 10000 or 5, while the sound EAX_PPR1=200
        // beside it is kept.
        EXPECT_EQ(std::tuple(axes[0].EAX_PPR, axes[0].EAX_LPR, axes[1].EAX_PPR), std::tuple(10000, 5, 200));
    }
}

TEST_F(CardFile, NoGarbledCardSendsAnAxisNowhere)
{
    const std::string card =
        "[FileBegin]\r\n[default]\r\nFIELDSIZE=110\r\nLASERTYPE=4\r\nMARKOUTPORT=2\r\nEAX_PPR0=3600\r\n"
        "EAX_LPR0=5\r\nEAX_RUNPPS0=8000\r\nEAX_ZEROPPS1=500\r\nEAX_TIMEOUT1=20\r\nSTOPIOMSG15=" +
        std::string(120, 'x') + "\r\n[2]\r\nEAX_PPR1=200\r\n[FileEnd]\r\n";
    for (const std::string& bytes : Damage().CopiesOf(card, 200)) {
        SCOPED_TRACE(bytes);
        m_home.Write("config/QrdPar.cfg", bytes);
        Start();
        ASSERT_TRUE(Open(R"({"kind": "axis"}, {"kind": "axis", "axis": 1, "homing": 1},)" + kLine + "}"));
        // The drawing is sound, so a damaged card may make the run fail but not keep it from
        // starting, which Run would report as -1.
        EXPECT_THAT(Run(MarkEveryShape), testing::AnyOf(MARK_FINISHED, MARK_FAILED));
    }
    // The log belongs to the fixture and lasts through all the restarts, so one look at the end
    // covers every copy.
    EXPECT_THAT(Log(), testing::Not(testing::Contains(testing::ContainsRegex("nan|inf"))));
}

TEST_F(CardFile, SavedAxisRowsAreLiveAtOnceAndThereAtTheNextStart)
{
    // The first round starts without a card file from the test, the second with two devices and a
    // port that saving must not lose.
    for (const char* cards : {"", "MARKOUTPORT=2\n[2]"}) {
        Start(cards);
        const auto devices = Manager().GetAllDevices(1, 1).size();
        tagQrdPar card = *Manager().GetQrdParByDev(L"1");
        card.axes[1].EAX_LPR = 2.5f;
        Ui::Call([&] { Frame().SaveAxisPar(card); });
        EXPECT_EQ(Manager().GetQrdParByDev(L"1")->axes[1].EAX_LPR, 2.5f);

        // Without an argument, Start leaves the card file alone, so this host reads what
        // SaveAxisPar wrote.
        Start();
        EXPECT_EQ(m_host->CardFileComplaint(), L"");
        EXPECT_THAT(Manager().GetAllDevices(1, 1), SizeIs(devices));
        EXPECT_EQ(Manager().GetQrdParByDev(L"1")->axes[1].EAX_LPR, 2.5f);
        EXPECT_EQ(Manager().GetQrdParByDev(L"1")->ports.MARKOUTPORT, card.ports.MARKOUTPORT);
    }
}

}  // namespace
