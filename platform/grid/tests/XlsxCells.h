/*
 * Unpacks single entries of the workbook with an outside program and parses them as XML: first the
 * table of shared strings, then the sheet, whose cells may point into that table. A cell without a
 * value or an inline text gets no key in the result.
 */
#pragma once

// Reads the cells of the first sheet of an .xlsx file (a zip) through `unzip -p`.

#include <QHash>
#include <QProcess>
#include <QStringList>
#include <QXmlStreamReader>

namespace xlsxtest {

inline QByteArray entry(const QString &file, const QString &name)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, name});
    // Waits ten seconds at most. A missing entry gives no output, which the parser in cells() ends
    // on at once, leaving an empty result.
    unzip.waitForFinished(10000);
    return unzip.readAllStandardOutput();
}

// Cell reference ("B3") -> shown text (shared and inline strings resolved, numbers as written).
inline QHash<QString, QString> cells(const QString &file)
{
    QStringList shared;
    QXmlStreamReader strings(entry(file, QStringLiteral("xl/sharedStrings.xml")));
    QString current;
    while (!strings.atEnd()) {
        strings.readNext();
        // One si may hold several t pieces, which are joined. It is added at its end tag even when
        // empty, so positions in the list match the indexes cells use.
        if (strings.isStartElement() && strings.name() == QLatin1String("si"))
            current.clear();
        else if (strings.isStartElement() && strings.name() == QLatin1String("t"))
            current += strings.readElementText();
        else if (strings.isEndElement() && strings.name() == QLatin1String("si"))
            shared.append(current);
    }
    QHash<QString, QString> out;
    QXmlStreamReader sheet(entry(file, QStringLiteral("xl/worksheets/sheet1.xml")));
    QString ref;
    QString type;
    while (!sheet.atEnd()) {
        sheet.readNext();
        if (sheet.isStartElement() && sheet.name() == QLatin1String("c")) {
            ref = sheet.attributes().value(QLatin1String("r")).toString();
            type = sheet.attributes().value(QLatin1String("t")).toString();
        } else if (sheet.isStartElement() && sheet.name() == QLatin1String("v")) {
            const QString v = sheet.readElementText();
            // For type "s" the value is an index: "2" means the third shared string.
            out.insert(ref, type == QLatin1String("s") ? shared.value(v.toInt()) : v);
        } else if (sheet.isStartElement() && sheet.name() == QLatin1String("t") && type == QLatin1String("inlineStr")) {
            out[ref] += sheet.readElementText();
        }
    }
    return out;
}

} // namespace xlsxtest
