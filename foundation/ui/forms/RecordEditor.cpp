/*
 * Assembles the editing dialog around a panel made by the factory it is given, and runs its save.
 * The save action leads to aSaveExecute: readyToSave may refuse, then the panel's save receives
 * storeShown as the step that stores, and a returned outcome goes to saved, which accepts the
 * dialog. Failure reports, required switches and additions beside a field are passed on to the
 * panel, so it must exist before those methods are used.
 */
#include "foundation/ui/forms/RecordEditor.h"

#include "foundation/text/FoundationNamespace.h"
#include "foundation/ui/Look.h"
#include "foundation/ui/forms/FieldControls.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibUi.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace foundation {

EditorBase::EditorBase(const EditorSetup &setup, const MakePanel &makePanel, QWidget *parent)
    : QDialog(parent), m_setup(setup)
{
    setObjectName(setup.formName);
    setWindowTitle(setup.caption);
    m_aSave =
        TLib::addScreenAction(this, setup.saveName, setup.saveCaption, TLib::kSaveKey, [this] { aSaveExecute(); });
    QAction *back =
        TLib::addScreenAction(this, setup.returnName, setup.returnCaption, TLib::kReturnKey, [this] { reject(); });
    back->setToolTip(QStringLiteral("كليد ميانبر Esc"));

    // Made after the save action, because the panel receives that action in its setup. The factory
    // is called only here and not kept, so it may refer to arguments that live no longer than the
    // construction.
    m_panel = makePanel({.form = this,
                         .primaryText = setup.primaryText,
                         .failure = setup.failure,
                         .pairsPerRow = setup.pairsPerRow,
                         .switchOn = setup.switchOn,
                         .memoHeight = setup.memoHeight,
                         .margins = setup.scrolls, // a scrolled page keeps its margins off the scroll bar
                         .checkFields = setup.checkFields,
                         .save = m_aSave},
                        this);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("InfoLabel"));
    m_panel->setStatus(m_status);
    auto *buttons = m_buttons = new QHBoxLayout;
    // "btnSave", "btnReturn": the button named after its action.
    const auto button = [this](QAction *action) {
        QPushButton *b = TLib::actionButton(action, this);
        const QString name = action->objectName();
        // A leading "a" is replaced, so "aSave" gives "btnSave"; a name without it, such as
        // "Return", gives "btnReturn".
        b->setObjectName(QStringLiteral("btn") + (name.startsWith(QLatin1Char('a')) ? name.mid(1) : name));
        b->setAutoDefault(false);
        return b;
    };
    // Null when the screen places the button itself; the save action exists either way.
    m_saveButton = setup.saveInRow ? button(m_aSave) : nullptr;
    m_returnButton = button(back);
    if (setup.statusFirst)
        buttons->addWidget(m_status, 1);
    if (m_saveButton)
        buttons->addWidget(m_saveButton);
    if (!setup.statusFirst)
        buttons->addWidget(m_status, 1);
    buttons->addWidget(m_returnButton);

    m_body = new QVBoxLayout;
    if (!setup.title.isEmpty()) {
        auto *title = new QLabel(setup.title, this);
        title->setObjectName(QStringLiteral("TitleLabel"));
        title->setFont(Look::titleFont(14));
        title->setAlignment(Qt::AlignCenter);
        m_body->addWidget(title);
    }
    // Only the scroll area gets a stretch factor, so it takes the body's spare height; a plain
    // panel is added without one.
    m_area = setup.scrolls ? FieldControls::scrolling(m_panel) : m_panel;
    m_body->addWidget(m_area, setup.scrolls ? 1 : 0);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(m_body, 1);
    layout->addLayout(buttons);
    if (!m_panel->controls().isEmpty())
        m_panel->controls().first()->setFocus();
}

bool EditorBase::required(const char *require) const
{
    return m_panel->required(require);
}

// Buttons keep the order in which they are added. With save, status, return in the row, the new
// one goes in at the status line's index, 1; with status, save, return, count - 1 gives 2, just
// before return.
void EditorBase::addButton(QAction *action)
{
    QPushButton *b = TLib::actionButton(action, this);
    b->setAutoDefault(false);
    // After the save button and those added before: before the return button when the status line
    // comes first.
    m_buttons->insertWidget(m_setup.statusFirst ? m_buttons->count() - 1 : m_buttons->indexOf(m_status), b);
}

void EditorBase::aSaveExecute()
{
    if (!readyToSave())
        return;
    // An empty result skips saved, so the dialog stays open for another try.
    if (const std::optional<SaveOutcome> outcome = m_panel->save([this] { return storeShown(); }))
        saved(*outcome);
}

void EditorBase::saved(const SaveOutcome &)
{
    accept();
}

void EditorBase::reportFailure(const SaveOutcome &outcome)
{
    m_panel->reportFailure(outcome);
}

void EditorBase::reportFailure(const SaveOutcome &outcome, FailureShown shown)
{
    m_panel->reportFailure(outcome, shown);
}

SaveOutcome EditorBase::failureOf(const std::exception &error) const
{
    return m_panel->failureOf(error);
}

void EditorBase::addUnit(QWidget *field, const QString &unit)
{
    m_panel->addUnit(field, unit);
}

void EditorBase::addBeside(QWidget *field, QWidget *beside)
{
    m_panel->addBeside(field, beside);
}

} // namespace foundation
