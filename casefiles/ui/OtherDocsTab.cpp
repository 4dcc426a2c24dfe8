#include "casefiles/ui/OtherDocsTab.h"

#include "casefiles/data/OtherDocsData.h"
#include "casefiles/kit/PictureBox.h"
#include "foundation/app/lists/ListScreenKit.h"
#include "foundation/app/shared/MaximizeForm.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/prj/TPrjLib.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/forms/StatusText.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "platform/filechooser/FileChooser.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace casefiles {

namespace {
const QString kId = QStringLiteral("OtherDocId");
}

TOtherDocsTab::TOtherDocsTab(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("OtherDocsTab"));
    setLayoutDirection(Qt::RightToLeft);
    m_grid = new ListGrid({{QStringLiteral("Title"), QStringLiteral("عنوان"), 220},
                           {QStringLiteral("fileType"), QStringLiteral("نوع فایل"), 70},
                           {QStringLiteral("Shakhs"), QStringLiteral("شخص"), 160}},
                          kId, this);
    m_grid->setObjectName(QStringLiteral("OtherDocsGrid"));
    m_grid->setRowNumbersVisible(true);
    m_title = new QLineEdit(this);
    m_title->setObjectName(QStringLiteral("edtTitle"));
    m_title->setMaxLength(250);
    m_person = new QComboBox(this);
    m_person->setObjectName(QStringLiteral("cmbPerson"));
    m_image = new PictureBox(this);
    m_image->setObjectName(QStringLiteral("Image1"));
    m_image->setMinimumSize(220, 200);
    m_image->setToolTip(QStringLiteral("با دبل کلیک اگر تصویر قابل نمایش باشد در نمای بزرگ باز می شود و اگر قابل "
                                       "نمایش نباشد اجرا می گردد."));
    m_image->onDoubleClick = [this] { openPreview(); };
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblStatus"));

    m_aNew = TLib::addScreenAction(this, QStringLiteral("aNew"), QStringLiteral("جدید"), TLib::kNewKey,
                                   [this] { aNewExecute(); });
    m_aCancel = TLib::addScreenAction(this, QStringLiteral("aCancel"), QStringLiteral("انصراف"), TLib::kCancelKey,
                                      [this] { aCancelExecute(); });
    m_aSave = TLib::addScreenAction(this, QStringLiteral("aSave"), QStringLiteral("ذخیره"), TLib::kSaveKey,
                                    [this] { aSaveExecute(); });
    m_aEdit = TLib::addScreenAction(this, QStringLiteral("aEdit"), QStringLiteral("ویرایش"), TLib::kEditKey,
                                    [this] { aEditExecute(); });
    m_aDelete = TLib::addScreenAction(this, QStringLiteral("aDelete"), QStringLiteral("حذف"), TLib::kDeleteKey,
                                      [this] { aDeleteExecute(); });
    for (QAction *a : {m_aNew, m_aCancel, m_aSave, m_aEdit, m_aDelete})
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    m_upload = new QPushButton(QStringLiteral("بارگذاری"), this);
    m_upload->setObjectName(QStringLiteral("btnUpload"));
    connect(m_upload, &QPushButton::clicked, this, [this] { aUploadExecute(); });

    auto *fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("عنوان : *"), this), 0, 0);
    fields->addWidget(m_title, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("شخص : *"), this), 1, 0);
    fields->addWidget(m_person, 1, 1);
    fields->addWidget(m_upload, 2, 1, Qt::AlignLeading);
    auto *buttons = new QHBoxLayout;
    for (QAction *a : {m_aNew, m_aCancel, m_aSave, m_aEdit, m_aDelete})
        buttons->addWidget(TLib::actionButton(a, this));
    buttons->addStretch(1);
    auto *side = new QVBoxLayout;
    side->addLayout(fields);
    side->addLayout(buttons);
    side->addWidget(m_image, 1);
    side->addWidget(m_status);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_grid, 3);
    layout->addLayout(side, 2);

    connect(m_grid, &DBGrid::currentRowChanged, this, [this] { rowChanged(); });
    setEntering(false);
}

void TOtherDocsTab::loadCaseFile(qint64 folderId)
{
    m_folderId = folderId;
    TPrjLib::CreateFolderActiveMemembersCombo(m_person, folderId);
    openList(m_grid->currentValue(kId));
}

void TOtherDocsTab::clearCaseFile()
{
    m_folderId = 0;
    m_person->clear();
    setEntering(false);
    openList();
}

void TOtherDocsTab::setEntering(bool entering)
{
    m_entering = entering;
    m_grid->setEnabled(!entering);
    m_title->setEnabled(entering);
    m_person->setEnabled(entering);
    m_upload->setEnabled(entering);
    m_aCancel->setEnabled(entering);
    m_aSave->setEnabled(entering);
    m_aNew->setEnabled(!entering);
    m_aEdit->setEnabled(!entering);
    m_aDelete->setEnabled(!entering);
}

void TOtherDocsTab::openList(const QVariant &selectKey)
{
    m_grid->Run(OtherDocsData::list(m_folderId));
    if (selectKey.isValid()) {
        for (int r = 0; r < m_grid->rowCount(); ++r)
            if (m_grid->value(r, kId) == selectKey)
                m_grid->setCurrentRow(r);
    }
    if (!m_entering)
        rowChanged();
}

void TOtherDocsTab::rowChanged()
{
    if (m_entering)
        return;
    if (m_grid->rowCount() == 0 || m_grid->currentRow() < 0) {
        m_title->clear();
        m_person->setCurrentIndex(-1);
        m_image->clear();
        return;
    }
    m_title->setText(m_grid->currentValue(QStringLiteral("Title")).toString());
    // A member no longer covered is not offered: the box stays empty.
    m_person->setCurrentIndex(m_person->findData(m_grid->currentValue(QStringLiteral("Person_Code"))));
    preview(m_grid->currentValue(QStringLiteral("Extention")).toString(), m_grid->currentValue(kId).toLongLong());
}

void TOtherDocsTab::preview(const QString &extension, qint64 id)
{
    if (OtherDocsData::isPicture(extension))
        TLib::LoadPic(QStringLiteral("OtherDocs"), QStringLiteral("Pic"), kId, id, m_image, false);
    else
        TLib::LoadJPEGFromRes(QStringLiteral("NoPreview"), m_image);
}

void TOtherDocsTab::aNewExecute()
{
    if (m_entering)
        return;
    m_chosenFile.clear();
    m_extension.clear();
    m_editingId = 0;
    setEntering(true);
    m_title->clear();
    m_person->setCurrentIndex(-1);
    m_image->clear();
    m_title->setFocus();
}

void TOtherDocsTab::aEditExecute()
{
    if (m_entering || m_grid->rowCount() == 0 || m_grid->currentRow() < 0)
        return;
    m_chosenFile.clear();
    m_extension = m_grid->currentValue(QStringLiteral("Extention")).toString();
    m_editingId = m_grid->currentValue(kId).toLongLong();
    setEntering(true);
    m_title->setFocus();
}

void TOtherDocsTab::aCancelExecute()
{
    if (!m_entering)
        return;
    setEntering(false);
    rowChanged();
}

void TOtherDocsTab::aUploadExecute()
{
    if (!m_entering)
        return;
    const QString file = TLib::chooseOpenFile(this, QString(), QString());
    if (file.isEmpty())
        return;
    const QString suffix = QFileInfo(file).suffix();
    m_extension = suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix;
    if (OtherDocsData::isPicture(m_extension))
        CaseFilePics::showScaled(m_image, QImage(file, "JPG"));
    else
        TLib::LoadJPEGFromRes(QStringLiteral("NoPreview"), m_image);
    m_chosenFile = file;
}

void TOtherDocsTab::aSaveExecute()
{
    if (!m_entering)
        return;
    if (m_title->text().trimmed().isEmpty()) {
        TLib::Message(QStringLiteral("عنوان مدارک وارد نشده است."), IMsgType::Information, IMsgButton::Ok);
        return;
    }
    if (m_person->currentIndex() < 0) {
        TLib::Message(QStringLiteral("شخص مرتبط با مدرک انتخاب نشده است."), IMsgType::Information, IMsgButton::Ok);
        return;
    }
    if (m_editingId == 0 && m_chosenFile.isEmpty()) {
        TLib::Message(QStringLiteral("فایل انتخاب نشده است."), IMsgType::Error, IMsgButton::Ok);
        return;
    }
    const OtherDoc doc{m_editingId, m_person->currentData().toLongLong(), m_title->text(), m_extension, m_chosenFile};
    const SaveOutcome out = OtherDocsData::save(SQLConn(), doc, m_folderId, this, QStringLiteral("aSave"));
    if (!out.ok()) {
        TLib::showStatus(m_status, TLib::Status::Refused, out.errorText); // what was typed stays for another try
        return;
    }
    setEntering(false);
    openList(out.key);
    TLib::showStatus(m_status, TLib::Status::Saved);
}

void TOtherDocsTab::aDeleteExecute()
{
    if (m_entering || m_grid->rowCount() == 0 || m_grid->currentRow() < 0)
        return;
    if (!TLib::Message(ListKit::kAskDelete, IMsgType::Warning, IMsgButton::YesNo))
        return;
    const SaveOutcome out = OtherDocsData::remove(SQLConn(), m_grid->currentValue(kId).toLongLong(), m_folderId, this,
                                                  QStringLiteral("aDelete"));
    if (!out.ok()) {
        TLib::showStatus(m_status, TLib::Status::Refused, out.errorText);
        return;
    }
    openList();
    TLib::showStatus(m_status, TLib::Status::Deleted);
}

void TOtherDocsTab::openPreview()
{
    if (m_grid->rowCount() == 0 || m_grid->currentRow() < 0)
        return;
    const qint64 id = m_grid->currentValue(kId).toLongLong();
    if (OtherDocsData::isPicture(m_grid->currentValue(QStringLiteral("Extention")).toString())) {
        TMaximizeForm viewer(MaximizeInput{QStringLiteral("OtherDocs"), QStringLiteral("Pic"), {{kId, id}}}, this);
        TLib::ShowDialog(&viewer);
        return;
    }
    TLib::ExeFile(QStringLiteral("OtherDocs"), QStringLiteral("Pic"), {{kId, id}}, false);
}

} // namespace casefiles
