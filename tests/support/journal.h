#pragma once

#include "host/machine/machine.h"
#include "platform/prompts.h"

#include <deque>
#include <map>
#include <mutex>

struct Box {
    CString text, caption;
};

// Hears of the machine's events and of boxes: one call at a time, in the order in which they happened.
class Witness : public MachineObserver {
public:
    virtual void OnBox(const Box& box) = 0;
};

// Notes what the machine does and what the boxes say, and answers in the operator's place. From any thread.
class Journal : public MachineObserver, public PromptAnswerer {
public:
    void ReportTo(Witness& witness);  // in place of taking notes
    void QueueAnswer(int answer);
    void QueueFile(const CString& path);
    void ShowRealBoxes(bool show);

    std::vector<MachineEvent> Events(const CString& devNo) const;
    std::vector<Box> Boxes() const;
    std::vector<CFileDialog> Choosers() const;  // that have been opened
    void Forget();

    void OnMachineEvent(const CString& devNo, const MachineEvent& event) override;
    std::optional<int> AnswerBox(const CString& text, const CString& caption, UINT style) override;
    std::optional<CString> ChooseFile(const CFileDialog& chooser) override;

private:
    mutable std::mutex m_mutex;
    Witness* m_witness = nullptr;
    std::map<CString, std::vector<MachineEvent>> m_events;
    std::vector<Box> m_boxes;
    std::deque<int> m_answers;
    std::deque<CString> m_files;
    std::vector<CFileDialog> m_choosers;
    bool m_realBoxes = false;
};
