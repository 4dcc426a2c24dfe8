/*
 * Shows a screen with two commands, making a backup and putting one back. Making one is handed to
 * a dialog. Putting one back runs in two steps on a single Restore object: prepare() is repeated
 * with another staging folder while there is no room, then apply() swaps the result in, with the
 * program's own connection closed if the archive carries a database. A refusal leaves the program
 * running, and a success ends by closing the main window.
 */
#include "foundation/app/backup/BackUpRestoreForm.h"
#include "foundation/app/main/FoundationScreenIds.h"

#include "foundation/app/backup/BackupArchive.h"
#include "foundation/app/backup/BackupDeviceForm.h"
#include "foundation/app/backup/RestoreArchive.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/text/FoundationNamespace.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibUi.h"
#include "platform/filechooser/FileChooser.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace foundation {

const QString TBackUpRestoreForm::MsgEndConnections =
    QStringLiteral("اتصال همه کاربران دیگر به پایگاه داده قطع می شود. به عملیات ادامه می دهید؟");

namespace {

// The box belongs to parent, and the text to the box, so Qt deletes them with the form and the
// caller need not.
QWidget *section(QWidget *parent, const QString &title, QAction *action, const QStringList &help)
{
    auto *box = new QGroupBox(title, parent);
    auto *text = new QLabel(help.join(QLatin1Char('\n')), box);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *row = new QHBoxLayout(box);
    row->addWidget(TLib::actionButton(action, box));
    row->addWidget(text, 1);
    return box;
}

QString stagingFolder(const db::ConnectionParams &p)
{
    // Beside the data, so that moving the restored copy in is a rename.
    if (p.engine == db::Engine::SQLite)
        return QFileInfo(p.databaseFile).absolutePath();
    // A PostgreSQL database has no file known here to stage beside, so the program's folder is
    // used.
    return programSettings().ProgramFolder;
}

} // namespace

TBackUpRestoreForm::TBackUpRestoreForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(foundation::screens::BackUpRestore.name());
    setWindowTitle(QStringLiteral("پشتيبان گيری"));
    QAction *backup = TLib::addScreenAction(this, QStringLiteral("aBackup"), QStringLiteral("گرفتن پشتيبان"), {},
                                            [this] { aBackupExecute(); });
    QAction *restore = TLib::addScreenAction(this, QStringLiteral("aRestore"), QStringLiteral("برگرداندن پشتيبان"), {},
                                             [this] { aRestoreExecute(); });
    QAction *back = TLib::addReturnAction(this, foundation::screens::MainMenu.name(), TLib::kReturnKey);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(
        section(this, QStringLiteral("گرفتن پشتيبان"), backup,
                {QStringLiteral("اين نوع پشتيبان گيري از  تمام قسمت هاي پايگاه داده پشتيبان مي گيرد."),
                 QStringLiteral("مسير ذخيره پشتيبان را در سيستم خود مشخص كرده و يك نام براي پشتيبان انتخاب كنيد البته "
                                "توجه كنيد كه "),
                 QStringLiteral("تاريخ شمسي پشتيبان گيري به صورت اتوماتيك به اسم آن اضافه مي شود .")}));
    layout->addWidget(section(
        this, QStringLiteral("برگرداندن پشتيبان"), restore,
        {QStringLiteral("قبل از برگرداندن پشتيبان از خروج  تمامي كاربران از برنامه مطمئن شويد !!!"),
         QStringLiteral("اين كار تمامي اطلاعات قبلي پايگاه داده ها را جايگزين مي كند پس دقت كنيد .پس از اتمام كار "
                        "برنامه بسته "),
         QStringLiteral("خواهد شد .")}));
    layout->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(TLib::actionButton(back, this));
    layout->addLayout(buttons);
}

void TBackUpRestoreForm::aBackupExecute()
{
    // The dialog is on the stack with this form as its parent: it is destroyed on return, before
    // the form could delete it.
    TBackupDeviceForm device(this);
    TLib::ShowDialog(&device);
}

void TBackUpRestoreForm::aRestoreExecute()
{
    if (!TLib::Message(TBackupDeviceForm::MsgAsk, IMsgType::Information, IMsgButton::YesNo))
        return;
    const QString backups = QDir(programSettings().ProgramFolder).filePath(QStringLiteral("BackUp"));
    const QString archive = filechooser::chooseOpenFile(this, backups, QStringLiteral("Zip files (*.zip)"));
    if (archive.isEmpty())
        return;
    // Copied before the connection is closed, as the same values are needed to open it again.
    const db::ConnectionParams params = SQLConn().params();
    RestoreArchive::Restore restore(archive, {params, BackupArchive::filesFolder(), stagingFolder(params)});
    // reason() is asked when the message is shown, so one lambda serves a refusal by prepare() and
    // by apply().
    const auto refused = [&restore] {
        TLib::Message(RestoreArchive::MsgRefused + QLatin1Char('\r') + restore.reason(), IMsgType::Error,
                      IMsgButton::Ok);
    };
    for (;;) {
        // Starts at Failed so that a run which sets nothing counts as a refusal. The result is
        // read right after the call, so runOffThread() must not return before the work is done.
        RestoreArchive::Outcome prepared = RestoreArchive::Outcome::Failed;
        TLib::ShowPleaseWait();
        BackupArchive::runOffThread([&] { prepared = restore.prepare(); });
        TLib::HidePleaseWait();
        if (prepared == RestoreArchive::Outcome::Ok)
            break;
        // NoSpace is the one outcome that goes round again, with the folder the user picks;
        // picking none gives up before apply() has run.
        if (prepared != RestoreArchive::Outcome::NoSpace) {
            refused();
            return;
        }
        TLib::Message(RestoreArchive::MsgNoSpace, IMsgType::Error, IMsgButton::Ok);
        const QString folder = filechooser::chooseFolder(this, QString());
        if (folder.isEmpty())
            return;
        restore.setStagingParent(folder);
    }
    // The question is put just for a PostgreSQL database in the archive; answering No leaves
    // before the connection is closed.
    if (restore.hasDatabase() && params.engine == db::Engine::PostgreSQL &&
        !TLib::Message(MsgEndConnections, IMsgType::Warning, IMsgButton::YesNo))
        return;
    // The program's own connection is closed for the swap and opened again only when it fails.
    if (restore.hasDatabase())
        SQLConn().close();
    RestoreArchive::Outcome applied = RestoreArchive::Outcome::Failed;
    TLib::ShowPleaseWait();
    BackupArchive::runOffThread([&] { applied = restore.apply(); }, !restore.hasDatabase());
    TLib::HidePleaseWait();
    if (restore.hasDatabase()) {
        // Runs after a success as well as after a failure of apply(). If opening fails, the error
        // is recorded and the message on the outcome still follows.
        try {
            SQLConn().open(params);
        } catch (const std::exception &e) {
            TLib::ErrorRecorder(e);
        }
    }
    if (applied != RestoreArchive::Outcome::Ok) {
        refused();
        return;
    }
    TLib::Message(restore.carriesProgram()
                      ? RestoreArchive::MsgDone + QLatin1Char('\n') + RestoreArchive::MsgProgramKept
                      : RestoreArchive::MsgDone,
                  IMsgType::Information, IMsgButton::Ok);
    // close() sends the close event at once, so the setting must be off before it.
    programSettings().BackupOnClose = false;
    if (QWidget *main = TLib::mainWindow())
        main->close();
}

} // namespace foundation
