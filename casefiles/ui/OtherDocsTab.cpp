/*
 * Lists the further documents of a case file and lets the user add, change or delete one in place,
 * next to a preview. The tab has two modes, held in m_entering: when idle, the panel and preview
 * follow the list's current row; when entering, the list is disabled and the panel holds the
 * input. New and edit start entering, cancel and a successful save end it, and upload only
 * remembers a file for the save. Changes go through OtherDocsData, after which the list is read
 * again and rowChanged refills the panel.
 */
#include "casefiles/ui/OtherDocsTab.h"

#include "casefiles/data/FoundationNamespaces.h"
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

// Both are required; the save tells which is missing in a message of its own, in this order.
const QList<EditorField<OtherDoc>> &docFields()
{
    static const QList<EditorField<OtherDoc>> fields{
        {"عنوان : *", "edtTitle", FieldControl::Edit, 250, IMEditType::AllText, kNever, &OtherDoc::Title},
        {"شخص : *", "cmbPerson", FieldControl::Choice, 0, IMEditType::AllText, kNever, &OtherDoc::Person_Code},
    };
    return fields;
}

} // namespace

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
    // The panel's own field checks are off because aSaveExecute tests title and member itself,
    // with a message for each. A failed save is reported in the status label set below.
    m_fields = new RecordPanel<OtherDoc>({.form = this, .failure = FailureShown::Status, .checkFields = false},
                                         docFields(), this);
    m_image = new PictureBox(this);
    m_image->setObjectName(QStringLiteral("Image1"));
    m_image->setMinimumSize(220, 200);
    m_image->setToolTip(QStringLiteral("با دبل کلیک اگر تصویر قابل نمایش باشد در نمای بزرگ باز می شود و اگر قابل "
                                       "نمایش نباشد اجرا می گردد."));
    m_image->onDoubleClick = [this] { openPreview(); };
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    m_fields->setStatus(m_status);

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
    // Qt's default shortcut context covers the whole window. This one limits the keys to times
    // when the focus is inside the tab, so the same keys can serve other parts of the window.
    for (QAction *a : {m_aNew, m_aCancel, m_aSave, m_aEdit, m_aDelete})
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    m_upload = new QPushButton(QStringLiteral("بارگذاری"), this);
    m_upload->setObjectName(QStringLiteral("btnUpload"));
    connect(m_upload, &QPushButton::clicked, this, [this] { aUploadExecute(); });

    m_fields->grid()->addWidget(m_upload, 2, 1, Qt::AlignLeading);
    auto *buttons = new QHBoxLayout;
    for (QAction *a : {m_aNew, m_aCancel, m_aSave, m_aEdit, m_aDelete})
        buttons->addWidget(TLib::actionButton(a, this));
    buttons->addStretch(1);
    auto *side = new QVBoxLayout;
    side->addWidget(m_fields);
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
    TPrjLib::CreateFolderActiveMemembersCombo(cmbPerson(), folderId);
    // The key is read before openList runs the new query, so a reload keeps the current document
    // selected if it is still in the list.
    openList(m_grid->currentValue(kId));
}

void TOtherDocsTab::clearCaseFile()
{
    m_folderId = 0;
    cmbPerson()->clear();
    // Entering ends first, because openList refreshes the panel only when idle; otherwise the
    // input for the closed case file would stay on screen.
    setEntering(false);
    openList();
}

// m_entering is assigned only here, so the flag and the enabled controls stay in step. Disabling
// an action also stops its shortcut, but the execute methods are public and therefore test the
// mode themselves.
void TOtherDocsTab::setEntering(bool entering)
{
    m_entering = entering;
    m_grid->setEnabled(!entering);
    for (QWidget *field : m_fields->controls())
        field->setEnabled(entering);
    m_upload->setEnabled(entering);
    m_aCancel->setEnabled(entering);
    m_aSave->setEnabled(entering);
    m_aNew->setEnabled(!entering);
    m_aEdit->setEnabled(!entering);
    m_aDelete->setEnabled(!entering);
}

// Reads the documents of m_folderId and selects the row whose key equals selectKey. Without a key,
// or with one that is not found, the current row stays as Run leaves it.
void TOtherDocsTab::openList(const QVariant &selectKey)
{
    m_grid->Run(OtherDocsData::list(m_folderId));
    if (selectKey.isValid()) {
        for (int r = 0; r < m_grid->rowCount(); ++r)
            if (m_grid->value(r, kId) == selectKey)
                m_grid->setCurrentRow(r);
    }
    // The direct call refreshes the panel even when no row change is signalled, for instance if
    // the list comes back empty.
    if (!m_entering)
        rowChanged();
}

OtherDoc TOtherDocsTab::currentDoc() const
{
    OtherDoc doc;
    if (m_grid->rowCount() == 0 || m_grid->currentRow() < 0)
        return doc;
    doc.OtherDocId = m_grid->currentValue(kId).toLongLong();
    // A null member stays unset; toLongLong would turn it into 0, a value that counts as present.
    const QVariant member = m_grid->currentValue(QStringLiteral("Person_Code"));
    if (!member.isNull())
        doc.Person_Code = member.toLongLong();
    doc.Title = m_grid->currentValue(QStringLiteral("Title")).toString();
    doc.Extention = m_grid->currentValue(QStringLiteral("Extention")).toString();
    return doc;
}

void TOtherDocsTab::rowChanged()
{
    // A reload can move the current row even while the list is disabled, and that must not put a
    // stored row over the input.
    if (m_entering)
        return;
    // A member no longer covered is not offered: the box stays empty.
    const OtherDoc doc = currentDoc();
    m_fields->showRecord(doc);
    if (doc.OtherDocId == 0)
        m_image->clear();
    else
        preview(doc.Extention, doc.OtherDocId);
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
    // A disabled Qt widget does not take the focus, so the fields are enabled before setFocus.
    setEntering(true);
    m_fields->showRecord(OtherDoc{});
    m_image->clear();
    edtTitle()->setFocus();
}

void TOtherDocsTab::aEditExecute()
{
    if (m_entering || m_grid->rowCount() == 0 || m_grid->currentRow() < 0)
        return;
    m_chosenFile.clear();
    m_fields->showRecord(currentDoc());
    // The stored extension is the starting value, so saving a new title without a new file keeps
    // it: ".pdf" stays ".pdf" until aUploadExecute sets another.
    m_extension = m_fields->shown().Extention;
    setEntering(true);
    edtTitle()->setFocus();
}

void TOtherDocsTab::aCancelExecute()
{
    if (!m_entering)
        return;
    // rowChanged returns at once while entering, so the mode ends first; the current row then
    // replaces the discarded input.
    setEntering(false);
    rowChanged();
}

void TOtherDocsTab::aUploadExecute()
{
    if (!m_entering)
        return;
    const QString file = filechooser::chooseOpenFile(this, QString(), QString());
    if (file.isEmpty())
        return;
    // The suffix is the part after the last dot, without the dot: "scan.v2.pdf" gives "pdf" and is
    // kept as ".pdf". A name without a dot gives an empty extension.
    const QString suffix = QFileInfo(file).suffix();
    m_extension = suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix;
    if (OtherDocsData::isPicture(m_extension))
        CaseFilePics::showScaled(m_image, QImage(file, "JPG"));
    else
        TLib::LoadJPEGFromRes(QStringLiteral("NoPreview"), m_image);
    // Only the path is kept; nothing is stored until aSaveExecute passes it on as sourceFile.
    // Choosing again replaces it.
    m_chosenFile = file;
}

void TOtherDocsTab::aSaveExecute()
{
    if (!m_entering)
        return;
    // The key comes from the record last shown: 0 after aNewExecute, the row's own key after
    // aEditExecute.
    OtherDoc doc = m_fields->collect();
    if (doc.Title.isEmpty()) {
        TLib::Message(QStringLiteral("عنوان مدارک وارد نشده است."), IMsgType::Information, IMsgButton::Ok);
        return;
    }
    if (!doc.Person_Code) {
        TLib::Message(QStringLiteral("شخص مرتبط با مدرک انتخاب نشده است."), IMsgType::Information, IMsgButton::Ok);
        return;
    }
    // Only a new document needs a file; an existing one, say with key 12, can be saved with just
    // its title or member changed.
    if (doc.OtherDocId == 0 && m_chosenFile.isEmpty()) {
        TLib::Message(QStringLiteral("فایل انتخاب نشده است."), IMsgType::Error, IMsgButton::Ok);
        return;
    }
    doc.Extention = m_extension;
    doc.sourceFile = m_chosenFile;
    const std::optional<SaveOutcome> stored =
        m_fields->save([&] { return OtherDocsData::save(SQLConn(), doc, m_folderId, this, QStringLiteral("aSave")); });
    if (!stored)
        return; // told in red; what was typed stays for another try
    // Idle mode comes before the reload so that openList refills the panel, and the saved key
    // makes a new document the current row.
    setEntering(false);
    openList(stored->key);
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
        m_fields->reportFailure(out);
        return;
    }
    // No key is passed, since the row that was current has just been deleted.
    openList();
    TLib::showStatus(m_status, TLib::Status::Deleted);
}

void TOtherDocsTab::openPreview()
{
    if (m_grid->rowCount() == 0 || m_grid->currentRow() < 0)
        return;
    const qint64 id = m_grid->currentValue(kId).toLongLong();
    // The stored extension of the current row decides: a picture opens in the large viewer,
    // anything else is handed to ExeFile with the same table, column and key.
    if (OtherDocsData::isPicture(m_grid->currentValue(QStringLiteral("Extention")).toString())) {
        TMaximizeForm viewer(MaximizeInput{QStringLiteral("OtherDocs"), QStringLiteral("Pic"), {{kId, id}}}, this);
        TLib::ShowDialog(&viewer);
        return;
    }
    TLib::ExeFile(QStringLiteral("OtherDocs"), QStringLiteral("Pic"), {{kId, id}}, false);
}

} // namespace casefiles
