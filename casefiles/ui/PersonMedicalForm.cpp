#include "casefiles/ui/PersonMedicalForm.h"
#include "casefiles/forms/CaseFileScreenIds.h"

#include "casefiles/data/NoteData.h"
#include "casefiles/data/TClient.h"
#include "casefiles/kit/FieldForm.h"
#include "casefiles/kit/PictureBox.h"
#include "casefiles/kit/RowFields.h"
#include "foundation/app/lists/ListScreenKit.h"
#include "foundation/app/shared/MaximizeForm.h"
#include "foundation/core/prj/TPrjLib.h"
#include "foundation/ui/forms/FieldChecks.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibCheck.h"
#include "foundation/ui/lib/TLibFiles.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ArabicLetters.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace casefiles {

using FolderNewFields::Control;
using FolderNewFields::Field;

namespace {

constexpr int kLong = 4000;

const QList<Field> &fields()
{
    static const QList<Field> f{{"شخص :", "Person_Code", Control::Combo, IMEditType::AllText, "always"},
                                {"بیماری :", "MedicineStateId", Control::Combo, IMEditType::AllText, "always"},
                                {"تاریخ تشخیص :", "TashkhisDate", Control::Date, IMEditType::Date, ""},
                                {"تاریخ آخرین ویزیت :", "LastVisitDate", Control::Date, IMEditType::Date, ""},
                                {"بیمارستان :", "Bimarestan", Control::Edit, IMEditType::AllText, "", 50},
                                {"دليل بيماري :", "SickReason", Control::Memo, IMEditType::AllText, "", kLong},
                                {"پزشك معالج :", "Doctor", Control::Edit, IMEditType::AllText, "", 50},
                                {"نظر پزشك :", "DoctorView", Control::Memo, IMEditType::AllText, "", kLong},
                                {"درمان های انجام شده :", "DarmanDo", Control::Memo, IMEditType::AllText, "", kLong},
                                {"داروهاي مصرفي :", "Daro", Control::Memo, IMEditType::AllText, "", kLong}};
    return f;
}

const NoteTable kTable{QStringLiteral("MedicineData"), QStringLiteral("MedicineDataId"),
                       QStringLiteral("ثبت اطلاعات پزشكي پرونده"), QStringLiteral("ويرايش اطلاعات پزشكي پرونده"),
                       QStringLiteral("Person_Code")};

} // namespace

TPersonMedicalForm::TPersonMedicalForm(const PersonMedicalInput &input, QWidget *parent)
    : QDialog(parent), m_input(input)
{
    setObjectName(screens::PersonMedical.name());
    setWindowTitle(QStringLiteral("اطلاعات پزشكي "));
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);
    m_tabs = new QTabWidget(this);
    auto *page = new QWidget(m_tabs);
    FieldForm::buildGrid(page, fields(), m_controls, 2);
    m_tabs->addTab(page, QStringLiteral("اطلاعات پزشکی"));
    for (int pic = 1; pic <= 5; ++pic) {
        auto *tab = new QWidget(m_tabs);
        auto *box = new PictureBox(tab);
        box->setObjectName(QStringLiteral("Image") + QString::number(pic));
        box->setMinimumSize(360, 260);
        m_pics.insert(pic, box);
        auto *buttons = new QHBoxLayout;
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
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    QAction *save = TLib::addScreenAction(this, QStringLiteral("aSave"), QStringLiteral("ذخيره"),
                                          QKeySequence(Qt::CTRL | Qt::Key_Return), [this] { aSaveExecute(); });
    QAction *back = TLib::addScreenAction(this, QStringLiteral("aReturn"), QStringLiteral("بازگشت"), TLib::kReturnKey,
                                          [this] { close(); });
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(TLib::actionButton(save, this));
    bottom->addWidget(TLib::actionButton(back, this));
    bottom->addWidget(m_status, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ListKit::titleLabel(QStringLiteral("اطلاعات پزشكي "), this));
    layout->addWidget(m_tabs, 1);
    layout->addLayout(bottom);

    m_checks = new FieldChecks(save, this);
    RowFields::addChecks(m_checks, fields(), m_controls,
                         {QStringLiteral("Person_Code"), QStringLiteral("MedicineStateId"), QStringLiteral("Doctor"),
                          QStringLiteral("Bimarestan"), QStringLiteral("SickReason"), QStringLiteral("Daro"),
                          QStringLiteral("DoctorView"), QStringLiteral("DarmanDo")});
    m_checks->setRefusal(QStringLiteral("اطلاعات ورودي اشكال دارد،اشكالات با رنگ قرمز نمايش داده شده است"), true);
    for (const char *date : {"TashkhisDate", "LastVisitDate"})
        TLib::todayOnInsert(static_cast<QLineEdit *>(field(QLatin1String(date))));
    auto *illness = static_cast<QComboBox *>(field(QStringLiteral("MedicineStateId")));
    TPrjLib::Fill(illness, TClient::Rows(TClient::List::MedicineState));
    illness->setCurrentIndex(-1);
    if (m_input.PersonMedicalFolderId != 0)
        TPrjLib::CreateFolderActiveMemembersCombo(static_cast<QComboBox *>(field(QStringLiteral("Person_Code"))),
                                                  m_input.PersonMedicalFolderId);
    if (m_input.PersonMedicalIsNew == 0 && m_input.PersonMedicalDataId > 0) {
        m_id = m_input.PersonMedicalDataId;
        RowFields::show(fields(), m_controls, NoteData::read(kTable, m_id, RowFields::columns(fields())));
    }
    for (int pic = 1; pic <= 5; ++pic) {
        if (m_id > 0)
            TLib::LoadPic(kTable.table, column(pic), kTable.keyColumn, m_id, m_pics.value(pic), false);
    }
    TLib::installKafoYe(this);
}

void TPersonMedicalForm::aSaveExecute()
{
    if (!m_checks->passes(m_status))
        return;
    QVariantMap row = RowFields::read(fields(), m_controls);
    if (m_id == -1)
        row.insert(QStringLiteral("FolderId"), m_input.PersonMedicalFolderId);
    const SaveOutcome out = NoteData::save(kTable, m_id, row, this, QStringLiteral("aSave"));
    if (!out.ok()) {
        // what was typed stays for another try
        TLib::Message(QStringLiteral("!!!امكان ذخيره درست اطلاعات وجود ندارد") + QLatin1Char('\n') + out.errorText,
                      IMsgType::Warning, IMsgButton::Ok);
        return;
    }
    m_id = out.key;
    TLib::Message(QStringLiteral("اطلاعات با موفقیت ذخیره شد"), IMsgType::Information, IMsgButton::Ok);
}

bool TPersonMedicalForm::picReady(int pic)
{
    if (m_tabs->currentIndex() != pic)
        return false;
    if (m_id > 0)
        return true;
    TLib::Message(QStringLiteral("ابتدا اطلاعات را ذخیره کنید."), IMsgType::Warning, IMsgButton::Ok);
    return false;
}

void TPersonMedicalForm::aSelectPicExecute(int pic)
{
    if (!picReady(pic))
        return;
    const QImage picture = CaseFilePics::chooseJpeg(this);
    if (picture.isNull())
        return;
    QString why;
    if (!TLib::SavePic(picture, kTable.table, column(pic), kTable.keyColumn, m_id, false, &why)) {
        m_pics.value(pic)->clear();
        TLib::Message(QStringLiteral("!!!ذخيره نشد"), IMsgType::Error, IMsgButton::Ok);
        return;
    }
    TLib::LoadPic(kTable.table, column(pic), kTable.keyColumn, m_id, m_pics.value(pic), false);
}

void TPersonMedicalForm::aDeletePicExecute(int pic)
{
    if (!picReady(pic))
        return;
    QString why;
    if (!TLib::SavePic(QImage(), kTable.table, column(pic), kTable.keyColumn, m_id, false, &why)) {
        TLib::Message(why, IMsgType::Error, IMsgButton::Ok);
        return;
    }
    m_pics.value(pic)->clear();
    TLib::InformationLabel(m_status, QStringLiteral("تصوير حذف شد"), TLib::clGreen, 2000);
}

void TPersonMedicalForm::aZoomExecute(int pic)
{
    if (!picReady(pic))
        return;
    TMaximizeForm viewer(MaximizeInput{kTable.table, column(pic), {{kTable.keyColumn, m_id}}}, this);
    TLib::ShowDialog(&viewer);
}

} // namespace casefiles
