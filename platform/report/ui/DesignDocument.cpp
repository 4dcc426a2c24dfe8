#include "platform/report/ui/DesignDocument.h"

#include <QUndoCommand>

namespace rpt {
namespace {

class SnapshotCommand : public QUndoCommand
{
public:
    SnapshotCommand(DesignDocument *doc, ReportDesign before, ReportDesign after, const QString &text, const QString &key)
        : QUndoCommand(text), m_doc(doc), m_before(std::move(before)), m_after(std::move(after)), m_key(key)
    {
    }
    void undo() override { m_doc->restore(m_before); }
    void redo() override { m_doc->restore(m_after); }
    int id() const override { return m_key.isEmpty() ? -1 : 1; }
    bool mergeWith(const QUndoCommand *other) override
    {
        const auto *o = static_cast<const SnapshotCommand *>(other);
        if (o->m_key != m_key)
            return false;
        m_after = o->m_after;
        return true;
    }

private:
    DesignDocument *m_doc;
    ReportDesign m_before, m_after;
    QString m_key;
};

} // namespace

DesignDocument::DesignDocument(const ReportDesign &design, QObject *parent) : QObject(parent), m_design(design)
{
    if (m_design.pages.empty()) {
        ReportPage page;
        page.name = QStringLiteral("Page1");
        m_design.pages.push_back(page);
    }
    if (!page().bands.empty())
        m_band = 0;
}

const Band *DesignDocument::band() const
{
    return m_band >= 0 ? &page().bands[size_t(m_band)] : nullptr;
}

const ReportObject *DesignDocument::object() const
{
    const Band *b = band();
    return b && m_object >= 0 ? &b->objects[size_t(m_object)] : nullptr;
}

void DesignDocument::select(int band, int object)
{
    if (band == m_band && object == m_object)
        return;
    m_band = band;
    m_object = object;
    validateSelection();
    Q_EMIT selectionChanged();
}

void DesignDocument::validateSelection()
{
    const auto &bands = page().bands;
    if (m_band >= int(bands.size()))
        m_band = int(bands.size()) - 1;
    if (m_band < 0 || m_object >= int(bands[size_t(m_band)].objects.size()))
        m_object = -1;
}

void DesignDocument::change(const QString &text, const std::function<void(ReportDesign &)> &edit, const QString &mergeKey)
{
    ReportDesign after = m_design;
    edit(after);
    if (after == m_design)
        return;
    m_undo.push(new SnapshotCommand(this, m_design, std::move(after), text, mergeKey));
}

void DesignDocument::changeObject(const QString &text, const std::function<void(ReportObject &)> &edit, const QString &mergeKey)
{
    if (!object())
        return;
    const int b = m_band, o = m_object, p = m_page;
    change(text, [&](ReportDesign &d) { edit(d.pages[size_t(p)].bands[size_t(b)].objects[size_t(o)]); },
           mergeKey.isEmpty() ? QString() : QStringLiteral("%1/%2/%3/%4").arg(mergeKey).arg(p).arg(b).arg(o));
}

void DesignDocument::changeBand(const QString &text, const std::function<void(Band &)> &edit, const QString &mergeKey)
{
    if (!band())
        return;
    const int b = m_band, p = m_page;
    change(text, [&](ReportDesign &d) { edit(d.pages[size_t(p)].bands[size_t(b)]); },
           mergeKey.isEmpty() ? QString() : QStringLiteral("%1/%2/%3").arg(mergeKey).arg(p).arg(b));
}

void DesignDocument::restore(const ReportDesign &design)
{
    m_design = design;
    const int band = m_band, object = m_object;
    validateSelection();
    Q_EMIT designChanged();
    if (band != m_band || object != m_object)
        Q_EMIT selectionChanged();
}

} // namespace rpt
