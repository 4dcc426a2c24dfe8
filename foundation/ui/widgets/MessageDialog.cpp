#include "foundation/ui/widgets/MessageDialog.h"
#include "foundation/ui/Look.h"

#include "foundation/text/FoundationNamespace.h"
#include "foundation/ui/widgets/ArabicLetters.h"
#include "platform/bidi/Bidi.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTextLayout>
#include <QVBoxLayout>
#include <QtMath>

#include <memory>
#include <vector>

namespace foundation {

namespace {

// The message's text, each of its lines laid out on its own. Qt's one layout of several lines
// dropped the first letter of a wrapped line that followed a number or a Latin word (the "ا" of
// "ارسال" after a line number); a line laid out alone keeps it.
class MessageText : public QLabel
{
public:
    using QLabel::QLabel;

    int heightForWidth(int width) const override
    {
        const QMargins m = contentsMargins();
        return qCeil(layOut(width - m.left() - m.right()).height) + m.top() + m.bottom();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(foregroundRole()));
        const QRect r = contentsRect();
        const Lines lines = layOut(r.width());
        const QPointF origin(r.left(), r.top() + qMax<qreal>(0, (r.height() - lines.height) / 2));
        for (const auto &line : lines.layouts)
            line->draw(&painter, origin);
    }

private:
    struct Lines
    {
        std::vector<std::unique_ptr<QTextLayout>> layouts; // one per line of the text
        qreal height = 0;
    };

    // The text's lines laid out in width, one below the other.
    Lines layOut(int width) const
    {
        // Every line from the reading side, a line of Latin text too.
        QTextOption option(Qt::AlignAbsolute | (isRightToLeft() ? Qt::AlignRight : Qt::AlignLeft));
        option.setTextDirection(layoutDirection());
        option.setWrapMode(QTextOption::WordWrap);
        Lines out;
        for (const QString &line : text().split(QLatin1Char('\n'))) {
            auto layout = std::make_unique<QTextLayout>(line, font());
            layout->setTextOption(option);
            layout->beginLayout();
            for (QTextLine l = layout->createLine(); l.isValid(); l = layout->createLine()) {
                l.setLineWidth(qMax(1, width));
                l.setPosition(QPointF(0, out.height));
                out.height += l.height();
            }
            layout->endLayout();
            out.layouts.push_back(std::move(layout));
        }
        return out;
    }
};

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
    m_label = new MessageText(Bidi::isolateLtrRuns(lines), panel);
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

} // namespace foundation
