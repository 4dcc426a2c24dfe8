#pragma once
// The two about boxes: the program's own ("درباره نرمافزار") and its maker's ("درباره Dorvalin").
// A click anywhere or Escape closes either.

#include <QDialog>

class TAboutSoftwareForm : public QDialog
{
    Q_OBJECT
public:
    explicit TAboutSoftwareForm(QWidget *parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

class TAboutForm : public QDialog
{
    Q_OBJECT
public:
    explicit TAboutForm(QWidget *parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};
