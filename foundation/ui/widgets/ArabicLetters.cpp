#include "foundation/ui/widgets/ArabicLetters.h"

#include "foundation/core/session/ProgramSettings.h"
#include "foundation/text/FoundationNamespace.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace foundation {

namespace {

const char *const kKafoYeProperty = "velnoraKafoYe";
constexpr QChar kPersianYeh(0x06CC);
constexpr QChar kPersianKeheh(0x06A9);
constexpr QChar kArabicYeh(0x064A);
constexpr QChar kArabicKaf(0x0643);

bool convertsKeysOf(QObject *receiver)
{
    // A dialog is a window of its own: it converts only when it installed the switch itself,
    // whatever the window that opened it does.
    for (auto *w = qobject_cast<QWidget *>(receiver); w; w = w->parentWidget()) {
        if (w->property(kKafoYeProperty).toBool())
            return true;
        if (w->isWindow())
            return false;
    }
    return false;
}

// Key events reach the focused child, not the form, so one application filter looks up the
// receiver's ancestors instead of each form filtering its children.
class KafoYeFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !programSettings().KafoYeFlag)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        if (!text.contains(kPersianYeh) && !text.contains(kPersianKeheh))
            return false;
        if (!convertsKeysOf(watched))
            return false;
        QKeyEvent mapped(QEvent::KeyPress, key->key(), key->modifiers(), TLib::toArabicLetters(text),
                         key->isAutoRepeat(), ushort(key->count()));
        QCoreApplication::sendEvent(watched, &mapped);
        return true;
    }
};

} // namespace

} // namespace foundation

namespace foundation::TLib {

QString toArabicLetters(const QString &text)
{
    QString out = text;
    out.replace(kPersianYeh, kArabicYeh);
    out.replace(kPersianKeheh, kArabicKaf);
    return out;
}

void installKafoYe(QWidget *form)
{
    static KafoYeFilter *filter = nullptr;
    if (!filter && qApp) {
        filter = new KafoYeFilter(qApp);
        qApp->installEventFilter(filter);
    }
    if (form)
        form->setProperty(kKafoYeProperty, true);
}

} // namespace foundation::TLib
