/*
 * Enters or changes one person record and lets a caller pick such a person by national code. The
 * editor describes its fields in a table, fills them when the input code matches a stored person,
 * and writes through store(), which chooses insert or update. The picker reads a person into
 * read-only fields, can open the editor for a new one, and then reads the saved record back by its
 * code. Both dialogs hand their outcome over through formResult(), which is empty until something
 * was saved or chosen.
 */
#include "casefiles/persons/OtherPersonEditForm.h"
#include "casefiles/forms/CaseFileScreenIds.h"

#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/data/OtherPersonData.h"
#include "foundation/core/data/ConnectionForm.h"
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

namespace {

// Each line binds a control to a member of the row. The form's accessors, such as edtName(), look
// their control up by that same member pointer, so a line removed here leaves its accessor without
// one. The list is static, so the returned reference stays valid after the call.
const QList<EditorField<OtherPersonRow>> &otherPersonFields()
{
    using R = OtherPersonRow;
    static const QList<EditorField<R>> fields{
        {"کد ملي :", "edtNationalCode", FieldControl::Edit, 10, IMEditType::Number, kAlways, &R::NationalCode},
        {"نام :", "edtName", FieldControl::Edit, 50, IMEditType::TextFarsi, kAlways, &R::Name},
        {"نام خانوادگي :", "edtFamily", FieldControl::Edit, 50, IMEditType::TextFarsi, kAlways, &R::Family},
        {"تلفن همراه :", "edtMobile", FieldControl::Edit, 11, IMEditType::Mobile, kNever, &R::Mobile},
        {"توضیحات :", "edtComment", FieldControl::Edit, 150, IMEditType::AllText, kNever, &R::Comment},
        {"سیادت :", "cmbSayyed", FieldControl::Choice, 0, IMEditType::AllText, kAlways, &R::Sayyed},
    };
    return fields;
}

} // namespace

TOtherPersonEditForm::TOtherPersonEditForm(const OtherPersonEditInput &in, QWidget *parent)
    : RecordEditor({.formName = screens::OtherPersonEdit.name(),
                    .caption = QStringLiteral("اطلاعات اشخاص"),
                    .primaryText = QStringLiteral("کد ملی"),
                    .failure = FailureShown::Status,
                    .title = QStringLiteral("اطلاعات اشخاص")},
                   otherPersonFields(), parent)
{
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);
    // Added in this order, an item's index equals its data: 0 for false, 1 for true.
    cmbSayyed()->addItem(sayyedText(false), 0);
    cmbSayyed()->addItem(sayyedText(true), 1);
    // Adding the first item to an empty combo box makes it current, so the selection is cleared to
    // leave a new person without a preset choice. This has to come before showRecord(), or it
    // would wipe the stored person's value.
    cmbSayyed()->setCurrentIndex(-1);
    checks()->setRefusal(kFieldsWrong, true);
    // A size, not a minimum: the layout's own minimum then widens the dialog for a long status text.
    resize(380, sizeHint().height());

    // A blank code means a new person. A code with no stored row also leaves the editor in its new
    // state, with the code field empty rather than filled from the input.
    const QString code = in.OtherPersonEditNationalCode.trimmed();
    if (const auto row = code.isEmpty() ? std::nullopt : OtherPersonData::read(SQLConn(), code)) {
        showRecord(*row);
        // the key of the person's payments: never changed here
        edtNationalCode()->setReadOnly(true);
        edtName()->setFocus();
    }
    TLib::installKafoYe(this);
}

// A new person whose code is already stored is refused before any write. An existing person skips
// that test, since its own row would be found and the update refused.
SaveOutcome TOtherPersonEditForm::store(const OtherPersonRow &row)
{
    if (isNew() && OtherPersonData::exists(SQLConn(), row.NationalCode)) {
        TLib::Message(kDuplicate, IMsgType::Error, IMsgButton::Ok);
        TLib::setFrame(edtNationalCode(), TLib::FieldFrame::Red, 0);
        return {0, kFieldsWrong, {}};
    }
    // isNew() looks at the record that was shown, not at the typed text, so entering a code does
    // not turn an insert into an update.
    const SaveOutcome out =
        isNew() ? OtherPersonData::insert(SQLConn(), row, this) : OtherPersonData::update(SQLConn(), row, this);
    if (out.ok())
        m_saved = row.NationalCode;
    return out;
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
    // These are filled by showPerson(). aSaveExecute() builds the returned name from two of them,
    // so typing here would return a name that is not the stored one.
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
    // fieldGrid() takes one widget for each row, so the code field and its button share a
    // container; zero margins keep it in line with the other fields.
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

// An empty code leaves the person on screen as it is, while an unknown code clears the fields and
// m_shownCode, so the former person can no longer be confirmed.
void TOtherPersonSelectForm::showPerson()
{
    const QString code = m_code->text().trimmed();
    if (code.isEmpty())
        return;
    const auto row = OtherPersonData::read(SQLConn(), code);
    m_shownCode = row ? row->NationalCode : QString();
    m_name->setText(row ? row->Name : QString());
    m_family->setText(row ? row->Family : QString());
    m_sayyed->setText(row ? sayyedText(row->isSayyed()) : QString());
    m_mobile->setText(row ? row->Mobile : QString());
    m_comment->setText(row ? row->Comment : QString());
    if (row)
        m_saveButton->setFocus();
}

// Nothing changes in the picker when the editor was closed without a save. After a save, going
// through showPerson() sets m_shownCode and the fields from the database, as if the code had been
// typed.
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
    // Takes the code of the person shown, not the text in the code field: after showing code A and
    // typing code B without showing it, the result is still A, matching the name returned with it.
    m_result = OtherPersonSelectResult{m_shownCode, m_name->text() + QLatin1Char(' ') + m_family->text()};
    accept();
}

std::optional<OtherPersonSelectResult> TOtherPersonSelectForm::formResult() const
{
    return m_result;
}

} // namespace casefiles
