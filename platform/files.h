#pragma once

#include "platform/wide_string.h"

#include <filesystem>
#include <optional>

// Paths take '\' and '/' alike as separators.
constexpr std::wstring_view kPathSeparators = L"\\/";

std::filesystem::path ToNativePath(const CString& path);
CString FromNativePath(const std::filesystem::path& path);

// The folder that holds config\ and Log\, with its trailing separator. It is the program's own
// folder unless it is pointed elsewhere.
CString GetModuleFolder();
void SetModuleFolder(const CString& folder);

bool FileExists(const CString& path);
bool FolderExists(const CString& path);

// Nothing when the file is missing, is no plain file, cannot be read or is larger than `maxBytes`.
std::optional<std::string> ReadWholeFile(const CString& path, size_t maxBytes = 64 << 20);

// Writes beside the file, flushes and renames: whatever happens, the old or the new file is there whole.
[[nodiscard]] bool ReplaceFile(const CString& path, std::string_view bytes);
