/*
 * Checks the dated folders, the line format and the daily purge of CRunLog under a clock that the
 * tests move themselves. The fixture sets that clock to the noon hour and points the module folder
 * at a temporary one. KeepDays is called before the log is made, and Folders shows what a purge
 * has left.
 */
#include "common/run_log.h"
#include "platform/clock.h"
#include "tests/support/temp_folder.h"

#include <gmock/gmock.h>
#include <set>

namespace fs = std::filesystem;

namespace {

class RunLogTest : public testing::Test {
protected:
    RunLogTest()
    {
        // Noon, so that no test runs into midnight.
        SkipPauses(true);
        // Pauses are skipped, so this moves the clock without waiting. At 15 hours it adds 21 and
        // at 9 it adds 3, and at 12 nothing.
        Sleep((36 - GetLocalTime().wHour) % 24 * 3600 * 1000);
        SetModuleFolder(home.Path());
    }

    void KeepDays(const std::string& code)
    {
        home.Write("config/KvoCAD.cfg", "[SYSPAR]\nILOGLEAVEDAY=" + code);
    }

    static std::string Today()
    {
        // Reads the same clock that the tests advance. The fifth of March 2031 gives 20310305.
        const SYSTEMTIME now = GetLocalTime();
        return std::to_string(now.wYear * 10000 + now.wMonth * 100 + now.wDay);
    }

    std::set<std::string> Folders() const
    {
        // The set sorts by name, so among folders named by date the oldest comes first.
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(ToNativePath(home.Path("Log"))))
            names.insert(entry.path().filename());
        return names;
    }

    TempFolder home;
};

TEST_F(RunLogTest, WritesStampedLinesUpToItsLevel)
{
    CRunLog log;
    log.Write(2, L"part %d of %s", 3, L"five");
    log.Write(3, L"chatter");
    // The pattern must match the whole file, so a line from the level 3 call would make it fail.
    EXPECT_THAT(
        home.Read("Log/" + Today() + "/run.log"),
        testing::MatchesRegex("\\[[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9:]{8}\\.[0-9]{3}\\]part 3 of five\r\n"));
}

TEST_F(RunLogTest, ThePurgeTakesOnlyOldDayFoldersAndFollowsNoLink)
{
    KeepDays("0");
    // Two old days, one far ahead, a name that is no date and one with a digit too few. Only the
    // first two may go.
    for (std::string name : {"20010101", "20010102", "99990101", "backup", "1234567"})
        home.Write("Log/" + name + "/run.log", "x");
    home.Write("precious/file", "x");
    // The link is named like an old day. It must stay, and so must the file it leads to.
    fs::create_directory_symlink(ToNativePath(home.Path("precious")),
                                 ToNativePath(home.Path("Log/20000101")));

    CRunLog().Write(1, L"line");
    EXPECT_EQ(Folders(), (std::set<std::string>{"1234567", "20000101", Today(), "99990101", "backup"}));
    EXPECT_EQ(home.Read("precious/file"), "x");
}

TEST_F(RunLogTest, ItPurgesOnceADay)
{
    KeepDays("1");
    CRunLog log;
    log.Write(1, L"first");
    // Nine old folders appear after the first write has done the purge for this day. With today's
    // folder that makes ten.
    for (int day = 10; day < 19; ++day)
        home.Write("Log/200101" + std::to_string(day) + "/run.log", "x");
    log.Write(1, L"same day");
    EXPECT_EQ(Folders().size(), 10u);

    // From the noon hour, 25 hours lead into the next day. The purge is then expected to be done
    // by the second write at the latest.
    Sleep(25 * 3600 * 1000);
    log.Write(1, L"notices");
    log.Write(1, L"purges");
    // Nine old folders and two new ones make eleven. The four oldest go, the 10th to the 13th,
    // which leaves seven.
    EXPECT_EQ(Folders().size(), 7u);
    EXPECT_EQ(*Folders().begin(), "20010114");
}

}  // namespace
