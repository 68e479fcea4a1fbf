#include "bench/ratios.h"
#include "common/ini_file.h"
#include "tests/support/temp_folder.h"

namespace {

// A file that was parsed or rewritten once a key would cost sixteen times as much for four times the keys.
void DirectMode(benchmark::State& state, int keys)
{
    const TempFolder folder;
    const auto writeAndRead = [&](int count) {
        const CString path = folder.Write("table.ini", "");
        CIniFile writer(path, true), reader(path, true);
        if (!writer.Commit([&] {
                for (int i = 0; i < count; ++i)
                    writer.WriteFloat(L"TABLE", Format(L"OX%d", i), 0.5f);
            }))
            state.SkipWithError("the file was not written");
        for (int i = 0; i < count; ++i)
            benchmark::DoNotOptimize(reader.GetFloat(L"TABLE", Format(L"OX%d", i), 0));
    };
    for (auto _ : state)
        ReportAtMost(state, "4x keys",
                     SecondsFor([&] { writeAndRead(4 * keys); }) / SecondsFor([&] { writeAndRead(keys); }),
                     6);
}
RATIO(DirectMode, keys7500, 7500);

}  // namespace
