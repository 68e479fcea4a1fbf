/*
 * Runs a small modal dialog, described by a form held in a string, and checks how typed entries, a
 * worker thread and the canvas behave in it. The fixture posts DoModal to the UI thread and goes
 * on once the dialog is in front; tests then send input, wait for its effect and read the probe's
 * fields. The destructor ends the dialog and waits for the posted call to finish, because that
 * call writes into the fixture.
 */
#include "platform/data_exchange.h"
#include "platform/qt/application.h"
#include "platform/resources.h"
#include "platform/ui_thread.h"

#include <QTest>
#include <QWidget>
#include <gmock/gmock.h>
#include <thread>

namespace {

enum { kForm = 9000, kCount = 10, kLength = 11, kWork = 12, kCanvas = 13 };
constexpr UINT WM_TEST = WM_USER + 1;

constexpr Resource kResources[] = {{"9000-test.ui", R"(<ui version="4.0"><widget class="QDialog">
 <property name="windowTitle"><string>Probe</string></property><layout class="QVBoxLayout">
 <item><widget class="QLineEdit"><property name="controlId" stdset="0"><number>10</number></property></widget></item>
 <item><widget class="QLineEdit"><property name="controlId" stdset="0"><number>11</number></property></widget></item>
 <item><widget class="QPushButton"><property name="controlId" stdset="0"><number>12</number></property></widget></item>
 <item><widget class="Canvas"><property name="controlId" stdset="0"><number>13</number></property>
  <property name="minimumSize"><size><width>50</width><height>50</height></size></property></widget></item>
</layout></widget></ui>)"}};
constexpr ResourceModule kModule{L"Probe", kResources};

class ProbeDialog : public CDialogEx {
public:
    ProbeDialog() : CDialogEx(kForm)
    {
        MapQuery(WM_TEST, [](WPARAM value, LPARAM) { return static_cast<LRESULT>(value) + 1; });
        MapClick(kWork, [this] { WaitForWorker(); });
    }

    int count = 3;
    // Compared for exact equality after the dialog closes by IDOK, so a trip through rounded text
    // would show.
    float length = 0.123456789f;
    CPoint pressedAt;
    std::atomic<LRESULT> reply = 0;
    std::atomic<int> answer = 0;

private:
    void DoDataExchange(CDataExchange* dx) override
    {
        // The bounds are inclusive: typing 10 is taken, while 0 and 11 are refused and leave count
        // at 3.
        DDX_Text(dx, kCount, count, 1, 10);
        DDX_Text(dx, kLength, length);
    }

    void OnPaint() override
    {
        Graphics graphics({*this, kCanvas});
        // The ends lie far beyond the canvas, yet the part inside it must appear, as at pixel (20,
        // 5). The next line ends in a NaN and must leave pixel (20, 9) white.
        graphics.DrawLine({Colors::Red}, {-1e7f, 5}, {1e7f, 5});
        graphics.DrawLine({Colors::Blue}, {0, 9}, {NAN, 9});
    }

    void OnLButtonDown(CPoint point) override { pressedAt = CCanvas(*this, kCanvas).FromDialog(point); }

    void WaitForWorker()
    {
        // The jthread joins when this function returns, so the wait below has to come first: the
        // worker's calls need the UI thread to serve them, and joining at once would block both.
        const std::jthread worker([this] {
            reply = ::SendMessageW(FindWindowW(L"Probe"), WM_TEST, 41);
            GetDlgItem(kCount).SetWindowText(L"7");
            answer = MessageBoxW(L"Go on?", L"Worker", MB_YESNO);
        });
        Ui::WaitUntil([this] { return answer != 0; });
    }
};

class DialogTest : public testing::Test {
protected:
    DialogTest()
    {
        // Posted and not called, since DoModal returns only when the dialog closes.
        Ui::Post([this] {
            AfxSetResourceHandle(&kModule);
            result = dialog.DoModal();
        });
        Ui::WaitUntil([this] { return dialog.IsInFront(); });
    }

    ~DialogTest() override
    {
        dialog.EndDialog(IDCANCEL);
        Ui::WaitUntil([this] { return result != 0; });
    }

    static QWidget* Control(int id) { return FindControl(TopDialogWidget(), id); }

    static void TypeAndEnter(int id, const char* text)
    {
        // Copies the arguments, because the events may run after this function has returned; text
        // must outlive them, as the literals do. Ctrl+A makes the typed text replace the old.
        Ui::Post([=] {
            Control(id)->setFocus();
            QTest::keyClick(Control(id), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(Control(id), text);
            QTest::keyClick(Control(id), Qt::Key_Return);
        });
    }

    void DismissBox(const CString& caption)
    {
        Ui::WaitUntil([&] { return FindWindowW(caption) != HWND::None; });
        EXPECT_FALSE(dialog.IsInFront());
        PostMessageW(FindWindowW(caption), WM_CLOSE);
        Ui::WaitUntil([this] { return dialog.IsInFront(); });
    }

    ProbeDialog dialog;
    std::atomic<int> result = 0;
};

TEST_F(DialogTest, BadEntriesAreRefusedAndGoodOnesTaken)
{
    for (const char* bad : {"11", "0", "2x", "99999999999999999999"}) {
        TypeAndEnter(kCount, bad);
        DismissBox(L"TarnExts");
        EXPECT_EQ(dialog.count, 3) << bad;
    }
    // Taken while the window exists; after the close it serves to show that a post to a dead
    // window fails.
    const HWND window = dialog.GetSafeHwnd();
    TypeAndEnter(kCount, "10");
    Ui::WaitUntil([this] { return result != 0; });

    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.count, 10);
    EXPECT_EQ(dialog.length, 0.123456789f) << "an untouched field loses no digit";
    EXPECT_FALSE(PostMessageW(window, WM_TEST));
    EXPECT_TRUE(PostMessageW(HWND::None, WM_TEST));
}

TEST_F(DialogTest, AWorkerSendsAndAsksWhileTheUiThreadWaitsForIt)
{
    Ui::Post([] { QTest::mouseClick(Control(kWork), Qt::LeftButton); });
    DismissBox(L"Worker");

    EXPECT_EQ(dialog.reply, 42);
    EXPECT_EQ(dialog.answer, IDNO);
    EXPECT_EQ(dialog.GetDlgItem(kCount).GetWindowText(), L"7");
}

TEST_F(DialogTest, TheCanvasKeepsItsPictureAndReportsTheMouse)
{
    const CCanvas canvas(dialog, kCanvas);
    EXPECT_EQ(canvas.GetPixel(20, 5), Colors::Red);
    EXPECT_EQ(canvas.GetPixel(20, 9), Colors::White);

    Ui::Call([] {
        // Measured from the contents rectangle, so that a frame would not shift the expected (12,
        // 34).
        const QPoint at = Control(kCanvas)->contentsRect().topLeft() + QPoint(12, 34);
        QTest::mouseClick(Control(kCanvas), Qt::LeftButton, {}, at);
    });
    EXPECT_THAT(dialog.pressedAt, testing::FieldsAre(12, 34));
}

}  // namespace
