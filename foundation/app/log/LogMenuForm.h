#pragma once
// The log menu ("عملکرد کاربران"): opens the live view or the full log in the main tab.

#include "foundation/text/FoundationNamespace.h"

#include <QWidget>

namespace foundation {

class TLogMenuForm : public QWidget
{
    Q_OBJECT
public:
    explicit TLogMenuForm(QWidget *parent = nullptr);
};

} // namespace foundation
