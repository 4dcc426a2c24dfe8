#pragma once
// The splash window of start-up: a picture, a progress bar and the caption of the current step.
// exec() runs the start-up steps; it returns Accepted when every step ran and Rejected when a
// step failed (failureMessage() then holds the message to show).

#include "foundation/core/startup/StartupSequence.h"
#include "foundation/text/FoundationNamespace.h"

#include <QDialog>

class QLabel;
class QProgressBar;

namespace foundation {

class TSplashForm : public QDialog
{
    Q_OBJECT
public:
    explicit TSplashForm(const QList<StartupStep> &steps, QWidget *parent = nullptr);

    // The band at the top of the picture that holds the product's names; a window opened over the
    // splash leaves it in sight.
    static constexpr int TitleHeight = 175;

    QString failureMessage() const { return m_failure; }
    // Messages of non-fatal steps, in order.
    QStringList warnings() const { return m_warnings; }

    QLabel *Image1() const { return m_image; }
    QProgressBar *RzProgressBar1() const { return m_progress; }
    QLabel *ProgressLable() const { return m_caption; }

Q_SIGNALS:
    // A non-fatal step failed; the program body shows the message.
    void stepWarning(const QString &message);

protected:
    void showEvent(QShowEvent *event) override;

private:
    static QPixmap picture(const QSize &size);
    StartupSequence m_sequence;
    QLabel *m_image = nullptr;
    QProgressBar *m_progress = nullptr;
    QLabel *m_caption = nullptr;
    QString m_failure;
    QStringList m_warnings;
    bool m_started = false;
};

} // namespace foundation
