/*
 * Shows the guardian or introducer of a case file as read-only fields and opens the matching
 * editor. The kind given at construction picks the form, the action name and the row that is read.
 * Loading and clearing set m_folderId and then call reopen(), which fills the fields; the edit
 * action ends in reopen() too, so the fields follow what is stored.
 */
#include "casefiles/ui/SidePersonTab.h"
#include "casefiles/forms/CaseFileScreenIds.h"

#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/data/SideListData.h"
#include "casefiles/forms/CaseFileInputs.h"
#include "casefiles/ui/ClientFolderForm.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/ui/forms/FormRegistry.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibUi.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace casefiles {

namespace {

// Caption, column; the addresses take a row of their own.
const QList<std::pair<const char *, const char *>> Fields = {
    {"نسبت :", "Text"},
    {"نام :", "Name"},
    {"نام خانوادگی :", "Family"},
    {"کد ملی :", "NatCode"},
    {"شغل :", "Job"},
    {"تلفن :", "Tell"},
    {"تلفن همراه :", "Cell"},
    {"تلفن محل کار :", "TellJob"},
    {"آدرس :", "Addr"},
    {"آدرس محل کار :", "AddrJob"},
};

QString formName(SideKind kind)
{
    return kind == SideKind::Guardian ? screens::GhayemEdit.name() : screens::MoarefEdit.name();
}

} // namespace

SidePersonTab::SidePersonTab(TClientFolderForm &window, SideKind kind, QWidget *parent)
    : QWidget(parent), m_window(window), m_kind(kind)
{
    const bool guardian = kind == SideKind::Guardian;
    setObjectName(guardian ? QStringLiteral("Guardian") : QStringLiteral("Introducer"));
    setLayoutDirection(Qt::RightToLeft);
    auto *grid = new QGridLayout;
    int row = 0, col = 0;
    for (const auto &[caption, column] : Fields) {
        const bool wide = QLatin1String(column).startsWith(QLatin1String("Addr"));
        // A wide field starts on a fresh row. The eight narrow ones fill rows 0 and 1 with three
        // each and leave row 2 at column 4, so the first address moves to row 3.
        if (wide && col > 0) {
            ++row;
            col = 0;
        }
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("edt") + QLatin1String(column));
        edit->setReadOnly(true);
        edit->setAlignment(Qt::AlignAbsolute | Qt::AlignRight); // numbers beside their caption too
        auto *label = new QLabel(QString::fromUtf8(caption), this);
        label->setBuddy(edit);
        grid->addWidget(label, row, col);
        grid->addWidget(edit, row, col + 1, 1, wide ? 5 : 1);
        m_fields.insert(QLatin1String(column), edit);
        // A caption and its field take two of six columns; a wide field spans five beside its
        // caption and so fills the row.
        col += wide ? 6 : 2;
        if (col >= 6) {
            ++row;
            col = 0;
        }
    }
    for (int c : {1, 3, 5})
        grid->setColumnStretch(c, 1);
    m_edit = TLib::addScreenAction(this, guardian ? QStringLiteral("aGhayemEdit") : QStringLiteral("aMoarefEdit"),
                                   QStringLiteral("ثبت و ویرایش"), {}, [this] { aEditExecute(); });
    TLib::setActionAvailable(m_edit, FormRegistry::contains(formName(kind)));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(TLib::actionButton(m_edit, this));
    buttons->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->addStretch(1);
}

void SidePersonTab::loadCaseFile(qint64 folderId)
{
    m_folderId = folderId;
    // Checked again at each load, as the editor may have been registered after the constructor
    // ran.
    TLib::setActionAvailable(m_edit, FormRegistry::contains(formName(m_kind)));
    reopen();
}

void SidePersonTab::clearCaseFile()
{
    m_folderId = 0;
    reopen();
}

void SidePersonTab::reopen()
{
    // Id 0 skips the database and gives an empty map, whose missing values become empty strings,
    // so the loop below also clears the fields.
    const QVariantMap row = m_folderId > 0 ? SideListData::sidePerson(SQLConn(), m_kind, m_folderId) : QVariantMap();
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it) {
        it.value()->setText(row.value(it.key()).toString());
        // Long texts such as addresses are shown from their beginning, not from the end where
        // setText leaves the cursor.
        it.value()->setCursorPosition(0);
    }
}

void SidePersonTab::aEditExecute()
{
    // The deleted check runs just when a case file is open, because || stops at the first true
    // operand.
    if (!m_window.hasCaseFile() || m_window.refuseDeletedChange())
        return;
    if (m_kind == SideKind::Guardian)
        TLib::ShowDialog(screens::GhayemEdit, GhayemEditInput{m_folderId});
    else
        TLib::ShowDialog(screens::MoarefEdit, MoarefEditInput{m_folderId});
    reopen();
}

} // namespace casefiles
