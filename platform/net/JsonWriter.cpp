#include "platform/net/JsonWriter.h"

namespace {

// `run` appended to `out` as UTF-8; `ascii`: it holds ASCII only, copied as it is without a
// converted copy made first (names and numbers are most of a body).
void appendRun(QByteArray &out, QStringView run, bool ascii)
{
    if (!ascii) {
        out += run.toUtf8();
        return;
    }
    const qsizetype at = out.size();
    out.resize(at + run.size());
    char *to = out.data() + at;
    for (const QChar c : run)
        *to++ = char(c.unicode());
}

// `text` as a JSON string literal appended to `out`: runs that need no escape go in whole.
void appendQuoted(QByteArray &out, QStringView text)
{
    out += '"';
    qsizetype plain = 0; // where the run not yet written begins
    bool ascii = true;   // that run holds ASCII only
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= 0x20 && c != u'"' && c != u'\\') {
            ascii = ascii && c < 0x80;
            continue;
        }
        appendRun(out, text.sliced(plain, i - plain), ascii);
        plain = i + 1;
        ascii = true;
        switch (c) {
        case u'"':
            out += "\\\"";
            break;
        case u'\\':
            out += "\\\\";
            break;
        case u'\n':
            out += "\\n";
            break;
        case u'\r':
            out += "\\r";
            break;
        case u'\t':
            out += "\\t";
            break;
        case u'\b':
            out += "\\b";
            break;
        case u'\f':
            out += "\\f";
            break;
        default:
            out += "\\u" + QByteArray::number(c, 16).rightJustified(4, '0');
            break;
        }
    }
    appendRun(out, text.sliced(plain), ascii);
    out += '"';
}

} // namespace

QByteArray JsonWriter::quote(const QString &text)
{
    QByteArray out;
    out.reserve(text.size() + 2);
    appendQuoted(out, text);
    return out;
}

JsonWriter &JsonWriter::add(const QString &name, const QString &value)
{
    if (!m_members.isEmpty())
        m_members += ',';
    appendQuoted(m_members, name);
    m_members += ':';
    appendQuoted(m_members, value);
    return *this;
}

JsonWriter &JsonWriter::add(const QString &name, const QStringList &values)
{
    if (!m_members.isEmpty())
        m_members += ',';
    appendQuoted(m_members, name);
    m_members += ":[";
    for (qsizetype i = 0; i < values.size(); ++i)
        m_members += (i ? "," : "") + quote(values.at(i));
    m_members += ']';
    return *this;
}

JsonWriter &JsonWriter::add(const QString &name, const QList<JsonWriter> &objects)
{
    if (!m_members.isEmpty())
        m_members += ',';
    appendQuoted(m_members, name);
    m_members += ":[";
    for (qsizetype i = 0; i < objects.size(); ++i)
        m_members += (i ? "," : "") + objects.at(i).toJson();
    m_members += ']';
    return *this;
}

JsonWriter &JsonWriter::addFlag(const QString &name, bool value)
{
    if (!m_members.isEmpty())
        m_members += ',';
    appendQuoted(m_members, name);
    m_members += value ? ":true" : ":false";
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
