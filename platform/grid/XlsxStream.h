#pragma once
// One right-to-left sheet written straight into its .xlsx file, row after row: texts inline,
// the file compressed on a second thread while the rows are made. Memory stays flat however
// long the list. For cells in any order (and what more libxlsxwriter offers) see XlsxSheet.

#include "platform/grid/ZipStream.h"

#include <QStringList>
#include <QStringView>
#include <string>
#include <vector>

class XlsxStream
{
public:
    // isOpen() tells whether the file could be made.
    explicit XlsxStream(const QString &path);
    ~XlsxStream(); // writes the file when close() was not called
    XlsxStream(const XlsxStream &) = delete;
    XlsxStream &operator=(const XlsxStream &) = delete;

    bool isOpen() const { return m_zip.isOpen(); }

    // A cell style showing numbers by `numberPattern` ("#,##0"), bold or not; 0 is the plain one.
    int format(const QString &numberPattern, bool bold = false);
    // Before the first cell: a column's width as the grid shows it, and the top row kept in view.
    void setColumnPixels(int column, int pixels);
    void freezeTopRow() { m_frozen = true; }

    // Cells go row by row, each row left to right; cells outside the sheet's limits are left out.
    void writeNumber(int row, int column, double value, int format = 0);
    // Text beyond what one cell holds is cut; empty text writes nothing.
    void writeText(int row, int column, QStringView text, int format = 0);

    // Writes the file; what failed, else an empty text.
    QString close();

private:
    bool startCell(int row, int column, int format, const char *type);
    void startSheet();
    void flushBlock(bool always);
    std::string styles() const;

    ZipStream m_zip;
    std::string m_block; // sheet XML not yet handed to the zip
    bool m_started = false;
    bool m_closed = false;
    bool m_frozen = false;
    int m_row = -1;    // the open row
    int m_column = -1; // its last cell
    std::vector<int> m_pixels;
    std::vector<std::string> m_letters; // column names, made once
    QStringList m_formats;              // by style index - 1: "b" or "n", then the pattern
};
