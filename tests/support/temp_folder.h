/*
 * Gives a test a folder of its own under the system's temporary directory, whose files are named
 * relative to it, and removes it with all its contents in the end.
 */
#pragma once

#include "platform/files.h"

#include <cstdlib>
#include <fstream>

// A fresh folder that goes with the object.
class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = std::filesystem::temp_directory_path() / "tarn-XXXXXX";
        // mkdtemp writes the unique name over the six X's, so it needs a string it may change.
        m_path = mkdtemp(pattern.data());
    }
    TempFolder(const TempFolder&) = delete;
    ~TempFolder() { std::filesystem::remove_all(m_path); }

    CString Path(const std::string& name = {}) const { return FromNativePath(m_path / name); }

    CString Write(const std::string& name, std::string_view bytes) const
    {
        std::filesystem::create_directories((m_path / name).parent_path());
        std::ofstream(m_path / name, std::ios::binary) << bytes;
        return Path(name);
    }

    std::string Read(const std::string& name) const
    {
        return ReadWholeFile(Path(name)).value_or("(missing)");
    }

private:
    std::filesystem::path m_path;
};
