/*
 * Fills combo boxes from database tables, lets a key press empty a combo, reloads a grid without
 * losing the user's place, and writes a model's rows to a workbook. The functions are independent
 * of each other and keep no state of their own in this code: what must be remembered sits in the
 * widget, such as the key filter attached to a combo. Queries go through SQLConn(), while the
 * export reads only the model it is given. A refresh records the position first, reloads, and then
 * restores it within the new row count.
 */
#include "foundation/ui/lib/TLibLists.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/text/FoundationNamespace.h"
#include "platform/grid/GridTypes.h"
#include "platform/grid/XlsxSheet.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlTableModel>
#include <stdexcept>
#include <xlsxwriter.h>

namespace foundation {

namespace {

// Object name of the filter. A direct child of the combo with this name is the only record that
// the behaviour is switched on.
const QString kEmptying = QStringLiteral("emptiedByDelete");

// Turns Delete and Backspace into "nothing chosen". It casts the watched object to QComboBox
// unchecked, so it belongs on combos only.
class EmptyOnDelete : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *press = static_cast<QKeyEvent *>(event);
        auto *combo = static_cast<QComboBox *>(watched);
        // Ctrl+Delete, Alt+Backspace and the like belong to the screen's actions; an editable
        // combo's Backspace edits its text.
        if ((press->key() != Qt::Key_Delete && press->key() != Qt::Key_Backspace) ||
            (press->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || combo->isEditable())
            return false;
        // On a combo that is already empty no signal is sent, but the key is still consumed.
        if (combo->currentIndex() >= 0) {
            combo->setCurrentIndex(-1);
            // setCurrentIndex does not emit activated, which Qt keeps for choices made by the
            // user, so it is sent by hand. Handlers already see index -1 when it arrives.
            Q_EMIT combo->activated(-1);
        }
        return true;
    }
};

} // namespace

} // namespace foundation

namespace foundation::TLib {

void setEmptiedByDelete(QComboBox *combo, bool emptied)
{
    QObject *filter = combo->findChild<QObject *>(kEmptying, Qt::FindDirectChildrenOnly);
    // Already in the wanted state: repeated calls neither stack filters nor remove a missing one.
    if (emptied == (filter != nullptr))
        return;
    if (emptied) {
        filter = new EmptyOnDelete(combo);
        filter->setObjectName(kEmptying);
        combo->installEventFilter(filter);
    } else {
        combo->removeEventFilter(filter);
        delete filter;
    }
}

void CreateTypeList(QComboBox *Combo, const QString &PartName)
{
    QSqlQuery q = SQLConn().exec(QStringLiteral("SELECT TypeID, PartName, TypeName, Visible FROM Types "
                                                "WHERE (PartName = ?) AND (Visible = 1) ORDER BY TypeID"),
                                 {PartName});
    // Cleared after the query has run, so a query that throws leaves the old entries in place.
    Combo->clear();
    Combo->clearEditText();
    while (q.next())
        Combo->addItem(q.value(2).toString(), q.value(0));
    // Adding to an empty combo makes its first item current; this takes that back, so no type
    // counts as chosen until the user picks one.
    Combo->setCurrentIndex(-1);
}

void CreateUserGroupList(QComboBox *Combo)
{
    QSqlQuery q = SQLConn().exec(
        QStringLiteral("SELECT GroupUserId, GroupName FROM GroupUser WHERE (GroupUserId > 0) ORDER BY GroupUserId"));
    while (q.next())
        Combo->addItem(q.value(1).toString(), q.value(0));
}

void Refresh_PreservePosition(QAbstractItemView *grid, const std::function<void()> &reopen)
{
    QAbstractItemModel *model = grid->model();
    const QModelIndex current = grid->currentIndex();
    const int row = current.isValid() ? current.row() : 0;
    const int column = current.isValid() ? current.column() : 0;
    // The cell in the viewport's top left corner gives the first visible row. With the current row
    // at 57 and the top row at 50, visibleRow is 7.
    const QModelIndex top = grid->indexAt(QPoint(1, 1));
    const int visibleRow = top.isValid() && current.isValid() ? row - top.row() : 0; // r - 1

    grid->setUpdatesEnabled(false);
    if (reopen) {
        reopen();
    } else if (auto *table = qobject_cast<QSqlTableModel *>(model)) {
        table->select();
    } else if (auto *query = qobject_cast<QSqlQueryModel *>(model)) {
        QSqlQuery q = query->query();
        if (!q.exec())
            SQLConn().raise(q.lastError(), q.lastQuery());
        query->setQuery(std::move(q));
    }
    // Read again because `reopen` may have given the grid another model.
    model = grid->model();
    if (model) {
        // SQL models may load their rows in portions. Without fetching up to the old row,
        // rowCount() could be too small and the position would be clamped to an earlier row.
        while (qobject_cast<QSqlQueryModel *>(model) && model->canFetchMore(QModelIndex()) && model->rowCount() <= row)
            model->fetchMore(QModelIndex());
        const int rows = model->rowCount();
        if (rows > 0) {
            // Both rows are clamped to what is left. If row 57 was current, 7 below the top, and
            // only 40 rows remain, the target is 39 and the top row 32.
            const int target = qBound(0, row, rows - 1);
            const int topRow = qBound(0, target - visibleRow, rows - 1);
            grid->scrollTo(model->index(topRow, 0), QAbstractItemView::PositionAtTop);
            grid->setCurrentIndex(model->index(target, qBound(0, column, model->columnCount() - 1)));
        }
    }
    grid->setUpdatesEnabled(true);
}

void exportexcel(const QString &DestName, const QAbstractItemModel &Data)
{
    XlsxSheet sheet(QFileInfo(DestName).absoluteFilePath());
    if (!sheet.isOpen())
        throw std::runtime_error("cannot create the workbook " + DestName.toStdString());
    const int rows = Data.rowCount();
    const int cols = Data.columnCount();
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const QVariant v = Data.data(Data.index(r, c));
            // NULL values leave the cell empty instead of writing an empty text or a zero.
            if (!v.isValid() || v.isNull())
                continue;
            // Tested before the numeric case, so a boolean stays a boolean cell however
            // isNumericVariant classes it.
            if (v.typeId() == QMetaType::Bool)
                worksheet_write_boolean(sheet.sheet(), lxw_row_t(r), lxw_col_t(c), v.toBool(), nullptr);
            else if (isNumericVariant(v))
                sheet.writeNumber(r, c, v.toDouble());
            else
                sheet.writeText(r, c, v.toString());
        }
    }
    // Closing can fail as well, so the export counts as done only when close() returns no error
    // text.
    const QString error = sheet.close();
    if (!error.isEmpty())
        throw std::runtime_error("cannot write the workbook: " + error.toStdString());
}

} // namespace foundation::TLib
