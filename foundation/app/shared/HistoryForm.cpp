/*
 * Shows the program's version and build date above a read-only view of a Markdown change log. The
 * static path function picks the file, and the constructor reads it once, so a later change to the
 * file appears only in a new dialog. A path is returned even where no file exists; the failed open
 * in the constructor is what leads to the "not found" text.
 */
#include "foundation/app/shared/HistoryForm.h"
#include "foundation/app/main/FoundationScreenIds.h"

#include "foundation/app/shared/Pictures.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/text/FoundationNamespace.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTextEdit>

namespace foundation {

QString THistoryForm::changeLogPath(const QString &programFolder)
{
    // Looked up beside the program, never in whatever folder the program was started from.
    const QString name = QStringLiteral("ChangeLog.md");
    // A folder given by the caller wins outright and is not checked for the file, so a wrong
    // folder ends in the message and not in another folder's log.
    if (!programFolder.isEmpty())
        return QDir(programFolder).filePath(name);
    // The workstation's data folder first (a portable install keeps everything there), then the
    // folder of the program file.
    if (!programSettings().ProgramFolder.isEmpty()) {
        const QString beside = QDir(programSettings().ProgramFolder).filePath(name);
        // The existence test is what lets the search go on: a data folder without the log falls
        // through to the folder of the program file.
        if (QFileInfo::exists(beside))
            return beside;
    }
    return QDir(QCoreApplication::applicationDirPath()).filePath(name);
}

THistoryForm::THistoryForm(const QString &programFolder, QWidget *parent) : QDialog(parent)
{
    setObjectName(foundation::screens::History.name());
    setWindowTitle(QStringLiteral("تاریخچه تغییرات"));
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    resize(565, 373);

    auto *info = new QFormLayout;
    info->addRow(QStringLiteral("نسخه نرم افزار :"), new QLabel(programSettings().ProgramVersion, this));
    info->addRow(QStringLiteral("تاریخ عرضه :"), new QLabel(programSettings().BuildDate, this));

    auto *picture = new QLabel(this);
    picture->setPixmap(AppPictures::logo(56));

    auto *top = new QHBoxLayout;
    top->addLayout(info, 1);
    top->addWidget(picture);

    m_text = new QTextEdit(this);
    m_text->setObjectName(QStringLiteral("RichEdit1"));
    m_text->setReadOnly(true);
    m_text->setLayoutDirection(Qt::RightToLeft);
    // A scroll bar that is always there keeps the text width the same for short and long logs.
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    QFile file(changeLogPath(programFolder));
    if (file.open(QIODevice::ReadOnly)) {
        // The bytes are decoded as UTF-8, so the log must be saved in that encoding for its
        // Persian text to read correctly.
        m_text->setMarkdown(QString::fromUtf8(file.readAll()));
    } else {
        m_text->setPlainText(QStringLiteral("فایل سابقه تغییرات پیدا نشد."));
    }
    // Markdown blocks come without a direction; lay every paragraph out right to left.
    QTextOption option = m_text->document()->defaultTextOption();
    // The option is a copy of the document's current default, so the other settings, such as
    // wrapping, stay as they were. The change takes effect only when the copy is set back.
    option.setTextDirection(Qt::RightToLeft);
    m_text->document()->setDefaultTextOption(option);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_text, 1);
}

} // namespace foundation
