#pragma once
// What the one list editor needs to know about a reference list: its table and columns, how a
// text is checked, its key rule, its parent boxes, its search, its shortcuts and its audit texts.
// Every list the editor serves is one entry of listDescriptors().

#include "foundation/core/prj/TPrjLib.h"
#include "foundation/text/FoundationNamespace.h"

#include <QKeySequence>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class QWidget;

namespace foundation {

enum class ListTextCheck { None, TextFarsi, AllText };

// One parent box of the geography lists, top first. The last box's choice fills the list.
struct ListParentBox
{
    QString caption;
    TPrjLib::Lookup lookup;
    qint64 chosenOnOpening = 0; // the key chosen when the dialog opens; 0: none
};

// A 0/1 column edited with a check box under the text field and shown checked in the grid.
struct ListCheckColumn
{
    QString column;
    QString caption;
    int newValue = 0; // on a new row
};

// A column only shown: stored columns joined by "-", empty when the first of them is empty (an
// account's ledger codes).
struct ListJoinedColumn
{
    QString name; // the grid's field name
    QString caption;
    QStringList columns;
    int width = 110;
};

// Audit-log texts; empty Work texts write no row. The key or name is appended directly.
struct ListLogTexts
{
    QString insertWork; // + new key; comment: the text
    QString editWork;   // + key; comment: "مقدار قبلی : " + the text before the edit
    QString deleteWork; // + the text; no comment
};

// A table whose rows refer to a list entry by `column`; the entry is then not deleted.
struct ListReference
{
    QString table;
    QString column;
};

// An action beside the six of the editor (a case-file type's service groups), run on the
// current row's key while browsing.
struct ListExtraAction
{
    QString objectName;
    QString caption;
    std::function<void(QWidget *editor, const QVariant &key)> run;
};

struct ListDescriptor
{
    QString formName; // registry and permission name ("medicineStateForm")
    QString title;    // dialog title and caption
    QString table;
    QString keyColumn;
    QString keyCaption;
    qint64 keyMax = 2147483647; // the key column's width: 32767 for 16 bits, 255 for a byte
    QString textColumn;
    QString textCaption;
    int textLength = 50;
    ListTextCheck check = ListTextCheck::TextFarsi;
    bool arabicLetters = true;
    QString createStamp; // "CreateInfo", "CreatInfo" or empty
    bool editStamp = false;
    QString orderBy; // a column; empty: the database's order
    QList<ListParentBox> parents;
    QString parentColumn;    // the column holding the last box's key
    bool parentGrid = false; // the one parent is a grid of its rows beside the list, not a box
    QString partName;        // a list in Types: key max+1 within it, Visible 1 when new
    QString searchCaption;   // a search box over the text instead of the grid's search panel
    bool searchPanel = true;
    QKeySequence cancelKey = QKeySequence(Qt::ALT | Qt::Key_Backspace);
    QKeySequence returnKey = QKeySequence(Qt::Key_Escape);
    QList<ListCheckColumn> checkColumns;
    QList<ListJoinedColumn> joinedColumns; // shown after the check columns
    ListLogTexts log;
    QList<qint64> protectedKeys;
    QList<ListReference> usedBy; // references the database cannot hold as foreign keys
    QString errorSubject;        // for the error recorder on a failed save
    bool autoSetting = true;     // opened by the main menu with the host's frame (MenuOpen::Dialog)
    QList<ListExtraAction> extraActions;
    int keyWidth = 70;   // grid column pixels
    int textWidth = 260; // grid column pixels

    // The condition picking this list's rows of a shared table ("PartName = ?"), or empty.
    QString partCondition() const;
};

// Every list the editor serves.
const QList<ListDescriptor> &listDescriptors();
// The descriptor of a form name; throws std::out_of_range when there is none.
const ListDescriptor &listDescriptor(const QString &formName);

} // namespace foundation
