/*
 * Formats wide text and reads numbers under one fixed locale, so that the machine's regional
 * settings change neither the decimal point nor the letter case. FormatArgs walks the format; at
 * each '%' ReadDirective splits the directive into parts, Convert picks a conversion that fits the
 * argument's own type, and Print passes that to swprintf. The caller's format never reaches
 * swprintf itself: only the flags, width and precision read from it do. The lowering and parsing
 * functions share the same locale.
 */
#include "platform/wide_string.h"

#include <algorithm>
#include <climits>
#include <clocale>
#include <cmath>
#include <cwchar>
#include <cwctype>

namespace {

constexpr std::wstring_view kBlanks = L" \t\r\n\v\f";
// Bounds width and precision alike, and with them the buffer that Print allocates for a format
// such as "%999999999d".
constexpr int kWidestField = 4096;

// The same decimal point and the same case rules on every machine.
locale_t NeutralLocale()
{
    // Created once, on first use, and kept for the life of the process. Plain "C" stands in where
    // the system has no "C.UTF-8".
    static const locale_t locale = [] {
        const locale_t unicode = newlocale(LC_ALL_MASK, "C.UTF-8", nullptr);
        return unicode ? unicode : newlocale(LC_ALL_MASK, "C", nullptr);
    }();
    return locale;
}

struct Directive {
    std::wstring flags;
    int width = 0;
    // -1 means that none was given: printf takes a negative '*' precision as absent, so "%f" keeps
    // its six decimals, while "%.f" gives 0.
    int precision = -1;
    wchar_t conversion = 0;
};

// Reads what follows a '%' and leaves `at` behind it.
Directive ReadDirective(std::wstring_view format, size_t& at)
{
    const auto nextIsOneOf = [&](std::wstring_view set) {
        return at < format.size() && set.find(format[at]) != set.npos;
    };
    const auto readCount = [&] {
        // The cap applies at each digit, so the sum never exceeds 40969 and no row of digits can
        // overflow it.
        int count = 0;
        while (nextIsOneOf(L"0123456789"))
            count = std::min(count * 10 + (format[at++] - L'0'), kWidestField);
        return count;
    };

    Directive directive;
    while (nextIsOneOf(L"-+ #0"))
        directive.flags += format[at++];
    directive.width = readCount();
    if (nextIsOneOf(L".")) {
        ++at;
        directive.precision = readCount();
    }
    // Length modifiers are dropped, because Convert sets the one that matches the argument it
    // really has.
    while (nextIsOneOf(L"hlL"))
        ++at;
    if (at < format.size())
        directive.conversion = format[at++];
    return directive;
}

template <class Value>
std::wstring Print(const Directive& directive, const std::wstring& conversion, Value value, size_t length)
{
    // `length` is the room for the bare value with its terminator; padding and extra digits come
    // on top of it.
    std::wstring text(length + directive.width + std::max(directive.precision, 0), 0);
    const std::wstring format = L"%" + directive.flags + L"*.*" + conversion;
    // uselocale affects this thread alone, but has to be put back, or the thread's later library
    // calls would run under the neutral locale.
    const locale_t previous = uselocale(NeutralLocale());
    const int count =
        std::swprintf(text.data(), text.size(), format.c_str(), directive.width, directive.precision, value);
    uselocale(previous);
    return text.substr(0, std::max(count, 0));
}

std::wstring Convert(const Directive& directive, const FormatArg& arg)
{
    constexpr size_t kLongestDouble = 330;
    constexpr size_t kLongestInteger = 30;
    if (const auto* view = std::get_if<std::wstring_view>(&arg.value))
        return Print(directive, L"ls", std::wstring(*view).c_str(), view->size() + 1);

    const auto asksFor = [&](std::wstring_view set) { return set.find(directive.conversion) != set.npos; };
    const std::wstring asked(1, directive.conversion);
    // A real number under an integer or text directive is printed with "%.15g", dropping the
    // directive's precision: 2.5 under "%d" gives "2.5", and 3.0 gives "3".
    const auto* real = std::get_if<double>(&arg.value);
    if (real && asksFor(L"diuxXs"))
        return Print({directive.flags, directive.width, 15}, L"g", *real, kLongestDouble);
    if (real)
        return Print(directive, asked, *real, kLongestDouble);

    // Whole numbers stay signed unless hexadecimal is asked for, so -1 under "%u" prints "-1".
    const long long whole = std::get<long long>(arg.value);
    if (asksFor(L"feEgG"))
        return Print(directive, asked, static_cast<double>(whole), kLongestDouble);
    return Print(directive, asksFor(L"xX") ? L"ll" + asked : L"lld", whole, kLongestInteger);
}

}  // namespace

std::wstring FormatArgs(std::wstring_view format, std::span<const FormatArg> args)
{
    constexpr std::wstring_view kConversions = L"diuxXfeEgGs";
    std::wstring text;
    size_t used = 0;
    for (size_t at = 0; at < format.size();) {
        const size_t start = at;
        if (format[at++] != L'%') {
            text += format[start];
            continue;
        }
        const Directive directive = ReadDirective(format, at);
        // A directive copied as it stands uses up no argument: "%d %q %d" with 1 and 2 gives "1 %q
        // 2". A lone '%' at the end has conversion 0 and is copied too.
        if (directive.conversion == L'%')
            text += L'%';
        else if (used < args.size() && kConversions.find(directive.conversion) != kConversions.npos)
            text += Convert(directive, args[used++]);
        else
            text += format.substr(start, at - start);
    }
    return text;
}

CString CString::Trimmed() const
{
    const size_t first = find_first_not_of(kBlanks);
    return first == npos ? std::wstring() : substr(first, find_last_not_of(kBlanks) - first + 1);
}

CString CString::Lowered() const
{
    CString lowered = *this;
    for (wchar_t& c : lowered)
        c = static_cast<wchar_t>(towlower_l(c, NeutralLocale()));
    return lowered;
}

int _wtoi(std::wstring_view text)
{
    // Saturates twice, first to long long and then to int: "99999999999" gives 2147483647.
    const long long value = wcstoll_l(std::wstring(text).c_str(), nullptr, 10, NeutralLocale());
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

double _wtof(std::wstring_view text)
{
    return wcstod_l(std::wstring(text).c_str(), nullptr, NeutralLocale());
}

bool ParseNumber(std::wstring_view text, long long& value)
{
    const CString digits = CString(text).Trimmed();
    wchar_t* end = nullptr;
    // `end` stops at the first character that is not part of the number, so "12 mm" is refused.
    // `value` is written even when the answer is false.
    value = wcstoll_l(digits.c_str(), &end, 10, NeutralLocale());
    return !digits.empty() && *end == 0;
}

bool ParseNumber(std::wstring_view text, double& value)
{
    const CString digits = CString(text).Trimmed();
    wchar_t* end = nullptr;
    value = wcstod_l(digits.c_str(), &end, NeutralLocale());
    // wcstod also accepts "inf" and "nan", and turns "1e999" into infinity; the last test refuses
    // all three.
    return !digits.empty() && *end == 0 && std::isfinite(value);
}
