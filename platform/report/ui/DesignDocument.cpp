/*
 * Holds the design being edited with its current page and selection, and makes each edit undoable.
 * An edit runs on a copy of the design; if the copy differs, a command with both whole designs is
 * pushed, and the push itself applies it through redo() and restore(). Undo takes the same path
 * back, so views learn of edits from the signals restore() sends.
 */
#include "platform/report/ui/DesignDocument.h"

#include <QUndoCommand>
#include <algorithm>

namespace rpt {
namespace {

class SnapshotCommand : public QUndoCommand
{
public:
    struct View
    {
        int page, band, object;
    };
    SnapshotCommand(DesignDocument *doc, ReportDesign before, ReportDesign after, View viewBefore, int pageAfter,
                    const QString &text, const QString &key)
        : QUndoCommand(text), m_doc(doc), m_before(std::move(before)), m_after(std::move(after)),
          m_viewBefore(viewBefore), m_pageAfter(pageAfter), m_key(key)
    {
    }
    void undo() override { m_doc->restore(m_before, m_viewBefore.page, m_viewBefore.band, m_viewBefore.object); }
    void redo() override
    {
        // Back on the page the edit was made on, with what was selected for it.
        if (m_pageAfter == m_viewBefore.page)
            m_doc->restore(m_after, m_pageAfter, m_viewBefore.band, m_viewBefore.object);
        else
            m_doc->restore(m_after, m_pageAfter, 0, -1);
    }
    // The undo stack tries to merge only commands with equal ids other than -1, so an edit without
    // a key stays a step of its own.
    int id() const override { return m_key.isEmpty() ? -1 : 1; }
    bool mergeWith(const QUndoCommand *other) override
    {
        // The cast relies on the id: no other command class on this stack may use 1.
        const auto *o = static_cast<const SnapshotCommand *>(other);
        if (o->m_key != m_key)
            return false;
        // m_before and the old view are kept, so one undo takes back the whole run of merged
        // edits.
        m_after = o->m_after;
        m_pageAfter = o->m_pageAfter;
        return true;
    }

private:
    DesignDocument *m_doc;
    ReportDesign m_before, m_after;
    View m_viewBefore;
    int m_pageAfter;
    QString m_key;
};

} // namespace

DesignDocument::DesignDocument(const ReportDesign &design, QObject *parent) : QObject(parent), m_design(design)
{
    // At least one page must exist, or the clamps to pageCount() - 1 would have an upper bound
    // below zero.
    if (m_design.pages.empty()) {
        ReportPage page;
        page.name = QStringLiteral("Page1");
        m_design.pages.push_back(page);
    }
    if (!page().bands.empty())
        m_band = 0;
}

void DesignDocument::setPage(int index)
{
    index = std::clamp(index, 0, pageCount() - 1);
    if (index == m_page)
        return;
    m_page = index;
    m_band = page().bands.empty() ? -1 : 0;
    m_object = -1;
    Q_EMIT pageChanged(m_page);
    Q_EMIT selectionChanged();
}

const Band *DesignDocument::band() const
{
    // Points into the current design, so don't hold it across an edit, which replaces that design.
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
    // With three bands, index 5 becomes 2; with none it becomes -1, which also clears the object
    // below.
    if (m_band >= int(bands.size()))
        m_band = int(bands.size()) - 1;
    if (m_band < 0 || m_object >= int(bands[size_t(m_band)].objects.size()))
        m_object = -1;
}

void DesignDocument::change(const QString &text, const std::function<void(ReportDesign &)> &edit,
                            const QString &mergeKey, int pageAfter)
{
    ReportDesign after = m_design;
    edit(after);
    if (after == m_design)
        return;
    if (pageAfter < 0)
        pageAfter = m_page;
    // m_design is not assigned here: push() calls redo() at once. The stack owns the command.
    m_undo.push(
        new SnapshotCommand(this, m_design, std::move(after), {m_page, m_band, m_object}, pageAfter, text, mergeKey));
}

void DesignDocument::changeObject(const QString &text, const std::function<void(ReportObject &)> &edit,
                                  const QString &mergeKey)
{
    if (!object())
        return;
    const int b = m_band, o = m_object, p = m_page;
    change(
        text, [&](ReportDesign &d) { edit(d.pages[size_t(p)].bands[size_t(b)].objects[size_t(o)]); },
        mergeKey.isEmpty() ? QString() : QStringLiteral("%1/%2/%3/%4").arg(mergeKey).arg(p).arg(b).arg(o));
}

void DesignDocument::changeBand(const QString &text, const std::function<void(Band &)> &edit, const QString &mergeKey)
{
    if (!band())
        return;
    const int b = m_band, p = m_page;
    change(
        text, [&](ReportDesign &d) { edit(d.pages[size_t(p)].bands[size_t(b)]); },
        mergeKey.isEmpty() ? QString() : QStringLiteral("%1/%2/%3").arg(mergeKey).arg(p).arg(b));
}

void DesignDocument::restore(const ReportDesign &design, int page, int band, int object)
{
    const int oldPage = m_page, oldBand = m_band, oldObject = m_object;
    // The design goes in first, because the clamp and validateSelection() measure against its
    // pages and bands. Signals wait until all state agrees.
    m_design = design;
    m_page = std::clamp(page, 0, pageCount() - 1);
    m_band = band;
    m_object = object;
    validateSelection();
    if (m_page != oldPage)
        Q_EMIT pageChanged(m_page);
    Q_EMIT designChanged();
    if (m_page != oldPage || m_band != oldBand || m_object != oldObject)
        Q_EMIT selectionChanged();
}

} // namespace rpt
