/*
 * Asks for a report's title and footer and keeps the answer in two members that outlive the edits'
 * part in the dialog. Showing the dialog copies the members into the edits; printing copies the
 * edits back and accepts, while going back empties the members and rejects. The caller reads the
 * members after the dialog has closed.
 */
#include "foundation/app/shared/ReportOptionForm.h"
#include "foundation/text/FoundationNamespace.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace foundation {

TReportOptionForm::TReportOptionForm(const QString &reportTitle, const QString &reportFooter, QWidget *parent)
    : QDialog(parent), m_reportTitle(reportTitle), m_reportFooter(reportFooter)
{
    setObjectName(QStringLiteral("ReportOptionForm"));
    // Naming the hints one by one leaves the title bar without a close button, so the ways out are
    // the two buttons and Escape.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(464, 140);

    m_titleEdit = new QLineEdit(this);
    m_titleEdit->setObjectName(QStringLiteral("TitleEdit"));
    m_footerEdit = new QLineEdit(this);
    m_footerEdit->setObjectName(QStringLiteral("FooterEdit"));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("عنوان گزارش :"), m_titleEdit);
    form->addRow(QStringLiteral("پانوشت گزارش :"), m_footerEdit);

    auto *print = new QPushButton(QStringLiteral("چاپ"), this);
    print->setObjectName(QStringLiteral("aPrint"));
    // An auto-default button would be clicked by Enter in either edit, which would close the
    // dialog instead of moving the focus.
    print->setAutoDefault(false);
    auto *back = new QPushButton(QStringLiteral("بازگشت"), this);
    back->setObjectName(QStringLiteral("aReturn"));
    back->setAutoDefault(false);
    connect(print, &QPushButton::clicked, this, &TReportOptionForm::aPrintExecute);
    connect(back, &QPushButton::clicked, this, &TReportOptionForm::aReturnExecute);
    // Enter moves between the two edits rather than closing the dialog.
    connect(m_titleEdit, &QLineEdit::returnPressed, m_footerEdit, qOverload<>(&QWidget::setFocus));
    connect(m_footerEdit, &QLineEdit::returnPressed, m_titleEdit, qOverload<>(&QWidget::setFocus));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(print);
    buttons->addWidget(back);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
}

void TReportOptionForm::showEvent(QShowEvent *event)
{
    m_titleEdit->setText(m_reportTitle);
    m_footerEdit->setText(m_reportFooter);
    QDialog::showEvent(event);
}

void TReportOptionForm::aPrintExecute()
{
    // The texts are stored before accept() so they are in place when the caller continues. An
    // emptied title reads the same to the caller as going back.
    m_reportTitle = m_titleEdit->text();
    m_reportFooter = m_footerEdit->text();
    accept();
}

void TReportOptionForm::aReturnExecute()
{
    m_reportTitle.clear();
    m_reportFooter.clear();
    // The base version is called by name because this class's reject() calls aReturnExecute(); an
    // unqualified call would recurse without end.
    QDialog::reject();
}

void TReportOptionForm::reject()
{
    // Escape answers like "بازگشت": nothing to print.
    aReturnExecute();
}

} // namespace foundation
