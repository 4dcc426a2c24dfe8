#pragma once
// The three pickers: one group, one tag, or one property with a value. Each hands its choice
// back through its result; 0 (or an empty value) means nothing was chosen. The combos take no
// free text, so "انتخاب" always has a real item or does nothing.

#include <QDialog>

class QComboBox;
class QLineEdit;

struct GroupSelectResult
{
    qint64 SelectedGroupId = 0;
};
struct TagSelectResult
{
    qint64 SelectedTagId = 0;
};
struct PropertySelectResult
{
    qint64 SelectedPropertyId = 0;
    QString SelectedPropertyValue;
};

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

class TGroupSelectForm : public TSelectFormBase
{
    Q_OBJECT
public:
    explicit TGroupSelectForm(QWidget *parent = nullptr);
    void Select() override;
    const GroupSelectResult &Result() const { return m_result; }

private:
    GroupSelectResult m_result;
};

class TTagSelectForm : public TSelectFormBase
{
    Q_OBJECT
public:
    explicit TTagSelectForm(QWidget *parent = nullptr);
    void Select() override;
    const TagSelectResult &Result() const { return m_result; }

private:
    TagSelectResult m_result;
};

class TPropertySelectForm : public TSelectFormBase
{
    Q_OBJECT
public:
    explicit TPropertySelectForm(QWidget *parent = nullptr);
    void Select() override;
    const PropertySelectResult &Result() const { return m_result; }
    QLineEdit *ValueEdit() const { return m_value; }

private:
    PropertySelectResult m_result;
    QLineEdit *m_value = nullptr;
};
