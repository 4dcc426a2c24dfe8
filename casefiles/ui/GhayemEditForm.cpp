#include "casefiles/ui/GhayemEditForm.h"
#include "casefiles/data/TClient.h"
#include "casefiles/forms/CaseFileScreenIds.h"
#include "casefiles/kit/FieldForm.h"
#include "foundation/app/lists/ListScreenKit.h"
#include "foundation/app/shared/MaximizeForm.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/ui/forms/FieldChecks.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibCheck.h"
#include "foundation/ui/lib/TLibFiles.h"
#include "foundation/ui/lib/TLibUi.h"
#include "platform/db/Database.h"
#include "platform/filechooser/FileChooser.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace casefiles {

using namespace FolderNewFields;

namespace {

const QString MsgFieldsWrong = QStringLiteral("اطلاعات ورودي اشكال دارد،اشكالات با رنگ قرمز نمايش داده شده است");

// In the order the save checks them.
const QList<Field> &fields()
{
    using C = Control;
    using T = IMEditType;
    static const QList<Field> f = {
        {"نسبت  : *", "cmbRelation", C::Combo, T::AllText, "always"},
        {"نام: *", "edtName", C::Edit, T::TextFarsi, "always", 50},
        {"نام خانوادگي: *", "edtFamily", C::Edit, T::TextFarsi, "always", 100},
        {"کد ملی :", "edtNatCode", C::Edit, T::Codemeli, "", 10},
        {"شغل :", "cmbJob", C::Combo, T::AllText, ""},
        {"تلفن منزل :", "edtTell", C::Edit, T::Number, "", 11},
        {"تلفن همراه :", "edtCell", C::Edit, T::Number, "", 11},
        {"آدرس منزل :", "edtAddr", C::Edit, T::AllText, "", 150},
        {"تلفن محل كار :", "edtTellJob", C::Edit, T::Number, "", 11},
        {"آدرس محل كار :", "edtAddrJob", C::Edit, T::AllText, "", 150},
    };
    return f;
}

// The column of a control: its object name without the three-letter prefix.
QString columnOf(const char *name)
{
    return QString::fromLatin1(name).mid(3) + (QByteArray(name).startsWith("cmb") ? QStringLiteral("Id") : QString());
}

const QString PicTable = QStringLiteral("Ghayem");
const QString PicColumn = QStringLiteral("Pic");
const QString PicKey = QStringLiteral("FolderId");

} // namespace

TSideRecordEditForm::TSideRecordEditForm(SideKind kind, qint64 folderId, QWidget *parent)
    : QDialog(parent), m_kind(kind), m_folderId(folderId)
{
    const bool guardian = kind == SideKind::Guardian;
    setObjectName(guardian ? screens::GhayemEdit.name() : screens::MoarefEdit.name());
    const QString title = guardian ? QStringLiteral("اطلاعات قیـم") : QStringLiteral("اطلاعات معرف");
    setWindowTitle(title);
    auto *page = new QWidget(this);
    QWidget *last = FieldForm::buildGrid(page, fields(), m_fields, 2);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    m_aSave = TLib::addScreenAction(this, QStringLiteral("aSave"), QStringLiteral("ذخيره"), TLib::kSaveKey,
                                    [this] { aSaveExecute(); });
    QAction *back = TLib::addScreenAction(this, QStringLiteral("aReturn"), QStringLiteral("بازگشت"), TLib::kReturnKey,
                                          [this] { reject(); });
    auto *layout = new QVBoxLayout(this);
    // The dialog opens without a caption; the title tells the guardian's editor from the introducer's.
    layout->addWidget(ListKit::titleLabel(title, this));
    if (guardian) {
        m_picture = new QLabel(this);
        m_picture->setObjectName(QStringLiteral("imgPic"));
        m_picture->setFixedSize(120, 150);
        m_picture->setScaledContents(true);
        m_picture->setFrameShape(QFrame::Box);
        m_picture->setCursor(Qt::PointingHandCursor);
        m_picture->installEventFilter(this);
        QAction *load = TLib::addScreenAction(this, QStringLiteral("aLoadPic"), QStringLiteral("انتخاب تصوير"), {},
                                              [this] { aLoadPicExecute(); });
        QAction *clear = TLib::addScreenAction(this, QStringLiteral("aClearPic"), QStringLiteral("حذف تصوير"), {},
                                               [this] { aClearPicExecute(); });
        auto *top = new QHBoxLayout;
        top->addWidget(page, 1);
        auto *pictureColumn = new QVBoxLayout;
        pictureColumn->addWidget(m_picture);
        pictureColumn->addLayout(FieldForm::buttonRow(this, new QLabel(this), {load, clear}, last));
        pictureColumn->addStretch(1);
        top->addLayout(pictureColumn);
        layout->addLayout(top, 1);
    } else {
        layout->addWidget(page, 1);
    }
    layout->addLayout(FieldForm::buttonRow(this, m_status, {m_aSave, back}, last));

    TClient::CreateRelationCombo(combo("cmbRelation"));
    TClient::CreateJobCombo(combo("cmbJob"));
    m_checks = new FieldChecks(m_aSave, this);
    m_checks->setRefusal(MsgFieldsWrong, true);
    for (const Field &f : fields()) {
        QWidget *w = field(QLatin1String(f.name));
        const bool req = QByteArray(f.require) == "always";
        if (f.control == Control::Combo)
            m_checks->addCombo(static_cast<QComboBox *>(w), req);
        else
            m_checks->addEdit(w, f.type, req);
    }
    showRow();
    showPicture();
    setMinimumWidth(guardian ? 720 : 560);
    if (!guardian)
        TLib::installKafoYe(this);
}

void TSideRecordEditForm::showRow()
{
    m_row = SideRecordData::load(SQLConn(), m_kind, m_folderId);
    for (const Field &f : fields()) {
        const QVariant v = m_row.value(columnOf(f.name));
        if (f.control == Control::Combo)
            FieldForm::selectKey(combo(f.name), v);
        else
            qobject_cast<QLineEdit *>(field(QLatin1String(f.name)))->setText(v.toString());
    }
}

void TSideRecordEditForm::showPicture()
{
    if (m_picture)
        TLib::LoadPic(PicTable, PicColumn, PicKey, m_folderId, m_picture, false);
}

void TSideRecordEditForm::aSaveExecute()
{
    if (!m_checks->passes(m_status))
        return;
    QVariantMap values = m_row; // columns this editor does not show keep their values
    for (const Field &f : fields()) {
        QWidget *w = field(QLatin1String(f.name));
        if (f.control == Control::Combo)
            values.insert(columnOf(f.name), FieldForm::choice(static_cast<QComboBox *>(w)));
        else if (f.type == IMEditType::Number || f.type == IMEditType::Codemeli)
            values.insert(columnOf(f.name),
                          FieldForm::textValue(FieldForm::digits(qobject_cast<QLineEdit *>(w)->text())));
        else
            values.insert(columnOf(f.name), FieldForm::textValue(qobject_cast<QLineEdit *>(w)->text()));
    }
    try {
        const qint64 key = SideRecordData::save(SQLConn(), m_kind, m_folderId, values, TLib::UserInfo(), objectName(),
                                                m_aSave->objectName());
        m_row = values;
        m_row.insert(SideRecordData::keyColumn(m_kind), key);
    } catch (const std::exception &e) {
        // Nothing was stored; what was typed stays for another try.
        TLib::ErrorRecorder(e);
        return;
    }
    TLib::InformationLabel(m_status, ListKit::kSaved, TLib::clGreen, 2000);
}

void TSideRecordEditForm::aLoadPicExecute()
{
    if (!m_picture)
        return;
    if (m_row.value(SideRecordData::keyColumn(m_kind)).toLongLong() <= 0) {
        TLib::Message(QStringLiteral("ابتدا بايد اطلاعات ذخيره شود"), IMsgType::Information, IMsgButton::Ok);
        return;
    }
    const QString file = TLib::chooseOpenFile(this, QString(), QStringLiteral("JPEG Image File (*.jpg *.jpeg)"));
    if (file.isEmpty())
        return;
    const QImage image(file);
    QString error;
    if (image.isNull() || !TLib::SavePic(image, PicTable, PicColumn, PicKey, m_folderId, false, &error)) {
        TLib::ErrorRecorder(std::runtime_error((image.isNull() ? file : error).toStdString()));
        return;
    }
    showPicture();
}

void TSideRecordEditForm::aClearPicExecute()
{
    if (!m_picture || m_row.value(SideRecordData::keyColumn(m_kind)).toLongLong() <= 0)
        return;
    if (!TLib::Message(ListKit::kAskDelete, IMsgType::Warning, IMsgButton::YesNo))
        return;
    // The stored file and the column go together, so the picture does not come back.
    QString error;
    if (!TLib::SavePic(QImage(), PicTable, PicColumn, PicKey, m_folderId, false, &error))
        TLib::ErrorRecorder(std::runtime_error(error.toStdString()));
    showPicture();
}

bool TSideRecordEditForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_picture && event->type() == QEvent::MouseButtonRelease) {
        TMaximizeForm viewer(MaximizeInput{PicTable, PicColumn, {{PicKey, m_folderId}}, false}, this);
        TLib::ShowDialog(&viewer, false);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

QComboBox *TSideRecordEditForm::combo(const char *name) const
{
    return static_cast<QComboBox *>(m_fields.value(QLatin1String(name)));
}

TGhayemEditForm::TGhayemEditForm(const GhayemEditInput &input, QWidget *parent)
    : TSideRecordEditForm(SideKind::Guardian, input.GhayemEditFolderId, parent),
      GhayemEditFolderId(input.GhayemEditFolderId)
{
}

TMoarefEditForm::TMoarefEditForm(const MoarefEditInput &input, QWidget *parent)
    : TSideRecordEditForm(SideKind::Introducer, input.MoarefEditFolderId, parent),
      MoarefEditFolderId(input.MoarefEditFolderId)
{
}

} // namespace casefiles
