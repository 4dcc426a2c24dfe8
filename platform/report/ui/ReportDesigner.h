#pragma once
// The report designer: the design on its page, a side panel for the selected object or band,
// adding and deleting memos, pictures, lines, barcodes and bands, undo and redo, and saving to
// the design's file.

#include "platform/report/core/ReportDesign.h"

#include <QDialog>

class QAction;

namespace rpt {

class DesignCanvas;
class DesignDocument;
class PropertyPanel;

class ReportDesigner : public QDialog
{
    Q_OBJECT
public:
    ReportDesigner(const ReportDesign &design, const QString &fileName, QWidget *parent = nullptr);

    bool wasSaved() const { return m_saved; }
    const ReportDesign &savedDesign() const { return m_savedDesign; }
    bool save();

    DesignDocument *document() const { return m_doc; }
    DesignCanvas *canvas() const { return m_canvas; }
    PropertyPanel *panel() const { return m_panel; }
    // Actions by object name: save, undo, redo, addMemo, addPicture, addLine, addBarcode,
    // deleteObject, removeBand, addBand.<BandKindName>.
    QAction *action(const QString &name) const;

    void addObject(ObjectKind kind);
    void addBand(BandKind kind);
    void removeBand();

protected:
    void reject() override;

private:
    void editText();
    DesignDocument *m_doc;
    DesignCanvas *m_canvas;
    PropertyPanel *m_panel;
    QString m_fileName;
    bool m_saved = false;
    ReportDesign m_savedDesign;
};

} // namespace rpt
