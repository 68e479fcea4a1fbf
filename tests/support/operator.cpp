/*
 * Turns the calls of a test thread into work on the UI thread and waits for its effect. An action
 * goes through Act, which starts the host if need be, posts the gesture and lets Settle poll until
 * the UI is idle or a box is open; a refusal is carried back and thrown to the caller. Settings
 * must be written before the host starts, and Configure enforces that. The journal answers boxes
 * and choosers, so an answer is queued before the action that needs it. The destructor closes the
 * dialogs first, while the host and the journal still exist.
 */
#include "tests/support/operator.h"

#include "app/modes.h"
#include "common/ini_file.h"
#include "common/text.h"
#include "platform/code_page.h"
#include "platform/qt/application.h"

#include <QApplication>
#include <QMessageBox>
#include <thread>

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;  // real time: the platform's clock jumps over skipped pauses

// WaitUntil names this figure in its error text, so the two change together.
constexpr auto kPatience = 60s;
constexpr auto kGlance = 300ms;  // a few ticks of any dialog's timer
constexpr int kSettlingRounds = 4;
constexpr const wchar_t* kSettingsFile = L"config\\DlgPar.cfg";

QMessageBox* OpenBox()
{
    return qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
}

// A word without '=' belongs to the value before it.
std::vector<std::pair<CString, CString>> ParseEntries(const std::string& text)
{
    std::vector<CString> words;
    SplitString(Utf8ToWString(text), words, L" ");
    std::vector<std::pair<CString, CString>> entries;
    // "A=1 B=two words" gives A with "1" and B with "two words". Only the first '=' of a word
    // divides it, so "A=b=c" gives A with "b=c". Words before the first key are dropped.
    for (const CString& word : words) {
        if (const size_t equals = word.find(L'='); equals != word.npos)
            entries.emplace_back(word.substr(0, equals), word.substr(equals + 1));
        else if (!entries.empty())
            entries.back().second += L' ' + word;
    }
    return entries;
}

void WriteFile(const CString& path, std::string_view bytes)
{
    fs::create_directories(ToNativePath(path).parent_path());
    std::ofstream(ToNativePath(path), std::ios::binary) << bytes;
}

Qt::MouseButton QtButton(Operator::Button button)
{
    // Indexed by the enum's value, so this order has to match that of Operator::Button.
    return std::array{Qt::LeftButton, Qt::MiddleButton, Qt::RightButton}[button];
}

}  // namespace

Operator::Operator()
{
    MoveIn(m_freshHome.emplace().Path());
}

// Here m_freshHome stays empty, so Home() throws std::bad_optional_access.
Operator::Operator(const CString& home)
{
    MoveIn(home);
}

Operator::~Operator()
{
    CloseEverything();
    // The host was made on the UI thread and goes there too. The answerer is withdrawn only after
    // that, so it is still in place while the host shuts down, and before the journal, a member of
    // this object, is destroyed.
    Ui::Call([this] { m_host.reset(); });
    SetPromptAnswerer(nullptr);
}

void Operator::MoveIn(const CString& home)
{
    SetModuleFolder(home);
    m_home = GetModuleFolder();
    SetLanguage(CLang::Table::Keys);
    SetPromptAnswerer(&m_journal);
}

void Operator::CloseEverything()
{
    // Questions that come up while closing must be answered by the journal, with Cancel once its
    // queue is empty; a real box would stay open and block the dialogs under it.
    ShowRealBoxes(false);
    while (Ui::Call([] { return OpenBox() && OpenBox()->close(); }))
        Settle();

    while (IsDialogOpen()) {
        // The handle tells whether Close had any effect: if the same window is still on top, it is
        // ended by force. If another one is there, the loop starts afresh with that, so stacked
        // dialogs go from the top down.
        const HWND window = Dialog().GetSafeHwnd();
        Close();
        // One that refuses, or whose question was answered with Cancel, has to go all the same.
        if (IsDialogOpen() && Dialog().GetSafeHwnd() == window) {
            Act([this] {
                m_host->Frame().m_pMarkMgr->EmergenyStop({});
                Dialog().EndDialog(IDCANCEL);
            });
        }
    }
}

CString Operator::FullPath(const CString& path) const
{
    // An absolute path replaces the home folder in this join, so it comes out unchanged.
    return FromNativePath(ToNativePath(m_home) / ToNativePath(path));
}

// Files of the same name are overwritten, so a setting written earlier to a file that the demo
// also has would be lost: call this before SetCard, SetSettings and SetHostSettings.
void Operator::UseDemo()
{
    const fs::path home = ToNativePath(m_home).parent_path();
    fs::copy(TARN_SOURCE_DIR "/demo", home,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    if (const auto settings = ReadWholeFile(FullPath(kSettingsFile))) {
        const QByteArray filledIn = QByteArray::fromStdString(*settings).replace("@HOME@", home.c_str());
        WriteFile(FullPath(kSettingsFile), filledIn.toStdString());
    }
}

void Operator::SetLanguage(CLang::Table table)
{
    CLang::Instance()->Select(table);
}

void Operator::SetCard(const std::string& entries, const std::string& section)
{
    // A section without a key would not be saved, and its device would be missing.
    Configure(L"config\\QrdPar.cfg", section, "FITTED=1 " + entries);
}

void Operator::SetSettings(const std::string& section, const std::string& entries)
{
    Configure(kSettingsFile, section, entries);
}

void Operator::SetHostSettings(const std::string& section, const std::string& entries)
{
    Configure(L"config\\KvoCAD.cfg", section, entries);
}

void Operator::Configure(const CString& name, const std::string& section, const std::string& entries)
{
    if (m_host)
        throw std::logic_error("the host has started: set its files up before the first action");
    // Only a missing file gets this empty frame; what an existing one holds is left for the
    // entries to be added to.
    if (!FileExists(FullPath(name)))
        WriteFile(FullPath(name), "[FileBegin]\r\n[FileEnd]\r\n");

    CIniFile file(name, false);
    for (const auto& [key, value] : ParseEntries(entries))
        file.WriteString(Utf8ToWString(section), key, value);
    file.Save();
}

// The first call makes the host, later ones return the same. It is also called from inside
// Ui::Call, by Machine.
StandInHost& Operator::Host()
{
    Ui::Call([this] {
        if (m_host)
            return;
        m_host = std::make_unique<StandInHost>(m_home, Pace::Instant, &m_journal);
        // The style has no button bits, which makes it an MB_OK box: the journal notes the
        // complaint and uses up no queued answer.
        if (!m_host->CardFileComplaint().empty())
            MessageBoxW(m_host->CardFileComplaint(), {}, MB_ICONERROR);
    });
    return *m_host;
}

Device& Operator::Machine(const CString& devNo)
{
    Device* device = Ui::Call([&] { return Host().FindDevice(devNo); });
    if (!device)
        throw OperatorError(L"there is no device " + devNo);
    return *device;
}

// An action that opens a dialog outlives this call, so it must own all that it uses.
void Operator::Act(std::function<void()> action)
{
    // Starting the host here lets the actions use m_host without a check, and closes the time for
    // Configure.
    Host();
    // Without an active window no control has the focus, and none can lose it.
    Ui::Call([] {
        if (QWidget* dialog = TopDialogWidget(); dialog && !OpenBox())
            QApplication::setActiveWindow(dialog);
    });

    // Shared, because an action that opens a dialog may end long after this call has returned, and
    // still needs somewhere to put its refusal.
    const auto refusal = std::make_shared<std::optional<std::string>>();
    // Posted and not called: Ui::Call would wait for the action to end, and one that opens a modal
    // dialog ends only when that is closed, by a later call from this same thread.
    Ui::Post([action = std::move(action), refusal] {
        try {
            action();
        } catch (const OperatorError& error) {
            *refusal = error.what();
        }
    });
    Settle();
    if (const auto reason = Ui::Call([&] { return *refusal; }))
        throw OperatorError(*reason);
}

void Operator::ActOnMainWindow(std::function<void(StandInHost&)> action)
{
    if (IsDialogOpen())
        throw OperatorError("a dialog is still open");
    // m_host may still be null at this point. It is read only when the action runs, after Act has
    // called Host().
    Act([this, action = std::move(action)] { action(*m_host); });
}

// Several rounds, because a handler may post a message whose handler posts another.
void Operator::Settle()
{
    for (int round = 0; round < kSettlingRounds; ++round)
        WaitUntil([] { return Ui::Call([] { return IsUiIdle() || OpenBox(); }); });
}

void Operator::Open(const CString& path)
{
    ActOnMainWindow([path = FullPath(path)](StandInHost& host) {
        if (CString error; !host.Open(path, error))
            throw OperatorError(error);
    });
}

// The shapes go into the file as they are, already in JSON and separated by commas. A second
// drawing of the same name replaces the first on the disk.
void Operator::Draw(const std::string& shapes, const std::string& name)
{
    WriteFile(FullPath(Utf8ToWString(name)), R"({"shapes": [)" + shapes + "]}");
    Open(Utf8ToWString(name));
}

void Operator::Associate(const CString& devNo)
{
    // Throws for an unknown device before the drawing is touched.
    Machine(devNo);
    ActOnMainWindow([devNo](StandInHost& host) {
        if (!host.MoveActiveDocTo(devNo))
            throw OperatorError("no drawing is open");
    });
}

void Operator::OpenMode(const std::string& name)
{
    const Mode* mode = FindMode(name);
    if (!mode)
        throw OperatorError("there is no mode " + name);
    ActOnMainWindow([this, mode](StandInHost& host) {
        if (mode->needsDocument && !host.Frame().GetActiveDoc())
            throw OperatorError("no drawing is open");
        const std::unique_ptr<CModeDialog> dialog = mode->create(host);
        // DoModal blocks this action while the dialog is open, and m_mode lets SetInputs and Wait
        // ask the dialog about its state meanwhile. It is cleared before the unique_ptr destroys
        // the dialog, so neither can meet a dangling pointer.
        m_mode = dialog.get();
        dialog->DoModal();
        m_mode = nullptr;
    });
}

void Operator::Click(int id)
{
    Act([=] { Gesture::Click(id); });
}

void Operator::Type(int id, const CString& text)
{
    Act([=] { Gesture::Type(id, text); });
}

void Operator::Select(int id, int index)
{
    Act([=] { Gesture::Select(id, index); });
}

void Operator::DoubleClickRow(int id, int row)
{
    Act([=] { Gesture::DoubleClickRow(id, row); });
}

void Operator::TypeInCell(int id, int row, int column, const CString& text)
{
    Act([=] { Gesture::TypeInCell(id, row, column, text); });
}

void Operator::Key(WPARAM key)
{
    Act([=] { Gesture::Key(key); });
}

void Operator::Close()
{
    Act([] { Gesture::Dialog().close(); });
}

void Operator::Send(UINT message, WPARAM wParam, LPARAM lParam)
{
    Act([=] { DialogOf(&Gesture::Dialog())->SendMessageW(message, wParam, lParam); });
}

void Operator::MouseDown(int id, Button button, CPoint at)
{
    Act([=] { Gesture::Mouse(id, QEvent::MouseButtonPress, QtButton(button), at); });
}

void Operator::MouseUp(int id, Button button, CPoint at)
{
    Act([=] { Gesture::Mouse(id, QEvent::MouseButtonRelease, QtButton(button), at); });
}

void Operator::MouseMove(int id, CPoint to)
{
    Act([=] { Gesture::Mouse(id, QEvent::MouseMove, Qt::NoButton, to); });
}

void Operator::DoubleClick(int id, Button button, CPoint at)
{
    Act([=] {
        // Qt reports a double click as press, release, double click, release; the second press
        // does not come as a press of its own.
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                  QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease})
            Gesture::Mouse(id, type, QtButton(button), at);
    });
}

void Operator::Wheel(int id, CPoint at, int notches, UINT keys)
{
    Act([=] { Gesture::Wheel(id, at, notches, keys); });
}

void Operator::Answer(int answer)
{
    m_journal.QueueAnswer(answer);
}

void Operator::ChooseFile(const CString& path)
{
    // A path without an extension gets the chooser's default one when the journal hands it out.
    m_journal.QueueFile(FullPath(path));
}

void Operator::ShowRealBoxes(bool show)
{
    m_journal.ShowRealBoxes(show);
}

void Operator::SetInputs(int levels, const CString& devNo)
{
    Device& device = Machine(devNo);
    device.SetInputs(levels);

    // The second reading shows that the first has been acted on. A watcher may pause while its dialog is
    // busy or covered, and outside a run it reads only its own device, so it is not waited for beyond reason.
    const long long enough = device.GetStatus().inputReadings + 2;
    const auto start = Clock::now();
    WaitUntil([&] {
        return device.GetStatus().inputReadings >= enough || Ui::Call([&] {
                   if (!m_mode || !m_mode->IsWatchingInputs())
                       return true;
                   const bool mayPause = m_mode->IsBusy() || !m_mode->IsInFront();
                   return Clock::now() - start > (mayPause ? kGlance : 10 * kGlance);
               });
    });
    Settle();
}

void Operator::Wait()
{
    const StandInHost& host = Host();
    auto lastBusy = Clock::now();
    WaitUntil([&] {
        return Ui::Call([&] {
            if (host.IsBusy() || !IsUiIdle()) {
                // Each busy look starts the 300 ms for a covered mode anew, so they count only
                // unbroken quiet. The lambda may write to this local because the calling thread is
                // held in Ui::Call meanwhile.
                lastBusy = Clock::now();
                return false;
            }
            // A dialog over the mode's cannot be asked, so it gets the time to look at the machine.
            if (m_mode && !m_mode->IsInFront())
                return Clock::now() - lastBusy > kGlance;
            return !m_mode || !m_mode->IsBusy();
        });
    });
    Settle();
}

void Operator::WaitUntil(const std::function<bool()>& done)
{
    const auto deadline = Clock::now() + kPatience;
    // The condition is tested before the deadline, so one that holds at the last moment still
    // counts. The loop sleeps on the calling thread; on the UI thread it would hold up the very
    // work that it waits for.
    while (!done()) {
        if (Clock::now() > deadline)
            throw OperatorError("still waiting after 60 s");
        std::this_thread::sleep_for(1ms);
    }
}

// The reference is good only while that dialog stays open; after an action that may have closed
// it, ask again.
CDialogEx& Operator::Dialog()
{
    CDialogEx* dialog = Ui::Call([] { return DialogOf(TopDialogWidget()); });
    if (!dialog)
        throw OperatorError("no dialog is open");
    return *dialog;
}

bool Operator::IsDialogOpen()
{
    return Ui::Call(TopDialogWidget) != nullptr;
}

CControl Operator::operator[](int id)
{
    CDialogEx& dialog = Dialog();
    if (!Ui::Call([&] { return FindControl(TopDialogWidget(), id); }))
        throw OperatorError(Format(L"control %d is not in this dialog", id));
    return dialog.GetDlgItem(id);
}

void Operator::Screenshot(const CString& path)
{
    // Going through Act puts the grab on the UI thread and turns a failed save into an exception
    // for the caller. The format is PNG whatever the extension says.
    Act([path = FullPath(path)] {
        if (!Gesture::Dialog().grab().save(ToQString(path), "PNG"))
            throw OperatorError(L"cannot write " + path);
    });
}

// Empty for a device that has reported nothing, and for events that went to a witness; Boxes()
// likewise misses boxes that a witness got.
std::vector<MachineEvent> Operator::AllEvents(const CString& devNo) const
{
    return m_journal.Events(devNo);
}

std::vector<double> Operator::Turns(int axis, const CString& devNo) const
{
    std::vector<double> turns;
    for (const MoveEvent& move : Events<MoveEvent>(devNo))
        if (move.axis == axis && !move.homing)
            turns.push_back(move.flag == 0 ? move.pulses : -move.pulses);
    return turns;
}

std::vector<int> Operator::EndStates(const CString& devNo) const
{
    std::vector<int> states;
    for (const EndEvent& end : Events<EndEvent>(devNo))
        states.push_back(end.state);
    return states;
}

std::vector<Box> Operator::Boxes() const
{
    return m_journal.Boxes();
}

std::vector<CString> Operator::BoxTexts() const
{
    std::vector<CString> texts;
    for (const Box& box : Boxes())
        texts.push_back(box.text);
    return texts;
}

std::vector<CFileDialog> Operator::Choosers() const
{
    return m_journal.Choosers();
}

void Operator::Forget()
{
    m_journal.Forget();
}

CString Operator::Stored(const CString& section, const CString& key) const
{
    // Read afresh on each call, so a change that the program has not yet saved does not show. A
    // missing key and an empty value look the same.
    return Profile(FullPath(kSettingsFile)).Get(section, key).value_or(L"");
}
