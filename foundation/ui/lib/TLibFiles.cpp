/*
 * Stores, shows, opens and deletes the pictures and attachments of database records, either as
 * bytes in a column or as files under root/table/field named after the record's key values. Saving
 * turns the key pairs into Keys, writes the file under a temporary name, writes the row, and only
 * then renames the file into place. Inside a caller's open transaction that last step waits for
 * the commit. Loading goes the other way: the row is read first and its value leads to the file.
 * The mount base and the two openers are process-wide settings that can be replaced at run time.
 */
#include "foundation/ui/lib/TLibFiles.h"

#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/session/Product.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/text/FoundationNamespace.h"
#include "foundation/ui/lib/TLibUi.h"
#include "platform/db/Transaction.h"
#include "platform/sys/Shell.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QUrl>
#include <filesystem>
#include <optional>

namespace foundation {

namespace {

// Returned by reference so that setNetworkMountBase can replace it. storeFolder reads it on each
// call, so a new base applies from the next lookup on.
QString &mountBase()
{
    static QString base = QStringLiteral("/mnt");
    return base;
}

std::function<bool(const QString &)> &shellOpener()
{
    // This may hold an empty function after setShellOpener, so it has to be tested before it is
    // called, as ExeFile does.
    static std::function<bool(const QString &)> opener = [](const QString &p) { return Shell::open(p); };
    return opener;
}

void openInDesktopBrowser(const QUrl &url, std::function<void(const QString &)> failed)
{
    Shell::openWebAddress(url, qApp, std::move(failed));
}

TLib::WebOpener &webOpener()
{
    static TLib::WebOpener opener = openInDesktopBrowser;
    return opener;
}

QString slashes(const QString &path)
{
    // Folder settings may be written with backslashes, which are ordinary file name characters on
    // Linux; without this "pics\staff" would be one folder name instead of two levels.
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p;
}

bool fail(QString *error, const QString &why)
{
    // Returns false whatever happens, so a caller can report and leave in one statement. A null
    // error pointer just drops the text.
    if (error)
        *error = why;
    return false;
}

// A key text or stored name must stay inside its folder; a NUL would end the file name early
// and make it another record's.
bool safeName(const QString &name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           !name.contains(QChar(u'\0')) && name != QLatin1String(".") && name != QLatin1String("..");
}

// One record's key, prepared for both SQL and the file name. The pairs 12 for column a and 3 for
// column b give "a = ? AND b = ?", "a, b" and "12-3". Values stay in the order of the
// placeholders. The order of the pairs is therefore part of the file name, and a later delete must
// pass them in the same order.
struct Keys
{
    QString where; // "k1 = ? AND k2 = ?"
    QString names; // "k1, k2"
    QVariantList values;
    QString keyText; // "v1-v2"
};

Keys makeKeys(const QList<TLib::TIDValue> &pairs)
{
    // An empty list would leave the WHERE clause without a condition. SavePic and SaveFile turn
    // this exception into a false result, while LoadPic and ExeFile let it through to their
    // caller.
    if (pairs.isEmpty())
        throw std::invalid_argument("no key columns");
    Keys k;
    QStringList conds, names, texts;
    for (const TLib::TIDValue &p : pairs) {
        // Column names cannot be bound as parameters and go into the SQL text itself, so each must
        // pass this check first. The values travel only through placeholders.
        db::requireIdentifier(p.ID);
        conds << p.ID + QStringLiteral(" = ?");
        names << p.ID;
        k.values << p.Value;
        texts << p.Value.toString();
    }
    k.where = conds.join(QStringLiteral(" AND "));
    k.names = names.join(QStringLiteral(", "));
    k.keyText = texts.join(QLatin1Char('-'));
    return k;
}

// Updates the column of the key's row, or inserts the row when there is none; in the caller's
// transaction.
void writeColumn(const QString &table, const QString &field, const Keys &k, const QVariant &value)
{
    db::Database &conn = SQLConn();
    // The count decides between update and insert. These are separate statements, which is why
    // both belong in one transaction.
    const QVariant found =
        conn.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE ") + k.where, k.values);
    if (found.toLongLong() > 0) {
        // The new value is bound first because SET stands before WHERE in the statement.
        QVariantList binds{value};
        binds << k.values;
        conn.exec(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + field + QStringLiteral(" = ? WHERE ") +
                      k.where,
                  binds);
    } else {
        // Here the key values come first, matching the column list. Only the key columns and this
        // one are filled, so the table must accept defaults or nulls in its other columns.
        QVariantList binds = k.values;
        binds << value;
        QString marks;
        // One mark per key column, the last one being added in the statement: two keys give "?, ?,
        // " and then "?", three marks for three values.
        for (int i = 0; i < k.values.size(); ++i)
            marks += QStringLiteral("?, ");
        conn.exec(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + k.names + QStringLiteral(", ") +
                      field + QStringLiteral(") VALUES (") + marks + QStringLiteral("?)"),
                  binds);
    }
}

void writeColumnCommitted(const QString &table, const QString &field, const Keys &k, const QVariant &value)
{
    // The commit is reached only when the statements went through; an exception from writeColumn
    // leaves the function before it.
    db::Transaction tx(SQLConn());
    writeColumn(table, field, k, value);
    tx.commit();
}

QString tempName(const QString &finalPath, const char *tag)
{
    // The temporary file sits beside the final one, so the later rename stays within one folder.
    // The random hex suffix keeps two saves of the same record apart, as in "12-3.pdf.tmp-5f3a9c".
    return finalPath + QLatin1Char('.') + QLatin1String(tag) + QLatin1Char('-') +
           QString::number(QRandomGenerator::global()->generate(), 16);
}

bool moveReplacing(const QString &from, const QString &to, QString *why)
{
    std::error_code ec;
    // This rename replaces an existing target, which QFile::rename refuses to do, so saving over
    // an older file works. The error code form reports a failed rename without throwing, which
    // matters in the callbacks run when a transaction ends.
    std::filesystem::rename(std::filesystem::path(from.toStdString()), std::filesystem::path(to.toStdString()), ec);
    if (ec && why)
        *why = QString::fromStdString(ec.message());
    return !ec;
}

// The folder root/T/C for saving; nullopt when the network share cannot be reached.
std::optional<QString> folderForSaving(const QString &table, const QString &field)
{
    QString root = TLib::fileStoreRoot(false);
    // A network root must already exist under the server's name or its address. Otherwise mkpath
    // below could create the folders on the local disk beneath an unmounted share. A local root
    // has no such test and is created when missing.
    if (programSettings().IniNetworkPath && !QFileInfo::exists(root)) {
        root = TLib::fileStoreRoot(true);
        if (!QFileInfo::exists(root))
            return std::nullopt;
    }
    const QString folder = root + QLatin1Char('/') + table + QLatin1Char('/') + field;
    if (!QDir().mkpath(folder))
        return std::nullopt;
    return folder;
}

// The stored file, looked for under the server's name and then its address; empty when missing.
QString findStored(const QString &table, const QString &field, const QString &name)
{
    const QString rel = QLatin1Char('/') + table + QLatin1Char('/') + field + QLatin1Char('/') + name;
    // When both roots hold the file, the one under the server's name wins. The address is tried
    // only for a network store, since it makes no difference to the other kinds of path.
    const QString byName = TLib::fileStoreRoot(false) + rel;
    if (QFileInfo::exists(byName))
        return byName;
    if (programSettings().IniNetworkPath) {
        const QString byAddress = TLib::fileStoreRoot(true) + rel;
        if (QFileInfo::exists(byAddress))
            return byAddress;
    }
    return QString();
}

// Where the record's file goes: root/T/C/<key text><extension>, the folders made. Nothing (and
// `error` says why) when the key cannot name a file or the store cannot be reached.
std::optional<QString> storePath(const QString &table, const QString &field, const Keys &k, const QString &extension,
                                 QString *error)
{
    if (!safeName(k.keyText)) {
        // A NUL in the key is written as a visible \0 so that the message shows the whole key.
        fail(error, QStringLiteral("key not usable as a file name: ") +
                        QString(k.keyText).replace(QChar(u'\0'), QStringLiteral("\\0")));
        return std::nullopt;
    }
    const std::optional<QString> folder = folderForSaving(table, field);
    if (!folder) {
        fail(error, QStringLiteral("file store not reachable: ") + TLib::fileStoreRoot());
        return std::nullopt;
    }
    return *folder + QLatin1Char('/') + k.keyText + extension;
}

// Writes a new file and its row together: the file under a temporary name first, the row in a
// transaction, and the rename into place only after the commit.
bool storeFileAndRow(const QString &finalPath, const std::function<bool(const QString &tmp)> &writeTemp,
                     const QString &table, const QString &field, const Keys &k, QString *error)
{
    const QString tmp = tempName(finalPath, "tmp");
    if (!writeTemp(tmp)) {
        // A failed write may have left part of a file behind, so the temporary name is removed
        // here too.
        QFile::remove(tmp);
        return fail(error, QStringLiteral("cannot write ") + tmp);
    }
    db::Database &conn = SQLConn();
    // Read before the row is written: a depth above 0 means the caller has a transaction open and
    // decides the outcome, and the file must then follow that decision.
    const bool inCallers = conn.transactionDepth() > 0;
    try {
        // The column receives the key text without the extension; LoadPic later adds the extension
        // again to find the file.
        if (inCallers)
            writeColumn(table, field, k, k.keyText);
        else
            writeColumnCommitted(table, field, k, k.keyText);
    } catch (const std::exception &e) {
        QFile::remove(tmp);
        return fail(error, QString::fromUtf8(e.what()));
    }
    if (inCallers) {
        // The caller's transaction decides: the file takes its place only with the row.
        conn.afterCommit(
            [tmp, finalPath] {
                // Runs after the commit, when there is no caller left to tell, so a failed move
                // only cleans up the temporary file. The other callback drops that file when the
                // transaction does not go through.
                if (!moveReplacing(tmp, finalPath, nullptr))
                    QFile::remove(tmp);
            },
            [tmp] { QFile::remove(tmp); });
        // True means that the row is written and the move is queued; the file is not at its final
        // path until the caller commits.
        return true;
    }
    QString why;
    // The row is already committed at this point and stays, so the message says that only the
    // rename failed.
    if (!moveReplacing(tmp, finalPath, &why)) {
        QFile::remove(tmp);
        return fail(error, QStringLiteral("row stored but file not renamed: ") + why);
    }
    return true;
}

// Clears the row's column and removes the file together: the file is set aside first and put
// back when the row cannot be written.
bool clearFileAndRow(const QString &finalPath, const QString &table, const QString &field, const Keys &k,
                     QString *error)
{
    // Stays empty when there was no file, and the steps below use that to skip both restoring and
    // deleting.
    QString aside;
    if (QFileInfo::exists(finalPath)) {
        // A rename can be undone and a delete cannot, so the file is only moved until the row's
        // fate is known.
        aside = tempName(finalPath, "del");
        QString why;
        if (!moveReplacing(finalPath, aside, &why))
            return fail(error, QStringLiteral("cannot remove ") + finalPath + QStringLiteral(": ") + why);
    }
    db::Database &conn = SQLConn();
    const bool inCallers = conn.transactionDepth() > 0;
    try {
        // A null that still carries the string type is bound, so the column is set to NULL and not
        // to an empty text.
        if (inCallers)
            writeColumn(table, field, k, QVariant(QMetaType::fromType<QString>()));
        else
            writeColumnCommitted(table, field, k, QVariant(QMetaType::fromType<QString>()));
    } catch (const std::exception &e) {
        if (!aside.isEmpty())
            moveReplacing(aside, finalPath, nullptr);
        return fail(error, QString::fromUtf8(e.what()));
    }
    if (inCallers && !aside.isEmpty()) {
        // The commit deletes the file that was set aside; a rollback moves it back, so that row
        // and file agree again.
        conn.afterCommit([aside] { QFile::remove(aside); },
                         [aside, finalPath] { moveReplacing(aside, finalPath, nullptr); });
        return true;
    }
    if (!aside.isEmpty())
        QFile::remove(aside);
    return true;
}

QByteArray jpegBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

void showPicture(QLabel *label, const QImage &image, const QString &kind)
{
    if (!label)
        return;
    label->setPixmap(QPixmap::fromImage(image));
    // Records which picture is shown, either a placeholder's name or "stored", so it can be read
    // back from the label without looking at pixels.
    label->setProperty("velnoraPicture", kind);
}

} // namespace

} // namespace foundation

namespace foundation::TLib {

QString fileStoreRoot(bool byAddress)
{
    return storeFolder(programSettings().IniPicPath, byAddress);
}

QString storeFolder(const QString &iniPath, bool byAddress)
{
    // The network setting is looked at before the direct one. With base "/mnt", server "srv" and
    // path "\pics\staff" the result is "/mnt/srv/pics/staff", as cleanPath folds the doubled
    // slash. A direct path is used as it stands, and any other is taken below the program folder.
    const ProgramSettings &p = programSettings();
    const QString pic = slashes(iniPath);
    if (p.IniNetworkPath) {
        const QString server = byAddress ? p.IniServerIP : p.IniServerName;
        return QDir::cleanPath(mountBase() + QLatin1Char('/') + server + QLatin1Char('/') + pic);
    }
    if (p.IniDirectPath)
        return QDir::cleanPath(pic);
    return QDir::cleanPath(slashes(p.ProgramFolder) + QLatin1Char('/') + pic);
}

void setNetworkMountBase(const QString &folder)
{
    mountBase() = folder;
}

bool SavePic(const QImage &Pic, const QString &TableName, const QString &FieldName, const QString &IDName,
             const QVariant &ID, bool ToDB, QString *error)
{
    return SavePic(Pic, TableName, FieldName, QList<TIDValue>{{IDName, ID}}, ToDB, error);
}

bool SavePic(const QImage &Pic, const QString &TableName, const QString &FieldName, const QList<TIDValue> &IDNameValue,
             bool ToDB, QString *error)
{
    // The identifier checks, the key building and the database work all report by exception. The
    // try block turns these into false with a text, so callers need only look at the result.
    try {
        db::requireIdentifier(TableName);
        db::requireIdentifier(FieldName);
        const Keys k = makeKeys(IDNameValue);
        if (ToDB) {
            // A null picture means that the stored one is to be cleared, here by binding a typed
            // NULL.
            const QVariant value =
                Pic.isNull() ? QVariant(QMetaType::fromType<QByteArray>()) : QVariant(jpegBytes(Pic));
            writeColumnCommitted(TableName, FieldName, k, value);
            return true;
        }
        const std::optional<QString> finalPath = storePath(TableName, FieldName, k, prjVars::PicExtension, error);
        if (!finalPath)
            return false;
        if (Pic.isNull())
            return clearFileAndRow(*finalPath, TableName, FieldName, k, error);
        // The format is named because the temporary name ends in ".tmp-..." and QImage could not
        // derive it from that. Capturing the picture by reference is sound because writeTemp runs
        // before storeFileAndRow returns; its deferred callbacks hold only copied paths.
        return storeFileAndRow(
            *finalPath, [&Pic](const QString &tmp) { return Pic.save(tmp, "JPG"); }, TableName, FieldName, k, error);
    } catch (const std::exception &e) {
        return fail(error, QString::fromUtf8(e.what()));
    }
}

void LoadPic(const QString &TableName, const QString &FieldName, const QString &IDName, const QVariant &ID,
             QLabel *TheImage, bool FromDB)
{
    LoadPic(TableName, FieldName, QList<TIDValue>{{IDName, ID}}, TheImage, FromDB);
}

void LoadPic(const QString &TableName, const QString &FieldName, const QList<TIDValue> &keys, QLabel *TheImage,
             bool FromDB)
{
    // The placeholder goes up before anything can fail, so no early return or exception leaves the
    // previous record's picture on the label. NOImage stands for nothing stored, ImageNotFound for
    // a stored value whose picture cannot be read.
    showPicture(TheImage, resourcePicture(QStringLiteral("NOImage")), QStringLiteral("NOImage"));
    db::requireIdentifier(TableName);
    db::requireIdentifier(FieldName);
    const Keys k = makeKeys(keys);
    const QVariant value = SQLConn().scalar(QStringLiteral("SELECT ") + FieldName + QStringLiteral(" FROM ") +
                                                TableName + QStringLiteral(" WHERE ") + k.where,
                                            k.values);
    if (value.isNull() || !value.isValid())
        return;
    if (FromDB) {
        const QByteArray bytes = value.toByteArray();
        if (bytes.isEmpty())
            return;
        const QImage image = QImage::fromData(bytes);
        if (image.isNull())
            showPicture(TheImage, resourcePicture(QStringLiteral("ImageNotFound")), QStringLiteral("ImageNotFound"));
        else
            showPicture(TheImage, image, QStringLiteral("stored"));
        return;
    }
    const QString key = value.toString().trimmed();
    if (key.isEmpty())
        return;
    // The name comes from the column, so it is checked again before it becomes part of a path. An
    // unusable name and a missing file both give an empty path and end in ImageNotFound.
    const QString path = safeName(key) ? findStored(TableName, FieldName, key + prjVars::PicExtension) : QString();
    const QImage image = path.isEmpty() ? QImage() : QImage(path);
    if (image.isNull())
        showPicture(TheImage, resourcePicture(QStringLiteral("ImageNotFound")), QStringLiteral("ImageNotFound"));
    else
        showPicture(TheImage, image, QStringLiteral("stored"));
}

bool SaveFile(const QString &filepath, const QString &TableName, const QString &FieldName, const QString &IDName,
              const QVariant &ID, bool ToDB, QString *error)
{
    try {
        db::requireIdentifier(TableName);
        db::requireIdentifier(FieldName);
        const Keys k = makeKeys({{IDName, ID}});
        // An empty path is a request to clear the attachment and passes this test. Any other path
        // must be an existing file before the row or the store is touched.
        if (!filepath.isEmpty() && !QFileInfo(filepath).isFile())
            return fail(error, QStringLiteral("file not found: ") + filepath);
        if (ToDB) {
            QVariant value(QMetaType::fromType<QByteArray>());
            if (!filepath.isEmpty()) {
                QFile f(filepath);
                if (!f.open(QIODevice::ReadOnly))
                    return fail(error, f.errorString());
                value = f.readAll();
            }
            writeColumnCommitted(TableName, FieldName, k, value);
            return true;
        }
        if (filepath.isEmpty()) {
            writeColumnCommitted(TableName, FieldName, k, QVariant(QMetaType::fromType<QString>()));
            return true;
        }
        // Only the last suffix is kept: with key 12, "report.pdf" is stored as "12.pdf" and
        // "a.tar.gz" as "12.gz". The suffix is not written to the row here, yet ExeFile takes it
        // from the Extention column, so the caller must store it there, dot included.
        const QString suffix = QFileInfo(filepath).suffix();
        const std::optional<QString> finalPath =
            storePath(TableName, FieldName, k, suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix, error);
        if (!finalPath)
            return false;
        // QFile::copy refuses an existing target, which the random temporary name avoids; the
        // older file is replaced only by the later rename.
        return storeFileAndRow(
            *finalPath, [&filepath](const QString &tmp) { return QFile::copy(filepath, tmp); }, TableName, FieldName, k,
            error);
    } catch (const std::exception &e) {
        return fail(error, QString::fromUtf8(e.what()));
    }
}

bool ExeFile(const QString &TableName, const QString &FieldName, const QList<TIDValue> &keys, bool FromDB)
{
    if (FromDB)
        return false;
    db::requireIdentifier(TableName);
    db::requireIdentifier(FieldName);
    const Keys k = makeKeys(keys);
    QSqlQuery q = SQLConn().exec(QStringLiteral("SELECT ") + FieldName + QStringLiteral(", Extention FROM ") +
                                     TableName + QStringLiteral(" WHERE ") + k.where,
                                 k.values);
    // No row and an empty column are treated alike, as no attachment. Past the return below the
    // query still stands on its row, so reading its second value is valid.
    const QString stored = q.next() ? q.value(0).toString().trimmed() : QString();
    if (stored.isEmpty()) {
        Message(QStringLiteral("فایل پیوستی وجود ندارد."), IMsgType::Error, IMsgButton::Ok);
        return false;
    }
    const QString name = stored + q.value(1).toString().trimmed();
    const QString path = safeName(name) ? findStored(TableName, FieldName, name) : QString();
    // A missing file is reported like one that does not open, not passed over.
    if (path.isEmpty() || !shellOpener() || !shellOpener()(path)) {
        Message(QStringLiteral("فایل پیوست پیدا نشد."), IMsgType::Error, IMsgButton::Ok);
        return false;
    }
    return true;
}

bool DeleteFromFileFolder(const QString &TableName, const QString &FieldName, const QList<TIDValue> &IDNameValue)
{
    // Bad names give false here instead of an exception, unlike in the save and load functions.
    if (!db::isIdentifier(TableName) || !db::isIdentifier(FieldName) || IDNameValue.isEmpty())
        return false;
    QStringList texts;
    for (const TIDValue &p : IDNameValue)
        texts << p.Value.toString();
    // Must be joined in the same way as in makeKeys, or the name would not match the stored file.
    const QString keyText = texts.join(QLatin1Char('-'));
    if (!safeName(keyText))
        return false;
    const QString path = findStored(TableName, FieldName, keyText + prjVars::PicExtension);
    // A file that is already gone counts as deleted. The removal takes effect at once, independent
    // of any transaction, and the row's column is left alone.
    return path.isEmpty() || QFile::remove(path);
}

void deleteStoredFileAfterCommit(const QString &TableName, const QString &FieldName, const QList<TIDValue> &IDNameValue,
                                 const QString &extension)
{
    if (!db::isIdentifier(TableName) || !db::isIdentifier(FieldName) || IDNameValue.isEmpty())
        return;
    const QString name = makeKeys(IDNameValue).keyText + extension;
    if (!safeName(name))
        return;
    // The names are captured by value because the callback can run after this function has
    // returned. The file is searched for only then, so it survives when the caller's transaction
    // is rolled back.
    SQLConn().afterCommit([TableName, FieldName, name] {
        const QString path = findStored(TableName, FieldName, name);
        if (!path.isEmpty())
            QFile::remove(path);
    });
}

// The placeholders are drawn, so no image file is needed. A name without a branch of its own,
// NOImage included, gets the plain frame and circle of the last one.
QImage resourcePicture(const QString &name)
{
    QImage image(120, 140, QImage::Format_RGB32);
    image.fill(QColor(235, 235, 240));
    QPainter p(&image);
    p.setPen(QPen(QColor(150, 150, 160), 3));
    // The pen is 3 wide and centred on the outline, so the rectangle is pulled in to keep the
    // whole stroke inside the image.
    p.drawRect(image.rect().adjusted(2, 2, -3, -3));
    if (name == QLatin1String("ImageNotFound")) {
        p.drawLine(30, 40, 90, 100);
        p.drawLine(90, 40, 30, 100);
    } else if (name == QLatin1String("NoPreview")) {
        // a page with its corner folded: a document that cannot be shown as a picture
        p.drawPolygon(QPolygon({QPoint(35, 30), QPoint(72, 30), QPoint(85, 43), QPoint(85, 110), QPoint(35, 110)}));
        p.drawPolyline(QPolygon({QPoint(72, 30), QPoint(72, 43), QPoint(85, 43)}));
        for (int y = 58; y <= 94; y += 12)
            p.drawLine(45, y, 75, y);
    } else if (name == QLatin1String("NoUser")) {
        p.drawEllipse(QPoint(60, 50), 22, 22);
        // QPainter counts angles in sixteenths of a degree, anticlockwise from the right, so this
        // draws the upper half of the circle as shoulders under the head.
        p.drawArc(QRect(25, 80, 70, 70), 0, 180 * 16);
    } else {
        p.drawRect(30, 45, 60, 45);
        p.drawEllipse(QPoint(60, 67), 12, 12);
    }
    return image;
}

void LoadJPEGFromRes(const QString &TheJPEG, QLabel *TheImage)
{
    showPicture(TheImage, resourcePicture(TheJPEG), TheJPEG);
}

const QString MsgNoBrowser = QStringLiteral("مرورگر وب باز نشد. نشانی صفحه :");

void openWebPage(const QString &address)
{
    const QUrl url = QUrl::fromUserInput(address);
    // Holds its own copy of the address because the opener may report a failure after openWebPage
    // has returned. The message shows the address so that the user can still open it by hand.
    const auto failed = [address](const QString &) {
        Message(MsgNoBrowser + QLatin1Char('\n') + address, IMsgType::Error, IMsgButton::Ok);
    };
    if (!url.isValid()) {
        failed(QString());
        return;
    }
    webOpener()(url, failed);
}

void setWebOpener(WebOpener opener)
{
    // An empty opener restores the desktop browser, so webOpener always holds something callable.
    webOpener() = opener ? std::move(opener) : WebOpener(openInDesktopBrowser);
}

void setShellOpener(std::function<bool(const QString &path)> opener)
{
    // An empty function is kept as it is, and ExeFile then reports the attachment as not found.
    shellOpener() = std::move(opener);
}

} // namespace foundation::TLib
