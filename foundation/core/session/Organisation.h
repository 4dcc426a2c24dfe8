#pragma once
// The organisation using the program: names, logos and the general folder, read from the
// Setting table at start-up.

#include "foundation/text/FoundationNamespace.h"

#include <QImage>
#include <QString>

namespace foundation {

struct Organisation
{
    QString OrganisationName;
    QString OrganisationShortName;
    QString StatementCompanyName;
    QString StatementCompanyText;
    qint64 GeneralFolderId = 0;
    QImage CompanyLogoImage;
    QImage SmallLogoImage;
};

Organisation &organisation();

} // namespace foundation
