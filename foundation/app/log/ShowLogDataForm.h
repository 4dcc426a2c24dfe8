#pragma once
// The change history of one record: its Log rows, newest first, one line each. The opener names
// the record by table, key column and key value.

#include "foundation/text/FoundationNamespace.h"
#include "foundation/ui/forms/ScreenInputs.h"

#include <QDialog>

class QTextEdit;

namespace foundation {

class TShowLogDataForm : public QDialog
{
    Q_OBJECT
public:
    explicit TShowLogDataForm(const ShowLogDataInput &input, QWidget *parent = nullptr);

    QTextEdit *textBox() const { return m_text; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    ShowLogDataInput m_input;
    QTextEdit *m_text = nullptr;
};

} // namespace foundation
