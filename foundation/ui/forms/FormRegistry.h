#pragma once
// Screens registered by form name (the component name of the screen, e.g. "ClientFolderForm")
// and created by it, so a subsystem opens another's screen without linking it. Each subsystem
// registers its screens once at start-up, through their typed ids (ScreenId.h); the overloads
// taking a QString are the registry underneath, for names only known at run time.
//
// Typed input: a form name is bound to one input type when registered (NoInput for screens
// that take nothing). Creating it with another type throws std::logic_error naming both types,
// so a mismatch fails the first time the screen is opened, not silently. A screen that hands a
// result back derives from FormResult<Result> (see ScreenInputs.h for the pairing).
//
// Instance names: every screen created here (or passed to TLib::ShowDialog) is a "screen" and
// carries its form name as objectName. When another screen of that name still exists anywhere
// (hosted or open as a dialog), the new one is named form name + "_" + the smallest free number;
// TLib::SecureForm refuses such a second instance. Form names must not contain "_".

#include "foundation/text/FoundationNamespace.h"
#include "foundation/ui/forms/ScreenId.h"
#include "foundation/ui/forms/ScreenInputs.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <type_traits>
#include <typeindex>

class QWidget;

namespace foundation {

using FormFactory = std::function<QWidget *(QWidget *parent)>;

// Implemented by a screen that hands a result back to the one that opened it.
template <typename R> class FormResult
{
public:
    virtual ~FormResult() = default;
    // nullopt: nothing to hand back (cancelled, nothing saved).
    virtual std::optional<R> formResult() const = 0;
};

class FormRegistry
{
public:
    // Registers (or replaces) a screen that takes no input.
    static void add(const QString &formName, FormFactory factory);
    // Registers (or replaces) a screen taking `In`.
    template <typename In>
    static void add(const QString &formName, std::function<QWidget *(const In &input, QWidget *parent)> factory)
    {
        addErased(formName, typeid(In), [f = std::move(factory)](const void *in, QWidget *parent) {
            return f(*static_cast<const In *>(in), parent);
        });
    }
    // Registers form class F built as F(const In &, QWidget *parent).
    template <typename F, typename In> static void addForm(const QString &formName)
    {
        add<In>(formName, [](const In &in, QWidget *parent) -> QWidget * { return new F(in, parent); });
    }
    // Registers form class F for the screen `id`: built as F(const In &, QWidget *parent), or
    // F(QWidget *parent) for a screen taking nothing.
    template <typename F, typename In> static void addForm(ScreenId<In> id)
    {
        if constexpr (std::is_same_v<In, NoInput> && !std::is_constructible_v<F, const In &, QWidget *>) {
            static_assert(std::is_constructible_v<F, QWidget *>, "the form class is not built from a parent");
            add(id.name(), [](QWidget *parent) -> QWidget * { return new F(parent); });
        } else {
            static_assert(std::is_constructible_v<F, const In &, QWidget *>,
                          "the form class does not take the screen's input type");
            add<In>(id.name(), [](const In &in, QWidget *parent) -> QWidget * { return new F(in, parent); });
        }
    }
    // Registers the screen `id` made by `make`: make(const In &, QWidget *parent), or
    // make(QWidget *parent) for a screen taking nothing.
    template <typename In, typename Make> static void add(ScreenId<In> id, Make make)
    {
        if constexpr (std::is_same_v<In, NoInput> && std::is_invocable_r_v<QWidget *, Make, QWidget *>) {
            add(id.name(), FormFactory(std::move(make)));
        } else {
            static_assert(std::is_invocable_r_v<QWidget *, Make, const In &, QWidget *>,
                          "the factory does not take the screen's input type");
            add<In>(id.name(), std::function<QWidget *(const In &, QWidget *)>(std::move(make)));
        }
    }
    template <typename In> static void remove(ScreenId<In> id) { remove(id.name()); }
    template <typename In> static bool contains(ScreenId<In> id) { return contains(id.name()); }
    static void remove(const QString &formName);
    static bool contains(const QString &formName);
    static QStringList names();

    // Throws std::logic_error when `formName` is registered with an input type other than In.
    template <typename In> static void requireInput(const QString &formName) { requireErased(formName, typeid(In)); }

    // A new instance, parented to `parent`, marked as a screen and named uniquely (see above);
    // nullptr when the name is not registered. `ignore` does not count as an existing screen
    // (the hosted screen that the new one replaces). A wrong input type throws (see above).
    template <typename In>
    static QWidget *create(const QString &formName, const In &input, QWidget *parent = nullptr,
                           const QWidget *ignore = nullptr)
    {
        return createErased(formName, typeid(In), &input, parent, ignore);
    }
    static QWidget *create(const QString &formName, QWidget *parent = nullptr, const QWidget *ignore = nullptr)
    {
        return create(formName, NoInput{}, parent, ignore);
    }

    // The same through a typed id: the input must be the screen's own type (a compile error
    // otherwise); a braced input ({id}) is taken as that type.
    template <typename In, typename Given = In>
    static QWidget *create(ScreenId<In> id, const Given &input, QWidget *parent = nullptr,
                           const QWidget *ignore = nullptr)
    {
        static_assert(screenTakes<In, Given>, "this screen takes another input type (see its ScreenId)");
        return create(id.name(), static_cast<const In &>(input), parent, ignore);
    }
    static QWidget *create(ScreenId<NoInput> id, QWidget *parent = nullptr, const QWidget *ignore = nullptr)
    {
        return create(id.name(), NoInput{}, parent, ignore);
    }

    // Marks `w` as a screen of `formName` and gives it its unique instance name.
    static void nameScreen(QWidget *w, const QString &formName, const QWidget *ignore = nullptr);
    // The form name of a screen instance: its objectName up to the first "_".
    static QString formNameOf(const QWidget *w);

    // Readable name of a type, for the mismatch messages.
    static QString typeName(const std::type_info &type);

private:
    using ErasedFactory = std::function<QWidget *(const void *input, QWidget *parent)>;
    static void addErased(const QString &formName, const std::type_info &input, ErasedFactory factory);
    static void requireErased(const QString &formName, const std::type_info &input);
    static QWidget *createErased(const QString &formName, const std::type_info &input, const void *value,
                                 QWidget *parent, const QWidget *ignore);
};

} // namespace foundation
