#pragma once

#include <array>

// How many card commands a job of several files takes, and where each file's begin. Its members are carried
// by the module.
class CCountMultiFileHW {
public:
    static constexpr unsigned kMostFiles = 8;

    CCountMultiFileHW();

    void Init();
    unsigned GetTotalCmdCount() const;
    unsigned GetFileCmdOffsetCount(unsigned file) const;  // 0 beyond kMostFiles

    std::array<unsigned, 3> m_headerCounts{};
    std::array<unsigned, kMostFiles> m_bodyCounts{}, m_trailerCounts{};
    unsigned m_nFileCount = 0;

private:
    unsigned CountBefore(unsigned file) const;
};
