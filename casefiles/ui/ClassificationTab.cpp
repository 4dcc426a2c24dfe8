/*
 * Puts one case file into groups and gives it tags and property values, in three side-by-side
 * panels. loadCaseFile stores the case file's id and fills the panels from ClassificationData; the
 * handlers change the database first and then read the panel again. Group and tag changes and
 * property deletion go through write, which turns an exception into a reported error. Property
 * editing moves from Idle to Adding or Editing and back, and setState decides which controls are
 * enabled meanwhile. An id of 0 means that no case file is loaded.
 */
#include "casefiles/ui/ClassificationTab.h"
#include "casefiles/data/ClassificationData.h"
#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/data/TClient.h"
#include "foundation/app/lists/ListScreenKit.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/ui/Look.h"
#include "foundation/ui/forms/StatusText.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/FlowLayout.h"
#include "platform/db/Database.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace casefiles {

namespace {

const QString FillRequired = QStringLiteral("اطلاعات ورودی به صورت صحیح کامل نشده است");

// Both are required; the save tells a missing one in one sentence.
const QList<EditorField<FolderPropertyRow>> &propertyFields()
{
    // Built on the first call and shared from then on. The member pointers tie a control to its
    // part of FolderPropertyRow, and propertyBox() and valueEdit() look the controls up by the
    // same pointers, so a pointer changed here must be changed there too.
    static const QList<EditorField<FolderPropertyRow>> fields{
        {"انتخاب ویژگی :", "cmbProperty", FieldControl::Choice, 0, IMEditType::AllText, kNever,
         &FolderPropertyRow::propertyId},
        {"مقدار ویژگی :", "edtPropertyValue", FieldControl::Edit, 250, IMEditType::AllText, kNever,
         &FolderPropertyRow::value},
    };
    return fields;
}

QPushButton *button(const QString &text, QWidget *parent, const char *name)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    // In a dialog a push button is auto-default unless told otherwise, and Enter in an edit could
    // then press one of these.
    b->setAutoDefault(false);
    return b;
}

// The node images by mark: 0 the root, 1 a group the case file is not in, 2 one it is in.
QIcon drawMark(int mark)
{
    constexpr int size = 16;
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // For a size of 16 the box runs from 2.5 to 13.5. Edges on half pixels centre the thin pen on
    // whole pixels, so the lines stay sharp.
    const QRectF box(2.5, 2.5, size - 5, size - 5);
    if (mark == 0) {
        p.setPen(QPen(Look::kUnsetBorder, 1.2));
        p.setBrush(Look::kUnset);
        p.drawRoundedRect(QRectF(1.5, 4.5, size - 3, size - 7), 2, 2);
        return QIcon(pm);
    }
    p.setPen(QPen(mark == 2 ? Look::kRed : Look::kUnsetBorder, 1.2));
    p.setBrush(mark == 2 ? Look::kRed : QColor(Qt::white));
    p.drawRoundedRect(box, 2, 2);
    if (mark == 2) {
        p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(5, 8.5), QPointF(7.5, 11), QPointF(11.5, 5.5)}));
    }
    return QIcon(pm);
}

// The icons are drawn on the first call, not at program start, because a QPixmap needs a running
// QGuiApplication. The mark indexes the array unchecked, so it must be 0, 1 or 2.
const QIcon &markIcon(int mark)
{
    static const QIcon icons[3] = {drawMark(0), drawMark(1), drawMark(2)};
    return icons[mark];
}

} // namespace

ClassificationTab::ClassificationTab(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tabClassification"));
    auto *groups = new QGroupBox(QStringLiteral("گروهها"), this);
    m_tree = new QTreeWidget(groups);
    m_tree->setObjectName(QStringLiteral("tvGroups"));
    m_tree->setHeaderHidden(true);
    m_tree->installEventFilter(this);
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this] { toggleCurrentGroup(); });
    QPushButton *collapse = button(QStringLiteral("بستن همه شاخه ها"), groups, "btnCollapseAll");
    QPushButton *expand = button(QStringLiteral("بازکردن همه شاخه ها"), groups, "btnExpandAll");
    connect(collapse, &QPushButton::clicked, m_tree, &QTreeWidget::collapseAll);
    connect(expand, &QPushButton::clicked, m_tree, &QTreeWidget::expandAll);
    auto *groupLayout = new QVBoxLayout(groups);
    groupLayout->addWidget(m_tree, 1);
    auto *treeButtons = new QHBoxLayout;
    treeButtons->addWidget(collapse);
    treeButtons->addWidget(expand);
    groupLayout->addLayout(treeButtons);

    auto *tagPanel = new QGroupBox(QStringLiteral("کلید واژهها"), this);
    m_tagBox = new QComboBox(tagPanel);
    m_tagBox->setObjectName(QStringLiteral("cmbTag"));
    TClient::CreateTagCombo(m_tagBox);
    // Starts with no tag chosen; addTag and removeTag take a negative index as nothing to do.
    m_tagBox->setCurrentIndex(-1);
    QPushButton *addTagButton = button(QStringLiteral("اضافه"), tagPanel, "btnAddTag");
    QPushButton *removeTagButton = button(QStringLiteral("حذف"), tagPanel, "btnRemoveTag");
    connect(addTagButton, &QPushButton::clicked, this, &ClassificationTab::addTag);
    connect(removeTagButton, &QPushButton::clicked, this, &ClassificationTab::removeTag);
    // One label per tag, flowing right to left and wrapping; a scroll bar when they are many.
    auto *tagScroll = new QScrollArea(tagPanel);
    tagScroll->setWidgetResizable(true);
    m_tags = new QWidget(tagScroll);
    m_tags->setObjectName(QStringLiteral("pnlTags"));
    m_tags->setAutoFillBackground(true);
    m_tags->setBackgroundRole(QPalette::Base);
    m_tagFlow = new FlowLayout(m_tags, 0);
    tagScroll->setWidget(m_tags);
    auto *tagLayout = new QVBoxLayout(tagPanel);
    auto *tagRow = new QHBoxLayout;
    tagRow->addWidget(new QLabel(QStringLiteral("انتخاب کلید واژه ها :"), tagPanel));
    tagRow->addWidget(m_tagBox, 1);
    tagRow->addWidget(addTagButton);
    tagRow->addWidget(removeTagButton);
    tagLayout->addLayout(tagRow);
    tagLayout->addWidget(tagScroll, 1);

    auto *propertyPanel = new QGroupBox(QStringLiteral("ویژگیها"), this);
    m_grid = new QTableWidget(0, 2, propertyPanel);
    m_grid->setObjectName(QStringLiteral("grdProperty"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("نام ویژگی"), QStringLiteral("مقدار ویژگی")});
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_fields = new RecordPanel<FolderPropertyRow>(
        {.form = this, .failure = FailureShown::BoxAndStatus, .checkFields = false}, propertyFields(), propertyPanel);
    TClient::CreatePropertyCombo(propertyBox());
    m_add = button(QStringLiteral("جدید"), propertyPanel, "btnPropertyAdd");
    m_edit = button(QStringLiteral("ویرایش"), propertyPanel, "btnPropertyEdit");
    m_delete = button(QStringLiteral("حذف"), propertyPanel, "btnPropertyDelete");
    m_save = button(QStringLiteral("ذخیره"), propertyPanel, "btnPropertySave");
    m_cancel = button(QStringLiteral("انصراف"), propertyPanel, "btnPropertyCancel");
    connect(m_add, &QPushButton::clicked, this, &ClassificationTab::addProperty);
    connect(m_edit, &QPushButton::clicked, this, &ClassificationTab::editProperty);
    connect(m_delete, &QPushButton::clicked, this, &ClassificationTab::deleteProperty);
    connect(m_save, &QPushButton::clicked, this, &ClassificationTab::saveProperty);
    connect(m_cancel, &QPushButton::clicked, this, &ClassificationTab::cancelProperty);
    m_status = new QLabel(propertyPanel);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    m_fields->setStatus(m_status);
    auto *propertyLayout = new QGridLayout(propertyPanel);
    propertyLayout->addWidget(m_grid, 0, 0, 1, 2);
    propertyLayout->addWidget(m_fields, 1, 0, 1, 2);
    auto *icons = new QHBoxLayout;
    for (QPushButton *b : {m_add, m_edit, m_delete, m_save, m_cancel})
        icons->addWidget(b);
    propertyLayout->addLayout(icons, 2, 0, 1, 2);
    propertyLayout->addWidget(m_status, 3, 0, 1, 2);

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(groups, 1);
    layout->addWidget(tagPanel, 1);
    layout->addWidget(propertyPanel, 1);
    // Comes last because it touches the grid, the five buttons and the fields, which must exist by
    // now.
    setState(PropertyState::Idle);
}

// The id is stored first because the three loaders read it from m_folderId. Going to Idle drops a
// property edit left open on the case file shown before.
void ClassificationTab::loadCaseFile(qint64 folderId)
{
    m_folderId = folderId;
    setState(PropertyState::Idle);
    // Built for every case file found, with or without members.
    buildTree();
    loadTags();
    loadProperties();
}

// With the id at 0, toggling a group, adding or removing a tag by the box and adding a property
// return at once. Editing and deleting a property stop as well, since the emptied grid has no
// current row.
void ClassificationTab::clearCaseFile()
{
    m_folderId = 0;
    setState(PropertyState::Idle);
    m_tree->clear();
    qDeleteAll(tagLabels());
    m_grid->setRowCount(0);
}

void ClassificationTab::buildTree()
{
    m_tree->clear();
    auto *root = new QTreeWidgetItem(m_tree, {QStringLiteral("گروه ها")});
    // Group id 0 marks the root, which toggleCurrentGroup does not write.
    root->setData(0, Qt::UserRole, 0);
    root->setIcon(0, markIcon(0));
    // atDepth[d] holds the parent for a group of depth d, with the root at index 0, so a parent
    // must come before its children in the list. For depths 0, 1, 1, 0 the first group goes under
    // the root, the next two under the first, and the last under the root again.
    QList<QTreeWidgetItem *> atDepth{root};
    for (const auto &g : ClassificationData::groupTree(SQLConn(), m_folderId)) {
        auto *item = new QTreeWidgetItem(atDepth.value(g.depth, root), {g.name});
        item->setData(0, Qt::UserRole, g.id);
        item->setData(0, Qt::UserRole + 1, g.member ? 2 : 1);
        item->setIcon(0, markIcon(g.member ? 2 : 1));
        if (g.member)
            item->setForeground(0, Look::kRed);
        // Cuts off the deeper branch and files this group as the parent for the next depth. A
        // group of depth 1 after one of depth 3 finds five entries, cuts them to two and leaves
        // three.
        atDepth.resize(g.depth + 1);
        atDepth.append(item);
    }
    m_tree->expandAll();
}

// Flips the case file's membership in the current group through the database and draws the tree
// anew, also after a failed write. On the root nothing is written, but the tree is still rebuilt.
void ClassificationTab::toggleCurrentGroup()
{
    QTreeWidgetItem *item = m_tree->currentItem();
    if (!item || m_folderId == 0)
        return;
    const qint64 groupId = item->data(0, Qt::UserRole).toLongLong();
    if (groupId != 0) {
        write([&] {
            ClassificationData::toggleGroup(SQLConn(), m_folderId, groupId);
            return true;
        });
    }
    buildTree();
}

// Handles Space on the tree and a double-click on a tag label; other events go on to QWidget.
// Returning true ends the event here, so the tree does not act on Space as well.
bool ClassificationTab::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_tree && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space) {
        toggleCurrentGroup();
        return true;
    }
    // For a label named Tag17, mid(3) below leaves 17. The id is passed on by value, so the queued
    // call does not need the label to exist still.
    if (event->type() == QEvent::MouseButtonDblClick && watched->parent() == m_tags &&
        watched->objectName().startsWith(QLatin1String("Tag"))) {
        // The label goes with the list; removed after its own event has been handled.
        const qint64 tagId = watched->objectName().mid(3).toLongLong();
        QMetaObject::invokeMethod(
            this, [this, tagId] { removeTagItem(tagId); }, Qt::QueuedConnection);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ClassificationTab::loadTags()
{
    qDeleteAll(tagLabels());
    for (const auto &t : ClassificationData::tags(SQLConn(), m_folderId)) {
        // The label's name carries the tag, so "حذف" and the double-click find it again.
        auto *label = new QLabel(t.tagName, m_tags);
        label->setObjectName(QStringLiteral("Tag") + QString::number(t.tagId));
        QPalette black = label->palette();
        black.setColor(QPalette::WindowText, Look::kBlack);
        label->setPalette(black);
        label->setMargin(10);
        label->setCursor(Qt::PointingHandCursor);
        label->installEventFilter(this);
        m_tagFlow->addWidget(label);
    }
}

QList<QLabel *> ClassificationTab::tagLabels() const
{
    // The pattern and the direct-children option leave out other widgets in the panel.
    // findChildren returns a list of its own, so callers can delete the labels while walking it.
    return m_tags->findChildren<QLabel *>(QRegularExpression(QStringLiteral("^Tag\\d+$")), Qt::FindDirectChildrenOnly);
}

// Runs the change before returning, so callers may capture locals by reference. A false from the
// change itself is passed on without a message; a std::exception is reported through the property
// fields, even for groups and tags.
bool ClassificationTab::write(const std::function<bool()> &change, const QString &primaryText)
{
    try {
        return change();
    } catch (const std::exception &e) {
        m_fields->reportError(e, primaryText);
        return false;
    }
}

// The box is emptied after a successful add; when the add is refused or fails, the choice stays
// for another try. The focus goes back to the box either way, ready for the next tag.
void ClassificationTab::addTag()
{
    if (m_folderId != 0 && m_tagBox->currentIndex() >= 0 && write([this] {
            return ClassificationData::addTag(SQLConn(), m_folderId, m_tagBox->currentData().toLongLong());
        })) {
        loadTags();
        m_tagBox->setCurrentIndex(-1);
    }
    m_tagBox->setFocus();
}

void ClassificationTab::removeTag()
{
    if (m_folderId == 0 || m_tagBox->currentIndex() < 0)
        return;
    if (write([this] {
            return ClassificationData::removeTag(SQLConn(), m_folderId, m_tagBox->currentData().toLongLong());
        })) {
        loadTags();
        m_tagBox->setCurrentIndex(-1);
    }
}

// The result of the write is not looked at: the list is read again either way and shows what is
// stored.
void ClassificationTab::removeTagItem(qint64 tagId)
{
    write([this, tagId] { return ClassificationData::removeTag(SQLConn(), m_folderId, tagId); });
    loadTags();
}

void ClassificationTab::loadProperties()
{
    m_grid->setRowCount(0);
    for (const auto &p : ClassificationData::properties(SQLConn(), m_folderId)) {
        const int row = m_grid->rowCount();
        m_grid->insertRow(row);
        auto *name = new QTableWidgetItem(p.propertyName);
        // The id travels hidden on the name cell; editProperty and deleteProperty read it from
        // column 0.
        name->setData(Qt::UserRole, p.propertyId);
        m_grid->setItem(row, 0, name);
        m_grid->setItem(row, 1, new QTableWidgetItem(p.propertyValue));
    }
    if (m_grid->rowCount() > 0)
        m_grid->selectRow(0);
}

// The single place where m_state changes, so the controls and the state stay in step. The grid is
// locked outside Idle, which keeps the user from selecting another row while a value is typed.
void ClassificationTab::setState(PropertyState state)
{
    m_state = state;
    const bool idle = state == PropertyState::Idle;
    m_grid->setEnabled(idle);
    m_save->setEnabled(!idle);
    m_cancel->setEnabled(!idle);
    m_add->setEnabled(idle);
    m_edit->setEnabled(idle);
    m_delete->setEnabled(idle);
    // The property can be chosen for a new value but not changed while editing; an edit alters the
    // value alone.
    propertyBox()->setEnabled(state == PropertyState::Adding);
    valueEdit()->setEnabled(!idle);
    if (idle)
        m_fields->showRecord({});
}

void ClassificationTab::addProperty()
{
    if (m_state != PropertyState::Idle || m_folderId == 0)
        return;
    setState(PropertyState::Adding);
    // A blank row shows where the new value goes; it is never written, the save reads the boxes.
    const int row = m_grid->rowCount();
    m_grid->insertRow(row);
    m_grid->setItem(row, 0, new QTableWidgetItem);
    m_grid->setItem(row, 1, new QTableWidgetItem);
    m_grid->selectRow(row);
    m_fields->showRecord({});
    propertyBox()->setFocus();
}

void ClassificationTab::editProperty()
{
    const int row = m_grid->currentRow();
    if (m_state != PropertyState::Idle || row < 0)
        return;
    setState(PropertyState::Editing);
    m_fields->showRecord({m_grid->item(row, 0)->data(Qt::UserRole).toLongLong(), m_grid->item(row, 1)->text()});
    valueEdit()->setFocus();
}

// Stays in Adding or Editing when an entry is missing or the write fails, and goes back to Idle
// after a successful write.
void ClassificationTab::saveProperty()
{
    if (m_state == PropertyState::Idle)
        return;
    const FolderPropertyRow row = m_fields->collect();
    if (row.value.isEmpty() || !row.propertyId || propertyBox()->currentText().isEmpty()) {
        TLib::showStatus(m_status, TLib::Status::Refused, FillRequired);
        return;
    }
    if (!m_fields->save([&] {
            ClassificationData::saveProperty(SQLConn(), m_folderId, *row.propertyId, row.value);
            return SaveOutcome{};
        }))
        return; // what was typed stays for another try
    // This blanks the boxes, so the entries were collected beforehand. The reload after it
    // replaces the blank row or the old value by the stored rows.
    setState(PropertyState::Idle);
    loadProperties();
    TLib::showStatus(m_status, TLib::Status::Saved);
}

void ClassificationTab::cancelProperty()
{
    if (m_state == PropertyState::Idle)
        return;
    setState(PropertyState::Idle);
    loadProperties(); // drops the blank row or the edit
}

void ClassificationTab::deleteProperty()
{
    const int row = m_grid->currentRow();
    if (m_state != PropertyState::Idle || row < 0)
        return;
    if (!TLib::Message(ListKit::kAskDelete, IMsgType::Warning, IMsgButton::YesNo))
        return;
    if (!write(
            [&] {
                // The value goes along with the property id, so the row is named by both, as last
                // read into the grid.
                ClassificationData::deleteProperty(SQLConn(), m_folderId,
                                                   m_grid->item(row, 0)->data(Qt::UserRole).toLongLong(),
                                                   m_grid->item(row, 1)->text());
                return true;
            },
            ListKit::kCannotDelete))
        return;
    TLib::showStatus(m_status, TLib::Status::Deleted);
    loadProperties();
}

} // namespace casefiles
