/*
 * Tests the driver program from outside, as a separate process. Each test writes its input into a
 * temporary folder, lets Drive run a script there through the shell, and then checks the exit
 * status, the events printed as JSON and the error text. Drive overwrites out and err, so they
 * belong to the latest run.
 */
#include "tests/support/temp_folder.h"

#include <gmock/gmock.h>
#include <sys/wait.h>

using namespace testing;

namespace {

class DriveTest : public Test {
protected:
    DriveTest()
    {
        // The name contains a space, and the scripts open it without quotes.
        folder.Write("a line.kvd",
                     R"({"shapes": [{"kind": "polyline", "points": [[0, 0], [5, 0.1]], "angle": 90}]})");
    }

    // The exit status. The home is not the working folder, so that a path that counts from it is found out.
    int Drive(const std::string& script, const std::string& arguments = "--lang keys script")
    {
        // The script has a fixed name, so other arguments must still name it or feed it in with a
        // redirection.
        folder.Write("script", script);
        const std::string command = "cd '" + ToNativePath(folder.Path()).native() +
                                    "' && LC_ALL=zh_CN.UTF-8 '" + TARN_DRIVE "' --home home " + arguments +
                                    " >out 2>err";
        const int status = std::system(command.c_str());
        out = folder.Read("out");
        err = folder.Read("err");
        // A shell that did not exit normally gives -1, which matches neither status that the tests
        // expect.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    TempFolder folder;
    std::string out, err;
};

TEST_F(DriveTest, ARunIsPrintedInTheOrderInWhichTheMachineActed)
{
    folder.Write("home/config/QrdPar.cfg", "[FileBegin]\n[2]\nEAX_PPR0=1600\nMARKOUTPORT=3\n[FileEnd]\n");
    // Mixes line endings, a comment and an empty line, and reads the script from standard input.
    // The first F2 is pressed with the door open and yields only the message box; the second
    // starts the run.
    ASSERT_EQ(Drive("# a comment\r\n\r\nopen a line.kvd\r\nassoc 2\r\nmode angle\r\n"
                    "door 2 open\nkey F2\ndoor 2 closed\nclick 1900\nwait\nshow 1087\nshot dialog.png",
                    "--lang keys - <script"),
              0)
        << err;

    // The shape's 90 degrees at 1600 pulses a turn make 1600 * 90 / 360 = 400 pulses. The line
    // from X 0 to 5 is marked centred, from -2.5 to 2.5, with its Y unchanged.
    EXPECT_EQ(out, R"({"event": "box", "caption": "TarnExts", "text": "IDS_ERR_DOOROPEN"}
{"event": "output", "device": "2", "name": "marking", "on": true}
{"event": "move", "device": "2", "axis": 0, "pulses": 400.0, "flag": 0, "homing": false}
{"event": "path", "device": "2", "pen": 0, "repeat": 1, "red": false, "lines": [[[-2.5, 0], [2.5, 0.1]]]}
{"event": "count", "device": "2", "parts": 1}
{"event": "output", "device": "2", "name": "marking", "on": false}
{"event": "end", "device": "2", "state": 4}
{"event": "control", "id": 1087, "text": "1", "enabled": true, "visible": true, "checked": false}
)");
    EXPECT_THAT(folder.Read("dialog.png"), StartsWith("\x89PNG"));
    EXPECT_THAT(folder.Read("home/config/DlgPar.cfg"), HasSubstr("[ROTANGLEMARK]")) << "saved on closing";
}

TEST_F(DriveTest, TheEndOfTheScriptStopsARunThatWouldNeverEnd)
{
    ASSERT_EQ(Drive("open a line.kvd\nmode angle\nkey F1\n"), 0) << err;
    // The state is 5 here, where the run that finished by itself in the test above ends with 4.
    EXPECT_THAT(out, EndsWith("{\"event\": \"end\", \"device\": \"1\", \"state\": 5}\n"));
}

TEST_F(DriveTest, TextsFollowTheLocaleAndAreQuoted)
{
    // The file breaks off inside a key, and the box is expected to name it.
    folder.Write("home/config/QrdPar.cfg", "[FileBegin]\n[default]\nEAX_PP");
    ASSERT_EQ(Drive("open a line.kvd\nmode angle\ntype 1091 \"七\" \\\nshow 1091\ntype 1091 1", "script"), 0)
        << err;
    EXPECT_THAT(out, ContainsRegex(R"(^\{"event": "box".*QrdPar.cfg.*默认)"));
    // Quotes and the closing backslash are part of the typed text, and both come out escaped.
    EXPECT_THAT(out, HasSubstr(R"("text": "\"七\" \\", )"));
}

TEST_F(DriveTest, ALineThatAPersonCouldNotCarryOutEndsTheScript)
{
    folder.Write("cut.kvd", R"({"shapes": [{"kind": )");
    const std::string dialog = "open a line.kvd\nmode angle\n";
    const std::pair<std::string, const char*> cases[] = {
        {"\n# nothing\nopen cut.kvd", "line 3: .*cut.kvd"},
        {"mode angle", "line 1: no drawing"},
        {"mode round", "line 1: .*no mode"},
        {"click 1", "line 1: no dialog"},
        {"input 9 1", "line 1: .*no device"},
        {"limit 1 2 on", "line 1: 2 is not"},
        {"close now", "line 1: too much"},
        {"jump", "line 1: .*no command"},
        {dialog + "show 4711", "line 3: .*4711"},
        {dialog + "select 20025 0", "line 3: .*hidden"},
        {dialog + "select 1131 2", "line 3: .*no such entry"},
        {dialog + "type 1087 5", "line 3: .*no text"},
        {dialog + "key F1\nclick 1900", "line 4: .*disabled"},
        {dialog + "mode angle", "line 3: .*still open"},
    };
    for (const auto& [script, reason] : cases) {
        // The added show would print a control event, so its absence proves that nothing ran after
        // the failing line.
        EXPECT_EQ(Drive(script + "\nshow 1087\n", "--lang en script"), 1) << script;
        EXPECT_THAT(err, ContainsRegex(std::string("^") + reason));
        EXPECT_THAT(out, Not(HasSubstr("control"))) << script;
    }
}

}  // namespace
