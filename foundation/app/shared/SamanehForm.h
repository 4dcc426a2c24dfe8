#pragma once
// The two SMS providers' web portals, opened in the desktop's web browser.

#include "foundation/text/FoundationNamespace.h"

#include <QDialog>
#include <QUrl>

namespace foundation {

class TSamanehForm : public QDialog
{
    Q_OBJECT
public:
    explicit TSamanehForm(QWidget *parent = nullptr);

    static QUrl zarvenkPortal();
    static QUrl bartarPortal();
};

} // namespace foundation
