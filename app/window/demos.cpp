/*
 * Finds the demo drawing of a mode by its name, and opens the demo ruler by sending the dialog its
 * open command with the file chooser answered in advance.
 */
#include "app/window/demos.h"

#include "platform/files.h"
#include "ruler/dialog.h"

namespace {

// Answers file choosers for as long as it lives.
class FileChoice : public PromptAnswerer {
public:
    explicit FileChoice(CString path) : m_path(std::move(path)) { SetPromptAnswerer(this); }
    // Leaves no answerer behind, not even one that was set before, so two of them must not
    // overlap.
    ~FileChoice() override { SetPromptAnswerer(nullptr); }

    std::optional<int> AnswerBox(const CString&, const CString&, UINT) override { return std::nullopt; }
    std::optional<CString> ChooseFile(const CFileDialog&) override { return m_path; }

private:
    CString m_path;
};

}  // namespace

CString DemoDrawing(const Mode& mode)
{
    return GetModuleFolder() + CString(mode.name.begin(), mode.name.end()) + L".kvd";
}

void OpenDemoRuler(CModeDialog& dialog)
{
    const CString path = GetModuleFolder() + L"rulers/rule-150mm.zrl";
    if (dynamic_cast<CDlgSupRuler*>(&dialog) && FileExists(path)) {
        // SendMessageW returns once the command is handled, so the choice is still in place when
        // the chooser asks.
        const FileChoice choice(path);
        dialog.SendMessageW(WM_COMMAND, CDlgSupRuler::kOpen);
    }
}
