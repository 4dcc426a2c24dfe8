#pragma once
// Shared by the list tests: one database per engine, kept while the `_data()` rows of that engine
// run, so a table of every list does not build a database per row.

#include "testsupport/TestDatabase.h"

#include <memory>

namespace listtest {

inline std::unique_ptr<TestDatabase> &sharedDatabase()
{
    static std::unique_ptr<TestDatabase> tdb;
    return tdb;
}

inline TestDatabase &databaseFor(const QString &engine)
{
    static QString current;
    std::unique_ptr<TestDatabase> &tdb = sharedDatabase();
    if (!tdb || current != engine) {
        tdb.reset();
        tdb = std::make_unique<TestDatabase>(engine);
        current = engine;
    }
    return *tdb;
}

} // namespace listtest
