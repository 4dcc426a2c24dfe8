/*
 * Tests hold one of these while they run: building it swaps the date source and the message
 * handler for test versions, and destroying it puts both back.
 */
#pragma once

#include "calendar/widgets/CalendarToday.h"
#include "calendar/widgets/InvalidDateMessage.h"

#include <QDate>
#include <QStringList>

using namespace calendar;

// Fixes today at 2024-12-11 (1403/09/21) and records invalid-date messages instead of showing them.
struct PickerTestEnvironment
{
    QStringList Messages;

    PickerTestEnvironment()
    {
        CalendarToday::setSource([] { return QDate(2024, 12, 11); });
        // The handler keeps a pointer to this object, so it must not outlive it.
        InvalidDateMessage::setHandler([this](const QString &m) { Messages << m; });
    }
    ~PickerTestEnvironment()
    {
        CalendarToday::resetSource();
        InvalidDateMessage::resetHandler();
    }
    PickerTestEnvironment(const PickerTestEnvironment &) = delete;
    PickerTestEnvironment &operator=(const PickerTestEnvironment &) = delete;
};
