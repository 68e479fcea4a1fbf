// The host's own settings file is read by the modes and by the run log, and written by neither: after a mode
// has been opened, has marked and has been stopped and closed, and the host has gone, it is as it was. A file
// cut short is read from its AutoSave copy, which is not copied over it.

#include "tests/modes/demo_modes.h"

#include <gmock/gmock.h>

namespace {

// Comments, a section that comes twice, names out of order, a line without an end: all of it the host's.
constexpr char kHostSettings[] = "; written by the host\r\n"
                                 "[FileBegin]\r\n"
                                 "[VURODUV_CFG]\r\n"
                                 "ENUSERPSW=0\r\n"
                                 "ADMINPOWER=1\r\n"
                                 "[Window]\r\n"
                                 "; where it was last\r\n"
                                 "Top = 10\r\n"
                                 "[SYSPAR]\r\n"
                                 "ILOGLEVEL=2\r\n"
                                 "ILOGLEAVEDAY=1\r\n"
                                 "[Window]\r\n"
                                 "Left=20\r\n"
                                 "[FileEnd]\r\n"
                                 "trailing";

// Without its end line; the AutoSave copy beside it is complete and would otherwise replace it.
constexpr char kCutShort[] = "; written by the host\r\n"
                             "[FileBegin]\r\n"
                             "[SYSPAR]\r\n"
                             "ILOGLEVEL=2\r\n";
constexpr char kAutoSaveCopy[] = "[FileBegin]\r\n"
                                 "[SYSPAR]\r\n"
                                 "ILOGLEVEL=2\r\n"
                                 "[FileEnd]\r\n";

class HostSettings : public testing::TestWithParam<DemoMode> {};

TEST_P(HostSettings, AreLeftByteForByteAsTheyWere)
{
    const DemoMode& mode = GetParam();
    for (const char* settings : {kHostSettings, kCutShort}) {
        SCOPED_TRACE(settings);
        TempFolder home;
        {
            Operator op(home.Path());
            op.UseDemo();
            home.Write("config/KvoCAD.cfg", settings);
            home.Write("config/AutoSave/KvoCAD.cfg", kAutoSaveCopy);
            OpenOnDemo(op, mode);
            op.Click(mode.mark);
            op.Wait();
            if (mode.stop)
                op.Click(mode.stop);  // the ruler's stop is written to the run log
            op.Close();
        }
        EXPECT_EQ(home.Read("config/KvoCAD.cfg"), settings);
        EXPECT_EQ(home.Read("config/AutoSave/KvoCAD.cfg"), kAutoSaveCopy);
        if (mode.IsRuler()) {
            std::string log;
            for (const auto& day : std::filesystem::directory_iterator(ToNativePath(home.Path("Log"))))
                log += ReadWholeFile(FromNativePath(day.path() / "run.log")).value_or("");
            EXPECT_THAT(log, testing::HasSubstr("EmergenyStop ok"));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryMode, HostSettings, testing::ValuesIn(kDemoModes),
                         [](const testing::TestParamInfo<DemoMode>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
