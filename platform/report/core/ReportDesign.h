#pragma once
// The report document: pages of bands holding objects. Geometry is in millimetres; an object's
// rectangle is relative to its band's top-left corner on the printable area, as it lies on paper.

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <vector>

namespace rpt {

enum class ObjectKind { Memo, Picture, Line, Barcode };
enum class BandKind { ReportTitle, PageHeader, GroupHeader, MasterData, GroupFooter, ReportSummary, PageFooter };
enum class HAlign { Start, Center, End, Justify }; // relative to the memo's reading direction
enum class VAlign { Top, Center, Bottom };
enum class BarcodeType { Code128, Code39 };
enum class PaperSize { A4, A5, A3, Custom };

struct FrameSides
{
    bool left = false, top = false, right = false, bottom = false;
    double widthPt = 0.5;
    bool any() const { return left || top || right || bottom; }
    bool operator==(const FrameSides &) const = default;
};

struct ReportObject
{
    ObjectKind kind = ObjectKind::Memo;
    QString name;
    QRectF rect; // mm, relative to the band; for a line, from topLeft to bottomRight
    // Memo
    QString text; // literal text with [expression] parts
    QString fontFamily = QStringLiteral("B Nazanin");
    double fontSize = 11; // points
    bool bold = false, italic = false;
    QColor color = Qt::black;
    QColor fill; // invalid = transparent
    HAlign hAlign = HAlign::Start;
    VAlign vAlign = VAlign::Center;
    bool rtl = true;
    bool wordWrap = true;
    bool stretch = false; // grows downwards to hold its wrapped text; its band grows with it
    QString format;       // number format for numeric results, e.g. "#,##0"
    FrameSides frame;
    // Picture: a file, a field expression, or data embedded in the design
    QString pictureFile;
    QString pictureField;
    QImage image;
    bool keepAspect = true;
    // Line
    double lineWidthPt = 0.5;
    // Barcode (its data expression is in text)
    BarcodeType barcode = BarcodeType::Code128;
    bool showText = true;

    bool operator==(const ReportObject &o) const;
};

struct Band
{
    BandKind kind = BandKind::MasterData;
    QString name;
    double height = 10; // mm
    QString dataset;    // master data: the dataset it repeats over; empty prints once
    QString condition;  // group header: the expression whose change starts a new group
    bool startNewPage = false;
    std::vector<ReportObject> objects;

    bool operator==(const Band &) const = default;
};

struct PageSetup
{
    PaperSize paper = PaperSize::A4;
    bool landscape = false;
    double width = 210, height = 297; // portrait size in mm (used for Custom)
    double marginLeft = 10, marginTop = 10, marginRight = 10, marginBottom = 10;

    QSizeF paperSizeMm() const; // with orientation applied
    double printableWidth() const { return paperSizeMm().width() - marginLeft - marginRight; }
    double printableHeight() const { return paperSizeMm().height() - marginTop - marginBottom; }
    bool operator==(const PageSetup &) const = default;
};

struct ReportPage
{
    QString name;
    PageSetup setup;
    std::vector<Band> bands;
    bool operator==(const ReportPage &) const = default;
};

struct ReportDesign
{
    static constexpr int CurrentVersion = 1;
    std::vector<ReportPage> pages;
    std::vector<std::pair<QString, QString>> variables; // name, default value

    // Finds an object by name (case-insensitive) anywhere in the design.
    ReportObject *findObject(const QString &name);
    const ReportObject *findObject(const QString &name) const;
    // A name not yet used by any object, e.g. "Memo12".
    QString uniqueObjectName(const QString &prefix) const;
    bool operator==(const ReportDesign &) const = default;
};

QString bandKindName(BandKind kind); // the name used in files
bool bandKindFromName(const QString &n, BandKind *out);
QString bandKindCaption(BandKind kind); // the caption shown in the designer
QSizeF paperPortraitMm(PaperSize p);

} // namespace rpt
