/*
 * Builds the single controls of an entry form and turns what they hold into values to store.
 * Number text goes through digits() before number() parses it, and unusable input comes out as a
 * null QVariant or nullopt, so a blank stays distinct from zero. addChoices() stores integer keys,
 * selectKey() finds one again and choice() reads it back. Two event filters change what Enter and
 * the wheel do, and scrolling() wraps a finished page to fit the screen.
 */
#include "foundation/ui/forms/FieldControls.h"

#include "calendar/widgets/SolarDatePicker.h"
#include "foundation/text/FoundationNamespace.h"
#include "foundation/ui/lib/TLibCheck.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextOption>

namespace foundation {

namespace {

// Enter in a single-line field stands for Tab.
class EnterAsTab : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        // Keypad Enter carries KeypadModifier, so that one is ignored; Shift+Enter and the like
        // pass through.
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        // The sent Tab passes this filter too, but is not Enter, so it does not recurse.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(watched, &tab);
        return true;
    }
};

// The wheel over a choice the user has not entered scrolls the form, so that rolling through a
// long form never changes a choice under the pointer.
class WheelScrollsForm : public QObject
{
public:
    explicit WheelScrollsForm(QScrollArea *area) : QObject(area), m_area(area) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Wheel || static_cast<QWidget *>(watched)->hasFocus())
            return false;
        QCoreApplication::sendEvent(m_area->verticalScrollBar(), event);
        return true;
    }

private:
    QScrollArea *m_area;
};

} // namespace

namespace FieldControls {

void enterMovesOn(QWidget *field)
{
    // One stateless filter serves every field; the application must exist before the first call,
    // as it becomes the parent.
    static auto *filter = new EnterAsTab(QCoreApplication::instance());
    field->installEventFilter(filter);
}

TSolarDatePicker *datePicker(QWidget *parent, const QString &name)
{
    auto *p = new TSolarDatePicker(parent);
    p->setObjectName(name);
    p->setAutoCheck(true);
    p->setMaskEnabled(true);
    p->setCheckInputOnExit(true);
    return p;
}

QLineEdit *lineEdit(QWidget *parent, IMEditType rule, int width)
{
    auto *e = new QLineEdit(parent);
    const bool money = rule == IMEditType::Price;
    // Money counts digits, so separators need extra room: 12 digits give 12 + 4 = 16 characters.
    // Width 0 keeps Qt's 32767, which FieldChecks::addEdit takes as no width.
    if (width > 0)
        e->setMaxLength(money ? width + width / 3 : width);
    if (money)
        TLib::attachFormatter(e, TLib::LiveFormat::Price);
    else if (rule != IMEditType::AllText && rule != IMEditType::TextFarsi && rule != IMEditType::TextEnglish &&
             rule != IMEditType::email)
        TLib::attachFormatter(e, TLib::LiveFormat::NumberDigitsOnly);
    return e;
}

QLineEdit *passwordEdit(QWidget *parent, int width)
{
    auto *e = new QLineEdit(parent);
    if (width > 0)
        e->setMaxLength(width);
    e->setEchoMode(QLineEdit::Password);
    e->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    return e;
}

QPlainTextEdit *memo(QPlainTextEdit *memo)
{
    QTextOption option = memo->document()->defaultTextOption();
    option.setTextDirection(Qt::RightToLeft);
    // Without AlignAbsolute, Qt would mirror right to left in right-to-left text.
    option.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    memo->document()->setDefaultTextOption(option);
    memo->setTabChangesFocus(true);
    return memo;
}

QString digits(const QString &text)
{
    return TLib::latinDigits(text.trimmed());
}

QVariant textValue(const QString &text)
{
    const QString t = text.trimmed();
    return t.isEmpty() ? QVariant() : QVariant(t);
}

std::optional<qint64> number(const QString &text)
{
    bool ok = false;
    // A number too large for 64 bits fails here and returns none, just like text that does not
    // parse.
    const qlonglong v = TLib::PriceToString(digits(text)).toLongLong(&ok);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

QVariant numberValue(const QString &text)
{
    const std::optional<qint64> v = number(text);
    return v ? QVariant(qlonglong(*v)) : QVariant();
}

QVariant choice(const QComboBox *c)
{
    const QVariant v = c->currentData();
    // Key 0 counts as a choice, since its text "0" is not empty.
    return c->currentIndex() >= 0 && v.isValid() && !v.toString().isEmpty() ? v : QVariant();
}

void addChoices(QComboBox *c, const QList<QPair<QString, int>> &items)
{
    c->clear();
    for (const auto &i : items)
        c->addItem(i.first, i.second);
    // Qt can select the first item added; without this an untouched field would store it.
    c->setCurrentIndex(-1);
}

void selectKey(QComboBox *c, const QVariant &key)
{
    int found = -1;
    if (!key.isNull() && !key.toString().isEmpty()) {
        for (int i = 0; i < c->count(); ++i) {
            // Compared as text, so a qint64 7 matches the int 7 from addChoices(). A key not in
            // the list leaves nothing selected.
            if (c->itemData(i).toString() == key.toString()) {
                found = i;
                break;
            }
        }
    }
    c->setCurrentIndex(found);
}

QScrollArea *scrollingPanel(QWidget *panel)
{
    auto *area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus); // the first field, not the frame, takes the focus first
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With no horizontal bar, the width must also cover the vertical one, or it would hide part of
    // the panel.
    area->setMinimumWidth(panel->sizeHint().width() + area->verticalScrollBar()->sizeHint().width());
    area->setWidget(panel);
    return area;
}

QWidget *scrolling(QWidget *page, int reserved)
{
    const QSize want = page->sizeHint();
    QScrollArea *area = scrollingPanel(page);
    auto *wheel = new WheelScrollsForm(area);
    // Only combos already on the page are covered, so build it fully first.
    for (QComboBox *choice : page->findChildren<QComboBox *>()) {
        choice->setFocusPolicy(Qt::StrongFocus); // the wheel gives it no focus either
        choice->installEventFilter(wheel);
    }
    const int room = page->screen()->availableGeometry().height() - reserved;
    // With 1040 pixels available and 120 reserved, a 1300-pixel page gets 920 and a 500-pixel page
    // 500; the 200 floor guards against a tiny or negative room.
    area->setMinimumHeight(std::min(want.height(), std::max(200, room)));
    return area;
}

} // namespace FieldControls

} // namespace foundation
