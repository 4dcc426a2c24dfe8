/*
 * Builds a filter panel over a grid and fills the grid from DowryData::search, once at the end of
 * the constructor and again when the search action or Enter in a text filter fires. The show
 * action and an activated row both lead to aShowExecute, which opens the current row's file and
 * then refreshes the grid. Adding a file runs the editor, searches again, and uses the number it
 * got back to select and open the new file. The value under JahiziehId is what ties a grid row to
 * a file in all these steps.
 */
#include "goods/dowry/JahiziehListForm.h"

#include "foundation/app/lists/ListScreenKit.h"
#include "foundation/app/main/FoundationScreenIds.h"
#include "foundation/core/prj/TPrjLib.h"
#include "foundation/ui/forms/FieldControls.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibCheck.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "goods/data/DowryData.h"
#include "goods/data/FoundationNamespaces.h"
#include "goods/dowry/JahiziehFolderForm.h"
#include "goods/dowry/JahiziehNewForm.h"
#include "goods/forms/GoodsScreenIds.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace goods {

// The grid and every filter widget must exist before the search that ends this constructor, since
// aSearchExecute reads them all without a null check.
TJahiziehListForm::TJahiziehListForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(screens::JahiziehList.name());
    setWindowTitle(QStringLiteral("لیست جهیزیه ها"));
    setLayoutDirection(Qt::RightToLeft);
    // The name JahiziehId is also used by aShowExecute and moveTo to read a row's file number, so
    // renaming it here means changing it there too.
    m_grid = new ListGrid({{QStringLiteral("JahiziehId"), QStringLiteral("شماره"), 70},
                           {QStringLiteral("FolderId"), QStringLiteral("شماره پرونده"), 90},
                           {QStringLiteral("AroosName"), QStringLiteral("نام عروس"), 110},
                           {QStringLiteral("AroosFamily"), QStringLiteral("نام خانوادگی عروس"), 140},
                           {QStringLiteral("AroosSayyedStr"), QStringLiteral("سیادت عروس"), 80},
                           {QStringLiteral("AroosNationalCode"), QStringLiteral("کد ملی عروس"), 110},
                           {QStringLiteral("AroosMobile"), QStringLiteral("موبایل عروس"), 110},
                           {QStringLiteral("SarparastName"), QStringLiteral("نام سرپرست"), 110},
                           {QStringLiteral("SarparastFamily"), QStringLiteral("نام خانوادگی سرپرست"), 140},
                           {QStringLiteral("SarparastSayyedStr"), QStringLiteral("سیادت سرپرست"), 80}},
                          QStringLiteral("JahiziehId"), this);
    m_grid->setCountAfterRows(true);

    m_state = new QComboBox(this);
    m_state->setObjectName(QStringLiteral("cmbJahiziehState"));
    TPrjLib::CreateJahiziehStateCombo(m_state);
    // Makes one text filter, named for lookup, in which Enter starts the search. The state combo
    // gets no such connection here, so a new choice counts from the next search on.
    const auto edit = [this](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        connect(e, &QLineEdit::returnPressed, this, &TJahiziehListForm::aSearchExecute);
        return e;
    };
    m_folder = edit("edtFolderId");
    TLib::attachFormatter(m_folder, TLib::LiveFormat::NumberDigitsOnly);
    m_aroosName = edit("edtAroosName");
    m_aroosFamily = edit("edtAroosFamily");
    m_sarparastName = edit("edtSarparastName");
    m_sarparastFamily = edit("edtSarparastFamily");
    m_code = edit("edtAroosNationalCode");

    QAction *aSearch = TLib::addScreenAction(this, QStringLiteral("aSearch"), QStringLiteral("جستجو"), {},
                                             [this] { aSearchExecute(); });
    QAction *aShow = TLib::addScreenAction(this, QStringLiteral("aShow"), QStringLiteral("مشاهده پرونده"), {},
                                           [this] { aShowExecute(); });
    QAction *aNew = TLib::addScreenAction(this, QStringLiteral("aNew"), QStringLiteral("جدید"), TLib::kNewKey,
                                          [this] { aNewExecute(); });
    QAction *back = TLib::addReturnAction(this, foundation::screens::MainMenu.name(), TLib::kReturnKey);

    auto *filters = new QGridLayout;
    // Each caption and field pair takes two grid columns: pair 2 puts its label in column 4 and
    // its field in column 5.
    const auto put = [&](int row, int column, const QString &caption, QWidget *w) {
        filters->addWidget(new QLabel(caption, this), row, column * 2);
        filters->addWidget(w, row, column * 2 + 1);
    };
    put(0, 0, QStringLiteral("وضعیت :"), m_state);
    put(0, 1, QStringLiteral("شماره پرونده :"), m_folder);
    put(0, 2, QStringLiteral("کد ملی عروس :"), m_code);
    put(1, 0, QStringLiteral("نام عروس :"), m_aroosName);
    put(1, 1, QStringLiteral("نام خانوادگی عروس :"), m_aroosFamily);
    put(2, 0, QStringLiteral("نام سرپرست :"), m_sarparastName);
    put(2, 1, QStringLiteral("نام خانوادگی سرپرست :"), m_sarparastFamily);
    // Row 2 holds only pairs 0 and 1, in columns 0 to 3, so the button can take the field column
    // of the third pair.
    filters->addWidget(TLib::actionButton(aSearch, this), 2, 5);

    auto *buttons = new QHBoxLayout;
    for (QAction *a : {aShow, aNew})
        buttons->addWidget(TLib::actionButton(a, this));
    buttons->addStretch();
    buttons->addWidget(TLib::actionButton(back, this));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ListKit::titleLabel(QStringLiteral("لیست جهیزیه ها"), this));
    layout->addLayout(filters);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    // Nothing from the signal is passed on; aShowExecute works from the grid's current row.
    connect(m_grid, &DBGrid::rowActivated, this, [this] { aShowExecute(); });
    aSearchExecute();
}

void TJahiziehListForm::aSearchExecute()
{
    DowryData::Search s;
    const QVariant state = FieldControls::choice(m_state);
    // With no valid choice s.state keeps its default. Converting an invalid QVariant would give 0,
    // which would read as a chosen state.
    if (state.isValid())
        s.state = state.toLongLong();
    s.folderId = FieldControls::number(TLib::latinDigits(m_folder->text()));
    s.aroosName = m_aroosName->text().trimmed();
    s.aroosFamily = m_aroosFamily->text().trimmed();
    s.sarparastName = m_sarparastName->text().trimmed();
    s.sarparastFamily = m_sarparastFamily->text().trimmed();
    s.aroosNationalCode = TLib::latinDigits(m_code->text().trimmed());
    m_grid->Run(DowryData::search(s));
}

void TJahiziehListForm::aShowExecute()
{
    // Without a current row there is no file number to open.
    if (m_grid->currentRow() < 0)
        return;
    showFile(m_grid->currentValue(QStringLiteral("JahiziehId")).toLongLong());
    // Runs however the view was closed, because the file may have been changed in it.
    m_grid->Refresh();
}

void TJahiziehListForm::aNewExecute()
{
    const qint64 saved = newFile();
    // The search runs even when nothing was saved. With 57 saved, row 57 is then selected, file 57
    // is shown, the list is searched once more and row 57 is selected again, as the second search
    // reloads the rows.
    aSearchExecute();
    if (saved == 0)
        return;
    moveTo(saved);
    // Opened by its number, not through the current row, so the new file is shown even if the
    // filters keep it out of the grid.
    showFile(saved);
    aSearchExecute();
    moveTo(saved);
}

void TJahiziehListForm::moveTo(qint64 fileId)
{
    // Stops at the first match; when no row matches, the current row is left as it is.
    for (int row = 0; row < m_grid->rowCount(); ++row)
        if (m_grid->value(row, QStringLiteral("JahiziehId")).toLongLong() == fileId) {
            m_grid->setCurrentRow(row);
            return;
        }
}

void TJahiziehListForm::showFile(qint64 fileId)
{
    TJahiziehFolderForm view(fileId, this);
    TLib::ShowDialog(&view);
}

qint64 TJahiziehListForm::newFile()
{
    TJahiziehNewForm editor(JahiziehNewInput{0}, this);
    TLib::ShowDialog(&editor);
    // The editor lives on the stack, so its number is read here, after the dialog has ended and
    // before the editor is destroyed.
    return editor.savedId();
}

} // namespace goods
