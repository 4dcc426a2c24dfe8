/*
 * Asks for one whole number. The constructor builds the whole dialog, OK accepting and Cancel
 * rejecting it, and RangeValidator filters what is typed. The answer stays text in edit(); nothing
 * here converts it to a number.
 */
#include "foundation/ui/widgets/InputBoxDialog.h"

#include "foundation/text/FoundationNamespace.h"
#include "foundation/ui/lib/TLibCheck.h"
#include "foundation/ui/widgets/ArabicLetters.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValidator>

namespace foundation {

namespace {

// Whole numbers from 0 to 2147483647; Persian and Arabic-Indic digits are taken as digits.
class RangeValidator : public QValidator
{
public:
    using QValidator::QValidator;
    // Rewrites the input in place, so the edit itself holds Latin digits after a Persian digit is
    // typed.
    State validate(QString &input, int &) const override
    {
        input = TLib::latinDigits(input);
        // Intermediate lets the user clear the edit before typing another number.
        if (input.isEmpty())
            return Intermediate;
        bool ok = false;
        const qlonglong v = input.toLongLong(&ok);
        // A lone minus sign fails the conversion, so it cannot be typed either.
        if (!ok || v < 0)
            return Invalid;
        // The limit is the largest signed 32-bit value; 2147483648 is refused at its last digit,
        // since more digits only make it larger.
        return v <= 2147483647LL ? Acceptable : Invalid;
    }
};

} // namespace

TAInputBoxForm::TAInputBoxForm(const QString &caption, const QString &prompt, const QString &value, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("AInputBoxForm"));
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(caption);
    setMinimumSize(266, 140);

    auto *label = new QLabel(prompt, this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setWordWrap(true);

    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("RzNumericEdit1"));
    // The default is shown as given, also when it is no number; only typing is restricted.
    m_edit->setText(value);
    // Parented to the edit, because setValidator does not take ownership.
    m_edit->setValidator(new RangeValidator(m_edit));
    m_edit->selectAll();

    m_ok = new QPushButton(QStringLiteral("تاييد"), this);
    m_ok->setObjectName(QStringLiteral("BitBtn1"));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("انصراف"), this);
    m_cancel->setObjectName(QStringLiteral("BitBtn2"));
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto *main = new QVBoxLayout(this);
    main->addWidget(label);
    main->addWidget(m_edit);
    main->addLayout(buttons);
    m_edit->setFocus();
    // A dialog is a window of its own, so the switch installed on the form that opened it does not
    // reach this edit.
    TLib::installKafoYe(this);
}

} // namespace foundation
