/*
 * Turns one pending row into what its upload request needs. The pass decides everything: which
 * address the row goes to, whether it is held back, and which members its JSON object gets.
 * Nothing is kept between calls, so the upload run can ask for each row separately, first for a
 * reason not to send and then for the path and body. Column values pass through two small readers
 * that settle how null and numbers are written.
 */
#include "messaging/register/RegisterBodies.h"

#include "messaging/data/FoundationNamespaces.h"
#include "messaging/register/RegisterClient.h"
#include "platform/net/JsonWriter.h"

#include <QRegularExpression>

namespace messaging::RegisterBodies {

using RegisterData::Pass;
using RegisterData::PendingRow;
using RegisterData::Source;

namespace {

// Null becomes an empty text, so a member is still written for a missing value. A value read as
// Double loses its fraction in the cast: 1500.0 and 1500.7 both give "1500".
QString text(const PendingRow &row, Source name)
{
    const QVariant v = row.value(name);
    if (v.isNull())
        return {};
    // Whole numbers as their decimal text, whatever type the engine read them as.
    if (v.typeId() == QMetaType::Double)
        return QString::number(qint64(v.toDouble()));
    return v.toString();
}

// Null and text that is no number both read as 0 and so give false; any other whole number, -1
// included, gives true.
bool flag(const PendingRow &row, Source name)
{
    return row.value(name).toLongLong() != 0;
}

} // namespace

QString path(Pass pass)
{
    switch (pass) {
    case Pass::Persons:
        return RegisterPaths::Folder;
    case Pass::Research:
        return RegisterPaths::Research;
    case Pass::DirectPayments:
    case Pass::RemittancePayments:
    case Pass::CreditPayments:
        break;
    }
    // The three payment passes share this one address. The switch has no default, so a compiler
    // that checks enum switches can point out a newly added pass.
    return RegisterPaths::Payment;
}

QString notSentReason(Pass pass, const PendingRow &row)
{
    // Only null counts as unrecorded; a stored 0 is a valid value. Without this test, flag() would
    // turn the null into false and the person would be sent with a definite Gender.
    if (pass == Pass::Persons && row.value(Source::Sex).isNull())
        return kNoSex + QStringLiteral("؛ در پرونده ") + row.value(Source::FolderId).toString() + kNoSexWhere;
    return {};
}

QString researchResult(const QString &view, const QString &comment)
{
    // CR LF stands first in the pattern so that the pair becomes one space, not two: "a\r\nb" with
    // the comment "c" gives "a b c".
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    QString one = view;
    one.replace(lineEnd, QStringLiteral(" "));
    return one + QLatin1Char(' ') + comment;
}

QByteArray body(Pass pass, const PendingRow &row, const QString &kheiriehId)
{
    JsonWriter w;
    const QString folder = row.value(Source::FolderId).isNull() ? QString() : text(row, Source::FolderId);
    w.add(QStringLiteral("FolderId"), folder).add(QStringLiteral("KheiriehId"), kheiriehId);
    switch (pass) {
    case Pass::Persons:
        w.add(QStringLiteral("Address"), text(row, Source::Address))
            .add(QStringLiteral("PhoneNumber"), text(row, Source::PhoneNumber))
            .add(QStringLiteral("MobileNumber"), text(row, Source::MobileNumber))
            .addFlag(QStringLiteral("IsActive"), flag(row, Source::IsActive))
            .addFlag(QStringLiteral("Sarparast"), flag(row, Source::Sarparast))
            .add(QStringLiteral("NationalCode"), text(row, Source::NationalCode))
            .add(QStringLiteral("Name"), text(row, Source::Name))
            .add(QStringLiteral("Family"), text(row, Source::Family))
            .add(QStringLiteral("FatherName"), text(row, Source::FatherName))
            .addFlag(QStringLiteral("Gender"), flag(row, Source::Sex))
            .addFlag(QStringLiteral("Sayyed"), flag(row, Source::Sayyed));
        break;
    case Pass::Research: {
        // With both names missing the join leaves a single space, which is cleared so that
        // ResearchName goes out empty.
        QString researcher = text(row, Source::ScholarName) + QLatin1Char(' ') + text(row, Source::ScholarFamily);
        if (researcher == QLatin1String(" "))
            researcher.clear();
        w.add(QStringLiteral("ResearchId"), text(row, Source::ResearchId))
            .add(QStringLiteral("ResearchName"), researcher)
            .add(QStringLiteral("ResearchDate"), text(row, Source::ResearchDate))
            .add(QStringLiteral("ResearchResult"),
                 researchResult(text(row, Source::ResearchView), text(row, Source::HelpComment)));
        break;
    }
    case Pass::DirectPayments:
    case Pass::RemittancePayments:
    // The year is the first four characters of the date text, so "1403/02/15" gives "1403"; the
    // other two payment passes send their stored Year.
    case Pass::CreditPayments: {
        // A remittance payment's year is that of its own date, whatever its remittance's.
        const QString year =
            pass == Pass::RemittancePayments ? text(row, Source::Date).left(4) : text(row, Source::Year);
        w.add(QStringLiteral("KhadamatGroupName"), text(row, Source::KhadamatGroupName))
            .add(QStringLiteral("KhadamatTypeName"), text(row, Source::KhadamatTypeName))
            .add(QStringLiteral("Cmnt"), text(row, Source::Cmnt))
            .add(QStringLiteral("Date"), text(row, Source::Date))
            .add(QStringLiteral("Year"), year)
            .addFlag(QStringLiteral("Naghd"), flag(row, Source::Naghd))
            .add(QStringLiteral("FactorId"), text(row, Source::FactorId))
            .add(QStringLiteral("Amount"), text(row, Source::Amount));
        break;
    }
    }
    return w.toJson();
}

} // namespace messaging::RegisterBodies
