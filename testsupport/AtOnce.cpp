#include "testsupport/AtOnce.h"

#include "platform/db/Transaction.h"

#include <chrono>
#include <latch>
#include <thread>
#include <vector>

QStringList runAtOnce(const db::ConnectionParams &params, int count,
                      const std::function<void(db::Database &, int)> &work)
{
    QStringList errors(count);
    std::latch start(count);
    std::vector<std::thread> threads;
    for (int i = 0; i < count; ++i) {
        threads.emplace_back([&, i] {
            db::Database own;
            bool waited = false;
            try {
                own.open(params);
                start.arrive_and_wait();
                waited = true;
                work(own, i);
            } catch (const std::exception &e) {
                errors[i] = QString::fromUtf8(e.what());
            }
            // One that could not connect must not hold the others back.
            if (!waited)
                start.count_down();
            own.close();
        });
    }
    for (std::thread &t : threads)
        t.join();
    return errors;
}

QStringList runWhileHeld(const db::ConnectionParams &params, const std::function<void(db::Database &)> &held,
                         const std::function<void(db::Database &)> &meanwhile)
{
    using namespace std::chrono_literals;
    return runAtOnce(params, 2, [&](db::Database &own, int i) {
        if (i == 0) {
            db::Transaction t(own);
            held(own);
            std::this_thread::sleep_for(400ms);
            t.commit();
        } else {
            std::this_thread::sleep_for(100ms);
            meanwhile(own);
        }
    });
}
