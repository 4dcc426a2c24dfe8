#pragma once
// The design being edited: the working copy, its undo history, the page shown and the current
// selection. Every change goes through change(), so it can be undone; undo and redo bring back
// the page the change was made on.

#include "platform/report/core/ReportDesign.h"

#include <QObject>
#include <QUndoStack>
#include <functional>

namespace rpt {

class DesignDocument : public QObject
{
    Q_OBJECT
public:
    explicit DesignDocument(const ReportDesign &design, QObject *parent = nullptr);

    const ReportDesign &design() const { return m_design; }
    QUndoStack *undoStack() { return &m_undo; }
    int pageIndex() const { return m_page; }
    int pageCount() const { return int(m_design.pages.size()); }
    const ReportPage &page() const { return m_design.pages[size_t(m_page)]; }
    // Shows another page of the design; its first band is selected.
    void setPage(int index);

    // Selection: a band, and optionally one of its objects (-1 for none).
    int selectedBand() const { return m_band; }
    int selectedObject() const { return m_object; }
    const Band *band() const;
    const ReportObject *object() const;
    void select(int band, int object = -1);

    // Applies an edit as one undoable step. Steps with the same non-empty mergeKey that follow
    // each other (typing, arrow keys) merge into one. pageAfter is the page to show once the edit
    // is done (-1: the current one), for edits that add or remove pages.
    void change(const QString &text, const std::function<void(ReportDesign &)> &edit,
                const QString &mergeKey = QString(), int pageAfter = -1);
    // Same, for the selected object.
    void changeObject(const QString &text, const std::function<void(ReportObject &)> &edit,
                      const QString &mergeKey = QString());
    void changeBand(const QString &text, const std::function<void(Band &)> &edit, const QString &mergeKey = QString());

    // Used by the undo commands: the design, and the page and selection to show with it.
    void restore(const ReportDesign &design, int page, int band, int object);

Q_SIGNALS:
    void designChanged();
    void selectionChanged();
    void pageChanged(int index);

private:
    void validateSelection();
    ReportDesign m_design;
    QUndoStack m_undo;
    int m_page = 0;
    int m_band = -1;
    int m_object = -1;
};

} // namespace rpt
