#include "foundation/ui/forms/RecordEditor.h"

#include "foundation/core/lib/TLibData.h"
#include "foundation/ui/Look.h"
#include "foundation/ui/forms/FieldChecks.h"
#include "foundation/ui/forms/FieldControls.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/forms/StatusText.h"
#include "foundation/ui/lib/TLibCheck.h"
#include "foundation/ui/lib/TLibUi.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <stdexcept>

EditorBase::EditorBase(const EditorSetup &setup, const QList<FieldShape> &fields, QWidget *parent)
    : QDialog(parent), m_setup(setup), m_fields(fields)
{
    setObjectName(setup.formName);
    setWindowTitle(setup.caption);
    m_aSave =
        TLib::addScreenAction(this, setup.saveName, setup.saveCaption, TLib::kSaveKey, [this] { aSaveExecute(); });
    QAction *back =
        TLib::addScreenAction(this, setup.returnName, QStringLiteral("بازگشت"), TLib::kReturnKey, [this] { reject(); });
    back->setToolTip(QStringLiteral("كليد ميانبر Esc"));
    m_checks = new FieldChecks(m_aSave, this);

    m_page = new QWidget(this);
    auto *grid = new QGridLayout(m_page);
    if (!setup.scrolls) // a scrolled page keeps its margins off the scroll bar
        grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    const int pairs = std::max(1, setup.pairsPerRow);
    int slot = 0;
    QWidget *previous = nullptr;
    for (const FieldShape &f : fields) {
        QWidget *w = nullptr;
        switch (f.control) {
        case FieldControl::Edit:
            w = FieldControls::lineEdit(m_page, f.rule, f.width);
            break;
        case FieldControl::Date:
            w = FieldControls::datePicker(m_page);
            break;
        case FieldControl::Choice:
            w = new QComboBox(m_page);
            break;
        case FieldControl::Memo: {
            auto *m = FieldControls::memo(new QPlainTextEdit(m_page));
            m->setFixedHeight(setup.memoHeight);
            if (f.width > 0)
                TLib::limitMemo(m, f.width);
            w = m;
            break;
        }
        }
        w->setObjectName(QLatin1String(f.name));
        m_controls.append(w);
        auto *label = new QLabel(QString::fromUtf8(f.caption), m_page);
        label->setBuddy(w);
        if (f.control == FieldControl::Memo) {
            if (slot % pairs)
                slot += pairs - slot % pairs;
            grid->addWidget(label, slot / pairs, 0);
            grid->addWidget(w, slot / pairs, 1, 1, pairs * 2 - 1);
            slot += pairs;
        } else {
            grid->addWidget(label, slot / pairs, (slot % pairs) * 2);
            grid->addWidget(w, slot / pairs, (slot % pairs) * 2 + 1);
            ++slot;
            FieldControls::enterMovesOn(w);
        }
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;

        const bool must = required(f.require);
        if (f.control == FieldControl::Choice)
            m_checks->addCombo(static_cast<QComboBox *>(w), must);
        else if (f.control == FieldControl::Memo)
            m_checks->addMemo(w, f.rule, must);
        else
            m_checks->addEdit(w, f.rule, must);
    }
    for (int c = 1; c < pairs * 2; c += 2)
        grid->setColumnStretch(c, 1);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("InfoLabel"));
    auto *buttons = m_buttons = new QHBoxLayout;
    // "btnSave", "btnReturn": the button named after its action.
    const auto button = [this](QAction *action) {
        QPushButton *b = TLib::actionButton(action, this);
        const QString name = action->objectName();
        b->setObjectName(QStringLiteral("btn") + (name.startsWith(QLatin1Char('a')) ? name.mid(1) : name));
        b->setAutoDefault(false);
        return b;
    };
    QPushButton *saveButton = button(m_aSave);
    QPushButton *backButton = button(back);
    if (setup.statusFirst)
        buttons->addWidget(m_status, 1);
    buttons->addWidget(saveButton);
    if (!setup.statusFirst)
        buttons->addWidget(m_status, 1);
    buttons->addWidget(backButton);

    m_body = new QVBoxLayout;
    if (!setup.title.isEmpty()) {
        auto *title = new QLabel(setup.title, this);
        title->setObjectName(QStringLiteral("TitleLabel"));
        title->setFont(Look::titleFont(14));
        title->setAlignment(Qt::AlignCenter);
        m_body->addWidget(title);
    }
    m_area = setup.scrolls ? FieldControls::scrolling(m_page) : m_page;
    m_body->addWidget(m_area, setup.scrolls ? 1 : 0);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(m_body, 1);
    layout->addLayout(buttons);
    if (!m_controls.isEmpty())
        m_controls.first()->setFocus();
}

bool EditorBase::required(const char *require) const
{
    const QString name = QString::fromUtf8(require);
    return name == QLatin1String(kAlways) || (!name.isEmpty() && m_setup.switchOn && m_setup.switchOn(name));
}

void EditorBase::checkOnSave(const QList<int> &order)
{
    QList<QWidget *> fields;
    for (int i : order)
        fields.append(m_controls.at(i));
    m_checks->checkOnSave(fields);
}

void EditorBase::replaceCheck(int index, std::function<int(int)> check)
{
    m_checks->replaceCheck(m_controls.at(index), std::move(check));
}

void EditorBase::addAfter(int index, std::function<void()> after)
{
    m_checks->addAfter(m_controls.at(index), std::move(after));
}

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
    if (!readyToSave() || !m_checks->passes(m_status))
        return;
    SaveOutcome outcome;
    try {
        outcome = storeShown();
    } catch (const std::exception &e) {
        outcome = failureOf(e);
    }
    if (!outcome.ok()) {
        reportFailure(outcome);
        return;
    }
    saved(outcome);
}

void EditorBase::saved(const SaveOutcome &)
{
    accept();
}

void EditorBase::reportFailure(const SaveOutcome &outcome)
{
    reportFailure(outcome, m_setup.failure);
}

void EditorBase::reportFailure(const SaveOutcome &outcome, FailureShown shown)
{
    if (shown == FailureShown::MessageBox)
        TLib::showError({outcome.errorText, outcome.detail});
    else
        TLib::showStatus(m_status, TLib::Status::Refused, outcome.errorText);
}

SaveOutcome EditorBase::failureOf(const std::exception &error) const
{
    return failedSave(error, this, m_setup.primaryText);
}

void EditorBase::addUnit(QWidget *field, const QString &unit)
{
    if (QHBoxLayout *line = cellOf(field)) {
        auto *label = new QLabel(unit, line->parentWidget());
        label->setObjectName(field->objectName() + QStringLiteral("Unit"));
        line->addWidget(label);
    }
}

void EditorBase::addBeside(QWidget *field, QWidget *beside)
{
    if (QHBoxLayout *line = cellOf(field))
        line->addWidget(beside);
}

QHBoxLayout *EditorBase::cellOf(QWidget *field)
{
    auto *grid = static_cast<QGridLayout *>(m_page->layout());
    const int at = grid->indexOf(field);
    if (at < 0)
        return nullptr;
    int row = 0, column = 0, rows = 0, columns = 0;
    grid->getItemPosition(at, &row, &column, &rows, &columns);
    grid->removeWidget(field);
    auto *cell = new QWidget(m_page);
    cell->setSizePolicy(field->sizePolicy()); // as tall as the field, not a share of the page
    auto *line = new QHBoxLayout(cell);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(field, 1);
    grid->addWidget(cell, row, column, rows, columns);
    return line;
}

QString EditorBase::textOf(int index) const
{
    QWidget *w = m_controls.at(index);
    if (auto *m = qobject_cast<QPlainTextEdit *>(w))
        return m->toPlainText().trimmed();
    if (auto *c = qobject_cast<QComboBox *>(w))
        return FieldControls::choice(c).toString();
    const QString text = w->property("text").toString().trimmed();
    // Digits typed in Persian are stored as Latin digits, as the checks read them.
    return m_fields.at(index).rule == IMEditType::AllText || m_fields.at(index).rule == IMEditType::TextFarsi
               ? text
               : FieldControls::digits(text);
}

void EditorBase::showText(int index, const QString &text)
{
    QWidget *w = m_controls.at(index);
    if (auto *m = qobject_cast<QPlainTextEdit *>(w))
        m->setPlainText(text);
    else if (auto *c = qobject_cast<QComboBox *>(w))
        FieldControls::selectKey(c, text);
    else
        w->setProperty("text", text.trimmed());
}

std::optional<qint64> EditorBase::numberOf(int index) const
{
    QWidget *w = m_controls.at(index);
    if (auto *c = qobject_cast<QComboBox *>(w)) {
        const QVariant key = FieldControls::choice(c);
        return key.isValid() ? std::optional<qint64>(key.toLongLong()) : std::nullopt;
    }
    return FieldControls::number(w->property("text").toString());
}

void EditorBase::showNumber(int index, std::optional<qint64> value)
{
    QWidget *w = m_controls.at(index);
    if (auto *c = qobject_cast<QComboBox *>(w)) {
        FieldControls::selectKey(c, value ? QVariant(qlonglong(*value)) : QVariant());
        return;
    }
    auto *e = qobject_cast<QLineEdit *>(w);
    if (!e)
        return;
    e->setText(value ? QString::number(*value) : QString());
    if (m_fields.at(index).rule == IMEditType::Price)
        TLib::PriceEdit(e);
}

void EditorBase::noSuchField()
{
    throw std::logic_error("RecordEditor: the column has no field of that kind in the screen's table");
}
