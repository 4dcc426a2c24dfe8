/*
 * Drives StartupSequence with the standard steps and with small made-up ones, and compares what it
 * emits with an expected trace. Trace turns each signal into one line of text, and steps can add
 * their own lines to the same list, so the order of caption, work and progress is checked as well
 * as their content. The sequence runs from the event loop, so listeners are attached before
 * start() and the tests then wait for an end state. The pause scale is static and shared by all
 * sequences; init() sets it to 0 and cleanup() puts 1 back.
 */
#include "foundation/core/startup/StartupSequence.h"
#include "foundation/core/startup/StartupSteps.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

using namespace foundation;

class TestStartupSequence : public QObject
{
    Q_OBJECT
private:
    // Records the order of captions, work and progress as one trace.
    struct Trace
    {
        QStringList events;
        // The lambdas keep a pointer to this Trace, so it must stay at its address while the
        // sequence runs. Attach before start(), or the opening "progress 0" may be missed.
        void attach(StartupSequence &seq)
        {
            QObject::connect(&seq, &StartupSequence::captionChanged, &seq,
                             [this](const QString &c) { events << "caption " + c; });
            QObject::connect(&seq, &StartupSequence::progressChanged, &seq,
                             [this](int p) { events << "progress " + QString::number(p); });
            QObject::connect(&seq, &StartupSequence::failed, &seq,
                             [this](const QString &m) { events << "failed " + m; });
            QObject::connect(&seq, &StartupSequence::warning, &seq,
                             [this](const QString &m) { events << "warning " + m; });
            QObject::connect(&seq, &StartupSequence::finished, &seq, [this] { events << "finished"; });
        }
    };

private Q_SLOTS:
    void init() { StartupSequence::setPauseScaleForTests(0); }
    void cleanup() { StartupSequence::setPauseScaleForTests(1); }

    void standardStepsAreTheProgramsOwn()
    {
        const QList<StartupStep> steps = StartupSteps::standard([] {});
        QCOMPARE(steps.size(), 4);
        const QStringList captions = {QStringLiteral("بررسي تنظیمات"), QStringLiteral("اتصال به پايگاه داده"),
                                      QStringLiteral("بارگذاری تنظیمات"), QStringLiteral("آماده سازي نهايي")};
        const QList<int> percents = {11, 33, 95, 100};
        const QList<int> pauses = {300, 600, 300, 600};
        // The first three steps are fatal and the last one is not, hence i < 3.
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(steps[i].caption, captions[i]);
            QCOMPARE(steps[i].percent, percents[i]);
            QCOMPARE(steps[i].pauseMs, pauses[i]);
            QCOMPARE(steps[i].fatal, i < 3);
        }
        // The sum of the four pauses above: 300 + 600 + 300 + 600 = 1800 ms.
        QCOMPARE(StartupSteps::fixedPausesMs(), 1800);
    }

    void stepsRunInOrder()
    {
        StartupSequence seq;
        Trace t;
        t.attach(seq);
        for (const StartupStep &s : StartupSteps::standard({})) {
            StartupStep copy = s;
            // The real work is replaced by a trace entry, so only order is tested. The step is
            // captured by value because the loop variable is gone by the time the work runs.
            copy.work = [&t, s] { t.events << "work " + QString::number(s.percent); };
            seq.addStep(copy);
        }
        seq.start();
        QTRY_VERIFY(t.events.contains(QStringLiteral("finished")));
        const QStringList expected = {"progress 0",
                                      "caption بررسي تنظیمات",
                                      "work 11",
                                      "progress 11",
                                      "caption اتصال به پايگاه داده",
                                      "work 33",
                                      "progress 33",
                                      "caption بارگذاری تنظیمات",
                                      "work 95",
                                      "progress 95",
                                      "caption آماده سازي نهايي",
                                      "work 100",
                                      "progress 100",
                                      "finished"};
        QCOMPARE(t.events, expected);
        QVERIFY(!seq.isRunning());
    }

    void fatalErrorStopsWithItsMessage_data()
    {
        QTest::addColumn<bool>("ownMessage");
        QTest::addColumn<QString>("message");
        QTest::newRow("connection message")
            << true << QStringLiteral("امكان اتصال به پایگاه داده بر روی سرور وجود ندارد");
        // An error other than StartupError gets a general prefix before its what() text; a
        // StartupError message is passed on unchanged.
        QTest::newRow("other error") << false << QStringLiteral("خطا رخ داد : disk full");
    }
    void fatalErrorStopsWithItsMessage()
    {
        QFETCH(bool, ownMessage);
        QFETCH(QString, message);
        StartupSequence seq;
        Trace t;
        t.attach(seq);
        bool laterRan = false;
        seq.addStep({QStringLiteral("one"), 11, 0, [] {}, true});
        seq.addStep({QStringLiteral("two"), 33, 0,
                     [ownMessage, message] {
                         if (ownMessage)
                             throw StartupError(message);
                         throw std::runtime_error("disk full");
                     },
                     true});
        seq.addStep({QStringLiteral("three"), 95, 0, [&laterRan] { laterRan = true; }, true});
        seq.start();
        QTRY_VERIFY(!seq.isRunning());
        // Keeps the event loop turning a little longer, so that a step or signal still queued
        // after the failure would show up in the trace.
        QTest::qWait(20);
        // Step two has its caption but no "progress 33", and there is no "finished": progress is
        // reported only after work that succeeded, and a fatal error ends the run.
        QCOMPARE(t.events,
                 (QStringList{"progress 0", "caption one", "progress 11", "caption two", "failed " + message}));
        QVERIFY(!laterRan);
    }

    void nonFatalErrorIsReportedAndStartupGoesOn()
    {
        StartupSequence seq;
        Trace t;
        t.attach(seq);
        // The false at the end makes the step non-fatal: its error becomes a warning, and progress
        // 100 and finished still follow.
        seq.addStep({QStringLiteral("last"), 100, 0, [] { throw std::runtime_error("no thread"); }, false});
        seq.start();
        QTRY_VERIFY(t.events.contains(QStringLiteral("finished")));
        QCOMPARE(t.events, (QStringList{"progress 0", "caption last", "warning خطا رخ داد : no thread", "progress 100",
                                        "finished"}));
    }

    void pausesAreKeptUnlessScaled()
    {
        // Undoes the zero scale from init(), since this test measures real time.
        StartupSequence::setPauseScaleForTests(1);
        StartupSequence seq;
        seq.addStep({QStringLiteral("a"), 50, 150, [] {}, true});
        seq.addStep({QStringLiteral("b"), 100, 150, [] {}, true});
        QSignalSpy done(&seq, &StartupSequence::finished);
        QElapsedTimer timer;
        timer.start();
        seq.start();
        // QSignalSpy::wait counts only signals that arrive while it waits, so finished must come
        // from the event loop and not from inside start().
        QVERIFY(done.wait(3000));
        // Two pauses of 150 ms make 300; the limit of 290 leaves 10 ms for timers that fire
        // slightly early.
        QVERIFY2(timer.elapsed() >= 290, qPrintable(QString::number(timer.elapsed())));
    }
};

QTEST_GUILESS_MAIN(TestStartupSequence)
#include "tst_startupsequence.moc"
