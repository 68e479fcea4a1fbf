#pragma once

#include "ruler/dialog.h"
#include "tests/support/operator.h"

#include <gmock/gmock.h>
#include <sstream>

using testing::ElementsAre;
using testing::IsEmpty;

// A ruler file from "KEY=value KEY=value ...", for its head and for each condition. Lines have no width and
// start at 0, unless the condition says otherwise.
inline std::string RulerFile(const std::string& head, const std::vector<std::string>& conditions = {})
{
    std::string text = "[CONDS]\n";
    const auto add = [&](const std::string& prefix, const std::string& entries) {
        std::istringstream words(entries);
        for (std::string entry; words >> entry;)
            text += prefix + entry + "\n";
    };
    add("", head + " CONDNUM=" + std::to_string(conditions.size()));
    for (size_t i = 0; i < conditions.size(); ++i)
        add("COND" + std::to_string(i) + "_", conditions[i] + " TICKLINEWIDTH=0 TICKPNTSTARTY=0");
    return text;
}

// A right triangle, 2 mm along X and 4 mm along Y.
inline constexpr char kTriangle[] = "IN;PU0,0;PD80,0,0,160,0,0;PU;";

class RulerTest : public testing::Test {
protected:
    using enum CDlgSupRuler::Control;

    void Begin()
    {
        op.Draw(R"({"kind": "polyline", "points": [[0, 0], [1, 1]]})");
        op.OpenMode("ruler");
    }

    void Load(const std::string& file)
    {
        op.ChooseFile(op.Home().Write("given.zrl", file));
        op.Click(kOpen);
    }

    void Begin(const std::string& head, const std::vector<std::string>& conditions)
    {
        Begin();
        Load(RulerFile(head, conditions));
    }

    void Run(int button = kMark)
    {
        op.Click(button);
        op.Wait();
    }

    // What the ruler in hand is, as a file.
    std::string Saved()
    {
        const std::string name = "saved" + std::to_string(++m_saves) + ".zrl";
        op.ChooseFile(op.Home().Path(name));
        op.Click(kSaveAs);
        return op.Home().Read(name);
    }

    CListCtrl List() { return {op.Dialog(), kConditions}; }

    Operator op;

private:
    int m_saves = 0;
};
