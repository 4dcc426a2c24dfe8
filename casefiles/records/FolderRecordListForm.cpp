/*
 * Lists one case file's records in a dialog and reruns the caller's query when the member choice
 * changes. run() is the one place that turns the combo into a query argument; the combo's signals
 * and the constructor all go through it. Detail, by button or by activating a row, passes the
 * current row's key to showDetail().
 */
#include "casefiles/records/FolderRecordListForm.h"

#include "casefiles/data/FoundationNamespaces.h"
#include "foundation/core/prj/TPrjLib.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace casefiles {

FolderRecordListForm::FolderRecordListForm(const QString &formName, const QString &caption,
                                           const QString &detailCaption, const QList<GridColumn> &columns,
                                           const QString &keyColumn, qint64 folderId, Query query, QWidget *parent)
    : QDialog(parent), m_folderId(folderId), m_query(std::move(query)), m_keyColumn(keyColumn)
{
    setObjectName(formName);
    setWindowTitle(caption);
    m_member = new QComboBox(this);
    m_member->setObjectName(QStringLiteral("RzComboBox1"));
    // Editable so that the text can be emptied, which is how the member filter is lifted.
    m_member->setEditable(true);
    m_member->setMinimumWidth(220);
    m_grid = new ListGrid(columns, keyColumn, this);
    m_grid->setRowNumbersVisible(true);
    m_grid->setRowCountVisible(true);
    QAction *detail =
        TLib::addScreenAction(this, QStringLiteral("aDetail"), detailCaption, {}, [this] { aDetailExecute(); });
    QAction *back = TLib::addScreenAction(this, QStringLiteral("aReturn"), QStringLiteral("بازگشت"), TLib::kReturnKey,
                                          [this] { reject(); });
    connect(m_grid, &DBGrid::rowActivated, this, [this] { aDetailExecute(); });

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("شخص :"), this));
    top->addWidget(m_member);
    top->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(TLib::actionButton(detail, this));
    buttons->addStretch();
    buttons->addWidget(TLib::actionButton(back, this));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    // Wide enough for every column, so no column hides behind the scroll bar.
    int columnsWidth = 0;
    // A column without a width counts as 100: widths 80, 0 and 150 make 330, and with the extra
    // 120 the dialog asks for at least 450.
    for (const GridColumn &c : columns)
        columnsWidth += c.width > 0 ? c.width : 100;
    resize(qMax(sizeHint().width(), columnsWidth + 120), 420);

    // The combo is filled before its signals are connected, so filling it does not run the query;
    // the run() at the end of the constructor loads the rows once.
    TPrjLib::CreateFolderActiveMemembersCombo(m_member, folderId);
    connect(m_member, &QComboBox::currentIndexChanged, this, [this] { run(); });
    connect(m_member->lineEdit(), &QLineEdit::textEdited, this, [this](const QString &text) {
        // Emptying the text does not by itself reset the index, so the old member would stay
        // selected behind an empty box.
        if (text.isEmpty())
            m_member->setCurrentIndex(-1);
        // Needed besides the reset above, which signals no change when the index was already -1.
        run();
    });
    run();
}

void FolderRecordListForm::run()
{
    // Both tests must hold for a member to count as chosen; otherwise an invalid QVariant goes to
    // the query as the person code, standing for every member.
    const bool chosen = m_member->currentIndex() >= 0 && !m_member->currentText().isEmpty();
    m_grid->Run(m_query(m_folderId, chosen ? m_member->currentData() : QVariant()));
}

void FolderRecordListForm::aDetailExecute()
{
    if (m_grid->currentRow() >= 0)
        showDetail(m_grid->currentValue(m_keyColumn).toLongLong());
}

} // namespace casefiles
