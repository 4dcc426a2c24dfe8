#pragma once
// What the messaging benchmarks share: each line printed at once, the program's messages printed
// instead of shown, and the machine's load before and after the figures.

#include "foundation/ui/lib/TLibUi.h"

#include <QFile>
#include <QString>
#include <cstdio>

using namespace foundation;

namespace smsbench {

inline void print(const QString &s)
{
    std::printf("%s\n", s.toUtf8().constData());
    std::fflush(stdout);
}

inline QString loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).section(QLatin1Char(' '), 0, 2) : QString();
}

// Before the first figure: messages go to the output, the load is printed.
inline void begin()
{
    TLib::setMessageHook([](const QString &text, IMsgType, IMsgButton) {
        print(QStringLiteral("message: ") + text);
        return true;
    });
    print(QStringLiteral("load average before: ") + loadAverage());
}

inline void end()
{
    print(QStringLiteral("load average after: ") + loadAverage());
}

} // namespace smsbench
