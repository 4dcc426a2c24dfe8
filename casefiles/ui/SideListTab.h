#pragma once
// A side list of the case-file window: a read-only grid over one query keyed by the case file,
// with its actions in a row under it. The window's reload loads it; "reopen" reads only its own
// query again, keeping the current row. Actions that open a screen by form name stay disabled
// while that name is not registered.

#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/data/SideDeleteData.h"
#include "casefiles/kit/CaseFileTab.h"
#include "foundation/core/data/ListQuery.h"
#include "foundation/ui/forms/StatusText.h"
#include "platform/grid/GridTypes.h"

#include <QWidget>
#include <functional>

namespace foundation {
class ListGrid;
} // namespace foundation
class QAction;
class QBoxLayout;
class QHBoxLayout;

namespace casefiles {

class TClientFolderForm;

class SideListTab : public QWidget, public CaseFileTab
{
public:
    struct Setup
    {
        QString name; // object name of the tab; its grid is name + "Grid"
        QList<GridColumn> columns;
        QString key;
        std::function<ListQuery(qint64 folderId)> query;
        bool rowNumbers = false;
    };
    SideListTab(TClientFolderForm &window, const Setup &setup, QWidget *parent);

    void loadCaseFile(qint64 folderId) override;
    void clearCaseFile() override;

    // An action with its button; `formName` (when given) must be registered for it to be used.
    QAction *addListAction(const char *name, const QString &caption, const std::function<void()> &handler,
                           const QString &formName = {});

    // How a deletion reports itself (the lists differ).
    struct DeleteStyle
    {
        bool confirmationBox = false;              // the question as a confirmation, not a warning
        TLib::Status done = TLib::Status::Deleted; // how the success text is shown
        enum class Refusal { Box, StatusRed, StatusBlinking } refusal = Refusal::Box;
        bool reopenWhenRefused = false;
        bool reloadAfter = false; // the whole case file, after the list
    };
    static DeleteStyle commonDelete();
    // Asks, deletes the current row and reports as `style` says; nothing without a row.
    void deleteCurrent(SideDeleteData::Kind kind, const char *actionName, const DeleteStyle &style);

    void reopen();
    bool loaded() const { return m_folderId > 0; }
    qint64 folderId() const { return m_folderId; }
    bool hasRow() const;
    QVariant current(const QString &field) const;
    qint64 currentKey() const;
    ListGrid *grid() const { return m_grid; }
    TClientFolderForm &window() const { return m_window; }
    // The row holding the grid and its buttons, beside which a panel may be added.
    QHBoxLayout *body() const { return m_body; }

    static const QString AskDelete;
    static const QString DoneDelete;
    static const QString RefusedDelete;

protected:
    virtual void rowChanged() {}

private:
    void updateActions();

    TClientFolderForm &m_window;
    std::function<ListQuery(qint64)> m_query;
    QString m_key;
    qint64 m_folderId = 0;
    bool m_opened = false;
    ListGrid *m_grid = nullptr;
    QHBoxLayout *m_buttons = nullptr;
    QHBoxLayout *m_body = nullptr;
    QList<std::pair<QAction *, QString>> m_actions;
};

} // namespace casefiles
