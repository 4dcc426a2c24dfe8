/*
 * Lets the user find a good by name and gives its code back to the caller. Every change of the
 * text runs the search again and refills the grid. Selecting, by button or by activating a row,
 * stores the code in m_result and accepts the dialog; Return rejects it. An event filter on the
 * name field lets the Down key lead from typing into the list.
 */
#include "goods/ui/KalaSearchForm.h"

#include "goods/forms/GoodsScreenIds.h"

#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "goods/data/CatalogueData.h"
#include "goods/data/FoundationNamespaces.h"
#include "goods/kit/GoodsScreenKit.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace goods {

TKalaSearchForm::TKalaSearchForm(const KalaSearchInput &, QWidget *parent) : QDialog(parent)
{
    setObjectName(screens::KalaSearch.name());
    setWindowTitle(QStringLiteral("جستجوی کالا"));
    setLayoutDirection(Qt::RightToLeft);
    TLib::installKafoYe(this);

    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("edtKalaName"));
    m_name->installEventFilter(this);
    m_grid = new ListGrid({{QStringLiteral("Kala_Code"), QStringLiteral("کد کالا"), 70},
                           {QStringLiteral("Text"), QStringLiteral("نام کالا"), 200},
                           {QStringLiteral("KalaGroupName"), QStringLiteral("گروه کالا"), 130},
                           {QStringLiteral("Details"), QStringLiteral("جزئیات"), 150},
                           stockColumn(70)},
                          QStringLiteral("SortKey"), this, QStringLiteral("KalaGroup_Code"));
    // A short text matches most goods: their first rows show before they are counted.
    m_grid->setCountAfterRows(true);
    // Activating a row takes the same path as the button, so both give the same result.
    connect(m_grid, &DBGrid::rowActivated, this, [this] { aSelectExecute(); });

    QAction *select = TLib::addScreenAction(this, QStringLiteral("aSelect"), QStringLiteral("انتخاب"), {},
                                            [this] { aSelectExecute(); });
    QAction *back = TLib::addScreenAction(this, QStringLiteral("aReturn"), QStringLiteral("بازگشت"), TLib::kReturnKey,
                                          [this] { reject(); });
    QPushButton *selectButton = TLib::actionButton(select, this);
    // As the default button it is pressed by Enter in the dialog, so the user can type a name and
    // take the current row without the mouse.
    selectButton->setDefault(true);
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("نام کالا :"), this));
    top->addWidget(m_name, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(selectButton);
    buttons->addStretch(1);
    buttons->addWidget(TLib::actionButton(back, this));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);

    connect(m_name, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_grid->Run(CatalogueData::search(text)); });
    // The text has not changed yet, so the first list is asked for here, with no search text at
    // all.
    m_grid->Run(CatalogueData::search(std::nullopt));
    resize(680, 480);
}

void TKalaSearchForm::aSelectExecute()
{
    // With no row chosen, or a row without a code, the result is code 0 and the dialog is still
    // accepted. A caller must therefore test the code for 0 and not rely on acceptance alone. For
    // the row of good 25 the result is 25.
    const QVariant code = m_grid->currentRow() < 0 ? QVariant() : m_grid->currentValue(QStringLiteral("Kala_Code"));
    m_result = KalaSearchResult{code.isNull() ? 0 : code.toLongLong()};
    accept();
}

bool TKalaSearchForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_name && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Down) {
        // The focus goes to the table inside the grid, so the arrow keys move through the rows
        // from there on.
        m_grid->view()->setFocus();
        // The key has done its work; returning true keeps the name field from handling it too.
        // Other keys go on to the base class.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace goods
