/*
 * Builds one page per picture column and ties its image label to that column by the tab's index.
 * setKey() picks the record and reloads the images; choosing, clearing and zooming first pass
 * stored(), which refuses while the key is not positive. A change is saved at once and the picture
 * then loaded again from the table, so the label shows what was stored. After tellOn() the refusal
 * and the successes are told on the status label, while a failed save or deletion still opens a
 * box.
 */
#include "casefiles/kit/PictureTabs.h"
#include "casefiles/kit/PictureBox.h"

#include "casefiles/data/FoundationNamespaces.h"
#include "foundation/app/shared/MaximizeForm.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibFiles.h"
#include "foundation/ui/lib/TLibUi.h"
#include "platform/filechooser/FileChooser.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace casefiles {

namespace {

// One chooser shared by all PictureTabs objects and empty until setFileChooser() gives one; while
// it is empty, choose() opens the real file dialog.
std::function<QString(QWidget *)> &fileChooser()
{
    static std::function<QString(QWidget *)> chooser;
    return chooser;
}

} // namespace

void PictureTabs::setFileChooser(std::function<QString(QWidget *)> chooser)
{
    fileChooser() = std::move(chooser);
}

PictureTabs::PictureTabs(QWidget *form, const QString &table, const QString &keyColumn, const QList<Tab> &tabs,
                         bool editable, QWidget *parent)
    : QTabWidget(parent), m_form(form), m_table(table), m_keyColumn(keyColumn), m_tabs(tabs)
{
    // A picture tab hidden behind scroll arrows goes unnoticed: the window widens to show them all.
    setUsesScrollButtons(false);
    // Without scroll buttons the captions could be shortened instead, so eliding is switched off
    // as well.
    setElideMode(Qt::ElideNone);
    for (int i = 0; i < tabs.size(); ++i) {
        const Tab &t = tabs.at(i);
        auto *page = new QWidget(this);
        auto *image = new QLabel(page);
        image->setObjectName(t.column);
        image->setAlignment(Qt::AlignCenter);
        image->setMinimumSize(240, 180);
        image->setScaledContents(false);
        // Double-clicks on the label arrive in eventFilter(), which finds the tab by the label's
        // position in m_images. The labels must therefore be appended in the order of m_tabs.
        image->installEventFilter(this);
        m_images.append(image);
        auto *layout = new QVBoxLayout(page);
        layout->addWidget(image, 1);
        if (editable) {
            auto *buttons = new QHBoxLayout;
            const auto caption = [](const QString &own, const QString &fallback) {
                return own.isEmpty() ? fallback : own;
            };
            const QList<QPair<QString, QString>> actions = {
                {t.chooseAction, caption(t.chooseCaption, QStringLiteral("انتخاب تصوير"))},
                {t.clearAction, caption(t.clearCaption, QStringLiteral("حذف تصوير"))},
                {t.zoomAction, caption(t.zoomCaption, QStringLiteral("بزرگنمايي تصوير"))}};
            for (int a = 0; a < actions.size(); ++a) {
                // Both indexes are captured by value, because the action fires long after the
                // loops have ended. `a` is the position in `actions` (0 choose, 1 clear, otherwise
                // zoom), so reordering that list means changing these branches too.
                QAction *act = TLib::addScreenAction(form, actions.at(a).first, actions.at(a).second, {}, [this, i, a] {
                    if (a == 0)
                        choose(i);
                    else if (a == 1)
                        clearPicture(i);
                    else
                        zoom(i);
                });
                buttons->addWidget(TLib::actionButton(act, page));
            }
            buttons->addStretch();
            layout->addLayout(buttons);
        }
        addTab(page, t.caption);
    }
    // Starts without a record, so the tabs show the placeholder until a key is set.
    setKey(0);
}

void PictureTabs::setKey(qint64 key)
{
    m_key = key;
    for (int i = 0; i < m_images.size(); ++i)
        load(i);
}

void PictureTabs::tellOn(QLabel *status, TLib::Status cleared)
{
    m_status = status;
    m_cleared = cleared;
}

// Checks and tells in one step: when it returns false the user has already had the message, and
// the caller just returns.
bool PictureTabs::stored() const
{
    if (m_key > 0)
        return true;
    const QString text = m_notStored.isEmpty() ? QStringLiteral("ابتدا بايد اطلاعات ذخيره شود") : m_notStored;
    if (m_status)
        TLib::showStatus(m_status, TLib::Status::Alert, text);
    else
        TLib::Message(text, IMsgType::Warning, IMsgButton::Ok);
    return false;
}

void PictureTabs::load(int tab)
{
    QLabel *image = m_images.at(tab);
    if (m_key > 0)
        TLib::LoadPic(m_table, m_tabs.at(tab).column, m_keyColumn, m_key, image, false);
    else
        TLib::LoadJPEGFromRes(QStringLiteral("NOImage"), image);
}

void PictureTabs::choose(int tab)
{
    if (!stored())
        return;
    const QString path =
        fileChooser() ? fileChooser()(this) : filechooser::chooseOpenFile(this, QString(), CaseFilePics::kJpegFilter);
    if (path.isEmpty())
        return;
    const QImage picture(path);
    // The null test must come before SavePic: a null image is what clearPicture() passes to delete
    // a picture, so an unreadable file would otherwise be handled as a deletion.
    if (picture.isNull() || !TLib::SavePic(picture, m_table, m_tabs.at(tab).column, m_keyColumn, m_key, false)) {
        m_images.at(tab)->clear();
        TLib::Message(QStringLiteral("!!!ذخيره نشد"), IMsgType::Error, IMsgButton::Ok);
        return;
    }
    load(tab);
    if (m_status)
        TLib::showStatus(m_status, TLib::Status::Lasting, kPictureSaved);
}

void PictureTabs::clearPicture(int tab)
{
    if (!stored())
        return;
    // A null image stands for "no picture" and goes through the same call as a save.
    if (!TLib::SavePic(QImage(), m_table, m_tabs.at(tab).column, m_keyColumn, m_key, false)) {
        TLib::Message(QStringLiteral("!!!حذف نشد"), IMsgType::Error, IMsgButton::Ok);
        return;
    }
    load(tab);
    if (m_status)
        TLib::showStatus(m_status, m_cleared, kPictureCleared);
    // Emitted only after a successful deletion and the reload, so a listener finds the label
    // already up to date.
    Q_EMIT pictureCleared(tab);
}

void PictureTabs::zoom(int tab)
{
    if (!stored())
        return;
    // The viewer is told where the picture is stored (table, column, key) instead of being handed
    // the label's image.
    TMaximizeForm viewer(MaximizeInput{m_table, m_tabs.at(tab).column, {{m_keyColumn, m_key}}}, m_form);
    TLib::ShowDialog(&viewer);
}

bool PictureTabs::eventFilter(QObject *watched, QEvent *event)
{
    // The filter is installed only on the image labels, which is what makes the cast valid. The
    // double-click is consumed even when there is no record; that case stays silent, unlike the
    // zoom action, which tells the refusal.
    if (event->type() == QEvent::MouseButtonDblClick) {
        const int tab = m_images.indexOf(static_cast<QLabel *>(watched));
        if (tab >= 0 && m_key > 0)
            zoom(tab);
        return true;
    }
    return QTabWidget::eventFilter(watched, event);
}

} // namespace casefiles
