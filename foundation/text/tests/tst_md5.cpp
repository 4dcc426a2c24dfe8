/*
 * Checks TMD5 through its different ways in and out: text or raw bytes, one call or several, and
 * the digest as upper-case hex, as bytes or as a GUID. A table of known digests drives the basic
 * case, while the other slots reuse two of those digests for split input, restarting and the GUID
 * form.
 */
#include "foundation/text/MD5.h"

#include <QTest>

using namespace foundation;

// MD5 digests against the RFC 1321 test suite.
class TestMD5 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rfcSuite_data();
    void rfcSuite();
    void piecesAndBytes();
    void guidForm();
};

void TestMD5::rfcSuite_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("digest");
    QTest::newRow("empty") << ""
                           << "D41D8CD98F00B204E9800998ECF8427E";
    QTest::newRow("a") << "a"
                       << "0CC175B9C0F1B6A831C399E269772661";
    QTest::newRow("abc") << "abc"
                         << "900150983CD24FB0D6963F7D28E17F72";
    QTest::newRow("message digest") << "message digest"
                                    << "F96B697D7CB7938D525A2F31AAF161D0";
    QTest::newRow("alphabet") << "abcdefghijklmnopqrstuvwxyz"
                              << "C3FCD3D76192E4007DFB496CCA67E13B";
    QTest::newRow("80 digits") << "12345678901234567890123456789012345678901234567890123456789012345678901234567890"
                               << "57EDF4A22BE3C955AC49DA2E2107B67A";
}

void TestMD5::rfcSuite()
{
    QFETCH(QString, text);
    QFETCH(QString, digest);
    TMD5 md5;
    md5.Update(text);
    QCOMPARE(md5.AsString(), digest);
    // Asked for after AsString on the same object, so reading the hex form must not spoil a later
    // Final.
    QCOMPARE(md5.Final().size(), 16);
}

void TestMD5::piecesAndBytes()
{
    const std::shared_ptr<IMD5> md5 = TMD5::Create();
    md5->Update(QStringLiteral("message "));
    md5->Update(QString());
    // Only the first 6 bytes count, so the three calls add up to "message digest" and must give
    // that row's digest; the empty text adds nothing.
    md5->Update("digest and more", 6);
    QCOMPARE(md5->AsString(), QStringLiteral("F96B697D7CB7938D525A2F31AAF161D0"));
    // Init drops what was hashed before; otherwise "abc" would be appended to the earlier message.
    md5->Init();
    md5->Update("abc", 3);
    QCOMPARE(md5->AsString(), QStringLiteral("900150983CD24FB0D6963F7D28E17F72"));
}

void TestMD5::guidForm()
{
    TMD5 md5;
    md5.Update(QStringLiteral("abc"));
    // The hex digits keep their order and are only grouped 8-4-4-4-12, with no byte swapping in
    // the first groups.
    QCOMPARE(md5.AsGUID(), QStringLiteral("{90015098-3CD2-4FB0-D696-3F7D28E17F72}"));
}

QTEST_GUILESS_MAIN(TestMD5)
#include "tst_md5.moc"
