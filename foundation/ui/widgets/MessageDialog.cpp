#include "foundation/ui/widgets/MessageDialog.h"
#include "foundation/ui/Look.h"

#include "foundation/ui/widgets/ArabicLetters.h"
#include "platform/bidi/Bidi.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

QStyle::StandardPixmap iconFor(IMsgType type)
{
    switch (type) {
    case IMsgType::Error:
        return QStyle::SP_MessageBoxCritical;
    case IMsgType::Warning:
        return QStyle::SP_MessageBoxWarning;
    case IMsgType::Information:
        return QStyle::SP_MessageBoxInformation;
    case IMsgType::Confirmation:
        return QStyle::SP_MessageBoxQuestion;
    }
    return QStyle::SP_MessageBoxInformation;
}

const char *imageName(IMsgType type)
{
    switch (type) {
    case IMsgType::Error:
        return "ErrorImage";
    case IMsgType::Warning:
        return "WarningImage";
    case IMsgType::Information:
        return "InformationImage";
    case IMsgType::Confirmation:
        return "ConfrimationImage";
    }
    return "InformationImage";
}

} // namespace

TAMessageDlgForm::TAMessageDlgForm(const QString &msg, IMsgType type, IMsgButton buttons, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("AMessageDlgForm"));
    setLayoutDirection(Qt::RightToLeft);
    setMinimumSize(339, 119);

    auto *panel = new QWidget(this);
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, Qt::white);
    panel->setPalette(pal);

    auto *image = new QLabel(panel);
    image->setObjectName(QString::fromLatin1(imageName(type)));
    image->setFixedSize(48, 50);
    image->setPixmap(style()->standardIcon(iconFor(type)).pixmap(48, 48));

    // Paths, addresses and English error texts keep their own order inside the Persian text.
    // A carriage return alone is a line break too; the label would run the lines together.
    QString lines = msg;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    m_label = new QLabel(Bidi::isolateLtrRuns(lines), panel);
    m_label->setObjectName(QStringLiteral("Label1"));
    m_label->setWordWrap(true);
    m_label->setMinimumWidth(251);
    m_label->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    m_label->setFont(Look::textFont(10));

    auto *top = new QHBoxLayout(panel);
    top->addWidget(image, 0, Qt::AlignTop);
    top->addWidget(m_label, 1);

    m_bitbtn2 = new QPushButton(this);
    m_bitbtn2->setObjectName(QStringLiteral("bitbtn2"));
    m_bitbtn1 = new QPushButton(this);
    m_bitbtn1->setObjectName(QStringLiteral("bitbtn1"));
    if (buttons == IMsgButton::YesNo) {
        m_bitbtn1->setText(QStringLiteral("خیر"));
        m_bitbtn2->setText(QStringLiteral("بلي"));
        m_bitbtn2->setDefault(true);
    } else {
        m_bitbtn1->setText(QStringLiteral("تاييد"));
        m_bitbtn2->hide();
        m_bitbtn1->setDefault(true);
    }
    connect(m_bitbtn2, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_bitbtn1, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttonsRow = new QHBoxLayout;
    buttonsRow->setContentsMargins(6, 0, 6, 0);
    buttonsRow->addStretch();
    buttonsRow->addWidget(m_bitbtn2);
    buttonsRow->addWidget(m_bitbtn1);

    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 6);
    main->addWidget(panel, 1);
    main->addLayout(buttonsRow);

    setTabOrder(m_bitbtn2, m_bitbtn1);
    if (buttons == IMsgButton::YesNo)
        m_bitbtn2->setFocus();
    else
        m_bitbtn1->setFocus();
    TLib::installKafoYe(this);
}
