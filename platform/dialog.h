#pragma once

#include "platform/controls.h"
#include "platform/window.h"

#include <atomic>
#include <functional>
#include <map>
#include <memory>

class CDataExchange;
class DialogWindow;

enum Notification { BN_CLICKED, CBN_SELCHANGE, EN_CHANGE, EN_KILLFOCUS, NM_CLICK, NM_DBLCLK };
enum : UINT { MK_SHIFT = 4, MK_CONTROL = 8 };

// A modal dialog, made from the form of its number. In a form, a control carries its number as the
// property "controlId", and may name a language key as "textKey" and a picture as "imageId".
class CDialogEx : public CWnd {
public:
    // Whatever the parent, the dialog opens over the topmost window, which becomes its owner.
    explicit CDialogEx(int templateId, CWnd* parent = nullptr);
    ~CDialogEx() override;

    int DoModal();  // -1 when there is no such form
    void EndDialog(int result);

    HWND GetSafeHwnd() const { return m_handle; }
    HWND GetOwner() const { return m_owner; }
    // True while this dialog has the operator: no other dialog or box lies over it, and no handler waits.
    bool IsInFront() const;

    CControl GetDlgItem(int id) const { return {*this, id}; }
    CString GetWindowText() const;
    void SetWindowText(const CString& title);
    void TranslateCaptions(const std::function<CString(const CString& key)>& lookUp);
    void SetWindowSize(CSize size);  // never smaller than the visible controls need
    void Invalidate();               // calls OnPaint

    // Controls into members (true) or members into controls (false). False after a complaint.
    virtual bool UpdateData(bool saveAndValidate = true);

    void SetTimer(UINT id, UINT milliseconds);
    void KillTimer(UINT id);

    LRESULT SendMessageW(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

protected:
    // The message map. A later entry replaces an earlier one.
    void MapControl(int id, Notification code, std::function<void()> handler);
    void MapClick(int id, std::function<void()> handler) { MapControl(id, BN_CLICKED, std::move(handler)); }
    void MapQuery(UINT message, std::function<LRESULT(WPARAM, LPARAM)> handler);
    void MapMessage(UINT message, std::function<void(WPARAM, LPARAM)> handler);  // it answers 0

    virtual bool OnInitDialog();
    virtual void DoDataExchange(CDataExchange*) {}
    // Sees keys and posted messages first; true swallows them. The base makes Enter OK and Esc Cancel.
    virtual bool PreTranslateMessage(MSG* message);
    virtual void OnOK();
    virtual void OnCancel();
    virtual void OnClose();
    virtual void OnDestroy() {}  // last of all, however the dialog has ended
    virtual void OnTimer(UINT /*id*/) {}
    virtual void OnPaint() {}  // when first shown, and when a canvas has changed its size
    virtual void OnScroll(int /*id*/, ScrollCode, int /*trackPosition*/) {}

    // The mouse over a canvas or the dialog's background, in the dialog's coordinates.
    virtual void OnMouseMove(CPoint) {}
    virtual void OnMouseWheel(UINT /*keys*/, int /*delta*/, CPoint) {}
    virtual void OnLButtonDown(CPoint) {}
    virtual void OnLButtonUp(CPoint) {}
    virtual void OnLButtonDblClk(CPoint) {}
    virtual void OnMButtonDown(CPoint) {}
    virtual void OnMButtonUp(CPoint) {}
    virtual void OnMButtonDblClk(CPoint) {}
    virtual void OnRButtonDown(CPoint) {}

private:
    friend class DialogWindow;

    void Notify(int id, Notification code);
    LRESULT Dispatch(const MSG& message);

    const int m_templateId;
    std::unique_ptr<DialogWindow> m_window;
    std::atomic<HWND> m_handle = HWND::None;
    HWND m_owner = HWND::None;
    std::map<std::pair<int, Notification>, std::function<void()>> m_controlHandlers;
    std::map<UINT, std::function<LRESULT(WPARAM, LPARAM)>> m_messageHandlers;
};
