/*
 * Edits one medical record through a table of field descriptions and keeps five pictures beside
 * it, which are written apart from the normal save. The constructor builds the tabs, fills the
 * combos, shows a stored or blank record and then loads its pictures. Saving passes through
 * store() and saved(), which shows the record again under its key. The picture actions first ask
 * picReady() and then address the database by table, picture column and recordId(), so they work
 * only once that key is above zero.
 */
#include "casefiles/ui/PersonMedicalForm.h"
#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/data/TClient.h"
#include "casefiles/forms/CaseFileScreenIds.h"
#include "casefiles/kit/PictureBox.h"
#include "foundation/app/shared/MaximizeForm.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/prj/TPrjLib.h"
#include "foundation/ui/forms/FieldChecks.h"
#include "foundation/ui/forms/FieldControls.h"
#include "foundation/ui/forms/StatusText.h"
#include "foundation/ui/lib/TLibCheck.h"
#include "foundation/ui/lib/TLibFiles.h"
#include "foundation/ui/lib/TLibUi.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace casefiles {

using MedicalData::Medical;

namespace {

constexpr int kLong = 4000;

// Each row ties a label and a column name to its control, text limit and Medical member; the limit
// is 50 or kLong for text and 0 for choices and dates. The list is a static built on the first
// call, so the returned reference stays valid afterwards.
const QList<EditorField<Medical>> &medicalFields()
{
    using C = FieldControl;
    using T = IMEditType;
    using M = Medical;
    static const QList<EditorField<M>> fields{
        {"شخص :", "Person_Code", C::Choice, 0, T::AllText, kAlways, &M::personCode},
        {"بیماری :", "MedicineStateId", C::Choice, 0, T::AllText, kAlways, &M::medicineStateId},
        {"تاریخ تشخیص :", "TashkhisDate", C::Date, 0, T::Date, kNever, &M::tashkhisDate},
        {"تاریخ آخرین ویزیت :", "LastVisitDate", C::Date, 0, T::Date, kNever, &M::lastVisitDate},
        {"بیمارستان :", "Bimarestan", C::Edit, 50, T::AllText, kNever, &M::bimarestan},
        {"دليل بيماري :", "SickReason", C::Memo, kLong, T::AllText, kNever, &M::sickReason},
        {"پزشك معالج :", "Doctor", C::Edit, 50, T::AllText, kNever, &M::doctor},
        {"نظر پزشك :", "DoctorView", C::Memo, kLong, T::AllText, kNever, &M::doctorView},
        {"درمان های انجام شده :", "DarmanDo", C::Memo, kLong, T::AllText, kNever, &M::darmanDo},
        {"داروهاي مصرفي :", "Daro", C::Memo, kLong, T::AllText, kNever, &M::daro},
    };
    return fields;
}

} // namespace

TPersonMedicalForm::TPersonMedicalForm(const PersonMedicalInput &input, QWidget *parent)
    : RecordEditor({.formName = screens::PersonMedical.name(),
                    .caption = QStringLiteral("اطلاعات پزشكي "),
                    .primaryText = QStringLiteral("شماره"),
                    .failure = FailureShown::MessageBox,
                    .title = QStringLiteral("اطلاعات پزشكي "),
                    .pairsPerRow = 2},
                   medicalFields(), parent)
{
    saveAction()->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return));
    checks()->setRefusal(QStringLiteral("اطلاعات ورودي اشكال دارد،اشكالات با رنگ قرمز نمايش داده شده است"), true);
    // The fields take the first tab; each document picture a tab of its own.
    m_tabs = new QTabWidget(this);
    // The swap must come before addTab(): that call moves the fields page into the tab widget, and
    // the layout would then no longer hold the page that is to be replaced.
    body()->replaceWidget(fieldsPage(), m_tabs);
    m_tabs->addTab(fieldsPage(), QStringLiteral("اطلاعات پزشکی"));
    for (int pic = 1; pic <= 5; ++pic) {
        auto *tab = new QWidget(m_tabs);
        auto *box = new PictureBox(tab);
        box->setObjectName(QStringLiteral("Image") + QString::number(pic));
        box->setMinimumSize(360, 260);
        // The number 1 to 5 is the key everywhere: for 3 it finds the box in m_pics, the column
        // Pic3 and the tab at index 3.
        m_pics.insert(pic, box);
        auto *buttons = new QHBoxLayout;
        // pic is captured by value, so each button keeps the number of its own tab after the loop
        // has moved on.
        const QList<QPair<QString, std::function<void()>>> acts{
            {QStringLiteral("بزرگنمایی تصویر"), [this, pic] { aZoomExecute(pic); }},
            {QStringLiteral("حذف تصویر"), [this, pic] { aDeletePicExecute(pic); }},
            {QStringLiteral("انتخاب تصویر"), [this, pic] { aSelectPicExecute(pic); }}};
        for (const auto &a : acts) {
            auto *b = new QPushButton(a.first, tab);
            connect(b, &QPushButton::clicked, this, a.second);
            buttons->addWidget(b);
        }
        buttons->addStretch(1);
        auto *l = new QVBoxLayout(tab);
        l->addWidget(box, 1);
        l->addLayout(buttons);
        m_tabs->addTab(tab, QStringLiteral("تصویر مدارک ") + QString::number(pic));
    }
    // Wide enough to show all six tabs, without scroll arrows hiding the last pictures.
    m_tabs->setMinimumWidth(m_tabs->tabBar()->sizeHint().width() + 16);

    TLib::todayOnInsert(date(&Medical::tashkhisDate));
    TLib::todayOnInsert(date(&Medical::lastVisitDate));
    TPrjLib::Fill(combo(&Medical::medicineStateId), TClient::Rows(TClient::List::MedicineState));
    // Without a case file there are no members to offer, and the person combo is left as it is.
    if (input.PersonMedicalFolderId != 0)
        TPrjLib::CreateFolderActiveMemembersCombo(combo(&Medical::personCode), input.PersonMedicalFolderId);
    Medical shown{.folderId = input.PersonMedicalFolderId};
    // A new record starts with the person the combo already stands on, so showRecord() puts that
    // choice back instead of blanking it. The combo must therefore be filled before this line.
    shown.personCode = FieldControls::number(combo(&Medical::personCode)->currentData().toString());
    if (input.PersonMedicalIsNew == 0 && input.PersonMedicalDataId > 0) {
        shown.id = input.PersonMedicalDataId; // a row gone meanwhile keeps its key, so that the save says so
        if (const auto stored = MedicalData::read(SQLConn(), input.PersonMedicalDataId))
            shown = *stored;
    }
    // Has to run before the pictures are loaded, because recordId() reads the key from the record
    // being shown.
    showRecord(shown);
    // A new record has key 0, so nothing is loaded and the five boxes stay empty.
    for (int pic = 1; pic <= 5; ++pic) {
        if (recordId() > 0)
            TLib::LoadPic(MedicalData::table(), column(pic), MedicalData::keyColumn(), recordId(), m_pics.value(pic),
                          false);
    }
    TLib::installKafoYe(this);
}

SaveOutcome TPersonMedicalForm::store(const Medical &medical)
{
    return MedicalData::save(SQLConn(), medical, this);
}

void TPersonMedicalForm::saved(const SaveOutcome &outcome)
{
    // The dialog stays and edits the stored record from now on.
    Medical stored = collect();
    // For a first save this is where the form turns from adding to editing: recordId() now returns
    // the stored key, and picReady() stops refusing pictures.
    stored.id = outcome.key;
    showRecord(stored);
    TLib::Message(QStringLiteral("اطلاعات با موفقیت ذخیره شد"), IMsgType::Information, IMsgButton::Ok);
}

bool TPersonMedicalForm::picReady(int pic)
{
    // The fields occupy tab 0, so a picture's tab index equals its number: a call for picture 2
    // goes on only while index 2 is current. Otherwise it ends silently, unlike the missing key
    // below, which is explained to the user.
    if (m_tabs->currentIndex() != pic)
        return false;
    if (recordId() > 0)
        return true;
    TLib::Message(QStringLiteral("ابتدا اطلاعات را ذخیره کنید."), IMsgType::Warning, IMsgButton::Ok);
    return false;
}

void TPersonMedicalForm::aSelectPicExecute(int pic)
{
    if (!picReady(pic))
        return;
    // A null image means that no picture was obtained, and both the stored one and the box stay
    // untouched.
    const QImage picture = CaseFilePics::chooseJpeg(this);
    if (picture.isNull())
        return;
    QString why;
    if (!TLib::SavePic(picture, MedicalData::table(), column(pic), MedicalData::keyColumn(), recordId(), false, &why)) {
        m_pics.value(pic)->clear();
        TLib::Message(QStringLiteral("!!!ذخيره نشد"), IMsgType::Error, IMsgButton::Ok);
        return;
    }
    // The box is filled by reading the column back, so it shows what was stored and not the image
    // held in memory.
    TLib::LoadPic(MedicalData::table(), column(pic), MedicalData::keyColumn(), recordId(), m_pics.value(pic), false);
}

void TPersonMedicalForm::aDeletePicExecute(int pic)
{
    if (!picReady(pic))
        return;
    QString why;
    // Deleting uses the same SavePic() call with an empty image, aimed at this one column; the
    // record and its other pictures remain.
    if (!TLib::SavePic(QImage(), MedicalData::table(), column(pic), MedicalData::keyColumn(), recordId(), false,
                       &why)) {
        TLib::Message(why, IMsgType::Error, IMsgButton::Ok);
        return;
    }
    // The box is cleared only after the database has accepted the change, so a failed delete
    // leaves the picture on view beside the error.
    m_pics.value(pic)->clear();
    TLib::showStatus(status(), TLib::Status::Deleted, QStringLiteral("تصوير حذف شد"));
}

void TPersonMedicalForm::aZoomExecute(int pic)
{
    if (!picReady(pic))
        return;
    // The viewer is told where the picture is stored, by table, column and key, and is not handed
    // the image from the box. That is why a saved record is required here too.
    TMaximizeForm viewer(MaximizeInput{MedicalData::table(), column(pic), {{MedicalData::keyColumn(), recordId()}}},
                         this);
    TLib::ShowDialog(&viewer);
}

} // namespace casefiles
