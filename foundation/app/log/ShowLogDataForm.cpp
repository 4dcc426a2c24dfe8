#include "foundation/app/log/ShowLogDataForm.h"

#include "foundation/app/log/LogViewData.h"

#include <QTextEdit>
#include <QVBoxLayout>

TShowLogDataForm::TShowLogDataForm(QWidget *parent) : QDialog(parent)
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

TShowLogDataForm::TShowLogDataForm(const QString &tableName, const QString &tableIdName, const QString &tableIdValue,
                                   QWidget *parent)
    : TShowLogDataForm(parent)
{
    setProperty("ShowLogTableName", tableName);
    setProperty("ShowLogTableIdName", tableIdName);
    setProperty("ShowLogTableIdValue", tableIdValue);
}

void TShowLogDataForm::showEvent(QShowEvent *event)
{
    const QStringList lines =
        LogViewData::RecordHistory(property("ShowLogTableName").toString(), property("ShowLogTableIdName").toString(),
                                   property("ShowLogTableIdValue").toString());
    m_text->clear();
    for (const QString &line : lines) {
        m_text->append(line);
        m_text->setAlignment(Qt::AlignLeading);
    }
    QDialog::showEvent(event);
}
