#pragma once
// Password storage: libsodium crypto_pwhash_str hashes (salted, slow). Nothing else is stored.

#include "foundation/text/FoundationNamespace.h"

#include <QString>

namespace foundation {

namespace Passwords {

// The hash text to store in Users.Password (empty only if libsodium fails).
QString hashPassword(const QString &plain);
// Test processes hash at the cheapest cost libsodium allows, so a loaded machine runs them in
// time; the program never calls this and keeps the interactive cost. false restores it.
void useCheapestCostForTests(bool cheapest = true);
// True when plain matches the stored hash. A stored value that is not a hash never matches.
bool verifyPassword(const QString &hash, const QString &plain);

} // namespace Passwords

} // namespace foundation
