#pragma once
// Barcodes encoded by libzint and drawn as vector bars, so PDFs stay sharp.

#include "platform/report/core/ReportDesign.h"

class QPainter;

namespace rpt {

// Draws the symbol into the device rectangle (bars, and the text below when asked).
// Returns false, with the reason, when the data cannot be encoded in that symbology.
bool drawBarcode(QPainter &painter, const QRectF &rect, BarcodeType type, const QString &data, bool showText,
                 QString *error);

} // namespace rpt
