/*
 * Keeps the correction table of a block grid in an INI-style .bcp file. Loading builds a complete
 * new table in Read and hands it over only if each value passes, so the caller never gets half a
 * file. Saving rewrites the section inside one Commit.
 */
#include "xytable/block/calibration.h"

#include "common/ini_file.h"
#include "frame/checks.h"
#include "host/base/lang.h"
#include "platform/files.h"
#include "platform/prompts.h"
#include "xytable/block/grid.h"

#include <cmath>

namespace {

constexpr wchar_t kSection[] = L"BLOCKPARAM";
constexpr wchar_t kCountX[] = L"BlkCountX", kCountY[] = L"BlkCountY", kRowCount[] = L"TotallCount";
constexpr wchar_t kExtension[] = L".bcp";

// Read and Write both walk this list, so a key and its field cannot drift apart. Row 0 has the
// keys OX0, OY0 and OA0.
constexpr std::pair<const wchar_t*, double tagBlockParamItem::*> kRowKeys[] = {
    {L"OX%d", &tagBlockParamItem::dOffsetX},
    {L"OY%d", &tagBlockParamItem::dOffsetY},
    {L"OA%d", &tagBlockParamItem::dAngle},
};

std::optional<tagBlockParam> Read(CIniFile& file)
{
    const int countX = file.GetInt(kSection, kCountX, 0), countY = file.GetInt(kSection, kCountY, 0);
    const int stored = file.GetInt(kSection, kRowCount, 0);
    // The product is taken as a double because 65536 by 65536 would overflow an int before the
    // comparison.
    if (countX < 0 || countY < 0 || double(countX) * countY > kMostBlocks || stored > kMostBlocks)
        return std::nullopt;

    tagBlockParam table = tagBlockParam::Zeros(countX, countY);
    // Rows missing from the file stay zero and surplus ones are ignored: a 2 by 3 grid with 4
    // stored rows gets zeros in its last two.
    for (int i = 0; i < std::min(stored, countX * countY); ++i) {
        for (const auto& [key, field] : kRowKeys) {
            table.rows[i].*field = file.GetFloat(kSection, Format(key, i), 0);
            if (!std::isfinite(table.rows[i].*field))
                return std::nullopt;
        }
    }
    return table;
}

void Write(CIniFile& file, const tagBlockParam& table)
{
    const int count = table.BlkCountX * table.BlkCountY;
    file.DeleteSection(kSection);
    file.WriteInt(kSection, kCountX, table.BlkCountX);
    file.WriteInt(kSection, kCountY, table.BlkCountY);
    file.WriteInt(kSection, kRowCount, count);
    // Without matching rows only the counts are written, which read back as a table of zeros.
    if (std::ssize(table.rows) != count)
        return;
    for (int i = 0; i < count; ++i)
        for (const auto& [key, field] : kRowKeys)
            file.WriteFloat(kSection, Format(key, i), static_cast<float>(table.rows[i].*field));
}

}  // namespace

tagBlockParam tagBlockParam::Zeros(int countX, int countY)
{
    return {countX, countY, std::vector<tagBlockParamItem>(countX * countY)};
}

bool LoadBlockParam(const CString& path, tagBlockParam& table)
{
    if (!FileExists(path))
        return true;
    CIniFile file(path, true);
    const auto read = Read(file);
    if (read)
        table = *read;
    else
        MessageBoxW(Format(Tr(L"IDS_BLK_PARAM_DAMAGED"), kMostBlocks), kError);
    return read.has_value();
}

bool SaveBlockParam(const CString& path, const tagBlockParam& table)
{
    if (path.empty())
        return false;
    CIniFile file(path, true);
    return file.Commit([&] { Write(file, table); });
}

std::optional<CString> CompleteBlockParamPath(const CString& path)
{
    const size_t separator = path.find_last_of(kPathSeparators);
    if (FileExists(path) || separator == path.npos)
        return path;
    // The separator stays on the folder, so that a file directly under the root is checked against
    // "/" and not an empty path.
    if (!FolderExists(path.substr(0, separator + 1))) {
        Refuse(L"IDS_CANNOT_OPEN_FILE", kTip);
        return std::nullopt;
    }
    return path.ends_with(kExtension) ? path : CString(path + kExtension);
}
