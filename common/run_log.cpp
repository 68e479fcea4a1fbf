/*
 * Appends time-stamped lines to a log file in a folder named after the day, and from time to time
 * deletes the oldest day folders. The settings are read once, when the instance is made. One lock
 * covers the clock, the purge and the write, so lines from several threads stay whole and in order
 * of time. File-system errors are passed over, so a write that fails loses its line.
 */
#include "common/run_log.h"

#include "common/ini_file.h"
#include "platform/clock.h"
#include "platform/files.h"

#include <algorithm>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Indexed by the code in the settings. The numbers count day folders, not days: a day without a
// line has no folder and uses up nothing.
constexpr size_t kKeptDaysByCode[] = {1, 7, 30, 30, 99999};
constexpr int kKeepAll = 4;
constexpr std::time_t kSecondsADay = 86400;

fs::path LogFolder()
{
    return ToNativePath(GetModuleFolder() + L"Log");
}

// Real files or real folders, as `type` says: a link is neither.
std::vector<fs::path> ListEntries(const fs::path& folder, fs::file_type type)
{
    std::vector<fs::path> paths;
    std::error_code error;
    for (fs::directory_iterator each(folder, error), end; !error && each != end; each.increment(error))
        if (std::error_code ignored; each->symlink_status(ignored).type() == type)
            paths.push_back(each->path());
    std::ranges::sort(paths);
    return paths;
}

std::vector<fs::path> ListSubDirectories(const fs::path& folder)
{
    return ListEntries(folder, fs::file_type::directory);
}

std::vector<fs::path> ListFiles(const fs::path& folder)
{
    return ListEntries(folder, fs::file_type::regular);
}

void MakeDirectories(const fs::path& folder)
{
    std::error_code ignored;
    fs::create_directories(folder, ignored);
}

bool IsDayFolder(const fs::path& path)
{
    const std::string name = path.filename();
    return name.size() == 8 && name.find_first_not_of("0123456789") == name.npos;
}

}  // namespace

CRunLog::CRunLog()
{
    CIniFile settings(L"config\\KvoCAD.cfg", false);
    m_level = settings.GetInt(L"SYSPAR", L"ILOGLEVEL", 2);
    const int code = settings.GetInt(L"SYSPAR", L"ILOGLEAVEDAY", kKeepAll);
    // A code outside the table, such as -1 or 5, keeps everything, so that a bad setting deletes
    // no logs.
    m_keptDays = kKeptDaysByCode[code >= 0 && code < std::ssize(kKeptDaysByCode) ? code : kKeepAll];
}

CRunLog* CRunLog::Instance()
{
    static CRunLog log;
    return &log;
}

void CRunLog::WriteLine(const std::wstring& message)
{
    const std::lock_guard lock(m_mutex);
    const SYSTEMTIME now = GetLocalTime();
    const CString today = Format(L"%04d%02d%02d", now.wYear, now.wMonth, now.wDay);
    const CString stamp = Format(L"[%04d-%02d-%02d %02d:%02d:%02d.%03d]", now.wYear, now.wMonth, now.wDay,
                                 now.wHour, now.wMinute, now.wSecond, now.wMilliseconds);
    const fs::path folder = LogFolder() / ToNativePath(today);
    MakeDirectories(folder);
    PurgeOnceADay(today);
    std::ofstream(folder / "run.log", std::ios::app | std::ios::binary)
        << WStringToAnsi(stamp + message) << "\r\n";
}

void CRunLog::PurgeOnceADay(const CString& today)
{
    if (m_lastPurge) {
        if (_time64() - *m_lastPurge > kSecondsADay)
            m_lastPurge.reset();  // the next line purges
        return;
    }
    m_lastPurge = _time64();

    std::vector<fs::path> days = ListSubDirectories(LogFolder());
    std::erase_if(days, [](const fs::path& path) { return !IsDayFolder(path); });
    // The names sort by date, oldest first, so cutting the tail spares the newest: of 10 folders
    // with 7 kept, 3 stay listed for deletion. The min stops the unsigned difference from wrapping
    // when there are fewer.
    days.resize(days.size() - std::min(days.size(), m_keptDays));
    // Today's folder need not be the newest if the clock was set back.
    std::erase(days, LogFolder() / ToNativePath(today));
    for (const fs::path& day : days) {
        std::error_code ignored;
        for (const fs::path& file : ListFiles(day))
            fs::remove(file, ignored);
        // Takes only an empty folder: one that still holds a subfolder or a link stays.
        fs::remove(day, ignored);
    }
}
