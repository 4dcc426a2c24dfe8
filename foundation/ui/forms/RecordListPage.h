#pragma once
// A list of records with their editor: optionally a year box and a filter panel (a combo,
// "from" and "to" dates) and a digits-only search box narrowing the rows to one case file, the
// sortable grid with its row count, and New / Edit / Delete on the current row. The owner gives
// the query, the editor's screen id and the delete, and makes the actions that call newRecord,
// editRecord and deleteRecord (their names and keys are the screen's own).
//
//   m_page = new RecordListPage(columns, QStringLiteral("CouncilId"), RecordListPage::Top::Filters, labels, this);
//   m_page->setQuery([](const RecordListPage &p) { return CouncilData::list({p.year(), ...}); });
//   m_page->setEditor<TCouncilEditForm>(screens::CouncilEdit); // CouncilEditInput{-1}: a new row
//   m_page->setRemove([this](qint64 key) { return CouncilData::remove(key, this, ...); },
//                     FailureReport(this, QString(), FailureShown::MessageBox));

#include "foundation/core/data/ListQuery.h"
#include "foundation/core/data/RecordSave.h"
#include "foundation/text/FoundationNamespace.h"
#include "foundation/ui/forms/EditorPanel.h"
#include "foundation/ui/forms/ScreenId.h"
#include "foundation/ui/lib/TLibUi.h"

#include <QWidget>
#include <functional>
#include <optional>
#include <type_traits>

class QComboBox;
class QLineEdit;
class QSpinBox;
namespace calendar {
class TSolarDatePicker;
} // namespace calendar
struct GridColumn;

namespace foundation {

class ListGrid;

class RecordListPage : public QWidget
{
    Q_OBJECT
public:
    struct Labels
    {
        QString combo; // "نوع درخواست :"
        QString from;  // "تاريخ درخواست از :"
        QString to;    // "تا تاریخ :"
    };
    // What stands above the grid: nothing, the search box, or the year and the filter panel too.
    enum class Top { None, Search, Filters };
    RecordListPage(const QList<GridColumn> &columns, const QString &keyColumn, Top top, const Labels &labels = {},
                   QWidget *parent = nullptr);

    // Builds the list's query; called by run() (also when the year or the search changes).
    void setQuery(std::function<ListQuery(const RecordListPage &)> query) { m_query = std::move(query); }
    void run();
    void refresh(); // the same query again, keeping the current row

    // The rows' editor, a screen whose input is the row's key alone, opened modally: In{-1} for a
    // new row, In{key} for the current one. A screen of the owner's library is built here,
    // setEditor<TCouncilEditForm>(screens::CouncilEdit); another library's through the registry,
    // setEditor(screens::X).
    template <typename Editor, typename In> void setEditor(ScreenId<In>)
    {
        static_assert(std::is_constructible_v<Editor, const In &, QWidget *>,
                      "the editor takes another input type (see its ScreenId)");
        m_openEditor = [this](qint64 key) {
            Editor editor(In{key}, this);
            TLib::ShowDialog(&editor);
        };
    }
    template <typename In> void setEditor(ScreenId<In> editor)
    {
        m_openEditor = [editor](qint64 key) { TLib::ShowDialog(editor, In{key}); };
    }
    // What Delete says of a row deleted at another workstation meanwhile (the remove's outcome ok
    // with key 0): nothing, the list just drops it, or alreadyDeletedText() in a box too.
    enum class GoneRow { Dropped, Told };
    // What Delete runs on the current row's key once the user said yes. A failed outcome (already
    // in the error log) is shown through `report`; a failure thrown is logged and shown by it.
    void setRemove(std::function<SaveOutcome(qint64 key)> remove, const FailureReport &report,
                   GoneRow gone = GoneRow::Dropped);

    // The editor of a new row, then the list read again.
    void newRecord();
    // The current row's editor, then the list read again keeping the row; nothing without a row.
    void editRecord();
    // Asks "از حذف اطلاعات مطمئن هستيد ؟", deletes the current row and reads the list again. False
    // when nothing was deleted: no current row, the answer No, or a failure (told); a row gone
    // meanwhile leaves the list as a delete does.
    bool deleteRecord();

    int year() const;
    QVariant comboValue() const; // invalid when nothing is chosen
    QString from() const;
    QString to() const;
    qint64 searchFolder() const; // 0: no narrowing
    // The current row's key; 0 when there is none.
    qint64 currentKey() const;

    ListGrid *grid() const { return m_grid; }
    QComboBox *combo() const { return m_combo; }
    QSpinBox *yearEdit() const { return m_year; }
    calendar::TSolarDatePicker *dateStart() const { return m_from; }
    calendar::TSolarDatePicker *dateEnd() const { return m_to; }
    QLineEdit *searchEdit() const { return m_search; }
    // Where the owner puts its filter button, after the dates.
    void addFilterButton(QWidget *button);

private:
    std::function<ListQuery(const RecordListPage &)> m_query;
    std::function<void(qint64 key)> m_openEditor;
    std::function<SaveOutcome(qint64 key)> m_remove;
    std::optional<FailureReport> m_removeReport;
    GoneRow m_gone = GoneRow::Dropped;
    ListGrid *m_grid = nullptr;
    QSpinBox *m_year = nullptr;
    QComboBox *m_combo = nullptr;
    calendar::TSolarDatePicker *m_from = nullptr;
    calendar::TSolarDatePicker *m_to = nullptr;
    QLineEdit *m_search = nullptr;
    QWidget *m_filterPanel = nullptr;
    QString m_keyColumn;
};

} // namespace foundation
