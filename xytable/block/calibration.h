#pragma once

#include "platform/wide_string.h"

#include <optional>
#include <vector>

struct tagBlockParamItem {
    double dOffsetX = 0, dOffsetY = 0;  // mm
    double dAngle = 0;                  // degrees, counter-clockwise

    bool operator==(const tagBlockParamItem&) const = default;
};

// The corrections for the blocks of one grid, in reading order.
struct tagBlockParam {
    int BlkCountX = 0, BlkCountY = 0;
    std::vector<tagBlockParamItem> rows;

    static tagBlockParam Zeros(int countX, int countY);
    tagBlockParamItem Row(size_t index) const
    {
        return index < rows.size() ? rows[index] : tagBlockParamItem();
    }
};

// Reads a .bcp file; rows that it lacks are zero. Without a file the table stays as it is. So it does, after
// a message and with the result false, when the file is damaged.
bool LoadBlockParam(const CString& path, tagBlockParam& table);
// On failure the old file stays whole.
[[nodiscard]] bool SaveBlockParam(const CString& path, const tagBlockParam& table);

// Gives a file that is yet to be made its extension. Nothing, after a message, when its folder is missing.
std::optional<CString> CompleteBlockParamPath(const CString& path);
