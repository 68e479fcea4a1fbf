#include "common/ini_file.h"

#include "common/text.h"
#include "platform/code_page.h"
#include "platform/files.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace {

constexpr size_t kLongestProfileValue = 259;
constexpr size_t kLargestFile = 32 << 20;

// What would end a name early, or begin another line, is stored as %XX. Nothing else is touched.
CString Escaped(const CString& text, std::wstring_view forbidden)
{
    CString escaped;
    for (wchar_t c : text) {
        if (forbidden.find(c) == forbidden.npos)
            escaped += c;
        else
            escaped += Format(L"%%%02X", c);
    }
    return escaped;
}

CString SectionName(const CString& name)
{
    return Escaped(name, L"\r\n]=");
}

// In the map a key is kept as it was given, but for what would end it or begin another line.
CString KeyName(const CString& key)
{
    return Escaped(key, L"\r\n=");
}

CString ProfileKeyName(const CString& key)
{
    // A key that begins with a bracket or a semicolon would read as a header or a comment in a profile.
    const CString name = KeyName(key).Trimmed();
    return Escaped(name.substr(0, 1), L"[;") + name.substr(std::min<size_t>(name.size(), 1));
}

CString OnOneLine(CString value)
{
    std::ranges::replace_if(
        value, [](wchar_t c) { return c == L'\r' || c == L'\n'; }, L' ');
    return value;
}

bool IsOneOf(CString path, std::initializer_list<const wchar_t*> names)
{
    std::ranges::replace(path, L'/', L'\\');
    return std::ranges::any_of(names, [&](const wchar_t* name) { return path.find(name) != path.npos; });
}

// The host's own files, saved only when asked. The run log and the XY-table dialogs only read KvoCAD.cfg:
// a save would drop its comments and whatever else the sectioned reader does not keep.
bool IsSharedWithHost(const CString& path)
{
    return IsOneOf(path, {L"config\\KvoCustom.cfg", L"config\\QrdPar.cfg", L"config\\DlgPar.cfg",
                          L"config\\KvoCAD.cfg"});
}

// Read and never written, not even to restore it from its AutoSave copy: that is the host's business.
bool IsReadOnly(const CString& path)
{
    return IsOneOf(path, {L"config\\KvoCAD.cfg"});
}

}  // namespace

CIniFile::CIniFile(const CString& name, bool direct)
    : m_folder(direct ? CString() : GetModuleFolder()), m_path(m_folder + name), m_profile(m_path)
{
    if (direct || Load() == Complete)
        return;

    const CString path = m_path;
    m_path.insert(path.find_last_of(kPathSeparators) + 1, L"AutoSave\\");
    if (Load() == Complete && !IsReadOnly(path))
        if (const auto copy = ReadWholeFile(m_path))
            (void)ReplaceFile(path, *copy);  // if this fails, the next start restores it again
    m_path = path;
}

CIniFile::~CIniFile()
{
    if (!IsSharedWithHost(m_path))
        Save();
}

bool CIniFile::ReadText(CString& text)
{
    const std::lock_guard lock(m_fileMutex);
    const auto bytes = ReadWholeFile(m_path, kLargestFile);
    if (bytes)
        text += MultiByteToWideChar(CP_ACP, *bytes);
    return bytes.has_value();
}

int CIniFile::Load()
{
    CString text;
    if (!ReadText(text) || text.empty())
        return Unreadable;
    if (text.starts_with(L'\uFEFF'))
        text.erase(0, 1);
    m_loaded = true;
    return Parse(text);
}

int CIniFile::Parse(const CString& text)
{
    std::vector<CString> lines, pieces;
    SplitString(text, lines, L"\n");
    m_sections.clear();

    // Of two sections or keys with one name, the first counts. What stands before the first header joins
    // the first section; a section named "[]" keeps its own entries.
    int result = CutShort;
    Section current;
    bool headerSeen = false;
    for (const CString& line : lines) {
        SplitString(line, pieces, L"=");
        if (pieces.size() < 2 && line.front() == L'[' && line.find(L']') == line.size() - 1) {
            const CString name = line.substr(1, line.size() - 2);
            if (name.EqualsNoCase(L"FileEnd"))
                result = Complete;
            if (name.EqualsNoCase(current.name)) {
                headerSeen = true;
                continue;
            }
            if (std::exchange(headerSeen, true)) {
                const CString lowerName = current.name.Lowered();
                m_sections.emplace(lowerName, std::exchange(current, {}));
            }
            current.name = name;
        } else if (!pieces.empty() && line.find(L'=') != line.npos) {
            const CString& key = pieces.front();
            const size_t equals = line.find(L'=', line.find(key));
            const CString value = pieces.size() < 2 ? std::wstring() : line.substr(equals + 1);
            current.entries.emplace(key.Lowered(), Entry{key, value.Trimmed()});
        }
    }
    if (!current.entries.empty())
        m_sections.emplace(current.name.Lowered(), current);
    return result;
}

bool CIniFile::Save()
{
    const std::lock_guard lock(m_fileMutex);
    if (!m_loaded)
        return false;

    CString text;
    for (const auto& [lowerName, section] : m_sections) {
        if (!section.entries.empty())
            text += L'[' + section.name + L"]\r\n";
        for (const auto& [lowerKey, entry] : section.entries)
            text += entry.key + L'=' + entry.value + L"\r\n";
    }
    if (!m_sections.empty())
        text = L"[FileBegin]\r\n" + text + L"[FileEnd]\r\n";
    return ReplaceFile(m_path, WideCharToMultiByte(CP_ACP, text));
}

bool CIniFile::Commit(const std::function<void()>& writes)
{
    if (!m_loaded)
        return m_profile.Commit(writes);
    writes();
    return Save();
}

std::optional<CString> CIniFile::Find(const CString& section, const CString& key)
{
    if (!m_loaded) {
        const auto value = m_profile.Get(SectionName(section), ProfileKeyName(key));
        if (!value || value->empty())
            return std::nullopt;
        return value->substr(0, kLongestProfileValue);
    }
    if (const auto found = m_sections.find(SectionName(section).Lowered()); found != m_sections.end()) {
        const auto& entries = found->second.entries;
        if (const auto entry = entries.find(KeyName(key).Lowered()); entry != entries.end())
            return entry->second.value;
    }
    return std::nullopt;
}

CString CIniFile::GetString(const CString& section, const CString& key, const CString& fallback)
{
    return Find(section, key).value_or(fallback);
}

int CIniFile::GetInt(const CString& section, const CString& key, int fallback)
{
    const auto text = Find(section, key);
    return text ? _wtoi(*text) : fallback;
}

float CIniFile::GetFloat(const CString& section, const CString& key, float fallback)
{
    const auto text = Find(section, key);
    return text ? static_cast<float>(_wtof(*text)) : fallback;
}

bool CIniFile::WriteString(const CString& section, const CString& key, const CString& value)
{
    const CString name = SectionName(section);
    if (!m_loaded)
        return m_profile.Write(name, ProfileKeyName(key), OnOneLine(value));

    const CString keyName = KeyName(key);
    auto& entries = m_sections.try_emplace(name.Lowered(), Section{name, {}}).first->second.entries;
    entries.try_emplace(keyName.Lowered(), Entry{keyName, {}}).first->second.value = OnOneLine(value);
    return true;
}

bool CIniFile::WriteInt(const CString& section, const CString& key, int value)
{
    return WriteString(section, key, Format(L"%d", value));
}

bool CIniFile::WriteFloat(const CString& section, const CString& key, float value)
{
    return WriteString(section, key, Format(L"%e", value));
}

int CIniFile::DeleteKey(const CString& section, const CString& key)
{
    if (!m_loaded)
        return m_profile.DeleteKey(SectionName(section), ProfileKeyName(key));
    const auto found = m_sections.find(SectionName(section).Lowered());
    return found != m_sections.end() && found->second.entries.erase(KeyName(key).Lowered()) > 0;
}

int CIniFile::DeleteSection(const CString& section)
{
    if (!m_loaded)
        return m_profile.DeleteSection(SectionName(section));
    return m_sections.erase(SectionName(section).Lowered()) > 0;
}
