/*
 * Lays out captioned read-only boxes in a grid and fills them from a voucher or a case file. add()
 * places each box and files it under its name in m_boxes; the show methods find the boxes again by
 * those names. The matching add...Boxes() call must therefore come before a show call, as box()
 * gives nullptr for an unknown name.
 */
#include "goods/vouchers/VoucherPanel.h"

#include "foundation/ui/Look.h"
#include "foundation/ui/lib/TLibUi.h"
#include "goods/data/FoundationNamespaces.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QVBoxLayout>

namespace goods {

VoucherPanel::VoucherPanel(const QString &title, QWidget *parent) : QGroupBox(title, parent)
{
    m_grid = new QGridLayout(this);
    // Captions sit in columns 0 and 2, boxes in 1 and 3; only the box columns take up spare width,
    // in equal shares.
    m_grid->setColumnStretch(1, 1);
    m_grid->setColumnStretch(3, 1);
}

// m_cell counts half rows: cell 5 is row 2, second half, so its caption goes to column 2 and its
// box to column 3. A span above 1 takes the full row.
QLineEdit *VoucherPanel::add(const QString &caption, const QString &name, int span)
{
    // A wide box has to start at the left, so a half-filled row is left as it is: from cell 13 it
    // moves on to 14, which is row 7.
    if (span > 1 && m_cell % 2 != 0)
        ++m_cell;
    const int row = m_cell / 2, column = (m_cell % 2) * 2;
    auto *box = new QLineEdit(this);
    box->setObjectName(name);
    box->setReadOnly(true);
    // Keeps the Tab key and mouse clicks from moving the focus, and with it the typing, out of the
    // dialog's entry field.
    box->setFocusPolicy(Qt::NoFocus);
    m_grid->addWidget(new QLabel(caption, this), row, column);
    m_grid->addWidget(box, row, column + 1, 1, span > 1 ? 3 : 1);
    m_boxes.insert(name, box);
    m_cell += span > 1 ? 2 : 1;
    return box;
}

// Empties the voucher's and the case file's boxes alike, while showVoucher(nullptr) leaves the
// case file standing.
void VoucherPanel::clear()
{
    for (QLineEdit *b : std::as_const(m_boxes))
        b->clear();
}

void VoucherPanel::addVoucherBoxes()
{
    add(QStringLiteral("شماره : "), QStringLiteral("edtBonId"));
    add(QStringLiteral("وضعیت :"), QStringLiteral("edtState"));
    add(QStringLiteral("گروه کالا برگ :"), QStringLiteral("edtBonGroupName"));
    add(QStringLiteral("حساب :"), QStringLiteral("edtHesabName"));
    add(QStringLiteral("معادل ریالی :"), QStringLiteral("edtAmount"));
    add(QStringLiteral("آخرین مهلت تحویل :"), QStringLiteral("edtEndDate"));
    // The six boxes above fill cells 0 to 5, so this one gets row 3 to itself.
    add(QStringLiteral("لیست کالا :"), QStringLiteral("edtKala"), 2);
}

void VoucherPanel::showVoucher(const VoucherData::Voucher *v)
{
    if (!v) {
        // These names repeat those in addVoucherBoxes(); a box renamed or removed there must be
        // changed here and below too, or box() returns nullptr and the call on it crashes.
        for (const char *n :
             {"edtBonId", "edtState", "edtBonGroupName", "edtHesabName", "edtAmount", "edtEndDate", "edtKala"})
            box(QLatin1String(n))->clear();
        return;
    }
    box(QStringLiteral("edtBonId"))->setText(QString::number(v->BonId));
    box(QStringLiteral("edtState"))->setText(v->Spend ? QStringLiteral("تحویل شده") : QStringLiteral("تحویل نشده"));
    box(QStringLiteral("edtBonGroupName"))->setText(v->BonGroupName);
    box(QStringLiteral("edtHesabName"))->setText(v->HesabName);
    // English grouping whatever the system's locale: 1250000 is shown as 1,250,000.
    box(QStringLiteral("edtAmount"))->setText(QLocale(QLocale::English).toString(v->Amount));
    box(QStringLiteral("edtEndDate"))->setText(v->EndDate);
    box(QStringLiteral("edtKala"))->setText(v->Kala);
}

void VoucherPanel::addCaseFileBoxes(const QString &numberCaption, const QString &nameCaption)
{
    add(numberCaption, QStringLiteral("edtFolderNumber"));
    add(nameCaption, QStringLiteral("edtFolderName"));
    add(QStringLiteral("نوع :"), QStringLiteral("edtFolderType"));
    add(QStringLiteral("تلفن تماس :"), QStringLiteral("edtHomeTel"));
    add(QStringLiteral("تلفن همراه :"), QStringLiteral("edtFolderMobile"));
    add(QStringLiteral("آدرس :"), QStringLiteral("edtHomeAddress"), 2);
}

void VoucherPanel::showCaseFile(const QString &number, const QString &name, const QString &type, const QString &tel,
                                const QString &mobile, const QString &address)
{
    box(QStringLiteral("edtFolderNumber"))->setText(number);
    box(QStringLiteral("edtFolderName"))->setText(name);
    box(QStringLiteral("edtFolderType"))->setText(type);
    box(QStringLiteral("edtHomeTel"))->setText(tel);
    box(QStringLiteral("edtFolderMobile"))->setText(mobile);
    box(QStringLiteral("edtHomeAddress"))->setText(address);
}

// The title is copied once, so the window title must be set before this call. The layout installs
// itself on the screen, which must not have one yet.
QVBoxLayout *titledLayout(QWidget *screen)
{
    auto *layout = new QVBoxLayout(screen);
    auto *title = new QLabel(screen->windowTitle(), screen);
    title->setFont(Look::titleFont(14));
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    return layout;
}

// Two messages one after the other: first the counts, then the menu to send from.
void tellMessagesQueued(int queued, int failed)
{
    TLib::Message(QStringLiteral("تعداد پیامک های نیازمند تایید : ") + QString::number(queued) + QLatin1Char('\n') +
                      QStringLiteral("تعداد پیامک های دارای اشکال : ") + QString::number(failed),
                  IMsgType::Information, IMsgButton::Ok);
    TLib::Message(QStringLiteral("برای ارسال پیامک های ساخته شده لازم است از منوی ارسال پیامک منوی پیامک های "
                                 "ارسالی اقدام نمایید"),
                  IMsgType::Information, IMsgButton::Ok);
}

} // namespace goods
