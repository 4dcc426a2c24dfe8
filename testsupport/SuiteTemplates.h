#pragma once
// The migrated template databases that the tests of one folder share during a suite run: made
// by the folder's CTest fixture test before its tests and dropped by the fixture's cleanup.
// CTest names their folder in VELNORA_TEST_TEMPLATES; TestDatabase copies them from there, and a
// test run without them (no variable, or nothing made) migrates templates of its own.
// Both are run by the folder's test program ("--make-templates", "--drop-templates").

struct SuiteTemplates
{
    // Makes the SQLite template and, when VELNORA_TEST_PG is set, the PostgreSQL one (first
    // dropping what an earlier run left). 0 on success.
    static int make(int argc, char **argv);
    // Drops the PostgreSQL template and deletes the files. 0 on success.
    static int drop(int argc, char **argv);
};
