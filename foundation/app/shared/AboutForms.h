#pragma once
// The two about boxes: the program's own ("درباره نرمافزار") and its maker's ("درباره Dorvalin").
// A click anywhere or Escape closes either.

#include "foundation/text/FoundationNamespace.h"

#include <QDialog>

namespace foundation {

class TAboutBox : public QDialog
{
    Q_OBJECT
protected:
    TAboutBox(const QString &objectName, const QSize &size, QWidget *parent);
    void mouseReleaseEvent(QMouseEvent *event) override;
};

class TAboutSoftwareForm : public TAboutBox
{
    Q_OBJECT
public:
    explicit TAboutSoftwareForm(QWidget *parent = nullptr);
};

class TAboutForm : public TAboutBox
{
    Q_OBJECT
public:
    explicit TAboutForm(QWidget *parent = nullptr);
};

} // namespace foundation
