#include "tests/support/drive/script.h"

#include "platform/code_page.h"

#include <climits>
#include <thread>
#include <utility>

namespace {

constexpr const wchar_t* kBlanks = L" \t";

// One line of a script, read from left to right.
class Words {
public:
    explicit Words(CString line) : m_rest(std::move(line)) {}

    CString Word()
    {
        m_rest.erase(0, m_rest.find_first_not_of(kBlanks));
        if (m_rest.empty())
            throw OperatorError("the line ends too soon");
        const CString word = m_rest.substr(0, m_rest.find_first_of(kBlanks));
        m_rest.erase(0, word.size() + 1);
        return word;
    }

    int Number(int highest = INT_MAX)
    {
        const CString word = Word();
        long long number = 0;
        if (!ParseNumber(word, number) || number < 0 || number > highest)
            throw OperatorError(Format(L"%s is not a number from 0 to %d", word, highest));
        return static_cast<int>(number);
    }

    template <class Value>
    Value OneOf(std::initializer_list<std::pair<const wchar_t*, Value>> choices)
    {
        const CString word = Word();
        CString names;
        for (const auto& [name, value] : choices) {
            if (word.EqualsNoCase(name))
                return value;
            names.append(names.empty() ? L"" : L", ").append(name);
        }
        throw OperatorError(Format(L"%s is none of %s", word, names));
    }

    CString Text() { return std::exchange(m_rest, {}); }

    // Counts from the working directory.
    CString File()
    {
        const CString name = Text().Trimmed();
        if (name.empty())
            throw OperatorError("the line names no file");
        return FromNativePath(std::filesystem::absolute(ToNativePath(name)));
    }

    void End() const
    {
        if (!m_rest.Trimmed().empty())
            throw OperatorError(L"too much on the line: " + m_rest.Trimmed());
    }

private:
    CString m_rest;
};

using Step = std::function<void()>;

// The whole line is read before any of it is carried out.
Step ReadStep(Words& words, Operator& person, Printer& printer)
{
    const CString command = words.Word();
    if (command == L"open")
        return [&, file = words.File()] { person.Open(file); };
    if (command == L"assoc")
        return [&, device = words.Word()] { person.Associate(device); };
    if (command == L"mode")
        return [&, mode = words.Word()] { person.OpenMode(WideCharToMultiByte(CP_UTF8, mode)); };
    if (command == L"click")
        return [&, id = words.Number()] { person.Click(id); };
    if (command == L"type") {
        const int id = words.Number();
        return [&, id, text = words.Text()] { person.Type(id, text); };
    }
    if (command == L"select") {
        const int id = words.Number(), index = words.Number();
        return [&, id, index] { person.Select(id, index); };
    }
    if (command == L"key") {
        const auto key = words.OneOf<WPARAM>({{L"F1", VK_F1},
                                              {L"F2", VK_F2},
                                              {L"F3", VK_F3},
                                              {L"F5", VK_F5},
                                              {L"Esc", VK_ESCAPE},
                                              {L"Enter", VK_RETURN}});
        return [&, key] { person.Key(key); };
    }
    if (command == L"close")
        return [&] { person.Close(); };
    if (command == L"answer") {
        const int answer =
            words.OneOf<int>({{L"ok", IDOK}, {L"cancel", IDCANCEL}, {L"yes", IDYES}, {L"no", IDNO}});
        return [&, answer] { person.Answer(answer); };
    }
    if (command == L"file")
        return [&, file = words.File()] { person.ChooseFile(file); };
    if (command == L"input") {
        const CString device = words.Word();
        return [&, device, levels = words.Number(UCHAR_MAX)] { person.SetInputs(levels, device); };
    }
    if (command == L"door") {
        const CString device = words.Word();
        const bool open = words.OneOf<bool>({{L"open", true}, {L"closed", false}});
        return [&, device, open] { person.Machine(device).SetDoorOpen(open); };
    }
    if (command == L"limit") {
        const CString device = words.Word();
        const int axis = words.Number(kAxisCount - 1);
        const bool tripped = words.OneOf<bool>({{L"on", true}, {L"off", false}});
        return [&, device, axis, tripped] { person.Machine(device).SetLimitSwitch(axis, tripped); };
    }
    if (command == L"wait")
        return [&] { person.Wait(); };
    if (command == L"sleep")
        return [ms = words.Number()] { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
    if (command == L"show")
        return [&, id = words.Number()] { printer.Show(person[id]); };
    if (command == L"shot")
        return [&, file = words.File()] { person.Screenshot(file); };
    throw OperatorError(L"there is no command " + command);
}

}  // namespace

void CarryOut(const CString& line, Operator& person, Printer& printer)
{
    if (line.Trimmed().empty() || line.Trimmed().starts_with(L'#'))
        return;
    Words words(line);
    const Step step = ReadStep(words, person, printer);
    words.End();
    step();
}
