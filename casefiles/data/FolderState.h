#pragma once
// The case-file state codes the lists filter by, and the one condition each stands for:
//   1 active (Active 1), 0 inactive (Active 0 and Hazf 0), 2 deleted (Hazf 1), -1 all.
// A case file is never removed from the table; deletion only sets Hazf.

#include "casefiles/data/FoundationNamespaces.h"

#include <QString>

namespace casefiles {

namespace FolderState {

inline constexpr int Active = 1;
inline constexpr int Inactive = 0;
inline constexpr int Deleted = 2;
inline constexpr int All = -1;

// The SQL condition of a state code on table Folder, its columns qualified by `alias` when
// given (a plain identifier; std::invalid_argument otherwise). An unknown code selects nothing.
QString condition(int stateCode, const QString &alias = {});

} // namespace FolderState

} // namespace casefiles
