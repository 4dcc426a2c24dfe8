/*
 * Answers questions about the machine by asking Qt for its network interfaces and mounted volumes,
 * and by reading the kernel's block device entries for removable disks. The functions keep no
 * state of their own and query again on each call, so answers can change between calls. Network
 * status comes from Qt's reachability backend when it has an opinion, and is otherwise inferred
 * from interface addresses.
 */
#include "platform/sys/SysInfo.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHostInfo>
#include <QNetworkInformation>
#include <QNetworkInterface>
#include <QStorageInfo>

namespace SysInfo {

QString computerName()
{
    return QHostInfo::localHostName().left(256);
}

QString localIpAddress()
{
    // With several adapters the answer depends on the order in which the system lists them.
    // Self-assigned link-local addresses are accepted here, unlike in internetConnected.
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &ni : interfaces) {
        const auto flags = ni.flags();
        if (!(flags & QNetworkInterface::IsUp) || (flags & QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry &e : ni.addressEntries()) {
            const QHostAddress a = e.ip();
            if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback())
                return a.toString();
        }
    }
    return {};
}

bool internetConnected()
{
    // The instance is null until a backend is loaded, so loading is tried only then.
    if (QNetworkInformation::instance() || QNetworkInformation::loadDefaultBackend()) {
        auto *info = QNetworkInformation::instance();
        // An unsupported or unknown state falls through to the interfaces below. Any known state
        // is final: reaching only the local network counts as not connected.
        if (info->supports(QNetworkInformation::Feature::Reachability) &&
            info->reachability() != QNetworkInformation::Reachability::Unknown)
            return info->reachability() == QNetworkInformation::Reachability::Online;
    }
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &ni : interfaces) {
        const auto flags = ni.flags();
        if (!(flags & QNetworkInterface::IsRunning) || (flags & QNetworkInterface::IsLoopBack))
            continue;
        // A private office address counts too: most workstations reach the internet through a router.
        for (const QNetworkAddressEntry &e : ni.addressEntries()) {
            // A link-local address is one the machine gave itself, so it does not show that a
            // network is reachable.
            if (!e.ip().isLoopback() && !e.ip().isLinkLocal())
                return true;
        }
    }
    return false;
}

qint64 folderSize(const QString &dir, bool recursive)
{
    qint64 total = 0;
    // Hidden and system files count, links do not, so a linked file is not added on top of its
    // target. The sum is of file lengths, not of disk blocks used.
    QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks,
                    recursive ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    while (it.hasNext()) {
        it.next();
        total += it.fileInfo().size();
    }
    return total;
}

QStringList drives()
{
    QStringList roots;
    const auto volumes = QStorageInfo::mountedVolumes();
    for (const QStorageInfo &v : volumes) {
        if (v.isValid() && v.isReady())
            roots.append(v.rootPath());
    }
    return roots;
}

namespace {

// "/dev/sdb1" -> whether /sys/block/sdb/removable says 1.
bool removableDevice(const QByteArray &device)
{
    if (!device.startsWith("/dev/"))
        return false;
    QString name = QString::fromLocal8Bit(device.mid(5));
    // Cuts the partition number off from the end: "sdb1" becomes "sdb", and "nvme0n1p2" passes
    // "nvme0n1p" to reach "nvme0n1". The empty test comes first, because the bare /sys/block/
    // folder exists and would match.
    while (!name.isEmpty() && !QFileInfo::exists(QStringLiteral("/sys/block/") + name))
        name.chop(1);
    if (name.isEmpty())
        return false;
    QFile flag(QStringLiteral("/sys/block/") + name + QStringLiteral("/removable"));
    return flag.open(QIODevice::ReadOnly) && flag.read(1) == "1";
}

} // namespace

QList<Drive> removableDrives()
{
    QList<Drive> out;
    const auto volumes = QStorageInfo::mountedVolumes();
    for (const QStorageInfo &v : volumes) {
        // Read-only volumes are left out, so the listed drives are ones mounted for writing.
        if (!v.isValid() || !v.isReady() || v.isReadOnly())
            continue;
        const QString root = v.rootPath();
        const bool desktopMount =
            root.startsWith(QLatin1String("/media/")) || root.startsWith(QLatin1String("/run/media/"));
        // Either sign is enough: a disk the desktop mounted is listed even when the kernel's
        // removable flag is 0.
        if (!desktopMount && !removableDevice(v.device()))
            continue;
        const QString label = v.name().isEmpty() ? root : v.name();
        // The root always ends in a slash, "/media/usb" becoming "/media/usb/", so a file name can
        // be appended directly. A label that falls back to the root keeps it as mounted.
        out.append({label, root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/')});
    }
    return out;
}

qint64 freeSpace(const QString &path)
{
    const QStorageInfo info(path);
    // Here -1 means unknown, because 0 is a real answer for a full disk; callers must test for it
    // before comparing sizes.
    return info.isValid() && info.isReady() ? info.bytesAvailable() : -1;
}

} // namespace SysInfo
