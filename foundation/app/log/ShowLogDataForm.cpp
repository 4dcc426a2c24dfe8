/*
 * Shows the history of one record in a read-only, right-to-left text box. The constructor only
 * stores the input and builds the widgets; the lines are fetched in showEvent, so each showing
 * reads the log afresh for the same record.
 */
#include "foundation/app/log/ShowLogDataForm.h"
#include "foundation/app/main/FoundationScreenIds.h"
#include "foundation/ui/forms/ScreenActions.h"

#include "foundation/app/lists/ListScreenKit.h"
#include "foundation/core/data/LogData.h"
#include "foundation/text/FoundationNamespace.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace foundation {

TShowLogDataForm::TShowLogDataForm(const ShowLogDataInput &input, QWidget *parent) : QDialog(parent), m_input(input)
{
    setObjectName(foundation::screens::ShowLogData.name());
    setWindowTitle(QStringLiteral("سوابق تغییرات"));
    resize(640, 360);
    m_text = new QTextEdit(this);
    m_text->setObjectName(QStringLiteral("RichEdit1"));
    m_text->setReadOnly(true);
    m_text->setLayoutDirection(Qt::RightToLeft);
    m_text->setAlignment(Qt::AlignLeading);
    // The button is made from this action, so the key and the button both end in reject().
    QAction *back = TLib::addScreenAction(this, QStringLiteral("aReturn"), QStringLiteral("بازگشت"), TLib::kReturnKey,
                                          [this] { reject(); });
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ListKit::button(back, this));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ListKit::titleLabel(windowTitle(), this)); // the dialog opens without a caption
    layout->addWidget(m_text);
    layout->addLayout(buttons);
}

void TShowLogDataForm::showEvent(QShowEvent *event)
{
    const QStringList lines =
        LogData::recordHistory(m_input.ShowLogTableName, m_input.ShowLogTableIdName, m_input.ShowLogTableIdValue);
    // Without the clear, showing the dialog a second time would add the same lines below the old
    // ones. A record with no history leaves the box empty.
    m_text->clear();
    for (const QString &line : lines) {
        m_text->append(line);
        // setAlignment acts on the current paragraph, not on the whole text, so it is repeated for
        // each appended line.
        m_text->setAlignment(Qt::AlignLeading);
    }
    QDialog::showEvent(event);
}

} // namespace foundation
