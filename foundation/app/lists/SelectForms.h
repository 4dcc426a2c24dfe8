#pragma once
// The three pickers: one group, one tag, or one property with a value. Each hands its choice
// back as its typed result (ScreenInputs.h); none when left through "بازگشت". The combos take no
// free text, so "انتخاب" always has a real item or does nothing.

#include "foundation/text/FoundationNamespace.h"
#include "foundation/ui/forms/FormRegistry.h"

#include <QDialog>

class QComboBox;
class QLineEdit;

namespace foundation {

// What the three share: a caption, one combo, "انتخاب" and "بازگشت".
class TSelectFormBase : public QDialog
{
    Q_OBJECT
public:
    QComboBox *Combo() const { return m_combo; }
    virtual void Select() = 0;

protected:
    TSelectFormBase(const QString &formName, const QString &title, const QString &comboCaption, QWidget *parent);
    void addValueField(QLineEdit *edit, const QString &caption);
    bool chosen() const;

    QComboBox *m_combo = nullptr;
};

class TGroupSelectForm : public TSelectFormBase, public FormResult<GroupSelectResult>
{
    Q_OBJECT
public:
    explicit TGroupSelectForm(const GroupSelectInput &input = {}, QWidget *parent = nullptr);
    void Select() override;
    const GroupSelectResult &Result() const { return m_result; }
    std::optional<GroupSelectResult> formResult() const override;

private:
    GroupSelectResult m_result;
};

class TTagSelectForm : public TSelectFormBase, public FormResult<TagSelectResult>
{
    Q_OBJECT
public:
    explicit TTagSelectForm(const TagSelectInput &input = {}, QWidget *parent = nullptr);
    void Select() override;
    const TagSelectResult &Result() const { return m_result; }
    std::optional<TagSelectResult> formResult() const override;

private:
    TagSelectResult m_result;
};

class TPropertySelectForm : public TSelectFormBase, public FormResult<PropertySelectResult>
{
    Q_OBJECT
public:
    explicit TPropertySelectForm(const PropertySelectInput &input = {}, QWidget *parent = nullptr);
    void Select() override;
    const PropertySelectResult &Result() const { return m_result; }
    std::optional<PropertySelectResult> formResult() const override;
    QLineEdit *ValueEdit() const { return m_value; }

private:
    PropertySelectResult m_result;
    QLineEdit *m_value = nullptr;
};

} // namespace foundation
