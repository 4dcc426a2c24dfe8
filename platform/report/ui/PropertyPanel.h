#pragma once
// The designer's side panel: the selected object's text, font, alignment, frame and place, or
// the selected band's height, dataset and group condition. Every edit is one undoable step.

#include <QWidget>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFontComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

namespace rpt {

class DesignDocument;

class PropertyPanel : public QWidget
{
    Q_OBJECT
public:
    explicit PropertyPanel(DesignDocument *doc, QWidget *parent = nullptr);
    QPlainTextEdit *textEdit() const { return m_text; }
    // A memo's text from its shown form (without the marks that keep expressions left to right).
    static QString memoText(QString shown);

private:
    void refresh();
    QWidget *buildObjectPage();
    QWidget *buildBandPage();

    DesignDocument *m_doc;
    bool m_refreshing = false;
    QStackedWidget *m_stack = nullptr;
    // object
    QLineEdit *m_name = nullptr;
    QPlainTextEdit *m_text = nullptr;
    QFontComboBox *m_font = nullptr;
    QDoubleSpinBox *m_size = nullptr;
    QCheckBox *m_bold = nullptr, *m_italic = nullptr, *m_rtl = nullptr, *m_wrap = nullptr, *m_stretch = nullptr;
    QComboBox *m_hAlign = nullptr, *m_vAlign = nullptr, *m_barcode = nullptr;
    QCheckBox *m_frame[4] = {};
    QLineEdit *m_format = nullptr, *m_pictureField = nullptr;
    QDoubleSpinBox *m_geometry[4] = {};
    QPushButton *m_pictureButton = nullptr;
    // band
    QDoubleSpinBox *m_bandHeight = nullptr;
    QLineEdit *m_dataset = nullptr, *m_condition = nullptr;
    QCheckBox *m_newPage = nullptr;
};

} // namespace rpt
