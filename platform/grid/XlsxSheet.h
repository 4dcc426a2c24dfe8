#pragma once
// One right-to-left sheet written through libxlsxwriter: what the report's and the lists'
// spreadsheet exports share.

#include <QHash>
#include <QString>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

class XlsxSheet
{
public:
    // Cells go in any order, kept in memory until close() (a long list streams through
    // XlsxStream instead). isOpen() tells whether the file could be made.
    explicit XlsxSheet(const QString &path);
    ~XlsxSheet(); // writes the file when close() was not called
    XlsxSheet(const XlsxSheet &) = delete;
    XlsxSheet &operator=(const XlsxSheet &) = delete;

    bool isOpen() const { return m_book != nullptr; }
    lxw_worksheet *sheet() const { return m_sheet; }

    // A cell format showing numbers by `numberPattern` ("#,##0"); made once for each
    // pattern. Plain cells (no pattern) need none: nullptr.
    lxw_format *format(const QString &numberPattern);
    void writeNumber(int row, int column, double value, lxw_format *format = nullptr);
    // Text beyond what one cell holds is cut; empty text writes nothing.
    void writeText(int row, int column, const QString &text, lxw_format *format = nullptr);

    // Writes the file; the library's message on failure, else an empty text.
    QString close();

private:
    lxw_workbook *m_book = nullptr;
    lxw_worksheet *m_sheet = nullptr;
    QHash<QString, lxw_format *> m_formats; // by pattern
};
