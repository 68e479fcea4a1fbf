#include "platform/controls.h"

#include "platform/qt/application.h"
#include "platform/qt/widgets.h"
#include "platform/qt/with_widget.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>

namespace {

const char* TextProperty(QWidget& widget)
{
    return qobject_cast<QComboBox*>(&widget)   ? "currentText"
           : qobject_cast<QGroupBox*>(&widget) ? "title"
                                               : "text";
}

}  // namespace

CString CControl::GetWindowText() const
{
    return With<QWidget>(*this, [](QWidget& w) { return ToCString(w.property(TextProperty(w)).toString()); });
}

void CControl::SetWindowText(const CString& text) const
{
    With<QWidget>(*this, [&](QWidget& w) {
        // A line end at the end of a label would only push its text off centre.
        const QString shown = ToQString(qobject_cast<QLabel*>(&w) ? text.Trimmed() : text);
        if (w.property(TextProperty(w)).toString() == shown)
            return;  // the caret stays where it is
        w.setProperty(TextProperty(w), shown);
    });
}

void CControl::EnableWindow(bool enable) const
{
    With<QWidget>(*this, [&](QWidget& w) { w.setEnabled(enable); });
}

bool CControl::IsWindowEnabled() const
{
    return With<QWidget>(*this, [](QWidget& w) { return w.isEnabled(); });
}

void CControl::ShowWindow(bool show) const
{
    With<QWidget>(*this, [&](QWidget& w) {
        QSizePolicy policy = w.sizePolicy();
        policy.setRetainSizeWhenHidden(!w.layout());
        w.setSizePolicy(policy);
        w.setVisible(show);
    });
}

bool CControl::IsWindowVisible() const
{
    return With<QWidget>(*this, [](QWidget& w) { return w.isVisibleTo(w.window()); });
}

void CControl::SetFocus() const
{
    With<QWidget>(*this, [](QWidget& w) { w.setFocus(); });
}

CSize CControl::GetClientSize() const
{
    return With<QWidget>(*this, [](QWidget& w) {
        return CSize{w.contentsRect().width(), w.contentsRect().height()};
    });
}

bool CControl::GetCheck() const
{
    return With<QAbstractButton>(*this, [](QAbstractButton& button) { return button.isChecked(); });
}

void CControl::SetCheck(bool checked) const
{
    With<QAbstractButton>(*this, [&](QAbstractButton& button) {
        // Qt would not let the last radio of a group go.
        const bool exclusive = button.autoExclusive();
        button.setAutoExclusive(exclusive && checked);
        button.setChecked(checked);
        button.setAutoExclusive(exclusive);
    });
}

void CControl::SetImage(int resourceId) const
{
    With<QWidget>(*this, [&](QWidget& w) { ShowImage(&w, resourceId); });
}

void CControl::SetTextColor(Color color) const
{
    With<QWidget>(*this, [&](QWidget& w) {
        QPalette colors = w.palette();
        colors.setColor(w.foregroundRole(), ToQColor(color));
        w.setPalette(colors);
    });
}

void CControl::SetFont(const Font& font) const
{
    With<QWidget>(*this, [&](QWidget& w) {
        QFont face = w.font();
        face.setFamily(ToQString(font.family));
        if (font.points > 0)
            face.setPointSizeF(font.points);
        w.setFont(face);
    });
}

void CComboBox::ResetContent() const
{
    With<QComboBox>(*this, [](QComboBox& combo) { combo.clear(); });
}

void CComboBox::AddString(const CString& text, std::optional<Color> swatch) const
{
    With<QComboBox>(*this, [&](QComboBox& combo) {
        const bool nothingChosen = combo.currentIndex() < 0;
        const QString typed = combo.currentText();
        combo.addItem(ToQString(text));
        if (swatch) {
            QPixmap patch(combo.iconSize());
            patch.fill(QColor(swatch->r, swatch->g, swatch->b));
            combo.setItemIcon(combo.count() - 1, patch);
        }
        if (nothingChosen) {  // Qt chooses a first entry by itself
            combo.setCurrentIndex(-1);
            combo.setEditText(typed);
        }
    });
}

void CComboBox::DeleteString(int index) const
{
    With<QComboBox>(*this, [&](QComboBox& combo) {
        if (index == combo.currentIndex())
            combo.setCurrentIndex(-1);
        combo.removeItem(index);
    });
}

int CComboBox::GetCount() const
{
    return With<QComboBox>(*this, [](QComboBox& combo) { return combo.count(); });
}

CString CComboBox::GetLBText(int index) const
{
    return With<QComboBox>(*this, [&](QComboBox& combo) { return ToCString(combo.itemText(index)); });
}

int CComboBox::GetCurSel() const
{
    return With<QComboBox>(*this,
                           [](QComboBox& combo) {
                               const bool typedOver =
                                   combo.currentText() != combo.itemText(combo.currentIndex());
                               return std::optional(typedOver ? -1 : combo.currentIndex());
                           })
        .value_or(-1);
}

void CComboBox::SetCurSel(int index) const
{
    With<QComboBox>(*this, [&](QComboBox& combo) {
        combo.setCurrentIndex(index);
        combo.setEditText(combo.itemText(index));
    });
}

int CComboBox::FindStringExact(const CString& text) const
{
    const auto find = [&](QComboBox& c) {
        return std::optional(c.findText(ToQString(text), Qt::MatchFixedString));
    };
    return With<QComboBox>(*this, find).value_or(-1);
}

int CComboBox::FindString(const CString& prefix) const
{
    const auto find = [&](QComboBox& c) {
        return std::optional(c.findText(ToQString(prefix), Qt::MatchStartsWith));
    };
    return With<QComboBox>(*this, find).value_or(-1);
}

void CSpinButtonCtrl::SetBuddy(int editId, int lowest, int highest) const
{
    With<SpinWidget>(*this, [&](SpinWidget& spin) {
        if (auto* edit = qobject_cast<QLineEdit*>(FindControl(spin.window(), editId)))
            spin.SetBuddy(edit, lowest, highest);
    });
}

void CScrollBar::SetScrollRange(int lowest, int highest) const
{
    With<QScrollBar>(*this, [&](QScrollBar& bar) { bar.setRange(lowest, highest); });
}

int CScrollBar::GetScrollPos() const
{
    return With<QScrollBar>(*this, [](QScrollBar& bar) { return bar.value(); });
}

void CScrollBar::SetScrollPos(int position) const
{
    With<QScrollBar>(*this, [&](QScrollBar& bar) { bar.setValue(position); });
}

void CBrowseEdit::EnableFileBrowseButton(const CFileDialog& chooser) const
{
    With<QLineEdit>(*this, [&](QLineEdit& edit) {
        QAction* browse =
            edit.addAction(edit.style()->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::TrailingPosition);
        QObject::connect(browse, &QAction::triggered, &edit, [self = *this, chooser] {
            if (const auto path = chooser.DoModal())
                self.SetWindowText(*path);
        });
    });
}
