#include "foundation/app/startup/CheckUpdateForm.h"

#include "foundation/core/lib/TLibSettings.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/core/startup/DataFolder.h"
#include "foundation/ui/forms/FormRegistry.h"
#include "foundation/ui/lib/TLibUi.h"
#include "platform/sys/Shell.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

const QString TCheckUpdateForm::MsgUpdaterMissing =
    QStringLiteral("برنامه بروزرسانی (Fennick) در پوشه نرم افزار وجود ندارد");

TCheckUpdateForm::TCheckUpdateForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CheckUpdateForm"));
    setWindowTitle(QStringLiteral("بروزرسانی نرم افزار"));
    setLayoutDirection(Qt::RightToLeft);

    auto field = [this] {
        auto *e = new QLineEdit(this);
        e->setReadOnly(true);
        return e;
    };
    m_current = field();
    m_last = field();
    m_date = field();
    m_size = field();
    m_note = new QPlainTextEdit(this);
    m_note->setReadOnly(true);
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
    if (!p.UpdateVersion.isEmpty()) {
        m_last->setText(p.UpdateVersion);
        m_date->setText(p.UpdateReleaseDate);
        m_size->setText(QString::number(p.UpdateFileSize));
        m_note->setPlainText(p.UpdateNote);
        m_start->setEnabled(true);
    } else {
        m_last->setText(current);
        m_date->setText(QStringLiteral("نامشخص"));
        m_size->setText(QStringLiteral("نامشخص"));
        m_note->setPlainText(QStringLiteral("نرم افزار شما کاملا بروز می باشد و نیازی به بروزرسانی ندارد"));
        m_start->setEnabled(false);
    }
    connect(m_start, &QPushButton::clicked, this, [this] { StartUpdate(); });
    resize(420, 320);
}

QString TCheckUpdateForm::updaterPath()
{
    const QString folder = DataFolder::programFolder();
    const QString native = folder + QStringLiteral("/Fennick");
    if (QFileInfo::exists(native))
        return native;
    return folder + QStringLiteral("/Fennick.exe");
}

bool TCheckUpdateForm::StartUpdate()
{
    QString error;
    if (!Shell::startProgram(updaterPath(), {}, &error)) {
        TLib::Message(MsgUpdaterMissing, IMsgType::Error, IMsgButton::Ok);
        return false;
    }
    Q_EMIT updaterStarted();
    programSettings().BackupOnClose = false;
    accept();
    if (QWidget *main = TLib::mainWindow())
        main->close();
    return true;
}

void registerStartupScreens()
{
    FormRegistry::add(QStringLiteral("CheckUpdateForm"), [](QWidget *parent) { return new TCheckUpdateForm(parent); });
}

void showUpdateNotice(QLabel *label)
{
    if (!label)
        return;
    label->setCursor(Qt::PointingHandCursor);
    label->show();
    if (label->property("blinking").toBool())
        return;
    label->setProperty("blinking", true);
    auto *timer = new QTimer(label);
    timer->setInterval(600);
    QObject::connect(timer, &QTimer::timeout, label, [label] {
        const bool dim = !label->property("dim").toBool();
        label->setProperty("dim", dim);
        label->setStyleSheet(dim ? QStringLiteral("color: transparent;") : QStringLiteral("color: #d00000;"));
    });
    label->setStyleSheet(QStringLiteral("color: #d00000;"));
    timer->start();
}
