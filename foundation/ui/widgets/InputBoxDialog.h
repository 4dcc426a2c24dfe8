#pragma once
// The numeric input box (TAInputBoxForm): a prompt, a whole-number edit (0 to 2147483647) and
// the buttons "BitBtn1" (OK, default) and "BitBtn2" (Cancel, Escape).

#include "foundation/text/FoundationNamespace.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace foundation {

class TAInputBoxForm : public QDialog
{
    Q_OBJECT
public:
    TAInputBoxForm(const QString &caption, const QString &prompt, const QString &value, QWidget *parent = nullptr);

    QLineEdit *edit() const { return m_edit; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

private:
    QLineEdit *m_edit = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace foundation
