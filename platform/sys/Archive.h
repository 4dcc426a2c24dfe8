#pragma once
// Zip archives (libzip), written and read as streams: a file entry is read from disk while the
// archive is written, and extracted straight to disk, so memory does not grow with its size.
// The writer works under "<name>.part" and puts the archive under its real name only when it
// is complete: a failed or cut run never leaves a truncated archive under the real name, and
// an earlier archive of that name stays until the new one replaces it.

#include <QByteArray>
#include <QList>
#include <QString>
#include <list>

typedef struct zip zip_t;
typedef struct zip_source zip_source_t;

namespace Archive {

struct EntryInfo
{
    QString name;
    qint64 size = 0;     // uncompressed bytes (as the archive declares them, when read)
    QByteArray sha256;   // hex; the writer fills it, the reader leaves it empty
    bool isLink = false; // reader: a symbolic link (Unix attributes)
    bool isDirectory = false;
    qint64 compressedSize = 0; // reader
    int method = 0;            // reader: libzip's compression method (0 stored, 8 deflated)
};

// Whether the declared size can come from the entry's compressed bytes: stored entries are as
// large as they are stored, deflate cannot expand more than about 1,032 times, and no other
// method is written by this program.
bool sizeBelievable(const EntryInfo &entry);

// JPEG, PNG, PDF and zip entries gain nothing from deflate: stored as they are.
bool storedAsIs(const QString &entryName);

// SHA-256 (hex) of a file, read in blocks; empty when unreadable.
QByteArray fileSha256(const QString &path);

class Writer
{
public:
    explicit Writer(const QString &archivePath);
    ~Writer(); // discards the work unless committed
    Writer(const Writer &) = delete;
    Writer &operator=(const Writer &) = delete;

    bool open(QString *error);
    // Adds the file under entryName (its checksum is taken now, its bytes when committing).
    bool addFile(const QString &entryName, const QString &sourceFile, QString *error);
    bool addData(const QString &entryName, const QByteArray &data, QString *error);
    const QList<EntryInfo> &entries() const { return m_entries; }
    // Writes the archive and gives it its real name (replacing an older one).
    bool commit(QString *error);
    void discard();

private:
    bool add(const QString &entryName, zip_source_t *source, qint64 size, const QByteArray &sha, QString *error);
    QString m_path;
    QString m_partPath;
    zip_t *m_zip = nullptr;
    QList<EntryInfo> m_entries;
    std::list<QByteArray> m_buffers; // data entries, alive until the archive is written
};

class Reader
{
public:
    Reader() = default;
    ~Reader();
    Reader(const Reader &) = delete;
    Reader &operator=(const Reader &) = delete;

    bool open(const QString &archivePath, QString *error);
    const QList<EntryInfo> &entries() const { return m_entries; }
    // The whole entry when it is at most maxSize bytes.
    bool read(const QString &name, qint64 maxSize, QByteArray *data, QString *error);
    // Streams the entry into target (created with its folders); sha256 receives its checksum.
    // Never writes more than the entry's declared size: an entry that inflates beyond it (or
    // ends short of it) is refused and its file removed.
    bool extract(const QString &name, const QString &target, QByteArray *sha256, QString *error);

private:
    zip_t *m_zip = nullptr;
    QList<EntryInfo> m_entries;
};

} // namespace Archive
