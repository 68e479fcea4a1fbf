/*
 * Fills and reads two kinds of table: CListCtrl works on a QTreeWidget used as a flat list,
 * CGridCtrl on a QTableWidget. Each method goes through With, which runs it on the UI thread with
 * the dialog's handlers silenced and yields a default value when the widget is not there. Columns
 * come first, since rows take their alignment or their number of cells from them. List rows count
 * from 0, while in a grid row 0 is the headings.
 */
#include "platform/controls.h"
#include "platform/qt/application.h"
#include "platform/qt/widgets.h"
#include "platform/qt/with_widget.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QTreeWidget>

namespace {

QStringList ToQStringList(const std::vector<CString>& texts)
{
    QStringList list;
    for (const CString& text : texts)
        list << ToQString(text);
    return list;
}

}  // namespace

// The new column goes to the right of the existing ones. Rows copy the alignment set here when
// they are inserted, so add the columns before the rows.
void CListCtrl::AddColumn(const CString& heading, int width, bool centered) const
{
    With<QTreeWidget>(*this, [&](QTreeWidget& list) {
        const int column = list.columnCount();
        list.setColumnCount(column + 1);
        list.headerItem()->setText(column, ToQString(heading));
        list.headerItem()->setTextAlignment(column,
                                            centered ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
        // The requested width is a minimum: with 40 asked for and a heading that needs 55, the
        // column gets 55.
        list.setColumnWidth(column, std::max(width, list.header()->sectionSizeHint(column)));
    });
}

void CListCtrl::ShowGridLines() const
{
    With<QTreeWidget>(*this, [](QTreeWidget& list) {
        // Only the right and bottom edges are drawn, so neighbouring cells share one line instead
        // of doubling it. Selected cells are left out of the rule.
        list.setStyleSheet(
            "QTreeView::item:!selected { border: solid palette(midlight); border-width: 0 1px 1px 0 }");
    });
}

void CListCtrl::InsertItem(int row, const std::vector<CString>& cells) const
{
    With<QTreeWidget>(*this, [&](QTreeWidget& list) {
        auto* item = new QTreeWidgetItem(ToQStringList(cells));
        for (int column = 0; column < list.columnCount(); ++column)
            item->setData(column, Qt::TextAlignmentRole,
                          list.headerItem()->data(column, Qt::TextAlignmentRole));
        // The row is clamped, so in a list of 3 rows -1 inserts at the top and 99 at the end. The
        // list owns the item from here on.
        list.insertTopLevelItem(std::clamp(row, 0, list.topLevelItemCount()), item);
    });
}

void CListCtrl::DeleteItem(int row) const
{
    With<QTreeWidget>(*this, [&](QTreeWidget& list) {
        if (GetSelectionMark() == row)
            SetSelectionMark(-1);  // or Qt would pass the selection on to a neighbour
        // takeTopLevelItem hands the item back to the caller, who has to delete it. For a row that
        // does not exist it returns null, and the delete does nothing.
        delete list.takeTopLevelItem(row);
    });
}

void CListCtrl::DeleteAllItems() const
{
    With<QTreeWidget>(*this, [](QTreeWidget& list) { list.clear(); });
}

int CListCtrl::GetItemCount() const
{
    return With<QTreeWidget>(*this, [](QTreeWidget& list) { return list.topLevelItemCount(); });
}

CString CListCtrl::GetItemText(int row, int column) const
{
    return With<QTreeWidget>(*this, [&](QTreeWidget& list) {
        const QTreeWidgetItem* item = list.topLevelItem(row);
        return item ? ToCString(item->text(column)) : CString();
    });
}

int CListCtrl::GetSelectionMark() const
{
    const auto selectedRow = [](QTreeWidget& list) {
        // With nothing selected, value(0) is null and its index is -1. The optional is for a
        // missing widget: a plain int would then come back as 0 and pass for the first row.
        return std::optional(list.indexOfTopLevelItem(list.selectedItems().value(0)));
    };
    return With<QTreeWidget>(*this, selectedRow).value_or(-1);
}

// A row that does not exist, such as -1, gives an invalid index, and selecting that just clears
// the selection.
void CListCtrl::SetSelectionMark(int row) const
{
    With<QTreeWidget>(*this, [&](QTreeWidget& list) {
        const QModelIndex index = list.model()->index(row, 0);
        // The index names only the first cell, and the Rows flag widens the selection to the whole
        // row.
        list.selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                          QItemSelectionModel::Rows);
    });
}

void CListCtrl::EnsureVisible(int row) const
{
    With<QTreeWidget>(*this, [&](QTreeWidget& list) { list.scrollTo(list.model()->index(row, 0)); });
}

// The first column stays read-only even when editing is on, because AppendRow gives its cells no
// editable flag.
void CGridCtrl::SetEditable(bool editable) const
{
    With<QTableWidget>(*this, [&](QTableWidget& grid) {
        grid.setEditTriggers(editable ? QTableWidget::AllEditTriggers : QTableWidget::NoEditTriggers);
    });
}

void CGridCtrl::SetHeadings(const std::vector<CString>& headings) const
{
    With<QTableWidget>(*this, [&](QTableWidget& grid) {
        // The columns have to exist before they are labelled, as Qt ignores labels beyond the
        // column count.
        grid.setColumnCount(static_cast<int>(headings.size()));
        grid.setHorizontalHeaderLabels(ToQStringList(headings));
    });
}

void CGridCtrl::SetColumnWidth(int column, int width) const
{
    With<QTableWidget>(*this, [&](QTableWidget& grid) {
        grid.setColumnWidth(column, std::max(width, grid.horizontalHeader()->sectionSizeHint(column)));
    });
}

void CGridCtrl::SetCellBackground(Color color) const
{
    With<QTableWidget>(*this, [&](QTableWidget& grid) {
        QPalette colors = grid.palette();
        colors.setColor(QPalette::Base, ToQColor(color));
        // The text colour is fixed along with the background, since a dark desktop theme could
        // otherwise put light text on a light colour.
        colors.setColor(QPalette::Text, Qt::black);
        grid.setPalette(colors);
    });
}

void CGridCtrl::DeleteNonFixedRows() const
{
    // The headings live in the header, not in a table row, so they survive this.
    With<QTableWidget>(*this, [](QTableWidget& grid) { grid.setRowCount(0); });
}

void CGridCtrl::AppendRow(const std::vector<CString>& cells) const
{
    With<QTableWidget>(*this, [&](QTableWidget& grid) {
        const int row = grid.rowCount();
        grid.insertRow(row);
        // Surplus cells are dropped. Where cells are too few, the rest of the row has no item, and
        // GetItemText reads it as empty.
        for (int column = 0; column < std::min<int>(grid.columnCount(), std::ssize(cells)); ++column) {
            auto* cell = new QTableWidgetItem(ToQString(cells[column]));
            if (column == 0) {
                // Enabled alone means neither selectable nor editable. With the button colour
                // behind it, the first column looks and acts like a row heading.
                cell->setFlags(Qt::ItemIsEnabled);
                cell->setBackground(grid.palette().button());
            }
            grid.setItem(row, column, cell);
        }
    });
}

// The heading row is counted too: after three calls of AppendRow on an empty grid the result is 4,
// and the last row is number 3. Without a widget it is 0.
int CGridCtrl::GetRowCount() const
{
    return With<QTableWidget>(*this, [](QTableWidget& grid) { return grid.rowCount() + 1; });
}

CString CGridCtrl::GetItemText(int row, int column) const
{
    return With<QTableWidget>(*this, [&](QTableWidget& grid) {
        // Row 0 reads the heading, and row 1 is the table's own row 0.
        const QTableWidgetItem* cell =
            row == 0 ? grid.horizontalHeaderItem(column) : grid.item(row - 1, column);
        return cell ? ToCString(cell->text()) : CString();
    });
}
