#pragma once

#include "foundation/text/FoundationNamespace.h"

#include <QString>

namespace foundation {

// QStringList is declared by <QString>.

// Small text helpers of the helper library. Positions are 1-based, as the callers count.
class Ttext
{
public:
    Ttext() = delete;

    // True when Text occurs in Str (case-sensitive); false for an empty Text.
    static bool CheckTextInStr(const QString &Text, const QString &Str);
    // Number of UTF-16 code units.
    static int LengthStr(const QString &S);
    // Every occurrence replaced, left to right (case-sensitive); S unchanged for an empty
    // OldStr.
    static QString ReplaceStr(const QString &S, const QString &OldStr, const QString &NewStr);
    // True when S reads as a 64-bit signed integer; never raises.
    static bool isNumeric(const QString &S);
    static bool CompareStr(const QString &S1, const QString &S2);
    static QString ConcatStr(const QString &S1, const QString &S2);
    // Removes Count characters from Index on; out-of-range parts are ignored.
    static void DeleteStr(QString &S, int Index, int Count);
    // Inserts Source before Index (clamped to the text).
    static void InsertStr(const QString &Source, QString &S, int Index);
    // Position of the first Str in Source, 0 when absent.
    static int PosStr(const QString &Str, const QString &Source);
    static int PosStrStartFrom(const QString &Str, const QString &Source, int StartFrom);
    // Whether the character at Index is one of Delimiters.
    static bool CheckCharInStr(const QString &Delimiters, const QString &S, int Index);
    // Position of the last character of S that is one of Delimiters, 0 when none.
    static int LastCharPosInStr(const QString &Delimiters, const QString &S);
    static QString RepeatString(const QString &AText, int ACount);
    static QString RepeatChar(QChar C, int Length);
    static QString ReverseStr(const QString &AString);
    // Only A-Z / a-z change case.
    static QString LowerCaseStr(const QString &S);
    static QString UpperCaseStr(const QString &S);
    // Every CR, LF or CR LF becomes CR LF.
    static QString SetLineBreaksStandard(const QString &S);
    // Wraps at MaxCol columns with CR LF, breaking only after a blank, tab or hyphen (the
    // blanks at a break are dropped, a hyphen stays); a longer word is not broken.
    static QString StringBrackToLines(const QString &StrLine, int MaxCol);
    // Splits Content at any character of Separators (and at line breaks) into Strings
    // (appended), skipping blanks at the start of a piece and leaving out empty pieces;
    // returns the number of pieces added.
    static int StrToArray(const QString &Separators, const QString &Content, QStringList &Strings);
};

} // namespace foundation
