#pragma once
// The column kinds of the program's lists, each with an optional footer (a sum, a row count or a
// text). Field names and captions are taken as written, literals included.
//
//   m_grid = new ListGrid({dateColumn("Date", "تاریخ", 85),
//                          moneyColumn("Amount", "مبلغ", 110, FooterKind::Sum)}, "Id", this);

#include "foundation/text/FoundationNamespace.h"
#include "platform/grid/GridTypes.h"

#include <QAnyStringView>

namespace foundation {

// An amount in rials, shown "#,##0".
GridColumn moneyColumn(QAnyStringView field, QAnyStringView caption, int width, FooterKind footer = FooterKind::None);
// A number of things (goods, persons), shown as stored.
GridColumn countColumn(QAnyStringView field, QAnyStringView caption, int width, FooterKind footer = FooterKind::None);
// A date stored "yyyy/mm/dd" in Latin digits: sorted as stored, so the column's index serves a
// sorted page.
GridColumn dateColumn(QAnyStringView field, QAnyStringView caption, int width, FooterKind footer = FooterKind::None);

} // namespace foundation
