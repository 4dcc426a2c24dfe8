#include "foundation/app/log/ShowLogDataForm.h"

#include "foundation/core/data/LogData.h"

#include <QTextEdit>
#include <QVBoxLayout>

TShowLogDataForm::TShowLogDataForm(const ShowLogDataInput &input, QWidget *parent) : QDialog(parent), m_input(input)
{
    setObjectName(QStringLiteral("ShowLogDataForm"));
    setWindowTitle(QStringLiteral("سوابق تغییرات"));
    resize(640, 360);
    m_text = new QTextEdit(this);
    m_text->setObjectName(QStringLiteral("RichEdit1"));
    m_text->setReadOnly(true);
    m_text->setLayoutDirection(Qt::RightToLeft);
    m_text->setAlignment(Qt::AlignLeading);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
}

void TShowLogDataForm::showEvent(QShowEvent *event)
{
    const QStringList lines =
        LogData::recordHistory(m_input.ShowLogTableName, m_input.ShowLogTableIdName, m_input.ShowLogTableIdValue);
    m_text->clear();
    for (const QString &line : lines) {
        m_text->append(line);
        m_text->setAlignment(Qt::AlignLeading);
    }
    QDialog::showEvent(event);
}
