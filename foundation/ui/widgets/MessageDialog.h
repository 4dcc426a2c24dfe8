#pragma once
// The program's own message box (TAMessageDlgForm): one picture by kind, the text, and two
// buttons. "bitbtn2" answers Yes and is the default button; "bitbtn1" answers No and is the
// Escape button. Object names are kept so tests and scripts can find the parts.

#include "foundation/text/FoundationNamespace.h"
#include "foundation/ui/lib/ImTypes.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace foundation {

class TAMessageDlgForm : public QDialog
{
    Q_OBJECT
public:
    TAMessageDlgForm(const QString &msg, IMsgType type, IMsgButton buttons, QWidget *parent = nullptr);

    QLabel *label() const { return m_label; }
    QPushButton *noButton() const { return m_bitbtn1; }
    QPushButton *yesButton() const { return m_bitbtn2; }

private:
    QLabel *m_label = nullptr;
    QPushButton *m_bitbtn1 = nullptr;
    QPushButton *m_bitbtn2 = nullptr;
};

} // namespace foundation
