#pragma once

#include "platform/wide_string.h"

constexpr int CP_ACP = 0;  // the ANSI code page: UTF-8 unless SetAnsiCodePage names another
constexpr int CP_UTF8 = 65001;

// False, with nothing changed, for a code page that this machine cannot convert.
bool SetAnsiCodePage(int codePage);

// Bytes that the code page lacks become U+FFFD, characters that it lacks '?'.
CString MultiByteToWideChar(int codePage, std::string_view bytes);
std::string WideCharToMultiByte(int codePage, std::wstring_view text);
