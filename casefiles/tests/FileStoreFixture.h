#pragma once
// Shared by the tests of screens that keep files: a file store in a temporary folder, answers
// for the message boxes and the file dialog, and the two ways a store can fail.

#include "foundation/core/session/ProgramSettings.h"
#include "foundation/ui/lib/TLibUi.h"
#include "platform/db/Database.h"
#include "platform/filechooser/FileChooser.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace foundation;

namespace casefiles {
}
using namespace casefiles;

struct FileStoreFixture
{
    std::unique_ptr<QTemporaryDir> dir = std::make_unique<QTemporaryDir>();
    QStringList messages;
    bool answerYes = true;
    QString chosen; // what the file dialog answers; empty = cancelled

    FileStoreFixture()
    {
        ProgramSettings &p = programSettings();
        p.ProgramFolder = dir->path();
        p.IniPicPath = QStringLiteral("Files/Scan");
        p.IniNetworkPath = false;
        p.IniDirectPath = false;
        TLib::setMessageHook([this](const QString &m, IMsgType, IMsgButton) {
            messages << m;
            return answerYes;
        });
        filechooser::setChooserHook(
            [this](filechooser::ChooserKind, const QString &, const QString &) { return chosen; });
    }
    ~FileStoreFixture()
    {
        TLib::setMessageHook({});
        filechooser::setChooserHook({});
    }

    // The stored file root/Table/Column/name.
    QString stored(const QString &table, const QString &column, const QString &name) const
    {
        return dir->path() + QStringLiteral("/Files/Scan/") + table + QLatin1Char('/') + column + QLatin1Char('/') +
               name;
    }
    // Files of a store folder, temporary names included.
    QStringList filesIn(const QString &table, const QString &column) const
    {
        return QDir(dir->path() + QStringLiteral("/Files/Scan/") + table + QLatin1Char('/') + column)
            .entryList(QDir::Files);
    }
    // A source file for the file dialog.
    QString makeJpeg(const QString &name, const QColor &colour)
    {
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = dir->path() + QLatin1Char('/') + name;
        image.save(path, "JPG");
        return path;
    }
    QString makeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir->path() + QLatin1Char('/') + name;
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }
    // The store cannot make the table's folder: a plain file stands where it would go.
    void breakStore(const QString &table)
    {
        QDir().mkpath(dir->path() + QStringLiteral("/Files/Scan"));
        makeFile(QStringLiteral("Files/Scan/") + table, "not a folder");
    }
};

// Every write of the column's table then fails in the database.
inline void breakColumn(db::Database &d, const QString &table, const QString &column)
{
    d.exec(QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" RENAME COLUMN ") + column +
           QStringLiteral(" TO ") + column + QStringLiteral("Gone"));
}

inline int count(db::Database &d, const QString &sql, const QVariantList &binds = {})
{
    return d.scalar(sql, binds).toInt();
}

// Types the text into the field one character at a time, as a user would.
inline void typeText(QWidget *w, const QString &text)
{
    w->setFocus();
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::KeyAction::Click, w, Qt::Key_unknown, c, Qt::NoModifier);
}
