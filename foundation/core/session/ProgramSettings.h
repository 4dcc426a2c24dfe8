#pragma once
// This workstation's program settings and switches (settings file and Setting table) and the
// last answer of the update service.

#include "foundation/text/FoundationNamespace.h"

#include <QString>

namespace foundation {

struct ProgramSettings
{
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
    qint64 BranchCode = 1;
    QString InquiryToken;

    // The update service's last answer
    QString UpdateVersion;
    qint64 UpdateFileSize = 0;
    QString UpdateReleaseDate;
    QString UpdateNote;
};

ProgramSettings &programSettings();

} // namespace foundation
