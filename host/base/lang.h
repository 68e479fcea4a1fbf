#pragma once

#include "platform/wide_string.h"

// The host's language table.
class CLang {
public:
    enum class Table { English, Chinese, Keys };

    static CLang* Instance();

    // A key without a text shows as itself. From any thread.
    CString GetString(const CString& key) const;

    void Select(Table table);  // before any dialog opens
};

inline CString Tr(const CString& key)
{
    return CLang::Instance()->GetString(key);
}
