#pragma once

#include "host/base/lang.h"
#include "host/stand_in_host.h"
#include "platform/dialog.h"
#include "platform/ui_thread.h"
#include "tests/support/gestures.h"
#include "tests/support/journal.h"
#include "tests/support/temp_folder.h"

class CModeDialog;

// Works the real dialogs on the stand-in host with real key and mouse events, and notes what the machine
// does. Every action goes to the topmost dialog and returns once that is idle or has opened another; one that
// a person could not carry out throws OperatorError. One at a time, and not on the UI thread.
class Operator {
public:
    Operator();  // on a fresh home folder
    explicit Operator(const CString& home);
    ~Operator();  // closes open dialogs by their close box

    // Setting up. The host starts with the first action, so these come before it.
    const TempFolder& Home() const { return m_freshHome.value(); }
    void UseDemo();                        // copies demo/ into the home folder
    void SetLanguage(CLang::Table table);  // at first every key shows as itself
    // "KEY=value KEY=value ...", added to a section of QrdPar.cfg, DlgPar.cfg or KvoCAD.cfg.
    void SetCard(const std::string& entries, const std::string& section = "default");
    void SetSettings(const std::string& section, const std::string& entries);
    void SetHostSettings(const std::string& section, const std::string& entries);
    void ReportTo(Witness& witness) { m_journal.ReportTo(witness); }  // in place of noting what happens

    void Open(const CString& path);  // a relative path counts from the home folder
    void Draw(const std::string& shapes,
              const std::string& name = "drawing.kvd");  // writes {"shapes": [...]}, opens it
    void Associate(const CString& devNo);
    void OpenMode(const std::string& mode);

    void Click(int id);
    void Type(int id, const CString& text);  // replaces the text key by key and leaves the field
    void Select(int id, int index);          // an entry of a combo or a row of a list
    void DoubleClickRow(int id, int row);
    void TypeInCell(int id, int row, int column, const CString& text);  // numbered as CGridCtrl does
    void Key(WPARAM key);
    void Close();
    void Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    // On a canvas, in its own pixels.
    enum Button { Left, Middle, Right };
    void MouseDown(int id, Button button, CPoint at);
    void MouseUp(int id, Button button, CPoint at);
    void MouseMove(int id, CPoint to);
    void DoubleClick(int id, Button button, CPoint at);
    void Wheel(int id, CPoint at, int notches, UINT keys = 0);

    void Answer(int answer);               // to the next box that offers a choice
    void ChooseFile(const CString& path);  // for the next file chooser
    void ShowRealBoxes(bool show);         // boxes then stay open until they get WM_CLOSE

    Device& Machine(const CString& devNo = L"1");
    void SetInputs(int levels, const CString& devNo = L"1");  // and lets a watching dialog see them
    StandInHost& Host();                                      // use it inside Ui::Call

    void Wait();  // until no run or move is under way and the dialog shows that
    void WaitUntil(const std::function<bool()>& done);  // both throw after 60 s

    CDialogEx& Dialog();  // the topmost
    bool IsDialogOpen();
    CControl operator[](int id);  // throws for a number that the dialog does not have
    void Screenshot(const CString& path);

    // What has happened since the start, or since Forget.
    template <class Event>
    std::vector<Event> Events(const CString& devNo = L"1") const
    {
        std::vector<Event> events;
        for (const MachineEvent& event : AllEvents(devNo))
            if (const auto* wanted = std::get_if<Event>(&event))
                events.push_back(*wanted);
        return events;
    }
    std::vector<MachineEvent> AllEvents(const CString& devNo = L"1") const;
    std::vector<double> Turns(int axis = 0,
                              const CString& devNo = L"1") const;  // signed: flag 0 counts up; no homing
    std::vector<int> EndStates(const CString& devNo = L"1") const;
    std::vector<Box> Boxes() const;
    std::vector<CString> BoxTexts() const;
    std::vector<CFileDialog> Choosers() const;
    void Forget();

    CString Stored(const CString& section,
                   const CString& key) const;  // in DlgPar.cfg on the disk; empty: none

private:
    void MoveIn(const CString& home);
    CString FullPath(const CString& path) const;
    void Configure(const CString& file, const std::string& section, const std::string& entries);
    void Act(std::function<void()> action);
    void ActOnMainWindow(std::function<void(StandInHost&)> action);
    void Settle();
    void CloseEverything();

    std::optional<TempFolder> m_freshHome;
    CString m_home;
    Journal m_journal;
    std::unique_ptr<StandInHost> m_host;
    CModeDialog* m_mode = nullptr;  // while one is open; UI thread only
};
