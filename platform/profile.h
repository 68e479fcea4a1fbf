#pragma once

#include "platform/wide_string.h"

#include <array>
#include <functional>
#include <list>
#include <optional>
#include <unordered_map>

// A Windows profile ("INI") file in the ANSI code page. Names and keys ignore case, new keys go to the end
// of their section, and lines that are not written to stay byte for byte. The file is parsed again only
// when it has changed on the disk. Names, keys and values must hold no line break.
class Profile {
public:
    explicit Profile(CString path) : m_path(std::move(path)) {}

    std::optional<CString> Get(const CString& section, const CString& key);

    // Each change reaches the disk at once, unless it is part of a Commit. False when it could not.
    bool Write(const CString& section, const CString& key, const CString& value);
    bool DeleteKey(const CString& section, const CString& key);
    bool DeleteSection(const CString& section);
    bool Commit(const std::function<void()>& changes);

private:
    struct Line {
        std::string bytes;
        CString key = {}, value = {};  // of an entry
    };
    struct Section {
        CString lowerName;
        std::list<Line> lines = {};  // the header first
        std::unordered_map<std::wstring, std::list<Line>::iterator> entries = {};
    };
    using Stamp = std::array<long long, 4>;

    Stamp ReadStamp() const;
    void Refresh();
    void AddParsedLine(std::string bytes);
    Section* FindSection(const CString& name);
    bool Flush();

    CString m_path;
    std::list<Section> m_sections;  // the first holds what stands before any header
    std::optional<Stamp> m_stamp;   // of the file that m_sections mirrors
    bool m_unreadable = false;
    bool m_committing = false;
};
