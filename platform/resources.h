#pragma once

#include <span>
#include <string_view>

// A file compiled into a library. Forms and pictures carry their number in front: "327-rotary-angle.ui".
struct Resource {
    std::string_view name;
    std::string_view text;
};

struct ResourceModule {
    std::wstring_view name;
    std::span<const Resource> resources;
};
using HINSTANCE = const ResourceModule*;

struct AFX_EXTENSION_MODULE {
    HINSTANCE hModule = nullptr;
};

bool AfxInitExtensionModule(AFX_EXTENSION_MODULE& record, HINSTANCE instance);
void AfxTermExtensionModule(AFX_EXTENSION_MODULE& record);

// Joins a module to the resource chain, where it stays until AfxTermExtensionModule.
struct CDynLinkLibrary {
    explicit CDynLinkLibrary(const AFX_EXTENSION_MODULE& record);
};

// The module of that name in the chain, or null.
HINSTANCE GetModuleHandleW(std::wstring_view name);

// The current module is searched before the chain.
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE instance);

// Empty when no module carries that number with that ending (".ui", ".svg").
std::string_view FindResource(int id, std::string_view ending);
