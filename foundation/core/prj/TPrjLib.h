#pragma once
// TPrjLib: lookups that know the program's own tables (combo fillers, id translations) and the
// connection to the outside accounting program's database (the accounting link).
//
// Every combo filler runs one query on the program's connection, empties the combo and adds one
// item per row: the shown text, and the row's key in the item data (Qt::UserRole), so a form
// reads the chosen key back with combo->currentData(). Nothing is selected afterwards unless
// said. The fillers are templates over the combo type so that this non-UI library needs no
// widgets: pass a QComboBox*. Database errors are thrown as db::DbError.

#include "foundation/core/prj/ParsianLink.h"
#include "foundation/text/FoundationNamespace.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

namespace foundation {

struct LookupItem
{
    QVariant key;
    QString text;
};

class TPrjLib
{
public:
    // The lookup lists, each one table with its key, shown text, condition and order.
    enum class Lookup {
        FolderType,
        Hamy,
        JahiziehState,
        JahiziehSarparastState,
        JahiziehKheirieh,
        HomeState,
        KhadamatGroup,
        FinancialSituation,
        Country,
        Province,
        City,
        PicType,
        GroupWork,
        TypeWork,
        FolderActiveMembers
    };

    // The rows of a list. arg: Province the country id, City the province id (empty = every
    // row; a text that is no whole number gives no rows), PicType the table name ("FolderPic",
    // "PersonPic"), TypeWork the institution group's id, FolderActiveMembers the case-file id.
    static QList<LookupItem> Rows(Lookup which, const QVariant &arg = {});
    // The rows of a statement whose first column is the key and second the shown text.
    static QList<LookupItem> lookupRows(const QString &sql, const QVariantList &binds = {});

    // Empties combo, adds rows, selects the item whose key equals select (when valid and found).
    template <class Combo> static void Fill(Combo *combo, const QList<LookupItem> &rows, const QVariant &select = {})
    {
        combo->clear();
        for (const LookupItem &row : rows)
            combo->addItem(row.text, row.key);
        int index = -1;
        if (select.isValid() && !select.isNull()) {
            for (int i = 0; i < int(rows.size()); ++i) {
                if (rows.at(i).key.toString() == select.toString()) {
                    index = i;
                    break;
                }
            }
        }
        combo->setCurrentIndex(index);
    }

    template <class C> static void CreateFolderTypeCombo(C *c) { Fill(c, Rows(Lookup::FolderType)); }
    template <class C> static void CreateHamyCombo(C *c) { Fill(c, Rows(Lookup::Hamy)); }
    template <class C> static void CreateJahiziehStateCombo(C *c) { Fill(c, Rows(Lookup::JahiziehState)); }
    template <class C> static void CreateJahiziehSarparastStateCombo(C *c)
    {
        Fill(c, Rows(Lookup::JahiziehSarparastState));
    }
    template <class C> static void CreateJahiziehKheiriehCombo(C *c) { Fill(c, Rows(Lookup::JahiziehKheirieh)); }
    template <class C> static void CreateHomeStateCombo(C *c) { Fill(c, Rows(Lookup::HomeState)); }
    template <class C> static void CreateKhadamatGroupCombo(C *c) { Fill(c, Rows(Lookup::KhadamatGroup)); }
    template <class C> static void CreateFinancialSituationCombo(C *c) { Fill(c, Rows(Lookup::FinancialSituation)); }
    template <class C> static void CreateCountryCombo(C *c) { Fill(c, Rows(Lookup::Country)); }
    template <class C> static void CreateProvinceCombo(C *c, const QString &countryId)
    {
        Fill(c, Rows(Lookup::Province, countryId));
    }
    template <class C> static void CreateCityCombo(C *c, const QString &provinceId)
    {
        Fill(c, Rows(Lookup::City, provinceId));
    }
    template <class C> static void CreatePicTypeCombo(C *c, const QString &tableName)
    {
        Fill(c, Rows(Lookup::PicType, tableName));
    }
    // The covered persons of the case file; the case file's main person is selected.
    template <class C> static void CreateFolderActiveMemembersCombo(C *c, qint64 folderId)
    {
        Fill(c, Rows(Lookup::FolderActiveMembers, folderId), folderMainPerson(folderId));
    }

    // Folder.MainPersonId of the case file; invalid when empty or no such case file.
    static QVariant folderMainPerson(qint64 folderId);
    // Person_Code of the case file's first head of household (Sarparast = 1); 0 when none.
    static qint64 FindFamilySarparast(qint64 folderId);
    // FolderId of the person; 0 when the person does not exist.
    static qint64 PersonIdToFolderId(qint64 personCode);

    // ---- accounting link (settings: accountingLink()) ----------------------------------------

    // (Re)opens the link from the settings. With an empty database name it opens nothing (and
    // closes a link opened with other settings). A failure shows "امكان اتصال به پایگاه داده
    // پارسیان سرور وجود ندارد" through the message hook and leaves the link closed. True when open.
    static bool ParsianConnect();
    // Connects when the link is closed or was opened with settings that have changed since.
    static bool CheckParsianConn();
    // MAX(keyField)+1 of a table of the accounting database (1 for no rows); condition is program
    // text with "?" placeholders for binds. Identifiers must be plain. Throws db::DbError when
    // the link cannot be used.
    static qint64 ParsianNewMaxKey(const QString &keyField, const QString &tableName, const QString &condition = {},
                                   const QVariantList &binds = {});
    // Runs a statement on the accounting link, connecting first when it is closed or its
    // settings changed; binds are positional. Throws db::DbError when the link cannot be used
    // or the statement fails.
    static QSqlQuery parsianQuery(const QString &sql, const QVariantList &binds = {});
    // The accounting databases ("db_" + year) of the configured server, on a private connection
    // that leaves the link alone. Throws db::DbError after the message when it cannot connect.
    static QStringList parsianDatabases();
    // The same with the given settings (typed, not yet saved): the link's values stay as they are.
    static QStringList parsianDatabases(const ParsianSettings &s);
    template <class C> static void CreateParsianDatabaseCombo(C *c)
    {
        CreateParsianDatabaseCombo(c, currentParsianSettings());
    }
    template <class C> static void CreateParsianDatabaseCombo(C *c, const ParsianSettings &s)
    {
        const QStringList names = parsianDatabases(s);
        QList<LookupItem> rows;
        for (const QString &n : names)
            rows.append({n, n});
        Fill(c, rows);
        c->setEnabled(true);
    }
    // The link's Qt connection (open or not).
    static QSqlDatabase ParsianCon();
    // Closes the link (tests; program end).
    static void parsianDisconnect();

    // How the link's messages are shown; the UI installs its message box (Error, Ok).
    static void setMessageHook(std::function<void(const QString &)> hook);
    static const QString MsgParsianCannotConnect;
    // The accounting link's values of the session, trimmed as the link uses them.
    static ParsianSettings currentParsianSettings();

protected:
    // Shows a message of the link through the message hook.
    static void message(const QString &text);
    // An id typed or read as text; nothing when empty or no whole number.
    static std::optional<qlonglong> idOf(const QString &text);
    // The first column of sql (one "?" for the id) as text; empty when the id is not a whole
    // number or no row or a NULL answers.
    static QString idLookup(const QString &sql, const QString &id);
};

} // namespace foundation
