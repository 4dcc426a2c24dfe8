#pragma once
// The main window: menu of every module, the host tab for top-level screens, the browser tab,
// the user panel on the trailing side and the status bar. Created by the program body before
// the splash; shown maximised once start-up has finished.

#include <QMainWindow>

class TMainForm : public QMainWindow
{
    Q_OBJECT
public:
    explicit TMainForm(QWidget *parent = nullptr);
    ~TMainForm() override;
};
