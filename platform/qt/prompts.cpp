/*
 * Asks the operator a question or for a file name, and blocks the caller until there is an answer.
 * An installed PromptAnswerer is asked first and can answer in place of a window. Otherwise
 * MessageBoxW opens a box on the UI thread and waits for a shared result to leave 0, while
 * CFileDialog runs the chooser's own loop there. The answerer and the language are atomic, so they
 * can be set and read on different threads.
 */
#include "platform/prompts.h"

#include "platform/qt/application.h"
#include "platform/qt/windows.h"
#include "platform/ui_thread.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <atomic>

namespace {

std::atomic<PromptAnswerer*> g_answerer = nullptr;
std::atomic<UiLanguage> g_language = UiLanguage::English;

// The last one is what Esc and the close box answer.
std::vector<int> AnswersOf(UINT style)
{
    switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    default: return {IDOK};
    }
}

QString CaptionOf(int answer)
{
    switch (answer) {
    case IDYES: return ToQString(InUiLanguage(L"Yes", L"是"));
    case IDNO: return ToQString(InUiLanguage(L"No", L"否"));
    case IDCANCEL: return ToQString(InUiLanguage(L"Cancel", L"取消"));
    default: return ToQString(InUiLanguage(L"OK", L"确定"));
    }
}

QMessageBox::Icon IconOf(UINT style)
{
    switch (style & MB_ICONMASK) {
    case MB_ICONERROR: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    default: return QMessageBox::NoIcon;
    }
}

// Opens the box and returns: no loop of its own holds up the UI thread on a worker's behalf.
void OpenBox(const CString& text, const CString& caption, UINT style,
             std::shared_ptr<std::atomic<int>> result)
{
    auto* box = new QMessageBox(IconOf(style), ToQString(caption), ToQString(text), {}, OwnerWidget());
    // Without this Qt guesses the format, and a message that contains tags could be shown as
    // markup.
    box->setTextFormat(Qt::PlainText);
    const std::vector<int> answers = AnswersOf(style);
    // Each pass replaces the escape button, so the last answer keeps it.
    for (int answer : answers) {
        QPushButton* button = box->addButton(CaptionOf(answer), QMessageBox::AcceptRole);
        button->setProperty("answer", answer);
        box->setEscapeButton(button);
    }

    const HWND handle = RegisterWindow(box);
    // This can run twice, on finished and again on destroyed. The exchange succeeds only while the
    // result is still 0, so the first answer stands, and erasing the handle again does nothing.
    const auto settle = [=](int answer) {
        UnregisterWindow(handle);
        int open = 0;
        result->compare_exchange_strong(open, answer);
    };
    QObject::connect(box, &QMessageBox::finished, box, [=] {
        settle(box->clickedButton() ? box->clickedButton()->property("answer").toInt() : answers.back());
        box->deleteLater();
    });
    // If the owner is destroyed first, finished may never come, and the caller in MessageBoxW
    // would wait forever.
    QObject::connect(box, &QObject::destroyed, [=] { settle(answers.back()); });  // with its owner
    box->open();
}

// Turns pairs of label and patterns into Qt's form. "Text (*.txt)|*.txt;*.log||" gives "Text
// (*.txt *.log)": the label is cut at its bracket because Qt reads the patterns from there, and
// the empty field ends the list.
QStringList NameFilters(const CString& filter)
{
    const QStringList fields = ToQString(filter).split('|');
    QStringList filters;
    for (int i = 0; i + 1 < fields.size() && !fields[i].isEmpty(); i += 2) {
        const QString label = fields[i].section('(', 0, 0).trimmed();
        filters << label + " (" + fields[i + 1].split(';').join(' ') + ")";
    }
    return filters;
}

}  // namespace

void SetPromptAnswerer(PromptAnswerer* answerer)
{
    g_answerer = answerer;
}

void SetUiLanguage(UiLanguage language)
{
    g_language = language;
}

// Returns one of the two pointers as it is, so the strings must outlive the use of the result.
// Literals do.
const wchar_t* InUiLanguage(const wchar_t* english, const wchar_t* chinese)
{
    return g_language == UiLanguage::Chinese ? chinese : english;
}

int MessageBoxW(const CString& text, const CString& caption, UINT style)
{
    const CString title =
        caption.empty() ? Ui::Call([] { return ToCString(qApp->applicationName()); }) : caption;
    // The pointer is read once, so the test and the call see the same answerer. An empty answer
    // from it leads on to the real box.
    if (PromptAnswerer* answerer = g_answerer)
        if (const auto answer = answerer->AnswerBox(text, title, style))
            return *answer;

    // The box shares ownership of the result, because its destroyed handler may still touch it
    // after this function has returned.
    const auto result = std::make_shared<std::atomic<int>>(0);
    Ui::Call([&] { OpenBox(text, title, style, result); });
    Ui::WaitUntil([&] { return *result != 0; });
    return *result;
}

std::optional<CString> CFileDialog::DoModal() const
{
    // Here the answerer has the last word: an empty result is returned as it is, and no chooser
    // opens.
    if (PromptAnswerer* answerer = g_answerer)
        return answerer->ChooseFile(*this);

    return Ui::Call([this]() -> std::optional<CString> {
        QFileDialog chooser(OwnerWidget());
        chooser.setNameFilters(NameFilters(filter));
        chooser.setDefaultSuffix(ToQString(defaultExtension));
        chooser.setAcceptMode(purpose == Open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        chooser.setFileMode(purpose == Open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        chooser.setOption(QFileDialog::DontConfirmOverwrite, !overwritePrompt);
        // Marks the UI thread as waiting inside a handler, so IsUiIdle says no while the chooser
        // is open.
        const NestedLoop waiting(nullptr);
        if (chooser.exec() != QDialog::Accepted)
            return std::nullopt;
        return ToCString(chooser.selectedFiles().value(0));
    });
}
