#pragma once
// The users menu ("امور کاربران"): users, user groups, group permissions and the users' log,
// each opened in the main tab in place of the menu.

#include "foundation/text/FoundationNamespace.h"

#include <QWidget>

namespace foundation {

class TSecurityMenuForm : public QWidget
{
    Q_OBJECT
public:
    explicit TSecurityMenuForm(QWidget *parent = nullptr);
};

} // namespace foundation
