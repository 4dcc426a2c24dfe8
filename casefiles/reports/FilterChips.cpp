#include "casefiles/reports/FilterChips.h"

#include "foundation/ui/Look.h"

#include <QEvent>
#include <QLabel>
#include <QStyle>

namespace {

constexpr int kGap = 4;

} // namespace

FilterChips::FilterChips(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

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

bool FilterChips::add(const QString &name, const QString &text, bool must)
{
    if (contains(name))
        return false;
    auto *label = new QLabel(text, this);
    label->setObjectName(name);
    label->setProperty("must", must);
    label->setStyleSheet(
        QStringLiteral("QLabel { color: white; background: %1; border-radius: 4px; padding: 2px 6px; }")
            .arg(Look::css(must ? Look::kGreen : Look::kRed)));
    label->installEventFilter(this);
    label->show();
    m_chips << label;
    updateGeometry();
    arrange(width(), true);
    return true;
}

std::optional<bool> FilterChips::remove(const QString &name)
{
    QLabel *label = chip(name);
    if (!label)
        return std::nullopt;
    const bool must = label->property("must").toBool();
    m_chips.removeOne(label);
    label->deleteLater();
    label->hide();
    updateGeometry();
    arrange(width(), true);
    return must;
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

// Lays the chips out in lines from the leading edge; returns the height they take.
int FilterChips::arrange(int width, bool move) const
{
    int x = 0, y = 0, lineHeight = 0;
    for (QLabel *l : m_chips) {
        const QSize s = l->sizeHint();
        if (x > 0 && x + s.width() > width) {
            x = 0;
            y += lineHeight + kGap;
            lineHeight = 0;
        }
        if (move)
            l->setGeometry(QStyle::visualRect(layoutDirection(), rect(), QRect(QPoint(x, y), s)));
        x += s.width() + kGap;
        lineHeight = std::max(lineHeight, s.height());
    }
    return y + lineHeight;
}

int FilterChips::heightForWidth(int width) const
{
    return std::max(arrange(width, false), fontMetrics().height() + 6);
}

QSize FilterChips::sizeHint() const
{
    return {200, heightForWidth(std::max(width(), 200))};
}

QSize FilterChips::minimumSizeHint() const
{
    return {100, fontMetrics().height() + 6};
}

void FilterChips::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange(width(), true);
}
