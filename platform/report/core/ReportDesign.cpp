/*
 * Compares report objects, works out paper sizes, finds objects by name and maps band kinds to and
 * from their names. The object search ignores case and unique names rest on it, so a new name
 * cannot differ from an old one by case alone. Both directions of the band mapping read one table,
 * so a new kind needs one row there.
 */
#include "platform/report/core/ReportDesign.h"

namespace rpt {

bool ReportObject::operator==(const ReportObject &o) const
{
    // A field left out here would let an edit to it pass as no change, so a new member of the
    // object has to be added by hand.
    return kind == o.kind && name == o.name && rect == o.rect && text == o.text && fontFamily == o.fontFamily &&
           fontSize == o.fontSize && bold == o.bold && italic == o.italic && color == o.color && fill == o.fill &&
           hAlign == o.hAlign && vAlign == o.vAlign && rtl == o.rtl && wordWrap == o.wordWrap && stretch == o.stretch &&
           format == o.format && frame == o.frame && pictureFile == o.pictureFile && pictureField == o.pictureField &&
           image == o.image && keepAspect == o.keepAspect && lineWidthPt == o.lineWidthPt && barcode == o.barcode &&
           showText == o.showText;
}

QSizeF paperPortraitMm(PaperSize p)
{
    switch (p) {
    case PaperSize::A5:
        return {148, 210};
    case PaperSize::A3:
        return {297, 420};
    case PaperSize::A4:
    case PaperSize::Custom:
        break;
    }
    // Custom has no fixed size here and gets the A4 one; PageSetup uses its own width and height
    // instead.
    return {210, 297};
}

QSizeF PageSetup::paperSizeMm() const
{
    const QSizeF s = paper == PaperSize::Custom ? QSizeF(width, height) : paperPortraitMm(paper);
    // Landscape swaps the sides: A5 gives 210 by 148.
    return landscape ? s.transposed() : s;
}

ReportObject *ReportDesign::findObject(const QString &name)
{
    for (auto &page : pages)
        for (auto &band : page.bands)
            for (auto &obj : band.objects)
                if (obj.name.compare(name, Qt::CaseInsensitive) == 0)
                    return &obj;
    return nullptr;
}

const ReportObject *ReportDesign::findObject(const QString &name) const
{
    // The cast only reuses the search, which changes nothing.
    return const_cast<ReportDesign *>(this)->findObject(name);
}

QString ReportDesign::uniqueObjectName(const QString &prefix) const
{
    for (int i = 1;; ++i) {
        const QString candidate = prefix + QString::number(i);
        if (!findObject(candidate))
            return candidate;
    }
}

namespace {
struct KindName
{
    BandKind kind;
    const char *name;
    const char *caption;
};
const KindName kKinds[] = {
    {BandKind::ReportTitle, "ReportTitle", "عنوان گزارش"}, {BandKind::PageHeader, "PageHeader", "سرصفحه"},
    {BandKind::GroupHeader, "GroupHeader", "سرگروه"},      {BandKind::MasterData, "MasterData", "داده ها"},
    {BandKind::GroupFooter, "GroupFooter", "پاورقی گروه"}, {BandKind::ReportSummary, "ReportSummary", "خلاصه گزارش"},
    {BandKind::PageFooter, "PageFooter", "پاصفحه"},
};
} // namespace

QString bandKindName(BandKind kind)
{
    for (const auto &k : kKinds)
        if (k.kind == kind)
            return QString::fromLatin1(k.name);
    return {};
}

QString bandKindCaption(BandKind kind)
{
    for (const auto &k : kKinds)
        if (k.kind == kind)
            return QString::fromUtf8(k.caption);
    return {};
}

bool bandKindFromName(const QString &n, BandKind *out)
{
    for (const auto &k : kKinds)
        if (n.compare(QLatin1String(k.name), Qt::CaseInsensitive) == 0) {
            *out = k.kind;
            return true;
        }
    // No match leaves *out as the caller set it.
    return false;
}

} // namespace rpt
