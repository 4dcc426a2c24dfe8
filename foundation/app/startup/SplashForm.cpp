/*
 * Builds a fixed-size splash dialog whose own first show event runs the start-up steps. The
 * constructor copies the steps into the sequence and connects its signals before anything can run;
 * showEvent() then starts it, and captions and progress go straight to the widgets. A failure
 * stores its message and rejects the dialog, the end of the steps accepts it, and a warning is
 * recorded and passed on without closing. The caller reads failureMessage() once exec() has
 * returned.
 */
#include "foundation/app/startup/SplashForm.h"
#include "foundation/ui/Look.h"

#include "foundation/core/session/Product.h"
#include "foundation/text/FoundationNamespace.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <QStyle>

namespace foundation {

TSplashForm::TSplashForm(const QList<StartupStep> &steps, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("SplashForm"));
    setWindowTitle(QStringLiteral("مديريت خدمات"));
    setFixedSize(460, 263);
    setLayoutDirection(Qt::RightToLeft);

    m_image = new QLabel(this);
    m_image->setObjectName(QStringLiteral("Image1"));
    m_image->setGeometry(rect().adjusted(1, 1, -1, -1));
    // The label must have its geometry by now: the picture is drawn at that size, 458 x 261, one
    // pixel in from the window on each side.
    m_image->setPixmap(picture(m_image->size()));

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("RzProgressBar1"));
    m_progress->setTextVisible(false);
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setStyleSheet(QStringLiteral("QProgressBar { border: 1px solid #7a8aa8; background: #eef2f8; }"
                                             "QProgressBar::chunk { background: qlineargradient(x1:0, y1:0, x2:0, "
                                             "y2:1, stop:0 #6d93d6, stop:1 #1f4e9c); }"));
    m_progress->setGeometry(QStyle::visualRect(layoutDirection(), rect(), QRect(24, 205, 412, 14)));

    m_caption = new QLabel(QStringLiteral("در حال آماده سازی"), this);
    m_caption->setObjectName(QStringLiteral("ProgressLable"));
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->setFont(Look::textFont(10));
    m_caption->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(Look::css(Look::kCaption)));
    m_caption->setGeometry(QStyle::visualRect(layoutDirection(), rect(), QRect(24, 224, 412, 24)));

    for (const StartupStep &s : steps)
        m_sequence.addStep(s);
    connect(&m_sequence, &StartupSequence::captionChanged, m_caption, &QLabel::setText);
    connect(&m_sequence, &StartupSequence::progressChanged, m_progress, &QProgressBar::setValue);
    connect(&m_sequence, &StartupSequence::warning, this, [this](const QString &m) {
        m_warnings << m;
        Q_EMIT stepWarning(m);
    });
    connect(&m_sequence, &StartupSequence::failed, this, [this](const QString &m) {
        // Stored before reject(), because reject() ends exec() and the caller then asks for the
        // message.
        m_failure = m;
        reject();
    });
    connect(&m_sequence, &StartupSequence::finished, this, &QDialog::accept);
}

void TSplashForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // A window can be shown more than once; the flag keeps the steps from running again. It is set
    // before start(), so a show event that arrives during a step already finds it set.
    if (!m_started) {
        m_started = true;
        m_sequence.start();
    }
}

QPixmap TSplashForm::picture(const QSize &size)
{
    // Drawn rather than shipped: a calm gradient with the product's names.
    QPixmap pm(size);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, Look::kSplashTop);
    g.setColorAt(1, Look::kSplashBottom);
    p.fillRect(pm.rect(), g);
    p.setPen(Look::kSplashText);
    p.setFont(Look::titleFont(26));
    // The three text bands reach from 40 down to 170, inside the 175 pixels of TitleHeight, so a
    // window opened below that height leaves the names in sight.
    p.drawText(QRect(0, 40, size.width(), 70), Qt::AlignCenter, prjVars::ProductNameFa);
    p.setFont(Look::textFont(10));
    p.drawText(QRect(0, 110, size.width(), 30), Qt::AlignCenter, prjVars::ProductNameEn);
    p.drawText(QRect(0, 140, size.width(), 30), Qt::AlignCenter, QStringLiteral("مديريت خدمات"));
    return pm;
}

} // namespace foundation
