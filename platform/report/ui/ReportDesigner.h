#pragma once
// The report designer: the design's pages as tabs, the chosen page with its bands, a side panel
// for the selected object or band, adding and deleting memos, pictures, lines, barcodes, bands
// and pages, undo and redo, and saving to the design's file.

#include "platform/report/core/ReportDesign.h"

#include <QDialog>

class QAction;
class QTabBar;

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
    // deleteObject, removeBand, addBand.<BandKindName>, addPage, removePage.
    QAction *action(const QString &name) const;
    // One tab per page of the design; choosing a tab shows that page.
    QTabBar *pageTabs() const { return m_tabs; }

    void addObject(ObjectKind kind);
    void addBand(BandKind kind);
    void removeBand();
    // Adds an empty page after the current one, with the same paper and margins, and shows it.
    void addPage();
    // Removes the current page; the last page of a design stays.
    bool removePage();

protected:
    void reject() override;

private:
    void showFileName();
    void editText();
    void syncPages();
    DesignDocument *m_doc;
    DesignCanvas *m_canvas;
    PropertyPanel *m_panel;
    QTabBar *m_tabs;
    QString m_fileName;
    bool m_saved = false;
    ReportDesign m_savedDesign;
};

} // namespace rpt
