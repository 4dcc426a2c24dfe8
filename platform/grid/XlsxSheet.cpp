/*
 * Wraps one libxlsxwriter workbook: the constructor makes it with a single sheet, the write
 * methods fill cells, and close() saves it. When the workbook cannot be made, m_book and m_sheet
 * stay null and the other methods do nothing.
 */
#include "platform/grid/XlsxSheet.h"

#include <QFile>

#include <xlsxwriter.h>

namespace {

constexpr int kMaxCellText = 32767; // the sheet format's limit for one cell

} // namespace

XlsxSheet::XlsxSheet(const QString &path)
{
    m_book = workbook_new(QFile::encodeName(path).constData());
    if (!m_book)
        return;
    m_sheet = workbook_add_worksheet(m_book, nullptr);
    worksheet_right_to_left(m_sheet);
}

XlsxSheet::~XlsxSheet()
{
    close();
}

lxw_format *XlsxSheet::format(const QString &numberPattern)
{
    if (!m_book || numberPattern.isEmpty())
        return nullptr;
    // The lookup inserts nullptr for a new pattern, and the reference puts the format made below
    // straight into the table.
    lxw_format *&made = m_formats[numberPattern];
    if (!made) {
        made = workbook_add_format(m_book);
        format_set_num_format(made, numberPattern.toUtf8().constData());
    }
    return made;
}

void XlsxSheet::writeNumber(int row, int column, double value, lxw_format *format)
{
    if (m_sheet)
        worksheet_write_number(m_sheet, lxw_row_t(row), lxw_col_t(column), value, format);
}

void XlsxSheet::writeText(int row, int column, const QString &text, lxw_format *format)
{
    if (!m_sheet || text.isEmpty())
        return;
    const QByteArray utf8 = text.left(kMaxCellText).toUtf8();
    worksheet_write_string(m_sheet, lxw_row_t(row), lxw_col_t(column), utf8.constData(), format);
}

QString XlsxSheet::close()
{
    if (!m_book)
        return QString();
    // workbook_close() frees the workbook with its sheet and formats, even on failure, so no
    // pointer to them may be kept.
    const lxw_error result = workbook_close(m_book);
    m_book = nullptr;
    m_sheet = nullptr;
    m_formats.clear();
    return result == LXW_NO_ERROR ? QString() : QString::fromUtf8(lxw_strerror(result));
}
