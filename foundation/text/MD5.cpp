/*
 * Computes an MD5 digest with Qt's QCryptographicHash, kept behind a private struct. Update feeds
 * bytes into one shared hash state, Final reads the digest from it, and AsString and AsGUID format
 * that result. Init clears the state for a new digest.
 */
#include "foundation/text/MD5.h"
#include "foundation/text/FoundationNamespace.h"

#include <QCryptographicHash>

namespace foundation {

struct TMD5::Private
{
    QCryptographicHash hash{QCryptographicHash::Md5};
};

TMD5::TMD5() : m_d(std::make_unique<Private>())
{
    Init();
}

// Defined here because unique_ptr can delete Private only where the struct is complete.
TMD5::~TMD5() = default;

std::shared_ptr<IMD5> TMD5::Create()
{
    return std::make_shared<TMD5>();
}

void TMD5::Init()
{
    m_d->hash.reset();
}

void TMD5::Update(const QString &Text)
{
    if (!Text.isEmpty())
        m_d->hash.addData(Text.toUtf8());
}

void TMD5::Update(const char *Data, qsizetype Length)
{
    if (Data != nullptr && Length > 0)
        m_d->hash.addData(QByteArrayView(Data, Length));
}

// Finishing twice gives the same digest; the object still serves one digest.
QByteArray TMD5::Final()
{
    return m_d->hash.result();
}

QString TMD5::AsString()
{
    return QString::fromLatin1(Final().toHex().toUpper());
}

QString TMD5::AsGUID()
{
    const QString hex = AsString();
    // Cuts the 32 digits into 8, 4, 4, 4 and 12.
    return u'{' + hex.mid(0, 8) + u'-' + hex.mid(8, 4) + u'-' + hex.mid(12, 4) + u'-' + hex.mid(16, 4) + u'-' +
           hex.mid(20, 12) + u'}';
}

} // namespace foundation
