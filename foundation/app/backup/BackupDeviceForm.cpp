/*
 * Shows the backup dialog and carries out the backup it describes. The constructor builds the
 * widgets, measures the sizes once and proposes a folder; ticking the flash box fills the drive
 * list. Confirming runs aOkExecute(), which checks the folder, asks, copies the choices into a
 * BackupArchive::Request and has the archive made on another thread while the dialog keeps
 * painting. A copy to the chosen drive follows only after the archive was made, and the final
 * message only when each requested step went through.
 */
#include "foundation/app/backup/BackupDeviceForm.h"

#include "foundation/app/backup/BackupArchive.h"
#include "foundation/app/main/CloseBackup.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/core/lib/TLibSettings.h"
#include "foundation/core/session/Organisation.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/core/session/TodayDate.h"
#include "foundation/text/FoundationNamespace.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibUi.h"
#include "platform/bidi/Bidi.h"
#include "platform/filechooser/FileChooser.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace foundation {

const QString TBackupDeviceForm::MsgBadFolder = QStringLiteral("مسیر وارد شده معتبر نیست.");
const QString TBackupDeviceForm::MsgAsk =
    QStringLiteral("این عملیات بسته به حجم اطلاعات ممکن است بسیار زمانبر باشد. به عملیات ادامه می دهید؟");
const QString TBackupDeviceForm::MsgDone = QStringLiteral("فرآیند پشتیبان گیری تکمیل شد.");
// Shown with the reason on the next line when the database step fails.
const QString TBackupDeviceForm::MsgFailed = QStringLiteral("!!! پشتيبان گيري به درستي انجام نشده است");
// Shown with the reason on the next line when adding the stored files or the program file fails.
const QString TBackupDeviceForm::MsgFilesFailed = QStringLiteral("Incorrect source path or destination path");

namespace {

// A static inside the function is created at first use, so it is ready whenever setDriveSource()
// is called, even during start-up. While it holds no function, listDrives() asks SysInfo.
std::function<QList<SysInfo::Drive>()> &driveSource()
{
    static std::function<QList<SysInfo::Drive>()> source;
    return source;
}

} // namespace

// The source is shared by all dialogs of the process and is consulted the next time the flash box
// is ticked; a list already shown does not change.
void TBackupDeviceForm::setDriveSource(std::function<QList<SysInfo::Drive>()> source)
{
    driveSource() = std::move(source);
}

// The folder box is filled last with a folder that has just been made, so a user who changes
// nothing can confirm straight away.
TBackupDeviceForm::TBackupDeviceForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("BackupDeviceForm"));
    setWindowTitle(QStringLiteral("گرفتن پشتيبان"));

    auto *kinds = new QGroupBox(QStringLiteral(" نوع پشتیبان گیری را مشخص کنید "), this);
    m_database = new QRadioButton(QStringLiteral("پایگاه داده"), kinds);
    m_database->setObjectName(QStringLiteral("rbDatabase"));
    m_files = new QRadioButton(QStringLiteral("فایلها"), kinds);
    m_files->setObjectName(QStringLiteral("rbFiles"));
    m_full = new QRadioButton(QStringLiteral("کامل"), kinds);
    m_full->setObjectName(QStringLiteral("rbFull"));
    // The buttons share the group box as parent, which makes them exclude one another, so with
    // this default one kind is selected from the start. aOkExecute() relies on it and takes
    // "neither of the other two" as a full backup.
    m_full->setChecked(true);
    auto *kindRow = new QHBoxLayout(kinds);
    for (QRadioButton *b : {m_database, m_files, m_full})
        kindRow->addWidget(b);

    m_databaseSize = new QLabel(this);
    m_databaseSize->setObjectName(QStringLiteral("lblDatabaseSize"));
    m_filesSize = new QLabel(this);
    m_filesSize->setObjectName(QStringLiteral("lblFilesSize"));
    m_folder = new QLineEdit(this);
    m_folder->setObjectName(QStringLiteral("edtPath"));
    m_folder->setLayoutDirection(Qt::LeftToRight); // a path reads from its start
    auto *pick = new QToolButton(this);
    pick->setText(QStringLiteral("..."));
    pick->setObjectName(QStringLiteral("btnPath"));
    connect(pick, &QToolButton::clicked, this, [this] {
        // An empty answer means that no folder was chosen, and the text already there stays.
        const QString folder = filechooser::chooseFolder(this, m_folder->text());
        if (!folder.isEmpty())
            m_folder->setText(QDir::toNativeSeparators(folder));
    });
    m_flash = new QCheckBox(QStringLiteral("در فلش هم ذخیره شود :"), this);
    m_flash->setObjectName(QStringLiteral("chkFlash"));
    m_drives = new QComboBox(this);
    m_drives->setObjectName(QStringLiteral("cmbDrive"));
    // Matches the unticked flash box; from here on listDrives() switches the two together.
    m_drives->setEnabled(false);
    connect(m_flash, &QCheckBox::toggled, this, [this](bool on) { listDrives(on); });

    QAction *ok =
        TLib::addScreenAction(this, QStringLiteral("aOk"), QStringLiteral("تایید"), {}, [this] { aOkExecute(); });
    QAction *cancel = TLib::addScreenAction(this, QStringLiteral("aCancel"), QStringLiteral("انصراف"), TLib::kReturnKey,
                                            [this] { reject(); });

    auto *grid = new QGridLayout;
    grid->addWidget(m_databaseSize, 0, 0, 1, 3);
    grid->addWidget(m_filesSize, 1, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("مسیر ذخیره در هارد دیسک :"), this), 2, 0);
    grid->addWidget(m_folder, 2, 1);
    grid->addWidget(pick, 2, 2);
    grid->addWidget(m_flash, 3, 0);
    grid->addWidget(m_drives, 3, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(TLib::actionButton(ok, this));
    buttons->addWidget(TLib::actionButton(cancel, this));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(kinds);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(buttons);

    // Measured on the user-interface thread and not repeated, so the labels show the state at
    // opening.
    showSizes();
    const QString folder = QDir(programSettings().ProgramFolder).filePath(QStringLiteral("BackUp"));
    // The result is not looked at here. If the folder cannot be made, aOkExecute() finds no folder
    // and shows MsgBadFolder.
    QDir().mkpath(folder);
    m_folder->setText(QDir::toNativeSeparators(folder + QLatin1Char('/')));
    resize(520, 280);
}

QString TBackupDeviceForm::sizeText(qint64 bytes)
{
    // The floor of 0.1 applies only above zero: 1 byte gives "0.1 MB", 5,242,880 bytes give "5.0
    // MB" and 0 gives "0.0 MB".
    const double mb = std::max(double(bytes) / (1024.0 * 1024.0), bytes > 0 ? 0.1 : 0.0);
    return QString::number(mb, 'f', 1) + QStringLiteral(" MB");
}

// A database whose size cannot be read does not keep the dialog from opening: the error is
// recorded and the label shows "0.0 MB".
void TBackupDeviceForm::showSizes()
{
    qint64 bytes = 0;
    try {
        // This uses the program's own connection, unlike the backup itself, which opens a separate
        // one on its thread.
        bytes = BackupArchive::databaseSize(SQLConn());
    } catch (const std::exception &e) {
        TLib::ErrorRecorder(e);
    }
    m_databaseSize->setText(QStringLiteral("حجم پایگاه داده : ") + Bidi::ltr(sizeText(bytes)));
    m_filesSize->setText(QStringLiteral("حجم فایلها : ") +
                         Bidi::ltr(sizeText(SysInfo::folderSize(BackupArchive::filesFolder(), true))));
}

// Runs on each change of the flash box. The drives are read anew each time, so a drive plugged in
// later is found by clearing the box and ticking it again.
void TBackupDeviceForm::listDrives(bool checked)
{
    m_drives->clear();
    m_drives->setEnabled(checked);
    if (!checked)
        return;
    const QList<SysInfo::Drive> drives = driveSource() ? driveSource()() : SysInfo::removableDrives();
    // The label is for the user; the root kept as item data is the folder that aOkExecute() copies
    // to.
    for (const SysInfo::Drive &d : drives)
        m_drives->addItem(d.label, d.root);
    // A single drive is preselected. With none or several the index is -1, and aOkExecute() copies
    // only for an index of 0 or more.
    m_drives->setCurrentIndex(drives.size() == 1 ? 0 : -1);
}

void TBackupDeviceForm::aOkExecute()
{
    // The box shows native separators, while the rest of the code works with forward slashes.
    // Spaces around a pasted path are dropped.
    const QString folder = QDir::fromNativeSeparators(m_folder->text().trimmed());
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        TLib::Message(MsgBadFolder, IMsgType::Error, IMsgButton::Ok);
        return;
    }
    // Asked before anything is made, so that "No" leaves nothing behind.
    if (!TLib::Message(MsgAsk, IMsgType::Information, IMsgButton::YesNo))
        return;
    // Everything the worker needs is read from the widgets and the session here, on the
    // user-interface thread, because widgets must not be touched from another one.
    BackupArchive::Request request;
    request.kind = m_database->isChecked() ? BackupArchive::Kind::Database
                   : m_files->isChecked()  ? BackupArchive::Kind::Files
                                           : BackupArchive::Kind::Full;
    request.params = SQLConn().params();
    request.folder = folder;
    request.baseName = CloseBackup::baseName();
    request.filesRoot = BackupArchive::filesFolder();
    // Set for every kind, but BackupArchive packs it only into a full backup.
    request.programFile = QCoreApplication::applicationFilePath();
    request.programVersion = programSettings().ProgramVersion;
    request.organisation = organisation().OrganisationShortName;
    request.date = todayDate().ShamsiTodayText;
    BackupArchive::Outcome made;
    TLib::ShowPleaseWait();
    // Capturing by reference is sound because runOffThread() returns only after the work has
    // ended; made is read after that.
    BackupArchive::runOffThread([&] { made = BackupArchive::make(request); });
    TLib::HidePleaseWait();
    using Step = BackupArchive::Outcome::Step;
    // Database and Files failures get a heading of their own before the reason; an Archive failure
    // shows the bare reason.
    if (!made.ok()) {
        const QString text = made.failedAt == Step::Database ? MsgFailed + QLatin1Char('\r') + made.error
                             : made.failedAt == Step::Files  ? MsgFilesFailed + QLatin1Char('\n') + made.error
                                                             : made.error;
        TLib::Message(text, IMsgType::Error, IMsgButton::Ok);
        return;
    }
    // The archive in the chosen folder is complete at this point. If the copy fails, it stays
    // there, and the error is shown in place of MsgDone.
    if (m_flash->isChecked() && m_drives->currentIndex() >= 0) {
        QString error;
        bool copied = false;
        const QString drive = m_drives->currentData().toString();
        TLib::ShowPleaseWait();
        BackupArchive::runOffThread([&] { copied = BackupArchive::copyTo(made.archive, drive, &error); });
        TLib::HidePleaseWait();
        if (!copied) {
            TLib::Message(error, IMsgType::Error, IMsgButton::Ok);
            return;
        }
    }
    // The dialog stays open, so another backup can be made or the dialog cancelled.
    TLib::Message(MsgDone, IMsgType::Information, IMsgButton::Ok);
}

} // namespace foundation
