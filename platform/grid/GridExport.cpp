// DBGrid::exportToXlsx: the grid's rows as a spreadsheet, streamed to the file.
#include "platform/grid/DBGrid.h"

#include "platform/grid/XlsxStream.h"

#include <QHeaderView>
#include <QTableView>

namespace {

// Picks the cell's type from the value: numbers and booleans go out as numbers, a text becomes a
// number only when `numberFormatted` is set and it parses, and the rest is written as text.
void writeCell(XlsxStream &sheet, int row, int column, const QVariant &value, int format, bool numberFormatted)
{
    // An empty value writes no cell at all, so its format is not applied either.
    if (value.isNull() || !value.isValid())
        return;
    // A text is read as a number only under a number format: most cells skip the parse.
    double number = 0;
    if (isNumericVariant(value) || value.typeId() == QMetaType::Bool)
        sheet.writeNumber(row, column, value.toDouble(), format);
    else if (numberFormatted && readNumber(value, &number))
        sheet.writeNumber(row, column, number, format);
    else if (value.typeId() == QMetaType::QString) // most cells: read in place, not copied
        sheet.writeText(row, column, *static_cast<const QString *>(value.constData()), format);
    else
        sheet.writeText(row, column, value.toString(), format);
}

} // namespace

bool DBGrid::exportToXlsx(const QString &path, QString *error) const
{
    const auto fail = [error](const QString &message) {
        if (error)
            *error = message;
        return false;
    };
    // The model is held by a QPointer and may be gone before the grid.
    if (!m_model || !m_source)
        return fail(QStringLiteral("The grid shows no list."));
    XlsxStream sheet(path);
    if (!sheet.isOpen())
        return fail(sheet.close());
    const int bold = sheet.format(QString(), true);

    // From here `i` is the place in the sheet and `c` the model's column number; the format lists
    // go by `i`.
    const QList<int> columns = visibleColumns();
    const QHeaderView *header = m_view->horizontalHeader();
    QList<int> cellFormats;
    QList<int> footerFormats;
    QList<bool> numberFormatted; // looked up once: the cell loop runs rows x columns times
    for (int i = 0; i < columns.size(); ++i) {
        const int c = columns.at(i);
        const GridColumn *info = columnInfo(c);
        const QString pattern = info ? info->format : QString();
        cellFormats.append(sheet.format(pattern));
        // Without a format a text such as "0012" stays text and keeps its leading zeros.
        numberFormatted.append(!pattern.isEmpty());
        footerFormats.append(sheet.format(pattern, true));
        sheet.setColumnPixels(i, header->sectionSize(c));
    }
    sheet.freezeTopRow();
    for (int i = 0; i < columns.size(); ++i)
        sheet.writeText(0, i, m_model->headerData(columns.at(i), Qt::Horizontal, Qt::DisplayRole).toString(), bold);

    int written = 0;
    const QVariant none;
    // `values` is indexed by model column, not by place in `columns`: GridFilterProxy fills in
    // every column whatever list it is given.
    m_source->visitRows(
        [&](int row, const QVariantList &values) {
            for (int i = 0; i < columns.size(); ++i) {
                const int c = columns.at(i);
                writeCell(sheet, row + 1, i, c < values.size() ? values.at(c) : none, cellFormats.at(i),
                          numberFormatted.at(i));
            }
            written = row + 1;
            return true;
        },
        columns);

    // Titles take row 0, so three rows fill 1 to 3 and the footer goes on 4; an empty list puts it
    // on 1.
    const int footerRow = written + 1;
    for (int i = 0; i < columns.size(); ++i) {
        const GridColumn *info = columnInfo(columns.at(i));
        if (!info)
            continue;
        switch (info->footer) {
        case FooterKind::Sum:
            // Passing true lets a sum that arrives as text be written as a number, even in a
            // column without a format.
            writeCell(sheet, footerRow, i, m_source->columnSum(columns.at(i)), footerFormats.at(i), true);
            break;
        case FooterKind::Count:
            sheet.writeNumber(footerRow, i, written, bold);
            break;
        case FooterKind::Text:
            writeCell(sheet, footerRow, i, info->footerText, bold, false);
            break;
        case FooterKind::None:
            break;
        }
    }
    // An error from closing also makes the export fail, though every row was handed over by then.
    const QString closeError = sheet.close();
    return closeError.isEmpty() || fail(closeError);
}
