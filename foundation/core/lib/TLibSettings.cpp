/*
 * Fills the shared program, session, organisation and date records at start-up, and answers
 * questions about the computer and the program file. VariablesInitialization runs no statement
 * itself, while LoadSetting and LoadCompanyLogo share one query on the Setting table. LoadSetting
 * asks for the database clock last, so a failure there leaves names and logos loaded but the dates
 * unchanged. The internet hook and the password scrambler stand apart from that sequence.
 */
#include "foundation/core/lib/TLibSettings.h"

#include "calendar/core/SolarUtl.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/core/session/Organisation.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/core/session/Session.h"
#include "foundation/core/session/TodayDate.h"
#include "foundation/core/startup/DataFolder.h"
#include "foundation/text/FoundationNamespace.h"
#include "platform/sys/SysInfo.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QPainter>
#include <QSqlQuery>
#include <QStringList>
#include <stdexcept>

#ifndef VELNORA_VERSION_MAJOR
#define VELNORA_VERSION_MAJOR 0
#define VELNORA_VERSION_MINOR 0
#define VELNORA_VERSION_PATCH 0
#define VELNORA_VERSION_TWEAK 0
#endif

namespace foundation::TLib {

namespace {

// Key word of the "Setting.ini" scrambler (eight lower-case letters, fixed for file compatibility).
const char ScrambleKey[] = "dorvalin";

QImage drawNoImage()
{
    // The placeholder of a missing logo: a light frame with a cross, drawn without fonts.
    QImage img(160, 120, QImage::Format_RGB32);
    img.fill(QColor(240, 240, 240));
    QPainter p(&img);
    p.setPen(QPen(QColor(190, 190, 190), 2));
    p.drawRect(img.rect().adjusted(1, 1, -2, -2));
    p.drawLine(img.rect().topLeft(), img.rect().bottomRight());
    p.drawLine(img.rect().topRight(), img.rect().bottomLeft());
    return img;
}

// Drawn on the first call and kept; later calls return the same picture, whose pixels QImage
// shares until a copy is changed.
QImage noImage()
{
    static const QImage img = drawNoImage();
    return img;
}

// Empty bytes and bytes that cannot be read as an image both end in the placeholder, so a damaged
// logo row does not leave a null image.
QImage logoFrom(const QByteArray &bytes)
{
    QImage img;
    if (!bytes.isEmpty() && img.loadFromData(bytes))
        return img;
    return noImage();
}

struct SettingRow
{
    QString value;
    QByteArray blob;
};

// The named rows of Setting in one query; an absent row reads as empty.
QHash<QString, SettingRow> settingRows(const QStringList &names)
{
    // One mark per name keeps the text and the bound values in step: three names give IN (?, ?,
    // ?). The list must not be empty; readLogosAnd always adds two names.
    QStringList marks;
    QVariantList binds;
    for (const QString &n : names) {
        marks << QStringLiteral("?");
        binds << n;
    }
    QSqlQuery q = SQLConn().exec(QStringLiteral("SELECT SettingName, SettingValue, BINARYVALUE FROM Setting "
                                                "WHERE SettingName IN (") +
                                     marks.join(QStringLiteral(", ")) + QLatin1Char(')'),
                                 binds);
    QHash<QString, SettingRow> rows;
    while (q.next())
        rows.insert(q.value(0).toString(), {q.value(1).toString(), q.value(2).toByteArray()});
    return rows;
}

// Both logos become the "no image" picture, then the logo rows and the other named rows are read
// in one query; a logo row with a readable JPEG replaces its picture. Returns the rows read.
QHash<QString, SettingRow> readLogosAnd(QStringList names)
{
    const QString company = QStringLiteral("CompanyLogo");
    const QString smallLogo = QStringLiteral("SmallLogo");
    Organisation &o = organisation();
    // Set before the query, so that if it throws the organisation holds placeholders and not the
    // pictures of an earlier load.
    o.CompanyLogoImage = noImage();
    o.SmallLogoImage = noImage();
    names << company << smallLogo;
    const QHash<QString, SettingRow> rows = settingRows(names);
    o.CompanyLogoImage = logoFrom(rows.value(company).blob);
    o.SmallLogoImage = logoFrom(rows.value(smallLogo).blob);
    return rows;
}

} // namespace

// getDateBuild also sets the shared date format, and ComputerName writes into the same record as
// p. The display name is joined from the session's names at this moment and does not follow later
// changes to them.
void VariablesInitialization()
{
    ProgramSettings &p = programSettings();
    Session &s = session();
    p.ProgramVersion = getVersion();
    p.BuildDate = getDateBuild();
    ComputerName();
    s.CurrentUserDisplayName = s.CurrentUserFirstName + QLatin1Char(' ') + s.CurrentUserFamily;
    // The file store, backups and "Setting.ini" all live in the one data folder.
    p.ProgramFolder = DataFolder::path();
}

void LoadCompanyLogo()
{
    readLogosAnd({});
}

void LoadSetting()
{
    // The logos and the organisation rows in one round trip.
    const QString orgName = QStringLiteral("OrganisationName");
    const QString orgShort = QStringLiteral("OrganisationShortName");
    const QString stmtName = QStringLiteral("StatementCompanyName");
    const QString stmtText = QStringLiteral("StatementCompanyText");
    const QString registerPassword = QStringLiteral("KuvPassword");
    const QHash<QString, SettingRow> rows = readLogosAnd({orgName, orgShort, stmtName, stmtText, registerPassword});
    // Registered before the clock is asked, so that hideSecrets can already mask it in the text of
    // a failure further down.
    rememberSecret(rows.value(registerPassword).value);
    Organisation &o = organisation();
    TodayDate &t = todayDate();
    o.OrganisationName = rows.value(orgName).value;
    o.OrganisationShortName = rows.value(orgShort).value;
    o.StatementCompanyName = rows.value(stmtName).value;
    o.StatementCompanyText = rows.value(stmtText).value;

    // The solar date and the weekday text come from one reading of the clock, so they cannot fall
    // on different days around midnight.
    const QDateTime now = GetDBDateTime();
    const QString today = SolarUtl::DateTimeToSolarStr(now);
    // Tested before todayDate is touched, which keeps the earlier dates whole when the conversion
    // gives nothing.
    if (today.isEmpty())
        throw std::runtime_error("the database clock gave no valid date");
    t.StartServerDateTime = now;
    t.setToday(today, DateToStringDate(now));
}

QDateTime GetDBDateTime()
{
    db::Database &conn = SQLConn();
    if (conn.engine() == db::Engine::PostgreSQL) {
        const QDateTime t = conn.scalar(QStringLiteral("SELECT LOCALTIMESTAMP")).toDateTime();
        if (!t.isValid())
            throw std::runtime_error("the database clock gave no valid date");
        return t;
    }
    // SQLite has no server clock: the workstation's clock, once the database has answered.
    conn.scalar(QStringLiteral("SELECT 1"));
    return QDateTime::currentDateTime();
}

QString DateToStringDate(const QDateTime &dateTime)
{
    static const QString days[7] = {QStringLiteral("یک شنبه "),       QStringLiteral("دوشنبه "),
                                    QStringLiteral("سه\u200cشنبه "),  QStringLiteral("چهارشنبه "),
                                    QStringLiteral("پنج\u200cشنبه "), QStringLiteral("جمعه "),
                                    QStringLiteral("شنبه ")};
    static const QString months[12] = {
        QStringLiteral(" فروردین "), QStringLiteral(" اردیبهشت "), QStringLiteral(" خرداد "),
        QStringLiteral(" تیر "),     QStringLiteral(" مرداد "),    QStringLiteral(" شهریور "),
        QStringLiteral(" مهر "),     QStringLiteral(" آبان "),     QStringLiteral(" آذر "),
        QStringLiteral(" دی "),      QStringLiteral(" بهمن "),     QStringLiteral(" اسفند ")};
    Word y = 0, m = 0, d = 0;
    if (!dateTime.isValid() || !SolarUtl::DateToSolar(dateTime, y, m, d) || m < 1 || m > 12)
        return {};
    // Qt counts Monday as 1 and Sunday as 7; the names start on Sunday.
    const int weekday = dateTime.date().dayOfWeek() % 7;
    // The names carry their own blanks. For a Monday with d = 5, m = 6 and y = 1403 this joins
    // days[1], 5, months[5] and 1403; a Sunday has weekday 7 % 7 = 0 and takes days[0].
    return days[weekday] + QString::number(d) + months[m - 1] + QString::number(y);
}

void GetBuildInfo(quint16 &V1, quint16 &V2, quint16 &V3, quint16 &V4)
{
    V1 = VELNORA_VERSION_MAJOR;
    V2 = VELNORA_VERSION_MINOR;
    V3 = VELNORA_VERSION_PATCH;
    V4 = VELNORA_VERSION_TWEAK;
}

QString getVersion()
{
    return iGetFileVersion(QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString(),
                           QStringLiteral("%d.%d.%d.%d"));
}

QString getDateBuild()
{
    todayDate().AppFormatSettings.ShortDateFormat = QStringLiteral("yyyy/mm/dd");
    todayDate().AppFormatSettings.DateSeparator = QLatin1Char('/');
    QDate built;
    if (QCoreApplication::instance())
        built = QFileInfo(QCoreApplication::applicationFilePath()).lastModified().date();
    // __DATE__ pads a one-digit day with a second blank; simplified() reduces the two to one so
    // that the format "MMM d yyyy" matches.
    if (!built.isValid())
        built = QDate::fromString(QStringLiteral(__DATE__).simplified(), QStringLiteral("MMM d yyyy"));
    const QString solar = SolarUtl::DateTimeToSolarStr(built);
    return solar.isEmpty() ? QStringLiteral("0000/00/00") : solar;
}

QString iGetFileVersion(const QString &filename, const QString &Fmt)
{
    if (filename.isEmpty() || !QCoreApplication::instance())
        return {};
    const QFileInfo asked(filename);
    const QFileInfo self(QCoreApplication::applicationFilePath());
    // Canonical paths are compared, so a symbolic link or a relative path to the program file also
    // counts as the program's own file.
    if (!asked.exists() || asked.canonicalFilePath() != self.canonicalFilePath())
        return {};
    quint16 v1, v2, v3, v4;
    GetBuildInfo(v1, v2, v3, v4);
    QString out = Fmt;
    for (quint16 v : {v1, v2, v3, v4}) {
        const int at = out.indexOf(QLatin1String("%d"));
        if (at < 0)
            break;
        out.replace(at, 2, QString::number(v));
    }
    return out;
}

void ComputerName()
{
    programSettings().ThisComputerName = SysInfo::computerName();
}

QString GetIp()
{
    return SysInfo::localIpAddress();
}

namespace {
std::function<bool()> &internetHook()
{
    static std::function<bool()> hook;
    return hook;
}
} // namespace

bool CheckInternetConnection()
{
    return internetHook() ? internetHook()() : SysInfo::internetConnected();
}

void setInternetConnectionHook(std::function<bool()> hook)
{
    internetHook() = std::move(hook);
}

// 1572864 bytes are 1.5 megabytes and show as "2 MB"; less than half a megabyte shows as "0 MB".
QString GetDirSize(const QString &dir, bool subdir)
{
    const qint64 bytes = SysInfo::folderSize(dir, subdir);
    return QString::number(qRound64(double(bytes) / (1024.0 * 1024.0))) + QStringLiteral(" MB");
}

// XORs each character with a mask cut from the key letter at its index, the key repeating every
// eight characters. The mask is narrowed to keep the character in its band: from 32 to 63 only the
// low five bits change, from 64 up the low six, from 8364 up the low seven. With mask 36, 65
// becomes 101 and 101 becomes 65 again. Codes below 32 stay as they are.
QString Code(const QString &S)
{
    QString out = S;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const uint k = uchar(ScrambleKey[i % 8]);
        const uint c = out.at(i).unicode();
        uint mask = 0;
        if (c >= 8364)
            mask = k & 127;
        else if (c >= 64)
            mask = k & 63;
        else if (c >= 32)
            mask = k & 31;
        out[i] = QChar(char16_t(c ^ mask));
    }
    return out;
}

// A second pass undoes the first as long as a character and its scrambled form pick the same mask,
// which the bands in Code provide for.
QString Decode(const QString &S)
{
    return Code(S);
}

} // namespace foundation::TLib
