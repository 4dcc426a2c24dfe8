#pragma once
// Shared by the goods screen tests: a screen's action triggered as a user would, a choice made
// by its key, and the screen grabbed for a look by eye.

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QSize>
#include <QTest>
#include <QWidget>

namespace goodstest {

// Triggers the screen's action named `action`; fails when it is missing or off.
inline void trigger(QWidget *form, const char *action)
{
    QAction *a = form->findChild<QAction *>(QString::fromLatin1(action));
    QVERIFY2(a, action);
    QVERIFY2(a->isEnabled(), action);
    a->trigger();
}

// Chooses the item whose data is `key`; fails when there is none.
inline void choose(QComboBox *combo, qint64 key)
{
    const int i = combo->findData(key);
    QVERIFY(i >= 0);
    combo->setCurrentIndex(i);
}

// With VELNORA_GRAB_DIR set, the screen as shown (at `size` when given), into that folder.
inline void grab(QWidget *form, const QString &file, const QSize &size = {})
{
    if (!qEnvironmentVariableIsSet("VELNORA_GRAB_DIR"))
        return;
    if (size.isValid())
        form->resize(size);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    form->grab().save(QDir(qEnvironmentVariable("VELNORA_GRAB_DIR")).filePath(file));
}

} // namespace goodstest
