#pragma once

#include "common/ini_file.h"
#include "platform/files.h"

// Loads a configuration file of the host. One that is missing is begun, empty, so that what is stored in it
// comes out in the sectioned format and not as a plain profile.
inline std::unique_ptr<CIniFile> OpenSectionedFile(const CString& name)
{
    auto file = std::make_unique<CIniFile>(name, false);
    const CString path = GetModuleFolder() + name;
    if (!file->IsLoaded() && !FileExists(path) && ReplaceFile(path, "[FileBegin]\r\n[FileEnd]\r\n"))
        file->Load();
    return file;
}
