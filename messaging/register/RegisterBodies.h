#pragma once
// The upload requests' bodies: one JSON object per row, members in the register's order, texts
// escaped, numbers as their decimal text, flags as JSON true or false.

#include "messaging/data/FoundationNamespaces.h"
#include "messaging/data/RegisterData.h"

#include <QByteArray>
#include <QString>

namespace messaging::RegisterBodies {

// The register path a pass sends to.
QString path(RegisterData::Pass pass);
// Why the row is not sent (a person without a recorded sex); empty when it is.
QString notSentReason(RegisterData::Pass pass, const RegisterData::PendingRow &row);
inline const QString kNoSex = QStringLiteral("جنسیت ثبت نشده");
// Where the sex is entered, after the case file's number.
inline const QString kNoSexWhere = QStringLiteral("، برگه «مددجویان پرونده»، «ویرایش» شخص و «جنسیت :» آن را ثبت کنید");
// The row's body; `kheiriehId` is KuvKheiriehId.
QByteArray body(RegisterData::Pass pass, const RegisterData::PendingRow &row, const QString &kheiriehId);
// The research text on one line: every line end of the view (CR LF, CR or LF) a space, then a
// space and the comment.
QString researchResult(const QString &view, const QString &comment);

} // namespace messaging::RegisterBodies
