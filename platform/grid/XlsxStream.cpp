/*
 * Builds a one-sheet .xlsx package by hand, appending sheet XML to m_block and passing it to m_zip
 * as it grows. The constructor adds the fixed parts, the first cell within the limits writes the
 * sheet's opening, and startCell() then moves m_row and m_column forward for both write methods.
 * close() ends the sheet and adds the styles last, so format() may hand out new styles while rows
 * are being written. Widths and the frozen row stand ahead of the rows in the XML, so they must be
 * set before the first cell.
 */
#include "platform/grid/XlsxStream.h"

#include <charconv>

namespace {

constexpr int kMaxRows = 1048576; // the sheet format's limits
constexpr int kMaxColumns = 16384;
constexpr int kMaxCellText = 32767;
constexpr size_t kBlock = 1 << 20; // sheet XML handed to the compressing thread at a time

constexpr char kHead[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
constexpr char kRelationships[] = "http://schemas.openxmlformats.org/package/2006/relationships";
constexpr char kDocument[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr char kMain[] = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

// The overrides name the parts that the constructor, startSheet() and close() add to the zip; an
// entry renamed there has to be renamed here too.
std::string contentTypes()
{
    const std::string office = "application/vnd.openxmlformats-officedocument.spreadsheetml.";
    return std::string(kHead) +
           "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
           "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
           "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
           "<Override PartName=\"/xl/workbook.xml\" ContentType=\"" +
           office + "sheet.main+xml\"/><Override PartName=\"/xl/worksheets/sheet1.xml\" ContentType=\"" + office +
           "worksheet+xml\"/><Override PartName=\"/xl/styles.xml\" ContentType=\"" + office + "styles+xml\"/></Types>";
}

std::string relationship(const char *id, const std::string &type, const char *target)
{
    return std::string("<Relationship Id=\"") + id + "\" Type=\"" + type + "\" Target=\"" + target + "\"/>";
}

std::string packageRelationships()
{
    return std::string(kHead) + "<Relationships xmlns=\"" + kRelationships + "\">" +
           relationship("rId1", std::string(kDocument) + "/officeDocument", "xl/workbook.xml") + "</Relationships>";
}

// Targets count from xl/, the workbook's own folder, while packageRelationships() counts from the
// root of the zip. rId1 is also the sheet's r:id in workbook(), so the two must stay the same.
std::string workbookRelationships()
{
    return std::string(kHead) + "<Relationships xmlns=\"" + kRelationships + "\">" +
           relationship("rId1", std::string(kDocument) + "/worksheet", "worksheets/sheet1.xml") +
           relationship("rId2", std::string(kDocument) + "/styles", "styles.xml") + "</Relationships>";
}

std::string workbook()
{
    return std::string(kHead) + "<workbook xmlns=\"" + kMain + "\" xmlns:r=\"" + kDocument +
           "\"><bookViews><workbookView/></bookViews><sheets><sheet name=\"Sheet1\" sheetId=\"1\" "
           "r:id=\"rId1\"/></sheets></workbook>";
}

// The text as UTF-8 with what XML reserves escaped, and control characters as the sheet
// format writes them (_x000D_); tab and line feed stay.
void appendText(std::string &out, QStringView text)
{
    // Room for the worst case is made once and trimmed at the end, so the loop writes through a
    // bare pointer with no bounds checks. The 7 is a control character's _x000D_; an escaped
    // ampersand takes 5 bytes, and UTF-8 at most 3 for one unit or 4 for a pair.
    const size_t at = out.size();
    out.resize(at + size_t(text.size()) * 7); // the longest any one unit becomes
    char *p = out.data() + at;
    const char16_t *s = text.utf16();
    const char16_t *end = s + text.size();
    static const char hex[] = "0123456789ABCDEF";
    while (s < end) {
        char32_t c = *s++;
        if (c < 0x80) {
            if (c == '&') {
                p = std::copy_n("&amp;", 5, p);
            } else if (c == '<') {
                p = std::copy_n("&lt;", 4, p);
            } else if (c == '>') {
                p = std::copy_n("&gt;", 4, p);
            } else if (c < 0x20 && c != '\t' && c != '\n') {
                p = std::copy_n("_x00", 4, p);
                *p++ = hex[c >> 4];
                *p++ = hex[c & 0xF];
                *p++ = '_';
            } else {
                *p++ = char(c);
            }
            continue;
        }
        // s < end is tested first, so a high half at the very end of the text does not read beyond
        // it. The pair D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
        if (c >= 0xD800 && c < 0xDC00 && s < end && *s >= 0xDC00 && *s < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (*s++ - 0xDC00);
        else if (c >= 0xD800 && c < 0xE000)
            c = 0xFFFD; // half a pair, as from a text cut at the cell's limit
        // The branches write all but the last byte, which has the same form for two, three and
        // four bytes and follows them. 0x1F600 comes out as F0 9F 98 80.
        if (c < 0x800) {
            *p++ = char(0xC0 | (c >> 6));
        } else if (c < 0x10000) {
            *p++ = char(0xE0 | (c >> 12));
            *p++ = char(0x80 | ((c >> 6) & 0x3F));
        } else {
            *p++ = char(0xF0 | (c >> 18));
            *p++ = char(0x80 | ((c >> 12) & 0x3F));
            *p++ = char(0x80 | ((c >> 6) & 0x3F));
        }
        *p++ = char(0x80 | (c & 0x3F));
    }
    out.resize(size_t(p - out.data()));
}

void appendInt(std::string &out, long long value)
{
    // Enough for any 64-bit value: a sign and 19 digits.
    char digits[24];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// As printf's "%.16G" writes it, whatever the locale.
void appendNumber(std::string &out, double value)
{
    char digits[40];
    char *end = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 16).ptr;
    // to_chars writes a small e in the exponent: 1e20 comes out as 1e+20 and becomes 1E+20 here.
    for (char *p = digits; p < end; ++p)
        if (*p >= 'a' && *p <= 'z')
            *p = char(*p - 'a' + 'A');
    out.append(digits, end);
}

std::string columnLetters(int column)
{
    std::string letters;
    // The letters have no zero digit, hence n - 1 in both places. Column 27 starts with n = 28,
    // which gives B; then n = 27 / 26 = 1 puts A in front, making AB.
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        letters.insert(letters.begin(), char('A' + (n - 1) % 26));
    return letters;
}

bool isSpace(char16_t c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

} // namespace

XlsxStream::XlsxStream(const QString &path) : m_zip(path)
{
    if (!isOpen())
        return;
    m_zip.add("[Content_Types].xml", contentTypes());
    m_zip.add("_rels/.rels", packageRelationships());
    m_zip.add("xl/workbook.xml", workbook());
    m_zip.add("xl/_rels/workbook.xml.rels", workbookRelationships());
    // The size is checked only between rows, so a block passes kBlock by up to a row; the extra
    // quarter usually spares a reallocation.
    m_block.reserve(kBlock + kBlock / 4);
}

XlsxStream::~XlsxStream()
{
    close();
}

int XlsxStream::format(const QString &numberPattern, bool bold)
{
    if (numberPattern.isEmpty() && !bold)
        return 0;
    // The same pattern and weight give the same key, and so the same index again. The index is one
    // more than the place in the list because styles() puts the plain style at 0.
    const QString key = (bold ? QStringLiteral("b") : QStringLiteral("n")) + numberPattern;
    qsizetype at = m_formats.indexOf(key);
    if (at < 0) {
        at = m_formats.size();
        m_formats.append(key);
    }
    return int(at) + 1;
}

void XlsxStream::setColumnPixels(int column, int pixels)
{
    if (m_started || column < 0 || column >= kMaxColumns)
        return;
    // Columns skipped over get -1, which startSheet() reads as no width set. Setting only column 3
    // leaves -1 in columns 0 to 2.
    if (size_t(column) >= m_pixels.size())
        m_pixels.resize(size_t(column) + 1, -1);
    m_pixels[size_t(column)] = pixels;
}

void XlsxStream::startSheet()
{
    // From here on setColumnPixels() is ignored, as the widths are about to be written.
    m_started = true;
    m_zip.begin("xl/worksheets/sheet1.xml");
    m_block += kHead;
    for (const char *part : {"<worksheet xmlns=\"", kMain, "\" xmlns:r=\"", kDocument, "\">"})
        m_block += part;
    m_block += "<sheetViews><sheetView rightToLeft=\"1\" tabSelected=\"1\" workbookViewId=\"0\">";
    if (m_frozen)
        m_block += "<pane ySplit=\"1\" topLeftCell=\"A2\" activePane=\"bottomLeft\" state=\"frozen\"/>"
                   "<selection pane=\"bottomLeft\"/>";
    m_block += "</sheetView></sheetViews><sheetFormatPr defaultRowHeight=\"15\"/>";
    bool anyWidth = false;
    for (size_t c = 0; c < m_pixels.size(); ++c) {
        if (m_pixels[c] < 0)
            continue;
        // Opened at the first width found, since the format does not allow an empty cols element.
        if (!anyWidth)
            m_block += "<cols>";
        anyWidth = true;
        // Pixels to character widths as Excel counts them: 7 pixels a digit, in 1/256ths.
        const double width = int(m_pixels[c] * 256 / 7) / 256.0;
        m_block += "<col min=\"";
        appendInt(m_block, static_cast<long long>(c) + 1);
        m_block += "\" max=\"";
        appendInt(m_block, static_cast<long long>(c) + 1);
        m_block += "\" width=\"";
        // For 100 pixels, 25600 / 7 is cut to 3657, and 3657 / 256 gives 14.28515625.
        appendNumber(m_block, width);
        m_block += "\" customWidth=\"1\"/>";
    }
    if (anyWidth)
        m_block += "</cols>";
    m_block += "<sheetData>";
}

// Moves to the cell and writes its tag up to where the value goes. On true the caller must add the
// value and close the cell; on false it must append nothing. `type` begins with the quote that
// ends the last attribute, so row 0, column 2, format 1 gives r="C1" s="1" whether a number or a
// text follows.
bool XlsxStream::startCell(int row, int column, int format, const char *type)
{
    if (m_closed || !isOpen() || row < 0 || row >= kMaxRows || column < 0 || column >= kMaxColumns)
        return false;
    if (!m_started)
        startSheet();
    // m_row starts at -1, so the first cell passes. A second write to the same cell is refused as
    // well, and the first value stays.
    if (row < m_row || (row == m_row && column <= m_column))
        return false; // out of order: the sheet's rows must ascend
    if (row != m_row) {
        if (m_row >= 0)
            m_block += "</row>";
        // With the last row closed and the next not yet opened, blocks handed over here end
        // between rows, and the size is looked at once a row rather than once a cell.
        flushBlock(false);
        m_block += "<row r=\"";
        appendInt(m_block, row + 1);
        m_block += "\">";
        m_row = row;
    }
    m_column = column;
    // Fills in the names up to this column, so later rows only look them up.
    while (m_letters.size() <= size_t(column))
        m_letters.push_back(columnLetters(int(m_letters.size())));
    m_block += "<c r=\"";
    m_block += m_letters[size_t(column)];
    appendInt(m_block, row + 1);
    if (format > 0) {
        m_block += "\" s=\"";
        appendInt(m_block, format);
    }
    m_block += type;
    return true;
}

void XlsxStream::writeNumber(int row, int column, double value, int format)
{
    if (!startCell(row, column, format, "\"><v>"))
        return;
    appendNumber(m_block, value);
    m_block += "</v></c>";
}

void XlsxStream::writeText(int row, int column, QStringView text, int format)
{
    if (text.isEmpty())
        return;
    // Cut before the ends are examined, because the cut can leave a space as the last character.
    text = text.left(kMaxCellText);
    // Spaces at either end are kept only when the text says so.
    const bool keepSpaces = isSpace(text.front().unicode()) || isSpace(text.back().unicode());
    if (!startCell(row, column, format,
                   keepSpaces ? "\" t=\"inlineStr\"><is><t xml:space=\"preserve\">" : "\" t=\"inlineStr\"><is><t>"))
        return;
    appendText(m_block, text);
    m_block += "</t></is></c>";
}

void XlsxStream::flushBlock(bool always)
{
    if (m_block.size() < kBlock && !always)
        return;
    m_zip.write(std::move(m_block));
    // A moved-from string has no defined content, so a new one takes its place before anything is
    // appended. After the last block no room is reserved, as no more rows come.
    m_block = std::string();
    if (!always)
        m_block.reserve(kBlock + kBlock / 4);
}

std::string XlsxStream::styles() const
{
    std::string numbers;
    std::string cells = "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>";
    int patterns = 0;
    // One xf is made for each key in list order, so its position is the index format() gave out.
    // The keys n#,##0, b and b0.00 get number formats 164, 0 and 165 and become styles 1, 2 and 3.
    for (const QString &key : m_formats) {
        const bool bold = key.startsWith(QLatin1Char('b'));
        int id = 0;
        if (key.size() > 1) {
            id = 164 + patterns++; // the first number the format leaves for a file's own patterns
            numbers += "<numFmt numFmtId=\"" + std::to_string(id) + "\" formatCode=\"";
            // The pattern stands inside an attribute, so its double quotes must be escaped too,
            // which toHtmlEscaped() does.
            numbers += key.mid(1).toHtmlEscaped().toStdString();
            numbers += "\"/>";
        }
        cells += "<xf numFmtId=\"" + std::to_string(id) + "\" fontId=\"" + (bold ? "1" : "0") +
                 "\" fillId=\"0\" borderId=\"0\" xfId=\"0\"" + (id ? " applyNumberFormat=\"1\"" : "") +
                 (bold ? " applyFont=\"1\"" : "") + "/>";
    }
    std::string out = std::string(kHead) + "<styleSheet xmlns=\"" + kMain + "\">";
    if (patterns > 0)
        out += "<numFmts count=\"" + std::to_string(patterns) + "\">" + numbers + "</numFmts>";
    out += "<fonts count=\"2\"><font><sz val=\"11\"/><name val=\"Calibri\"/><family val=\"2\"/></font>"
           "<font><b/><sz val=\"11\"/><name val=\"Calibri\"/><family val=\"2\"/></font></fonts>"
           "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
           "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
           "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
           "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>";
    // One more than the keys, for the plain style at the front.
    out += "<cellXfs count=\"" + std::to_string(m_formats.size() + 1) + "\">" + cells + "</cellXfs>";
    out += "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles></styleSheet>";
    return out;
}

QString XlsxStream::close()
{
    if (m_closed)
        return QString();
    // Set before any work, so the destructor's call after an explicit close() returns at once and
    // later cells are refused.
    m_closed = true;
    // The file was never opened, and finish() gives back the message kept from that.
    if (!isOpen())
        return m_zip.finish();
    // When no cell was written the sheet's opening is still due; the result is a sheet with no
    // rows.
    if (!m_started)
        startSheet();
    if (m_row >= 0)
        m_block += "</row>";
    m_block += "</sheetData><pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" "
               "footer=\"0.3\"/></worksheet>";
    // The rest goes out whatever its size. The sheet's entry must end before the styles are added,
    // since the zip takes one entry at a time, and finish() comes last because its directory lists
    // them all.
    flushBlock(true);
    m_zip.end();
    m_zip.add("xl/styles.xml", styles());
    return m_zip.finish();
}
