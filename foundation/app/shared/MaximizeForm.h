#pragma once
// The picture viewer: one record's picture, zoomed to the window, with print and preview on an
// A4 page (10 mm margins, the picture filling the printable area, kept in proportion).
// The record is named by table, picture column and its key columns with their values (bound,
// never spliced into a condition).

#include "foundation/ui/lib/TLibFiles.h"

#include <QDialog>

class QLabel;
class QPrinter;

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

    // The picture shown (the placeholder when the record has none).
    QImage picture() const { return m_picture; }
    QLabel *Image1() const { return m_image; }

    void aPrintExecute();   // "چاپ": to the default printer, without the print dialog
    void aPreviewExecute(); // "پيش نمايش"

    // Paints the picture onto the printer's page as the viewer prints it.
    static void paintPage(QPrinter &printer, const QImage &picture);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void loadPicture();
    void fitPicture();

    MaximizeInput m_input;
    QLabel *m_image = nullptr;
    QImage m_picture;
    bool m_loaded = false;
};
