#include "casefiles/requests/RequestEditForm.h"
#include "casefiles/forms/CaseFileScreenIds.h"

#include "calendar/widgets/SolarDatePicker.h"
#include "casefiles/data/RequestData.h"
#include "casefiles/kit/FieldForm.h"
#include "casefiles/requests/RequestDetailForm.h"
#include "casefiles/requests/TRequest.h"
#include "foundation/ui/forms/FieldChecks.h"
#include "foundation/ui/lib/TLibUi.h"

#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace casefiles {

namespace {

const QString kRefused = QStringLiteral("اطلاعات ورودي اشكال دارد،اشكالات با رنگ قرمز نمايش داده شده است");

} // namespace

TRequestEditForm::TRequestEditForm(const RequestEditInput &input, QWidget *parent)
    : CaseRecordEditForm(screens::RequestEdit.name(), QStringLiteral("اطلاعات درخواست"),
                         QStringLiteral("جزئیات درخواست"), QStringLiteral("RequestPics"),
                         QStringLiteral("Request_Code"), requestPictureTabs(true), parent)
{
    QWidget *page = folderEdit()->parentWidget();
    m_code = new QLineEdit(page);
    m_code->setObjectName(QStringLiteral("RzDBEdit5"));
    TLib::attachFormatter(m_code, TLib::LiveFormat::NumberDigitsOnly);
    m_code->installEventFilter(this);
    m_date = FieldForm::datePicker(page, QStringLiteral("DateStart"));
    addDateField(m_date);
    m_type = new QComboBox(page);
    m_type->setObjectName(QStringLiteral("RzComboBox1"));
    m_subject = new QLineEdit(page);
    m_subject->setObjectName(QStringLiteral("RzDBExpandEdit1"));
    m_subject->setMaxLength(100);
    addField(QStringLiteral("كد درخواست :"), m_code);
    addField(QStringLiteral("تاريخ درخواست :"), m_date);
    addField(QStringLiteral("نوع درخواست :"), m_type);
    addField(QStringLiteral("درخواست :"), m_subject);

    checks()->addEdit(m_code, IMEditType::Number, true, 1);
    checks()->setRefusal(kRefused, true);
    m_rest = new FieldChecks(nullptr, this);
    m_rest->addCombo(m_type, true);
    m_rest->addEdit(m_subject, IMEditType::TextFarsi, true);
    m_rest->setRefusal(kRefused, true);
    TLib::installKafoYe(this);

    TRequest::CreateRequestTypeCombo(m_type);
    if (input.RequestEditRequestCode > 0)
        load(input.RequestEditRequestCode);
}

void TRequestEditForm::load(qint64 code)
{
    const QVariantMap row = RequestData::read(code);
    if (row.isEmpty())
        return;
    setStored(code);
    m_code->setText(QString::number(code));
    const qint64 person = row.value(QStringLiteral("Person_Code")).toLongLong();
    showStoredPerson(person);
    m_date->setText(row.value(QStringLiteral("RequestDate")).toString());
    m_type->setCurrentIndex(m_type->findData(row.value(QStringLiteral("RequestTypeId"))));
    m_subject->setText(row.value(QStringLiteral("Request")).toString());
}

void TRequestEditForm::setStored(qint64 code)
{
    CaseRecordEditForm::setStored(code);
    m_code->setReadOnly(code > 0);
}

void TRequestEditForm::save()
{
    const bool first = checks()->passes(status());
    if (m_date->text().trimmed().isEmpty()) {
        TLib::Message(QStringLiteral("تاریخ درخواست مشخص نشده است."), IMsgType::Warning, IMsgButton::Ok);
        return;
    }
    if (!m_rest->passes(status()) || !first)
        return;
    RequestData::Request r;
    r.code = storedId() > 0 ? storedId() : m_code->text().toLongLong();
    r.typeId = m_type->currentData();
    r.personCode = memberCode();
    r.date = m_date->text().trimmed();
    r.subject = m_subject->text().trimmed();
    const QString work = saveWork(QStringLiteral("درخواست"));
    const SaveOutcome out = storedId() > 0 ? RequestData::update(r, work, folderEdit()->text(), this)
                                           : RequestData::insert(r, work, folderEdit()->text(), this);
    if (!out.ok()) {
        TLib::InformationLabel(status(), out.errorText, TLib::clRed, true);
        return;
    }
    setStored(r.code);
    TLib::InformationLabel(status(), QStringLiteral("درخواست ثبت شد"), TLib::clGreen, true);
}

bool TRequestEditForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_code && event->type() == QEvent::KeyPress && !m_code->isReadOnly()) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Insert) {
            m_code->setText(QString::number(RequestData::nextCode()));
            return true;
        }
    }
    if (watched == m_date && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_type->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return CaseRecordEditForm::eventFilter(watched, event);
}

} // namespace casefiles
