/*
 * Routes each text-message operation to the client chosen by Samaneh and reduces its SmsAnswer to
 * the string or list the caller expects. Problems pass through SmsNoticeScope::show, which asks
 * the innermost open scope whether the text was already shown. Open scopes form a stack: a static
 * pointer holds the newest and m_outer links to the one before, so they must be destroyed in
 * reverse order of creation.
 */
#include "messaging/sms/Tsms.h"

#include "foundation/ui/lib/TLibUi.h"
#include "messaging/data/FoundationNamespaces.h"

#include <stdexcept>

namespace messaging {

namespace {

SmsNoticeScope *&currentScope()
{
    static SmsNoticeScope *scope = nullptr;
    return scope;
}

// A refusal shows the provider's text; a failure its reason; nothing configured, the missing
// address.
void showProblem(const SmsAnswer &a)
{
    if (!a.ok())
        SmsNoticeScope::show(a.text);
}

} // namespace

SmsNoticeScope::SmsNoticeScope() : m_outer(currentScope())
{
    currentScope() = this;
}

SmsNoticeScope::~SmsNoticeScope()
{
    currentScope() = m_outer;
}

void SmsNoticeScope::show(const QString &text)
{
    if (text.isEmpty())
        return;
    // Only the innermost scope is asked, so a text shown in an outer scope appears again inside a
    // nested one. With no scope open, every call shows its box.
    if (SmsNoticeScope *s = currentScope()) {
        if (s->m_shown.contains(text))
            return;
        s->m_shown.insert(text);
    }
    TLib::Message(text, IMsgType::Error, IMsgButton::Ok);
}

Tsms Tsms::create(const QString &UserName, const QString &pass, const QString &Number, const QString &Dargah,
                  TSamaneh Samaneh)
{
    bool okNumber = false;
    bool okDargah = false;
    Tsms s;
    s.Number = Number.trimmed().toLongLong(&okNumber);
    s.Dargah = Dargah.trimmed().toInt(&okDargah);
    // An empty string fails the conversion too. " 3000 " passes as 3000 after trimming, "30a"
    // throws.
    if (!okNumber || !okDargah)
        throw std::invalid_argument("the line's number or gateway code is not a whole number");
    s.UserName = UserName;
    s.Password = pass;
    s.Samaneh = Samaneh;
    return s;
}

QString Tsms::CheckMojody() const
{
    const SmsAnswer a = client().getData(UserName, Password);
    if (a.kind == SmsAnswer::Kind::ProviderError)
        SmsNoticeScope::show(a.text);
    return a.ok() ? a.text : QStringLiteral("-1");
}

QString Tsms::CheckState(qint64 SMSid) const
{
    const SmsAnswer a = client().getStatus(UserName, Password, QString::number(SMSid));
    // A refusal is handed back as the status text, so showProblem below is reached only for the
    // remaining kinds.
    if (a.ok() || a.kind == SmsAnswer::Kind::ProviderError)
        return a.text;
    showProblem(a);
    return {};
}

QStringList Tsms::CheckStateList(const QStringList &SMSidList) const
{
    QStringList out;
    // Each id gives exactly one entry, empty after a failure, so results match the input by
    // position.
    for (const QString &id : SMSidList)
        out << CheckState(id.toLongLong());
    return out;
}

SmsAnswer Tsms::sendOne(const QString &girandeh, const QString &matn) const
{
    SmsAnswer a = client().sendSms_OneToMany(UserName, Password, number(), matn, {girandeh});
    showProblem(a);
    return a;
}

SmsAnswer Tsms::sendMany(const QStringList &girandeh, const QStringList &matn) const
{
    // The client takes the texts before the recipients, the reverse of this method. Both are
    // string lists, so a swap would still compile.
    SmsAnswer a = client().sendSms_ManyToMany(UserName, Password, number(), matn, girandeh);
    showProblem(a);
    return a;
}

QString Tsms::Send(const QString &Girandeh, const QString &Matn, int, int, int, int, int) const
{
    const SmsAnswer a = sendOne(Girandeh, Matn);
    return a.ok() && !a.values.isEmpty() ? a.values.first() : QStringLiteral("error");
}

QStringList Tsms::SendtoList(const QStringList &GirandehList, const QString &Matn, int, int, int, int, int) const
{
    const SmsAnswer a = client().sendSms_OneToMany(UserName, Password, number(), Matn, GirandehList);
    showProblem(a);
    return a.ok() ? a.values : QStringList();
}

QStringList Tsms::SendListToList(const QStringList &GirandehList, const QStringList &MatnList, const QStringList &,
                                 const QStringList &, int, int, int, int, int) const
{
    const SmsAnswer a = sendMany(GirandehList, MatnList);
    return a.ok() ? a.values : QStringList();
}

} // namespace messaging
