/*
 * Converts a ReportDesign to and from XML, in memory and on disk. Loading passes the file's bytes
 * to a one-shot Reader that walks pages, bands and objects top down, building a local design that
 * reaches the caller only when the whole walk succeeds. Saving walks the same tree and writes an
 * element for each node. The two halves have to agree on element names, attribute names and
 * defaults, because the writer leaves out many attributes whose value the reader would assume
 * anyway. Failures come back as false plus a Persian message.
 */
#include "platform/report/core/DesignXml.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <cmath>

namespace rpt {
namespace {

// Limit on the magnitude of numbers read through real(). It is inclusive: 10000 and -10000 pass,
// 10000.5 is refused.
constexpr double MaxDesignNumber = 10000;

// Start shares the final return, so the switch needs no default label and a compiler can warn
// about an unhandled HAlign value. A new name must also go into hAlignFrom, or it would be read
// back as Start.
const char *hAlignName(HAlign a)
{
    switch (a) {
    case HAlign::Center:
        return "center";
    case HAlign::End:
        return "end";
    case HAlign::Justify:
        return "justify";
    case HAlign::Start:
        break;
    }
    return "start";
}

// Matching is case-sensitive, and an unknown or missing name becomes Start without an error.
HAlign hAlignFrom(QStringView s)
{
    if (s == u"center")
        return HAlign::Center;
    if (s == u"end")
        return HAlign::End;
    if (s == u"justify")
        return HAlign::Justify;
    return HAlign::Start;
}

const char *vAlignName(VAlign a)
{
    return a == VAlign::Top ? "top" : a == VAlign::Bottom ? "bottom" : "center";
}

// Center is the fallback in both directions: an absent or unknown valign reads as Center, and
// vAlignName writes "center" for whatever is neither Top nor Bottom.
VAlign vAlignFrom(QStringView s)
{
    return s == u"top" ? VAlign::Top : s == u"bottom" ? VAlign::Bottom : VAlign::Center;
}

const char *paperName(PaperSize p)
{
    switch (p) {
    case PaperSize::A5:
        return "A5";
    case PaperSize::A3:
        return "A3";
    case PaperSize::Custom:
        return "Custom";
    case PaperSize::A4:
        break;
    }
    return "A4";
}

// Unlike the alignment names, paper names ignore case, so "a5" gives A5. A missing or unknown name
// quietly becomes A4.
PaperSize paperFrom(QStringView s)
{
    if (s.compare(u"A5", Qt::CaseInsensitive) == 0)
        return PaperSize::A5;
    if (s.compare(u"A3", Qt::CaseInsensitive) == 0)
        return PaperSize::A3;
    if (s.compare(u"Custom", Qt::CaseInsensitive) == 0)
        return PaperSize::Custom;
    return PaperSize::A4;
}

QString num(double v)
{
    return QString::number(v, 'g', 8);
}

// Left and bottom give "lb"; no side gives an empty string. readFrame only tests which letters are
// present, so it does not depend on their order.
QString frameCode(const FrameSides &f)
{
    QString s;
    if (f.left)
        s += QLatin1Char('l');
    if (f.top)
        s += QLatin1Char('t');
    if (f.right)
        s += QLatin1Char('r');
    if (f.bottom)
        s += QLatin1Char('b');
    return s;
}

// Pull parser for one design document. readPage, readBand and readObject are entered with m_xml on
// the start tag of their element and, when nothing fails, leave it on the matching end tag, so the
// caller's next readNextStartElement finds the following sibling. An instance serves a single
// read(), since it keeps the stream position and the first error.
class Reader
{
public:
    explicit Reader(const QByteArray &xml) : m_xml(xml) {}

    // Fills a local design and moves it to *out at the very end, so a failed read leaves the
    // caller's design as it was. *error is written only on failure.
    bool read(ReportDesign *out, QString *error)
    {
        ReportDesign design;
        // XML that breaks before the root element also ends up here, because readNextStartElement
        // returns false on a stream error.
        if (!m_xml.readNextStartElement() || m_xml.name() != u"VelnoraReport") {
            fail(QStringLiteral("این فایل طرح گزارش این برنامه نیست"));
        } else {
            bool ok = false;
            const int version = m_xml.attributes().value(QLatin1String("version")).toInt(&ok);
            // A missing version makes toInt fail and counts as unspecified. After either failure
            // the loop below does not start, so nothing in an unsupported version gets
            // interpreted.
            if (!ok || version < 1)
                fail(QStringLiteral("نسخه طرح گزارش مشخص نیست"));
            else if (version > ReportDesign::CurrentVersion)
                fail(QStringLiteral("این طرح با نسخه جدیدتری از برنامه ساخته شده است"));
            // readNextStartElement returns false both at the root's end tag and on an XML error;
            // the hasError check after the loop tells them apart. Each branch has to consume its
            // element completely, or the next call would descend into its children.
            while (m_error.isEmpty() && m_xml.readNextStartElement()) {
                if (m_xml.name() == u"Variable") {
                    const auto a = m_xml.attributes();
                    design.variables.emplace_back(a.value(QLatin1String("name")).toString(),
                                                  a.value(QLatin1String("value")).toString());
                    m_xml.skipCurrentElement();
                } else if (m_xml.name() == u"Page") {
                    design.pages.push_back(readPage());
                } else {
                    m_xml.skipCurrentElement();
                }
            }
        }
        if (m_error.isEmpty() && m_xml.hasError())
            fail(m_xml.errorString());
        if (m_error.isEmpty() && design.pages.empty())
            fail(QStringLiteral("طرح گزارش هیچ صفحه ای ندارد"));
        if (!m_error.isEmpty()) {
            *error = m_error;
            return false;
        }
        *out = std::move(design);
        return true;
    }

private:
    // Keeps the first error, since later ones may be mere consequences of it. It does not
    // interrupt the caller: reading goes on until a loop sees m_error set, so the line number is
    // taken now, while the stream is still at the fault.
    void fail(const QString &why)
    {
        if (m_error.isEmpty())
            m_error = QStringLiteral("%1 (سطر %2)").arg(why).arg(m_xml.lineNumber());
    }

    // A missing and an empty attribute both give def without an error. A bad value records an
    // error and also returns def, so the caller can carry on with a usable number until a loop
    // notices m_error.
    double real(QLatin1String name, double def)
    {
        const auto v = m_xml.attributes().value(name);
        if (v.isEmpty())
            return def;
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (!ok || !std::isfinite(d)) {
            fail(QStringLiteral("مقدار «%1» برای %2 عدد نیست").arg(v.toString(), QString(name)));
            return def;
        }
        // Every number of a design is a length in millimetres or points: anything past a few
        // metres is a damaged file, and would lay out pages nobody can print.
        if (std::abs(d) > MaxDesignNumber) {
            fail(QStringLiteral("مقدار «%1» برای %2 بیش از اندازه است (بیشینه %3)")
                     .arg(v.toString(), QString(name))
                     .arg(MaxDesignNumber));
            return def;
        }
        return d;
    }

    // Only "1" and "true" mean true. Other non-empty text is false even when def is true, so
    // wrap="yes" turns wrapping off.
    bool flag(QLatin1String name, bool def)
    {
        const auto v = m_xml.attributes().value(name);
        return v.isEmpty() ? def : v == u"1" || v == u"true";
    }

    QString str(QLatin1String name) { return m_xml.attributes().value(name).toString(); }

    // The page's attributes have to be read before the loop, because readNextStartElement moves
    // off the Page tag and attributes() then describes another element.
    ReportPage readPage()
    {
        ReportPage page;
        page.name = str(QLatin1String("name"));
        PageSetup &s = page.setup;
        // The paper name is only recorded and does not set the size. A page with paper="A5" and no
        // width or height still gets 210 by 297, an upright A4 sheet, and landscape does not swap
        // the two.
        s.paper = paperFrom(m_xml.attributes().value(QLatin1String("paper")));
        s.landscape = m_xml.attributes().value(QLatin1String("orientation")) == u"landscape";
        s.width = real(QLatin1String("width"), 210);
        s.height = real(QLatin1String("height"), 297);
        s.marginLeft = real(QLatin1String("marginLeft"), 10);
        s.marginTop = real(QLatin1String("marginTop"), 10);
        s.marginRight = real(QLatin1String("marginRight"), 10);
        s.marginBottom = real(QLatin1String("marginBottom"), 10);
        if (s.width <= 0 || s.height <= 0 || s.printableWidth() <= 0 || s.printableHeight() <= 0)
            fail(QStringLiteral("اندازه صفحه یا حاشیه ها نادرست است"));
        while (m_error.isEmpty() && m_xml.readNextStartElement()) {
            if (m_xml.name() == u"Band")
                page.bands.push_back(readBand());
            else
                m_xml.skipCurrentElement();
        }
        return page;
    }

    Band readBand()
    {
        Band band;
        // An unknown kind is an error, with no fallback. The attribute can be read again for the
        // message because the stream is still on the Band tag.
        if (!bandKindFromName(str(QLatin1String("kind")), &band.kind))
            fail(QStringLiteral("نوع نوار «%1» شناخته نیست").arg(str(QLatin1String("kind"))));
        band.name = str(QLatin1String("name"));
        band.height = real(QLatin1String("height"), 10);
        // A height of zero is accepted.
        if (band.height < 0)
            fail(QStringLiteral("ارتفاع نوار «%1» منفی است").arg(band.name));
        band.dataset = str(QLatin1String("dataset"));
        band.condition = str(QLatin1String("condition"));
        band.startNewPage = flag(QLatin1String("startNewPage"), false);
        // Each child is taken for an object, so an unknown tag here reaches the error branch of
        // readObject, whereas under Page or the root it would be skipped.
        while (m_error.isEmpty() && m_xml.readNextStartElement())
            band.objects.push_back(readObject());
        return band;
    }

    // Needs o.name to be set already, as the message quotes it. Zero sizes are allowed. Line
    // objects do not come through here, because their width or height may be negative.
    void readBox(ReportObject &o)
    {
        o.rect = QRectF(real(QLatin1String("x"), 0), real(QLatin1String("y"), 0), real(QLatin1String("w"), 0),
                        real(QLatin1String("h"), 0));
        if (o.rect.width() < 0 || o.rect.height() < 0)
            fail(QStringLiteral("اندازه «%1» منفی است").arg(o.name));
    }

    // A memo's or a picture's frame.
    void readFrame(ReportObject &o)
    {
        // A missing attribute gives an empty string and therefore no sides; the width is read
        // either way.
        const QString f = str(QLatin1String("frame"));
        o.frame.left = f.contains(QLatin1Char('l'));
        o.frame.top = f.contains(QLatin1Char('t'));
        o.frame.right = f.contains(QLatin1Char('r'));
        o.frame.bottom = f.contains(QLatin1Char('b'));
        o.frame.widthPt = real(QLatin1String("frameWidth"), 0.5);
    }

    // Dispatches on the tag name. In each branch the attributes are read before readElementText or
    // skipCurrentElement, since those advance to the end tag, where the object's attributes are no
    // longer available.
    ReportObject readObject()
    {
        ReportObject o;
        const auto tag = m_xml.name().toString();
        o.name = str(QLatin1String("name"));
        if (tag == u"Memo") {
            o.kind = ObjectKind::Memo;
            readBox(o);
            // Testing hasAttribute keeps the family ReportObject starts with when the attribute is
            // absent; str() would replace it with an empty string. Colour and fill follow the same
            // pattern.
            if (m_xml.attributes().hasAttribute(QLatin1String("font")))
                o.fontFamily = str(QLatin1String("font"));
            o.fontSize = real(QLatin1String("size"), 11);
            if (o.fontSize <= 0)
                fail(QStringLiteral("اندازه قلم «%1» نادرست است").arg(o.name));
            o.bold = flag(QLatin1String("bold"), false);
            o.italic = flag(QLatin1String("italic"), false);
            if (m_xml.attributes().hasAttribute(QLatin1String("color")))
                o.color = QColor(str(QLatin1String("color")));
            if (m_xml.attributes().hasAttribute(QLatin1String("fill")))
                o.fill = QColor(str(QLatin1String("fill")));
            o.hAlign = hAlignFrom(m_xml.attributes().value(QLatin1String("align")));
            o.vAlign = vAlignFrom(m_xml.attributes().value(QLatin1String("valign")));
            o.rtl = flag(QLatin1String("rtl"), true);
            o.wordWrap = flag(QLatin1String("wrap"), true);
            o.stretch = flag(QLatin1String("stretch"), false);
            o.format = str(QLatin1String("format"));
            readFrame(o);
            // A child element inside the text makes readElementText raise a stream error, which
            // read() later reports through hasError.
            o.text = m_xml.readElementText();
        } else if (tag == u"Picture") {
            o.kind = ObjectKind::Picture;
            readBox(o);
            o.pictureFile = str(QLatin1String("file"));
            o.pictureField = str(QLatin1String("field"));
            o.keepAspect = flag(QLatin1String("keepAspect"), true);
            readFrame(o);
            // Empty content is valid and leaves o.image untouched; only non-empty data that cannot
            // be decoded as an image is an error.
            const QByteArray data = QByteArray::fromBase64(m_xml.readElementText().trimmed().toLatin1());
            if (!data.isEmpty() && !o.image.loadFromData(data))
                fail(QStringLiteral("تصویر «%1» خوانا نیست").arg(o.name));
        } else if (tag == u"Line") {
            o.kind = ObjectKind::Line;
            // The two points are the line's ends, not a normalised box. From x1=50 to x2=20 the
            // width is -30 and right() is still 20, so the direction survives when writeObject
            // stores left() and right().
            o.rect = QRectF(QPointF(real(QLatin1String("x1"), 0), real(QLatin1String("y1"), 0)),
                            QPointF(real(QLatin1String("x2"), 0), real(QLatin1String("y2"), 0)));
            o.lineWidthPt = real(QLatin1String("width"), 0.5);
            m_xml.skipCurrentElement();
        } else if (tag == u"Barcode") {
            o.kind = ObjectKind::Barcode;
            readBox(o);
            // A missing or unknown type is read as Code128.
            o.barcode = m_xml.attributes().value(QLatin1String("type")).compare(u"Code39", Qt::CaseInsensitive) == 0
                            ? BarcodeType::Code39
                            : BarcodeType::Code128;
            o.showText = flag(QLatin1String("showText"), true);
            o.text = m_xml.readElementText();
        } else {
            fail(QStringLiteral("شیء «%1» شناخته نیست").arg(tag));
            m_xml.skipCurrentElement();
        }
        return o;
    }

    QXmlStreamReader m_xml;
    // Empty means no error so far; the reading loops use it as their stop condition.
    QString m_error;
};

// When any() is false neither attribute is written, and reading back gives no sides and the
// default width of 0.5.
void writeFrame(QXmlStreamWriter &w, const FrameSides &frame)
{
    if (!frame.any())
        return;
    w.writeAttribute(QStringLiteral("frame"), frameCode(frame));
    w.writeAttribute(QStringLiteral("frameWidth"), num(frame.widthPt));
}

void writeBox(QXmlStreamWriter &w, const ReportObject &o)
{
    w.writeAttribute(QStringLiteral("x"), num(o.rect.x()));
    w.writeAttribute(QStringLiteral("y"), num(o.rect.y()));
    w.writeAttribute(QStringLiteral("w"), num(o.rect.width()));
    w.writeAttribute(QStringLiteral("h"), num(o.rect.height()));
}

// Flags equal to what readObject assumes are left out: bold is written only when set, rtl only
// when cleared. If a default changes in the reader it must change here too, or saved designs would
// come back different. Attributes have to precede writeCharacters, which closes the start tag.
void writeObject(QXmlStreamWriter &w, const ReportObject &o)
{
    switch (o.kind) {
    case ObjectKind::Memo:
        w.writeStartElement(QStringLiteral("Memo"));
        w.writeAttribute(QStringLiteral("name"), o.name);
        writeBox(w, o);
        w.writeAttribute(QStringLiteral("font"), o.fontFamily);
        w.writeAttribute(QStringLiteral("size"), num(o.fontSize));
        if (o.bold)
            w.writeAttribute(QStringLiteral("bold"), QStringLiteral("1"));
        if (o.italic)
            w.writeAttribute(QStringLiteral("italic"), QStringLiteral("1"));
        // Black is omitted, so a round trip needs ReportObject to start out black. HexArgb keeps
        // the alpha: red with alpha 128 becomes #80ff0000, a form QColor parses back.
        if (o.color != QColor(Qt::black))
            w.writeAttribute(QStringLiteral("color"), o.color.name(QColor::HexArgb));
        if (o.fill.isValid())
            w.writeAttribute(QStringLiteral("fill"), o.fill.name(QColor::HexArgb));
        w.writeAttribute(QStringLiteral("align"), QString::fromLatin1(hAlignName(o.hAlign)));
        w.writeAttribute(QStringLiteral("valign"), QString::fromLatin1(vAlignName(o.vAlign)));
        if (!o.rtl)
            w.writeAttribute(QStringLiteral("rtl"), QStringLiteral("0"));
        if (!o.wordWrap)
            w.writeAttribute(QStringLiteral("wrap"), QStringLiteral("0"));
        if (o.stretch)
            w.writeAttribute(QStringLiteral("stretch"), QStringLiteral("1"));
        if (!o.format.isEmpty())
            w.writeAttribute(QStringLiteral("format"), o.format);
        writeFrame(w, o.frame);
        w.writeCharacters(o.text);
        w.writeEndElement();
        break;
    case ObjectKind::Picture: {
        w.writeStartElement(QStringLiteral("Picture"));
        w.writeAttribute(QStringLiteral("name"), o.name);
        writeBox(w, o);
        if (!o.pictureFile.isEmpty())
            w.writeAttribute(QStringLiteral("file"), o.pictureFile);
        if (!o.pictureField.isEmpty())
            w.writeAttribute(QStringLiteral("field"), o.pictureField);
        if (!o.keepAspect)
            w.writeAttribute(QStringLiteral("keepAspect"), QStringLiteral("0"));
        writeFrame(w, o.frame);
        // The image is re-encoded as PNG, which is lossless, and base64 makes the bytes legal as
        // XML text. A null image writes no content, which the reader accepts.
        if (!o.image.isNull()) {
            QByteArray png;
            QBuffer buf(&png);
            buf.open(QIODevice::WriteOnly);
            o.image.save(&buf, "PNG");
            w.writeCharacters(QString::fromLatin1(png.toBase64()));
        }
        w.writeEndElement();
        break;
    }
    case ObjectKind::Line:
        w.writeStartElement(QStringLiteral("Line"));
        w.writeAttribute(QStringLiteral("name"), o.name);
        w.writeAttribute(QStringLiteral("x1"), num(o.rect.left()));
        w.writeAttribute(QStringLiteral("y1"), num(o.rect.top()));
        w.writeAttribute(QStringLiteral("x2"), num(o.rect.right()));
        w.writeAttribute(QStringLiteral("y2"), num(o.rect.bottom()));
        w.writeAttribute(QStringLiteral("width"), num(o.lineWidthPt));
        w.writeEndElement();
        break;
    case ObjectKind::Barcode:
        w.writeStartElement(QStringLiteral("Barcode"));
        w.writeAttribute(QStringLiteral("name"), o.name);
        writeBox(w, o);
        w.writeAttribute(QStringLiteral("type"),
                         o.barcode == BarcodeType::Code39 ? QStringLiteral("Code39") : QStringLiteral("Code128"));
        if (!o.showText)
            w.writeAttribute(QStringLiteral("showText"), QStringLiteral("0"));
        w.writeCharacters(o.text);
        w.writeEndElement();
        break;
    }
}

} // namespace

bool parseDesign(const QByteArray &xml, ReportDesign *out, QString *error)
{
    return Reader(xml).read(out, error);
}

// Stamps CurrentVersion on its output, so a design read from an older version is saved as the
// current one. Pages, bands and objects keep their container order.
QByteArray serializeDesign(const ReportDesign &design)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    // Indentation goes between elements only; an element holding characters keeps them unchanged,
    // which memo and barcode texts depend on.
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(1);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("VelnoraReport"));
    w.writeAttribute(QStringLiteral("version"), QString::number(ReportDesign::CurrentVersion));
    for (const auto &[name, value] : design.variables) {
        w.writeStartElement(QStringLiteral("Variable"));
        w.writeAttribute(QStringLiteral("name"), name);
        w.writeAttribute(QStringLiteral("value"), value);
        w.writeEndElement();
    }
    for (const auto &page : design.pages) {
        const PageSetup &s = page.setup;
        w.writeStartElement(QStringLiteral("Page"));
        w.writeAttribute(QStringLiteral("name"), page.name);
        w.writeAttribute(QStringLiteral("paper"), QString::fromLatin1(paperName(s.paper)));
        w.writeAttribute(QStringLiteral("orientation"),
                         s.landscape ? QStringLiteral("landscape") : QStringLiteral("portrait"));
        w.writeAttribute(QStringLiteral("width"), num(s.width));
        w.writeAttribute(QStringLiteral("height"), num(s.height));
        w.writeAttribute(QStringLiteral("marginLeft"), num(s.marginLeft));
        w.writeAttribute(QStringLiteral("marginTop"), num(s.marginTop));
        w.writeAttribute(QStringLiteral("marginRight"), num(s.marginRight));
        w.writeAttribute(QStringLiteral("marginBottom"), num(s.marginBottom));
        for (const auto &band : page.bands) {
            w.writeStartElement(QStringLiteral("Band"));
            // The name has to be one that bandKindFromName accepts, since the reader refuses
            // unknown kinds.
            w.writeAttribute(QStringLiteral("kind"), bandKindName(band.kind));
            w.writeAttribute(QStringLiteral("name"), band.name);
            w.writeAttribute(QStringLiteral("height"), num(band.height));
            if (!band.dataset.isEmpty())
                w.writeAttribute(QStringLiteral("dataset"), band.dataset);
            if (!band.condition.isEmpty())
                w.writeAttribute(QStringLiteral("condition"), band.condition);
            if (band.startNewPage)
                w.writeAttribute(QStringLiteral("startNewPage"), QStringLiteral("1"));
            for (const auto &obj : band.objects)
                writeObject(w, obj);
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

bool loadDesignFile(const QString &path, ReportDesign *out, QString *error)
{
    const QString shown = QDir::toNativeSeparators(path);
    QFile f(path);
    // Tested before opening, so that a missing path or a directory is reported as not found and
    // not as unreadable.
    if (!QFileInfo(path).isFile()) {
        *error = QStringLiteral("فایل طرح گزارش پیدا نشد:\n%1").arg(shown);
        return false;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("فایل طرح گزارش خوانده نشد:\n%1\n%2").arg(shown, f.errorString());
        return false;
    }
    // The parser knows nothing of the path, so its message is collected separately and embedded in
    // one that names the file.
    QString why;
    if (!parseDesign(f.readAll(), out, &why)) {
        *error = QStringLiteral("فایل طرح گزارش خراب است:\n%1\n%2").arg(shown, why);
        return false;
    }
    return true;
}

bool saveDesignFile(const QString &path, const ReportDesign &design, QString *error)
{
    // The result is not checked here: if the folder could not be created, the open below fails and
    // reports it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile f(path);
    // The conditions run in order and stop at the first failure. QSaveFile writes to a temporary
    // file that commit() puts in place of the target, so returning before a successful commit
    // discards the new data.
    if (!f.open(QIODevice::WriteOnly) || f.write(serializeDesign(design)) < 0 || !f.commit()) {
        *error =
            QStringLiteral("فایل طرح گزارش ذخیره نشد:\n%1\n%2").arg(QDir::toNativeSeparators(path), f.errorString());
        return false;
    }
    return true;
}

} // namespace rpt
