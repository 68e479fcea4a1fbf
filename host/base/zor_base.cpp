#include "host/base/zor_base.h"

#include "common/text.h"
#include "platform/code_page.h"

#include <charconv>

namespace {

// A text is one line of UTF-8, with its line breaks and backslashes escaped.
std::string Escaped(const std::wstring& text)
{
    std::string line;
    for (char c : WideCharToMultiByte(CP_UTF8, text))
        line += c == '\n' ? "\\n" : c == '\\' ? "\\\\" : std::string(1, c);
    return line;
}

std::wstring Unescaped(std::string_view line)
{
    std::string text;
    for (size_t i = 0; i < line.size(); ++i) {
        const bool escaped = line[i] == '\\' && i + 1 < line.size();
        i += escaped;
        text += escaped && line[i] == 'n' ? '\n' : line[i];
    }
    return Utf8ToWString(text);
}

}  // namespace

void ZorFile::Put(std::string_view name, std::string_view value)
{
    m_text.append(name).append("=").append(value).append("\n");
}

std::optional<std::string_view> ZorFile::Take(std::string_view name)
{
    const size_t end = m_text.find('\n', m_readAt);
    if (end == m_text.npos)
        return std::nullopt;
    const std::string_view line = std::string_view(m_text).substr(m_readAt, end - m_readAt);
    if (!line.starts_with(std::string(name) + '='))
        return std::nullopt;
    m_readAt = end + 1;
    return line.substr(name.size() + 1);
}

struct ZorBase::Writer {
    ZorFile& file;
    const char* name;

    template <class Number>
    void operator()(Number* field) const
    {
        char digits[32];  // the shortest form that reads back as the same number
        file.Put(name, {digits, std::to_chars(digits, std::end(digits), +*field).ptr});
    }
    void operator()(std::wstring* text) const { file.Put(name, Escaped(*text)); }
    void operator()(ZorBase* record) const
    {
        file.Put(name, {});
        record->Save(file);
    }
    void operator()(const RecordList& list) const
    {
        size_t size = list.size();
        (*this)(&size);
        for (size_t i = 0; i < size; ++i)
            list.at(i).Save(file);
    }
};

struct ZorBase::Reader {
    ZorFile& file;
    std::string_view value;

    template <class Number>
    bool operator()(Number* field) const
    {
        const auto [end, error] = std::from_chars(value.begin(), value.end(), *field);
        return error == std::errc() && end == value.end();
    }
    bool operator()(bool* flag) const
    {
        *flag = value == "1";
        return *flag || value == "0";
    }
    bool operator()(std::wstring* text) const
    {
        *text = Unescaped(value);
        return true;
    }
    bool operator()(ZorBase* record) const { return record->ReadProps(file); }
    bool operator()(const RecordList& list) const
    {
        // The list grows as its records turn up, so an absurd count takes no memory.
        size_t size = 0;
        bool sound = (*this)(&size);
        list.resize(0);
        for (size_t i = 0; sound && i < size; ++i) {
            list.resize(i + 1);
            sound = list.at(i).ReadProps(file);
        }
        return sound;
    }
};

void ZorBase::AddAllProp(bool storing, bool)
{
    m_bStoring = storing;
    m_props.clear();
}

void ZorBase::Save(ZorFile& file)
{
    AddAllProp(true, false);
    for (const Prop& prop : m_props)
        std::visit(Writer{file, prop.name}, prop.field);
}

bool ZorBase::Read(ZorFile& file)
{
    ZorFile before;
    Save(before);
    if (ReadProps(file))
        return true;
    ReadProps(before);
    return false;
}

bool ZorBase::ReadProps(ZorFile& file)
{
    AddAllProp(false, false);
    for (const Prop& prop : m_props) {
        const auto value = file.Take(prop.name);
        if (!value || !std::visit(Reader{file, *value}, prop.field))
            return false;
    }
    AfterRead();
    return true;
}

std::vector<std::string> ZorBase::GetPropNames() const
{
    std::vector<std::string> names;
    for (const Prop& prop : m_props)
        names.push_back(prop.name);
    return names;
}

void ZorBase::AddProp(const char* name, Field field)
{
    std::erase_if(m_props, [&](const Prop& prop) { return std::string_view(prop.name) == name; });
    m_props.push_back({name, std::move(field)});
}

void ZorBase::AdoptProps(const ZorBase& member)
{
    m_props.insert(m_props.end(), member.m_props.begin(), member.m_props.end());
}
