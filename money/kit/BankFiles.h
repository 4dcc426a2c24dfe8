#pragma once
// The banks' transfer files and their control lists, made from the deposit list's rows in the
// order shown: Bank Mellat (a header, fixed-width rows, no line end after the last) and Bank
// Melli (one line per row, each ending CR LF), both in Windows code page 1256. Every row is
// checked first; a file is written under a temporary name and renamed when complete, so an
// error leaves nothing behind.

#include "money/data/FoundationNamespaces.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace money {

struct DepositRow
{
    QString account; // BankNumber
    QString sheba;   // BankSheba, 24 digits without the country letters
    qint64 amount = 0;
    QString name;
    QString family;
    qint64 personCode = 0;
    QString natCode;
    QString folderId;
};

enum class Bank { Mellat, Melli };

struct RefusedRow
{
    QString folderId;
    QString name;    // name + " " + family
    QString problem; // what is wrong, in Persian
};

namespace BankFiles {

// Text in code page 1256 as Windows writes it: ی as 0xED, Persian and Arabic-Indic digits as
// ASCII digits, any other character outside the code page as "?".
QByteArray toAnsi(const QString &text);

// "FL" + yymmdd + ".PAY" and "Nik" + yymmdd + ".PAY" of a "yyyy/mm/dd" deposit date.
QString transferName(const QString &date);
QString controlName(const QString &date);

// Rows the bank would misread: a Mellat account of other than 1 to 10 digits, a Melli account of
// more than 24 digits or a Sheba of other than 24, an amount of other than 1 to 15 digits, a
// negative person code, a national code of other than up to 10 digits, a name or family with a
// line break, control character or bidi override (or, for Melli, a comma).
QList<RefusedRow> refused(Bank bank, const QList<DepositRow> &rows);
// The refusal of a Mellat list whose total does not fit the header's 15 digits; nullopt when it
// fits (and always for Melli, whose files have no header).
std::optional<QString> refusedTotal(Bank bank, const QList<DepositRow> &rows);

QByteArray transfer(Bank bank, const QList<DepositRow> &rows);
QByteArray control(Bank bank, const QList<DepositRow> &rows);

// The refused rows as a message: one line per row.
QString refusalText(const QList<RefusedRow> &rows);

// Writes both files of the bank into `folder`, replacing files of the same names. Returns an
// empty text when both are written; else the refused rows or the error, and nothing was left
// (neither file nor temporary; files of the same names already there stay as they were).
QString write(const QString &folder, Bank bank, const QString &date, const QList<DepositRow> &rows);

} // namespace BankFiles

} // namespace money
