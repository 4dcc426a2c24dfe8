#include "platform/sys/SysInfo.h"

#include <QDirIterator>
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
    if (QNetworkInformation::instance() || QNetworkInformation::loadDefaultBackend()) {
        auto *info = QNetworkInformation::instance();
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
            if (!e.ip().isLoopback() && !e.ip().isLinkLocal())
                return true;
        }
    }
    return false;
}

qint64 folderSize(const QString &dir, bool recursive)
{
    qint64 total = 0;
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

qint64 freeSpace(const QString &path)
{
    const QStorageInfo info(path);
    return info.isValid() && info.isReady() ? info.bytesAvailable() : -1;
}

} // namespace SysInfo
