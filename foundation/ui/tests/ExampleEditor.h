/*
 * Lets the user list the rows of table Tag and add new ones, with the SQL kept apart from the
 * widgets. The constructor builds the widgets, connects the actions to their handlers and runs the
 * list query. A new entry then goes from aNewExecute, which opens editing, to aSaveExecute, which
 * checks the field, inserts the row and refreshes the grid. The handlers share m_checks for the
 * editing state and m_status for what the user is told.
 */
#pragma once
// The shape of an editing screen, on table Tag: a data class (queries and the save), a list, one
// checked field, the shared actions and status texts. Copy it for a new screen (see
// CONTRIBUTING.md); the tests drive it as a user would.

#include "foundation/core/data/ListQuery.h"
#include "foundation/core/data/RecordSave.h"
#include "foundation/ui/forms/FieldChecks.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "platform/db/Database.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// ---- data class: every statement of the table, values bound -------------------------------

namespace ExampleTagData {

// The grid in TExampleTagForm is set up with these same column names, so a change here needs one
// there too.
inline ListQuery list()
{
    return {QStringLiteral("SELECT TagId, TagName FROM Tag"), {}, QStringLiteral("TagId")};
}

// saveNewRow hands the new key to both callbacks, so the row and its log entry carry the same
// TagId. The callbacks capture by reference and may run only until this function returns. `form`
// must not be null, as its objectName goes into the log.
inline SaveOutcome insert(const QString &tagName, const QObject *form, const QString &actionName)
{
    return saveNewRow(
        QStringLiteral("TagId"), QStringLiteral("Tag"), form, QStringLiteral("کلید واژه"),
        [&](db::Database &d, qint64 key) {
            d.exec(QStringLiteral("INSERT INTO Tag (TagId, TagName) VALUES (?, ?)"), {key, tagName});
        },
        [&](qint64 key) {
            return LogData::LogEntry{.Work = QStringLiteral("ثبت کلید واژه ") + QString::number(key),
                                     .Cmnt = tagName,
                                     .TableName = QStringLiteral("Tag"),
                                     .TableIdName = QStringLiteral("TagId"),
                                     .TableIdValue = key,
                                     .FormName = form->objectName(),
                                     .ActionName = actionName};
        });
}

} // namespace ExampleTagData

// ---- screen -------------------------------------------------------------------------------------

class TExampleTagForm : public QWidget
{
public:
    explicit TExampleTagForm(QWidget *parent = nullptr) : QWidget(parent)
    {
        // Permissions and the log find the screen by this name. It must hold no "_", which
        // SecureForm takes as the mark of a second instance.
        setObjectName(QStringLiteral("ExampleTagForm"));
        setWindowTitle(QStringLiteral("کلید واژه ها"));
        m_grid = new ListGrid({{QStringLiteral("TagId"), QStringLiteral("شماره"), 80},
                               {QStringLiteral("TagName"), QStringLiteral("کلیدواژه"), 200}},
                              QStringLiteral("TagId"), this);
        m_name = new QLineEdit(this);
        m_name->setObjectName(QStringLiteral("edtTagName"));
        m_status = new QLabel(this);
        m_status->setObjectName(QStringLiteral("lblStatus"));

        // The action names are what the permission rows are matched by, so renaming one cuts it
        // off from its rows.
        m_aNew = TLib::addScreenAction(this, QStringLiteral("aNew"), QStringLiteral("جدید"), TLib::kNewKey,
                                       [this] { aNewExecute(); });
        m_aSave = TLib::addScreenAction(this, QStringLiteral("aSave"), QStringLiteral("ذخیره"), TLib::kSaveKey,
                                        [this] { aSaveExecute(); });
        // The handler reads m_checks only when triggered, so it may be connected before m_checks
        // is created below.
        QAction *cancel = TLib::addScreenAction(this, QStringLiteral("aCancel"), QStringLiteral("انصراف"),
                                                TLib::kCancelKey, [this] { m_checks->setEditing(false); });
        QAction *back = TLib::addReturnAction(this, QStringLiteral("MainMenuForm"), TLib::kReturnKey);

        // Needs m_aSave to exist already, so the actions are created first.
        m_checks = new FieldChecks(m_aSave, this);
        m_checks->addEdit(m_name, IMEditType::TextFarsi, true);
        m_checks->setEditing(false);

        auto *buttons = new QHBoxLayout;
        // Each button follows its action's enabled state, so code here switches the action and
        // never the button.
        for (QAction *a : {m_aNew, m_aSave, cancel})
            buttons->addWidget(TLib::actionButton(a, this));
        buttons->addStretch();
        buttons->addWidget(TLib::actionButton(back, this));
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(m_grid, 1);
        layout->addWidget(m_name);
        layout->addWidget(m_status);
        layout->addLayout(buttons);
        m_grid->Run(ExampleTagData::list());
    }

    void aNewExecute()
    {
        // Focus comes last because Qt gives none to a disabled widget.
        m_name->clear();
        m_checks->setEditing(true);
        m_name->setFocus();
    }

    void aSaveExecute()
    {
        if (!m_checks->passes(m_status))
            return;
        const SaveOutcome saved = ExampleTagData::insert(m_name->text().trimmed(), this, m_aSave->objectName());
        // A failed insert returns before editing is closed and the grid refreshed, so the user can
        // correct the entry and save again.
        if (!saved.ok()) {
            TLib::InformationLabel(m_status, saved.errorText, TLib::clRed, 3000);
            return;
        }
        m_checks->setEditing(false);
        m_grid->Refresh();
        // The int picks the overload that hides the label after that many milliseconds; a bool
        // would pick the blinking one. Earlier timers still run: after an error at 0 ms, a success
        // text shown at 2500 ms is hidden at 3000 ms, not at 3500 ms.
        TLib::InformationLabel(m_status, QStringLiteral("اطلاعات ذخیره شد."), TLib::clGreen, 1000);
    }

    ListGrid *m_grid = nullptr;
    QLineEdit *m_name = nullptr;
    QLabel *m_status = nullptr;
    QAction *m_aNew = nullptr;
    QAction *m_aSave = nullptr;
    FieldChecks *m_checks = nullptr;
};
