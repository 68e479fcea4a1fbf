#pragma once

#include "common/text.h"

#include <ctime>
#include <mutex>
#include <optional>

// One line an event, in Log\YYYYMMDD\run.log under the module's folder. From any thread.
class CRunLog {
public:
    CRunLog();  // takes the level, and how many days to keep, from config\KvoCAD.cfg
    static CRunLog* Instance();

    template <class... Args>
    void Write(int level, std::wstring_view format, const Args&... args)
    {
        if (level <= m_level)
            WriteLine(FormatWString(format, args...));
    }

private:
    void WriteLine(const std::wstring& message);
    void PurgeOnceADay(const CString& today);

    std::mutex m_mutex;
    int m_level = 0;
    size_t m_keptDays = 0;
    std::optional<std::time_t> m_lastPurge;
};
