#include "platform/report/render/Export.h"

#include "platform/grid/GridTypes.h"
#include "platform/grid/XlsxSheet.h"
#include "platform/report/engine/ReportEngine.h"
#include "platform/report/render/PdfText.h"
#include "platform/report/render/ReportPainter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGlyphRun>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRawFont>
#include <QRegularExpression>
#include <QSet>
#include <QTextLayout>
#include <xlsxwriter.h>

#include <cmath>
#include <map>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace rpt {
namespace {

QPageSize pageSizeOf(ReportEngine &engine, int i)
{
    return QPageSize(engine.pageSizeMm(i), QPageSize::Millimeter);
}

// Qt's PDF writer compresses every page through two fresh 10 MB buffers and a new zlib state.
// glibc hands blocks that large back to the system on every free and faults them in again on the
// next page, which costs more than drawing the page, the more so on a busy machine. Blocks up to
// 32 MB (the ceiling of the limits glibc raises by itself) are kept in the heap instead; what is
// left free when a document is written is handed back.
class LargeBlocksKept
{
public:
    LargeBlocksKept()
    {
#if defined(__GLIBC__)
        static const bool set = [] {
            constexpr int kKept = 32 * 1024 * 1024;
            mallopt(M_MMAP_THRESHOLD, kKept);
            mallopt(M_TRIM_THRESHOLD, 2 * kKept);
            return true;
        }();
        Q_UNUSED(set);
#endif
    }
    ~LargeBlocksKept()
    {
#if defined(__GLIBC__)
        malloc_trim(0);
#endif
    }
    LargeBlocksKept(const LargeBlocksKept &) = delete;
    LargeBlocksKept &operator=(const LargeBlocksKept &) = delete;
};

QString folderError(const QString &path)
{
    return QStringLiteral("پوشه «%1» وجود ندارد").arg(QDir::toNativeSeparators(QFileInfo(path).absolutePath()));
}

// The report's title as it is printed: on the first page, the memo of the report title band set
// in the largest type (the topmost of equals), leaving out memos that only show a value the
// program gives (the charity's name, the date). Empty when the first page has no such memo.
QString printedTitle(ReportEngine &engine)
{
    if (engine.pageCount() == 0)
        return {};
    static const QRegularExpression valueOnly(QStringLiteral("^\\s*\\[[^\\]]*\\]\\s*$"));
    const PreparedPage &page = engine.page(0);
    const ReportPage &design = engine.design().pages[size_t(page.designPage)];
    engine.enterPage(0);
    QString title;
    const ReportObject *chosen = nullptr;
    for (const PlacedBand &placed : page.bands) {
        const Band &band = design.bands[size_t(placed.band)];
        if (band.kind != BandKind::ReportTitle)
            continue;
        engine.enterBand(placed);
        for (const ReportObject &o : band.objects) {
            if (o.kind != ObjectKind::Memo || valueOnly.match(o.text).hasMatch())
                continue;
            if (chosen && (o.fontSize < chosen->fontSize ||
                           (o.fontSize == chosen->fontSize && o.rect.top() >= chosen->rect.top())))
                continue;
            bool failed = false;
            const QString text = engine.memoText(o, &failed).simplified();
            if (failed || text.isEmpty())
                continue;
            chosen = &o;
            title = text;
        }
    }
    return title;
}

// A font's PostScript name, from its naming table (name 6), as a PDF names its font.
QByteArray postScriptName(const QRawFont &font)
{
    const QByteArray table = font.fontTable("name");
    const auto u16 = [&](qsizetype at) {
        return at + 2 <= table.size() ? (uchar(table.at(at)) << 8 | uchar(table.at(at + 1))) : 0;
    };
    const int count = u16(2);
    const int strings = u16(4);
    for (int i = 0; i < count; ++i) {
        const qsizetype record = 6 + qsizetype(i) * 12;
        if (u16(record + 6) != 6)
            continue;
        const QByteArray raw = table.mid(strings + u16(record + 10), u16(record + 8));
        if (u16(record) == 1)
            return raw;  // Macintosh: single bytes
        QByteArray name; // Windows and Unicode: UTF-16, big-endian
        for (qsizetype k = 1; k < raw.size(); k += 2)
            name += raw.at(k);
        return name;
    }
    return {};
}

// The glyphs the witnessed texts were drawn with that their fonts' character maps do not name,
// by font, in the order first drawn, each with the letter it was drawn for and its advance.
UnnamedGlyphs unnamedGlyphs(const QList<std::pair<QFont, QString>> &texts)
{
    struct Face
    {
        QByteArray name;
        QRawFont design; // at the size of its units, so advances come in them
        QSet<quint32> named, seen;
    };
    QHash<QString, Face> faces;
    UnnamedGlyphs out;
    for (const auto &[font, text] : texts) {
        QTextLayout layout(text, font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        // The unnamed glyph drawn for the letter before, when it advances: a letter drawn without
        // advance over it (the alef of a lam-alef) is read as part of it.
        QByteArray lastFont;
        qsizetype last = -1;
        for (int c = 0; c < text.size(); ++c)
            for (const QGlyphRun &run : layout.glyphRuns(c, 1)) {
                const QRawFont raw = run.rawFont();
                const QString key = raw.familyName() + QLatin1Char('\n') + raw.styleName();
                auto face = faces.find(key);
                if (face == faces.end()) {
                    Face f{postScriptName(raw), raw, {}, {}};
                    f.design.setPixelSize(raw.unitsPerEm());
                    // Named glyphs are looked for among the letters a font draws Persian with: one
                    // named by a character elsewhere only makes the match fail, never go wrong.
                    QString letters;
                    for (const auto &[from, to] : {std::pair{0x20, 0x7E},
                                                   {0x0600, 0x06FF},
                                                   {0x0750, 0x077F},
                                                   {0x08A0, 0x08FF},
                                                   {0xFB50, 0xFDFF},
                                                   {0xFE70, 0xFEFF}})
                        for (int u = from; u <= to; ++u)
                            letters += QChar(char16_t(u));
                    for (quint32 g : raw.glyphIndexesForString(letters))
                        f.named.insert(g);
                    face = faces.insert(key, f);
                }
                for (const quint32 g : run.glyphIndexes()) {
                    if (face->named.contains(g)) {
                        last = -1;
                        continue;
                    }
                    QList<UnnamedGlyph> &glyphs = out[face->name];
                    if (face->seen.contains(g)) {
                        last = -1;
                        for (qsizetype k = 0; k < glyphs.size(); ++k)
                            if (glyphs.at(k).glyph == g && glyphs.at(k).width > 0)
                                last = k;
                        continue;
                    }
                    face->seen.insert(g);
                    const QList<QPointF> advance =
                        face->design.advancesForGlyphIndexes(QList<quint32>{g}, QRawFont::UseDesignMetrics);
                    const double em = std::max(1.0, face->design.unitsPerEm());
                    const int width = advance.isEmpty() ? 0 : int(std::lround(advance.first().x() * 1000 / em));
                    if (width == 0 && last >= 0 && lastFont == face->name) {
                        glyphs[last].text += text.at(c);
                        glyphs.append({g, 0, QString()});
                        last = -1;
                        continue;
                    }
                    glyphs.append({g, width, QString(text.at(c))});
                    last = width > 0 ? glyphs.size() - 1 : -1;
                    lastFont = face->name;
                }
            }
    }
    return out;
}

// Rewrites the written file so its text holds the letters as stored (see PdfText.h).
bool keepLetters(const QString &path, const UnnamedGlyphs &unnamed)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    QByteArray pdf = f.readAll();
    if (!lettersAsStored(pdf, unnamed))
        return true; // nothing to change, or not laid out as expected: the file stays as Qt wrote it
    return f.seek(0) && f.write(pdf) == pdf.size() && f.resize(pdf.size());
}

} // namespace

bool writePdf(ReportEngine &engine, const QString &path, QString *error)
{
    if (!QFileInfo(path).absoluteDir().exists()) {
        *error = folderError(path);
        return false;
    }
    const LargeBlocksKept kept;
    QPdfWriter writer(path);
    writer.setCreator(QStringLiteral("Velnora"));
    writer.setTitle(printedTitle(engine));
    writer.setResolution(600);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setPageSize(pageSizeOf(engine, 0));
    QPainter painter;
    if (!painter.begin(&writer)) {
        *error = QStringLiteral("فایل «%1» ساخته نشد").arg(QDir::toNativeSeparators(path));
        return false;
    }
    // Texts with a lam-alef, each once, in the order drawn (see LamAlefWitness).
    QList<std::pair<QFont, QString>> lamAlefs;
    QSet<QString> told;
    {
        const LamAlefWitness witness([&](const QFont &font, const QString &text) {
            const QString key = font.key() + QLatin1Char('\n') + text;
            if (!told.contains(key)) {
                told.insert(key);
                lamAlefs.append({font, text});
            }
        });
        for (int i = 0; i < engine.pageCount(); ++i) {
            if (i > 0) {
                writer.setPageSize(pageSizeOf(engine, i));
                writer.newPage();
            }
            engine.paintPage(i, painter);
        }
    }
    if (!painter.end() || !keepLetters(path, unnamedGlyphs(lamAlefs))) {
        *error = QStringLiteral("فایل «%1» نوشته نشد").arg(QDir::toNativeSeparators(path));
        return false;
    }
    return true;
}

void printPages(ReportEngine &engine, QPrinter &printer)
{
    printer.setFullPage(true);
    const int from = printer.fromPage() > 0 ? printer.fromPage() - 1 : 0;
    const int to = printer.toPage() > 0 ? std::min(printer.toPage(), engine.pageCount()) - 1 : engine.pageCount() - 1;
    if (from > to)
        return;
    // Copies the driver cannot make are printed one after the other.
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    printer.setPageSize(pageSizeOf(engine, from));
    const LargeBlocksKept kept; // a printer's pages go through the same PDF writer
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    bool first = true;
    for (int c = 0; c < copies; ++c)
        for (int i = from; i <= to; ++i) {
            if (!first) {
                printer.setPageSize(pageSizeOf(engine, i));
                printer.newPage();
            }
            first = false;
            engine.paintPage(i, painter);
        }
    painter.end();
}

QImage renderPageImage(ReportEngine &engine, int page, double dpi)
{
    const QSizeF mm = engine.pageSizeMm(page);
    QImage img(QSize(int(std::lround(mm.width() / 25.4 * dpi)), int(std::lround(mm.height() / 25.4 * dpi))),
               QImage::Format_RGB32);
    img.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    img.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    img.fill(Qt::white);
    QPainter painter(&img);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    engine.paintPage(page, painter);
    return img;
}

bool writeXlsx(ReportEngine &engine, const QString &path, QString *error)
{
    if (!QFileInfo(path).absoluteDir().exists()) {
        *error = folderError(path);
        return false;
    }
    XlsxSheet sheet(path);
    if (!sheet.isOpen()) {
        *error = QStringLiteral("فایل «%1» ساخته نشد").arg(QDir::toNativeSeparators(path));
        return false;
    }

    // Columns follow the memos' right edges, rightmost first (the sheet reads right to left).
    std::map<int, std::vector<double>> columnEdges; // design page -> right edges, descending
    auto columnOf = [&](int designPage, const QRectF &r) {
        auto &edges = columnEdges[designPage];
        if (edges.empty()) {
            for (const Band &b : engine.design().pages[size_t(designPage)].bands)
                for (const ReportObject &o : b.objects)
                    if (o.kind == ObjectKind::Memo)
                        edges.push_back(o.rect.right());
            std::sort(edges.begin(), edges.end(), std::greater<>());
            edges.erase(
                std::unique(edges.begin(), edges.end(), [](double a, double b) { return std::fabs(a - b) < 2; }),
                edges.end());
        }
        int best = 0;
        for (size_t c = 0; c < edges.size(); ++c)
            if (std::fabs(edges[c] - r.right()) < std::fabs(edges[size_t(best)] - r.right()))
                best = int(c);
        return lxw_col_t(best);
    };

    lxw_row_t row = 0;
    auto writeBand = [&](int designPage, const Band &band) {
        std::map<int, std::vector<const ReportObject *>> lines; // by top, in whole mm
        for (const ReportObject &o : band.objects)
            if (o.kind == ObjectKind::Memo)
                lines[int(std::lround(o.rect.top()))].push_back(&o);
        for (const auto &[top, memos] : lines) {
            std::map<lxw_col_t, QString> texts;
            for (const ReportObject *o : memos) {
                const lxw_col_t col = columnOf(designPage, o->rect);
                QVariant v;
                bool isNum = false;
                double number = 0;
                if (engine.memoValue(*o, &v) && !v.isNull()) {
                    if (v.typeId() != QMetaType::QString)
                        number = v.toDouble(&isNum);
                    else if (!o->format.isEmpty())
                        // A number held as text (SQLite's sums, a grid's text column) prints as a
                        // number under the memo's format: the sheet gets the number, not the
                        // formatted text with its direction marks.
                        isNum = readNumber(v, &number);
                }
                if (isNum && !texts.count(col)) {
                    sheet.writeNumber(int(row), int(col), number, sheet.format(o->format));
                    texts[col] = QString();
                    continue;
                }
                bool failed = false;
                QString &cell = texts[col];
                const QString t = engine.memoText(*o, &failed).trimmed();
                cell = cell.isEmpty() ? t : cell + QLatin1Char(' ') + t;
            }
            bool any = false;
            for (const auto &[col, text] : texts) {
                sheet.writeText(int(row), int(col), text);
                any = true;
            }
            if (any)
                ++row;
        }
    };

    for (int i = 0; i < engine.pageCount(); ++i) {
        const PreparedPage &pp = engine.page(i);
        const ReportPage &page = engine.design().pages[size_t(pp.designPage)];
        // The page header once per design page, below the report's title as on its first page;
        // no page footers: a sheet has no pages.
        engine.enterPage(i);
        bool headerDue = i == 0 || engine.page(i - 1).designPage != pp.designPage;
        auto writeHeader = [&] {
            headerDue = false;
            engine.enterPage(i);
            for (const Band &b : page.bands)
                if (b.kind == BandKind::PageHeader) {
                    writeBand(pp.designPage, b);
                    break;
                }
        };
        for (const PlacedBand &pb : pp.bands) {
            const Band &band = page.bands[size_t(pb.band)];
            if (headerDue && band.kind != BandKind::ReportTitle)
                writeHeader();
            engine.enterBand(pb);
            writeBand(pp.designPage, band);
        }
        if (headerDue)
            writeHeader();
    }
    for (const auto &[designPage, edges] : columnEdges) {
        for (size_t c = 0; c < edges.size(); ++c) {
            const double next = c + 1 < edges.size() ? edges[c + 1] : 0;
            worksheet_set_column(sheet.sheet(), lxw_col_t(c), lxw_col_t(c), std::max(6.0, (edges[c] - next) / 2.2),
                                 nullptr);
        }
    }
    const QString closeError = sheet.close();
    if (!closeError.isEmpty()) {
        *error = QStringLiteral("فایل «%1» نوشته نشد: %2").arg(QDir::toNativeSeparators(path), closeError);
        return false;
    }
    return true;
}

} // namespace rpt
