/*
 * Edits one statement of account: its date, its title and three pictures. The constructor builds
 * the picture tabs, loads the stored row or starts an empty one for the case file, and locks the
 * controls when the statement is only to be viewed. On a save, readyToSave checks the two fields,
 * store writes the row through StatementData, and saved puts the resulting key into both the
 * record and the picture tabs. The two must hold the same key, as the pictures belong to the
 * statement's row.
 */
#include "money/statements/StatementForms.h"

#include "casefiles/kit/PictureTabs.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/ui/forms/StatusText.h"
#include "foundation/ui/lib/TLibUi.h"
#include "money/data/FoundationNamespaces.h"

#include <QAction>
#include <QVBoxLayout>

namespace money {

namespace {

// The list is static because callers get a reference to it; it is built on the first call and
// shared by later editors.
const QList<EditorField<SorateHesabRow>> &statementFields()
{
    static const QList<EditorField<SorateHesabRow>> fields{
        {"تاريخ :", "dtpSorateHesabDate", FieldControl::Date, 10, IMEditType::AllText, kNever,
         &SorateHesabRow::SorateHesabDate},
        {"عنوان صورتحساب :", "edtTitle", FieldControl::Edit, 90, IMEditType::AllText, kNever, &SorateHesabRow::Title},
    };
    return fields;
}

} // namespace

TSorateHesabEditForm::TSorateHesabEditForm(const casefiles::SorateHesabEditInput &input, QWidget *parent)
    : RecordEditor({.formName = MoneyScreens::SorateHesabEditForm.name(),
                    .caption = QStringLiteral("صورت حساب"),
                    .primaryText = QStringLiteral("شماره صورت حساب"),
                    .failure = FailureShown::MessageBox,
                    .title = QStringLiteral("صورت حساب"),
                    .saveCaption = QStringLiteral("ذخيره")},
                   statementFields(), parent)
{
    m_pages = new casefiles::PictureTabs(
        this, QString::fromLatin1(StatementData::kTable), QString::fromLatin1(StatementData::kKeyColumn),
        {{QStringLiteral("تصویر 1"), QStringLiteral("Pic1"), QStringLiteral("aLoadPic1"), QStringLiteral("aDeletePic1"),
          QStringLiteral("aZoomPic1")},
         {QStringLiteral("تصویر 2"), QStringLiteral("Pic2"), QStringLiteral("aLoadPic2"), QStringLiteral("aDeletePic2"),
          QStringLiteral("aZoomPic2")},
         {QStringLiteral("تصویر 3"), QStringLiteral("Pic3"), QStringLiteral("aLoadPic3"), QStringLiteral("aDeletePic3"),
          QStringLiteral("aZoomPic3")}},
        true, this);
    m_pages->setNotStoredText(QStringLiteral("ابتدا اطلاعات را ذخیره کنید."));
    connect(m_pages, &casefiles::PictureTabs::pictureCleared, this,
            [this] { TLib::showStatus(status(), TLib::Status::Deleted, QStringLiteral("تصوير حذف شد")); });
    body()->addWidget(m_pages, 1);

    SorateHesabRow row;
    row.FolderId = input.SorateHesabFolderId;
    // -1 asks for a new statement. The view mode is read only inside this branch, so a new
    // statement can be edited whatever mode was passed.
    if (input.SorateHesabEditId != -1) {
        row.SorateHesabId = input.SorateHesabEditId; // a row gone meanwhile keeps its key, so the save says so
        if (const auto stored = StatementData::read(SQLConn(), input.SorateHesabEditId))
            row = *stored;
        m_viewOnly = input.SorateHesabMode == 2;
    }
    showRecord(row);
    // A new statement has no key yet, so the tabs get 0 until saved() passes the real one.
    m_pages->setKey(row.SorateHesabId.value_or(0));
    if (m_viewOnly) {
        titleEdit()->setReadOnly(true);
        datePicker()->setEnabled(false);
        // Finds the picture actions by the name prefixes given to the tabs above, so this has to
        // run after the tabs are made, and a renamed action would stay usable in view mode. The
        // zoom actions match neither prefix and stay available.
        for (QAction *a : findChildren<QAction *>()) {
            const QString name = a->objectName();
            if (a == saveAction() || name.startsWith(QLatin1String("aLoadPic")) ||
                name.startsWith(QLatin1String("aDeletePic"))) {
                a->setEnabled(false);
                a->setVisible(false);
            }
        }
    }
    resize(620, 560);
}

bool TSorateHesabEditForm::readyToSave()
{
    // Both texts are trimmed, so a field holding only spaces counts as empty. The date is checked
    // first, and one message is shown at a time.
    if (datePicker()->text().trimmed().isEmpty()) {
        TLib::Message(QStringLiteral("تاریخ صورتحساب مشخص نشده است."), IMsgType::Error, IMsgButton::Ok);
        return false;
    }
    if (titleEdit()->text().trimmed().isEmpty()) {
        TLib::Message(QStringLiteral("عنوان صورتحساب مشخص نشده است."), IMsgType::Error, IMsgButton::Ok);
        return false;
    }
    return true;
}

SaveOutcome TSorateHesabEditForm::store(const SorateHesabRow &row)
{
    return StatementData::save(SQLConn(), row, this);
}

void TSorateHesabEditForm::saved(const SaveOutcome &outcome)
{
    // The screen stays on the stored statement: a second save changes it, and pages can be added.
    SorateHesabRow row = collect();
    // The key is put into the collected row before showRecord, so the form holds it from the first
    // save on.
    row.SorateHesabId = outcome.key;
    showRecord(row);
    m_pages->setKey(outcome.key);
    TLib::showStatus(status(), TLib::Status::Saved, QStringLiteral("اطلاعات ذخيره شد"));
}

} // namespace money
