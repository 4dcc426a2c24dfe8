/*
 * Lays out an editor's form from a table of field descriptions and gives typed access to the
 * finished controls. buildGrid makes each field's label and control, files the controls by object
 * name and links them in tab order. The last control it returns can be passed to buttonRow, so
 * that tabbing runs on from the fields into the buttons. The accessors of Controls look up the
 * same object names in their hash.
 */
#include "casefiles/kit/FieldForm.h"
#include "calendar/widgets/SolarDatePicker.h"
#include "foundation/ui/lib/TLibCheck.h"
#include "foundation/ui/lib/TLibUi.h"

#include <QAction>

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

namespace casefiles {

using namespace FolderNewFields;

namespace FieldForm {

QWidget *buildGrid(QWidget *page, const QList<Field> &fields, QHash<QString, QWidget *> &controls, int pairsPerRow)
{
    auto *grid = new QGridLayout(page);
    grid->setHorizontalSpacing(8);
    int slot = 0;
    QWidget *previous = nullptr;
    for (const Field &f : fields) {
        QWidget *w = nullptr;
        // w starts out null and is used right after the switch, so each control kind that a table
        // uses needs a case here.
        switch (f.control) {
        case Control::Edit:
            w = FieldControls::lineEdit(page, f.type, f.maxLength);
            if (f.digitsOnly)
                TLib::attachFormatter(static_cast<QLineEdit *>(w), TLib::LiveFormat::NumberDigitsOnly);
            break;
        case Control::Date:
            w = datePicker(page);
            break;
        case Control::Combo:
            w = new QComboBox(page);
            break;
        case Control::Memo: {
            auto *m = FieldControls::memo(new QPlainTextEdit(page));
            m->setFixedHeight(52);
            TLib::limitMemo(m, f.maxLength);
            w = m;
            break;
        }
        }
        w->setObjectName(QLatin1String(f.name));
        controls.insert(w->objectName(), w);
        auto *label = new QLabel(QString::fromUtf8(f.label), page);
        label->setBuddy(w);
        // slot counts label-control pairs. With three pairs per row, a memo met at slot 4 first
        // skips to 6, takes row 2 with its control across columns 1 to 5, and leaves slot at 9 for
        // the next row.
        if (f.control == Control::Memo) {
            if (slot % pairsPerRow)
                slot += pairsPerRow - slot % pairsPerRow;
            const int row = slot / pairsPerRow;
            grid->addWidget(label, row, 0);
            grid->addWidget(w, row, 1, 1, pairsPerRow * 2 - 1);
            slot += pairsPerRow;
        } else {
            grid->addWidget(label, slot / pairsPerRow, (slot % pairsPerRow) * 2);
            grid->addWidget(w, slot / pairsPerRow, (slot % pairsPerRow) * 2 + 1);
            ++slot;
        }
        // In a memo Enter has to stay a line break.
        if (f.control != Control::Memo)
            enterMovesOn(w);
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
    for (int c = 1; c < pairsPerRow * 2; c += 2)
        grid->setColumnStretch(c, 1);
    return previous;
}

QHBoxLayout *buttonRow(QWidget *form, QLabel *status, const QList<QAction *> &actions, QWidget *previous)
{
    auto *row = new QHBoxLayout;
    row->addWidget(status, 1);
    for (QAction *a : actions) {
        QPushButton *b = TLib::actionButton(a, form);
        b->setObjectName(QStringLiteral("btn") + a->objectName().mid(1));
        // Otherwise Enter in a field of a dialog could press one of these buttons.
        b->setAutoDefault(false);
        if (previous)
            QWidget::setTabOrder(previous, b);
        previous = b;
        row->addWidget(b);
    }
    return row;
}

// An unknown name gives nullptr, and a name filed for another kind of control gives a wrongly
// typed pointer. The three accessors below behave the same way.
QLineEdit *Controls::edit(const char *name) const
{
    return static_cast<QLineEdit *>(m_fields.value(QLatin1String(name)));
}

QComboBox *Controls::combo(const char *name) const
{
    return static_cast<QComboBox *>(m_fields.value(QLatin1String(name)));
}

TSolarDatePicker *Controls::date(const char *name) const
{
    return static_cast<TSolarDatePicker *>(m_fields.value(QLatin1String(name)));
}

QPlainTextEdit *Controls::memo(const char *name) const
{
    return static_cast<QPlainTextEdit *>(m_fields.value(QLatin1String(name)));
}

} // namespace FieldForm

} // namespace casefiles
