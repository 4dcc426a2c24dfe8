#pragma once
// A zip file written front to back, its entries deflated by zlib. One entry at a time may be
// streamed: its blocks are checksummed, compressed and written on a second thread while the
// caller makes the next, so a long entry costs the caller little more than making its bytes.

#include <QFile>
#include <QList>
#include <memory>
#include <string>

class ZipStream
{
public:
    // isOpen() tells whether the file could be made.
    explicit ZipStream(const QString &path);
    ~ZipStream();
    ZipStream(const ZipStream &) = delete;
    ZipStream &operator=(const ZipStream &) = delete;

    bool isOpen() const { return m_file.isOpen(); }

    // A whole entry at once.
    void add(const char *name, const std::string &data);
    // A streamed entry: begin, give it its bytes in blocks, end before the next entry.
    void begin(const char *name);
    void write(std::string &&block);
    void end();

    // Writes the directory and closes; the first failure's message, else an empty text.
    QString finish();

private:
    struct Entry
    {
        std::string name;
        quint32 crc = 0;
        quint64 packed = 0;
        quint64 size = 0;
        quint64 offset = 0;
    };
    class Deflater;

    void writeHeader(const Entry &entry);
    void fail(const QString &message);

    QFile m_file;
    QList<Entry> m_entries;
    std::unique_ptr<Deflater> m_streaming; // the entry being streamed
    QString m_error;
};
