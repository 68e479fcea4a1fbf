#pragma once

#include "platform/window.h"

#include <optional>

enum : UINT {
    MB_OK = 0,
    MB_OKCANCEL = 1,
    MB_YESNOCANCEL = 3,
    MB_YESNO = 4,
    MB_TYPEMASK = 0x0F,
    MB_ICONERROR = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONMASK = 0xF0,
};

// Shows a box over the topmost window and waits for the answer; from any thread. An empty caption shows
// the application's title. The box can be found by its caption, and WM_CLOSE dismisses it.
int MessageBoxW(const CString& text, const CString& caption = {}, UINT style = MB_OK);

struct CFileDialog {
    enum Purpose { Open, Save };  // a file to open must exist; one to save need not

    Purpose purpose = Open;
    CString filter = {};  // "Label|*.a;*.b|Label|*.c||"
    CString defaultExtension = {};
    bool overwritePrompt = false;
    bool hideReadOnly = false;  // no "open as read-only" box; the chooser on Qt never has one

    // The full path, or nothing when the operator cancels.
    std::optional<CString> DoModal() const;
};

// The language of the layer's own texts: the buttons of a box and the data exchange's complaints.
enum class UiLanguage { English, Chinese };
void SetUiLanguage(UiLanguage language);
const wchar_t* InUiLanguage(const wchar_t* english, const wchar_t* chinese);

// The seam through which tests answer in the operator's place. It is called on the thread that asks.
class PromptAnswerer {
public:
    virtual ~PromptAnswerer() = default;
    // No answer lets the real box appear.
    virtual std::optional<int> AnswerBox(const CString& text, const CString& caption, UINT style) = 0;
    virtual std::optional<CString> ChooseFile(const CFileDialog& chooser) = 0;
};
void SetPromptAnswerer(PromptAnswerer* answerer);
