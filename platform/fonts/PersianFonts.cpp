/*
 * Gives Qt substitute families for the font names that screens ask for, in a naskh and a sans
 * group.
 */
#include "platform/fonts/PersianFonts.h"

#include <QFont>
#include <QStringList>

namespace fonts {

void installFontSubstitutions()
{
    // The initialiser of a local static runs once in the process, so later calls add nothing to
    // Qt's lists.
    static const bool done = [] {
        // Order matters: Qt tries the substitutes from first to last.
        const QStringList naskh = {QStringLiteral("Noto Naskh Arabic"), QStringLiteral("Noto Sans Arabic"),
                                   QStringLiteral("DejaVu Sans")};
        const QStringList sans = {QStringLiteral("Noto Sans Arabic"), QStringLiteral("Noto Naskh Arabic"),
                                  QStringLiteral("DejaVu Sans")};
        for (const char *family : {"B Lotus", "B Nazanin", "B Zar", "B Mitra", "B Yagut", "B Badr", "B Roya"})
            QFont::insertSubstitutions(QString::fromLatin1(family), naskh);
        for (const char *family : {"B Titr", "B Koodak", "B Yekan", "B Traffic", "B Homa", "Tahoma", "MS Sans Serif"})
            QFont::insertSubstitutions(QString::fromLatin1(family), sans);
        return true;
    }();
    (void)done;
}

} // namespace fonts
