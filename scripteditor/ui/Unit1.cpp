/*
 * Runs the window with a list tab and an edit tab, and moves rows between the database object, the
 * list model and the edit fields. New and Edit fill the fields, set m_state and switch tabs; Save
 * checks the fields, then inserts or updates according to m_state, and Cancel drops the edit.
 * After the database opens, and again after a save or a delete, refresh reads the table into the
 * model and picks the current row. Each failure ends in a message box, and a refused save leaves
 * the edit page as it was.
 */
#include "scripteditor/ui/Unit1.h"

#include "calendar/core/SolarUtl.h"
#include "scripteditor/data/FoundationNamespaces.h"
#include "scripteditor/data/ProgramFiles.h"
#include "scripteditor/data/UpdateData.h"
#include "scripteditor/ui/UpdateListModel.h"

#include <QCloseEvent>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <cmath>
#include <exception>

namespace rostavel {

namespace {
// The values double as tab indexes in PageControl, so they must follow the order of the addTab
// calls in the constructor.
enum Page { ListPage, EditPage };

QPushButton *button(const QString &text, const char *name, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QLineEdit *lineEdit(const char *name, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

// The script column shows each script's first lines as written: left to right, unwrapped, so a
// line holding a Persian text keeps its SQL in order. Each line takes its own direction from its
// first letter, as in the edit box: a Persian comment keeps its "--" at its start, on the right.
class ScriptCellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        // The base call comes first because it fills in text, direction and features, which the
        // lines below then change.
        QStyledItemDelegate::initStyleOption(option, index);
        option->direction = Qt::LeftToRight;
        option->features &= ~QStyleOptionViewItem::WrapText;
        // Only the lines the cell can show are laid out: a script of thousands of lines drawn
        // whole stalls the list for seconds at each repaint.
        const int lines = qMax(1, option->rect.height() / qMax(1, option->fontMetrics.lineSpacing()) + 1);
        // The item delegate hands the script over with its line breaks made line separators.
        QStringView text(option->text);
        // With a line spacing of 18 and a row 78 high, lines is 78 / 18 + 1 = 5: four full lines
        // and one partly visible.
        QString shown;
        for (int i = 0; i < lines && !text.isEmpty(); ++i) {
            const qsizetype end = text.indexOf(QChar::LineSeparator);
            const QStringView line = end < 0 ? text : text.first(end);
            if (i > 0)
                shown += QChar::LineSeparator;
            // The cut is made inside the isolate, so a shortened line still gets its closing mark
            // and cannot change the direction of the lines after it.
            shown += QChar(0x2068) + line.first(qMin(line.size(), maxLineShown)) + QChar(0x2069); // FSI … PDI
            // A separator at the very end leaves an empty view, which ends the loop.
            text = end < 0 ? QStringView() : text.sliced(end + 1);
        }
        // Assigned last, since text is a view into the string being replaced here.
        option->text = shown;
    }

private:
    // Wider than any cell: the style elides the rest.
    static constexpr qsizetype maxLineShown = 1000;
};

// Numbers typed on a Persian keyboard come in Persian or Arabic digits.
QString latinDigits(QString text)
{
    for (QChar &c : text) {
        // The offset in the block is the digit's value: U+06F5 minus U+06F0 is 5, giving '5'.
        // Other characters, such as a sign or a Latin digit, stay as they are.
        const char16_t u = c.unicode();
        if (u >= 0x06F0 && u <= 0x06F9)
            c = QChar(u'0' + (u - 0x06F0));
        else if (u >= 0x0660 && u <= 0x0669)
            c = QChar(u'0' + (u - 0x0660));
    }
    return text.trimmed();
}

QString missing(const QString &caption)
{
    return QStringLiteral("«%1» وارد نشده است.").arg(caption);
}

QString notWhole(const QString &caption)
{
    return QStringLiteral("«%1» باید عدد صحیح باشد.").arg(caption);
}
} // namespace

// Both pages must be built before showPage and updateButtons run, because those use the tabs and
// buttons made there. If the database does not open, the window still comes up, with New, Edit and
// Delete disabled and the list empty.
TForm1::TForm1(const QString &folder, QWidget *parent)
    : QWidget(parent), m_folder(folder), m_data(std::make_unique<UpdateData>(ProgramFiles::databaseFile(folder))),
      m_model(new UpdateListModel(this))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Rostavel"));
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    PageControl->addTab(buildListPage(), QStringLiteral("لیست آپدیت ها"));
    PageControl->addTab(buildEditPage(), QStringLiteral("ویرایش آپدیت"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl);
    resize(900, 560);

    showPage(ListPage);
    if (!m_data->isOpen()) {
        updateButtons();
        // The path isolated left to right, so its slashes stay in place in the Persian line.
        const QString file =
            QChar(0x2066) + QDir::toNativeSeparators(ProgramFiles::databaseFile(folder)) + QChar(0x2069);
        showError(QStringLiteral("پایگاه داده «%1» باز نشد.\n%2").arg(file, m_data->lastError()));
        return;
    }
    refresh(0);
}

// Defined here, where UpdateData is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
TForm1::~TForm1() = default;

QWidget *TForm1::buildListPage()
{
    // Made without a parent; addTab gives it one.
    auto *page = new QWidget;
    grid = new QTableView(page);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setModel(m_model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    // Tall enough rows for the first lines of each script.
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().lineSpacing() * 4 + 6);
    grid->horizontalHeader()->setStretchLastSection(true);
    // Widths can be set only once the model is attached, as the header has no columns before that.
    // The script column gets none because it is last and stretches over the rest.
    grid->setColumnWidth(UpdateListModel::Id, 60);
    grid->setColumnWidth(UpdateListModel::DBVer, 110);
    grid->setColumnWidth(UpdateListModel::AppVer, 100);
    grid->setColumnWidth(UpdateListModel::Date, 90);
    grid->setColumnWidth(UpdateListModel::Comment, 200);
    // A view does not own its delegates, so the grid is made the parent to have this one deleted
    // with it.
    grid->setItemDelegateForColumn(UpdateListModel::SqlText, new ScriptCellDelegate(grid));

    btnNew = button(QStringLiteral("جدید"), "btnNew", page);
    btnEdit = button(QStringLiteral("ویرایش"), "btnEdit", page);
    btnDelete = button(QStringLiteral("حذف"), "btnDelete", page);
    auto *btnReturn = button(QStringLiteral("بازگشت"), "btnReturn", page);
    connect(btnNew, &QPushButton::clicked, this, &TForm1::New);
    connect(btnEdit, &QPushButton::clicked, this, &TForm1::Edit);
    connect(btnDelete, &QPushButton::clicked, this, &TForm1::Delete);
    // close() goes through closeEvent, so this button does the same cleanup as closing the window
    // by its frame.
    connect(btnReturn, &QPushButton::clicked, this, &TForm1::close);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnNew);
    buttons->addWidget(btnEdit);
    buttons->addWidget(btnDelete);
    buttons->addStretch();
    buttons->addWidget(btnReturn);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(grid);
    layout->addLayout(buttons);
    return page;
}

QWidget *TForm1::buildEditPage()
{
    auto *page = new QWidget;
    edtId = lineEdit("edtId", page);
    edtDBVer = lineEdit("edtDBVer", page);
    edtAppVer = lineEdit("edtAppVer", page);
    edtDate = lineEdit("edtDate", page);
    // Created in the order shown, which is the order Tab follows.
    memSqlText = new QPlainTextEdit(page);
    memSqlText->setObjectName(QStringLiteral("memSqlText"));
    edtComment = lineEdit("edtComment", page);
    // SQL reads left to right; a Persian remark line still shapes and runs right to left.
    memSqlText->setLayoutDirection(Qt::LeftToRight);
    memSqlText->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab goes on to the remark; a pasted script keeps its own tabs.
    memSqlText->setTabChangesFocus(true);
    for (QLineEdit *e : {edtId, edtDBVer, edtAppVer, edtDate})
        e->setMaximumWidth(200);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("شماره :"), edtId);
    form->addRow(QStringLiteral("ورژن پایگاه داده :"), edtDBVer);
    form->addRow(QStringLiteral("ورژن نرم افزار :"), edtAppVer);
    form->addRow(QStringLiteral("تاریخ :"), edtDate);
    form->addRow(QStringLiteral("کد تغییر :"), memSqlText);
    form->addRow(QStringLiteral("توضیحات :"), edtComment);

    auto *btnSave = button(QStringLiteral("ذخیره"), "btnSave", page);
    auto *btnCancel = button(QStringLiteral("انصراف"), "btnCancel", page);
    connect(btnSave, &QPushButton::clicked, this, &TForm1::Save);
    connect(btnCancel, &QPushButton::clicked, this, &TForm1::Cancel);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnSave);
    buttons->addWidget(btnCancel);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(page);
    // The stretch of 1 gives the form the spare height, which leaves the button row at its natural
    // size.
    layout->addLayout(form, 1);
    layout->addLayout(buttons);
    return page;
}

// Opens the wanted tab and makes it current before shutting the other. In the reverse order
// QTabWidget would lose its current tab and choose a new one by itself.
void TForm1::showPage(int page)
{
    const int other = page == ListPage ? EditPage : ListPage;
    PageControl->setTabEnabled(page, true);
    PageControl->setTabVisible(page, true);
    PageControl->setCurrentIndex(page);
    // Disabled as well as hidden: Ctrl+Tab skips only disabled tabs.
    PageControl->setTabEnabled(other, false);
    PageControl->setTabVisible(other, false);
}

// Reloads the list and selects the row with currentId, or else the row now at the old position.
// Delete passes 0 to get that fallback: with the last of five rows deleted, previous is 4,
// rowCount is 4, and min(4, 3) selects row 3. An empty list gives min(0, -1) = -1, so nothing is
// selected.
void TForm1::refresh(qint64 currentId)
{
    // Must be read before setRows, because the model reset clears the grid's current index.
    const int previous = currentRow();
    QList<UpdateRow> rows;
    if (!m_data->readAll(rows))
        showError(m_data->lastError());
    m_model->setRows(rows);
    int row = m_model->indexOf(currentId);
    if (row < 0)
        row = qMin(qMax(previous, 0), m_model->rowCount() - 1);
    if (row >= 0)
        setCurrentRow(row);
    updateButtons();
}

void TForm1::setCurrentRow(int row)
{
    // selectRow() picks its column at the viewport's far edge, which right to left is no column.
    grid->setCurrentIndex(m_model->index(row, UpdateListModel::Id));
}

int TForm1::currentRow() const
{
    const QModelIndex current = grid->currentIndex();
    return current.isValid() ? current.row() : -1;
}

// New needs only an open database, while Edit and Delete need a row to act on.
void TForm1::updateButtons()
{
    const bool any = m_model->rowCount() > 0;
    btnNew->setEnabled(m_data->isOpen());
    btnEdit->setEnabled(any);
    btnDelete->setEnabled(any);
}

void TForm1::showError(const QString &text)
{
    QMessageBox::critical(this, windowTitle(), text);
}

qint64 TForm1::GetMaxValue(const QString &table, const QString &column)
{
    return m_data->maxValue(table, column);
}

void TForm1::New()
{
    qint64 id = 1;
    qint64 dbVer = 1;
    QString appVer = QStringLiteral("1.0.0.0");
    QString date;
    try {
        if (m_model->rowCount() > 0) {
            setCurrentRow(0);
            id = GetMaxValue(QStringLiteral("Update"), QStringLiteral("id")) + 1;
            dbVer = GetMaxValue(QStringLiteral("Update"), QStringLiteral("DBVer")) + 1;
            appVer = m_model->row(0).AppVer;
        }
        date = SolarUtl::GregorianStrToSolarStr(m_today().toString(QStringLiteral("yyyy/MM/dd")));
    } catch (const std::exception &e) {
        showError(QString::fromStdString(e.what()));
        return;
    }
    m_state = State::Insert;
    edtId->setText(QString::number(id));
    edtDBVer->setText(QString::number(dbVer));
    edtAppVer->setText(appVer);
    edtDate->setText(date);
    memSqlText->clear();
    edtComment->clear();
    showPage(EditPage);
    edtId->setFocus();
}

void TForm1::Edit()
{
    const int row = currentRow();
    if (row < 0)
        return;
    const UpdateRow &r = m_model->row(row);
    m_state = State::Edit;
    // The id box can itself be edited, so the original key is kept for Save to find the row by.
    m_editedId = r.id;
    edtId->setText(QString::number(r.id));
    edtDBVer->setText(versionText(r.DBVer));
    edtAppVer->setText(r.AppVer);
    edtDate->setText(r.Date);
    memSqlText->setPlainText(r.SqlText);
    edtComment->setText(r.Comment);
    showPage(EditPage);
    edtId->setFocus();
}

void TForm1::Delete()
{
    const int row = currentRow();
    if (row < 0)
        return;
    if (!m_data->remove(m_model->row(row).id))
        showError(m_data->lastError());
    // Runs after a failed delete too, so the list shows what the table really holds.
    refresh(0);
}

// Checks for empty fields first, then the two numbers, then writes. Each refusal returns before
// m_state or the page changes, so the user can correct the field and press Save again. Only id and
// DBVer have their digits converted; the other fields are stored as typed.
void TForm1::Save()
{
    if (m_state == State::Browse)
        return;
    // The order matters: the number checks below take their captions from entries 0 and 1.
    const struct
    {
        QString caption;
        QString text;
    } required[] = {{QStringLiteral("شماره"), edtId->text()},
                    {QStringLiteral("ورژن پایگاه داده"), edtDBVer->text()},
                    {QStringLiteral("ورژن نرم افزار"), edtAppVer->text()},
                    {QStringLiteral("تاریخ"), edtDate->text()},
                    {QStringLiteral("کد تغییر"), memSqlText->toPlainText()}};
    for (const auto &field : required) {
        if (field.text.trimmed().isEmpty()) {
            showError(missing(field.caption));
            return;
        }
    }
    UpdateRow row;
    bool ok = false;
    row.id = latinDigits(edtId->text()).toLongLong(&ok);
    if (!ok) {
        showError(notWhole(required[0].caption));
        return;
    }
    // The column keeps whole versions; New counts on them.
    row.DBVer = latinDigits(edtDBVer->text()).toDouble(&ok);
    // "5" and "5.0" pass; "2.5" fails because trunc gives 2. The 1e15 limit lies below 2^53, up to
    // which a double holds whole numbers exactly. A fraction already in the table appears in the
    // edit box and must be made whole before the row can be saved.
    if (!ok || !std::isfinite(row.DBVer) || row.DBVer != std::trunc(row.DBVer) || std::abs(row.DBVer) > 1e15) {
        showError(notWhole(required[1].caption));
        return;
    }
    row.AppVer = edtAppVer->text();
    row.Date = edtDate->text();
    row.SqlText = memSqlText->toPlainText();
    row.Comment = edtComment->text();

    // An update is addressed by the old id while row carries the new one, so the key itself can
    // change.
    const bool saved = m_state == State::Insert ? m_data->insert(row) : m_data->update(m_editedId, row);
    if (!saved) {
        showError(m_data->lastWasDuplicate() ? QStringLiteral("شماره %1 قبلاً ثبت شده است.").arg(row.id)
                                             : m_data->lastError());
        return;
    }
    m_state = State::Browse;
    showPage(ListPage);
    // The id just saved selects the new or changed row wherever it now stands in the list.
    refresh(row.id);
}

// The fields need no clearing, as New and Edit overwrite all six. The model is not reloaded, so
// the grid keeps its current row.
void TForm1::Cancel()
{
    m_state = State::Browse;
    showPage(ListPage);
    grid->setFocus();
}

void TForm1::closeEvent(QCloseEvent *event)
{
    ProgramFiles::removeEngineFile(m_folder);
    event->accept();
}

} // namespace rostavel
