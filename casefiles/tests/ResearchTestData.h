/*
 * Adds the lookup rows that research and counselling records point to, then stores such records
 * one at a time. seedResearchWorld() goes first, because the default scholar 1 and advisor 1 are
 * rows it inserts. It calls seedRequestWorld() itself, so a test needs only this one call.
 */
#pragma once
// Shared by the research and counselling tests: the request world's households, two researchers,
// two counsellors and a home state.

#include "RequestTestData.h"

namespace casefiles {
}
using namespace casefiles;

inline RequestWorld seedResearchWorld(db::Database &d)
{
    const RequestWorld w = seedRequestWorld(d);
    d.exec(QStringLiteral("INSERT INTO Scholar (ScholarId, Name, Family) VALUES (1, ?, ?), (2, ?, ?)"),
           {QStringLiteral("رضا"), QStringLiteral("نوری"), QStringLiteral("سارا"), QStringLiteral("امینی")});
    d.exec(QStringLiteral("INSERT INTO Advisor (AdvisorId, Name, Family) VALUES (1, ?, ?), (2, ?, ?)"),
           {QStringLiteral("مینا"), QStringLiteral("رحیمی"), QStringLiteral("حسن"), QStringLiteral("کاظمی")});
    d.exec(QStringLiteral("INSERT INTO HomeState (HomeStateId, HomeState) VALUES (1, ?)"),
           {QStringLiteral("استیجاری")});
    return w;
}

inline void addResearch(db::Database &d, qint64 id, const QVariant &person, const QString &erja, const QString &date,
                        int scholar = 1)
{
    // Year follows the research date, not erja: with erja 1402/12/28 and date 1403/01/05 the row
    // gets 1403. SyncState is fixed at 1.
    d.exec(QStringLiteral("INSERT INTO Research (ResearchId, Person_Code, ScholarId, ErjaDate, ResearchDate, Year, "
                          "SyncState) VALUES (?, ?, ?, ?, ?, ?, 1)"),
           {id, person, scholar, erja, date, date.left(4).toInt()});
}

inline void addCouncil(db::Database &d, qint64 id, const QVariant &person, const QString &date, int advisor = 1)
{
    // No SyncState is given here, unlike in addResearch(), so the column is left to its default.
    d.exec(QStringLiteral("INSERT INTO Council (CouncilId, Person_Code, AdvisorId, CouncilDate, SickStatus, Year) "
                          "VALUES (?, ?, ?, ?, ?, ?)"),
           {id, person, advisor, date, QStringLiteral("اضطراب"), date.left(4).toInt()});
}
