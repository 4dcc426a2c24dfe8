/*
 * Fixed product texts; DatabaseName is also the stem of the default file names SettingsIni writes
 * into the settings file, such as "Velnora.db" and "Velnora_Log.LDF".
 */
#pragma once
// Constants of the product.

#include "foundation/text/FoundationNamespace.h"

#include <QString>

namespace foundation {

namespace prjVars {
inline const QString ProductNameFa = QStringLiteral("ولنورا");
inline const QString ProductNameEn = QStringLiteral("Velnora Managment System");
inline const QString VersionYear = QStringLiteral("1402");
inline const QString ReportCreditLine = QStringLiteral("نرم افزار مددکاری ولنورا");
inline const QString DatabaseName = QStringLiteral("Velnora");
inline const QString PicExtension = QStringLiteral(".jpg");
} // namespace prjVars

} // namespace foundation
