#pragma once
// TLib, file store: scans, photos and attachments of records, kept as files under the file
// store root or as blobs in the record's column.
//
// Root (from the session's "Setting.ini" values):
//   IniNetworkPath on: <network mount base>/<IniServerName>/<IniPicPath>, or with IniServerIP in
//                      place of the name when that folder (saving) or file (loading) is not there;
//                      the share is mounted outside the program (default base "/mnt").
//   IniDirectPath on:  IniPicPath itself.
//   otherwise:         ProgramFolder/IniPicPath (by default Files/Scan beside the program).
// A record's file: root/Table/Column/<key text><extension>; the key text is the key value, or the
// values of several key columns joined by "-". Pictures are JPEG files with ".jpg".
//
// Stored files and their rows succeed or fail together: the file is written under a temporary
// name, the row is written in a transaction, and only after the commit is the file renamed into
// place (or, when clearing, removed). Called inside an open transaction, the row goes into that
// transaction and the rename (or removal) waits for its commit; a rollback drops the new file. Table and column names
// must be plain identifiers; key values may not contain path separators. On failure the functions return false and,
// when `error` is given, say why.

#include "foundation/text/FoundationNamespace.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

class QLabel;
class QUrl;

namespace foundation::TLib {

// One key column and its value (TIDValue).
struct TIDValue
{
    QString ID;
    QVariant Value;
};

// The root as the rules above give it; byAddress uses IniServerIP for the network form.
QString fileStoreRoot(bool byAddress = false);
// The same rules for another folder of "Setting.ini" (the backups' FilesPath).
QString storeFolder(const QString &iniPath, bool byAddress = false);
// Where network shares are mounted (default "/mnt").
void setNetworkMountBase(const QString &folder);

// Stores the picture (JPEG) of one record, or clears it when Pic is null: file form (ToDB false)
// writes the file and puts the key text into the column; blob form puts the JPEG bytes there.
// The row is updated when it exists, else inserted with the key and the column.
bool SavePic(const QImage &Pic, const QString &TableName, const QString &FieldName, const QString &IDName,
             const QVariant &ID, bool ToDB, QString *error = nullptr);
bool SavePic(const QImage &Pic, const QString &TableName, const QString &FieldName, const QList<TIDValue> &IDNameValue,
             bool ToDB, QString *error = nullptr);

// Shows the record's picture in the label: "NOImage" when none is stored, "ImageNotFound" when
// the column names a file that is missing (or a blob that is no picture). The label's property
// "velnoraPicture" says which: "NOImage", "ImageNotFound" or "stored". Database errors throw.
void LoadPic(const QString &TableName, const QString &FieldName, const QString &IDName, const QVariant &ID,
             QLabel *TheImage, bool FromDB);
void LoadPic(const QString &TableName, const QString &FieldName, const QList<TIDValue> &keys, QLabel *TheImage,
             bool FromDB);

// Stores an attachment: the file at filepath is kept as root/T/C/<ID><its extension> (file form)
// or as the column's bytes (blob form); an empty filepath sets the column to NULL. A missing
// source file fails. The caller writes the extension into the row's Extention column.
bool SaveFile(const QString &filepath, const QString &TableName, const QString &FieldName, const QString &IDName,
              const QVariant &ID, bool ToDB, QString *error = nullptr);

// Opens the stored attachment of the row (column + Extention) with the desktop's default program.
// Empty column: "فایل پیوستی وجود ندارد."; file missing or not opened: "فایل پیوست پیدا نشد.".
// Blob form: nothing. Returns true when the file was handed to the desktop.
bool ExeFile(const QString &TableName, const QString &FieldName, const QList<TIDValue> &keys, bool FromDB);

// Deletes the record's stored picture file (root/T/C/<key text>.jpg); the database is not touched.
// True when no such file is left; false when it exists and could not be deleted.
bool DeleteFromFileFolder(const QString &TableName, const QString &FieldName, const QList<TIDValue> &IDNameValue);

// Removes the record's stored file root/T/C/<key text><extension> once the open transaction on
// the program's connection commits (at once without one); nothing when it is rolled back.
void deleteStoredFileAfterCommit(const QString &TableName, const QString &FieldName, const QList<TIDValue> &IDNameValue,
                                 const QString &extension);

// The program's placeholder pictures: "NOImage", "ImageNotFound", "NoUser", "NoPreview".
QImage resourcePicture(const QString &name);
void LoadJPEGFromRes(const QString &TheJPEG, QLabel *TheImage);

// Opens a web page in the desktop's browser. When none can be started the message box says so
// and shows the address, so that the user can open it by hand.
void openWebPage(const QString &address);
extern const QString MsgNoBrowser;
// How web pages are handed to the desktop (default Shell::openWebAddress; {} restores it). Tests
// install their own.
using WebOpener = std::function<void(const QUrl &url, std::function<void(const QString &why)> failed)>;
void setWebOpener(WebOpener opener);

// How files are handed to the desktop (default Shell::open). Tests install their own.
void setShellOpener(std::function<bool(const QString &path)> opener);

} // namespace foundation::TLib
