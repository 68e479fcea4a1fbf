/*
 * Holds the host's records to what their callers rely on: values survive a save and a read
 * exactly, a failed read changes nothing, and copies and clones take over just the parts they
 * should. Stored and ThroughAFile carry records through an in-memory ZorFile, so no test touches
 * the disk. The last two tests check the pen columns and the command offsets of several files
 * against fixed numbers.
 */
#include "host/draw/array_records.h"
#include "host/draw/fill_records.h"
#include "host/draw/fonts_char.h"
#include "host/draw/text_records.h"
#include "host/mark/multi_file_count.h"
#include "host/panes/pen_columns.h"

#include <gmock/gmock.h>

namespace {

std::string Stored(ZorBase& record)
{
    ZorFile file;
    record.Save(file);
    return file.Text();
}

// The result is read into a fresh record, so a field that is not stored comes back as its default
// and fails the caller's comparison.
template <class Record>
Record ThroughAFile(Record record)
{
    ZorFile file(Stored(record));
    Record read;
    EXPECT_TRUE(read.Read(file));
    return read;
}

TEST(Records, AFillRegistersItsLayersFirstAndACopyLeavesTheBaseAlone)
{
    FILLED_PARS fill, other;
    fill.AddAllProp(true, false);
    fill.AddAllProp(true, false);
    other.layers[3].fAngle = 45;
    other.hostInt = 9;
    fill.Copy(other);

    const auto names = fill.GetPropNames();
    // Four layers of 28 names and 3 of the fill's own make 115; the second AddAllProp has added
    // none. Index 28 is thus the first name of the second layer.
    ASSERT_EQ(names.size(), 4 * 28 + 3u);
    EXPECT_EQ(names[7], "bWholeConsider");
    EXPECT_EQ(names[28], "nFillType");
    EXPECT_EQ(names.back(), "bKeepSeperate");
    EXPECT_TRUE(fill.m_bStoring && fill.layers[3].m_bStoring);
    EXPECT_EQ(std::tuple(fill.layers[3].fAngle, fill.layers[3].nIndex, fill.hostInt), std::tuple(45, 3, 9));
    EXPECT_TRUE(FILLED_PARS(fill).GetPropNames().empty());
}

TEST(Records, ComeBackFromAFileExactly)
{
    FILLED_PARS fill;
    fill.bOutLine = 200;
    // The sum is not the double nearest to 0.3, so a value stored with too few digits would not
    // compare equal.
    fill.layers[2].fLineSpacing = 0.1 + 0.2;
    fill.layers[2].m_bEnableFillGradually = true;
    const FILLED_PARS readFill = ThroughAFile(fill);
    EXPECT_EQ(readFill.bOutLine, 200);
    EXPECT_EQ(readFill.layers[2].fLineSpacing, 0.1 + 0.2);
    EXPECT_TRUE(readFill.layers[2].m_bEnableFillGradually && !readFill.layers[1].m_bEnableFillGradually);

    ARRAY_PAR array;
    // Above 2,147,483,647, so a detour through a signed 32-bit number would show.
    array.rect.nCountY = 4'000'000'000;
    array.circle.fRadis = 1 / 3.0f;
    EXPECT_EQ(ThroughAFile(array).rect.nCountY, 4'000'000'000);
    EXPECT_EQ(ThroughAFile(array).circle.fRadis, 1 / 3.0f);

    tagVarAdv split;
    split.vecSplitRule.resize(3);
    // An equals sign, a backslash followed by n, a real line break and a character outside ASCII:
    // each must survive in a text made of key and value lines.
    split.vecSplitRule[1].wstrName = L"a=\\n\n中";
    EXPECT_TRUE(ThroughAFile(split).Equal(split));

    FONTSCHAR character;
    character.strName = L"Q";
    EXPECT_EQ(ThroughAFile(character).strName, L"Q");
}

TEST(Records, ACloneOfACharacterIsTheCallersOwnAndMirrorsItsName)
{
    FONTSCHAR character;
    for (int i = 0; i < 12; ++i) {
        character.vecPoints.push_back({float(i), float(i % 3)});
        character.vecTypes.push_back(i % 4 == 0 ? FONTSCHAR::POINT_START : FONTSCHAR::POINT_LINE);
    }
    character.strName = L"A";
    character.wstrName = L"stale";

    const std::unique_ptr<FONTSCHAR> clone(CloneFontsChar(character));
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->vecPoints, character.vecPoints);
    EXPECT_EQ(clone->vecTypes, character.vecTypes);
    EXPECT_EQ(std::tuple(clone->strName, clone->wstrName), std::tuple(CString(L"A"), std::wstring(L"A")));
    clone->vecPoints[0].x = 99;
    EXPECT_EQ(character.vecPoints[0].x, 0);
}

TEST(Records, ADamagedFileLeavesTheRecordAsItWas)
{
    tagVarAdv source, target;
    source.bSplit = 1;
    target.vecSplitRule.resize(2);
    const std::string text = Stored(source), before = Stored(target);
    // Everything up to the last equals sign, so that the cases below spoil the last value after
    // all earlier ones have been readable. A reader that assigned fields as it went would already
    // have changed the target.
    const std::string head = text.substr(0, text.rfind('=') + 1);
    for (const std::string& damaged :
         {std::string(), head, head + "x\n", head + "999999999999\n", "x" + text}) {
        ZorFile file(damaged);
        EXPECT_FALSE(target.Read(file));
        EXPECT_EQ(Stored(target), before);
    }
}

TEST(Records, SplitOptionsCompareRulesButNotWidths)
{
    tagVarAdv a, b;
    a.vecSplitRule.emplace_back().wstrName = L"Lot";
    b.Copy(a);
    b.fCharWidth = 3;
    EXPECT_TRUE(a.Equal(b));
    // Copying a single rule also fills its strName from wstrName, and with that the two no longer
    // compare equal.
    b.vecSplitRule[0].Copy(a.vecSplitRule[0]);
    EXPECT_EQ(b.vecSplitRule[0].strName, L"Lot");
    EXPECT_FALSE(a.Equal(b));
}

TEST(Records, PenColumnsShowTheirField)
{
    CLang::Instance()->Select(CLang::Table::Keys);
    const std::tuple<int, int, CString, CString> columns[] = {
        {0, 40, L"IDS_PEN_ID", L"7"},
        {1, 40, L"IDS_PEN_SWITCH", L"IDS_SWITCH_ON"},
        {2, 80, L"IDS_NAME", L"Default"},
        {5, 60, L"IDS_LASER_POWER", L"60"},
        {14, 100, L"IDS_STEP_MARK", L"0.02"},
        {20, 80, L"", L""},
        {24, 100, L"IDS_LASER_CORNERDELAY_VARIABLE", L"否"},
        {27, 80, L"", L""},
    };
    for (const auto& column : columns) {
        PenParsInfo info;
        info.SetType(PenParType(std::get<0>(column)));
        EXPECT_EQ(std::tuple(int(info.GetType()), info.GetWidth(), info.GetDescription(CLang::Instance()),
                             info.GetValue({}, 7)),
                  column);
    }
}

TEST(Records, CommandOffsetsLeaveOutTheLastFilesTrailer)
{
    CCountMultiFileHW counts;
    EXPECT_EQ(counts.GetTotalCmdCount(), 30u);
    counts.m_nFileCount = 2;
    counts.m_bodyCounts[0] = 100;
    counts.m_trailerCounts[1] = 50;
    // File 0 starts at 6; its body of 100 and 3 more put file 1 at 109. File 1 is the last of two,
    // so its 50 are left out and file 2 stays at 109. Six more steps of 3 give 127 at 8, and 9 is
    // out of range and gives 0.
    for (const auto& [file, offset] : {std::pair{0u, 6u}, {1, 109}, {2, 109}, {8, 127}, {9, 0}})
        EXPECT_EQ(counts.GetFileCmdOffsetCount(file), offset) << file;
}

}  // namespace
