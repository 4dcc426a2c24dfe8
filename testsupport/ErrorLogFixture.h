#pragma once
// The error log in a folder of its own while a test runs, read back as text.

#include "foundation/core/lib/TLibData.h"

#include <QFile>
#include <QTemporaryDir>

struct ErrorLogFixture
{
    ErrorLogFixture() { foundation::TLib::setErrorLogFolder(dir.path()); }
    ~ErrorLogFixture() { foundation::TLib::setErrorLogFolder({}); }
    QString text() const
    {
        QFile log(dir.filePath(QStringLiteral("Error.log")));
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    }
    QTemporaryDir dir;
};
