#pragma once
// The picture tabs of a case record (a request's documents, a visit's photos): one image per
// picture column of the record's pictures table, stored as files the moment they are chosen.
// Editable tabs carry choose / clear / zoom actions, named for the permission rows; read-only
// tabs open the picture viewer on a double-click. Pictures belong to a stored record only:
// until setKey() names one, the actions refuse with "ابتدا بايد اطلاعات ذخيره شود".

#include "casefiles/data/FoundationNamespaces.h"
#include "foundation/ui/forms/StatusText.h"

#include <QTabWidget>
#include <functional>

class QAction;
class QLabel;

namespace casefiles {

inline const QString kPictureSaved = QStringLiteral("تصوير ذخيره شد");
inline const QString kPictureCleared = QStringLiteral("تصوير حذف شد");

class PictureTabs : public QTabWidget
{
    Q_OBJECT
public:
    struct Tab
    {
        QString caption;
        QString column;
        QString chooseAction; // action names; empty for read-only tabs
        QString clearAction;
        QString zoomAction;
        // The buttons' captions; empty: "انتخاب تصوير", "حذف تصوير", "بزرگنمايي تصوير".
        QString chooseCaption = {};
        QString clearCaption = {};
        QString zoomCaption = {};
    };
    // `form` receives the actions (so its permissions reach them).
    PictureTabs(QWidget *form, const QString &table, const QString &keyColumn, const QList<Tab> &tabs, bool editable,
                QWidget *parent = nullptr);

    // The stored record whose pictures are shown; 0: none yet (placeholders, actions refuse).
    void setKey(qint64 key);
    qint64 key() const { return m_key; }
    QLabel *image(int tab) const { return m_images.at(tab); }
    // What a picture action says before the record is stored (a screen with its own wording).
    void setNotStoredText(const QString &text) { m_notStored = text; }
    // Tells on `status` instead of in boxes: "تصوير ذخيره شد" blinking green, "تصوير حذف شد" as
    // `cleared` says, and the refusal before the record is stored blinking red.
    void tellOn(QLabel *status, foundation::TLib::Status cleared);

    void choose(int tab);
    void clearPicture(int tab);
    void zoom(int tab);

    // Tests answer the file dialog (empty: cancelled). {} restores the dialog.
    static void setFileChooser(std::function<QString(QWidget *)> chooser);

Q_SIGNALS:
    void pictureCleared(int tab);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool stored() const;
    void load(int tab);

    QWidget *m_form;
    QString m_table;
    QString m_keyColumn;
    QList<Tab> m_tabs;
    QList<QLabel *> m_images;
    qint64 m_key = 0;
    QString m_notStored;
    QLabel *m_status = nullptr;
    foundation::TLib::Status m_cleared = foundation::TLib::Status::Done;
};

} // namespace casefiles
