#pragma once
// The good editor ("ثبت و ویرایش کالا"): code, name, group, details and sale price of one good.
// A new good's code is typed (or proposed as the largest plus one when the empty field is
// entered or Insert is pressed in it); an existing good's code is read-only.

#include "goods/forms/GoodsInputs.h"

#include <QDialog>

class FieldChecks;
class QComboBox;
class QLabel;
class QLineEdit;

namespace goods {

class TKalaEditForm : public QDialog
{
public:
    TKalaEditForm(const KalaEditInput &input, QWidget *parent = nullptr);

    void aSaveExecute();

    QLineEdit *codeEdit() const { return m_code; }
    QLineEdit *nameEdit() const { return m_name; }
    QComboBox *groupCombo() const { return m_group; }
    QLineEdit *detailsEdit() const { return m_details; }
    QLineEdit *priceEdit() const { return m_price; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void proposeCode();
    void codeLeft();

    const KalaEditInput m_input;
    QLineEdit *m_code = nullptr;
    QLineEdit *m_name = nullptr;
    QComboBox *m_group = nullptr;
    QLineEdit *m_details = nullptr;
    QLineEdit *m_price = nullptr;
    QLabel *m_status = nullptr;
    FieldChecks *m_checks = nullptr;
};

} // namespace goods
