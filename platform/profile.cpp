#include "platform/profile.h"

#include "platform/code_page.h"
#include "platform/files.h"

#include <algorithm>
#include <sys/stat.h>
#include <utility>

namespace {

constexpr size_t kLargestProfile = 32 << 20;

bool IsQuoted(const CString& text)
{
    return text.size() >= 2 && text.front() == text.back() && (text.front() == L'"' || text.front() == L'\'');
}

// The reader trims a value and takes one pair of quotes off it, so such values need a pair of their own.
CString Quoted(const CString& value)
{
    return IsQuoted(value) || value != value.Trimmed() ? CString(L'"' + value + L'"') : value;
}

}  // namespace

Profile::Stamp Profile::ReadStamp() const
{
    struct stat status {};
    if (stat(ToNativePath(m_path).c_str(), &status) != 0)
        return {};
    return {static_cast<long long>(status.st_ino), status.st_size, status.st_ctim.tv_sec,
            status.st_ctim.tv_nsec};
}

void Profile::Refresh()
{
    if (m_committing)
        return;
    const Stamp stamp = ReadStamp();
    if (m_stamp == stamp)
        return;
    m_stamp = stamp;
    m_sections.assign(1, {});

    const std::optional<std::string> file = ReadWholeFile(m_path, kLargestProfile);
    m_unreadable = !file && stamp != Stamp{};
    for (size_t at = 0; file && at < file->size();) {
        const size_t end = std::min(file->find('\n', at), file->size());
        const bool endsInCr = end > at && (*file)[end - 1] == '\r';
        AddParsedLine(file->substr(at, end - at - endsInCr));
        at = end + 1;
    }
}

void Profile::AddParsedLine(std::string bytes)
{
    CString text = MultiByteToWideChar(CP_ACP, bytes).Trimmed();
    if (text.starts_with(L'\uFEFF'))
        text.erase(0, 1);
    const bool isHeader = text.starts_with(L'[');
    if (isHeader)
        m_sections.push_back({CString(text.substr(1, text.find(L']') - 1)).Trimmed().Lowered()});

    Section& section = m_sections.back();
    const auto line = section.lines.insert(section.lines.end(), {std::move(bytes)});
    const size_t equals = text.find(L'=');
    if (isHeader || equals == text.npos || text.starts_with(L';'))
        return;
    line->key = CString(text.substr(0, equals)).Trimmed();
    line->value = CString(text.substr(equals + 1)).Trimmed();
    if (IsQuoted(line->value))
        line->value = line->value.substr(1, line->value.size() - 2);
    section.entries.emplace(line->key.Lowered(), line);
}

Profile::Section* Profile::FindSection(const CString& name)
{
    Refresh();
    const auto found = std::ranges::find(std::next(m_sections.begin()), m_sections.end(),
                                         name.Trimmed().Lowered(), &Section::lowerName);
    return found == m_sections.end() ? nullptr : &*found;
}

std::optional<CString> Profile::Get(const CString& section, const CString& key)
{
    if (const Section* found = FindSection(section))
        if (const auto entry = found->entries.find(key.Trimmed().Lowered()); entry != found->entries.end())
            return entry->second->value;
    return std::nullopt;
}

bool Profile::Write(const CString& section, const CString& key, const CString& value)
{
    Section* found = FindSection(section);
    if (!found) {
        found = &m_sections.emplace_back(Section{section.Trimmed().Lowered()});
        found->lines.push_back({WideCharToMultiByte(CP_ACP, L'[' + section + L']')});
    }
    const auto [entry, isNew] = found->entries.try_emplace(key.Trimmed().Lowered());
    if (isNew) {
        // Behind the last entry: the blank lines and comments after it belong to the next section.
        auto last = std::prev(found->lines.end());
        while (last != found->lines.begin() && last->key.empty())
            --last;
        entry->second = found->lines.insert(std::next(last), {{}, key.Trimmed()});
    }
    Line& line = *entry->second;
    line.value = value;
    line.bytes = WideCharToMultiByte(CP_ACP, line.key + L'=' + Quoted(value));
    return Flush();
}

bool Profile::DeleteKey(const CString& section, const CString& key)
{
    Section* found = FindSection(section);
    if (!found || found->entries.erase(key.Trimmed().Lowered()) == 0)
        return true;
    found->lines.remove_if([&](const Line& line) { return line.key.EqualsNoCase(key.Trimmed()); });
    return Flush();
}

bool Profile::DeleteSection(const CString& section)
{
    return Commit([&] {
        while (const Section* found = FindSection(section))
            m_sections.remove_if([found](const Section& each) { return &each == found; });
    });
}

bool Profile::Commit(const std::function<void()>& changes)
{
    Refresh();
    const bool outer = std::exchange(m_committing, true);
    changes();
    m_committing = outer;
    return Flush();
}

bool Profile::Flush()
{
    if (m_committing)
        return true;
    std::string bytes;
    for (const Section& section : m_sections)
        for (const Line& line : section.lines)
            bytes += line.bytes + "\r\n";

    // A file that could not be read holds sections that a rewrite would lose.
    const bool written = !m_unreadable && ReplaceFile(m_path, bytes);
    m_stamp = written ? std::optional(ReadStamp()) : std::nullopt;
    return written;
}
