#pragma once
// Memos of the case records read from the right, whatever their first letter.

#include "casefiles/data/FoundationNamespaces.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextOption>

namespace casefiles {

inline QPlainTextEdit *rightToLeftMemo(QPlainTextEdit *memo)
{
    QTextOption option = memo->document()->defaultTextOption();
    option.setTextDirection(Qt::RightToLeft);
    option.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    memo->document()->setDefaultTextOption(option);
    return memo;
}

// The text a read-only field or memo shows; "" for anything else.
inline QString shownText(const QWidget *field)
{
    if (auto *e = qobject_cast<const QLineEdit *>(field))
        return e->text();
    if (auto *m = qobject_cast<const QPlainTextEdit *>(field))
        return m->toPlainText();
    return {};
}

} // namespace casefiles
