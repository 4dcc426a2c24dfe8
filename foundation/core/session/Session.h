#pragma once
// Program-wide state shared by every screen: who is logged in, today's date as the database
// gave it at start-up, the organisation, this workstation's settings and the accounting link.
// The names are the ones every screen uses (units imvars and prjVars); nothing here is saved.
// All reads and writes happen on the user-interface thread.

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>

// SMS provider kind (values 0, 1, 2).
enum class TSamaneh { SMSMelli = 0, SMSZarvenk = 1, ArdinData = 2 };
using StringArray = QStringList;

// The program's own date and time format (ShortDateFormat, DateSeparator, LongTimeFormat, TimeSeparator).
struct TAppFormatSettings
{
    QString ShortDateFormat = QStringLiteral("yyyy/mm/dd");
    QChar DateSeparator = QLatin1Char('/');
    QString LongTimeFormat = QStringLiteral("hh:nn");
    QChar TimeSeparator = QLatin1Char(':');
};

struct Session
{
    // Logged-in user
    qint64 CurrentUserId = 0;
    QString CurrentUserName;
    QString CurrentUserFirstName;
    QString CurrentUserFamily;
    QString CurrentUserGroupId;
    QString CurrentUserGroupName;
    QString CurrentUserDisplayName;

    // Dates, set once at start-up from the database server's clock
    QDateTime StartServerDateTime;
    QString ShamsiToday;
    QString ShamsiTodayText;
    QString ShamsiTodayLong;
    QString ShamsiYear;
    QString ShamsiMonth;
    QString ShamsiDay;
    TAppFormatSettings AppFormatSettings;

    // Organisation and product
    QString OrganisationName;
    QString OrganisationShortName;
    QString StatementCompanyName;
    QString StatementCompanyText;
    qint64 GeneralFolderId = 0;

    // Environment and switches
    QString ProgramVersion = QStringLiteral("0.0.0.0");
    QString BuildDate = QStringLiteral("0000/00/00");
    QString ProgramFolder;
    QString ThisComputerName;
    QString ProgramMode;
    QString IniDistanceName, IniDBUserName, IniDBPassword, IniMDFName, IniLDFName, IniDBFolder;
    QString IniServerIP, IniServerName;
    QString IniFilesPath, IniPicPath;
    bool IniNetworkPath = false;
    bool IniDirectPath = false;
    bool KafoYeFlag = true;
    bool InternetConnected = false;
    bool BackupOnClose = true;
    bool UseDimmer = false;
    QImage CompanyLogoImage;
    QImage SmallLogoImage;
    QString UpdateVersion;
    qint64 UpdateFileSize = 0;
    QString UpdateReleaseDate;
    QString UpdateNote;
    qint64 BranchCode = 1;
    QString InquiryToken;
    bool SMSLineActive = false;
    QString SMSLineUser, SMSLinePass, SMSLineNumber, SMSLineDargah;
    TSamaneh SMSLineSamaneh = TSamaneh::SMSMelli;

    // Accounting link
    QString ParsianInstanceName, ParsianUserName, ParsianPassword, ParsianDBName;
    bool ParsianAnbarActive = false;

    // Clears the logged-in user's variables (logout); the display name is kept.
    void clearUser();
    // Sets ShamsiToday and the values derived from it from a solar date text "yyyy/mm/dd".
    void setToday(const QString &solarDate, const QString &longText);
};

// The one session of the program.
Session &session();

// Constants of the product.
namespace prjVars {
inline const QString ProductNameFa = QStringLiteral("ولنورا");
inline const QString ProductNameEn = QStringLiteral("Velnora Managment System");
inline const QString VersionYear = QStringLiteral("1402");
inline const QString ReportCreditLine = QStringLiteral("نرم افزار مددکاری ولنورا");
inline const QString DatabaseName = QStringLiteral("Velnora");
inline const QString PicExtension = QStringLiteral(".jpg");
} // namespace prjVars
