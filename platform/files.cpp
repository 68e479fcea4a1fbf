#include "platform/files.h"

#include "platform/code_page.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::mutex g_folderMutex;
CString g_moduleFolder;

bool WriteAndFlush(const fs::path& path, std::string_view bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "wbx");
    if (!file)
        return false;
    const bool written = (bytes.empty() || std::fwrite(bytes.data(), bytes.size(), 1, file) == 1) &&
                         std::fflush(file) == 0 && fsync(fileno(file)) == 0;
    return std::fclose(file) == 0 && written;
}

constexpr std::string_view kSavingMark = ".saving";

// Beside the file, in a name of its own for each thread of each process.
fs::path SavingPath(const fs::path& target)
{
    return target.native() + std::string(kSavingMark) + std::to_string(getpid()) + "-" +
           std::to_string(gettid());
}

// A process that ends while it saves leaves its half-written file behind; the next save clears it away.
void RemoveLeftovers(const fs::path& target)
{
    std::error_code error;
    const std::string prefix = target.filename().native() + std::string(kSavingMark);
    for (const fs::directory_entry& entry : fs::directory_iterator(target.parent_path(), error)) {
        const std::string name = entry.path().filename();
        if (!name.starts_with(prefix))
            continue;
        int pid = 0;
        const char* digits = name.data() + prefix.size();
        const auto [end, failure] = std::from_chars(digits, name.data() + name.size(), pid);
        if (failure == std::errc() && end != digits && *end == '-' && pid > 0 && kill(pid, 0) != 0 &&
            errno == ESRCH)
            fs::remove(entry.path(), error);
    }
}

}  // namespace

fs::path ToNativePath(const CString& path)
{
    std::string bytes = WideCharToMultiByte(CP_UTF8, path);
    std::ranges::replace(bytes, '\\', '/');
    return bytes;
}

CString FromNativePath(const fs::path& path)
{
    return MultiByteToWideChar(CP_UTF8, path.native());
}

CString GetModuleFolder()
{
    const std::lock_guard lock(g_folderMutex);
    if (g_moduleFolder.empty()) {
        std::error_code ignored;
        g_moduleFolder = FromNativePath(fs::read_symlink("/proc/self/exe", ignored).parent_path() / "");
    }
    return g_moduleFolder;
}

void SetModuleFolder(const CString& folder)
{
    std::error_code ignored;
    const std::lock_guard lock(g_folderMutex);
    g_moduleFolder = FromNativePath(fs::absolute(ToNativePath(folder), ignored).lexically_normal() / "");
}

bool FileExists(const CString& path)
{
    std::error_code ignored;
    return fs::is_regular_file(ToNativePath(path), ignored);
}

bool FolderExists(const CString& path)
{
    std::error_code ignored;
    return fs::is_directory(ToNativePath(path), ignored);
}

std::optional<std::string> ReadWholeFile(const CString& path, size_t maxBytes)
{
    std::error_code error;
    const fs::path native = ToNativePath(path);
    const auto size = fs::file_size(native, error);
    if (error || size > maxBytes)
        return std::nullopt;

    std::string bytes(size, 0);
    if (!std::ifstream(native, std::ios::binary).read(bytes.data(), static_cast<std::streamsize>(size)))
        return std::nullopt;
    return bytes;
}

bool ReplaceFile(const CString& path, std::string_view bytes)
{
    std::error_code error;
    // Through a link to the file itself, so that the link stays a link.
    const fs::path target = fs::weakly_canonical(ToNativePath(path), error);
    if (error || !target.has_filename())
        return false;
    const fs::file_status old = fs::status(target, error);
    if (fs::exists(old) && (!fs::is_regular_file(old) || access(target.c_str(), W_OK) != 0))
        return false;

    RemoveLeftovers(target);
    const fs::path beside = SavingPath(target);
    fs::remove(beside, error);
    if (WriteAndFlush(beside, bytes)) {
        if (fs::exists(old))
            fs::permissions(beside, old.permissions(), error);
        fs::rename(beside, target, error);
        if (!error)
            return true;
    }
    fs::remove(beside, error);
    return false;
}
