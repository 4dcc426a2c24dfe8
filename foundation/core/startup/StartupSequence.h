#pragma once
// The start-up steps run one after the other on the user-interface thread: each step shows its
// caption, runs its work, moves the progress to its percentage and pauses. The pauses are timers,
// so the splash keeps painting and the window never freezes. A step that raises ends the
// sequence with the error's message (failed), or, for a non-fatal step, reports it (warning)
// and goes on.

#include "foundation/text/FoundationNamespace.h"

#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <stdexcept>

namespace foundation {

// Raised by a step whose message is meant for the user as it is.
class StartupError : public std::runtime_error
{
public:
    explicit StartupError(const QString &message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

struct StartupStep
{
    QString caption;            // empty: the caption stays as it is
    int percent = 0;            // progress after the step
    int pauseMs = 0;            // pause after the step
    std::function<void()> work; // raises on failure
    bool fatal = true;          // a failure ends start-up
};

class StartupSequence : public QObject
{
    Q_OBJECT
public:
    explicit StartupSequence(QObject *parent = nullptr);

    void addStep(const StartupStep &step);
    const QList<StartupStep> &steps() const { return m_steps; }

    // Starts the first step from the event loop; the signals report the rest.
    void start();
    bool isRunning() const { return m_running; }

    // The message shown for an error raised by a step.
    static QString messageFor(const std::exception &error);

    // Test hook: multiplies every pause (0 runs the steps back to back). The program never sets it.
    static void setPauseScaleForTests(double scale);
    static double pauseScale();

Q_SIGNALS:
    void captionChanged(const QString &caption);
    void progressChanged(int percent);
    void warning(const QString &message); // a non-fatal step failed
    void failed(const QString &message);  // a fatal step failed; nothing more runs
    void finished();                      // every step ran

private:
    void runStep(int index);
    QList<StartupStep> m_steps;
    bool m_running = false;
};

} // namespace foundation
