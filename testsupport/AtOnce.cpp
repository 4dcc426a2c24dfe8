#include "testsupport/AtOnce.h"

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
