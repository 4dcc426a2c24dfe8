#pragma once
// The five lists the dowry files refer to: the file states, the guardians' states and the dowry
// funds on the one list editor; the contracted shops and the dowry supporters as a list hosted
// in the tab with an editor dialog each.

#include "foundation/app/lists/ListEditForm.h"
#include "foundation/ui/forms/RecordEditor.h"
#include "foundation/ui/forms/RecordListPage.h"
#include "goods/data/DowryData.h"
#include "goods/data/FoundationNamespaces.h"
#include "goods/forms/GoodsInputs.h"

#include <QWidget>

namespace foundation {
class ListGrid;
} // namespace foundation

namespace goods {

// States 1 (new file) and 4 (completed) are the program's: renamed, never deleted.
class TJahiziehStateForm : public TListEditForm
{
    Q_OBJECT
public:
    explicit TJahiziehStateForm(QWidget *parent = nullptr);
    static const ListDescriptor &descriptor();
};

class TJahiziehSarparastStateForm : public TListEditForm
{
    Q_OBJECT
public:
    explicit TJahiziehSarparastStateForm(QWidget *parent = nullptr);
    static const ListDescriptor &descriptor();
};

// The dowry funds; not TKheiriehForm, the other charities supporting households.
class TJahiziehKheiriehForm : public TListEditForm
{
    Q_OBJECT
public:
    explicit TJahiziehKheiriehForm(QWidget *parent = nullptr);
    static const ListDescriptor &descriptor();
};

// A list hosted in the tab: new, edit (modal editor, then the list again), delete, return.
class DowryPartnerListForm : public QWidget
{
    Q_OBJECT
public:
    ListGrid *grid() const;
    void aNewExecute();
    void aEditExecute();
    void aDeleteExecute();

protected:
    struct Setup
    {
        QString formName, title, keyColumn;
        QList<QPair<QString, QString>> columns; // name, caption after the key
        ListQuery (*query)();
        SaveOutcome (*remove)(db::Database &, qint64, const QObject *);
    };
    DowryPartnerListForm(const Setup &setup, QWidget *parent);
    // The list and its editor, which the screen names.
    RecordListPage *page() const { return m_page; }

private:
    RecordListPage *m_page = nullptr;
};

class TJahiziehShopForm : public DowryPartnerListForm
{
    Q_OBJECT
public:
    explicit TJahiziehShopForm(QWidget *parent = nullptr);
};

class THamyListForm : public DowryPartnerListForm
{
    Q_OBJECT
public:
    explicit THamyListForm(QWidget *parent = nullptr);
};

class TJahiziehShopEditForm : public RecordEditor<DowryData::Shop>
{
    Q_OBJECT
public:
    TJahiziehShopEditForm(const JahiziehShopEditInput &input, QWidget *parent = nullptr);
    QLineEdit *nameEdit() const { return edit(&DowryData::Shop::ShopName); }
    QComboBox *groupCombo() const { return combo(&DowryData::Shop::KalaGroup_Code); }

protected:
    SaveOutcome store(const DowryData::Shop &shop) override;
};

// A supporter's own record; not TJahiziehHamyEditForm, that supporter's pledge to one dowry file.
class THamyEditForm : public RecordEditor<DowryData::Hamy>
{
    Q_OBJECT
public:
    THamyEditForm(const HamyEditInput &input, QWidget *parent = nullptr);
    QLineEdit *nameEdit() const { return edit(&DowryData::Hamy::HamyName); }
    QLineEdit *familyEdit() const { return edit(&DowryData::Hamy::HamyFamily); }

protected:
    SaveOutcome store(const DowryData::Hamy &hamy) override;
};

} // namespace goods
