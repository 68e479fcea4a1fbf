#include "host/machine/run_pacer.h"

namespace {

constexpr std::chrono::milliseconds kRest{20};
constexpr int kMostCommandsBetweenRests = 250;

size_t Hash(const tagPathData& path)
{
    size_t hash = 0;
    for (const Polyline& line : path.lines) {
        const std::string_view bytes(reinterpret_cast<const char*>(line.data()),
                                     line.size() * sizeof(tagPOINTF));
        hash = hash * 31 + std::hash<std::string_view>()(bytes);
    }
    return hash;
}

}  // namespace

void RunPacer::BeforeRedPath(const tagPathData& path)
{
    const size_t hash = Hash(path);
    if (m_shown.contains(hash))
        EndPass();
    m_shown.insert(hash);
}

void RunPacer::AfterCommand()
{
    if (++m_commands >= kMostCommandsBetweenRests)
        EndPass();
}

void RunPacer::EndPass()
{
    m_commands = 0;
    m_shown.clear();
    if (m_endless)
        m_device.Rest(kRest);
}
