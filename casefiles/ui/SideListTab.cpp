/*
 * Keeps one read-only grid in step with the open case file and runs the actions under it.
 * loadCaseFile and clearCaseFile set the folder id and run or refresh the query, reopen reads
 * again under the same id, and all three end in rowChanged(), the hook for subclasses. m_opened
 * records whether the grid has been given a query yet, which decides between Run and Refresh.
 * Deletions go through deleteCurrent, which asks, deletes and then reports as the caller's
 * DeleteStyle says.
 */
#include "casefiles/ui/SideListTab.h"

#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/ui/ClientFolderForm.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/data/RecordSave.h"
#include "foundation/ui/forms/FormRegistry.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/forms/StatusText.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "platform/db/Database.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace casefiles {

const QString SideListTab::AskDelete = QStringLiteral("آيا از حذف این ردیف مطمئن هستيد ؟");
const QString SideListTab::DoneDelete = QStringLiteral("ردیف مورد نظر حذف شد.");
const QString SideListTab::RefusedDelete = QStringLiteral("ردیف مورد نظر حذف نشد. شرح خطا :");

SideListTab::SideListTab(TClientFolderForm &window, const Setup &setup, QWidget *parent)
    : QWidget(parent), m_window(window), m_query(setup.query), m_key(setup.key)
{
    setObjectName(setup.name);
    setLayoutDirection(Qt::RightToLeft);
    m_grid = new ListGrid(setup.columns, setup.key, this);
    m_grid->setObjectName(setup.name + QStringLiteral("Grid"));
    m_grid->setRowNumbersVisible(setup.rowNumbers);
    m_buttons = new QHBoxLayout;
    m_buttons->addStretch(1);
    auto *list = new QVBoxLayout;
    list->addWidget(m_grid, 1);
    list->addLayout(m_buttons);
    m_body = new QHBoxLayout(this);
    m_body->addLayout(list, 3);
    // The lambda calls the virtual rowChanged(), so a subclass's override also hears of row moves
    // made by the user.
    connect(m_grid, &DBGrid::currentRowChanged, this, [this] { rowChanged(); });
}

QAction *SideListTab::addListAction(const char *name, const QString &caption, const std::function<void()> &handler,
                                    const QString &formName)
{
    QAction *a = TLib::addScreenAction(this, QLatin1String(name), caption, {}, handler);
    // The stretch added in the constructor must stay last: with it alone count() is 1 and the
    // first button goes to index 0, the second to index 1.
    m_buttons->insertWidget(m_buttons->count() - 1, TLib::actionButton(a, this));
    m_actions.append({a, formName});
    TLib::setActionAvailable(a, formName.isEmpty() || FormRegistry::contains(formName));
    return a;
}

void SideListTab::updateActions()
{
    // Availability is worked out again on each load, so a form registered after this tab was built
    // still enables its action.
    for (const auto &[action, formName] : std::as_const(m_actions))
        TLib::setActionAvailable(action, formName.isEmpty() || FormRegistry::contains(formName));
}

void SideListTab::loadCaseFile(qint64 folderId)
{
    updateActions();
    if (m_opened && folderId == m_folderId) {
        m_grid->Refresh(); // the same list again: the current row stays
    } else {
        m_folderId = folderId;
        m_grid->Run(m_query(folderId));
        m_opened = true;
    }
    rowChanged();
}

void SideListTab::clearCaseFile()
{
    // Runs the query for id 0 and marks the list as opened, so a later reopen() refreshes this
    // query, not the former case file's.
    m_folderId = 0;
    m_grid->Run(m_query(0));
    m_opened = true;
    rowChanged();
}

void SideListTab::reopen()
{
    if (m_opened)
        m_grid->Refresh();
    else
        m_grid->Run(m_query(m_folderId));
    m_opened = true;
    rowChanged();
}

bool SideListTab::hasRow() const
{
    return m_grid->rowCount() > 0 && m_grid->currentRow() >= 0;
}

QVariant SideListTab::current(const QString &field) const
{
    return hasRow() ? m_grid->currentValue(field) : QVariant();
}

qint64 SideListTab::currentKey() const
{
    // Without a current row this is 0, because an invalid QVariant converts to 0; callers check
    // hasRow() first.
    return current(m_key).toLongLong();
}

SideListTab::DeleteStyle SideListTab::commonDelete()
{
    return {};
}

void SideListTab::deleteCurrent(SideDeleteData::Kind kind, const char *actionName, const DeleteStyle &style)
{
    if (!hasRow())
        return;
    if (!TLib::Message(AskDelete, style.confirmationBox ? IMsgType::Confirmation : IMsgType::Warning,
                       IMsgButton::YesNo))
        return;
    QLabel *status = m_window.statusLabel();
    try {
        SideDeleteData::remove(SQLConn(), kind, currentKey(), m_folderId,
                               {m_window.objectName(), QLatin1String(actionName)});
    } catch (const std::exception &e) {
        // Logged like any failed write; the list tells it in its own sentence below.
        failedSave(e, &m_window, QString());
        // A database error carries its own text(); other exceptions give what(), read as UTF-8.
        const auto *dbError = dynamic_cast<const db::DbError *>(&e);
        const QString why = dbError ? dbError->text() : QString::fromUtf8(e.what());
        switch (style.refusal) {
        case DeleteStyle::Refusal::Box:
            TLib::Message(RefusedDelete + why, IMsgType::Error, IMsgButton::Ok);
            break;
        case DeleteStyle::Refusal::StatusRed:
            TLib::showStatus(status, TLib::Status::Refused, RefusedDelete + why);
            break;
        case DeleteStyle::Refusal::StatusBlinking:
            TLib::showStatus(status, TLib::Status::Alert, RefusedDelete + why);
            break;
        }
        if (style.reopenWhenRefused)
            reopen();
        // A refusal ends here, so neither the success text nor the reload of the whole case file
        // follows.
        return;
    }
    // The list is read before the success text is shown, and the optional reload of the whole
    // window comes last.
    reopen();
    TLib::showStatus(status, style.done, DoneDelete);
    if (style.reloadAfter)
        m_window.ReloadCaseFile();
}

} // namespace casefiles
