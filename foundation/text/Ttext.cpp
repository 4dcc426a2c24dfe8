/*
 * Stateless string helpers that take positions counted from 1 and work on Qt strings counted from
 * 0, so the shift by one happens inside each positional helper and 0 is free to mean "not found".
 * DeleteStr, InsertStr and StrToArray change an argument in place; the others return a new value.
 * StringBrackToLines cuts a text into its existing lines and hands them one by one to wrapLine,
 * which does the actual wrapping.
 */
#include "foundation/text/Ttext.h"
#include "foundation/text/FoundationNamespace.h"

#include <QRegularExpression>

namespace foundation {

namespace {

bool isWrapBreak(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'-';
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// Needs maxCol above 0: a cut then lies after start, so start moves forward on each round and the
// loop ends. "one two three four" at 9 cuts at the blanks at 7 and 13, giving "one two", "three"
// and "four".
QString wrapLine(const QString &line, int maxCol)
{
    QStringList pieces;
    qsizetype start = 0;
    while (line.size() - start > maxCol) {
        // The last break that keeps the piece within maxCol, else the first one after it.
        qsizetype cut = -1;
        // The break character counts towards maxCol, because a hyphen stays in the piece:
        // "well-known" at 6 finds the hyphen at index 4 and yields "well-".
        for (qsizetype i = start + maxCol - 1; i > start; --i) {
            if (isWrapBreak(line.at(i))) {
                cut = i;
                break;
            }
        }
        if (cut < 0) {
            for (qsizetype i = start + maxCol; i < line.size() && cut < 0; ++i) {
                if (isWrapBreak(line.at(i)))
                    cut = i;
            }
        }
        if (cut < 0)
            break;
        qsizetype end = cut + 1;
        while (end > start && isBlank(line.at(end - 1)))
            --end;
        pieces << line.mid(start, end - start);
        start = cut + 1;
        // Blanks after a cut are skipped, so the next piece starts with a visible character and a
        // run of blanks makes no extra lines.
        while (start < line.size() && isBlank(line.at(start)))
            ++start;
    }
    if (start < line.size() || pieces.isEmpty())
        pieces << line.mid(start);
    return pieces.join(QStringLiteral("\r\n"));
}

} // namespace

bool Ttext::CheckTextInStr(const QString &Text, const QString &Str)
{
    // QString::contains reports true for an empty needle, hence the separate test.
    return !Text.isEmpty() && Str.contains(Text, Qt::CaseSensitive);
}

int Ttext::LengthStr(const QString &S)
{
    return int(S.size());
}

QString Ttext::ReplaceStr(const QString &S, const QString &OldStr, const QString &NewStr)
{
    if (OldStr.isEmpty())
        return S;
    return QString(S).replace(OldStr, NewStr, Qt::CaseSensitive);
}

bool Ttext::isNumeric(const QString &S)
{
    bool ok = false;
    S.toLongLong(&ok, 10);
    return ok;
}

bool Ttext::CompareStr(const QString &S1, const QString &S2)
{
    return S1 == S2;
}

QString Ttext::ConcatStr(const QString &S1, const QString &S2)
{
    return S1 + S2;
}

void Ttext::DeleteStr(QString &S, int Index, int Count)
{
    // Only the start has to lie inside the text; QString::remove itself stops at the end when
    // Count reaches too far.
    if (Index < 1 || Index > S.size() || Count <= 0)
        return;
    S.remove(Index - 1, Count);
}

void Ttext::InsertStr(const QString &Source, QString &S, int Index)
{
    // Without the upper bound QString::insert would pad the gap with blanks.
    S.insert(qBound(qsizetype(0), qsizetype(Index) - 1, S.size()), Source);
}

int Ttext::PosStr(const QString &Str, const QString &Source)
{
    return PosStrStartFrom(Str, Source, 1);
}

int Ttext::PosStrStartFrom(const QString &Str, const QString &Source, int StartFrom)
{
    if (Str.isEmpty() || StartFrom < 1 || StartFrom > Source.size())
        return 0;
    // indexOf gives -1 for no match, which the added 1 turns into 0.
    return int(Source.indexOf(Str, StartFrom - 1, Qt::CaseSensitive)) + 1;
}

bool Ttext::CheckCharInStr(const QString &Delimiters, const QString &S, int Index)
{
    return Index >= 1 && Index <= S.size() && Delimiters.contains(S.at(Index - 1));
}

int Ttext::LastCharPosInStr(const QString &Delimiters, const QString &S)
{
    for (qsizetype i = S.size() - 1; i >= 0; --i) {
        if (Delimiters.contains(S.at(i)))
            return int(i) + 1;
    }
    return 0;
}

QString Ttext::RepeatString(const QString &AText, int ACount)
{
    return ACount > 0 ? AText.repeated(ACount) : QString();
}

QString Ttext::RepeatChar(QChar C, int Length)
{
    return Length > 0 ? QString(Length, C) : QString();
}

QString Ttext::ReverseStr(const QString &AString)
{
    // Surrogate pairs stay in order so characters outside the basic plane survive.
    QString reversed;
    reversed.reserve(AString.size());
    for (qsizetype i = AString.size() - 1; i >= 0; --i) {
        // Read backwards, the low half of a pair comes first; both halves are appended in their
        // old order and the extra step skips the high one.
        if (i > 0 && AString.at(i).isLowSurrogate() && AString.at(i - 1).isHighSurrogate()) {
            reversed += AString.at(i - 1);
            reversed += AString.at(i);
            --i;
        } else {
            reversed += AString.at(i);
        }
    }
    return reversed;
}

QString Ttext::LowerCaseStr(const QString &S)
{
    QString result = S;
    for (QChar &c : result) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    }
    return result;
}

QString Ttext::UpperCaseStr(const QString &S)
{
    QString result = S;
    for (QChar &c : result) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    }
    return result;
}

QString Ttext::SetLineBreaksStandard(const QString &S)
{
    QString result;
    result.reserve(S.size());
    for (qsizetype i = 0; i < S.size(); ++i) {
        const QChar c = S.at(i);
        if (c == u'\r' || c == u'\n') {
            result += QStringLiteral("\r\n");
            // Only CR followed by LF is taken as one break; LF followed by CR counts as two.
            if (c == u'\r' && i + 1 < S.size() && S.at(i + 1) == u'\n')
                ++i;
        } else {
            result += c;
        }
    }
    return result;
}

QString Ttext::StringBrackToLines(const QString &StrLine, int MaxCol)
{
    // Returned as it is, with its own line breaks; wrapLine could not index from a negative width.
    if (MaxCol <= 0)
        return StrLine;
    // CR LF stands first among the alternatives, or the pair would split twice and leave an empty
    // line between.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = StrLine.split(lineBreak);
    for (QString &line : lines)
        line = wrapLine(line, MaxCol);
    return lines.join(QStringLiteral("\r\n"));
}

int Ttext::StrToArray(const QString &Separators, const QString &Content, QStringList &Strings)
{
    int added = 0;
    QString piece;
    auto flush = [&] {
        if (!piece.isEmpty()) {
            Strings << piece;
            ++added;
        }
        piece.clear();
    };
    for (const QChar c : Content) {
        // Two separators in a row flush an empty piece, which adds nothing. Blanks inside or at
        // the end of a piece are kept.
        if (Separators.contains(c) || c == u'\r' || c == u'\n')
            flush();
        else if (!(piece.isEmpty() && c == u' '))
            piece += c;
    }
    // The last piece has no separator after it, so it is stored here.
    flush();
    return added;
}

} // namespace foundation
