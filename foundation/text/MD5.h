#pragma once

#include "foundation/text/FoundationNamespace.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace foundation {

// An MD5 digest (RFC 1321) over bytes fed in pieces. One object serves one digest.
class IMD5
{
public:
    virtual ~IMD5() = default;
    virtual void Init() = 0;
    // Adds the UTF-8 bytes of the text.
    virtual void Update(const QString &Text) = 0;
    virtual void Update(const char *Data, qsizetype Length) = 0;
    // The 16-byte digest.
    virtual QByteArray Final() = 0;
    // 32 upper-case hexadecimal digits.
    virtual QString AsString() = 0;
    // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", bytes in digest order, upper case.
    virtual QString AsGUID() = 0;
};

class TMD5 : public IMD5
{
public:
    TMD5();
    ~TMD5() override;
    static std::shared_ptr<IMD5> Create();

    void Init() override;
    void Update(const QString &Text) override;
    void Update(const char *Data, qsizetype Length) override;
    QByteArray Final() override;
    QString AsString() override;
    QString AsGUID() override;

private:
    struct Private;
    std::unique_ptr<Private> m_d;
};

} // namespace foundation
