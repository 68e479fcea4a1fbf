#pragma once

#include "host/base/lang.h"

#include <optional>
#include <vector>

// The command line of tarn-host and tarn-drive. Of an option given twice, the last counts.
struct Options {
    std::optional<CString> home;
    CLang::Table language = CLang::Table::English;
    std::optional<std::string> mode;
    std::vector<CString> files;
    bool help = false;
};

// Also sets the code page. Throws std::invalid_argument, which says what is wrong.
Options ReadOptions(int argc, char** argv);
