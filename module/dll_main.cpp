#include "module/dll_main.h"

std::span<const Resource> ModuleResources();  // made from forms/ and images/

const VersionBlock kModuleVersion{TARN_VERSION, TARN_VERSION, L"TarnExts.dll", L"TarnExts.dll"};

namespace {

AFX_EXTENSION_MODULE g_extension;

// Does what the C runtime's start-up does for a Windows library.
struct Loader {
    const ResourceModule instance{kModuleVersion.fileName, ModuleResources()};

    Loader() { DllMain(&instance, DLL_PROCESS_ATTACH, nullptr); }
    ~Loader() { DllMain(&instance, DLL_PROCESS_DETACH, nullptr); }
} g_loader;

}  // namespace

bool DllMain(HINSTANCE instance, DllReason reason, void*)
{
    if (reason == DLL_PROCESS_ATTACH) {
        if (!AfxInitExtensionModule(g_extension, instance))
            return false;
        CDynLinkLibrary{g_extension};
    } else if (reason == DLL_PROCESS_DETACH) {
        AfxTermExtensionModule(g_extension);
    }
    return true;
}
