#pragma once
// The change history of one record: its Log rows, newest first, one line each. The opener names
// the record by table, key column and key value (constructor, or the dynamic properties
// "ShowLogTableName", "ShowLogTableIdName", "ShowLogTableIdValue" when opened by form name).

#include <QDialog>

class QTextEdit;

class TShowLogDataForm : public QDialog
{
    Q_OBJECT
public:
    explicit TShowLogDataForm(QWidget *parent = nullptr);
    TShowLogDataForm(const QString &tableName, const QString &tableIdName, const QString &tableIdValue,
                     QWidget *parent = nullptr);

    QTextEdit *TextBox() const { return m_text; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QTextEdit *m_text = nullptr;
};
