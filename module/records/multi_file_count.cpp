#include "host/mark/multi_file_count.h"

#include <numeric>

CCountMultiFileHW::CCountMultiFileHW()
{
    Init();
}

void CCountMultiFileHW::Init()
{
    m_headerCounts = {0, 4, 2};
    m_bodyCounts.fill(0);
    m_trailerCounts.fill(3);
    m_nFileCount = 0;
}

unsigned CCountMultiFileHW::GetTotalCmdCount() const
{
    return CountBefore(kMostFiles);
}

unsigned CCountMultiFileHW::GetFileCmdOffsetCount(unsigned file) const
{
    if (file > kMostFiles)
        return 0;
    // The job's last file has no trailer.
    const bool pastLast = m_nFileCount != 0 && file >= m_nFileCount;
    return CountBefore(file) - (pastLast ? m_trailerCounts[m_nFileCount - 1] : 0);
}

unsigned CCountMultiFileHW::CountBefore(unsigned file) const
{
    unsigned count = std::reduce(m_headerCounts.begin(), m_headerCounts.end());
    for (unsigned i = 0; i < file; ++i)
        count += m_bodyCounts[i] + m_trailerCounts[i];
    return count;
}
