#pragma once

#include "platform/profile.h"

#include <map>
#include <mutex>

// A configuration file. Once loaded it is a map in memory, which Save writes between the lines
// [FileBegin] and [FileEnd]. Until then, and always in direct mode, it is a plain profile file that
// every read and write goes straight to. Names and keys ignore case.
class CIniFile {
public:
    // Direct: `name` is the path. Otherwise it counts from the module's folder, and the file is loaded;
    // one that is missing or cut short is restored from its copy in AutoSave\.
    CIniFile(const CString& name, bool direct);
    // Saves, except the four files that the host owns: those are saved only when asked.
    virtual ~CIniFile();

    enum LoadResult { Unreadable = -1, CutShort = 0, Complete = 1 };

    bool ReadText(CString& text);
    int Load();
    bool Save();  // false in profile mode, where there is nothing to save
    bool IsLoaded() const { return m_loaded; }

    CString GetString(const CString& section, const CString& key, const CString& fallback);
    int GetInt(const CString& section, const CString& key, int fallback);
    float GetFloat(const CString& section, const CString& key, float fallback);

    // False when a write that goes straight to the file fails.
    bool WriteString(const CString& section, const CString& key, const CString& value);
    bool WriteInt(const CString& section, const CString& key, int value);
    bool WriteFloat(const CString& section, const CString& key, float value);
    int DeleteKey(const CString& section, const CString& key);
    int DeleteSection(const CString& section);

    // Runs `writes` and puts all that they change on the disk as one, in either mode. On failure the old
    // file stays whole.
    [[nodiscard]] bool Commit(const std::function<void()>& writes);

private:
    struct Entry {
        CString key, value;
    };
    struct Section {
        CString name;
        std::map<CString, Entry> entries;  // by the lower-cased key
    };

    int Parse(const CString& text);
    std::optional<CString> Find(const CString& section, const CString& key);

    CString m_folder;
    CString m_path;
    std::mutex m_fileMutex;
    bool m_loaded = false;
    std::map<CString, Section> m_sections;  // by the lower-cased name
    Profile m_profile;
};
