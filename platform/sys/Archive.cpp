/*
 * Builds zip archives in a side file and reads them back entry by entry, using libzip. A Writer is
 * opened, given entries and then committed; adding only registers a source, and the contents are
 * compressed and written when commit closes the archive. A Reader lists the entries on open, and
 * read or extract then fetch one by its name. Failures return false through one helper that also
 * fills the caller's error text.
 */
#include "platform/sys/Archive.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <sys/stat.h>
#include <zip.h>

namespace Archive {

namespace {

// Size of the single buffer extract reuses, 1 MiB, whatever the size of the entry.
constexpr qint64 kBlock = 1 << 20;

QString zipError(zip_t *z)
{
    return QString::fromUtf8(zip_strerror(z));
}

// Always returns false, so callers can report and leave in one statement. The error pointer may be
// null.
bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

} // namespace

bool storedAsIs(const QString &entryName)
{
    static const QStringList kinds{QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"),
                                   QStringLiteral("pdf"), QStringLiteral("zip")};
    // Only the last suffix counts, in any case: "scan.JPG" is stored, "scan.pdf.txt" is deflated.
    return kinds.contains(QFileInfo(entryName).suffix().toLower());
}

QByteArray fileSha256(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // An empty result means a failure only: an empty file still has a digest of 64 hex digits.
    if (!hash.addData(&f))
        return {};
    return hash.result().toHex();
}

bool sizeBelievable(const EntryInfo &entry)
{
    // Sizes are unsigned in the archive, so a declared value too large for qint64 shows up here as
    // negative.
    if (entry.size < 0 || entry.compressedSize < 0)
        return false;
    if (entry.method == ZIP_CM_STORE)
        return entry.size == entry.compressedSize;
    // The integer division and the extra 1 leave some slack for tiny entries: 10 compressed bytes
    // allow up to 12,383 bytes (12,383 / 1032 = 11), while 12,384 gives 12 and is refused.
    if (entry.method == ZIP_CM_DEFLATE)
        return entry.size / 1032 <= entry.compressedSize + 1;
    return false;
}

// ---- writer ---------------------------------------------------------------------------------

Writer::Writer(const QString &archivePath) : m_path(archivePath), m_partPath(archivePath + QStringLiteral(".part")) {}

Writer::~Writer()
{
    // After a successful commit this leaves the archive alone: the handle is null and the part
    // file has already been renamed.
    discard();
}

bool Writer::open(QString *error)
{
    discard();
    QFile::remove(m_partPath);
    int err = 0;
    m_zip = zip_open(QFile::encodeName(m_partPath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!m_zip) {
        // There is no archive handle to ask for the message, so it is built from the error code.
        // The text is copied into a QString before zip_error_fini releases the error.
        zip_error_t e;
        zip_error_init_with_code(&e, err);
        const QString why = QString::fromUtf8(zip_error_strerror(&e));
        zip_error_fini(&e);
        return fail(error, QStringLiteral("cannot create %1: %2").arg(m_partPath, why));
    }
    return true;
}

// Takes over the source: libzip owns it once zip_file_add succeeds, and on failure it must be
// freed here. Callers must not touch it afterwards.
bool Writer::add(const QString &entryName, zip_source_t *source, qint64 size, const QByteArray &sha, QString *error)
{
    const QByteArray name = entryName.toUtf8();
    const zip_int64_t index = zip_file_add(m_zip, name.constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    if (index < 0) {
        zip_source_free(source);
        return fail(error, zipError(m_zip));
    }
    // Level 1 is deflate's fastest setting, chosen over a smaller result.
    zip_set_file_compression(m_zip, zip_uint64_t(index), storedAsIs(entryName) ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 1);
    // The compressed size and method keep their defaults, so they say nothing about how a written
    // entry was packed.
    m_entries.append({entryName, size, sha, false, false});
    return true;
}

bool Writer::addFile(const QString &entryName, const QString &sourceFile, QString *error)
{
    if (!m_zip)
        return fail(error, QStringLiteral("archive not open"));
    const QFileInfo info(sourceFile);
    // The checksum is taken before libzip reads the contents, so the source file must stay in
    // place and unaltered until commit returns.
    const QByteArray sha = fileSha256(sourceFile);
    if (sha.isEmpty())
        return fail(error, QStringLiteral("cannot read %1").arg(sourceFile));
    // The length is fixed now: a file growing meanwhile cannot disagree with its checksum.
    zip_source_t *src = zip_source_file(m_zip, QFile::encodeName(sourceFile).constData(), 0, info.size());
    if (!src)
        return fail(error, zipError(m_zip));
    return add(entryName, src, info.size(), sha, error);
}

bool Writer::addData(const QString &entryName, const QByteArray &data, QString *error)
{
    if (!m_zip)
        return fail(error, QStringLiteral("archive not open"));
    // libzip keeps only a pointer to the bytes, so the copy is held in m_buffers until commit or
    // discard. A list never moves its elements as it grows, and the final 0 below tells libzip not
    // to free the memory itself.
    m_buffers.push_back(data);
    const QByteArray &kept = m_buffers.back();
    zip_source_t *src = zip_source_buffer(m_zip, kept.constData(), zip_uint64_t(kept.size()), 0);
    if (!src)
        return fail(error, zipError(m_zip));
    return add(entryName, src, kept.size(), QCryptographicHash::hash(kept, QCryptographicHash::Sha256).toHex(), error);
}

bool Writer::commit(QString *error)
{
    if (!m_zip)
        return fail(error, QStringLiteral("archive not open"));
    // Sources are read here, so this is where a vanished file or a full disk shows up. A failed
    // close leaves the handle alive: the message must be fetched before discard frees it.
    if (zip_close(m_zip) < 0) {
        const QString why = zipError(m_zip);
        discard();
        return fail(error, why);
    }
    // A successful close has freed the handle; left set, it would be freed again by discard.
    m_zip = nullptr;
    m_buffers.clear();
    // rename() replaces the older archive in one step.
    if (std::rename(QFile::encodeName(m_partPath).constData(), QFile::encodeName(m_path).constData()) != 0) {
        QFile::remove(m_partPath);
        return fail(error, QStringLiteral("cannot write %1").arg(m_path));
    }
    return true;
}

void Writer::discard()
{
    // The handle goes before the buffers, since its sources point into them. Calling this
    // repeatedly does no harm.
    if (m_zip) {
        zip_discard(m_zip);
        m_zip = nullptr;
    }
    m_buffers.clear();
    QFile::remove(m_partPath);
}

// ---- reader ---------------------------------------------------------------------------------

Reader::~Reader()
{
    // Nothing was changed, so the handle is dropped without writing.
    if (m_zip)
        zip_discard(m_zip);
}

// Call once per Reader: entries are appended to the list and the handle is replaced. ZIP_CHECKCONS
// makes libzip apply stricter consistency checks and refuse archives that fail them.
bool Reader::open(const QString &archivePath, QString *error)
{
    int err = 0;
    m_zip = zip_open(QFile::encodeName(archivePath).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &err);
    if (!m_zip)
        return fail(error, QStringLiteral("not a zip archive"));
    const zip_int64_t count = zip_get_num_entries(m_zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        if (zip_stat_index(m_zip, zip_uint64_t(i), 0, &st) != 0)
            return fail(error, zipError(m_zip));
        EntryInfo e;
        // Names are taken as they are stored: a raw name is what a hostile archive would use.
        e.name = QString::fromUtf8(zip_get_name(m_zip, zip_uint64_t(i), ZIP_FL_ENC_RAW));
        e.size = qint64(st.size);
        e.compressedSize = qint64(st.comp_size);
        e.method = int(st.comp_method);
        e.isDirectory = e.name.endsWith(QLatin1Char('/'));
        zip_uint8_t opsys = 0;
        zip_uint32_t attributes = 0;
        // Unix archives keep the file mode in the upper 16 bits: 0xA1FF0000 shifted gives 0xA1FF,
        // octal 120777, whose type bits 120000 mean a symbolic link. For entries from other
        // systems isLink stays false.
        if (zip_file_get_external_attributes(m_zip, zip_uint64_t(i), 0, &opsys, &attributes) == 0 &&
            opsys == ZIP_OPSYS_UNIX)
            e.isLink = ((attributes >> 16) & S_IFMT) == S_IFLNK;
        m_entries.append(e);
    }
    return true;
}

bool Reader::read(const QString &name, qint64 maxSize, QByteArray *data, QString *error)
{
    // Looked up raw, the way open listed the names, so pass a name taken from entries().
    const QByteArray n = name.toUtf8();
    zip_stat_t st;
    if (zip_stat(m_zip, n.constData(), ZIP_FL_ENC_RAW, &st) != 0)
        return fail(error, QStringLiteral("no entry %1").arg(name));
    if (qint64(st.size) > maxSize)
        return fail(error, QStringLiteral("entry %1 too large").arg(name));
    zip_file_t *f = zip_fopen(m_zip, n.constData(), ZIP_FL_ENC_RAW);
    if (!f)
        return fail(error, zipError(m_zip));
    data->resize(qsizetype(st.size));
    const zip_int64_t got = zip_fread(f, data->data(), st.size);
    zip_fclose(f);
    // A short read counts as failure. The buffer has been resized by then, so its contents mean
    // something only when true is returned.
    if (got != zip_int64_t(st.size))
        return fail(error, QStringLiteral("cannot read %1").arg(name));
    return true;
}

bool Reader::extract(const QString &name, const QString &target, QByteArray *sha256, QString *error)
{
    const QByteArray n = name.toUtf8();
    zip_stat_t st;
    if (zip_stat(m_zip, n.constData(), ZIP_FL_ENC_RAW, &st) != 0)
        return fail(error, QStringLiteral("no entry %1").arg(name));
    const qint64 declared = qint64(st.size);
    // Opened before the target, so an entry libzip cannot open leaves an existing target
    // untouched. The name serves only for lookup and messages; the path written is target.
    zip_file_t *f = zip_fopen(m_zip, n.constData(), ZIP_FL_ENC_RAW);
    if (!f)
        return fail(error, zipError(m_zip));
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        zip_fclose(f);
        return fail(error, QStringLiteral("cannot write %1").arg(target));
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QByteArray block(kBlock, Qt::Uninitialized);
    bool ok = true;
    qint64 written = 0;
    for (;;) {
        // One byte past the declared size is asked for, to learn that there is more.
        const qint64 want = std::min<qint64>(block.size(), declared - written + 1);
        // For a declared size of 10 the first request is 11 bytes. Getting 10 leads to a request
        // for 1 more, which returns 0 and ends the loop well; getting 11 is refused below before
        // anything from that block is written.
        const zip_int64_t got = zip_fread(f, block.data(), zip_uint64_t(want));
        if (got < 0) {
            ok = fail(error, QStringLiteral("damaged entry %1").arg(name));
            break;
        }
        if (got == 0) {
            if (written != declared)
                ok = fail(error, QStringLiteral("entry %1 is shorter than it says").arg(name));
            break;
        }
        if (written + got > declared) {
            ok = fail(error, QStringLiteral("entry %1 is larger than it says").arg(name));
            break;
        }
        written += got;
        hash.addData(QByteArrayView(block.constData(), qsizetype(got)));
        if (out.write(block.constData(), got) != got) {
            ok = fail(error, QStringLiteral("cannot write %1").arg(target));
            break;
        }
    }
    zip_fclose(f);
    out.close();
    if (!ok) {
        // A partial file is never left behind. An earlier file at target is lost too, since
        // opening it truncated it.
        QFile::remove(target);
        return false;
    }
    if (sha256)
        *sha256 = hash.result().toHex();
    return true;
}

} // namespace Archive
