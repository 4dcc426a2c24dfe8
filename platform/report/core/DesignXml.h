#pragma once
// Reading and writing report designs: our own versioned XML, saved under the ".fr3" names the
// screens use. Errors are user-facing texts that name the file.

#include "platform/report/core/ReportDesign.h"

#include <QByteArray>

namespace rpt {

// Parses a design; on failure returns false and a description of what is wrong (with the line).
bool parseDesign(const QByteArray &xml, ReportDesign *out, QString *error);
QByteArray serializeDesign(const ReportDesign &design);

// Reads a design file; a missing, unreadable or malformed file gives a message naming it.
bool loadDesignFile(const QString &path, ReportDesign *out, QString *error);
// Writes the whole file or nothing (the old file stays when writing fails).
bool saveDesignFile(const QString &path, const ReportDesign &design, QString *error);

} // namespace rpt
