/*
 * Keeps a list of named labels together with the entry behind each one and lays them out in
 * wrapping lines. m_chips holds the order and m_entries the data by label pointer, so add() and
 * remove() must change both. A double-click is only reported by signal; the owner decides whether
 * to call remove().
 */
#include "casefiles/reports/FilterChips.h"

#include "casefiles/data/FoundationNamespaces.h"
#include "foundation/ui/Look.h"
#include "foundation/ui/widgets/FlowLayout.h"

#include <QEvent>
#include <QLabel>

namespace casefiles {

FilterChips::FilterChips(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_flow = new FlowLayout(this, 4);
    m_flow->setContentsMargins(0, 0, 0, 0);
}

// The label's object name is the lookup key, so it must not be changed after add().
QLabel *FilterChips::chip(const QString &name) const
{
    for (QLabel *l : m_chips)
        if (l->objectName() == name)
            return l;
    return nullptr;
}

bool FilterChips::contains(const QString &name) const
{
    return chip(name) != nullptr;
}

QStringList FilterChips::names() const
{
    QStringList out;
    for (const QLabel *l : m_chips)
        out << l->objectName();
    return out;
}

bool FilterChips::add(const QString &name, const QString &text, const Entry &entry)
{
    if (contains(name))
        return false;
    auto *label = new QLabel(text, this);
    label->setObjectName(name);
    label->setProperty("must", entry.must);
    label->setStyleSheet(
        QStringLiteral("QLabel { color: white; background: %1; border-radius: 4px; padding: 2px 6px; }")
            .arg(Look::css(entry.must ? Look::kGreen : Look::kRed)));
    label->installEventFilter(this);
    m_chips << label;
    m_entries.insert(label, entry);
    m_flow->addWidget(label);
    label->show();
    return true;
}

void FilterChips::remove(const QString &name)
{
    QLabel *label = chip(name);
    if (!label)
        return;
    // The label leaves the lists first, so its name can be added again at once. Deletion is
    // deferred because a removal may come from the label's own double-click, while Qt is still
    // delivering that event to it.
    m_chips.removeOne(label);
    m_entries.remove(label);
    m_flow->removeWidget(label);
    label->hide();
    label->deleteLater();
}

QList<FilterChips::Entry> FilterChips::entries() const
{
    QList<Entry> out;
    for (const QLabel *l : m_chips)
        out << m_entries.value(l);
    return out;
}

bool FilterChips::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (auto *label = qobject_cast<QLabel *>(watched)) {
            Q_EMIT chipDoubleClicked(label->objectName());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

int FilterChips::heightForWidth(int width) const
{
    // The floor of one text line plus 6 pixels keeps an empty list from collapsing to nothing.
    return std::max(m_flow->heightForWidth(width), fontMetrics().height() + 6);
}

QSize FilterChips::sizeHint() const
{
    // Widths under 200 count as 200, so a widget 150 wide still reports the height its labels need
    // at 200.
    return {200, heightForWidth(std::max(width(), 200))};
}

QSize FilterChips::minimumSizeHint() const
{
    return {100, fontMetrics().height() + 6};
}

} // namespace casefiles
