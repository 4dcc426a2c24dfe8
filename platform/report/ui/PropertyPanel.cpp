/*
 * Shows the selected object or band as a form and turns what the user does there into edits of the
 * DesignDocument. Data runs in a circle: a widget's signal goes through an edit helper to
 * changeObject() or changeBand(), the document signals the change, and refresh() writes the
 * document's values back into the widgets. m_refreshing breaks that circle, because many widgets
 * signal a value set by code just as they do one set by the user. The widgets hold no state of
 * their own that counts; the design is what they are refilled from.
 */
#include "platform/report/ui/PropertyPanel.h"

#include "platform/filechooser/FileChooser.h"
#include "platform/report/ui/DesignCanvas.h"
#include "platform/report/ui/DesignDocument.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextDocument>
#include <QVBoxLayout>

namespace rpt {

// The order of addWidget() calls fixes the page numbers that refresh() uses: 0 for the hint, 1 for
// the object form, 2 for the band form. Both forms must be built before refresh() runs, since it
// writes to their widgets without checking them for null.
PropertyPanel::PropertyPanel(DesignDocument *doc, QWidget *parent) : QWidget(parent), m_doc(doc)
{
    m_stack = new QStackedWidget(this);
    auto *hint = new QLabel(QStringLiteral(
        "برای دیدن و تغییر ویژگی‌ها، روی یک شیء یا نوار در صفحه کلیک "
        "کنید."));
    hint->setWordWrap(true);
    hint->setAlignment(Qt::AlignTop | Qt::AlignLeading);
    m_stack->addWidget(hint);
    m_stack->addWidget(buildObjectPage());
    m_stack->addWidget(buildBandPage());
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_stack);
    layout->addStretch();
    // Two signals are needed: one for another object or band being selected, the other for the
    // same one getting new values, for instance from the designer's text dialog.
    connect(doc, &DesignDocument::selectionChanged, this, &PropertyPanel::refresh);
    connect(doc, &DesignDocument::designChanged, this, &PropertyPanel::refresh);
    // The signals only tell of later changes, so the first fill is done by hand.
    refresh();
}

// Removes the Unicode marks U+2066 (left-to-right isolate) and U+2069 (pop directional isolate)
// wherever they stand, so a mark pasted by the user goes too. The argument is a copy, so the
// caller's string keeps its marks. ReportDesigner::editText() uses this for its dialog as well.
QString PropertyPanel::memoText(QString shown)
{
    shown.remove(QChar(0x2066)).remove(QChar(0x2069));
    return shown;
}

QWidget *PropertyPanel::buildObjectPage()
{
    auto *page = new QWidget;
    auto *form = new QFormLayout(page);
    // The one way from these widgets to the design. While refresh() fills the form the call is
    // dropped; otherwise loading an object would be recorded as editing it. The slots below
    // capture this helper by value, because the local variable is gone once the form is built.
    auto edit = [this](const QString &text, const std::function<void(ReportObject &)> &fn, const QString &key = {}) {
        if (!m_refreshing)
            m_doc->changeObject(text, fn, key);
    };

    m_name = new QLineEdit;
    form->addRow(QStringLiteral("نام"), m_name);
    // Checked when editing ends rather than at each key, so half-typed names raise no warning. A
    // name found in the design is accepted if it belongs to the selected object itself, which is
    // why pointers are compared: with Memo1 and Memo2 present, Memo2 may stay Memo2 but cannot
    // become Memo1. On refusal refresh() puts the old name back.
    connect(m_name, &QLineEdit::editingFinished, this, [this, edit] {
        const QString name = m_name->text().trimmed();
        const ReportObject *same = m_doc->design().findObject(name);
        if (name.isEmpty() || (same && same != m_doc->object())) {
            QMessageBox::warning(this, QStringLiteral("نام"), QStringLiteral("این نام خالی یا تکراری است"));
            refresh();
            return;
        }
        edit(QStringLiteral("نام"), [name](ReportObject &o) { o.name = name; });
    });

    m_text = new QPlainTextEdit;
    m_text->setMaximumHeight(90);
    m_text->setToolTip(
        QStringLiteral("متن؛ فیلدها و متغیرها داخل [ ] مانند [frxDBDataset1.\"Amount\"] یا [CompanyName]"));
    form->addRow(QStringLiteral("متن"), m_text);
    // Runs at each keystroke; the shared key "text" lets a run of typing become one undo step. The
    // marks are stripped before the text is stored, so they stay a matter of display.
    connect(m_text, &QPlainTextEdit::textChanged, this, [this, edit] {
        const QString t = memoText(m_text->toPlainText());
        edit(
            QStringLiteral("ویرایش متن"), [t](ReportObject &o) { o.text = t; }, QStringLiteral("text"));
    });

    m_font = new QFontComboBox;
    form->addRow(QStringLiteral("قلم"), m_font);
    // Just the family is taken from the font; size, bold and italic have their own widgets and
    // fields.
    connect(m_font, &QFontComboBox::currentFontChanged, this, [edit](const QFont &f) {
        const QString family = f.family();
        edit(QStringLiteral("قلم"), [family](ReportObject &o) { o.fontFamily = family; });
    });
    m_size = new QDoubleSpinBox;
    // A stored size outside 4 to 72 is shown as the nearest limit. The design keeps its own value
    // until the user changes the box, as refresh() does not write back.
    m_size->setRange(4, 72);
    m_size->setDecimals(1);
    auto *styleRow = new QHBoxLayout;
    m_bold = new QCheckBox(QStringLiteral("پررنگ"));
    m_italic = new QCheckBox(QStringLiteral("کج"));
    styleRow->addWidget(m_size);
    styleRow->addWidget(m_bold);
    styleRow->addWidget(m_italic);
    form->addRow(QStringLiteral("اندازه"), styleRow);
    connect(m_size, &QDoubleSpinBox::valueChanged, this, [edit](double v) {
        edit(
            QStringLiteral("اندازه قلم"), [v](ReportObject &o) { o.fontSize = v; }, QStringLiteral("size"));
    });
    connect(m_bold, &QCheckBox::toggled, this,
            [edit](bool on) { edit(QStringLiteral("پررنگ"), [on](ReportObject &o) { o.bold = on; }); });
    connect(m_italic, &QCheckBox::toggled, this,
            [edit](bool on) { edit(QStringLiteral("کج"), [on](ReportObject &o) { o.italic = on; }); });

    m_hAlign = new QComboBox;
    m_hAlign->addItems({QStringLiteral("ابتدای سطر"), QStringLiteral("وسط"), QStringLiteral("انتهای سطر"),
                        QStringLiteral("تراز دو طرف")});
    m_vAlign = new QComboBox;
    m_vAlign->addItems({QStringLiteral("بالا"), QStringLiteral("وسط"), QStringLiteral("پایین")});
    auto *alignRow = new QHBoxLayout;
    alignRow->addWidget(m_hAlign);
    alignRow->addWidget(m_vAlign);
    form->addRow(QStringLiteral("تراز"), alignRow);
    // The item's index is cast straight to the enum, and refresh() casts it back, so the items
    // must stay in the order of HAlign's values. The same holds for VAlign below. The activated
    // signal comes from the user's choice, not from setCurrentIndex().
    connect(m_hAlign, &QComboBox::activated, this,
            [edit](int i) { edit(QStringLiteral("تراز"), [i](ReportObject &o) { o.hAlign = HAlign(i); }); });
    connect(m_vAlign, &QComboBox::activated, this,
            [edit](int i) { edit(QStringLiteral("تراز"), [i](ReportObject &o) { o.vAlign = VAlign(i); }); });

    m_rtl = new QCheckBox(QStringLiteral("راست به چپ"));
    m_wrap = new QCheckBox(QStringLiteral("شکستن سطر"));
    m_stretch = new QCheckBox(QStringLiteral("بلند شدن با متن"));
    m_stretch->setToolTip(QStringLiteral(
        "متن بلند در چند سطر چاپ می‌شود و ارتفاع نوار به اندازه آن "
        "زیاد "
        "می‌شود"));
    auto *flagsRow = new QHBoxLayout;
    flagsRow->addWidget(m_rtl);
    flagsRow->addWidget(m_wrap);
    flagsRow->addWidget(m_stretch);
    form->addRow(QString(), flagsRow);
    connect(m_rtl, &QCheckBox::toggled, this,
            [edit](bool on) { edit(QStringLiteral("جهت متن"), [on](ReportObject &o) { o.rtl = on; }); });
    connect(m_wrap, &QCheckBox::toggled, this,
            [edit](bool on) { edit(QStringLiteral("شکستن سطر"), [on](ReportObject &o) { o.wordWrap = on; }); });
    connect(m_stretch, &QCheckBox::toggled, this,
            [edit](bool on) { edit(QStringLiteral("بلند شدن با متن"), [on](ReportObject &o) { o.stretch = on; }); });

    auto *frameRow = new QHBoxLayout;
    // Right, top, left, bottom: the same order is used by the pointer array in the slot below and
    // by sides[] in refresh(). Change one and the others must follow, or a box would switch
    // another side's line.
    const char *sides[] = {"راست", "بالا", "چپ", "پایین"};
    for (int i = 0; i < 4; ++i) {
        m_frame[i] = new QCheckBox(QString::fromUtf8(sides[i]));
        frameRow->addWidget(m_frame[i]);
        connect(m_frame[i], &QCheckBox::toggled, this, [edit, i](bool on) {
            edit(QStringLiteral("کادر"), [i, on](ReportObject &o) {
                // The pointers are taken inside the edit, from the object it is given, so they
                // point into the design being changed.
                bool *side[] = {&o.frame.right, &o.frame.top, &o.frame.left, &o.frame.bottom};
                *side[i] = on;
            });
        });
    }
    form->addRow(QStringLiteral("کادر"), frameRow);

    m_format = new QLineEdit;
    m_format->setPlaceholderText(QStringLiteral("#,##0"));
    form->addRow(QStringLiteral("قالب عدد"), m_format);
    // The pattern is stored trimmed but otherwise as typed; an empty box gives an empty format.
    connect(m_format, &QLineEdit::editingFinished, this, [this, edit] {
        const QString f = m_format->text().trimmed();
        edit(QStringLiteral("قالب عدد"), [f](ReportObject &o) { o.format = f; });
    });

    m_barcode = new QComboBox;
    // The order must match BarcodeType, as the index is cast to it.
    m_barcode->addItems({QStringLiteral("Code128"), QStringLiteral("Code39")});
    form->addRow(QStringLiteral("نوع بارکد"), m_barcode);
    connect(m_barcode, &QComboBox::activated, this,
            [edit](int i) { edit(QStringLiteral("نوع بارکد"), [i](ReportObject &o) { o.barcode = BarcodeType(i); }); });

    m_pictureField = new QLineEdit;
    m_pictureField->setPlaceholderText(QStringLiteral("frxDBDataset1.\"Pic\""));
    form->addRow(QStringLiteral("فیلد تصویر"), m_pictureField);
    connect(m_pictureField, &QLineEdit::editingFinished, this, [this, edit] {
        const QString f = m_pictureField->text().trimmed();
        edit(QStringLiteral("فیلد تصویر"), [f](ReportObject &o) { o.pictureField = f; });
    });
    m_pictureButton = new QPushButton(QStringLiteral("انتخاب تصویر..."));
    form->addRow(QString(), m_pictureButton);
    // A cancelled dialog gives an empty path; that and a file that cannot be loaded as an image
    // both leave the object as it was, without a message. The design receives the loaded pixels,
    // not the path, so the picture no longer depends on the file.
    connect(m_pictureButton, &QPushButton::clicked, this, [this, edit] {
        const QString path = filechooser::chooseOpenFile(
            this, QString(), QStringLiteral("Images (*.png *.jpg *.jpeg *.bmp)"), QStringLiteral("تصویر"));
        QImage img;
        if (path.isEmpty() || !img.load(path))
            return;
        edit(QStringLiteral("تصویر"), [img](ReportObject &o) { o.image = img; });
    });

    auto *geo = new QGridLayout;
    const char *labels[] = {"x", "y", "عرض", "ارتفاع"};
    for (int i = 0; i < 4; ++i) {
        m_geometry[i] = new QDoubleSpinBox;
        // Boxes 0 and 1 are the position and may be negative; boxes 2 and 3 are width and height
        // and start at 0.
        m_geometry[i]->setRange(i < 2 ? -500 : 0, 1000);
        m_geometry[i]->setDecimals(1);
        m_geometry[i]->setSingleStep(0.5);
        m_geometry[i]->setSuffix(QStringLiteral(" mm"));
        // Lays out two label and box pairs per row. Box 3, the height, gets row 3 / 2 = 1, with
        // its label in column (3 % 2) * 2 = 2 and the box in column 3.
        geo->addWidget(new QLabel(QString::fromUtf8(labels[i])), i / 2, (i % 2) * 2);
        geo->addWidget(m_geometry[i], i / 2, (i % 2) * 2 + 1);
        // The merge key carries the box number, so stepping x several times is one undo step
        // ("geometry0"), while going on to y ("geometry1") starts another.
        connect(m_geometry[i], &QDoubleSpinBox::valueChanged, this, [edit, i](double v) {
            edit(
                QStringLiteral("جابجایی"),
                [i, v](ReportObject &o) {
                    // The move calls keep the size, and setWidth() and setHeight() keep the left
                    // and top edges, so a box changes its own number and leaves the other three
                    // alone.
                    switch (i) {
                    case 0:
                        o.rect.moveLeft(v);
                        break;
                    case 1:
                        o.rect.moveTop(v);
                        break;
                    case 2:
                        o.rect.setWidth(v);
                        break;
                    default:
                        o.rect.setHeight(v);
                        break;
                    }
                },
                QStringLiteral("geometry%1").arg(i));
        });
    }
    form->addRow(QStringLiteral("مکان"), geo);
    return page;
}

// Works as the object form does, with changeBand() in place of changeObject().
QWidget *PropertyPanel::buildBandPage()
{
    auto *page = new QWidget;
    auto *form = new QFormLayout(page);
    auto edit = [this](const QString &text, const std::function<void(Band &)> &fn, const QString &key = {}) {
        if (!m_refreshing)
            m_doc->changeBand(text, fn, key);
    };
    m_bandHeight = new QDoubleSpinBox;
    m_bandHeight->setRange(0, 400);
    m_bandHeight->setDecimals(1);
    m_bandHeight->setSingleStep(0.5);
    m_bandHeight->setSuffix(QStringLiteral(" mm"));
    form->addRow(QStringLiteral("ارتفاع"), m_bandHeight);
    // Steps with the arrows signal one value after another; the key "height" joins them into one
    // undo step.
    connect(m_bandHeight, &QDoubleSpinBox::valueChanged, this, [edit](double v) {
        edit(
            QStringLiteral("ارتفاع نوار"), [v](Band &b) { b.height = v; }, QStringLiteral("height"));
    });
    m_dataset = new QLineEdit;
    m_dataset->setPlaceholderText(QStringLiteral("frxDBDataset1"));
    form->addRow(QStringLiteral("مجموعه داده"), m_dataset);
    // Stored when editing ends, so the design does not pass through half-typed dataset names. The
    // group condition below works the same way.
    connect(m_dataset, &QLineEdit::editingFinished, this, [this, edit] {
        const QString v = m_dataset->text().trimmed();
        edit(QStringLiteral("مجموعه داده"), [v](Band &b) { b.dataset = v; });
    });
    m_condition = new QLineEdit;
    m_condition->setPlaceholderText(QStringLiteral("frxDBDataset1.\"City\""));
    form->addRow(QStringLiteral("شرط گروه"), m_condition);
    connect(m_condition, &QLineEdit::editingFinished, this, [this, edit] {
        const QString v = m_condition->text().trimmed();
        edit(QStringLiteral("شرط گروه"), [v](Band &b) { b.condition = v; });
    });
    m_newPage = new QCheckBox(QStringLiteral("شروع در صفحه جدید"));
    form->addRow(QString(), m_newPage);
    connect(m_newPage, &QCheckBox::toggled, this,
            [edit](bool on) { edit(QStringLiteral("صفحه جدید"), [on](Band &b) { b.startNewPage = on; }); });
    return page;
}

void PropertyPanel::refresh()
{
    // Must stay set until the last widget is filled. An early return between here and the reset at
    // the end would leave the panel ignoring the user's edits.
    m_refreshing = true;
    // The object is asked for first because a band is selected along with it; testing the band
    // first would hide the object form.
    if (const ReportObject *o = m_doc->object()) {
        m_stack->setCurrentIndex(1);
        m_name->setText(o->name);
        // Expressions are shown isolated as on the page; while the user types they stay as typed.
        const QString current = m_text->toPlainText(), shown = DesignCanvas::shownText(o->text, o->rtl);
        const Qt::LayoutDirection direction = o->rtl ? Qt::RightToLeft : Qt::LeftToRight;
        // The text is rewritten in three cases: the design holds another text, the box differs
        // only in its marks and the user is not typing in it, or the direction changed. Ordinary
        // typing meets none of them, which matters because setPlainText() moves the cursor to the
        // start and clears the box's own undo history.
        if (memoText(current) != o->text || (current != shown && !m_text->hasFocus()) ||
            m_text->layoutDirection() != direction) {
            m_text->setLayoutDirection(direction);
            // AlignAbsolute stops Qt from swapping left and right in right-to-left text, so the
            // side picked here is the side shown.
            QTextOption option = m_text->document()->defaultTextOption();
            option.setTextDirection(direction);
            // The plain editor does not turn its alignment with the direction on its own.
            option.setAlignment((o->rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute);
            m_text->document()->setDefaultTextOption(option);
            m_text->setPlainText(shown);
        }
        const bool memo = o->kind == ObjectKind::Memo;
        // Barcodes share the text box with memos: their text is the content to encode. Fields that
        // do not apply to the object's kind are greyed out, though they are still filled below.
        const bool textual = memo || o->kind == ObjectKind::Barcode;
        m_text->setEnabled(textual);
        for (QWidget *w : std::initializer_list<QWidget *>{m_font, m_size, m_bold, m_italic, m_hAlign, m_vAlign, m_rtl,
                                                           m_wrap, m_stretch, m_format})
            w->setEnabled(memo);
        for (QCheckBox *f : m_frame)
            f->setEnabled(memo || o->kind == ObjectKind::Picture);
        m_barcode->setEnabled(o->kind == ObjectKind::Barcode);
        m_pictureField->setEnabled(o->kind == ObjectKind::Picture);
        m_pictureButton->setEnabled(o->kind == ObjectKind::Picture);
        // Comes before setEditText(), since choosing a font also rewrites the text of the box.
        m_font->setCurrentFont(QFont(o->fontFamily));
        m_font->setEditText(o->fontFamily); // the design's name, even when it is drawn with a substitute
        m_size->setValue(o->fontSize);
        m_bold->setChecked(o->bold);
        m_italic->setChecked(o->italic);
        m_hAlign->setCurrentIndex(int(o->hAlign));
        m_vAlign->setCurrentIndex(int(o->vAlign));
        m_rtl->setChecked(o->rtl);
        m_wrap->setChecked(o->wordWrap);
        m_stretch->setChecked(o->stretch);
        // Same order as the check boxes: right, top, left, bottom.
        const bool sides[] = {o->frame.right, o->frame.top, o->frame.left, o->frame.bottom};
        for (int i = 0; i < 4; ++i)
            m_frame[i]->setChecked(sides[i]);
        m_format->setText(o->format);
        m_barcode->setCurrentIndex(int(o->barcode));
        m_pictureField->setText(o->pictureField);
        // The boxes round to one decimal: an x of 12.34 is shown as 12.3, while the design keeps
        // 12.34 until the user edits that box.
        const double geo[] = {o->rect.x(), o->rect.y(), o->rect.width(), o->rect.height()};
        for (int i = 0; i < 4; ++i)
            m_geometry[i]->setValue(geo[i]);
    } else if (const Band *b = m_doc->band()) {
        m_stack->setCurrentIndex(2);
        m_bandHeight->setValue(b->height);
        m_dataset->setText(b->dataset);
        // A dataset can be typed for a MasterData band only, and a condition for a GroupHeader
        // only; other kinds show the value greyed out.
        m_dataset->setEnabled(b->kind == BandKind::MasterData);
        m_condition->setText(b->condition);
        m_condition->setEnabled(b->kind == BandKind::GroupHeader);
        m_newPage->setChecked(b->startNewPage);
    } else {
        m_stack->setCurrentIndex(0);
    }
    m_refreshing = false;
}

} // namespace rpt
