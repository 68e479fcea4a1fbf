#pragma once

#include "platform/wide_string.h"

#include <atomic>
#include <unordered_map>

// The host's language table.
class CLang {
public:
    enum class Table { English, Chinese, Keys };

    static CLang* Instance();

    // A key without a text shows as itself. From any thread.
    CString GetString(const CString& key) const;

    void Select(Table table);  // before any dialog opens; until then the locale decides

private:
    using Texts = std::unordered_map<std::wstring, CString>;

    CLang();

    Texts m_english, m_chinese;
    std::atomic<Table> m_table = Table::English;
};

inline CString Tr(const CString& key)
{
    return CLang::Instance()->GetString(key);
}
