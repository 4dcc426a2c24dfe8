/*
 * Walks the added steps by index, one event-loop turn at a time. start() queues runStep(0), which
 * announces the step's caption and queues its work; once the work has returned, a timer leads to
 * runStep with the next index. m_running holds from start() until finished or failed is emitted,
 * and a failed fatal step queues nothing more.
 */
#include "foundation/core/startup/StartupSequence.h"
#include "foundation/text/FoundationNamespace.h"

#include <QTimer>

namespace foundation {

namespace {
// One scale for the whole process, shared by all sequences.
double g_pauseScale = 1.0;
}

StartupError::StartupError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}

StartupSequence::StartupSequence(QObject *parent) : QObject(parent) {}

void StartupSequence::addStep(const StartupStep &step)
{
    m_steps.append(step);
}

void StartupSequence::setPauseScaleForTests(double scale)
{
    g_pauseScale = scale < 0 ? 0 : scale;
}

double StartupSequence::pauseScale()
{
    return g_pauseScale;
}

QString StartupSequence::messageFor(const std::exception &error)
{
    // StartupError goes first: its text is shown unchanged, while other exceptions get the general
    // prefix before what().
    if (const auto *own = dynamic_cast<const StartupError *>(&error))
        return own->message();
    return QStringLiteral("خطا رخ داد :") + QLatin1Char(' ') + QString::fromUtf8(error.what());
}

void StartupSequence::start()
{
    // A second start during a run would interleave two chains of steps.
    if (m_running)
        return;
    m_running = true;
    Q_EMIT progressChanged(0);
    QTimer::singleShot(0, this, [this] { runStep(0); });
}

void StartupSequence::runStep(int index)
{
    if (index >= m_steps.size()) {
        m_running = false;
        Q_EMIT finished();
        return;
    }
    const StartupStep &step = m_steps.at(index);
    if (!step.caption.isEmpty())
        Q_EMIT captionChanged(step.caption);
    // The caption paints before the work starts: the work runs from the next event-loop turn.
    QTimer::singleShot(0, this, [this, index] {
        // Looked up again by index, since an addStep between the turns may have moved the list's
        // storage.
        const StartupStep &step = m_steps.at(index);
        QString error;
        try {
            if (step.work)
                step.work();
        } catch (const std::exception &e) {
            error = messageFor(e);
        } catch (...) {
            error = QStringLiteral("خطا رخ داد :");
        }
        if (!error.isEmpty()) {
            if (step.fatal) {
                m_running = false;
                Q_EMIT failed(error);
                return;
            }
            Q_EMIT warning(error);
        }
        Q_EMIT progressChanged(step.percent);
        // A 300 ms pause at scale 0.5 gives 150 ms.
        const int pause = int(step.pauseMs * g_pauseScale);
        QTimer::singleShot(pause, this, [this, index] { runStep(index + 1); });
    });
}

} // namespace foundation
