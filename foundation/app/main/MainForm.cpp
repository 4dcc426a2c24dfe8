#include "foundation/app/main/MainForm.h"

TMainForm::TMainForm(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MainForm"));
}

TMainForm::~TMainForm() = default;
