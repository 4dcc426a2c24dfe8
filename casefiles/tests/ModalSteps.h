#pragma once
// Shared by the screen tests: answers the modal windows as they open, and triggers a screen's
// action as its button would.

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>

namespace casefiles {
}
using namespace casefiles;

// Answers the modal windows as they open, one step each, in order.
class ModalSteps
{
public:
    ModalSteps()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget *w = QApplication::activeModalWidget();
            if (!w || m_seen.contains(w) || m_steps.isEmpty())
                return;
            m_seen.append(w);
            // Run outside this timer's slot: a step that opens another window needs the timer.
            QTimer::singleShot(0, w, [this, w, step = m_steps.takeFirst()] {
                step(w);
                // A failed check inside a step leaves its window open: close what is open.
                if (QTest::currentTestFailed()) {
                    m_steps.clear();
                    for (QWidget *open : QApplication::topLevelWidgets())
                        if (auto *dialog = qobject_cast<QDialog *>(open); dialog && dialog->isVisible())
                            dialog->reject();
                }
            });
        });
        m_timer.start(5);
    }
    void then(std::function<void(QWidget *)> step) { m_steps.append(std::move(step)); }
    bool done() const { return m_steps.isEmpty(); }

private:
    QTimer m_timer;
    QList<QPointer<QWidget>> m_seen;
    QList<std::function<void(QWidget *)>> m_steps;
};

inline void trigger(QWidget *form, const char *action)
{
    auto *a = form->findChild<QAction *>(QLatin1String(action));
    QVERIFY2(a, action);
    QVERIFY2(a->isEnabled(), action);
    a->trigger();
}
