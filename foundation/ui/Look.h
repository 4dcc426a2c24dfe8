#pragma once
// The program's look in one place: the fonts, colours and sizes screens use. A screen asks here
// instead of writing a font name or a colour itself, so the look changes in one file.

#include "foundation/text/FoundationNamespace.h"

#include <QColor>
#include <QFont>
#include <QString>

namespace foundation {

namespace Look {

// ---- fonts ----------------------------------------------------------------------------------

inline const QString kTitleFamily = QStringLiteral("B Titr");      // screen titles, splash
inline const QString kHeadingFamily = QStringLiteral("B Nazanin"); // headings inside screens
inline const QString kBannerFamily = QStringLiteral("B Mitra");    // main window band
inline const QString kTextFamily = QStringLiteral("Tahoma");       // messages, menus, captions

inline QFont font(const QString &family, int pointSize, bool bold = false)
{
    QFont f(family, pointSize);
    f.setBold(bold);
    return f;
}
inline QFont titleFont(int pointSize = 14) // a list screen's title line
{
    return font(kTitleFamily, pointSize, true);
}
inline QFont headingFont(int pointSize = 14)
{
    return font(kHeadingFamily, pointSize, true);
}
inline QFont textFont(int pointSize = 10)
{
    return font(kTextFamily, pointSize);
}

// ---- colours --------------------------------------------------------------------------------

// Status texts and field frames (the program's clRed / clGreen / clBlack).
inline const QColor kRed(255, 0, 0);
inline const QColor kGreen(0, 128, 0);
inline const QColor kBlack(0, 0, 0);
// A text that asks for attention (new version, update state, a refusal under a field).
inline const QColor kNotice(0xc0, 0x00, 0x00);
// Permission marks: allowed, denied, not set; a denied item's text.
inline const QColor kAllowed(0x2e, 0x8b, 0x3a);
inline const QColor kDenied(0xc6, 0x28, 0x28);
inline const QColor kUnset(0xd8, 0xd8, 0xd8);
inline const QColor kUnsetBorder(0x80, 0x80, 0x80);
inline const QColor kDeniedText(0xa0, 0x10, 0x10);
// The cell under the pointer in lists that track it.
inline const QColor kHoverBlue(0xc4, 0xc4, 0xff);
// The selected row of lists whose text colour carries meaning: light, so that colour stays readable.
inline const QColor kSelectedRow(0xa6, 0xca, 0xf0);
inline const QColor kMainWindow(255, 253, 232); // main window background
inline const QColor kPanel(0xf4, 0xf6, 0xf8);   // framed panel of a centred screen
inline const QColor kPanelBorder(0xb8, 0xb8, 0xb8);
inline const QColor kVeil(217, 217, 225, 200);    // the dimmer over the main window
inline const QColor kCaption(0x00, 0x00, 0x8b);   // splash progress caption
inline const QColor kSplashTop(0xf4, 0xf7, 0xfc); // splash gradient and text
inline const QColor kSplashBottom(0xc9, 0xd6, 0xec);
inline const QColor kSplashText(0x1f, 0x3a, 0x6e);
// The case-file window's header bar: no case file, an active one, an inactive or deleted one.
inline const QColor kCaseFileNone(255, 237, 206);
inline const QColor kCaseFileActive(219, 239, 171);
inline const QColor kCaseFileInactive(238, 172, 172);

// "rgb(r,g,b)" for style sheets.
inline QString css(const QColor &c)
{
    return QStringLiteral("rgb(%1,%2,%3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

// ---- sizes ----------------------------------------------------------------------------------

inline constexpr int kMenuButtonWidth = 260; // buttons of a menu screen (one column)
inline constexpr int kMenuButtonHeight = 48;
inline constexpr int kMenuRowButtonWidth = 200; // a menu screen's button beside its explanation
inline constexpr int kMenuRowButtonHeight = 44;
inline constexpr int kPanelMinimumWidth = 190; // user panel of the main window
inline constexpr int kUserPictureSize = 120;

} // namespace Look

} // namespace foundation
