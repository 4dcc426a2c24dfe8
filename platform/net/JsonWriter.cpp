#include "platform/net/JsonWriter.h"

namespace {

QByteArray hex4(char16_t c)
{
    return QByteArray::number(c, 16).rightJustified(4, '0');
}

} // namespace

QByteArray JsonWriter::quote(const QString &text)
{
    QByteArray out;
    out.reserve(text.size() + 2);
    out += '"';
    QString plain;
    const auto flush = [&] {
        out += plain.toUtf8();
        plain.clear();
    };
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        const char *escape = nullptr;
        switch (c) {
        case u'"':
            escape = "\\\"";
            break;
        case u'\\':
            escape = "\\\\";
            break;
        case u'\n':
            escape = "\\n";
            break;
        case u'\r':
            escape = "\\r";
            break;
        case u'\t':
            escape = "\\t";
            break;
        case u'\b':
            escape = "\\b";
            break;
        case u'\f':
            escape = "\\f";
            break;
        default:
            break;
        }
        if (escape) {
            flush();
            out += escape;
        } else if (c < 0x20) {
            flush();
            out += "\\u" + hex4(c);
        } else {
            plain += ch;
        }
    }
    flush();
    out += '"';
    return out;
}

JsonWriter &JsonWriter::add(const QString &name, const QString &value)
{
    if (!m_members.isEmpty())
        m_members += ',';
    m_members += quote(name) + ':' + quote(value);
    return *this;
}

JsonWriter &JsonWriter::add(const QString &name, const QStringList &values)
{
    if (!m_members.isEmpty())
        m_members += ',';
    m_members += quote(name) + ":[";
    for (qsizetype i = 0; i < values.size(); ++i)
        m_members += (i ? "," : "") + quote(values.at(i));
    m_members += ']';
    return *this;
}

JsonWriter &JsonWriter::add(const QString &name, const QList<JsonWriter> &objects)
{
    if (!m_members.isEmpty())
        m_members += ',';
    m_members += quote(name) + ":[";
    for (qsizetype i = 0; i < objects.size(); ++i)
        m_members += (i ? "," : "") + objects.at(i).toJson();
    m_members += ']';
    return *this;
}

JsonWriter &JsonWriter::addFlag(const QString &name, bool value)
{
    if (!m_members.isEmpty())
        m_members += ',';
    m_members += quote(name) + ':' + (value ? "true" : "false");
    return *this;
}

QByteArray JsonWriter::toJson() const
{
    QByteArray out;
    out.reserve(m_members.size() + 2);
    out += '{';
    out += m_members;
    out += '}';
    return out;
}
