/*
 * Builds the common parts of the list screens and carries out two of their jobs, deleting a row
 * and exporting a grid. A screen gets its actions from editActions, hands them to actionRow for
 * the buttons and the status label, and connects its own handlers. deleteRow reports on a status
 * label the screen passes in, and its return value tells the screen whether the list has to be
 * read again.
 */
#include "foundation/app/lists/ListScreenKit.h"
#include "foundation/ui/Look.h"

#include "foundation/app/lists/ListRefused.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/text/FoundationNamespace.h"
#include "foundation/ui/forms/EditorPanel.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/forms/StatusText.h"
#include "foundation/ui/lib/TLibUi.h"
#include "platform/filechooser/FileChooser.h"
#include "platform/grid/DBGrid.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace foundation {

namespace ListKit {

// A push button inside a QDialog is auto-default unless told otherwise, so Enter in a field would
// press it; both flags are cleared to prevent that. TabFocus keeps a mouse click from taking the
// focus out of the field being edited. The object name comes from the action: aSave gives
// btn_aSave.
QPushButton *button(QAction *action, QWidget *parent)
{
    QPushButton *b = TLib::actionButton(action, parent);
    b->setObjectName(QStringLiteral("btn_") + action->objectName());
    b->setAutoDefault(false);
    b->setDefault(false);
    b->setToolTip(action->toolTip());
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

namespace {
// Before a shortcut fires, Qt sends the focused widget a ShortcutOverride event, and a widget that
// accepts it gets the key as ordinary typing. This filter swallows that event for one key, so the
// field never gets to claim it.
class ShortcutKeeper : public QObject
{
public:
    ShortcutKeeper(const QKeySequence &key, QObject *parent) : QObject(parent), m_key(key) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ShortcutOverride) {
            auto *key = static_cast<QKeyEvent *>(event);
            // Only a single key press is compared, so a sequence of several strokes would never
            // match.
            if (QKeySequence(key->keyCombination()) == m_key) {
                // Both steps are needed: the event stays unaccepted so that Qt goes on to the
                // shortcut, and true stops it from reaching the field.
                event->ignore();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QKeySequence m_key;
};
} // namespace

void keepShortcut(QWidget *field, const QKeySequence &key)
{
    // The field owns the filter, so both go together. Calling this again with another key adds a
    // second filter beside the first.
    field->installEventFilter(new ShortcutKeeper(key, field));
}

bool askDelete()
{
    return TLib::Message(kAskDelete, IMsgType::Warning, IMsgButton::YesNo);
}

namespace {

// A screen action with its hint; the handler is connected by the screen.
QAction *action(QWidget *form, const char *objectName, const QString &caption, const QKeySequence &key,
                const QString &hint)
{
    QAction *a = TLib::addScreenAction(form, QString::fromLatin1(objectName), caption, key, {});
    // These screens are dialogs: the whole window answers the shortcut.
    a->setShortcutContext(Qt::WindowShortcut);
    // button() copies this hint, so it must be set before the row of buttons is built.
    a->setToolTip(hint);
    return a;
}

} // namespace

// The two keys passed in must differ from each other and from Ctrl+N, Ctrl+E, Ctrl+Delete and
// Ctrl+S: Qt treats a key shared by two window shortcuts as ambiguous and triggers neither action.
EditActions editActions(QWidget *form, const QKeySequence &cancelKey, const QKeySequence &returnKey)
{
    const QString hint = QStringLiteral(" - كليد ميانبر");
    EditActions a;
    a.aNew =
        action(form, "aNew", QStringLiteral("جدید"), QKeySequence(Qt::CTRL | Qt::Key_N), QStringLiteral("جدید") + hint);
    a.aEdit = action(form, "aEdit", QStringLiteral("ویرایش"), QKeySequence(Qt::CTRL | Qt::Key_E),
                     QStringLiteral("ویرایش") + hint);
    a.aDelete = action(form, "aDelete", QStringLiteral("حذف"), QKeySequence(Qt::CTRL | Qt::Key_Delete),
                       QStringLiteral("حذف") + hint);
    a.aSave = action(form, "aSave", QStringLiteral("ذخیره"), QKeySequence(Qt::CTRL | Qt::Key_S),
                     QStringLiteral("ذخیره") + hint);
    a.aCancel = action(form, "aCancel", QStringLiteral("انصراف"), cancelKey, QStringLiteral("انصراف - کلید میانبر"));
    a.aReturn = action(form, "aReturn", QStringLiteral("بازگشت"), returnKey, QStringLiteral("كليد ميانبر Esc"));
    return a;
}

ActionRow actionRow(QWidget *form, const EditActions &a, const QList<QAction *> &extras)
{
    ActionRow row;
    row.layout = new QHBoxLayout;
    // The order fixes the positions in listButtons: New is 0, Edit 1, Delete 2, and the first
    // extra 3.
    QList<QAction *> listActions{a.aNew, a.aEdit, a.aDelete};
    listActions << extras;
    for (QAction *action : std::as_const(listActions)) {
        row.listButtons << button(action, form);
        row.layout->addWidget(row.listButtons.last());
    }
    row.save = button(a.aSave, form);
    row.cancel = button(a.aCancel, form);
    row.layout->addWidget(row.save);
    row.layout->addWidget(row.cancel);
    row.layout->addStretch();
    row.status = new QLabel(form);
    row.status->setObjectName(QStringLiteral("StatusLabel"));
    row.layout->addWidget(row.status);
    row.layout->addStretch();
    row.layout->addWidget(button(a.aReturn, form));
    return row;
}

bool deleteRow(QLabel *status, QObject *form, const std::function<void()> &remove)
{
    if (!askDelete())
        return false;
    // Both list exceptions derive from std::runtime_error, so they have to be caught before
    // std::exception, which would otherwise take them and report them as failures.
    try {
        remove();
    } catch (const ListRefused &) {
        TLib::showStatus(status, TLib::Status::Refused, kCannotDelete);
        return false;
    } catch (const ListRowGone &) {
        TLib::Message(alreadyDeletedText(), IMsgType::Information, IMsgButton::Ok);
        return true; // the list is read again without it
    } catch (const std::exception &e) {
        FailureReport(form, kCannotDelete, FailureShown::BoxAndStatus, status).reportError(e);
        return false;
    }
    TLib::showStatus(status, TLib::Status::Deleted);
    return true;
}

QLabel *titleLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("TitleLabel"));
    label->setFont(Look::titleFont(14));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

void exportGrid(DBGrid *grid, QWidget *parent, const QString &doneText)
{
    if (grid->rowCount() == 0)
        return;
    QString path = filechooser::chooseSaveFile(parent, QString(), QStringLiteral("Excel file (*.xlsx)"));
    if (path.isEmpty())
        return;
    // The name may come back without an extension: "list" becomes "list.xlsx", while "list.XLSX"
    // is left as it is.
    if (!path.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        path += QStringLiteral(".xlsx");
    QString error;
    if (!grid->exportToXlsx(path, &error)) {
        TLib::Message(error, IMsgType::Error, IMsgButton::Ok);
        return;
    }
    TLib::Message(doneText, IMsgType::Information, IMsgButton::Ok);
}

} // namespace ListKit

} // namespace foundation
