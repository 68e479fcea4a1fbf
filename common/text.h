#pragma once

#include "platform/wide_string.h"

#include <vector>

// The pieces between the separators, trimmed; empty ones are dropped.
void SplitString(const CString& source, std::vector<CString>& pieces, const CString& separator);

// As Format, cut to what a buffer of 2048 characters holds.
template <class... Args>
std::wstring FormatWString(std::wstring_view format, const Args&... args)
{
    return Format(format, args...).substr(0, 2047);
}

std::wstring DoubleToWString(double value);  // six significant digits
std::wstring Utf8ToWString(const std::string& text);
std::string WStringToAnsi(const std::wstring& text);

// Null gives null; the caller frees the result with delete[]. Without memory the process ends.
wchar_t* AnsiToWideAlloc(const char* text);
char* WideToAnsiAllocChecked(const wchar_t* text);
char* WideToAnsiAlloc(const wchar_t* text);
