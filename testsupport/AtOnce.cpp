/*
 * Runs work on parallel threads, each with its own connection, and uses a latch to fix when they
 * meet. Exceptions end up as text in a list with one slot per thread, and both functions join
 * their threads before returning, so the references captured by the lambdas stay valid.
 */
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
        // i is captured by value because the loop moves on while the thread runs.
        threads.emplace_back([&, i] {
            db::Database own;
            bool waited = false;
            try {
                own.open(params);
                start.arrive_and_wait();
                // Set before work runs, so a failure in work does not count the latch down a
                // second time.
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
                         const std::function<void(db::Database &)> &meanwhile, int holdMs)
{
    QStringList errors(2);
    std::latch written(1);
    std::thread first([&] {
        db::Database own;
        bool signalled = false;
        try {
            own.open(params);
            db::Transaction tx(own);
            held(own);
            // Signalled before the sleep and the commit, so the second thread starts while the
            // transaction is open.
            written.count_down();
            signalled = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
            tx.commit();
        } catch (const std::exception &e) {
            errors[0] = QString::fromUtf8(e.what());
        }
        // Without this, a failure in opening or in held would leave the second thread waiting
        // forever.
        if (!signalled)
            written.count_down();
        own.close();
    });
    std::thread second([&] {
        db::Database own;
        try {
            own.open(params);
            written.wait();
            meanwhile(own);
        } catch (const std::exception &e) {
            errors[1] = QString::fromUtf8(e.what());
        }
        own.close();
    });
    first.join();
    second.join();
    return errors;
}
