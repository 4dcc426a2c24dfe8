#include "casefiles/persons/OtherPersonEditForm.h"
#include "casefiles/forms/CaseFileScreenIds.h"

#include "casefiles/data/OtherPersonData.h"
#include "foundation/app/lists/ListScreenKit.h"
#include "foundation/ui/forms/FieldChecks.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibCheck.h"
#include "foundation/ui/lib/TLibUi.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace casefiles {

namespace {

const QString kFieldsWrong = QStringLiteral("اطلاعات ورودي اشكال دارد،اشكالات با رنگ قرمز نمايش داده شده است");
const QString kDuplicate = QStringLiteral("کد ملی وارد شده تکراری است و قبلا وارد شده است");

QLineEdit *edit(QWidget *parent, const char *name, int maxLength)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setMaxLength(maxLength);
    return e;
}

// Caption and field rows, captions on the reading side.
QGridLayout *fieldGrid(const QList<QPair<QString, QWidget *>> &rows)
{
    auto *grid = new QGridLayout;
    int r = 0;
    for (const auto &[caption, w] : rows) {
        grid->addWidget(new QLabel(caption), r, 0);
        grid->addWidget(w, r++, 1);
    }
    grid->setColumnStretch(1, 1);
    return grid;
}

QString sayyedText(bool sayyed)
{
    return sayyed ? QStringLiteral("سید") : QStringLiteral("عام");
}

} // namespace

// ---- editor ---------------------------------------------------------------------------------

TOtherPersonEditForm::TOtherPersonEditForm(const OtherPersonEditInput &in, QWidget *parent) : QDialog(parent)
{
    setObjectName(screens::OtherPersonEdit.name());
    setWindowTitle(QStringLiteral("اطلاعات اشخاص"));
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);

    m_code = edit(this, "edtNationalCode", 10);
    TLib::attachFormatter(m_code, TLib::LiveFormat::NumberDigitsOnly);
    m_name = edit(this, "edtName", 50);
    m_family = edit(this, "edtFamily", 50);
    m_mobile = edit(this, "edtMobile", 11);
    TLib::attachFormatter(m_mobile, TLib::LiveFormat::NumberDigitsOnly);
    m_comment = edit(this, "edtComment", 150);
    m_sayyed = new QComboBox(this);
    m_sayyed->setObjectName(QStringLiteral("cmbSayyed"));
    m_sayyed->addItem(sayyedText(false), 0);
    m_sayyed->addItem(sayyedText(true), 1);
    m_sayyed->setCurrentIndex(-1);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblStatus"));

    QAction *save = TLib::addScreenAction(this, QStringLiteral("aSave"), QStringLiteral("ذخیره"), TLib::kSaveKey,
                                          [this] { aSaveExecute(); });
    QAction *back = TLib::addScreenAction(this, QStringLiteral("aReturn"), QStringLiteral("بازگشت"), TLib::kReturnKey,
                                          [this] { reject(); });
    m_checks = new FieldChecks(save, this);
    m_checks->addEdit(m_code, IMEditType::Number, true);
    m_checks->addEdit(m_name, IMEditType::TextFarsi, true);
    m_checks->addEdit(m_family, IMEditType::TextFarsi, true);
    m_checks->addCombo(m_sayyed, true);
    m_checks->addEdit(m_mobile, IMEditType::Mobile, false);
    m_checks->setRefusal(kFieldsWrong, true);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(TLib::actionButton(save, this));
    buttons->addWidget(TLib::actionButton(back, this));
    buttons->addWidget(m_status, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ListKit::titleLabel(windowTitle(), this));
    layout->addLayout(fieldGrid({{QStringLiteral("کد ملي :"), m_code},
                                 {QStringLiteral("نام :"), m_name},
                                 {QStringLiteral("نام خانوادگي :"), m_family},
                                 {QStringLiteral("تلفن همراه :"), m_mobile},
                                 {QStringLiteral("توضیحات :"), m_comment},
                                 {QStringLiteral("سیادت :"), m_sayyed}}));
    layout->addStretch();
    layout->addLayout(buttons);
    // A size, not a minimum: the layout's own minimum then widens the dialog for a long status text.
    resize(380, sizeHint().height());

    const QString code = in.OtherPersonEditNationalCode.trimmed();
    if (const auto row = code.isEmpty() ? std::nullopt : OtherPersonData::read(code)) {
        m_isNew = false;
        m_code->setText(row->NationalCode);
        // the key of the person's payments: never changed here
        m_code->setReadOnly(true);
        m_name->setText(row->Name);
        m_family->setText(row->Family);
        m_mobile->setText(row->Mobile);
        m_comment->setText(row->Comment);
        m_sayyed->setCurrentIndex(row->Sayyed ? 1 : 0);
        m_name->setFocus();
    }
    TLib::installKafoYe(this);
}

void TOtherPersonEditForm::aSaveExecute()
{
    bool ok = m_checks->passes(m_status);
    const QString code = m_code->text().trimmed();
    if (ok && m_isNew && OtherPersonData::exists(code)) {
        TLib::Message(kDuplicate, IMsgType::Error, IMsgButton::Ok);
        TLib::setFrame(m_code, TLib::FieldFrame::Red, 0);
        TLib::InformationLabel(m_status, kFieldsWrong, TLib::clRed, true);
        ok = false;
    }
    if (!ok)
        return;
    const OtherPersonRow row{code,
                             m_name->text().trimmed(),
                             m_family->text().trimmed(),
                             m_mobile->text().trimmed(),
                             m_comment->text().trimmed(),
                             m_sayyed->currentData().toInt() == 1};
    const SaveOutcome out = m_isNew ? OtherPersonData::insert(row, this) : OtherPersonData::update(row, this);
    if (!out.ok()) {
        // what was typed stays for another try
        TLib::InformationLabel(m_status, out.errorText, TLib::clRed, 3000);
        return;
    }
    m_saved = code;
    accept();
}

std::optional<OtherPersonEditResult> TOtherPersonEditForm::formResult() const
{
    if (m_saved.isEmpty())
        return std::nullopt;
    return OtherPersonEditResult{m_saved};
}

// ---- picker ---------------------------------------------------------------------------------

TOtherPersonSelectForm::TOtherPersonSelectForm(const OtherPersonSelectInput &, QWidget *parent) : QDialog(parent)
{
    setObjectName(screens::OtherPersonSelect.name());
    setWindowTitle(QStringLiteral("انتخاب شخص"));
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);

    m_code = edit(this, "edtNationalCode", 10);
    TLib::attachFormatter(m_code, TLib::LiveFormat::NumberDigitsOnly);
    auto *showButton = new QPushButton(QStringLiteral("نمایش"), this);
    showButton->setObjectName(QStringLiteral("btnShow"));
    showButton->setDefault(true);
    connect(showButton, &QPushButton::clicked, this, &TOtherPersonSelectForm::showPerson);
    connect(m_code, &QLineEdit::returnPressed, this, &TOtherPersonSelectForm::showPerson);
    m_name = edit(this, "edtName", 50);
    m_family = edit(this, "edtFamily", 50);
    m_sayyed = edit(this, "edtSayyed", 10);
    m_mobile = edit(this, "edtMobile", 11);
    m_comment = edit(this, "edtComment", 150);
    for (QLineEdit *e : {m_name, m_family, m_sayyed, m_mobile, m_comment})
        e->setReadOnly(true);

    QAction *aNew = TLib::addScreenAction(this, QStringLiteral("aNew"), QStringLiteral("جدید - Insert"),
                                          QKeySequence(Qt::Key_Insert), [this] { aNewExecute(); });
    m_aSave = TLib::addScreenAction(this, QStringLiteral("aSave"), QStringLiteral("ذخیره - Ctrl+S"), TLib::kSaveKey,
                                    [this] { aSaveExecute(); });
    QAction *back =
        TLib::addScreenAction(this, QStringLiteral("aReturn"), QStringLiteral("بازگشت"), TLib::kReturnKey, [this] {
            m_result.reset();
            reject();
        });

    auto *codeRow = new QHBoxLayout;
    codeRow->addWidget(m_code, 1);
    codeRow->addWidget(showButton);
    auto *codeBox = new QWidget(this);
    codeBox->setLayout(codeRow);
    codeRow->setContentsMargins(0, 0, 0, 0);
    auto *buttons = new QHBoxLayout;
    m_saveButton = TLib::actionButton(m_aSave, this);
    buttons->addWidget(TLib::actionButton(aNew, this));
    buttons->addWidget(m_saveButton);
    buttons->addWidget(TLib::actionButton(back, this));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fieldGrid({{QStringLiteral("کدملی :"), codeBox},
                                 {QStringLiteral("نام :"), m_name},
                                 {QStringLiteral("نام خانوادگی :"), m_family},
                                 {QStringLiteral("سیادت :"), m_sayyed},
                                 {QStringLiteral("تلفن همراه :"), m_mobile},
                                 {QStringLiteral("توضیحات :"), m_comment}}));
    layout->addStretch();
    layout->addLayout(buttons);
    setMinimumWidth(380);
    m_code->setFocus();
}

void TOtherPersonSelectForm::showPerson()
{
    const QString code = m_code->text().trimmed();
    if (code.isEmpty())
        return;
    const auto row = OtherPersonData::read(code);
    m_shownCode = row ? row->NationalCode : QString();
    m_name->setText(row ? row->Name : QString());
    m_family->setText(row ? row->Family : QString());
    m_sayyed->setText(row ? sayyedText(row->Sayyed) : QString());
    m_mobile->setText(row ? row->Mobile : QString());
    m_comment->setText(row ? row->Comment : QString());
    if (row)
        m_saveButton->setFocus();
}

void TOtherPersonSelectForm::aNewExecute()
{
    TOtherPersonEditForm editor(OtherPersonEditInput{}, this);
    TLib::ShowDialog(&editor);
    if (const auto saved = editor.formResult()) {
        m_code->setText(saved->OtherPersonEditNationalCode);
        showPerson();
    }
}

void TOtherPersonSelectForm::aSaveExecute()
{
    if (m_shownCode.isEmpty()) {
        m_result.reset();
        return;
    }
    m_result = OtherPersonSelectResult{m_shownCode, m_name->text() + QLatin1Char(' ') + m_family->text()};
    accept();
}

std::optional<OtherPersonSelectResult> TOtherPersonSelectForm::formResult() const
{
    return m_result;
}

} // namespace casefiles
