#pragma once
// A trigger refusing a write on either engine, standing in for any failure of the database:
// `when` as "BEFORE DELETE ON TSazman", the error carrying `words`. SQLite reports the refusal
// as a broken reference (a trigger's constraint), PostgreSQL as any other error.

#include "platform/db/Database.h"

#include <QString>

inline void addRefusingTrigger(db::Database &d, const QString &when, const QString &words)
{
    if (d.engine() == db::Engine::PostgreSQL) {
        d.exec(QStringLiteral("CREATE FUNCTION refuse_write() RETURNS trigger AS $$ BEGIN "
                              "RAISE EXCEPTION '%1'; END $$ LANGUAGE plpgsql")
                   .arg(words));
        d.exec(QStringLiteral("CREATE TRIGGER refuse_write %1 FOR EACH ROW EXECUTE FUNCTION refuse_write()").arg(when));
    } else {
        d.exec(QStringLiteral("CREATE TRIGGER refuse_write %1 BEGIN SELECT RAISE(ABORT, '%2'); END").arg(when, words));
    }
}
