#pragma once
// What the program tells while a test runs: each message box, answered with `answer`, and each
// error box, in the order told (error boxes among the messages when asked). The hooks are taken
// back when it goes.

#include "foundation/core/lib/TLibData.h"
#include "foundation/ui/lib/TLibUi.h"

#include <QStringList>

struct ToldMessages
{
    enum Boxes { BoxesApart, BoxesAmongMessages };

    explicit ToldMessages(Boxes kept = BoxesApart)
    {
        foundation::TLib::setMessageHook([this](const QString &msg, foundation::IMsgType, foundation::IMsgButton) {
            messages << msg;
            return answer;
        });
        foundation::TLib::setErrorDisplayHook(
            [this, kept](const QString &text) { (kept == BoxesApart ? boxes : messages) << text; });
    }
    ~ToldMessages()
    {
        foundation::TLib::setMessageHook({});
        foundation::TLib::setErrorDisplayHook({});
    }
    ToldMessages(const ToldMessages &) = delete;
    ToldMessages &operator=(const ToldMessages &) = delete;

    QStringList messages;
    QStringList boxes;
    bool answer = true;
};
