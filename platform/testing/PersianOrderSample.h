#pragma once
// Names and words in Persian alphabetical order, written out by hand, for the tests of every
// path that sorts text. Each letter pair that code-point order gets wrong (پ چ ژ ک گ ی after the
// Arabic block's letters, ه before و), the Arabic forms ي ك beside ی ک, آ before ا, a zero-width
// non-joiner and a tatweel, Persian and Latin digits, Latin letters in both cases, an empty text
// and an empty value. Rows whose texts tie stand by their key, as the lists break ties; the key
// of the empty value is below the empty text's, so lists that take the two alike agree.

#include <QList>
#include <QString>
#include <QVariant>

struct PersianOrderRow
{
    int key;
    QVariant text; // a null QVariant (of type QString) for the empty value
};

inline QList<PersianOrderRow> persianOrderSample()
{
    const auto t = [](const char *utf8) { return QVariant(QString::fromUtf8(utf8)); };
    return {
        {17, QVariant(QMetaType::fromType<QString>())},
        {31, t("")},
        {5, t("12")},
        {22, t("۱۲")}, // Persian digits tie with Latin ones
        {9, t("۲")},   // digit by digit: "12" before "2"
        {14, t("آرش")},
        {2, t("احمد")},
        {27, t("بهرام")},
        {11, t("پرویز")},
        {38, t("تینا")},
        {4, t("ثریا")},
        {19, t("جواد")},
        {33, t("چنگیز")},
        {8, t("حسن")},
        {25, t("خسرو")},
        {1, t("داریوش")},
        {36, t("رضا")},
        {12, t("زهرا")},
        {29, t("ژاله")},
        {6, t("سارا")},
        {21, t("شیرین")},
        {15, t("علی")},
        {24, t("علي")},   // Arabic yeh
        {35, t("علــی")}, // tatweel
        {10, t("غلام")},
        {30, t("فرهاد")},
        {3, t("کامران")},
        {26, t("كامران")}, // Arabic kaf
        {18, t("گلی")},
        {34, t("لیلا")},
        {7, t("مهدی")},
        {20, t("مینا")},
        {37, t("می\u200cنا")}, // zero-width non-joiner
        {13, t("نسرین")},
        {28, t("وحید")},
        {16, t("هادی")},
        {23, t("یاسر")},
        {32, t("ياسر")}, // Arabic yeh
        {39, t("Ali")},
        {40, t("ali")},
    };
}

// The keys in the sample's order.
inline QList<qlonglong> persianOrderKeys()
{
    QList<qlonglong> keys;
    for (const PersianOrderRow &r : persianOrderSample())
        keys << r.key;
    return keys;
}
