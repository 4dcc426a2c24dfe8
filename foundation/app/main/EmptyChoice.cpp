/*
 * Explains an empty choice list to the user at the moment they try to open it. tellWhenEmpty puts
 * an event filter on the combo box; the filter recognises an opening click or key, and
 * tellEmptyList then shows a text built from the list's name and its menu action.
 */
#include "foundation/app/main/EmptyChoice.h"

#include "foundation/app/main/MainMenuTable.h"
#include "foundation/ui/lib/TLibUi.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>

namespace foundation {

namespace {

class EmptyChoiceWatch : public QObject
{
public:
    // The combo box is the parent, so the filter lives exactly as long as the box it watches.
    EmptyChoiceWatch(QComboBox *choice, FreshList list) : QObject(choice), m_choice(choice), m_list(list) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The count is checked at every event, so the box behaves normally as soon as it has an
        // item, with no need to remove the filter.
        if (watched != m_choice || m_choice->count() > 0)
            return false;
        if (event->type() == QEvent::MouseButtonPress || opensPopup(event)) {
            tellEmptyList(m_list);
            // Returning true swallows the event, so the empty popup does not open as well.
            return true;
        }
        return false;
    }

private:
    // F4, Space and Alt+Down count as opening keys. Down without Alt passes through, as do Tab and
    // the rest, so the keyboard can still leave the box.
    static bool opensPopup(QEvent *event)
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        return key->key() == Qt::Key_F4 || key->key() == Qt::Key_Space ||
               (key->key() == Qt::Key_Down && key->modifiers().testFlag(Qt::AltModifier));
    }

    QComboBox *m_choice;
    FreshList m_list;
};

struct ListEntry
{
    const char *list;
    const char *actionName;
};

// Pairs each list with its name and the action name of its menu entry. A new FreshList value needs
// a case here, or it falls to the last return instead of getting a pair of its own.
ListEntry entryOf(FreshList list)
{
    switch (list) {
    case FreshList::PaymentMethods:
        return {"فهرست نحوه پرداخت", "aPardakhtType"};
    case FreshList::GoodsGroups:
        return {"فهرست گروه کالا", "GroupKala"};
    case FreshList::RationGoodsGroups:
        return {"فهرست گروه کالاهای ارزاق", "aArzaghKalaGroup"};
    case FreshList::PackageGroups:
        return {"فهرست گروه بسته ارزاق", "aKalaListGroup"};
    case FreshList::VoucherGroups:
        return {"فهرست گروه کالا برگ", "aBonGroup"};
    case FreshList::DowryHeadStates:
        return {"فهرست وضعیت سرپرست", "aJahiziehSarparastState"};
    case FreshList::DowryFunds:
        return {"فهرست صندوق جهیزیه ها", "aJahiziehKheirieh"};
    case FreshList::DowryShops:
        return {"فهرست فروشگاه های طرف قرارداد", "aJahiziehShop"};
    case FreshList::DowrySupporters:
        return {"فهرست حامیان جهیزیه", "aHamyList"};
    case FreshList::FinancialSituations:
        return {"فهرست وضعیت مالی", "aFinancialSituation"};
    case FreshList::SmsLines:
        return {"فهرست خطوط پیامک", "aSMSLine"};
    }
    return {"", ""};
}

} // namespace

QString emptyListText(FreshList list)
{
    const ListEntry e = entryOf(list);
    // This calls the two-argument overload, not this function again. The list names are narrow
    // literals with Persian text, hence fromUtf8.
    return emptyListText(QString::fromUtf8(e.list), e.actionName);
}

void tellEmptyList(FreshList list)
{
    TLib::Message(emptyListText(list), IMsgType::Warning, IMsgButton::Ok);
}

void tellWhenEmpty(QComboBox *choice, FreshList list)
{
    choice->installEventFilter(new EmptyChoiceWatch(choice, list));
}

} // namespace foundation
