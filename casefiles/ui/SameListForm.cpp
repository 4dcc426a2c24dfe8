#include "casefiles/ui/SameListForm.h"
#include "casefiles/data/FolderData.h"
#include "foundation/core/data/ConnectionForm.h"
#include "platform/grid/DBGrid.h"
#include "platform/grid/SqlListModel.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TSameListForm::TSameListForm(const QString &formName, const QString &title, const QString &note, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(formName);
    setWindowTitle(title);
    m_note = new QLabel(note, this);
    m_note->setWordWrap(true);
    m_note->setStyleSheet(QStringLiteral("color: rgb(200, 0, 0); font-weight: bold"));
    m_grid = new DBGrid(this);
    m_grid->setObjectName(QStringLiteral("Grid"));
    auto *back = new QPushButton(QStringLiteral("بازگشت"), this);
    back->setObjectName(QStringLiteral("btnReturn"));
    connect(back, &QPushButton::clicked, this, &QDialog::reject); // Esc rejects a dialog too
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(back);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_note);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    resize(820, 420);
}

QString TSameListForm::note() const
{
    return m_note->text();
}

void TSameListForm::setList(const QList<QPair<QString, QString>> &columns, const ListQuery &query)
{
    auto *model = new SqlListModel(SQLConn().connectionName(), this);
    model->setQuery(query.sql, query.params, query.keyField);
    m_grid->setModel(model);
    QList<GridColumn> shown;
    for (const auto &c : columns)
        shown.append(GridColumn(c.first, c.second));
    m_grid->setColumns(shown);
    m_grid->setKeyField(query.keyField);
}

TSameFolderForm::TSameFolderForm(const SameFolderInput &input, QWidget *parent)
    : TSameListForm(QStringLiteral("SameFolderForm"), QStringLiteral("ليست پرونده ها"),
                    QStringLiteral("پرونده های زير با مشخصات مشابه وجود دارند لطفا دقت كنيد پرونده ثبت شده را دوباره "
                                   "ثبت نكنيد !"),
                    parent)
{
    setList({{QStringLiteral("FolderId"), QStringLiteral("ش پرونده")},
             {QStringLiteral("Name"), QStringLiteral("نام")},
             {QStringLiteral("Family"), QStringLiteral("نام خانوادگی")},
             {QStringLiteral("PazireshDate"), QStringLiteral("تاریخ پذیرش")},
             {QStringLiteral("FolderMobile"), QStringLiteral("همراه")},
             {QStringLiteral("HomeTel"), QStringLiteral("تلفن")},
             {QStringLiteral("HomeAddress"), QStringLiteral("آدرس منزل")}},
            FolderData::sameFolders(input.SameFolderMode, input.SameFolderText, input.SameFolderName));
}

TSamePersonForm::TSamePersonForm(const SamePersonInput &input, QWidget *parent)
    : TSameListForm(QStringLiteral("SamePersonForm"), QStringLiteral("ليست مددجویان"),
                    QStringLiteral("مددجویان زير با اسامي مشابه وجود دارند لطفا دقت كنيد مددجوی ثبت شده را دوباره ثبت "
                                   "نكنيد !"),
                    parent)
{
    setList({{QStringLiteral("FolderId"), QStringLiteral("ش پرونده")},
             {QStringLiteral("Person_Code"), QStringLiteral("ش مددجو")},
             {QStringLiteral("Name"), QStringLiteral("نام")},
             {QStringLiteral("Family"), QStringLiteral("نام خانوادگی")},
             {QStringLiteral("FatherName"), QStringLiteral("نام پدر")},
             {QStringLiteral("Cell"), QStringLiteral("موبایل")},
             {QStringLiteral("IdCertNo"), QStringLiteral("ش شناسنامه")},
             {QStringLiteral("NatCode"), QStringLiteral("کد ملی")}},
            FolderData::samePersons(input.SamePersonMode, input.SamePersonText, input.SamePersonName));
}
