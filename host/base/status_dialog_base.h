#pragma once

#include "common/mark_records.h"
#include "platform/dialog.h"

// A dialog that the host's multi-device status dialog can report to.
class CDlgRTSBase : public CDialogEx {
public:
    using CDialogEx::CDialogEx;

    virtual void UpdateStatus(const CString& /*devNo*/, const tagMarkerState&) {}
};
