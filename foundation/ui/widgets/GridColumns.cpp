/*
 * Builds the column descriptions through one helper, plain(), to which the money and date kinds
 * each add a single setting.
 */
#include "foundation/ui/widgets/GridColumns.h"

namespace foundation {

namespace {

GridColumn plain(QAnyStringView field, QAnyStringView caption, int width, FooterKind footer)
{
    GridColumn c(field.toString(), caption.toString(), width);
    c.footer = footer;
    return c;
}

} // namespace

GridColumn moneyColumn(QAnyStringView field, QAnyStringView caption, int width, FooterKind footer)
{
    GridColumn c = plain(field, caption, width, footer);
    c.format = QStringLiteral("#,##0");
    return c;
}

GridColumn countColumn(QAnyStringView field, QAnyStringView caption, int width, FooterKind footer)
{
    return plain(field, caption, width, footer);
}

GridColumn dateColumn(QAnyStringView field, QAnyStringView caption, int width, FooterKind footer)
{
    GridColumn c = plain(field, caption, width, footer);
    // Stored order is date order, as the year comes first and months and days are zero-padded:
    // "1402/09/30" sorts before "1402/10/01".
    c.plainOrder = true;
    return c;
}

} // namespace foundation
