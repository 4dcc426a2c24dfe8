#include "casefiles/ui/GhayemEditForm.h"
#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/data/TClient.h"
#include "casefiles/forms/CaseFileScreenIds.h"
#include "casefiles/kit/PictureBox.h"
#include "foundation/app/lists/ListScreenKit.h"
#include "foundation/app/shared/MaximizeForm.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/ui/forms/FieldChecks.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/forms/StatusText.h"
#include "foundation/ui/lib/TLibFiles.h"
#include "foundation/ui/lib/TLibUi.h"
#include "platform/filechooser/FileChooser.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace casefiles {

using SideRecordData::Side;

namespace {

// In the order the save checks them.
const QList<EditorField<Side>> &sideFields()
{
    using C = FieldControl;
    using T = IMEditType;
    static const QList<EditorField<Side>> fields{
        {"نسبت  : *", "cmbRelation", C::Choice, 0, T::AllText, kAlways, &Side::relationId},
        {"نام: *", "edtName", C::Edit, 50, T::TextFarsi, kAlways, &Side::name},
        {"نام خانوادگي: *", "edtFamily", C::Edit, 100, T::TextFarsi, kAlways, &Side::family},
        {"کد ملی :", "edtNatCode", C::Edit, 10, T::Codemeli, kNever, &Side::natCode},
        {"شغل :", "cmbJob", C::Choice, 0, T::AllText, kNever, &Side::jobId},
        {"تلفن منزل :", "edtTell", C::Edit, 11, T::Number, kNever, &Side::tell},
        {"تلفن همراه :", "edtCell", C::Edit, 11, T::Number, kNever, &Side::cell},
        {"آدرس منزل :", "edtAddr", C::Edit, 150, T::AllText, kNever, &Side::addr},
        {"تلفن محل كار :", "edtTellJob", C::Edit, 11, T::Number, kNever, &Side::tellJob},
        {"آدرس محل كار :", "edtAddrJob", C::Edit, 150, T::AllText, kNever, &Side::addrJob},
    };
    return fields;
}

const QString PicTable = QStringLiteral("Ghayem");
const QString PicColumn = QStringLiteral("Pic");
const QString PicKey = QStringLiteral("FolderId");

EditorSetup setupOf(SideKind kind)
{
    const bool guardian = kind == SideKind::Guardian;
    const QString title = guardian ? QStringLiteral("اطلاعات قیـم") : QStringLiteral("اطلاعات معرف");
    // The dialog opens without a caption; the title tells the guardian's editor from the introducer's.
    return {.formName = guardian ? screens::GhayemEdit.name() : screens::MoarefEdit.name(),
            .caption = title,
            .primaryText = QStringLiteral("پرونده"),
            .failure = FailureShown::MessageBox,
            .title = title,
            .pairsPerRow = 2};
}

} // namespace

TSideRecordEditForm::TSideRecordEditForm(SideKind kind, qint64 folderId, QWidget *parent)
    : RecordEditor(setupOf(kind), sideFields(), parent), m_kind(kind), m_folderId(folderId)
{
    const bool guardian = kind == SideKind::Guardian;
    checks()->setRefusal(QStringLiteral("اطلاعات ورودي اشكال دارد،اشكالات با رنگ قرمز نمايش داده شده است"), true);
    if (guardian) {
        m_picture = new QLabel(this);
        m_picture->setObjectName(QStringLiteral("imgPic"));
        m_picture->setFixedSize(120, 150);
        m_picture->setScaledContents(true);
        m_picture->setFrameShape(QFrame::Box);
        m_picture->setCursor(Qt::PointingHandCursor);
        m_picture->installEventFilter(this);
        auto *pictureColumn = new QVBoxLayout;
        pictureColumn->addWidget(m_picture);
        auto *buttons = new QHBoxLayout;
        const QList<QAction *> actions{
            TLib::addScreenAction(this, QStringLiteral("aLoadPic"), QStringLiteral("انتخاب تصوير"), {},
                                  [this] { aLoadPicExecute(); }),
            TLib::addScreenAction(this, QStringLiteral("aClearPic"), QStringLiteral("حذف تصوير"), {},
                                  [this] { aClearPicExecute(); })};
        for (QAction *a : actions) {
            QPushButton *b = TLib::actionButton(a, this);
            b->setObjectName(QStringLiteral("btn") + a->objectName().mid(1));
            b->setAutoDefault(false);
            buttons->addWidget(b);
        }
        pictureColumn->addLayout(buttons);
        pictureColumn->addStretch(1);
        auto *top = new QHBoxLayout;
        body()->removeWidget(fieldsPage());
        top->addWidget(fieldsPage(), 1);
        top->addLayout(pictureColumn);
        body()->addLayout(top, 1);
    }
    TClient::CreateRelationCombo(combo(&Side::relationId));
    TClient::CreateJobCombo(combo(&Side::jobId));
    showRecord(SideRecordData::read(SQLConn(), m_kind, m_folderId).value_or(Side{}));
    showPicture();
    setMinimumWidth(guardian ? 720 : 560);
    if (!guardian)
        TLib::installKafoYe(this);
}

void TSideRecordEditForm::showPicture()
{
    if (m_picture)
        TLib::LoadPic(PicTable, PicColumn, PicKey, m_folderId, m_picture, false);
}

SaveOutcome TSideRecordEditForm::store(const Side &side)
{
    const qint64 key = SideRecordData::save(SQLConn(), m_kind, m_folderId, side, TLib::UserInfo(), objectName(),
                                            saveAction()->objectName());
    return {key, {}, {}};
}

void TSideRecordEditForm::saved(const SaveOutcome &outcome)
{
    // The dialog stays; the stored row is edited from now on.
    Side stored = collect();
    stored.id = outcome.key;
    showRecord(stored);
    TLib::showStatus(status(), TLib::Status::Saved);
}

void TSideRecordEditForm::aLoadPicExecute()
{
    if (!m_picture)
        return;
    if (shown().id <= 0) {
        TLib::Message(QStringLiteral("ابتدا بايد اطلاعات ذخيره شود"), IMsgType::Information, IMsgButton::Ok);
        return;
    }
    const QString file = filechooser::chooseOpenFile(this, QString(), CaseFilePics::kJpegFilter);
    if (file.isEmpty())
        return;
    const QImage image(file);
    QString error;
    if (image.isNull() || !TLib::SavePic(image, PicTable, PicColumn, PicKey, m_folderId, false, &error)) {
        reportFailure(failureOf(std::runtime_error((image.isNull() ? file : error).toStdString())));
        return;
    }
    showPicture();
}

void TSideRecordEditForm::aClearPicExecute()
{
    if (!m_picture || shown().id <= 0)
        return;
    if (!TLib::Message(ListKit::kAskDelete, IMsgType::Warning, IMsgButton::YesNo))
        return;
    // The stored file and the column go together, so the picture does not come back.
    QString error;
    if (!TLib::SavePic(QImage(), PicTable, PicColumn, PicKey, m_folderId, false, &error))
        reportFailure(failureOf(std::runtime_error(error.toStdString())));
    showPicture();
}

bool TSideRecordEditForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_picture && event->type() == QEvent::MouseButtonRelease) {
        TMaximizeForm viewer(MaximizeInput{PicTable, PicColumn, {{PicKey, m_folderId}}, false}, this);
        TLib::ShowDialog(&viewer, false);
        return true;
    }
    return RecordEditor::eventFilter(watched, event);
}

TGhayemEditForm::TGhayemEditForm(const GhayemEditInput &input, QWidget *parent)
    : TSideRecordEditForm(SideKind::Guardian, input.GhayemEditFolderId, parent)
{
}

TMoarefEditForm::TMoarefEditForm(const MoarefEditInput &input, QWidget *parent)
    : TSideRecordEditForm(SideKind::Introducer, input.MoarefEditFolderId, parent)
{
}

} // namespace casefiles
