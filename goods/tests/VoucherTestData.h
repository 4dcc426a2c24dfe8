#pragma once
// Shared by the voucher tests and benchmark: a voucher group, and a source of barcode digits
// that replays given barcodes.

#include "goods/data/VoucherData.h"
#include "platform/db/Database.h"

#include <QList>

namespace vouchertest {

// A group worth `amount` rials, open from 1403/01/01 until `endDate`.
inline qint64 addGroup(db::Database &d, qint64 id, qint64 amount = 2000000,
                       const QString &endDate = QStringLiteral("1403/12/29"))
{
    d.exec(QStringLiteral("INSERT INTO BonGroup (BonGroupId, BonGroupName, Kala, StartDate, EndDate, Time, Address, "
                          "Phone, Comment, Amount) VALUES (?, ?, ?, '1403/01/01', ?, ?, ?, '02133445566', ?, ?)"),
           {id, QString(QStringLiteral("کالابرگ گروه ") + QString::number(id)), QStringLiteral("برنج، روغن، قند"),
            endDate, QStringLiteral("شنبه تا چهارشنبه ۸ تا ۱۲"), QStringLiteral("تهران، خیابان آزادی، فروشگاه خیریه"),
            QStringLiteral("کارت ملی همراه باشد"), amount});
    return id;
}

// Replays the digits of the barcodes given, in order; then falls back to counting up.
class ReplaySource : public goods::BarcodeSource
{
public:
    explicit ReplaySource(const QList<qint64> &barcodes)
    {
        for (qint64 b : barcodes) {
            const QString text = QString::number(b);
            for (int i = 0; i < text.size(); ++i)
                m_digits << quint32(text.at(i).digitValue() - (i == 0 ? 1 : 0));
        }
    }
    quint32 uniform(quint32 upperBound) override
    {
        if (m_next < m_digits.size())
            return m_digits.at(m_next++) % upperBound;
        return (m_counter++) % upperBound;
    }

private:
    QList<quint32> m_digits;
    qsizetype m_next = 0;
    quint32 m_counter = 0;
};

} // namespace vouchertest
