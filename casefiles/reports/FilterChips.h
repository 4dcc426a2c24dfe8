#pragma once
// The entries of a filter list shown as labels that wrap over as many lines as they need: green
// for the entries a row must match, red for those it must not. Each label is named after its
// entry ("Tag12"), so an entry is listed once; a double-click on a label asks to remove it.

#include "casefiles/data/FoundationNamespaces.h"

#include <QHash>
#include <QWidget>

namespace foundation {
class FlowLayout;
} // namespace foundation
class QLabel;

namespace casefiles {

class FilterChips : public QWidget
{
    Q_OBJECT
public:
    explicit FilterChips(QWidget *parent = nullptr);

    // What an entry stands for: the listed id, must or must not, and a value typed with it.
    struct Entry
    {
        qint64 id = 0;
        bool must = true;
        QString value;
    };

    bool contains(const QString &name) const;
    // False (nothing added) when an entry of that name is already listed.
    bool add(const QString &name, const QString &text, const Entry &entry);
    void remove(const QString &name);
    // The listed entries in the order they were added.
    QList<Entry> entries() const;
    QLabel *chip(const QString &name) const;
    QStringList names() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

Q_SIGNALS:
    void chipDoubleClicked(const QString &name);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    FlowLayout *m_flow = nullptr;
    QList<QLabel *> m_chips;
    QHash<const QLabel *, Entry> m_entries;
};

} // namespace casefiles
