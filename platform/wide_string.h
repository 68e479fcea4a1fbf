#pragma once

#include <concepts>
#include <span>
#include <string>
#include <string_view>
#include <variant>

// One argument of a wide printf format. It knows its own type, so no format can misread it.
struct FormatArg {
    FormatArg(std::integral auto number) : value(static_cast<long long>(number)) {}
    FormatArg(double number) : value(number) {}
    FormatArg(const wchar_t* text) : value(std::wstring_view(text ? text : L"")) {}
    FormatArg(const std::wstring& text) : value(std::wstring_view(text)) {}

    std::variant<long long, double, std::wstring_view> value;
};

// printf with the Windows meaning of %s (wide text), whatever the locale. Safe with any format, a
// language text included: an argument is converted to what its directive asks for, and a directive
// that is unknown or has no argument is copied as it stands.
std::wstring FormatArgs(std::wstring_view format, std::span<const FormatArg> args);

class CString : public std::wstring {
public:
    using std::wstring::wstring;
    CString(std::wstring text) : std::wstring(std::move(text)) {}

    CString Trimmed() const;
    CString Lowered() const;
    bool EqualsNoCase(const CString& other) const { return Lowered() == other.Lowered(); }
};

template <class... Args>
CString Format(std::wstring_view format, const Args&... args)
{
    const std::initializer_list<FormatArg> list{FormatArg(args)...};
    return FormatArgs(format, {list.begin(), list.size()});
}

// The number that a text begins with, or 0. An integer that is too large saturates.
int _wtoi(std::wstring_view text);
double _wtof(std::wstring_view text);

// True when the whole text, blanks aside, is one finite number.
bool ParseNumber(std::wstring_view text, long long& value);
bool ParseNumber(std::wstring_view text, double& value);
