#pragma once
// When a search of the register is allowed: only within six days (either way) of the last
// upload run, so that this charity's own records in the register are recent.

#include "messaging/data/FoundationNamespaces.h"

#include <QString>

namespace messaging {

// KuvLastUpdate within 6 days of today; false for "0", an empty text or one that is no solar date.
bool searchAllowed(const QString &lastUpdate, const QString &today);
// Today's solar date as the program knows it (the database's day; the computer's before login).
QString registerToday();

inline const QString kUploadFirst = QStringLiteral("ابتدا اقدام به بروزرسانی اطلاعات نمایید");

} // namespace messaging
