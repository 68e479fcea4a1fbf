#pragma once

#include "platform/resources.h"

enum DllReason { DLL_PROCESS_DETACH, DLL_PROCESS_ATTACH, DLL_THREAD_ATTACH, DLL_THREAD_DETACH };

// The module's entry point, called as the library is loaded and unloaded. Between the two, its forms and
// pictures are in the resource chain and its dialogs may be used.
bool DllMain(HINSTANCE instance, DllReason reason, void* reserved);

struct VersionBlock {
    std::wstring_view fileVersion, productVersion, internalName, fileName;
};
extern const VersionBlock kModuleVersion;
