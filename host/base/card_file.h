#pragma once

#include "common/card_record.h"

#include <vector>

// config\QrdPar.cfg: the section "default" is the card of device 1, and each numbered section adds a device.

CString CardFilePath();
CString DeviceNumberOf(const tagQrdPar& card);

// Never empty. Defaults stand in for whatever is missing or impossible; `complaint` tells of the first fault.
std::vector<tagQrdPar> LoadCards(CString& complaint);

[[nodiscard]] bool SaveAxisRows(const std::vector<tagQrdPar>& cards, int index);
