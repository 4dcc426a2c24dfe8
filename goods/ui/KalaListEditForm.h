#pragma once
// The package line editor ("ثبت و ویرایش بسته ارزاق"): package, goods group of the rations shop,
// good of that group and an optional count.

#include "goods/forms/GoodsInputs.h"

#include <QDialog>

class FieldChecks;
class QComboBox;
class QLabel;
class QLineEdit;

namespace goods {

class TKalaListEditForm : public QDialog
{
public:
    TKalaListEditForm(const KalaListEditInput &input, QWidget *parent = nullptr);

    void aSaveExecute();

    QComboBox *packageCombo() const { return m_package; }
    QComboBox *groupCombo() const { return m_group; }
    QComboBox *goodCombo() const { return m_good; }
    QLineEdit *countEdit() const { return m_count; }

private:
    const KalaListEditInput m_input;
    QComboBox *m_package = nullptr;
    QComboBox *m_group = nullptr;
    QComboBox *m_good = nullptr;
    QLineEdit *m_count = nullptr;
    QLabel *m_status = nullptr;
    FieldChecks *m_checks = nullptr;
};

} // namespace goods
