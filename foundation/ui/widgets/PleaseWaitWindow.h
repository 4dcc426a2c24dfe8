#pragma once
// The please-wait window (TPleasewaitForm): borderless, centred on the main window, shown while a
// long operation runs on the user-interface thread.

#include "foundation/text/FoundationNamespace.h"

#include <QWidget>

namespace foundation {

class TPleasewaitForm : public QWidget
{
    Q_OBJECT
public:
    explicit TPleasewaitForm(QWidget *parent = nullptr);

    // Centres itself on `over` (the main window; the screen when none), shows and paints at once.
    void display(QWidget *over);
};

} // namespace foundation
