/*
 * One thread accepts loopback connections and starts a relay thread for each, which reads the
 * first eight bytes, decides from them whether to wait, and then copies bytes both ways until an
 * end closes or the object is destroyed. The threads share the stop flag, the cancel counter and
 * values set before they start. Waits for input come in slices of 50 ms, so the destructor, which
 * raises the flag and joins, is not held up by an idle connection.
 */
#pragma once

// A loopback relay to a PostgreSQL server that holds every cancel request back for `delayMs`
// before passing it on, as a distant or busy server would take its time: a test can then tell
// whether a thread waited for a cancel to be delivered.

#include <arpa/inet.h>
#include <atomic>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

class SlowCancelProxy
{
public:
    SlowCancelProxy(int targetPort, int delayMs) : m_target(targetPort), m_delayMs(delayMs)
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a = address(0);
        socklen_t size = sizeof a;
        // Port 0 lets the system pick a free port and getsockname tells which one it was. If a
        // call fails, port() stays 0 and no thread is started.
        if (::bind(m_listener, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0 || ::listen(m_listener, 16) != 0 ||
            ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&a), &size) != 0)
            return;
        m_port = ntohs(a.sin_port);
        m_threads.emplace_back([this] { acceptLoop(); });
    }

    ~SlowCancelProxy()
    {
        // The flag goes up before the joins, or they would wait forever; the listener is closed
        // last because the accepting thread polls it until it ends.
        m_stop = true;
        for (std::thread &t : m_threads)
            t.join();
        ::close(m_listener);
    }

    int port() const { return m_port; }
    int cancelsSeen() const { return m_cancels; }

private:
    int m_listener = -1, m_port = 0, m_target, m_delayMs;
    std::atomic<bool> m_stop{false};
    // Counted before the delay begins, so a test can see a cancel that has arrived but is not yet
    // passed on.
    std::atomic<int> m_cancels{0};
    std::vector<std::thread> m_threads; // the accepting thread only adds to it before it is joined

    static sockaddr_in address(int port)
    {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(quint16(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return a;
    }

    bool wait(int fd, int ms) const
    {
        pollfd p{fd, POLLIN, 0};
        return ::poll(&p, 1, ms) > 0;
    }

    void acceptLoop()
    {
        // Owned by the accepting thread and joined by it, so joining that thread in the destructor
        // waits for the relays too.
        std::vector<std::thread> relays;
        while (!m_stop) {
            if (!wait(m_listener, 50))
                continue;
            const int client = ::accept(m_listener, nullptr, nullptr);
            if (client >= 0)
                relays.emplace_back([this, client] { relay(client); });
        }
        for (std::thread &t : relays)
            t.join();
    }

    void relay(int client)
    {
        // Every opening message starts with its length and a code; 80877102 asks to cancel.
        unsigned char head[8];
        size_t got = 0;
        // TCP may deliver the eight bytes in pieces. A silence of 50 ms ends the loop, and a
        // connection with a short head is closed without reaching the server.
        while (got < sizeof head && !m_stop && wait(client, 50)) {
            const ssize_t n = ::recv(client, head + got, sizeof head - got, 0);
            if (n <= 0)
                break;
            got += size_t(n);
        }
        const int server = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a = address(m_target);
        if (got == sizeof head && ::connect(server, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0) {
            quint32 code;
            std::memcpy(&code, head + 4, 4);
            if (ntohl(code) == 80877102u) {
                ++m_cancels;
                // Sleeps in steps of 10 ms so a stop can cut it short: a delay of 200 takes 20
                // steps.
                for (int waited = 0; waited < m_delayMs && !m_stop; waited += 10)
                    ::usleep(10000);
            }
            ::send(server, head, sizeof head, MSG_NOSIGNAL);
            // The eight bytes read here have been sent on already, so pump starts with the ninth.
            pump(client, server);
        }
        ::close(server);
        ::close(client);
    }

    void pump(int client, int server)
    {
        char buffer[8192];
        pollfd ends[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
        while (!m_stop) {
            if (::poll(ends, 2, 50) <= 0)
                continue;
            for (int i = 0; i < 2; ++i) {
                // A hang-up or an error is read as well: recv then gives 0 or less, and the relay
                // ends for both directions.
                if (!(ends[i].revents & (POLLIN | POLLHUP | POLLERR)))
                    continue;
                const ssize_t n = ::recv(ends[i].fd, buffer, sizeof buffer, 0);
                if (n <= 0 || ::send(ends[1 - i].fd, buffer, size_t(n), MSG_NOSIGNAL) != n)
                    return;
            }
        }
    }
};
