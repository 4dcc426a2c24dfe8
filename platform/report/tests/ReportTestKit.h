#pragma once
// Shared by the report tests: external tools (pdftotext, pdfinfo, zbarimg), small models and
// stand-ins for the functions the program registers at start-up.

#include "platform/report/core/ReportFunctions.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTest>

namespace testkit {

inline QString runTool(const QString &program, const QStringList &args, int *exitCode = nullptr)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000))
        qWarning() << program << "did not finish";
    if (exitCode)
        *exitCode = p.exitCode();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Extracted text as the PDF holds it, without the direction marks pdftotext adds around
// right-to-left runs.
inline QString plainText(const QString &extracted)
{
    QString s = extracted;
    s.remove(QRegularExpression(QStringLiteral("[\\x{200E}\\x{200F}\\x{202A}-\\x{202E}\\x{2066}-\\x{2069}]")));
    return s;
}

// pdftotext rebuilds logical order from positions and places neutral characters (spaces,
// colons, dots) of right-to-left lines loosely; compare texts without them.
inline QString squeezed(const QString &s)
{
    QString out = plainText(s);
    out.remove(QRegularExpression(QStringLiteral("[\\s:.\\[\\]()\"×]")));
    return out;
}

inline bool containsText(const QString &extracted, const QString &expected)
{
    return squeezed(extracted).contains(squeezed(expected));
}

inline QString pdfText(const QString &path, bool layout = false)
{
    QStringList args;
    if (layout)
        args << QStringLiteral("-layout");
    args << path << QStringLiteral("-");
    return plainText(runTool(QStringLiteral("pdftotext"), args));
}

inline int pdfPages(const QString &path)
{
    const QString info = runTool(QStringLiteral("pdfinfo"), {path});
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The stand-ins' answers: a fixed day, and the digits of a number named one by one.
inline const QString solarToday = QStringLiteral("1403/05/10");
inline QString numberWords(qint64 n)
{
    static const QStringList names{QStringLiteral("صفر"), QStringLiteral("یک"),   QStringLiteral("دو"),
                                   QStringLiteral("سه"),  QStringLiteral("چهار"), QStringLiteral("پنج"),
                                   QStringLiteral("شش"),  QStringLiteral("هفت"),  QStringLiteral("هشت"),
                                   QStringLiteral("نه")};
    QStringList out;
    for (const QChar c : QString::number(n))
        out << (c.isDigit() ? names.at(c.digitValue()) : QString(c));
    return out.join(QLatin1Char(' '));
}

// The functions the program registers at start-up (from layers this one does not use).
inline void installHooks()
{
    rpt::registerFunction(QStringLiteral("SolarToday"), [](const QVariantList &) -> QVariant { return solarToday; });
    rpt::registerFunction(QStringLiteral("NumberToWords"), [](const QVariantList &a) -> QVariant {
        return a.isEmpty() ? QString() : numberWords(a[0].toLongLong());
    });
}

inline QStandardItemModel *makeModel(const QStringList &headers, const QList<QVariantList> &rows, QObject *parent)
{
    auto *m = new QStandardItemModel(int(rows.size()), int(headers.size()), parent);
    m->setHorizontalHeaderLabels(headers);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            m->setData(m->index(r, c), rows[r][c]);
    return m;
}

} // namespace testkit
