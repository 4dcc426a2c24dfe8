#pragma once
// A JSON object written with its members in the order they are added (QJsonObject sorts them by
// name). Values are texts, flags, arrays of texts, or arrays of such objects.
//
//   JsonWriter w;
//   w.add("uname", user).add("to", QStringList{"+989121234567"});
//   client.postSync(request, w.toJson(), "application/json");

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class JsonWriter
{
public:
    JsonWriter &add(const QString &name, const QString &value);
    JsonWriter &add(const QString &name, const QStringList &values);
    JsonWriter &add(const QString &name, const QList<JsonWriter> &objects);
    // A JSON literal true or false (named apart: a text literal would pick a bool overload).
    JsonWriter &addFlag(const QString &name, bool value);

    // Compact UTF-8: {"a":"1","b":["x"]}
    QByteArray toJson() const;
    // A text as a JSON string literal, quotes and escapes included.
    static QByteArray quote(const QString &text);

private:
    QByteArray m_members; // the members written so far, comma-separated
};
