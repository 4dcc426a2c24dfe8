// Compiled once per case by the CTest screen_ids_...: CHECK_RIGHT must compile, every other case
// must be refused by the compiler with the screen id's own message.

#include "foundation/app/main/MenuPresets.h"
#include "foundation/ui/forms/FormRegistry.h"
#include "foundation/ui/lib/TLibUi.h"

#include <QWidget>

using namespace foundation;

namespace {

// Both inputs have the same shape, so {1} would fit either one; the compiler can tell them apart
// by type alone, which is what the refused cases rely on.
struct FolderInput
{
    qint64 FolderId = 0;
};
struct OtherInput
{
    qint64 OtherId = 0;
};

// The id carries its input type, so a call that names the screen also fixes which input it
// accepts.
inline constexpr ScreenId<FolderInput> Folder{"FolderForm"};
inline constexpr ScreenId<NoInput> Plain{"PlainForm"};

class FolderForm : public QWidget
{
public:
    FolderForm(const FolderInput &, QWidget *parent) : QWidget(parent) {}
};
class PlainForm : public QWidget
{
public:
    explicit PlainForm(QWidget *parent) : QWidget(parent) {}
};

} // namespace

// The calls need to compile, not to run. Without one of the CHECK_ macros the body is empty and
// compiles.
void opensScreens()
{
#if defined(CHECK_RIGHT)
    FormRegistry::addForm<FolderForm>(Folder);
    FormRegistry::addForm<PlainForm>(Plain);
    FormRegistry::add(Folder, [](const FolderInput &in, QWidget *parent) -> QWidget * {
        return in.FolderId ? new FolderForm(in, parent) : nullptr;
    });
    TLib::show(Folder, FolderInput{1});
    // The bare braces compile because the input type is taken from the id and not deduced from the
    // argument.
    TLib::show(Folder, {1});
    TLib::show(Plain);
    TLib::ShowDialog(Folder, FolderInput{1}, false);
    TLib::ShowDialog(Plain, false);
    delete FormRegistry::create(Folder, FolderInput{1});
    delete FormRegistry::create(Plain);
    MenuPresets::add("aClientFolder", Folder, FolderInput{0});
#elif defined(CHECK_WRONG_SHOW)
    TLib::show(Folder, OtherInput{1});
#elif defined(CHECK_WRONG_DIALOG)
    TLib::ShowDialog(Folder, OtherInput{1});
#elif defined(CHECK_WRONG_CREATE)
    delete FormRegistry::create(Folder, OtherInput{1});
#elif defined(CHECK_WRONG_FORM)
    // Here the id is the odd one: it promises OtherInput, while FolderForm is constructed from
    // FolderInput.
    FormRegistry::addForm<FolderForm>(ScreenId<OtherInput>{"OtherForm"});
#elif defined(CHECK_WRONG_FACTORY)
    FormRegistry::add(Folder, [](const OtherInput &, QWidget *parent) -> QWidget * { return new QWidget(parent); });
#elif defined(CHECK_WRONG_PRESET)
    MenuPresets::add("aClientFolder", Folder, OtherInput{0});
#endif
}
