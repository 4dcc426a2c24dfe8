#pragma once
// The design being edited: the working copy, its undo history and the current selection.
// Every change goes through change(), so it can be undone.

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
    const ReportPage &page() const { return m_design.pages[size_t(m_page)]; }

    // Selection: a band, and optionally one of its objects (-1 for none).
    int selectedBand() const { return m_band; }
    int selectedObject() const { return m_object; }
    const Band *band() const;
    const ReportObject *object() const;
    void select(int band, int object = -1);

    // Applies an edit as one undoable step. Steps with the same non-empty mergeKey that follow
    // each other (typing, arrow keys) merge into one.
    void change(const QString &text, const std::function<void(ReportDesign &)> &edit, const QString &mergeKey = QString());
    // Same, for the selected object.
    void changeObject(const QString &text, const std::function<void(ReportObject &)> &edit, const QString &mergeKey = QString());
    void changeBand(const QString &text, const std::function<void(Band &)> &edit, const QString &mergeKey = QString());

    // Used by the undo commands.
    void restore(const ReportDesign &design);

Q_SIGNALS:
    void designChanged();
    void selectionChanged();

private:
    void validateSelection();
    ReportDesign m_design;
    QUndoStack m_undo;
    int m_page = 0;
    int m_band = -1;
    int m_object = -1;
};

} // namespace rpt
