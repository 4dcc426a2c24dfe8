#pragma once
// One SMS line's provider account and sender number, routing each operation to the client of
// the line's provider (none for ArdinData: no request, an empty or "error" answer). Shows the
// provider's refusals and the failures through TLib::Message; inside an SmsNoticeScope each
// text is shown once, so a batch does not repeat the same box for every row.

#include "messaging/data/FoundationNamespaces.h"
#include "messaging/sms/SmsProviderClient.h"

#include <QSet>
#include <QString>
#include <QStringList>

namespace messaging {

class Tsms
{
public:
    // Throws std::invalid_argument when Number or Dargah is not a whole number.
    static Tsms create(const QString &UserName, const QString &pass, const QString &Number, const QString &Dargah,
                       TSamaneh Samaneh);

    QString UserName;
    QString Password;
    qint64 Number = 0;
    int Dargah = 0;
    TSamaneh Samaneh = TSamaneh::SMSMelli;

    // The credit; "-1" when the provider cannot tell (a refusal is shown, a failure is not).
    QString CheckMojody() const;
    // The credit's answer as it came, nothing shown: why the provider could not tell is in it.
    SmsAnswer credit() const { return client().getData(UserName, Password); }
    // "وضعیت : " + status, the provider's own text (not shown), or empty after a shown failure.
    QString CheckState(qint64 SMSid) const;
    QStringList CheckStateList(const QStringList &SMSidList) const;
    // The first message reference, or "error".
    QString Send(const QString &Girandeh, const QString &Matn, int year, int month, int day, int hour,
                 int minutes) const;
    QStringList SendtoList(const QStringList &GirandehList, const QString &Matn, int year, int month, int day, int hour,
                           int minutes) const;
    // One answer per recipient ("13" sent, "error" left out); empty on failure.
    QStringList SendListToList(const QStringList &GirandehList, const QStringList &MatnList,
                               const QStringList &NumberList, const QStringList &FlashList, int year, int month,
                               int day, int hour, int minutes) const;

    // The same sends with what happened spelled out (refusals and failures already shown).
    SmsAnswer sendOne(const QString &girandeh, const QString &matn) const;
    SmsAnswer sendMany(const QStringList &girandeh, const QStringList &matn) const;

private:
    SmsProviderClient client() const { return SmsProviderClient::forProvider(Samaneh); }
    QString number() const { return QString::number(Number); }
};

// While one exists, each text Tsms shows is shown once.
class SmsNoticeScope
{
public:
    SmsNoticeScope();
    ~SmsNoticeScope();
    SmsNoticeScope(const SmsNoticeScope &) = delete;
    SmsNoticeScope &operator=(const SmsNoticeScope &) = delete;

    // Shows `text` (TLib::Message, error) unless empty or already shown in the open scope.
    static void show(const QString &text);

private:
    QSet<QString> m_shown;
    SmsNoticeScope *m_outer = nullptr;
};

} // namespace messaging
