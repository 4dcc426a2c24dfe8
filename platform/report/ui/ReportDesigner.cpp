/*
 * Builds the designer dialog around one DesignDocument, which the canvas, side panel, page tabs
 * and actions share. An action prepares an object, band or page, hands the edit to the document's
 * change() and, for objects and bands, then selects the result. The document's signals come back
 * to syncPages(), which matches the tabs to the pages. save() writes the design and marks the undo
 * stack clean, and reject() reads that mark to decide whether to ask about unsaved changes.
 */
#include "platform/report/ui/ReportDesigner.h"

#include "platform/bidi/Bidi.h"
#include "platform/filechooser/FileChooser.h"
#include "platform/report/core/DesignXml.h"
#include "platform/report/ui/DesignCanvas.h"
#include "platform/report/ui/DesignDocument.h"
#include "platform/report/ui/PropertyPanel.h"

#include <QAction>
#include <QDir>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QScrollArea>
#include <QSplitter>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace rpt {

// The document is made in the initializer list because the canvas and the panel are built on it.
// It is a child of the dialog and is deleted with it.
ReportDesigner::ReportDesigner(const ReportDesign &design, const QString &fileName, QWidget *parent)
    : QDialog(parent), m_doc(new DesignDocument(design, this)), m_fileName(fileName)
{
    showFileName();
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(1200, 850);

    m_canvas = new DesignCanvas(m_doc);
    m_panel = new PropertyPanel(m_doc);
    auto *scroll = new QScrollArea;
    scroll->setWidget(m_canvas);
    scroll->setBackgroundRole(QPalette::Dark);
    scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    auto *bar = new QToolBar;
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The object name is what action() looks up later, so renaming one here breaks callers that
    // ask for it by name.
    auto add = [&](const QString &name, const QString &text, const QKeySequence &key, auto slot) {
        QAction *a = bar->addAction(text);
        a->setObjectName(name);
        a->setShortcut(key);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    add(QStringLiteral("save"), QStringLiteral("ذخیره"), QKeySequence::Save, [this] { save(); });
    // Actions made by the undo stack are enabled and disabled by it, and their text names the step
    // to be undone or redone, so no code here has to update them.
    QAction *undo = m_doc->undoStack()->createUndoAction(this, QStringLiteral("برگشت"));
    undo->setObjectName(QStringLiteral("undo"));
    undo->setShortcut(QKeySequence::Undo);
    QAction *redo = m_doc->undoStack()->createRedoAction(this, QStringLiteral("تکرار"));
    redo->setObjectName(QStringLiteral("redo"));
    redo->setShortcut(QKeySequence::Redo);
    bar->addAction(undo);
    bar->addAction(redo);
    bar->addSeparator();
    add(QStringLiteral("addMemo"), QStringLiteral("متن"), QKeySequence(), [this] { addObject(ObjectKind::Memo); });
    add(QStringLiteral("addPicture"), QStringLiteral("تصویر"), QKeySequence(),
        [this] { addObject(ObjectKind::Picture); });
    add(QStringLiteral("addLine"), QStringLiteral("خط"), QKeySequence(), [this] { addObject(ObjectKind::Line); });
    add(QStringLiteral("addBarcode"), QStringLiteral("بارکد"), QKeySequence(),
        [this] { addObject(ObjectKind::Barcode); });
    add(QStringLiteral("deleteObject"), QStringLiteral("حذف شیء"), QKeySequence(), [this] {
        if (!m_doc->object())
            return;
        // The indexes are read before the change and copied into the edit. Afterwards the
        // selection is reduced to the band: with objects 0 to 2 and object 1 deleted, index 1
        // would mean the former object 2.
        const int b = m_doc->selectedBand(), o = m_doc->selectedObject(), p = m_doc->pageIndex();
        m_doc->change(QStringLiteral("حذف"), [=](ReportDesign &d) {
            auto &objects = d.pages[size_t(p)].bands[size_t(b)].objects;
            objects.erase(objects.begin() + o);
        });
        m_doc->select(b, -1);
    });
    bar->addSeparator();
    auto *bandMenu = new QMenu(this);
    for (BandKind k : {BandKind::ReportTitle, BandKind::PageHeader, BandKind::GroupHeader, BandKind::MasterData,
                       BandKind::GroupFooter, BandKind::ReportSummary, BandKind::PageFooter}) {
        QAction *a = bandMenu->addAction(bandKindCaption(k));
        a->setObjectName(QStringLiteral("addBand.") + bandKindName(k));
        connect(a, &QAction::triggered, this, [this, k] { addBand(k); });
    }
    auto *bandButton = new QToolButton;
    bandButton->setText(QStringLiteral("افزودن نوار"));
    bandButton->setMenu(bandMenu);
    bandButton->setPopupMode(QToolButton::InstantPopup);
    bar->addWidget(bandButton);
    add(QStringLiteral("removeBand"), QStringLiteral("حذف نوار"), QKeySequence(), [this] { removeBand(); });
    bar->addSeparator();
    add(QStringLiteral("addPage"), QStringLiteral("افزودن صفحه"), QKeySequence(), [this] { addPage(); });
    add(QStringLiteral("removePage"), QStringLiteral("حذف صفحه"), QKeySequence(), [this] {
        // Asks only if some band on the page holds an object; a page without bands counts as empty
        // too, since all_of is true for an empty range. The question belongs to this action:
        // removePage() itself does not ask.
        const auto &bands = m_doc->page().bands;
        const bool empty = std::all_of(bands.begin(), bands.end(), [](const Band &b) { return b.objects.empty(); });
        if (!empty && QMessageBox::question(
                          this, QStringLiteral("حذف صفحه"),
                          QStringLiteral("صفحه %1 با همه نوارها و اشیای آن حذف شود؟").arg(m_doc->pageIndex() + 1)) !=
                          QMessageBox::Yes)
            return;
        removePage();
    });
    bar->addSeparator();
    add(QStringLiteral("zoomIn"), QStringLiteral("بزرگنمایی"), QKeySequence::ZoomIn,
        [this] { m_canvas->setZoom(m_canvas->zoom() * 1.25); });
    add(QStringLiteral("zoomOut"), QStringLiteral("کوچک نمایی"), QKeySequence::ZoomOut,
        [this] { m_canvas->setZoom(m_canvas->zoom() / 1.25); });

    m_tabs = new QTabBar;
    m_tabs->setExpanding(false);
    m_tabs->setDrawBase(false);
    m_tabs->setFocusPolicy(Qt::NoFocus);
    auto *pageArea = new QWidget;
    auto *pageLayout = new QVBoxLayout(pageArea);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->setSpacing(0);
    pageLayout->addWidget(m_tabs);
    pageLayout->addWidget(scroll);
    // The tabs are filled before currentChanged is connected, so the first fill cannot be taken
    // for the user choosing a page.
    syncPages();
    // Qt reports index -1 when no tab is current; that stands for no page and must not reach
    // setPage().
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        if (index >= 0)
            m_doc->setPage(index);
    });
    // Both signals lead to the same update: one moves the current tab, the other may bring a
    // different number of pages.
    connect(m_doc, &DesignDocument::pageChanged, this, &ReportDesigner::syncPages);
    connect(m_doc, &DesignDocument::designChanged, this, &ReportDesigner::syncPages);

    auto *split = new QSplitter;
    split->addWidget(pageArea);
    split->addWidget(m_panel);
    // Extra width goes to the page area when the dialog grows.
    split->setStretchFactor(0, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    layout->addWidget(split);

    connect(m_canvas, &DesignCanvas::editTextRequested, this, &ReportDesigner::editText);
    m_canvas->setFocus();
}

void ReportDesigner::showFileName()
{
    // The path as one left-to-right run, or its leading slash shows at its far end.
    setWindowTitle(QStringLiteral("طراحی گزارش - %1").arg(Bidi::ltr(QDir::toNativeSeparators(m_fileName))));
}

// Searches the dialog's children at any depth, so actions in the band menu are found as well. An
// unknown name gives null.
QAction *ReportDesigner::action(const QString &name) const
{
    return findChild<QAction *>(name);
}

// Brings the tabs in line with the document by count, not by identity. Their labels are just
// numbers, so a page inserted in the middle of three can be shown by adding a fourth tab at the
// end and moving the current index.
void ReportDesigner::syncPages()
{
    // Adding, removing and selecting tabs would emit currentChanged and call setPage() with
    // passing indexes while the bar is only partly updated.
    const QSignalBlocker block(m_tabs);
    while (m_tabs->count() > m_doc->pageCount())
        m_tabs->removeTab(m_tabs->count() - 1);
    while (m_tabs->count() < m_doc->pageCount())
        m_tabs->addTab(QString());
    for (int i = 0; i < m_tabs->count(); ++i)
        m_tabs->setTabText(i, QStringLiteral("صفحه %1").arg(i + 1));
    m_tabs->setCurrentIndex(m_doc->pageIndex());
    if (QAction *remove = action(QStringLiteral("removePage")))
        remove->setEnabled(m_doc->pageCount() > 1);
}

void ReportDesigner::editText()
{
    const ReportObject *o = m_doc->object();
    if (!o)
        return;
    bool ok = false;
    // The dialog shows the text with its direction marks, and memoText() takes them out again
    // before it is stored.
    const QString text = PropertyPanel::memoText(QInputDialog::getMultiLineText(
        this, o->name, QStringLiteral("متن"), DesignCanvas::shownText(o->text, o->rtl), &ok));
    // Acceptance is judged by ok, not by the text, so clearing the text and accepting is a real
    // edit. Without a merge key, one use of the dialog is one undo step.
    if (ok)
        m_doc->changeObject(QStringLiteral("ویرایش متن"), [text](ReportObject &obj) { obj.text = text; });
}

void ReportDesigner::addObject(ObjectKind kind)
{
    // An object has to live in a band, so a page without bands gets a title band first. That is an
    // undo step of its own: the first undo takes away the object, the second the band.
    if (m_doc->page().bands.empty())
        addBand(BandKind::ReportTitle);
    // Read after addBand(), which selects the band it made. With no band selected, -1 becomes 0
    // and the object goes into the first band.
    const int b = std::max(0, m_doc->selectedBand()), p = m_doc->pageIndex();
    ReportObject o;
    o.kind = kind;
    // Indexed by ObjectKind, so the order must follow the enum and a new kind needs an entry here.
    static const char *prefixes[] = {"Memo", "Picture", "Line", "Barcode"};
    o.name = m_doc->design().uniqueObjectName(QString::fromLatin1(prefixes[int(kind)]));
    // The shapes below are placed from the right, each ending 5 short of the printable width. With
    // a width of 190, a memo starts at 190 - 45 = 145 and ends at 185.
    const double width = m_doc->page().setup.printableWidth();
    switch (kind) {
    case ObjectKind::Memo:
        o.rect = QRectF(width - 45, 0, 40, 7);
        o.text = QStringLiteral("متن");
        break;
    case ObjectKind::Picture:
        o.rect = QRectF(width - 25, 0, 20, 20);
        break;
    case ObjectKind::Line:
        o.rect = QRectF(width - 60, 1, 55, 0);
        break;
    case ObjectKind::Barcode:
        o.rect = QRectF(width - 55, 0, 50, 15);
        o.text = QStringLiteral("12345");
        break;
    }
    // Fits the new object to its band: a barcode 15 high in a band 10 high becomes 10. The inner
    // max() keeps a negative band height from giving a negative object height.
    o.rect.setHeight(std::min(o.rect.height(), std::max(0.0, m_doc->page().bands[size_t(b)].height)));
    int index = 0;
    // The edit captures locals by reference, so it has to run before change() returns. index is
    // set inside it and names the new object for select().
    m_doc->change(QStringLiteral("افزودن"), [&](ReportDesign &d) {
        auto &objects = d.pages[size_t(p)].bands[size_t(b)].objects;
        objects.push_back(o);
        index = int(objects.size()) - 1;
    });
    m_doc->select(b, index);
}

void ReportDesigner::addBand(BandKind kind)
{
    const int p = m_doc->pageIndex();
    // A reference into the document's own design, good for finding the place and the name; it
    // should not be used after change(), which alters that list.
    const auto &bands = m_doc->page().bands;
    // Bands keep the order they print in: after the last band of the same or an earlier kind.
    int at = 0;
    // The loop runs to the end, so the last match wins. For bands whose kinds have the values 0, 1
    // and 3, a new band of kind 2 gets at = 2, before the 3. With no match it goes first.
    for (int i = 0; i < int(bands.size()); ++i)
        if (int(bands[size_t(i)].kind) <= int(kind))
            at = i + 1;
    // A selected data band overrides the general place, so the group band lands right beside it.
    // With band 2 selected, a footer goes in at 3, and a header at 2, pushing the data band to 3.
    if (kind == BandKind::GroupFooter && m_doc->band() && m_doc->band()->kind == BandKind::MasterData)
        at = m_doc->selectedBand() + 1;
    if (kind == BandKind::GroupHeader && m_doc->band() && m_doc->band()->kind == BandKind::MasterData)
        at = m_doc->selectedBand();
    Band band;
    band.kind = kind;
    band.height = kind == BandKind::ReportTitle ? 20 : 10;
    // Finds the lowest number not yet used for this kind on the current page: if 1 and 3 are
    // taken, the new band gets 2.
    int n = 1;
    while (std::any_of(bands.begin(), bands.end(),
                       [&](const Band &b) { return b.name == bandKindName(kind) + QString::number(n); }))
        ++n;
    band.name = bandKindName(kind) + QString::number(n);
    m_doc->change(QStringLiteral("افزودن نوار"), [&](ReportDesign &d) {
        auto &list = d.pages[size_t(p)].bands;
        list.insert(list.begin() + at, band);
    });
    m_doc->select(at, -1);
}

void ReportDesigner::removeBand()
{
    const int b = m_doc->selectedBand(), p = m_doc->pageIndex();
    if (b < 0)
        return;
    // The selection is cleared before the band goes, so it does not point at a removed band while
    // the change is being signalled. b is read earlier for that reason.
    m_doc->select(-1, -1);
    m_doc->change(QStringLiteral("حذف نوار"), [=](ReportDesign &d) {
        auto &list = d.pages[size_t(p)].bands;
        list.erase(list.begin() + b);
    });
    // Selects the band that moved into the gap, or the last one. Removing band 2 of three gives
    // min(2, 1) = 1; removing the only band gives min(0, -1) = -1, no selection.
    m_doc->select(std::min(b, int(m_doc->page().bands.size()) - 1), -1);
}

void ReportDesigner::addPage()
{
    const int at = m_doc->pageIndex() + 1;
    ReportPage page;
    page.setup = m_doc->page().setup;
    const auto &pages = m_doc->design().pages;
    // Takes the lowest free number across the whole design, so after a deletion a name may be used
    // again and need not match the page's position.
    int n = 1;
    while (std::any_of(pages.begin(), pages.end(),
                       [&](const ReportPage &p) { return p.name == QStringLiteral("Page%1").arg(n); }))
        ++n;
    page.name = QStringLiteral("Page%1").arg(n);
    m_doc->change(
        QStringLiteral("افزودن صفحه"), [&](ReportDesign &d) { d.pages.insert(d.pages.begin() + at, page); }, QString(),
        at);
}

bool ReportDesigner::removePage()
{
    if (m_doc->pageCount() < 2)
        return false;
    const int p = m_doc->pageIndex();
    // The page to show is worked out while the old count still holds, and count - 2 is the last
    // index after removal. Of three pages, removing index 2 shows min(2, 1) = 1; removing index 0
    // shows 0, the page that followed.
    m_doc->change(
        QStringLiteral("حذف صفحه"), [p](ReportDesign &d) { d.pages.erase(d.pages.begin() + p); }, QString(),
        std::min(p, m_doc->pageCount() - 2));
    return true;
}

bool ReportDesigner::save()
{
    // Asks for a file only while there is none. Cancelling leaves the name empty, so the next save
    // asks again.
    if (m_fileName.isEmpty()) {
        m_fileName = filechooser::chooseSaveFile(this, QString(), QStringLiteral("Report (*.fr3)"),
                                                 QStringLiteral("ذخیره طرح گزارش"));
        if (m_fileName.isEmpty())
            return false;
        showFileName();
    }
    QString error;
    // On failure the undo stack is not marked clean, so reject() still treats the design as
    // unsaved.
    if (!saveDesignFile(m_fileName, m_doc->design(), &error)) {
        QMessageBox::critical(this, QStringLiteral("ذخیره طرح گزارش"), error);
        return false;
    }
    m_saved = true;
    // A copy of what was written, so later edits that are not saved do not show up in
    // savedDesign().
    m_savedDesign = m_doc->design();
    // The clean mark belongs to this point in the history: undoing back to it after further edits
    // counts as unchanged again.
    m_doc->undoStack()->setClean();
    return true;
}

// Qt sends both Escape and the window's close button here, so this one check covers both ways out.
void ReportDesigner::reject()
{
    if (!m_doc->undoStack()->isClean()) {
        const auto answer = QMessageBox::question(this, windowTitle(), QStringLiteral("تغییرات طرح ذخیره شود؟"),
                                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        // save() runs only for Yes, and if it fails or its file dialog is cancelled the designer
        // stays open with the edits kept. No closes without writing.
        if (answer == QMessageBox::Cancel || (answer == QMessageBox::Yes && !save()))
            return;
    }
    QDialog::reject();
}

} // namespace rpt
