/*
 * Shows what the last update check left in the program settings and starts the outside updater on
 * request. The constructor reads the settings once, so a check that ends later does not change an
 * open dialog. With no newer version stored, the outcome of the check picks the note and the start
 * button stays disabled. A successful start closes the dialog and then the main window. The
 * blinking notice for the main window's label is also driven from here.
 */
#include "foundation/app/startup/CheckUpdateForm.h"
#include "foundation/app/main/FoundationScreenIds.h"
#include "foundation/ui/Look.h"

#include "foundation/app/startup/UpdateCheck.h"

#include "foundation/core/lib/TLibSettings.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/core/startup/DataFolder.h"
#include "foundation/text/FoundationNamespace.h"
#include "foundation/ui/forms/FormRegistry.h"
#include "foundation/ui/lib/TLibUi.h"
#include "platform/sys/Shell.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

namespace foundation {

const QString TCheckUpdateForm::MsgUpToDate =
    QStringLiteral("نرم افزار شما کاملا بروز می باشد و نیازی به بروزرسانی ندارد");
const QString TCheckUpdateForm::MsgServiceNotSet =
    QStringLiteral("نشانی سرویس بروزرسانی تنظیم نشده است؛ وجود نسخه جدید بررسی نشد.");
const QString TCheckUpdateForm::MsgOffline = QStringLiteral("اتصال به اینترنت برقرار نیست؛ وجود نسخه جدید بررسی نشد.");
const QString TCheckUpdateForm::MsgNoAnswer =
    QStringLiteral("سرویس بروزرسانی پاسخ قابل استفاده ای نداد؛ وجود نسخه جدید بررسی نشد.");
const QString TCheckUpdateForm::MsgNotYet = QStringLiteral("بررسی نسخه جدید هنوز به پایان نرسیده است.");

namespace {

// What the note says when no newer version is known, by how the last check ended.
QString noteFor(UpdateCheck::Outcome outcome)
{
    switch (outcome) {
    case UpdateCheck::Outcome::Answered:
        return TCheckUpdateForm::MsgUpToDate;
    case UpdateCheck::Outcome::NotConfigured:
        return TCheckUpdateForm::MsgServiceNotSet;
    case UpdateCheck::Outcome::Offline:
        return TCheckUpdateForm::MsgOffline;
    case UpdateCheck::Outcome::NoAnswer:
        return TCheckUpdateForm::MsgNoAnswer;
    case UpdateCheck::Outcome::NotRun:
        break;
    }
    // Reached for NotRun, and also for a value the switch does not list.
    return TCheckUpdateForm::MsgNotYet;
}

} // namespace

const QString TCheckUpdateForm::MsgUpdaterMissing =
    QStringLiteral("برنامه بروزرسانی (Fennick) در پوشه نرم افزار وجود ندارد");

TCheckUpdateForm::TCheckUpdateForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(foundation::screens::CheckUpdate.name());
    setWindowTitle(QStringLiteral("بروزرسانی نرم افزار"));
    setLayoutDirection(Qt::RightToLeft);

    auto field = [this] {
        // In a right-to-left dialog Qt mirrors a plain AlignRight to the left; AlignAbsolute below
        // keeps the text at the real right edge.
        auto *e = new QLineEdit(this);
        e->setReadOnly(true);
        // Versions and dates read from the right like the Persian values beside them.
        e->setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
        return e;
    };
    m_current = field();
    m_last = field();
    m_date = field();
    m_size = field();
    m_note = new QPlainTextEdit(this);
    m_note->setReadOnly(true);
    // The note reads from the right, also when the service's text starts with a Latin word.
    QTextOption noteLayout = m_note->document()->defaultTextOption();
    noteLayout.setTextDirection(Qt::RightToLeft);
    noteLayout.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    // defaultTextOption() returned a copy, so the changed option has to be set back on the
    // document.
    m_note->document()->setDefaultTextOption(noteLayout);
    m_start = new QPushButton(QStringLiteral("شروع عملیات بروزرسانی"), this);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("نسخه فعلی :"), m_current);
    form->addRow(QStringLiteral("آخرین نسخه :"), m_last);
    form->addRow(QStringLiteral("تاریخ انتشار :"), m_date);
    form->addRow(QStringLiteral("حجم فایل :"), m_size);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_note, 1);
    layout->addWidget(m_start, 0, Qt::AlignTrailing);

    const ProgramSettings &p = programSettings();
    const QString current = TLib::getVersion();
    m_current->setText(current);
    // A stored version counts as a newer one by being non-empty; it is not compared with the
    // running version here. Whoever fills UpdateVersion must leave it empty when there is nothing
    // to install.
    if (!p.UpdateVersion.isEmpty()) {
        m_last->setText(p.UpdateVersion);
        m_date->setText(p.UpdateReleaseDate);
        m_size->setText(QString::number(p.UpdateFileSize));
        m_note->setPlainText(p.UpdateNote);
        m_start->setEnabled(true);
    } else {
        // "Up to date" only after the service answered; otherwise the note says why it did not.
        const UpdateCheck::Outcome outcome = UpdateCheck::configFromSession().baseUrl.isEmpty()
                                                 ? UpdateCheck::Outcome::NotConfigured
                                                 : UpdateCheck::lastOutcome();
        const QString unknown = QStringLiteral("نامشخص");
        // After an answered check the running version is the latest: with 1.4 running, both boxes
        // show 1.4. After an offline check the second box shows the word for unknown. Date and
        // size stay unknown in both cases.
        m_last->setText(outcome == UpdateCheck::Outcome::Answered ? current : unknown);
        m_date->setText(unknown);
        m_size->setText(unknown);
        m_note->setPlainText(noteFor(outcome));
        m_start->setEnabled(false);
    }
    connect(m_start, &QPushButton::clicked, this, [this] { startUpdate(); });
    resize(420, 320);
}

// Prefers the name without an extension and otherwise returns the .exe path without testing it, so
// a result does not prove that the file exists. startUpdate() finds that out by trying to start
// it.
QString TCheckUpdateForm::updaterPath()
{
    const QString folder = DataFolder::programFolder();
    const QString native = folder + QStringLiteral("/Fennick");
    if (QFileInfo::exists(native))
        return native;
    return folder + QStringLiteral("/Fennick.exe");
}

bool TCheckUpdateForm::startUpdate()
{
    QString error;
    // Everything that ends the program comes after this test, so a failed start leaves the dialog
    // open and the backup setting as it was.
    if (!Shell::startProgram(updaterPath(), {}, &error)) {
        TLib::Message(MsgUpdaterMissing, IMsgType::Error, IMsgButton::Ok);
        return false;
    }
    Q_EMIT updaterStarted();
    // Cleared before the main window is asked to close, because the closing step would otherwise
    // still find the backup setting on while the updater is already running.
    programSettings().BackupOnClose = false;
    // The dialog is finished first, so the main window does not get its close request while this
    // dialog is still open above it.
    accept();
    if (QWidget *main = TLib::mainWindow())
        main->close();
    return true;
}

void registerStartupScreens()
{
    FormRegistry::addForm<TCheckUpdateForm>(foundation::screens::CheckUpdate);
}

// May be called repeatedly, and with a null label, which is ignored. The blinking state lives in
// properties on the label itself, so no separate object has to track it.
void showUpdateNotice(QLabel *label)
{
    if (!label)
        return;
    label->setCursor(Qt::PointingHandCursor);
    label->show();
    // A second timer would toggle the same property and upset the rhythm, so later calls just show
    // the label again.
    if (label->property("blinking").toBool())
        return;
    label->setProperty("blinking", true);
    // The label owns the timer, so the blinking ends with the label and the captured pointer does
    // not outlive it.
    auto *timer = new QTimer(label);
    timer->setInterval(600);
    QObject::connect(timer, &QTimer::timeout, label, [label] {
        // An unset property reads as false, so the first tick dims the text. One full blink takes
        // two ticks, 1200 ms. Transparent text, unlike a hidden label, keeps its place in the
        // layout.
        const bool dim = !label->property("dim").toBool();
        label->setProperty("dim", dim);
        label->setStyleSheet(dim ? QStringLiteral("color: transparent;")
                                 : QStringLiteral("color: %1;").arg(Look::css(Look::kNotice)));
    });
    // Gives the label its notice colour at once, instead of waiting for the second tick.
    label->setStyleSheet(QStringLiteral("color: %1;").arg(Look::css(Look::kNotice)));
    timer->start();
}

} // namespace foundation
