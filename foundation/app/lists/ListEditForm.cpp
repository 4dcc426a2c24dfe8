/*
 * Runs the editing of a reference list as a small state machine of browsing, adding and changing,
 * with the descriptor deciding which widgets exist. A parent choice leads through parentChosen()
 * to openList(), which loads the rows into m_rows, and showRows() puts them, filtered by the
 * search text, into the grid's model. New() and Edit() fill the input widgets and switch the mode
 * with setEditing(); Save() and Cancel() return to browsing and read the list again. Database work
 * goes through ListData, and a row is addressed by its key, never by its place in the grid.
 */
#include "foundation/app/lists/ListEditForm.h"
#include "foundation/ui/forms/StatusText.h"

#include "foundation/app/lists/ListData.h"
#include "foundation/app/lists/ListScreenKit.h"
#include "foundation/app/lists/ListTableModel.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/text/FoundationNamespace.h"
#include "foundation/ui/forms/FieldChecks.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "platform/grid/DBGrid.h"
#include "platform/grid/GridTypes.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace foundation {

// The descriptor is kept by reference and must outlive the form. The widgets are built first, then
// the signals are connected, then the first rows are loaded.
TListEditForm::TListEditForm(const ListDescriptor &descriptor, QWidget *parent)
    : QDialog(parent), m_d(descriptor), m_failure(this, descriptor.errorSubject, FailureShown::BoxAndStatus)
{
    setObjectName(m_d.formName);
    setWindowTitle(m_d.title);
    setLayoutDirection(Qt::RightToLeft);
    if (m_d.arabicLetters)
        TLib::installKafoYe(this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ListKit::titleLabel(m_d.title, this));

    // Parents appear either as a row of boxes or as a grid beside the list, not both. With a
    // parent grid m_boxes stays empty, and the other methods rely on that to tell the cases apart.
    if (!m_d.parents.isEmpty() && !m_d.parentGrid) {
        auto *row = new QHBoxLayout;
        for (int i = 0; i < m_d.parents.size(); ++i) {
            auto *box = new QComboBox(this);
            box->setObjectName(QStringLiteral("ParentBox%1").arg(i));
            box->setMinimumWidth(140);
            row->addWidget(new QLabel(m_d.parents.at(i).caption, this));
            row->addWidget(box, 1);
            m_boxes << box;
        }
        layout->addLayout(row);
    }
    if (!m_d.searchCaption.isEmpty()) {
        auto *row = new QHBoxLayout;
        m_search = new QLineEdit(this);
        m_search->setObjectName(QStringLiteral("SearchEdit"));
        row->addWidget(new QLabel(m_d.searchCaption, this));
        row->addWidget(m_search, 1);
        layout->addLayout(row);
    }

    m_model = new ListTableModel(this);
    QSet<int> checkColumns;
    // A row holds the key at 0, the text at 1 and the check columns from 2 on, so the first check
    // column, such as Active, is column 2.
    for (int i = 0; i < m_d.checkColumns.size(); ++i)
        checkColumns.insert(2 + i);
    m_model->setCheckColumns(checkColumns);
    m_grid = new DBGrid(this);
    m_grid->setObjectName(QStringLiteral("Grid"));
    m_grid->setRowNumbersVisible(false);
    m_grid->setModel(m_model);
    // The same order as the row New() appends: key, text, check columns, joined columns. A new
    // kind of column has to be added in both places.
    QList<GridColumn> columns{{m_d.keyColumn, m_d.keyCaption, m_d.keyWidth},
                              {m_d.textColumn, m_d.textCaption, m_d.textWidth}};
    for (const ListCheckColumn &c : m_d.checkColumns)
        columns.append({c.column, c.caption, 60});
    for (const ListJoinedColumn &j : m_d.joinedColumns)
        columns.append({j.name, j.caption, j.width});
    m_grid->setKeyField(m_d.keyColumn);
    m_grid->setSearchPanelVisible(m_d.searchPanel);
    if (m_d.parentGrid) {
        // The parent's rows beside the list: the current one's rows are listed.
        const ListParentBox &parent = m_d.parents.constFirst();
        auto *parents = new ListTableModel(this);
        QList<QVariantList> rows;
        for (const LookupItem &item : TPrjLib::Rows(parent.lookup))
            rows.append({item.key, item.text});
        parents->setTable({QStringLiteral("Key"), QStringLiteral("Text")}, rows);
        m_parentGrid = new DBGrid(this);
        m_parentGrid->setObjectName(QStringLiteral("ParentGrid"));
        m_parentGrid->setRowNumbersVisible(false);
        m_parentGrid->setModel(parents);
        m_parentGrid->setKeyField(QStringLiteral("Key"));
        // The caption is written for a label before a box; as a column heading it loses its colon
        // and outer spaces, so "کشور :" becomes "کشور".
        m_parentGrid->setColumns({{QStringLiteral("Text"), QString(parent.caption).remove(u':').trimmed(), 180}});
        auto *side = new QHBoxLayout;
        side->addWidget(m_parentGrid, 1);
        side->addWidget(m_grid, 2);
        layout->addLayout(side, 1);
    } else {
        layout->addWidget(m_grid, 1);
    }

    auto *editRow = new QHBoxLayout;
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("TextEdit"));
    m_text->setMaxLength(m_d.textLength);
    editRow->addWidget(m_text, 1);
    for (const ListCheckColumn &c : m_d.checkColumns) {
        auto *check = new QCheckBox(c.caption, this);
        check->setObjectName(c.column);
        editRow->addWidget(check);
        m_checks << check;
    }
    layout->addLayout(editRow);
    // Enter moves on, so Ctrl+S or the save button then stores the row.
    connect(m_text, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });

    const ListKit::EditActions acts = ListKit::editActions(this, m_d.cancelKey, m_d.returnKey);
    m_aSave = acts.aSave;
    m_aCancel = acts.aCancel;
    // The checks work on the save action, so they can only be created once the actions exist.
    m_fieldChecks = new FieldChecks(m_aSave, this);
    if (m_d.check != ListTextCheck::None)
        m_fieldChecks->addEdit(
            m_text, m_d.check == ListTextCheck::TextFarsi ? IMEditType::TextFarsi : IMEditType::AllText, true);
    ListKit::connectEditActions(acts, this);
    connect(acts.aReturn, &QAction::triggered, this, &QDialog::reject);
    // A line edit uses some keys itself, for example Ctrl+Backspace to delete a word, which
    // several lists have as their cancel key.
    ListKit::keepShortcut(m_text, m_d.cancelKey);
    QList<QAction *> extras;
    for (const ListExtraAction &extra : m_d.extraActions) {
        // The function is copied into the lambda. It does nothing during an edit or on an empty
        // list, where there is no stored row whose key could be passed.
        QAction *a = TLib::addScreenAction(this, extra.objectName, extra.caption, {}, [this, run = extra.run] {
            if (m_mode == Mode::Browse && m_grid->rowCount() > 0)
                run(this, m_grid->currentValue(m_d.keyColumn));
        });
        extras << a;
    }
    const ListKit::ActionRow row = ListKit::actionRow(this, acts, extras);
    m_saveButton = row.save;
    m_cancelButton = row.cancel;
    m_status = row.status;
    // The failure report is constructed before the status label exists, so it gets the label here.
    m_failure.setStatus(m_status);
    layout->addLayout(row.layout);

    if (m_search)
        connect(m_search, &QLineEdit::textChanged, this, [this] { showRows(); });
    m_grid->setColumns(columns);
    // Connected before the first fill, so that filling one box passes on to the box below it.
    for (int i = 0; i < m_boxes.size(); ++i)
        connect(m_boxes.at(i), &QComboBox::currentIndexChanged, this, [this, i] { parentChosen(i); });
    if (m_parentGrid) {
        // The first row is made current before the signal is connected, so the list is read once,
        // by the openList() below, and not a second time through parentChosen().
        if (m_parentGrid->rowCount() > 0)
            m_parentGrid->setCurrentRow(0);
        connect(m_parentGrid, &DBGrid::currentRowChanged, this, [this] { parentChosen(0); });
        openList();
    } else if (!m_boxes.isEmpty()) {
        const ListParentBox &top = m_d.parents.first();
        // A chosenOnOpening of 0 becomes an invalid QVariant, meaning no preselected key.
        TPrjLib::Fill(m_boxes.first(), TPrjLib::Rows(top.lookup),
                      top.chosenOnOpening ? QVariant(top.chosenOnOpening) : QVariant());
        parentChosen(0);
    } else {
        openList();
    }
    // Must come after all widgets and actions are built, as it uses the text field, the buttons
    // and the field checks without testing for null.
    setEditing(Mode::Browse);
    resize(m_parentGrid ? 700 : 520, 480);
}

int TListEditForm::errorCounter() const
{
    return m_fieldChecks->errorCount();
}

// Works because m_checks is filled in the order of the descriptor's check columns, so the same
// index fits both.
QCheckBox *TListEditForm::checkBox(const QString &column) const
{
    for (int i = 0; i < m_d.checkColumns.size(); ++i) {
        if (m_d.checkColumns.at(i).column == column)
            return m_checks.at(i);
    }
    return nullptr;
}

QAction *TListEditForm::findAction(const QString &objectName) const
{
    for (QAction *a : actions()) {
        if (a->objectName() == objectName)
            return a;
    }
    return nullptr;
}

// The key of the current parent row, or of the last box, which is the narrowest choice. The result
// is invalid when nothing is chosen or the list has no parent, and New() refuses to add a row in
// the first case.
QVariant TListEditForm::parentKey() const
{
    if (m_parentGrid)
        return m_parentGrid->rowCount() > 0 && m_parentGrid->currentRow() >= 0
                   ? m_parentGrid->currentValue(QStringLiteral("Key"))
                   : QVariant();
    if (m_boxes.isEmpty() || m_boxes.last()->currentIndex() < 0)
        return {};
    return m_boxes.last()->currentData();
}

// An unfinished edit is dropped first, since it belonged to the former parent. Then the choice
// travels down one box at a time: with country, province and city, box 0 refills box 1, box 1
// refills box 2, and box 2 has none below it and opens the list.
void TListEditForm::parentChosen(int box)
{
    if (isEditing())
        Cancel();
    if (box + 1 < m_boxes.size()) {
        // A box without a choice empties the one below it: its filler is asked for "-1".
        const QVariant key =
            m_boxes.at(box)->currentIndex() < 0 ? QVariant(QStringLiteral("-1")) : m_boxes.at(box)->currentData();
        const ListParentBox &below = m_d.parents.at(box + 1);
        TPrjLib::Fill(m_boxes.at(box + 1), TPrjLib::Rows(below.lookup, key),
                      below.chosenOnOpening ? QVariant(below.chosenOnOpening) : QVariant());
        return; // the box below reports its own change
    }
    openList();
}

void TListEditForm::openList()
{
    m_rows = ListData::Rows(SQLConn(), m_d, parentKey());
    // The folded texts match m_rows by position, and showRows() notices stale ones only by a
    // different count. Without this clearing, a reload with as many rows as before would be
    // searched by the old texts.
    m_folded.clear();
    showRows();
}

// Only the model changes here; m_rows keeps the whole list, so a shorter search text brings rows
// back without another database read. The search text and the rows go through the same folding, so
// they compare alike.
void TListEditForm::showRows()
{
    const QString wanted = m_search ? gridFoldText(m_search->text().trimmed()) : QString();
    if (wanted.isEmpty()) {
        m_model->setTable(ListData::Fields(m_d), m_rows);
        return;
    }
    // The loaded rows whose text holds the typed text; the list is set anew in one go, as
    // removing thousands of rows one range at a time costs the view far more.
    if (m_folded.size() != m_rows.size()) {
        m_folded.clear();
        m_folded.reserve(m_rows.size());
        for (const QVariantList &row : std::as_const(m_rows))
            m_folded << gridFoldText(row.at(1).toString());
    }
    QList<QVariantList> shown;
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_folded.at(i).contains(wanted))
            shown << m_rows.at(i);
    }
    m_model->setTable(ListData::Fields(m_d), shown);
}

// The one place where the mode changes, so the widgets always agree with it. The grids, parent
// boxes and search field are locked during an edit, which keeps the row, its parent and the filter
// from changing underneath it.
void TListEditForm::setEditing(Mode mode)
{
    m_mode = mode;
    const bool editing = mode != Mode::Browse;
    m_text->setVisible(editing);
    m_text->setEnabled(editing);
    for (QCheckBox *c : std::as_const(m_checks)) {
        c->setVisible(editing);
        c->setEnabled(editing);
    }
    m_grid->setEnabled(!editing);
    for (QComboBox *b : std::as_const(m_boxes))
        b->setEnabled(!editing);
    if (m_parentGrid)
        m_parentGrid->setEnabled(!editing);
    if (m_search)
        m_search->setEnabled(!editing);
    m_fieldChecks->setEditing(editing);
    TLib::setActionAvailable(m_aCancel, editing);
    m_saveButton->setVisible(editing);
    m_cancelButton->setVisible(editing);
}

void TListEditForm::New()
{
    if (isEditing())
        return;
    // A list that hangs on a parent cannot take a row before a parent is chosen, as there would be
    // no key to store in the parent column.
    if (!m_d.parentColumn.isEmpty() && !parentKey().isValid())
        return;
    // The blank row exists only in the model, not in m_rows or the database, so the next
    // openList() removes it. Its key stays invalid until the row is saved. For the list with the
    // Active column it is: no key, empty text, 1.
    QVariantList empty{QVariant(), QString()};
    for (const ListCheckColumn &c : m_d.checkColumns)
        empty << c.newValue;
    for (qsizetype i = 0; i < m_d.joinedColumns.size(); ++i)
        empty << QString();
    m_model->appendRow(empty);
    m_grid->setCurrentRow(m_grid->rowCount() - 1);
    m_text->clear();
    for (int i = 0; i < m_checks.size(); ++i)
        m_checks.at(i)->setChecked(m_d.checkColumns.at(i).newValue == 1);
    setEditing(Mode::New);
    m_text->setFocus();
}

void TListEditForm::Edit()
{
    if (isEditing() || m_grid->rowCount() == 0 || m_grid->currentRow() < 0)
        return;
    // Save() writes to the key remembered here and does not ask the grid again.
    m_editKey = m_grid->currentValue(m_d.keyColumn);
    m_text->setText(m_grid->currentValue(m_d.textColumn).toString());
    for (int i = 0; i < m_checks.size(); ++i)
        m_checks.at(i)->setChecked(m_grid->currentValue(m_d.checkColumns.at(i).column).toInt() == 1);
    setEditing(Mode::Edit);
    m_text->setFocus();
}

// A failed check or a failed save leaves the form in its editing mode. After a success the form
// first returns to browsing, then reloads and selects the saved row by key, since sorting may have
// moved it.
void TListEditForm::Save()
{
    if (!isEditing())
        return;
    if (!m_fieldChecks->passes(m_status))
        return;
    ListData::Entry entry{m_text->text(), {}};
    for (int i = 0; i < m_checks.size(); ++i)
        entry.checks.insert(m_d.checkColumns.at(i).column, m_checks.at(i)->isChecked() ? 1 : 0);
    const bool isNew = m_mode == Mode::New;
    // An invalid key tells the save that the row is new; otherwise m_editKey names the row to
    // change.
    const SaveOutcome outcome =
        ListData::save(SQLConn(), m_d, isNew ? QVariant() : m_editKey, entry, parentKey(), this);
    if (!outcome.ok()) {
        m_failure.reportFailure(outcome); // what was typed stays for another try
        return;
    }
    const QVariant key = isNew ? QVariant(qlonglong(outcome.key)) : m_editKey;
    setEditing(Mode::Browse);
    openList();
    selectKey(m_grid, m_d.keyColumn, key);
    TLib::showStatus(m_status, TLib::Status::Saved);
}

void TListEditForm::Cancel()
{
    if (!isEditing())
        return;
    // The place must be taken before the reload, which replaces the rows of the model.
    const GridPosition place = m_grid->position();
    setEditing(Mode::Browse);
    openList(); // a new row disappears
    m_grid->restorePosition(place);
}

void TListEditForm::Delete()
{
    if (isEditing() || m_grid->rowCount() == 0 || m_grid->currentRow() < 0)
        return;
    // Key and place are both read before the row goes. When deleteRow() returns false the list is
    // left as it is, without a reload.
    const QVariant key = m_grid->currentValue(m_d.keyColumn);
    const GridPosition place = m_grid->position();
    if (!ListKit::deleteRow(m_status, this, [&] { ListData::Delete(SQLConn(), m_d, key); }))
        return;
    openList();
    m_grid->restorePosition(place);
}

} // namespace foundation
