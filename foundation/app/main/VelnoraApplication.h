#pragma once
// The application object of Velnora. Every exception that no screen handled ends up in
// HandleException: it is recorded in "Error.log" and shown once, and a lost database connection
// is reopened once. While an error box is open, further errors are only recorded (no further
// reopening attempt), and so are lost-connection errors that were already queued when the box
// closed, so a server that stays away costs one attempt and one box.

#include "foundation/text/FoundationNamespace.h"

#include <QApplication>
#include <exception>

namespace foundation {

class VelnoraApplication : public QApplication
{
    Q_OBJECT
public:
    VelnoraApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // The application-wide exception handler (also for callers that caught an error they
    // cannot handle themselves).
    static void handleException(const std::exception &error);

    // Routes the error recorder's boxes through the one-box-at-a-time guard (in place of the UI
    // layer's plain display).
    static void installErrorDisplay();

    // Number of errors the handler has shown in a box (for checks of the no-stacking rule).
    static int shownErrorCount();
};

} // namespace foundation
