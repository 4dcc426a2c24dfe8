#pragma once
// The text-message service other libraries call: may the user request messages, and queue one
// message for an object (case file, person, voucher) to its case file's mobile. Queued rows wait
// for approval in the outbox; nothing here talks to a provider. Uses the program's connection.

#include <QList>
#include <QString>

class Tprojehsms
{
public:
    // True when the logged-in user has a permission row on an active line.
    static bool checkLinesSecurity();

    // Queues one waiting message; the new key, or -1 when the object's case file has no mobile
    // of 10 or 11 digits. Placeholders stay as written. Database errors are thrown.
    static qint64 Requestsms(const QString &text, const QString &partName, const QString &objectName, qint64 objectId,
                             qint64 line, int sendYear, int sendMonth, int sendDay, int sendHour, int sendMinute);

    // The number a message goes to: 11 digits as they are, 10 digits after a leading "0";
    // "error" for anything else.
    static QString checkmobile(const QString &mobile);
};
