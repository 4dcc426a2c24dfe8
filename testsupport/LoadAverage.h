#pragma once
// The machine's load over the last 1, 5 and 15 minutes, printed beside a benchmark's times so
// that a slow run on a busy machine can be told apart; "?" where /proc/loadavg is not there.

#include <QFile>
#include <QString>

inline QString loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).section(QLatin1Char(' '), 0, 2)
                                       : QStringLiteral("?");
}
