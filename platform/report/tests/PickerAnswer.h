#pragma once
// Answers the program's file pickers with one path while it lives, noting the kinds asked for.
// A real dialog that still comes up is cancelled, so a test fails rather than waits on it.

#include "platform/filechooser/FileChooser.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

class PickerAnswer
{
public:
    explicit PickerAnswer(const QString &path)
    {
        filechooser::setChooserHook([this, path](filechooser::ChooserKind kind, const QString &, const QString &) {
            asked << kind;
            return path;
        });
        m_guard.setInterval(100);
        QObject::connect(&m_guard, &QTimer::timeout, [] {
            if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                dialog->reject();
        });
        m_guard.start();
    }
    ~PickerAnswer() { filechooser::setChooserHook({}); }

    QList<filechooser::ChooserKind> asked;

private:
    QTimer m_guard;
};
