#pragma once
// The picture viewer: one record's picture, zoomed to the window, printed and previewed through
// the viewer's own one-page report (A4, 10 mm margins, the picture object "Picture1" filling
// the printable area, kept in proportion).
// The record is named by table, picture column and its key columns with their values (bound,
// never spliced into a condition).

#include "foundation/text/FoundationNamespace.h"
#include "foundation/ui/lib/TLibFiles.h"

#include <QDialog>
#include <memory>

class QLabel;

namespace rpt {
class Report;
struct ReportDesign;
} // namespace rpt

namespace foundation {

struct MaximizeInput
{
    QString MaximizeTableName;
    QString MaximizeFieldName;
    QList<TLib::TIDValue> keys; // one pair for a plain key; two for the scans' (owner, type) key
    bool fromDB = false;        // the column holds the picture itself rather than a file-store key
};

class TMaximizeForm : public QDialog
{
    Q_OBJECT
public:
    explicit TMaximizeForm(const MaximizeInput &input, QWidget *parent = nullptr);
    ~TMaximizeForm() override;

    // The picture shown (the placeholder when the record has none).
    QImage picture() const { return m_picture; }
    QLabel *Image1() const { return m_image; }

    void aPrintExecute();   // "چاپ": to the default printer, without the print dialog
    void aPreviewExecute(); // "پيش نمايش": the report preview

    // The viewer's report, holding the picture shown.
    rpt::Report &pictureReport() const { return *m_report; }
    // The one-page design the viewer prints.
    static rpt::ReportDesign pictureDesign();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void loadPicture();
    void fitPicture();

    MaximizeInput m_input;
    QLabel *m_image = nullptr;
    QImage m_picture;
    std::unique_ptr<rpt::Report> m_report;
    bool m_loaded = false;
};

} // namespace foundation
