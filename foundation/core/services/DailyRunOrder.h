#pragma once
// The daily run called at login, once after each successful check, before the home page.
// Today it runs the automatic deactivation; the standing orders join it with their own service.

struct ServiceContext;

struct DailyRunResult
{
    int deactivated = 0;
};

DailyRunResult DailyRunOrder(ServiceContext &ctx);
