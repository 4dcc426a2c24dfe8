#pragma once
// The report preview: one page at a time with page navigation and zoom, printing through the
// printer dialog (printer, copies, page range), export to PDF and to a spreadsheet.

#include <QDialog>

class QAction;
class QComboBox;
class QLabel;
class QScrollArea;
class QSpinBox;

namespace rpt {

class Report;

class ReportPreview : public QDialog
{
    Q_OBJECT
public:
    explicit ReportPreview(Report *report, QWidget *parent = nullptr);

    int currentPage() const { return m_page; }
    int pageCount() const { return m_pageCount; }
    double zoom() const { return m_zoom; }
    void showPage(int page);
    void setZoom(double zoom); // 1.0 = actual size
    void fitWidth();

    bool exportPdfTo(const QString &path);
    bool exportXlsxTo(const QString &path);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void render();
    void print();
    void exportPdf();
    void exportXlsx();
    QString suggestedName(const QString &suffix) const;

    Report *m_report;
    int m_page = 0;
    int m_pageCount = 0;
    double m_zoom = 1.0;
    bool m_fitWidth = true;
    QScrollArea *m_scroll = nullptr;
    QLabel *m_pageView = nullptr;
    QSpinBox *m_pageBox = nullptr;
    QLabel *m_pageTotal = nullptr;
    QComboBox *m_zoomBox = nullptr;
};

} // namespace rpt
