#include "frame/run_texts.h"

#include "host/base/lang.h"

CString GetMarkStateText(int state)
{
    switch (state) {
    case MARK_INVALID: return L"无效状态";
    case MARK_PREPARING: return L"准备中，等待标刻...";
    case MARK_MARKING: return Tr(L"IDS_MARKING");
    case MARK_PAUSED: return L"已暂停";
    case MARK_FINISHED: return Tr(L"IDS_MARK_FINISH");
    case MARK_CANCELLED: return L"已取消";
    case MARK_FAILED: return L"标刻过程中出现异常";
    default: return {};
    }
}

CString FormatElapsed(DWORD ms)
{
    return Format(L"%02d:%02d:%02d.%03d", ms / 3600000, ms / 60000 % 60, ms / 1000 % 60, ms % 1000);
}
