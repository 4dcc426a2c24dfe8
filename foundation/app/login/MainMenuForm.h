#pragma once
// The home page: the resting screen of the main tab after a login and after every "بازگشت".

#include "foundation/text/FoundationNamespace.h"

#include <QWidget>

class QLabel;

namespace foundation {

class TMainMenuForm : public QWidget
{
    Q_OBJECT
public:
    explicit TMainMenuForm(QWidget *parent = nullptr);

    QLabel *VerLabel() const { return m_verLabel; }
    QLabel *RzLabel4() const { return m_orgLabel; }

private:
    QLabel *m_verLabel = nullptr;
    QLabel *m_orgLabel = nullptr;
};

} // namespace foundation
