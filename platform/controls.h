#pragma once

#include "platform/graphics.h"
#include "platform/prompts.h"

class CDialogEx;

// Any control of a dialog, by its number. This is a light handle: it may be kept as a member or made on
// the spot, and used from any thread. While the dialog has no window, or no such control, it does nothing.
// Changes made through a handle call no handler; only the operator's do.
class CControl {
public:
    CControl(const CDialogEx& dialog, int id) : m_dialog(&dialog), m_id(id) {}

    const CDialogEx& Dialog() const { return *m_dialog; }
    int Id() const { return m_id; }

    CString GetWindowText() const;
    void SetWindowText(const CString& text) const;
    void EnableWindow(bool enable) const;
    bool IsWindowEnabled() const;
    void ShowWindow(bool show) const;  // a hidden control keeps its place; a group or panel gives it up
    bool IsWindowVisible() const;
    void SetFocus() const;
    CSize GetClientSize() const;

    bool GetCheck() const;
    void SetCheck(bool checked) const;
    void SetImage(int resourceId) const;  // on a button or a static
    void SetTextColor(Color color) const;
    void SetFont(const Font& font) const;  // 0 points keeps the size

private:
    const CDialogEx* m_dialog;
    int m_id;
};

class CComboBox : public CControl {
public:
    using CControl::CControl;

    void ResetContent() const;
    void AddString(const CString& text, std::optional<Color> swatch = {}) const;
    void DeleteString(int index) const;
    int GetCount() const;
    CString GetLBText(int index) const;
    int GetCurSel() const;  // -1: none
    void SetCurSel(int index) const;
    // Both ignore case and give -1 when nothing matches.
    int FindStringExact(const CString& text) const;
    int FindString(const CString& prefix) const;
};

// A report list with whole rows selected, one at a time. QTreeWidget in a form.
class CListCtrl : public CControl {
public:
    using CControl::CControl;

    void AddColumn(const CString& heading, int width, bool centered = false) const;
    void ShowGridLines() const;
    void InsertItem(int row, const std::vector<CString>& cells) const;
    void DeleteItem(int row) const;
    void DeleteAllItems() const;
    int GetItemCount() const;
    CString GetItemText(int row, int column) const;
    int GetSelectionMark() const;  // -1: none
    void SetSelectionMark(int row) const;
    void EnsureVisible(int row) const;
};

// A grid edited in place. Row 0 and column 0 are its fixed headings. QTableWidget in a form.
class CGridCtrl : public CControl {
public:
    using CControl::CControl;

    void SetEditable(bool editable) const;
    void SetHeadings(const std::vector<CString>& headings) const;  // also sets the column count
    void SetColumnWidth(int column, int width) const;
    void SetCellBackground(Color color) const;
    void DeleteNonFixedRows() const;
    void AppendRow(const std::vector<CString>& cells) const;
    int GetRowCount() const;
    CString GetItemText(int row, int column) const;
};

// Arrows that step the whole number in an edit. The class "Spin" in a form.
class CSpinButtonCtrl : public CControl {
public:
    using CControl::CControl;

    void SetBuddy(int editId, int lowest, int highest) const;
};

enum ScrollCode { SB_LINEUP, SB_LINEDOWN, SB_PAGEUP, SB_PAGEDOWN, SB_THUMBTRACK, SB_TOP, SB_BOTTOM };

// It moves only when its dialog's OnScroll sets the position.
class CScrollBar : public CControl {
public:
    using CControl::CControl;

    void SetScrollRange(int lowest, int highest) const;
    int GetScrollPos() const;
    void SetScrollPos(int position) const;
};

// An edit with a button inside that opens a file chooser.
class CBrowseEdit : public CControl {
public:
    using CControl::CControl;

    void EnableFileBrowseButton(const CFileDialog& chooser) const;
};

enum class Cursor { Arrow, SizeWE, SizeNS };

// A frame that keeps a picture, drawn with Graphics. The class "Canvas" in a form.
class CCanvas : public CControl {
public:
    using CControl::CControl;

    CPoint FromDialog(CPoint point) const;  // mouse handlers get the dialog's coordinates
    bool Contains(CPoint dialogPoint) const;
    void SetCursor(Cursor cursor) const;
    Color GetPixel(int x, int y) const;
};
