#include "platform/dialog.h"

#include "platform/data_exchange.h"
#include "platform/qt/application.h"
#include "platform/qt/dialog_window.h"
#include "platform/qt/windows.h"
#include "platform/resources.h"
#include "platform/ui_thread.h"

#include <QGroupBox>
#include <QLayout>

namespace {

void WithWindow(const CDialogEx& dialog, const std::function<void(DialogWindow&)>& use)
{
    Ui::Call([&] {
        if (DialogWindow* window = DialogWindow::Of(dialog))
            use(*window);
    });
}

}  // namespace

CDialogEx::CDialogEx(int templateId, CWnd*) : m_templateId(templateId) {}

CDialogEx::~CDialogEx() = default;

int CDialogEx::DoModal()
{
    const std::string_view form = FindResource(m_templateId, ".ui");
    if (form.empty() || m_window)
        return -1;

    m_owner = TopDialog();
    m_window = std::make_unique<DialogWindow>(*this, form);
    m_handle = RegisterWindow(m_window.get());
    OnInitDialog();
    const int result = m_window->Run();
    OnDestroy();
    UnregisterWindow(m_handle.exchange(HWND::None));
    m_window.reset();
    return result;
}

void CDialogEx::EndDialog(int result)
{
    WithWindow(*this, [&](DialogWindow& window) { window.End(result); });
}

bool CDialogEx::IsInFront() const
{
    return Ui::Call([this] { return m_window && TopWindow() == m_handle && IsUiIdle(); });
}

CString CDialogEx::GetWindowText() const
{
    return Ui::Call([this] { return m_window ? ToCString(m_window->windowTitle()) : CString(); });
}

void CDialogEx::SetWindowText(const CString& title)
{
    Ui::Call([&] { SetTitle(m_handle, title); });
}

void CDialogEx::TranslateCaptions(const std::function<CString(const CString&)>& lookUp)
{
    WithWindow(*this, [&](DialogWindow& window) {
        const auto keyOf = [](QWidget* widget) { return ToCString(widget->property("textKey").toString()); };
        if (const CString key = keyOf(&window); !key.empty())
            SetWindowText(lookUp(key));
        for (QWidget* widget : window.findChildren<QWidget*>())
            if (const CString key = keyOf(widget); !key.empty())
                widget->setProperty(qobject_cast<QGroupBox*>(widget) ? "title" : "text",
                                    ToQString(lookUp(key)));
    });
}

void CDialogEx::SetWindowSize(CSize size)
{
    WithWindow(*this, [&](DialogWindow& window) {
        window.layout()->activate();
        window.resize(size.cx, size.cy);
    });
}

void CDialogEx::Invalidate()
{
    WithWindow(*this, [this](DialogWindow&) { OnPaint(); });
}

bool CDialogEx::UpdateData(bool saveAndValidate)
{
    return Ui::Call([&] {
        CDataExchange exchange(*this, saveAndValidate);
        if (m_window)
            DoDataExchange(&exchange);
        return exchange.Finish();
    });
}

void CDialogEx::SetTimer(UINT id, UINT milliseconds)
{
    WithWindow(*this, [&](DialogWindow& window) { window.StartTimer(id, milliseconds); });
}

void CDialogEx::KillTimer(UINT id)
{
    WithWindow(*this, [&](DialogWindow& window) { window.StopTimer(id); });
}

LRESULT CDialogEx::SendMessageW(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::SendMessageW(m_handle, message, wParam, lParam);
}

void CDialogEx::MapControl(int id, Notification code, std::function<void()> handler)
{
    m_controlHandlers[{id, code}] = std::move(handler);
}

void CDialogEx::MapMessage(UINT message, std::function<void(WPARAM, LPARAM)> handler)
{
    MapQuery(message, [handler = std::move(handler)](WPARAM wParam, LPARAM lParam) {
        handler(wParam, lParam);
        return 0;
    });
}

void CDialogEx::MapQuery(UINT message, std::function<LRESULT(WPARAM, LPARAM)> handler)
{
    m_messageHandlers[message] = std::move(handler);
}

void CDialogEx::Notify(int id, Notification code)
{
    if (const auto handler = m_controlHandlers.find({id, code}); handler != m_controlHandlers.end())
        handler->second();
    else if (id == IDOK && code == BN_CLICKED)
        OnOK();
    else if (id == IDCANCEL && code == BN_CLICKED)
        OnCancel();
}

LRESULT CDialogEx::Dispatch(const MSG& message)
{
    if (const auto handler = m_messageHandlers.find(message.message); handler != m_messageHandlers.end())
        return handler->second(message.wParam, message.lParam);
    if (message.message == WM_COMMAND)
        Notify(static_cast<int>(message.wParam), BN_CLICKED);
    if (message.message == WM_CLOSE)
        OnClose();
    return 0;
}

bool CDialogEx::OnInitDialog()
{
    return UpdateData(false);
}

bool CDialogEx::PreTranslateMessage(MSG* message)
{
    if (message->message != WM_KEYDOWN || (message->wParam != VK_RETURN && message->wParam != VK_ESCAPE))
        return false;
    Notify(message->wParam == VK_RETURN ? IDOK : IDCANCEL, BN_CLICKED);
    return true;
}

void CDialogEx::OnOK()
{
    if (UpdateData(true))
        EndDialog(IDOK);
}

void CDialogEx::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialogEx::OnClose()
{
    Notify(IDCANCEL, BN_CLICKED);
}
