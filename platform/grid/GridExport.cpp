// DBGrid::exportToXlsx: the grid's rows as a spreadsheet, through libxlsxwriter.
#include "platform/grid/DBGrid.h"

#include <QFile>
#include <QHash>
#include <QHeaderView>
#include <QTableView>

#include <xlsxwriter.h>

namespace {

constexpr int kMaxCellText = 32767;   // the sheet format's limit for one cell

void writeCell(lxw_worksheet* sheet, int row, int column, const QVariant& value, lxw_format* format,
               bool numberFormatted)
{
    if (value.isNull() || !value.isValid())
        return;
    double number = value.toDouble();
    const bool numeric = isNumericVariant(value) || value.typeId() == QMetaType::Bool
        || (numberFormatted && readNumber(value, &number));
    if (numeric) {
        worksheet_write_number(sheet, lxw_row_t(row), lxw_col_t(column), number, format);
        return;
    }
    const QString text = value.toString().left(kMaxCellText);
    if (text.isEmpty())
        return;
    worksheet_write_string(sheet, lxw_row_t(row), lxw_col_t(column), text.toUtf8().constData(), format);
}

} // namespace

bool DBGrid::exportToXlsx(const QString& path, QString* error) const
{
    const auto fail = [error](const QString& message) {
        if (error)
            *error = message;
        return false;
    };
    if (!m_model || !m_source)
        return fail(QStringLiteral("The grid shows no list."));
    const QByteArray fileName = QFile::encodeName(path);
    lxw_workbook* book = workbook_new(fileName.constData());
    if (!book)
        return fail(QStringLiteral("Cannot create ") + path);
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    worksheet_right_to_left(sheet);
    lxw_format* bold = workbook_add_format(book);
    format_set_bold(bold);

    const QList<int> columns = visibleColumns();
    const QHeaderView* header = m_view->horizontalHeader();
    QList<lxw_format*> cellFormats;
    QList<lxw_format*> footerFormats;
    for (int i = 0; i < columns.size(); ++i) {
        const int c = columns.at(i);
        const GridColumn* info = columnInfo(c);
        lxw_format* cell = nullptr;
        lxw_format* footer = bold;
        if (info && !info->format.isEmpty()) {
            const QByteArray pattern = info->format.toUtf8();
            cell = workbook_add_format(book);
            format_set_num_format(cell, pattern.constData());
            footer = workbook_add_format(book);
            format_set_num_format(footer, pattern.constData());
            format_set_bold(footer);
        }
        cellFormats.append(cell);
        footerFormats.append(footer);
        const QString caption = m_model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        worksheet_write_string(sheet, 0, lxw_col_t(i), caption.toUtf8().constData(), bold);
        worksheet_set_column_pixels(sheet, lxw_col_t(i), lxw_col_t(i), uint32_t(header->sectionSize(c)), nullptr);
    }

    int written = 0;
    m_source->visitRows([&](int row, const QVariantList& values) {
        for (int i = 0; i < columns.size(); ++i) {
            const GridColumn* info = columnInfo(columns.at(i));
            writeCell(sheet, row + 1, i, values.value(columns.at(i)), cellFormats.at(i),
                      info && !info->format.isEmpty());
        }
        written = row + 1;
        return true;
    });

    const int footerRow = written + 1;
    for (int i = 0; i < columns.size(); ++i) {
        const GridColumn* info = columnInfo(columns.at(i));
        if (!info)
            continue;
        switch (info->footer) {
        case FooterKind::Sum:
            writeCell(sheet, footerRow, i, m_source->columnSum(columns.at(i)), footerFormats.at(i), true);
            break;
        case FooterKind::Count:
            worksheet_write_number(sheet, lxw_row_t(footerRow), lxw_col_t(i), written, bold);
            break;
        case FooterKind::Text:
            writeCell(sheet, footerRow, i, info->footerText, bold, false);
            break;
        case FooterKind::None:
            break;
        }
    }
    worksheet_freeze_panes(sheet, 1, 0);

    const lxw_error result = workbook_close(book);
    if (result != LXW_NO_ERROR)
        return fail(QString::fromUtf8(lxw_strerror(result)));
    return true;
}
