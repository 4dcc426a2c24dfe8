/*
 * Edits the ToUnicode maps inside a finished PDF held in memory, so that searching or copying its
 * text gives ordinary letters instead of shaped forms. lettersAsStored() reads the cross-reference
 * table, cuts the file into objects and, when unnamed glyphs are given, collects font names and
 * widths. Each object in use passes through rewritten(), which parses a map, changes its entries
 * and serialises it again, or returns nothing to keep the object's bytes. A new map may differ in
 * length, so a new table is written, and the caller's bytes are replaced only at the very end.
 */
#include "platform/report/render/PdfText.h"

#include <QList>
#include <QMap>
#include <QRegularExpression>
#include <QString>

#include <algorithm>

namespace rpt {
namespace {

bool isPresentationForm(char16_t c)
{
    return (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}

// The letters a presentation form is a form of; other characters (and the signs among the
// presentation forms, such as the rial sign) as they are.
QString letters(QChar c)
{
    // A font drawing the tab and the space with one glyph names it by the tab; text never draws
    // a tab.
    if (c == u'\t')
        return QStringLiteral(" ");
    if (!isPresentationForm(c.unicode()) || c.category() != QChar::Letter_Other)
        return QString(c);
    // The decomposition gives the base letters in reading order: U+FE91, an initial beh, becomes
    // U+0628, and U+FEFB, an isolated lam-alef, becomes U+0644 U+0627.
    switch (c.decompositionTag()) {
    case QChar::Initial:
    case QChar::Medial:
    case QChar::Final:
    case QChar::Isolated:
        return c.decomposition();
    default:
        return QString(c);
    }
}

// A ligature's letters, all written right to left. Readers spread a glyph's letters over its
// width from left to right and then read a right-to-left line from its right end, so a lam-alef
// mapped to lam, alef is read back as alef, lam: its letters are written in the order they stand
// on the line.
bool rightToLeft(const QString &text)
{
    // One character of another direction, such as a digit, a space or a combining mark, makes the
    // answer false, and the text then keeps its order.
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c.direction() == QChar::DirAL || c.direction() == QChar::DirR; });
}

QString fromHex(const QByteArray &hex)
{
    QString s;
    for (qsizetype i = 0; i + 4 <= hex.size(); i += 4)
        s += QChar(char16_t(hex.mid(i, 4).toUShort(nullptr, 16)));
    return s;
}

QByteArray toHex(const QString &s)
{
    QByteArray out;
    for (QChar c : s)
        out += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return out;
}

QByteArray glyphHex(uint glyph)
{
    return QByteArray::number(glyph, 16).rightJustified(4, '0').toUpper();
}

// The glyph-to-text entries of a ToUnicode CMap (its bfrange and bfchar blocks).
bool readMap(const QByteArray &cmap, QMap<uint, QString> *map)
{
    static const QRegularExpression blocks(QStringLiteral("begin(bfrange|bfchar)(.*?)end\\1"),
                                           QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression range(
        QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>\\s*(?:<([0-9A-Fa-f]*)>|\\[([^\\]]*)\\])"));
    static const QRegularExpression single(QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]*)>"));
    static const QRegularExpression hex(QStringLiteral("<([0-9A-Fa-f]*)>"));
    const QString text = QString::fromLatin1(cmap);
    for (auto b = blocks.globalMatch(text); b.hasNext();) {
        const auto block = b.next();
        const QString body = block.captured(2);
        if (block.captured(1) == QLatin1String("bfchar")) {
            for (auto m = single.globalMatch(body); m.hasNext();) {
                const auto e = m.next();
                map->insert(e.captured(1).toUInt(nullptr, 16), fromHex(e.captured(2).toLatin1()));
            }
            continue;
        }
        for (auto m = range.globalMatch(body); m.hasNext();) {
            const auto e = m.next();
            const uint from = e.captured(1).toUInt(nullptr, 16);
            const uint to = e.captured(2).toUInt(nullptr, 16);
            // Testing the order first keeps the unsigned difference from wrapping. A refused range
            // makes rewritten() leave the whole object as it is.
            if (to < from || to - from > 0xFFFF)
                return false;
            if (e.capturedLength(4) > 0 || e.captured(3).isNull()) {
                uint g = from;
                for (auto h = hex.globalMatch(e.captured(4)); h.hasNext() && g <= to; ++g)
                    map->insert(g, fromHex(h.next().captured(1).toLatin1()));
            } else {
                // Consecutive glyphs, the last code unit counting up with them.
                QString first = fromHex(e.captured(3).toLatin1());
                // A range from 3 to 5 starting at 0041 maps 3 to A, 4 to B and 5 to C. An empty
                // text adds no entries, so nameUnnamed() still sees those glyphs as bare.
                for (uint g = from; g <= to && !first.isEmpty(); ++g) {
                    map->insert(g, first);
                    first.back() = QChar(char16_t(first.back().unicode() + 1));
                }
            }
        }
    }
    return true;
}

QByteArray writeMap(const QMap<uint, QString> &map)
{
    QByteArray out = "/CIDInit /ProcSet findresource begin\n"
                     "12 dict begin\n"
                     "begincmap\n"
                     "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                     "/CMapName /Adobe-Identity-UCS def\n"
                     "/CMapType 2 def\n"
                     "1 begincodespacerange\n"
                     "<0000> <FFFF>\n"
                     "endcodespacerange\n";
    QList<uint> glyphs = map.keys();
    // A CMap block may hold at most 100 entries, so 250 glyphs go out as blocks of 100, 100 and
    // 50.
    for (qsizetype i = 0; i < glyphs.size(); i += 100) {
        const qsizetype n = std::min<qsizetype>(100, glyphs.size() - i);
        out += QByteArray::number(n) + " beginbfchar\n";
        for (qsizetype k = i; k < i + n; ++k)
            out += '<' + glyphHex(glyphs.at(k)) + "> <" + toHex(map.value(glyphs.at(k))) + ">\n";
        out += "endbfchar\n";
    }
    out += "endcmap\n"
           "CMapName currentdict /CMap defineresource pop\n"
           "end\n"
           "end\n";
    return out;
}

// A font's widths by glyph number (its /W array) and its PostScript name.
struct FontFacts
{
    QByteArray name;
    QMap<uint, int> widths;
};

QMap<uint, int> readWidths(const QByteArray &object)
{
    QMap<uint, int> widths;
    const qsizetype w = object.indexOf("/W [");
    if (w < 0)
        return widths;
    static const QRegularExpression token(QStringLiteral("\\[|\\]|-?\\d+(?:\\.\\d+)?"));
    QList<QString> tokens;
    int depth = 0;
    // The slice starts at the opening bracket, which takes the depth to 1; the scan stops when it
    // is back at 0, so numbers from later keys of the object are not read as widths.
    for (auto m = token.globalMatch(QString::fromLatin1(object.mid(w + 3))); m.hasNext();) {
        const QString t = m.next().captured(0);
        depth += t == QLatin1String("[") ? 1 : t == QLatin1String("]") ? -1 : 0;
        if (depth == 0)
            break;
        tokens << t;
    }
    // After the opening bracket: "first [w w ...]" or "first last w".
    for (qsizetype i = 1; i < tokens.size();) {
        // The list 3 [500 600] 10 12 250 gives 500 to glyph 3, 600 to glyph 4 and 250 to glyphs 10
        // to 12. Fractions are cut off, so 499.8 is kept as 499.
        const uint first = tokens.at(i).toUInt();
        if (i + 1 < tokens.size() && tokens.at(i + 1) == QLatin1String("[")) {
            uint g = first;
            for (i += 2; i < tokens.size() && tokens.at(i) != QLatin1String("]"); ++i)
                widths.insert(g++, int(tokens.at(i).toDouble()));
            ++i;
        } else if (i + 2 < tokens.size()) {
            for (uint g = first; g <= tokens.at(i + 1).toUInt() && g - first < 0xFFFF; ++g)
                widths.insert(g, int(tokens.at(i + 2).toDouble()));
            i += 3;
        } else {
            break;
        }
    }
    return widths;
}

// Gives -1 when the key or its reference is not found. Object numbers are not negative, so looking
// up -1 yields an empty object and a broken chain ends without a font name.
int referenced(const QByteArray &object, const char *key)
{
    const QRegularExpression ref(QStringLiteral("%1\\s*\\[?\\s*(\\d+) 0 R").arg(QLatin1String(key)));
    const auto m = ref.match(QString::fromLatin1(object));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The glyphs the map leaves without text given the unnamed glyphs' letters, when they match one
// for one in order and width.
bool nameUnnamed(QMap<uint, QString> &map, const FontFacts &font, const QList<UnnamedGlyph> &unnamed)
{
    QList<uint> bare;
    // Glyph 0 is the font's missing-glyph shape and takes no part. An entry that holds only U+0000
    // counts as no text.
    for (auto it = font.widths.cbegin(); it != font.widths.cend(); ++it)
        if (it.key() != 0 && map.value(it.key()).remove(QChar(u'\0')).isEmpty())
            bare << it.key();
    // Pairing is by position alone, so one glyph too many or too few would shift letters onto the
    // wrong glyphs; in that case nothing is named.
    if (bare.isEmpty() || bare.size() != unnamed.size())
        return false;
    // All widths are compared before the first insert, so a mismatch leaves the map untouched. The
    // tolerance of 1 absorbs the fractions that readWidths() cuts off.
    for (qsizetype i = 0; i < bare.size(); ++i)
        if (qAbs(font.widths.value(bare.at(i)) - unnamed.at(i).width) > 1)
            return false;
    for (qsizetype i = 0; i < bare.size(); ++i)
        if (!unnamed.at(i).text.isEmpty())
            map.insert(bare.at(i), unnamed.at(i).text);
    return true;
}

// A ToUnicode object with its map rewritten; empty when it needs no change or is not one.
QByteArray rewritten(const QByteArray &object, const FontFacts *font, const UnnamedGlyphs &unnamed)
{
    if (!object.contains("begincmap") || !object.contains("/CIDInit"))
        return {};
    static const QRegularExpression length(QStringLiteral("/Length (\\d+)\\s*>>\\s*stream\\r?\\n"));
    const auto m = length.match(QString::fromLatin1(object));
    if (!m.hasMatch())
        return {};
    // Latin-1 decoding makes one character of each byte, so positions in the match serve as byte
    // offsets into the object.
    const qsizetype start = m.capturedEnd(0);
    const qsizetype size = m.captured(1).toLongLong();
    if (start + size > object.size())
        return {};
    QMap<uint, QString> map;
    if (!readMap(object.mid(start, size), &map))
        return {};
    // Naming comes before the loop so that a lam-alef named here gets the same reversal as a
    // decomposed form.
    bool changed = font && unnamed.contains(font->name) && nameUnnamed(map, *font, unnamed.value(font->name));
    for (auto it = map.begin(); it != map.end(); ++it) {
        QString text;
        for (QChar c : std::as_const(it.value()))
            text += letters(c);
        // Nothing records that a text was turned before, so a file must go through only once: a
        // second pass would turn alef, lam back into lam, alef.
        if (text.size() > 1 && rightToLeft(text))
            std::reverse(text.begin(), text.end());
        if (text != it.value()) {
            it.value() = text;
            changed = true;
        }
    }
    if (!changed)
        return {};
    const QByteArray cmap = writeMap(map);
    // The length digits and the stream data are replaced while the bytes around them stay, so the
    // length matches the new map.
    return object.left(m.capturedStart(1)) + QByteArray::number(cmap.size()) +
           object.mid(m.capturedEnd(1), start - m.capturedEnd(1)) + cmap + object.mid(start + size);
}

struct XrefEntry
{
    qint64 offset = 0;
    QByteArray generation;
    bool used = false;
};

} // namespace

bool lettersAsStored(QByteArray &pdf, const UnnamedGlyphs &unnamed)
{
    const qsizetype startxref = pdf.lastIndexOf("startxref");
    if (startxref < 0)
        return false;
    bool ok = false;
    const qint64 xref = pdf.mid(startxref + 9, 24).trimmed().split('\n').value(0).trimmed().toLongLong(&ok);
    // Only a classic table is handled: a cross-reference stream begins with an object number
    // instead of the word xref and is refused.
    if (!ok || xref <= 0 || xref >= startxref || !pdf.mid(xref).startsWith("xref"))
        return false;
    const qsizetype trailer = pdf.indexOf("trailer", xref);
    if (trailer < 0 || trailer > startxref)
        return false;
    // The table: subsections of "first count" and their entries "offset generation n|f".
    const QList<QByteArray> lines = pdf.mid(xref + 4, trailer - xref - 4).split('\n');
    QList<XrefEntry> entries;
    qint64 next = -1;
    // A header such as 0 5 sets the next object number to 0, and each three-field line after it
    // fills one entry. Numbers skipped between subsections keep default entries and are written
    // out as free.
    for (const QByteArray &raw : lines) {
        const QList<QByteArray> f = raw.simplified().split(' ');
        if (f.size() == 2) {
            next = f.at(0).toLongLong();
            continue;
        }
        if (f.size() != 3 || next < 0)
            continue;
        if (entries.size() <= next)
            entries.resize(next + 1);
        entries[next] = {f.at(0).toLongLong(), f.at(1), f.at(2) == "n"};
        ++next;
    }
    // The objects in the order they stand in the file, each up to the next or the table.
    QList<qsizetype> order;
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (entries.at(i).used) {
            if (entries.at(i).offset <= 0 || entries.at(i).offset >= xref)
                return false;
            order << i;
        }
    if (order.isEmpty())
        return false;
    // Object numbers need not follow file order, and each slice ends where the next begins: with
    // offsets 15 and 120 and the table at 300, the slices are 15 to 119 and 120 to 299.
    std::sort(order.begin(), order.end(),
              [&](qsizetype a, qsizetype b) { return entries.at(a).offset < entries.at(b).offset; });
    QHash<qsizetype, QByteArray> objects;
    for (qsizetype k = 0; k < order.size(); ++k) {
        const qint64 from = entries.at(order.at(k)).offset;
        const qint64 to = k + 1 < order.size() ? entries.at(order.at(k + 1)).offset : xref;
        objects.insert(order.at(k), pdf.mid(from, to - from));
    }
    // Each ToUnicode map's font: its widths and PostScript name (after the subset's tag).
    QHash<qsizetype, FontFacts> fonts;
    if (!unnamed.isEmpty())
        for (auto it = objects.cbegin(); it != objects.cend(); ++it) {
            if (!it.value().contains("/Subtype /Type0"))
                continue;
            const QByteArray cid = objects.value(referenced(it.value(), "/DescendantFonts"));
            const QByteArray descriptor = objects.value(referenced(cid, "/FontDescriptor"));
            const qsizetype name = descriptor.indexOf("/FontName /");
            if (name < 0)
                continue;
            QByteArray ps = descriptor.mid(name + 11);
            ps = ps.left(ps.indexOf('\n')).trimmed();
            ps = ps.mid(ps.indexOf('+') + 1);
            // Keyed by the map's object number, so the rewriting loop can find the font from the
            // map; a font with no map lands under -1, which is never looked up.
            fonts.insert(referenced(it.value(), "/ToUnicode"), {ps, readWidths(cid)});
        }
    QByteArray out = pdf.left(entries.at(order.first()).offset);
    bool changed = false;
    for (qsizetype k = 0; k < order.size(); ++k) {
        const QByteArray &object = objects[order.at(k)];
        const auto font = fonts.constFind(order.at(k));
        const QByteArray fixed = rewritten(object, font == fonts.cend() ? nullptr : &font.value(), unnamed);
        // Taken before the object is appended, so it is the object's new start: a map that grew by
        // 40 bytes moves the objects after it by 40.
        entries[order.at(k)].offset = out.size();
        out += fixed.isEmpty() ? object : fixed;
        changed = changed || !fixed.isEmpty();
    }
    if (!changed)
        return false;
    const qint64 newXref = out.size();
    // One subsection from 0 covers all entries. An entry takes 20 bytes, as the format demands: 10
    // for the offset, a space, 5 for the generation, and 4 for the flag with its spaces and line
    // feed.
    out += "xref\n0 " + QByteArray::number(entries.size()) + '\n';
    for (const XrefEntry &e : std::as_const(entries))
        out += QByteArray::number(e.offset).rightJustified(10, '0') + ' ' +
               (e.generation.isEmpty() ? QByteArray("00000") : e.generation) + (e.used ? " n \n" : " f \n");
    out += pdf.mid(trailer, startxref - trailer);
    out += "startxref\n" + QByteArray::number(newXref) + "\n%%EOF\n";
    pdf = out;
    return true;
}

} // namespace rpt
