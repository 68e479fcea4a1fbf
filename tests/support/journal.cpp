/*
 * Keeps notes of machine events, boxes and file choosers, and answers boxes and choosers from
 * queues filled beforehand. One mutex guards all the members, as calls may come from different
 * threads, and the getters return copies. With a witness set, events and boxes go to it instead of
 * into the notes. That call is made with the mutex held, so a witness must not call back into the
 * journal.
 */
#include "tests/support/journal.h"

#include "platform/files.h"

namespace {

template <class Value>
std::optional<Value> TakeFirst(std::deque<Value>& queue)
{
    if (queue.empty())
        return std::nullopt;
    const Value first = queue.front();
    queue.pop_front();
    return first;
}

// The button that a person who means `answer` would press on a box of that type.
int ButtonFor(int answer, UINT type)
{
    if (answer == IDOK || answer == IDYES)
        return type == MB_OKCANCEL ? IDOK : IDYES;
    // An MB_YESNO box has no Cancel button, so IDCANCEL becomes IDNO there; on MB_YESNOCANCEL both
    // IDNO and IDCANCEL stay as they are.
    return type == MB_OKCANCEL ? IDCANCEL : type == MB_YESNO ? IDNO : answer;
}

}  // namespace

void Journal::ReportTo(Witness& witness)
{
    const std::lock_guard lock(m_mutex);
    m_witness = &witness;
}

void Journal::QueueAnswer(int answer)
{
    const std::lock_guard lock(m_mutex);
    m_answers.push_back(answer);
}

void Journal::QueueFile(const CString& path)
{
    const std::lock_guard lock(m_mutex);
    m_files.push_back(path);
}

void Journal::ShowRealBoxes(bool show)
{
    const std::lock_guard lock(m_mutex);
    m_realBoxes = show;
}

std::vector<MachineEvent> Journal::Events(const CString& devNo) const
{
    const std::lock_guard lock(m_mutex);
    const auto found = m_events.find(devNo);
    return found == m_events.end() ? std::vector<MachineEvent>() : found->second;
}

std::vector<Box> Journal::Boxes() const
{
    const std::lock_guard lock(m_mutex);
    return m_boxes;
}

std::vector<CFileDialog> Journal::Choosers() const
{
    const std::lock_guard lock(m_mutex);
    return m_choosers;
}

// Queued answers and files, the witness and the choice of real boxes all stay in force.
void Journal::Forget()
{
    const std::lock_guard lock(m_mutex);
    m_events.clear();
    m_boxes.clear();
    m_choosers.clear();
}

void Journal::OnMachineEvent(const CString& devNo, const MachineEvent& event)
{
    const std::lock_guard lock(m_mutex);
    if (m_witness)
        m_witness->OnMachineEvent(devNo, event);
    else
        m_events[devNo].push_back(event);
}

std::optional<int> Journal::AnswerBox(const CString& text, const CString& caption, UINT style)
{
    const std::lock_guard lock(m_mutex);
    if (m_witness)
        m_witness->OnBox({text, caption});
    else
        m_boxes.push_back({text, caption});

    if (m_realBoxes)
        return std::nullopt;
    // An MB_OK box uses up no queued answer. On an MB_YESNO box a queued IDOK gives IDYES, and an
    // empty queue gives IDNO.
    const UINT type = style & MB_TYPEMASK;
    return type == MB_OK ? IDOK : ButtonFor(TakeFirst(m_answers).value_or(IDCANCEL), type);
}

std::optional<CString> Journal::ChooseFile(const CFileDialog& chooser)
{
    const std::lock_guard lock(m_mutex);
    m_choosers.push_back(chooser);
    const std::optional<CString> path = TakeFirst(m_files);
    if (!path || ToNativePath(*path).has_extension())
        return path;
    // With the default extension "kvd", "plan" becomes "plan.kvd"; "plan.v2" already counts as
    // having one.
    return FromNativePath(ToNativePath(*path).replace_extension(ToNativePath(chooser.defaultExtension)));
}
