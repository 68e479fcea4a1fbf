/*
 * Drives CIniFile through files in a temporary folder that the fixture makes the module folder,
 * and compares what lands on the disk byte by byte. The last constructor argument picks the mode:
 * with false the file is read into a map and written back by Save or Commit, with true each write
 * goes to the disk at once. Load puts bytes on the disk and then opens them, while Reload only
 * opens, so a test calls Reload to see what an earlier object really left there. Some tests change
 * state of the whole process, such as signals, limits and the code page.
 */
#include "common/card_record.h"
#include "common/ini_file.h"
#include "platform/code_page.h"
#include "tests/support/temp_folder.h"

#include <chrono>
#include <clocale>
#include <csignal>
#include <gmock/gmock.h>
#include <poll.h>
#include <random>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using testing::HasSubstr;

namespace {

constexpr char kName[] = "config/DlgPar.cfg";
// A whole file with both markers and one key. Its k=1 tells a successful read from the default of
// -1 that the tests pass.
constexpr char kSmall[] = "[FileBegin]\r\n[A]\r\nk=1\r\n[FileEnd]\r\n";

class IniFileTest : public testing::Test {
protected:
    // The member home is built before this body runs, so its path exists by the time it becomes
    // the module folder.
    IniFileTest() { SetModuleFolder(home.Path()); }

    CIniFile Load(std::string_view bytes)
    {
        home.Write(kName, bytes);
        return Reload();
    }
    // The relative name is looked up under the module folder, so it reaches the same file as kName
    // in home.
    static CIniFile Reload() { return {L"config\\DlgPar.cfg", false}; }

    TempFolder home;
};

TEST_F(IniFileTest, ReadsUntidyTextAndWritesItBackInOrder)
{
    // The input mixes line ends and has a key above the first header, one key twice in different
    // case, a line without an equals sign and section B a second time.
    CIniFile file =
        Load("early=1\n[b]\n Key = a=b \nKEY=second\nempty=\nnoise\n[A]\nx=2.5\r\n[B]\nlate=1\n[FileEnd]");
    // Only the first equals sign splits the line, so the value keeps its own, and the first of two
    // equal keys wins over KEY=second.
    EXPECT_EQ(file.GetString(L"B", L"key", L"?"), L"a=b");
    EXPECT_EQ(file.GetString(L"b", L"empty", L"?"), L"");
    EXPECT_EQ(file.GetInt(L"b", L"late", -1), -1) << "a section that comes again is dropped";
    EXPECT_EQ(file.GetFloat(L"a", L"X", 0), 2.5f);

    // The saved text has this key as early, the spelling of the input. So the line above the first
    // header was kept under [b], and a write in another case changes the value but not the name.
    file.WriteInt(L"b", L"EARLY", 7);
    file.WriteFloat(L"New", L"f", 1.5f);
    // This takes the last key of [A], and a section left empty is not written, as the expected
    // text shows.
    EXPECT_EQ(file.DeleteKey(L"a", L"x"), 1);
    EXPECT_EQ(file.DeleteSection(L"none"), 0);
    ASSERT_TRUE(file.Save());
    EXPECT_EQ(
        home.Read(kName),
        "[FileBegin]\r\n[b]\r\nearly=7\r\nempty=\r\nKey=a=b\r\n[New]\r\nf=1.500000e+00\r\n[FileEnd]\r\n");
}

// Only a profile needs a key trimmed, or kept from reading as a comment or a header.
TEST_F(IniFileTest, KeysStayAsGivenInTheMapAndAreMadeSafeInAProfile)
{
    // Each key is awkward in its own way: outer spaces, the sign of a comment, the bracket of a
    // header.
    const CString keys[] = {L" spaced ", L";note", L"[x"};
    CIniFile loaded = Load(kSmall), direct(home.Path("plain.ini"), true);
    for (CIniFile* file : {&loaded, &direct}) {
        // All keys are written before one is read. If two of them fell together, the earlier would
        // read back the index of the later.
        for (int i = 0; i < std::ssize(keys); ++i)
            file->WriteInt(L"A", keys[i], i);
        for (int i = 0; i < std::ssize(keys); ++i)
            EXPECT_EQ(file->GetInt(L"A", keys[i], -1), i) << i;
    }
    ASSERT_TRUE(loaded.Save());
    // The bracket sorts before k, which fits a comparison in lower case: [ is 0x5B, k is 0x6B, but
    // K would be 0x4B.
    EXPECT_EQ(home.Read(kName),
              "[FileBegin]\r\n[A]\r\n spaced =0\r\n;note=1\r\n[x=2\r\nk=1\r\n[FileEnd]\r\n");
    EXPECT_THAT(home.Read("plain.ini"),
                testing::AllOf(HasSubstr("\nspaced=0"), testing::Not(HasSubstr("\n;")),
                               testing::Not(HasSubstr("\n[x"))));
}

TEST_F(IniFileTest, ADamagedFileGivesWayToItsAutoSaveCopyOrToTheDefaults)
{
    // An empty file, one cut off inside a key, six bytes of noise and 40 MiB of equals signs. The
    // noise needs its length given, since it holds a zero byte that would end a plain literal.
    const std::string damaged[] = {"", "[FileBegin]\r\n[A]\r\nk", std::string("\xFF\xFE\0\x80=[", 6),
                                   std::string(40 << 20, '=')};
    for (const std::string& bytes : damaged)
        EXPECT_EQ(Load(bytes).GetInt(L"A", L"k", -1), -1);

    // The copy comes only after the first loop, which needs it absent to see the default.
    home.Write("config/AutoSave/DlgPar.cfg", kSmall);
    for (const std::string& bytes : damaged) {
        // The value now comes from the copy, and opening also puts the copy's bytes back in place
        // of the damaged file.
        EXPECT_EQ(Load(bytes).GetInt(L"a", L"K", -1), 1);
        EXPECT_EQ(home.Read(kName), kSmall);
    }
}

TEST_F(IniFileTest, NoNameOrValueSpillsIntoAnother)
{
    // Written out raw, this key would close a header, begin a new line and open a section of its
    // own.
    const CString key = L"k]\r\n[k=";
    for (const CString section : {L"/parts/a]=b\n[A].kvd", L""})
        for (const char* start : {kSmall, ""}) {  // loaded, and as a profile
            {
                // The inner block ends this object before Reload, so the values below can only
                // come from the disk.
                CIniFile file = Load(start);
                ASSERT_TRUE(file.Commit([&] {
                    file.WriteInt(L"A", L"k", 1);
                    file.WriteString(section, key, L"x\n[A]\nk=2");
                }));
            }
            CIniFile file = Reload();
            // Had the line breaks in the value passed through, a forged [A] with k=2 could have
            // been read here.
            EXPECT_EQ(file.GetInt(L"A", L"k", -1), 1);
            // Line breaks come back as spaces, while the section and the key are found under the
            // same raw names they were written with.
            EXPECT_EQ(file.GetString(section, key, L"?"), L"x [A] k=2");
        }
}

TEST_F(IniFileTest, AFullDiskIsReportedAndLeavesTheOldFileWhole)
{
    // Both objects stand on the same file, one in each mode, so one limit tests both ways of
    // writing.
    CIniFile loaded = Load(kSmall), direct(home.Path(kName), true);
    const CString tooLong(5000, L'x');
    loaded.WriteString(L"A", L"k", tooLong);

    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    // Only the soft limit drops, to 1000 bytes, well under the 5000 characters to be written. The
    // hard limit stays, or the process could not raise the soft one again.
    const rlimit small{1000, before.rlim_max};
    // By default this signal kills a process that writes past its limit. Ignored, it lets the
    // write fail with an error that CIniFile can report.
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    // The results are kept and checked later, so that the test framework writes nothing of its own
    // under the limit.
    const bool saved = loaded.Save(), written = direct.WriteString(L"A", L"k", tooLong);
    setrlimit(RLIMIT_FSIZE, &before);

    EXPECT_FALSE(saved);
    EXPECT_FALSE(written);
    EXPECT_EQ(home.Read(kName), kSmall);
    EXPECT_EQ(direct.GetInt(L"A", L"k", -1), 1);
    // One entry means that the failed saves left no half-written file beside the old one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(ToNativePath(home.Path("config"))), {}), 1);
}

TEST_F(IniFileTest, AProcessKilledWhileSavingLeavesTheOldFileOrTheNew)
{
    // Large enough that a save takes a while, so that many kills land inside one.
    CIniFile before = Load(kSmall), after = Reload();
    // One object gets 40 values of 10,000 letters, about 400 kB, and the other the bare numbers.
    // The two files thus differ greatly in size, and a mixture of them would match neither.
    for (int i = 0; i < 40; ++i) {
        before.WriteString(L"Plan", Format(L"ITEM%d", i), CString(10'000, L'a' + i % 26));
        after.WriteInt(L"Plan", Format(L"ITEM%d", i), i);
    }
    // The save of the small form comes first, only to learn its bytes. The large one is then timed
    // and stays on the disk, so the first round starts from a known file.
    ASSERT_TRUE(after.Save());
    const std::string newBytes = home.Read(kName);
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(before.Save());
    const auto saving = std::chrono::steady_clock::now() - started;
    const std::string oldBytes = home.Read(kName);
    home.Write("config/AutoSave/DlgPar.cfg", kSmall);

    // The fixed seed repeats the same choice of moments, though where a kill lands in a save still
    // depends on the machine.
    std::minstd_rand random(7);
    for (int round = 0; round < 24; ++round) {
        int pipe[2];
        ASSERT_EQ(::pipe(pipe), 0);
        // The child inherits both loaded objects and can save at once without reading anything.
        const pid_t saver = fork();
        ASSERT_GE(saver, 0);
        if (saver == 0) {  // saves the one and the other, and says so after each, until it is killed
            for (;;) {
                // A byte follows each finished save. On failure the child leaves through _exit, so
                // that it runs neither the parent's destructors nor the rest of the tests.
                for (CIniFile* file : {&after, &before})
                    if (!file->Save() || write(pipe[1], "s", 1) != 1)
                        _exit(1);
            }
        }
        // With the parent's copy of this end closed, a child that exits makes the read below
        // return 0 instead of waiting for ever.
        close(pipe[1]);
        // After a few saves, at some moment of the next.
        for (unsigned saves = 1 + random() % 2; saves > 0; --saves) {
            pollfd ready{pipe[0], POLLIN, 0};
            char said = 0;
            ASSERT_EQ(poll(&ready, 1, 30'000), 1) << "the saver has stopped saving";
            ASSERT_EQ(read(pipe[0], &said, 1), 1);
        }
        // The wait is between zero and just under two save times: a draw of 250 gives half a save,
        // 999 gives 1.998.
        const auto moment = std::chrono::steady_clock::now() + saving * (random() % 1000) / 500;
        // It spins, because a sleep may wake later than a whole save takes.
        while (std::chrono::steady_clock::now() < moment) {
        }
        // This signal cannot be caught, so the child gets no chance to tidy up. A child that ended
        // by itself with _exit(1) shows below as not signalled.
        kill(saver, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(saver, &status, 0), saver);
        close(pipe[0]);
        EXPECT_TRUE(WIFSIGNALED(status)) << "the saver failed to save";

        // The child has been waited for, so nothing writes to the file while it is compared.
        const std::string found = home.Read(kName);
        EXPECT_TRUE(found == oldBytes || found == newBytes)
            << "kill " << round << ": " << found.size() << " bytes";
    }

    // Item 9 is 9 in the small form and a run of j in the large one, since j is the letter nine
    // after a.
    const CString item = Reload().GetString(L"plan", L"item9", L"?");
    EXPECT_THAT(item, testing::AnyOf(L"9", CString(10'000, L'j')));
    ASSERT_TRUE(after.Save());
    // The two entries are the file itself and the AutoSave folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(ToNativePath(home.Path("config"))), {}), 2)
        << "the next save clears away what the killed ones left";

    // Here the file is missing rather than damaged, and the copy must still be found and put back.
    std::filesystem::remove(ToNativePath(home.Path(kName)));
    EXPECT_EQ(Reload().GetInt(L"A", L"k", -1), 1) << "the copy in AutoSave stands in";
    EXPECT_EQ(home.Read(kName), kSmall);
}

TEST_F(IniFileTest, DirectModeLeavesAloneWhatItDoesNotWrite)
{
    CIniFile file(
        home.Write("t.ini",
                   "; note\r\n[Old]\r\nz=1\r\n[S]\r\nb = 2\r\nempty=\r\n\r\n; next\r\n[T]\r\nc=\xFF\r\n"),
        true);
    EXPECT_EQ(file.GetInt(L"s", L"B", 0), 2);
    // In this mode an empty value counts as none and gives the default, while a loaded file
    // returns the empty string.
    EXPECT_EQ(file.GetString(L"S", L"empty", L"default"), L"default");

    EXPECT_TRUE(file.WriteInt(L"s", L"B", 3));
    EXPECT_TRUE(file.WriteString(L"S", L"a", L" padded "));
    EXPECT_EQ(file.DeleteSection(L"old"), 1);
    // The new key goes after the last key of its section, before the blank line and the comment
    // that follow. Its value is quoted to keep the outer spaces, and the byte 0xFF in a section
    // not written to stays as it was.
    EXPECT_EQ(home.Read("t.ini"),
              "; note\r\n[S]\r\nb=3\r\nempty=\r\na=\" padded \"\r\n\r\n; next\r\n[T]\r\nc=\xFF\r\n");
    // Each write has already gone to the disk, and Save answers false in this mode.
    EXPECT_FALSE(file.Save());

    home.Write("t.ini", "[S]\nb=" + std::string(300, '7'));
    // The object reads the file anew, and returns 259 of the 300 characters.
    EXPECT_EQ(file.GetString(L"S", L"b", L"").size(), 259u) << "a change on the disk is seen";
}

TEST_F(IniFileTest, FilesFollowTheCodePageButNeverTheLocale)
{
    const std::string locales = ToNativePath(home.Path());
    // A locale with a decimal comma is built in the temporary folder, so the machine need not have
    // one installed. LOCPATH makes newlocale look there.
    ASSERT_EQ(std::system(("localedef -i de_DE -f UTF-8 " + locales + "comma").c_str()), 0);
    setenv("LOCPATH", locales.c_str(), 1);
    const locale_t comma = newlocale(LC_NUMERIC_MASK, "comma", nullptr);
    unsetenv("LOCPATH");
    ASSERT_TRUE(comma);
    const locale_t before = uselocale(comma);
    ASSERT_TRUE(SetAnsiCodePage(936));

    CIniFile file = Load("[A]\r\nf=2.5\r\nt=\xB1\xEA\xBF\xCC\r\n[FileEnd]\r\n");
    EXPECT_EQ(file.GetString(L"A", L"t", L""), L"标刻");
    // Read by the rules of the comma locale, 2.5 would stop at 2 and give 1 here. The expected
    // 1.25, written with a point, shows that neither direction follows the locale.
    file.WriteFloat(L"A", L"f", file.GetFloat(L"A", L"f", 0) / 2);
    // The second character does not exist in code page 936 and is written as one question mark.
    file.WriteString(L"A", L"t", L"刻\U0001F600");
    EXPECT_TRUE(file.Save());
    EXPECT_THAT(home.Read(kName), HasSubstr("f=1.250000e+00\r\nt=\xBF\xCC?\r\n"));

    // Code page and locale outlive the test, so both are put back. The thread must leave the comma
    // locale before it is freed.
    SetAnsiCodePage(CP_UTF8);
    uselocale(before);
    freelocale(comma);
}

TEST_F(IniFileTest, ACardRecordIsWrittenWithAllItsKeysInTheirForms)
{
    tagQrdPar card;
    card.strName = L"card";
    card.axes[1].EAX_PPR = 10000;
    // Some float fields are written as whole numbers: 12.9 becomes 12, while EAX_PPR keeps the
    // exponent form.
    card.axes[0].EAX_TIMEOUT = 12.9f;
    card.ports.STOPIOHIGH = 0xFF;
    // The whole array is filled and holds no terminator. The expected line has exactly 100
    // letters, so the writer must stop at the end of the array.
    std::ranges::fill(card.STOPIOMSG[3], L'x');
    CIniFile file(home.Path("card.ini"), true);
    ASSERT_TRUE(file.Commit([&] { SaveQrdBlock(file, card); }));

    const std::string text = home.Read("card.ini");
    // Each key line has one equals sign, so this counts the keys. A key added to or dropped from
    // the record changes the number.
    EXPECT_EQ(std::ranges::count(text, '='), 186);
    EXPECT_THAT(text, testing::StartsWith("[card]\r\nAFTERMODE=0\r\nAFTERPOSX=0.000000e+00\r\n"));
    for (const std::string& line : {std::string("EAX_PPR1=1.000000e+04"), std::string("EAX_TIMEOUT0=12"),
                                    std::string("STOPIOHIGH=255"), "STOPIOMSG3=" + std::string(100, 'x')})
        EXPECT_THAT(text, HasSubstr("\n" + line + "\r\n"));
}

}  // namespace
