#pragma once
// The change history: version, build date and "ChangeLog.md" from the program's folder, shown as
// formatted text.

#include "foundation/text/FoundationNamespace.h"

#include <QDialog>

class QTextEdit;

namespace foundation {

class THistoryForm : public QDialog
{
    Q_OBJECT
public:
    // programFolder: where "ChangeLog.md" lies; empty means the program's own folder.
    explicit THistoryForm(const QString &programFolder = QString(), QWidget *parent = nullptr);

    // The path the screen reads.
    static QString changeLogPath(const QString &programFolder = QString());

    QTextEdit *textBox() const { return m_text; }

private:
    QTextEdit *m_text = nullptr;
};

} // namespace foundation
