/*
 * Writes a zip file entry by entry, keeping in m_entries what the closing directory needs. begin()
 * writes a provisional header, a Deflater appends the compressed bytes, and end() goes back to
 * fill in the checksum and sizes. add() does its work on the calling thread, while write() starts
 * a second one that owns m_file until end() has joined it. The first failure is kept in m_error,
 * turns later calls into no-ops and makes finish() delete the file.
 */
#include "platform/grid/ZipStream.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <zlib.h>

namespace {

// The fastest level: a sheet's repetitive XML still shrinks about tenfold, and at the default
// level compressing costs more than reading the list.
constexpr int kLevel = 1;
constexpr size_t kQueued = 4; // blocks waiting for the second thread: bounds the memory used
constexpr quint64 kMax32 = 0xFFFFFFFFu;
constexpr quint16 kDosDate = (0 << 9) | (1 << 5) | 1; // 1980-01-01, as spreadsheet writers leave it

void put16(std::string &out, quint16 v)
{
    out += char(v & 0xFF);
    out += char(v >> 8);
}

// Low byte first, as zip wants its numbers: 0x04034b50 goes out as 50 4B 03 04.
void put32(std::string &out, quint32 v)
{
    put16(out, quint16(v & 0xFFFF));
    put16(out, quint16(v >> 16));
}

} // namespace

// Checksums and deflates one entry's bytes into the file; with start(), on its own thread.
class ZipStream::Deflater
{
public:
    explicit Deflater(QFile &file) : m_file(file)
    {
        // Negative window bits make a raw deflate stream without zlib's own header and trailer,
        // which is what a zip entry holds.
        m_ok = deflateInit2(&m_z, kLevel, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) == Z_OK;
        m_out.resize(1 << 18);
    }
    ~Deflater()
    {
        // A std::thread destroyed while joinable ends the program, so a stream given up after an
        // error is still joined here.
        if (running())
            finish();
        deflateEnd(&m_z);
    }

    // Compresses a block (or, with last, ends the stream) on the calling thread.
    bool put(const char *data, size_t size, bool last)
    {
        if (size > 0) // a null block would start the checksum over
            m_crc = crc32_z(m_crc, reinterpret_cast<const Bytef *>(data), size);
        m_size += size;
        m_z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data));
        m_z.avail_in = uInt(size);
        // One block can fill m_out several times. Without last, it is used up once deflate leaves
        // room in the buffer; a buffer filled exactly means another round. With last, only
        // Z_STREAM_END will do, as zlib may still hold output back. Z_BUF_ERROR just means there
        // was nothing to do, so it is not treated as a failure.
        for (;;) {
            m_z.next_out = reinterpret_cast<Bytef *>(m_out.data());
            m_z.avail_out = uInt(m_out.size());
            const int result = deflate(&m_z, last ? Z_FINISH : Z_NO_FLUSH);
            if (result == Z_STREAM_ERROR)
                return false;
            const qint64 made = qint64(m_out.size() - m_z.avail_out);
            if (made > 0 && m_file.write(m_out.data(), made) != made)
                return false;
            m_packed += quint64(made);
            if (last ? result == Z_STREAM_END : m_z.avail_out != 0)
                return true;
        }
    }

    void start()
    {
        // Until finish() joins, the zlib state, the counters and m_file belong to this thread; the
        // caller may only push.
        m_thread = std::thread([this] { run(); });
    }
    bool running() const { return m_thread.joinable(); }
    // Hands a block to the thread; waits while it is kQueued blocks behind.
    void push(std::string &&block)
    {
        std::unique_lock lock(m_mutex);
        // Also wakes on failure, or the caller would wait for a thread that no longer needs the
        // room. With four blocks queued, one being compressed and one being made, about six are in
        // memory at most.
        m_room.wait(lock, [this] { return m_queue.size() < kQueued || !m_ok; });
        if (!m_ok)
            return; // the file failed: the rest is dropped, finish() tells
        m_queue.push_back(std::move(block));
        m_ready.notify_one();
    }
    // Ends the stream after the blocks handed over; false when anything failed.
    bool finish()
    {
        // No thread was started, as with add(), so the stream is ended right here. An earlier
        // failure skips that and stays false.
        if (!running())
            return m_ok && (m_ok = put(nullptr, 0, true));
        {
            // Set under the lock, so the thread cannot test m_done, miss the change and then sleep
            // through the notification.
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_ready.notify_one();
        // After the join the caller can read the checksum, the sizes and m_ok without the lock.
        m_thread.join();
        return m_ok;
    }
    bool ok() const { return m_ok; }

    quint32 crc() const { return quint32(m_crc); }
    quint64 packed() const { return m_packed; }
    quint64 size() const { return m_size; }

private:
    void run()
    {
        for (;;) {
            std::string block;
            {
                std::unique_lock lock(m_mutex);
                // m_done alone does not end the loop: blocks still queued are taken first, and
                // only an empty queue breaks out.
                m_ready.wait(lock, [this] { return !m_queue.empty() || m_done; });
                if (m_queue.empty())
                    break;
                // Only the move happens under the lock; compressing outside it lets push() add
                // blocks meanwhile.
                block = std::move(m_queue.front());
                m_queue.pop_front();
                m_room.notify_one();
            }
            if (m_ok && !put(block.data(), block.size(), false))
                stop();
        }
        if (m_ok && !put(nullptr, 0, true))
            stop();
    }
    void stop()
    {
        // Emptying the queue and waking push() lets a waiting caller go on; it then sees m_ok
        // false and drops its block.
        std::lock_guard lock(m_mutex);
        m_ok = false;
        m_queue.clear();
        m_room.notify_all();
    }

    QFile &m_file;
    z_stream m_z{};
    std::string m_out;
    uLong m_crc = crc32_z(0, nullptr, 0);
    quint64 m_packed = 0;
    quint64 m_size = 0;
    bool m_ok = false; // guarded by m_mutex while the thread runs

    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::condition_variable m_room;
    std::deque<std::string> m_queue;
    bool m_done = false;
};

ZipStream::ZipStream(const QString &path) : m_file(path)
{
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        m_error = QStringLiteral("Cannot create ") + path;
}

ZipStream::~ZipStream()
{
    if (m_file.isOpen())
        finish();
}

// Runs twice for an entry, at the same offset. The fields have fixed widths, so the second header
// covers the first exactly: 30 bytes plus the name, 43 for xl/styles.xml.
void ZipStream::writeHeader(const Entry &entry)
{
    std::string header;
    put32(header, 0x04034b50);
    put16(header, 20); // version needed: deflate
    put16(header, 0);  // flags
    put16(header, 8);  // deflated
    put16(header, 0);  // time
    put16(header, kDosDate);
    put32(header, entry.crc);
    put32(header, quint32(entry.packed));
    put32(header, quint32(entry.size));
    put16(header, quint16(entry.name.size()));
    put16(header, 0); // extra field
    header += entry.name;
    if (m_file.write(header.data(), qint64(header.size())) != qint64(header.size()))
        fail(QStringLiteral("Cannot write ") + m_file.fileName());
}

void ZipStream::fail(const QString &message)
{
    // Later failures tend to follow from the first, so only that one is kept.
    if (m_error.isEmpty())
        m_error = message;
}

void ZipStream::add(const char *name, const std::string &data)
{
    begin(name);
    if (m_streaming && !m_streaming->put(data.data(), data.size(), false))
        fail(QStringLiteral("Cannot write ") + m_file.fileName());
    end();
}

void ZipStream::begin(const char *name)
{
    if (!m_error.isEmpty() || m_streaming)
        return;
    Entry entry;
    entry.name = name;
    // Taken before the header is written: end() seeks back to it, and the directory points to it.
    entry.offset = quint64(m_file.pos());
    writeHeader(entry); // sizes and checksum filled in by end()
    m_entries.append(entry);
    m_streaming = std::make_unique<Deflater>(m_file);
    if (!m_streaming->ok())
        fail(QStringLiteral("Cannot compress"));
}

void ZipStream::write(std::string &&block)
{
    if (!m_streaming || !m_error.isEmpty())
        return;
    // The thread starts with the first block, so entries made by add() never pay for one.
    if (!m_streaming->running())
        m_streaming->start();
    m_streaming->push(std::move(block));
}

void ZipStream::end()
{
    if (!m_streaming)
        return;
    // Held locally, so each way out of here destroys the Deflater and thereby joins its thread
    // before m_file is used again.
    const std::unique_ptr<Deflater> done = std::move(m_streaming);
    if (!m_error.isEmpty())
        return;
    const bool written = done->finish();
    Entry &entry = m_entries.last();
    entry.crc = done->crc();
    entry.packed = done->packed();
    entry.size = done->size();
    if (!written)
        return fail(QStringLiteral("Cannot write ") + m_file.fileName());
    // The headers hold sizes and offsets in 32 bits, so anything above 0xFFFFFFFF would be cut to
    // a wrong number.
    if (entry.size > kMax32 || entry.packed > kMax32 || quint64(m_file.pos()) > kMax32)
        return fail(QStringLiteral("The file would be larger than 4 GB."));
    const qint64 endOfData = m_file.pos();
    m_file.seek(qint64(entry.offset));
    writeHeader(entry);
    // Back to the end, or the next entry would overwrite this one's data.
    m_file.seek(endOfData);
}

QString ZipStream::finish()
{
    // Already finished, or never opened: the same message is given again.
    if (!m_file.isOpen())
        return m_error;
    end();
    if (m_error.isEmpty()) {
        std::string directory;
        for (const Entry &e : std::as_const(m_entries)) {
            put32(directory, 0x02014b50);
            put16(directory, 20); // made by
            put16(directory, 20); // needed
            put16(directory, 0);
            put16(directory, 8);
            put16(directory, 0);
            put16(directory, kDosDate);
            put32(directory, e.crc);
            put32(directory, quint32(e.packed));
            put32(directory, quint32(e.size));
            put16(directory, quint16(e.name.size()));
            put16(directory, 0); // extra
            put16(directory, 0); // comment
            put16(directory, 0); // disk
            put16(directory, 0); // internal attributes
            put32(directory, 0); // external attributes
            put32(directory, quint32(e.offset));
            directory += e.name;
        }
        // Nothing of the directory is in the file yet, so the position is where it will begin. Its
        // length is likewise taken before the end record is added to the same string.
        const quint32 at = quint32(m_file.pos());
        const quint32 length = quint32(directory.size());
        put32(directory, 0x06054b50);
        put16(directory, 0);
        put16(directory, 0);
        put16(directory, quint16(m_entries.size()));
        put16(directory, quint16(m_entries.size()));
        put32(directory, length);
        put32(directory, at);
        put16(directory, 0); // comment
        // QFile buffers its writes, so a full disk may show only at the flush.
        if (m_file.write(directory.data(), qint64(directory.size())) != qint64(directory.size()) || !m_file.flush())
            fail(QStringLiteral("Cannot write ") + m_file.fileName());
    }
    m_file.close();
    if (!m_error.isEmpty())
        m_file.remove(); // a cut zip opens nowhere
    return m_error;
}
