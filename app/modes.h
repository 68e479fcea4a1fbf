#pragma once

#include "frame/mode_dialog.h"
#include "host/stand_in_host.h"

// The module's dialogs, as a host opens them.
struct Mode {
    std::string_view name;
    const wchar_t* titleKey;
    bool needsDocument;
    std::unique_ptr<CModeDialog> (*create)(StandInHost& host);  // ready for DoModal
};

std::span<const Mode> AllModes();
const Mode* FindMode(std::string_view name);
