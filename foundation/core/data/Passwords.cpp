/*
 * Turns a plain password into a libsodium hash string and checks a typed one against it. Both ways
 * encode the text as UTF-8 and pass ready() first. The cost switch affects new hashes alone,
 * because a stored string carries its own cost and salt.
 */
#include "foundation/core/data/Passwords.h"
#include "foundation/text/FoundationNamespace.h"

#include <sodium.h>

namespace foundation {

namespace Passwords {

namespace {
bool ready()
{
    // sodium_init() gives 1 when the library is already set up, so that counts as success; -1 is
    // kept as a failure.
    static const bool ok = sodium_init() >= 0;
    return ok;
}
bool g_cheapest = false;
} // namespace

void useCheapestCostForTests(bool cheapest)
{
    g_cheapest = cheapest;
}

QString hashPassword(const QString &plain)
{
    if (!ready())
        return {};
    const QByteArray utf8 = plain.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                          g_cheapest ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          g_cheapest ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return {};
    return QString::fromLatin1(out);
}

bool verifyPassword(const QString &hash, const QString &plain)
{
    if (!ready() || hash.isEmpty())
        return false;
    const QByteArray h = hash.toLatin1();
    // STRBYTES counts the closing NUL, so a longer text cannot be a hash.
    if (h.size() >= crypto_pwhash_STRBYTES)
        return false;
    const QByteArray utf8 = plain.toUtf8();
    return crypto_pwhash_str_verify(h.constData(), utf8.constData(), static_cast<unsigned long long>(utf8.size())) == 0;
}

} // namespace Passwords

} // namespace foundation
