#pragma once

#include "common/ini_file.h"
#include "host/mark/mark_mgr.h"

#include <vector>

constexpr wchar_t kMoveSection[] = L"MOVEMARK";

enum PlanAction { PASS_THROUGH, MARK_HERE };

struct tagMovePlanItem {
    float fX = 0, fY = 0;  // mm; negative on an axis that homes the other way
    int nMark = PASS_THROUGH;
    int nTimes = 1;
    CString strFile;  // the drawing, or empty

    bool MarksHere() const { return nMark != PASS_THROUGH && nTimes > 0; }
    bool operator==(const tagMovePlanItem&) const = default;
};

struct tagMovePlan {
    CString strPlanName;
    std::vector<tagMovePlanItem> vecItems;

    bool operator==(const tagMovePlan&) const = default;
};

// The id that the host gives the document in that file, however the path is spelled.
CString DocIdOf(const CString& path);
// The document of the run that holds the position's drawing; null when the run lacks it.
const tagDocShape* DrawingOf(const tagMovePlanItem& item, const std::vector<tagDocShape>& docs);
// The path as a list shows it: the bare name, unless it is short anyway.
CString ShortFileName(const CString& path);

// False for a name or path that would come apart in the settings file.
bool IsStorable(const CString& text);

// Damaged positions are left out.
std::vector<tagMovePlan> ReadPlans(CIniFile& file);
// Keys beyond the lists' ends stay in the file, unread.
void WritePlans(CIniFile& file, const std::vector<tagMovePlan>& plans);
void DeletePlanKeys(CIniFile& file, int index, const tagMovePlan& plan);
