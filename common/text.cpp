/*
 * Splits strings at a separator and converts text between wide, UTF-8 and the ANSI code page of
 * the machine.
 */
#include "common/text.h"

#include "platform/code_page.h"
#include "platform/prompts.h"

#include <algorithm>
#include <cstdlib>

namespace {

template <class Char>
Char* AllocCopy(const std::basic_string<Char>& text, const wchar_t* lastWords)
{
    // Room for the terminator too, which c_str() supplies to the copy below. With nothrow, a lack
    // of memory comes back as null and ends the process here, with a box only if there are last
    // words.
    Char* copy = new (std::nothrow) Char[text.size() + 1];
    if (!copy) {
        if (lastWords)
            MessageBoxW(lastWords, L"error");
        std::exit(1);
    }
    std::copy_n(text.c_str(), text.size() + 1, copy);
    return copy;
}

}  // namespace

void SplitString(const CString& source, std::vector<CString>& pieces, const CString& separator)
{
    const CString text = source.Trimmed();
    pieces.clear();
    for (size_t at = 0; at < text.size();) {
        // An empty separator would be found everywhere without moving on, so the whole text is
        // then one piece.
        const size_t end = separator.empty() ? text.size() : std::min(text.find(separator, at), text.size());
        if (CString piece = CString(text.substr(at, end - at)).Trimmed(); !piece.empty())
            pieces.push_back(std::move(piece));
        // For "a, ,b" and a comma this goes 0, 2, 4, 6; the last is past the end and stops the
        // loop.
        at = end + separator.size();
    }
}

std::wstring DoubleToWString(double value)
{
    return Format(L"%g", value);
}

std::wstring Utf8ToWString(const std::string& text)
{
    return MultiByteToWideChar(CP_UTF8, text);
}

std::string WStringToAnsi(const std::wstring& text)
{
    return WideCharToMultiByte(CP_ACP, text);
}

wchar_t* AnsiToWideAlloc(const char* text)
{
    return text ? AllocCopy(MultiByteToWideChar(CP_ACP, text), L"申请内存异常") : nullptr;
}

char* WideToAnsiAllocChecked(const wchar_t* text)
{
    return text ? AllocCopy(WStringToAnsi(text), L"malloc error") : nullptr;
}

char* WideToAnsiAlloc(const wchar_t* text)
{
    return text ? AllocCopy(WStringToAnsi(text), nullptr) : nullptr;
}
