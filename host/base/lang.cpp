#include "host/base/lang.h"

#include "common/text.h"
#include "platform/prompts.h"
#include "platform/resources.h"

#include <cstdlib>

std::span<const Resource> LanguageFiles();

namespace {

CString WithLineBreaks(CString text)
{
    for (size_t at = 0; (at = text.find(L"\\n", at)) != text.npos;)
        text.replace(at, 2, L"\n");
    return text;
}

bool IsLocaleChinese()
{
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(variable); value && *value)
            return std::string_view(value).starts_with("zh");
    return false;
}

}  // namespace

CLang::CLang()
{
    for (const Resource& file : LanguageFiles()) {
        Texts& texts = file.name == "zh.txt" ? m_chinese : m_english;
        std::vector<CString> lines;
        SplitString(Utf8ToWString(std::string(file.text)), lines, L"\n");
        for (const CString& line : lines)
            if (const size_t equals = line.find(L'='); equals != line.npos && line.front() != L'#')
                texts.emplace(line.substr(0, equals), WithLineBreaks(line.substr(equals + 1)));
    }
    Select(IsLocaleChinese() ? Table::Chinese : Table::English);
}

CLang* CLang::Instance()
{
    static CLang lang;
    return &lang;
}

CString CLang::GetString(const CString& key) const
{
    const Table table = m_table;
    if (table == Table::Keys)
        return key;
    const Texts& texts = table == Table::Chinese ? m_chinese : m_english;
    const auto found = texts.find(key);
    return found == texts.end() ? key : found->second;
}

void CLang::Select(Table table)
{
    m_table = table;
    SetUiLanguage(table == Table::Chinese ? UiLanguage::Chinese : UiLanguage::English);
}
