#pragma once

#include "rotary/extended/dialog.h"
#include "tests/support/operator.h"
#include "tests/support/workpiece.h"

#include <gmock/gmock.h>

using enum CDlgRotExtMark::Control;
using testing::ElementsAre, testing::IsEmpty;

// 12 x 6 mm from the origin: at the defaults, strips of 5, 5 and 2 mm, at 159.15 pulses a millimetre.
constexpr char kFrame[] =
    R"({"kind": "polyline", "closed": true, "points": [[0, 0], [12, 0], [12, 6], [0, 6]]})";

class ExtendedTest : public testing::Test, protected Operator {
protected:
    void Settings(const std::string& entries) { SetSettings("ROTEXTMARK", entries); }
    CString DocId(const std::string& name = "drawing.kvd") const { return Home().Path(name); }
    void StoreLines(const std::string& entries, const std::string& name = "drawing.kvd")
    {
        SetSettings(ToNativePath(DocId(name)), entries);
    }

    void OpenOn(const std::string& shapes)
    {
        Draw(shapes);
        OpenMode("extended");
    }
    void Press(int button)
    {
        Click(button);
        Wait();
    }
    void WaitForPath(const CString& devNo = L"1")
    {
        WaitUntil([&] { return !Events<PathEvent>(devNo).empty(); });
    }

    CString Text(int id) { return (*this)[id].GetWindowText(); }
    bool IsEnabled(int id) { return (*this)[id].IsWindowEnabled(); }
    CBaseDoc& ActiveDoc()
    {
        return *Ui::Call([&] { return Host().Frame().GetActiveDoc(); });
    }
};
