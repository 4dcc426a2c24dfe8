#pragma once
// Questions about this computer: its name, its address, whether it is online, folder sizes,
// drives and free space. Every function answers an empty or zero value on error.

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace SysInfo {

// The computer's host name; empty when it cannot be read.
QString computerName();

// The first non-loopback IPv4 address of an interface that is up; empty when there is none.
QString localIpAddress();

// Whether the computer reaches the internet. Uses the platform's reachability information when
// a backend is available, else whether any interface that is up has a global address.
bool internetConnected();

// Total size in bytes of the files in dir (and its sub-folders when recursive); 0 for a missing folder.
qint64 folderSize(const QString &dir, bool recursive);

// Root paths of the mounted, ready file systems.
QStringList drives();

// A removable drive (a flash disk): its volume label and the root it is mounted at.
struct Drive
{
    QString label;
    QString root;
};

// Mounted, ready volumes whose device the kernel marks removable (or that the desktop mounted
// under /media or /run/media). A drive without a label shows its root as its label.
QList<Drive> removableDrives();

// Bytes free for the user on the file system holding path; -1 when unknown.
qint64 freeSpace(const QString &path);

} // namespace SysInfo
