/*
 * Shows records in a grid and leaves the query, the editor and the delete to callbacks from the
 * owner. A change of year or search text calls run(), which hands the page itself to the query
 * callback, so that callback can read the filters back through the getters. Widgets that the
 * chosen Top leaves out stay null, and their getters then return zero or an empty value. The
 * callbacks are set after construction; until then they are simply skipped.
 */
#include "foundation/ui/forms/RecordListPage.h"

#include "calendar/widgets/SolarDatePicker.h"
#include "foundation/core/session/TodayDate.h"
#include "foundation/ui/forms/FieldControls.h"
#include "foundation/ui/lib/TLibCheck.h"
#include "foundation/ui/widgets/ListGrid.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

namespace foundation {

RecordListPage::RecordListPage(const QList<GridColumn> &columns, const QString &keyColumn, Top top,
                               const Labels &labels, QWidget *parent)
    : QWidget(parent), m_keyColumn(keyColumn)
{
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    if (top == Top::Filters) {
        m_year = new QSpinBox(this);
        m_year->setObjectName(QStringLiteral("YearEdit"));
        m_year->setRange(1300, 1600);
        const int thisYear = todayDate().ShamsiYear.toInt();
        // The year arrives as text, and toInt gives 0 when it is not a number; anything below 1300
        // falls back to 1403.
        m_year->setValue(thisYear >= 1300 ? thisYear : 1403);
        row->addWidget(new QLabel(QStringLiteral("سال :"), this));
        row->addWidget(m_year);

        m_filterPanel = new QWidget(this);
        auto *panel = new QHBoxLayout(m_filterPanel);
        panel->setContentsMargins(0, 0, 0, 0);
        m_combo = new QComboBox(m_filterPanel);
        m_combo->setObjectName(QStringLiteral("Combo"));
        m_combo->setMinimumWidth(140);
        m_from = FieldControls::datePicker(m_filterPanel, QStringLiteral("DateStart"));
        m_to = FieldControls::datePicker(m_filterPanel, QStringLiteral("DateEnd"));
        panel->addWidget(new QLabel(labels.combo, m_filterPanel));
        panel->addWidget(m_combo);
        panel->addWidget(new QLabel(labels.from, m_filterPanel));
        panel->addWidget(m_from);
        panel->addWidget(new QLabel(labels.to, m_filterPanel));
        panel->addWidget(m_to);
        row->addWidget(m_filterPanel);
        // Connected after setValue, so filling in the starting year runs no query. The combo and
        // the dates are not connected here: a change in them counts from the next run().
        connect(m_year, &QSpinBox::valueChanged, this, [this] { run(); });
    }
    if (top != Top::None) {
        row->addStretch();
        m_search = new QLineEdit(this);
        m_search->setObjectName(QStringLiteral("RzEdit1"));
        m_search->setMaximumWidth(120);
        TLib::attachFormatter(m_search, TLib::LiveFormat::NumberDigitsOnly);
        row->addWidget(new QLabel(QStringLiteral("جستجو :"), this));
        row->addWidget(m_search);
        layout->addLayout(row);
        connect(m_search, &QLineEdit::textChanged, this, [this] { run(); });
    } else {
        // Nothing owns the row yet, so it must be freed here; in the other branch addLayout hands
        // it to the page's layout.
        delete row;
        layout->setContentsMargins(0, 0, 0, 0); // the grid alone, placed by its owner
    }

    m_grid = new ListGrid(columns, keyColumn, this);
    m_grid->setRowCountVisible(true);
    layout->addWidget(m_grid, 1);
}

void RecordListPage::addFilterButton(QWidget *button)
{
    // Without the filter panel the button is left untouched, still with the parent its maker gave
    // it.
    if (m_filterPanel)
        static_cast<QHBoxLayout *>(m_filterPanel->layout())->addWidget(button);
}

void RecordListPage::run()
{
    if (m_query)
        m_grid->Run(m_query(*this));
}

void RecordListPage::refresh()
{
    m_grid->Refresh();
}

void RecordListPage::setRemove(std::function<SaveOutcome(qint64 key)> remove, const FailureReport &report, GoneRow gone)
{
    m_remove = std::move(remove);
    m_removeReport = report;
    m_gone = gone;
}

void RecordListPage::newRecord()
{
    if (m_openEditor)
        m_openEditor(-1);
    // Runs whatever the editor did, so the list is read again even after a cancelled entry.
    run();
}

void RecordListPage::editRecord()
{
    if (const qint64 key = currentKey(); key && m_openEditor) {
        m_openEditor(key);
        refresh();
    }
}

bool RecordListPage::deleteRecord()
{
    // Read once, before the question, so the key deleted is the one that was current when the user
    // was asked.
    const qint64 key = currentKey();
    if (!key || !m_remove)
        return false;
    if (!TLib::Message(QStringLiteral("از حذف اطلاعات مطمئن هستيد ؟"), IMsgType::Confirmation, IMsgButton::YesNo))
        return false;
    SaveOutcome out;
    // A thrown std::exception becomes a failed outcome, so both kinds of failure leave through the
    // one check below. The report can be dereferenced because setRemove stores it together with
    // m_remove, which was tested above.
    try {
        out = m_remove(key);
    } catch (const std::exception &e) {
        out = m_removeReport->failureOf(e);
    }
    if (!out.ok()) {
        m_removeReport->reportFailure(out);
        return false;
    }
    if (out.key == 0 && m_gone == GoneRow::Told)
        TLib::Message(alreadyDeletedText(), IMsgType::Information, IMsgButton::Ok);
    run();
    return true;
}

int RecordListPage::year() const
{
    // 0 cannot be mistaken for a chosen year, since the box starts at 1300.
    return m_year ? m_year->value() : 0;
}

QVariant RecordListPage::comboValue() const
{
    return m_combo && m_combo->currentIndex() >= 0 ? m_combo->currentData() : QVariant();
}

QString RecordListPage::from() const
{
    return m_from ? m_from->text().trimmed() : QString();
}

QString RecordListPage::to() const
{
    return m_to ? m_to->text().trimmed() : QString();
}

qint64 RecordListPage::searchFolder() const
{
    // Empty text converts to 0, the same answer as having no search box; "0125" gives 125.
    return m_search ? m_search->text().trimmed().toLongLong() : 0;
}

qint64 RecordListPage::currentKey() const
{
    return m_grid->currentRow() >= 0 ? m_grid->currentValue(m_keyColumn).toLongLong() : 0;
}

} // namespace foundation
