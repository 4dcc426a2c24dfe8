#pragma once
// The charity's share of an expense statement's cash line, proposed from the invoice and the case
// file's participation percentage, and which edition's statements are in force. Pure functions on
// 64-bit amounts.

#include "money/data/FoundationNamespaces.h"

#include <QString>
#include <optional>

namespace money::ExpenseShares {

// The Zelto edition: the organisation's short name is exactly "dorvalin" or "zelto".
bool isZeltoEdition(const QString &organisationShortName);

// Ordinary line: invoice × percent / 100, rounded (halves away from zero) to 1,000 when the
// invoice's last four digits are "5000", else to 10,000; 10,000 less when that passes the
// invoice. No invoice proposes 0; no percentage proposes nothing.
std::optional<qint64> proposeShare(std::optional<qint64> invoice, std::optional<int> percent);

// Zelto line: invoice × percent / 100 cut down to a multiple of 10,000.
std::optional<qint64> proposeZeltoShare(std::optional<qint64> invoice, std::optional<int> percent);

// The percentage a stored line shows: share × 100 / invoice, halves to the even neighbour;
// nothing when the invoice is 0 or empty.
std::optional<int> percentOf(qint64 share, std::optional<qint64> invoice);

} // namespace money::ExpenseShares
