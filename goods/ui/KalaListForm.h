#pragma once
// The ration packages' contents ("بسته ارزاق"): the packages, and the lines of the package chosen
// (good, its group, count); new, edit and delete of lines.

#include "foundation/ui/forms/EditorPanel.h"
#include "goods/data/FoundationNamespaces.h"

#include <QWidget>

namespace foundation {
class ListGrid;
} // namespace foundation
class QLabel;

namespace goods {

// The ration packages ("بسته ارزاق"); not the catalogue (TKalaForm).
class TKalaListForm : public QWidget
{
public:
    explicit TKalaListForm(QWidget *parent = nullptr);

    void aNewExecute();
    void aEditExecute();
    void aDeleteExecute();

    ListGrid *packageGrid() const { return m_packages; }
    ListGrid *lineGrid() const { return m_lines; }
    QLabel *status() const { return m_status; }

private:
    void showLines();

    ListGrid *m_packages = nullptr;
    ListGrid *m_lines = nullptr;
    QLabel *m_status = nullptr;
    FailureReport m_failures{this, QStringLiteral("بسته ارزاق"), FailureShown::MessageBox};
};

} // namespace goods
