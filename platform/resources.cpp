/*
 * Finds embedded resources by number in the loaded modules. CDynLinkLibrary puts a module on a
 * chain and AfxTermExtensionModule takes it off. FindResource asks the current module first and
 * then the chain in order.
 */
#include "platform/resources.h"

#include <string>
#include <vector>

namespace {

HINSTANCE g_current = nullptr;

std::vector<HINSTANCE>& Chain()
{
    // Created on first use, so a module that registers during static initialisation already finds
    // it.
    static std::vector<HINSTANCE> chain;
    return chain;
}

}  // namespace

bool AfxInitExtensionModule(AFX_EXTENSION_MODULE& record, HINSTANCE instance)
{
    record.hModule = instance;
    return instance != nullptr;
}

void AfxTermExtensionModule(AFX_EXTENSION_MODULE& record)
{
    // The handle is needed for both clean-ups, so the record is emptied last.
    std::erase(Chain(), record.hModule);
    if (g_current == record.hModule)
        g_current = nullptr;
    record = {};
}

CDynLinkLibrary::CDynLinkLibrary(const AFX_EXTENSION_MODULE& record)
{
    // Registering a module again moves it to the end instead of listing it twice.
    std::erase(Chain(), record.hModule);
    Chain().push_back(record.hModule);
}

HINSTANCE GetModuleHandleW(std::wstring_view name)
{
    for (HINSTANCE module : Chain())
        if (module->name == name)
            return module;
    return nullptr;
}

HINSTANCE AfxGetResourceHandle()
{
    return g_current;
}

void AfxSetResourceHandle(HINSTANCE instance)
{
    g_current = instance;
}

std::string_view FindResource(int id, std::string_view ending)
{
    std::vector<HINSTANCE> modules = Chain();
    if (g_current)
        modules.insert(modules.begin(), g_current);

    // The dash ends the number, so 12 does not match a name that starts with "120-".
    const std::string prefix = std::to_string(id) + "-";
    for (HINSTANCE module : modules)
        for (const Resource& resource : module->resources)
            if (resource.name.starts_with(prefix) && resource.name.ends_with(ending))
                return resource.text;
    return {};
}
