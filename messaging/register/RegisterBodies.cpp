#include "messaging/register/RegisterBodies.h"

#include "messaging/register/RegisterClient.h"
#include "platform/net/JsonWriter.h"

#include <QRegularExpression>

namespace messaging::RegisterBodies {

using RegisterData::Pass;
using RegisterData::PendingRow;

namespace {

QString text(const PendingRow &row, const char *name)
{
    const QVariant v = row.values.value(QLatin1String(name));
    if (v.isNull())
        return {};
    // Whole numbers as their decimal text, whatever type the engine read them as.
    if (v.typeId() == QMetaType::Double)
        return QString::number(qint64(v.toDouble()));
    return v.toString();
}

bool flag(const PendingRow &row, const char *name)
{
    return row.values.value(QLatin1String(name)).toLongLong() != 0;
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
    return RegisterPaths::Payment;
}

QString notSentReason(Pass pass, const PendingRow &row)
{
    if (pass == Pass::Persons && row.values.value(QStringLiteral("Sex")).isNull())
        return kNoSex;
    return {};
}

QString researchResult(const QString &view, const QString &comment)
{
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    QString one = view;
    one.replace(lineEnd, QStringLiteral(" "));
    return one + QLatin1Char(' ') + comment;
}

QByteArray body(Pass pass, const PendingRow &row, const QString &kheiriehId)
{
    JsonWriter w;
    const QString folder = row.values.value(QStringLiteral("FolderId")).isNull() ? QString() : text(row, "FolderId");
    w.add(QStringLiteral("FolderId"), folder).add(QStringLiteral("KheiriehId"), kheiriehId);
    switch (pass) {
    case Pass::Persons:
        w.add(QStringLiteral("Address"), text(row, "Address"))
            .add(QStringLiteral("PhoneNumber"), text(row, "PhoneNumber"))
            .add(QStringLiteral("MobileNumber"), text(row, "MobileNumber"))
            .addFlag(QStringLiteral("IsActive"), flag(row, "IsActive"))
            .addFlag(QStringLiteral("Sarparast"), flag(row, "Sarparast"))
            .add(QStringLiteral("NationalCode"), text(row, "NationalCode"))
            .add(QStringLiteral("Name"), text(row, "Name"))
            .add(QStringLiteral("Family"), text(row, "Family"))
            .add(QStringLiteral("FatherName"), text(row, "FatherName"))
            .addFlag(QStringLiteral("Gender"), flag(row, "Sex"))
            .addFlag(QStringLiteral("Sayyed"), flag(row, "Sayyed"));
        break;
    case Pass::Research: {
        QString researcher = text(row, "ScholarName") + QLatin1Char(' ') + text(row, "ScholarFamily");
        if (researcher == QLatin1String(" "))
            researcher.clear();
        w.add(QStringLiteral("ResearchId"), text(row, "ResearchId"))
            .add(QStringLiteral("ResearchName"), researcher)
            .add(QStringLiteral("ResearchDate"), text(row, "ResearchDate"))
            .add(QStringLiteral("ResearchResult"), researchResult(text(row, "ResearchView"), text(row, "HelpComment")));
        break;
    }
    case Pass::DirectPayments:
    case Pass::RemittancePayments:
    case Pass::CreditPayments: {
        // A remittance payment's year is that of its own date, whatever its remittance's.
        const QString year = pass == Pass::RemittancePayments ? text(row, "Date").left(4) : text(row, "Year");
        w.add(QStringLiteral("KhadamatGroupName"), text(row, "KhadamatGroupName"))
            .add(QStringLiteral("KhadamatTypeName"), text(row, "KhadamatTypeName"))
            .add(QStringLiteral("Cmnt"), text(row, "Cmnt"))
            .add(QStringLiteral("Date"), text(row, "Date"))
            .add(QStringLiteral("Year"), year)
            .addFlag(QStringLiteral("Naghd"), flag(row, "Naghd"))
            .add(QStringLiteral("FactorId"), text(row, "FactorId"))
            .add(QStringLiteral("Amount"), text(row, "Amount"));
        break;
    }
    }
    return w.toJson();
}

} // namespace messaging::RegisterBodies
