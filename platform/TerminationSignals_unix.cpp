#include "platform/TerminationSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <atomic>
#include <chrono>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// How long the event loop may take to end after a termination signal before
// the program ends without it: the current frame may take many seconds on a
// large screen with software OpenGL, and hosts expect the program gone at
// once.
const int gracePeriodMs = 400;
// How long the ordinary tear-down may then take: freeing a window's OpenGL
// resources waits for the frames the software renderer still has queued.
// What the tear-down saves (the setting) is saved first, and atomically.
// A checked build (the sanitizers) sets a longer one: its leak check at exit
// takes seconds and would otherwise be cut short.
#ifndef LUMORA_TEAR_DOWN_MS
#define LUMORA_TEAR_DOWN_MS 400
#endif
const int tearDownPeriodMs = LUMORA_TEAR_DOWN_MS;

// The signal handler may only write to descriptors: one is read on the main
// thread, which ends the event loop, the other by a watching thread. The
// event loop, when it ends, writes to the third pair.
int quitSockets[2] = {-1, -1};
int signalSockets[2] = {-1, -1};
int endSockets[2] = {-1, -1};

// Who ends the program: the event loop's ordinary end, or the watching
// thread when the loop did not end in time. Whichever comes first wins.
enum class Ending { NotYet, EventLoop, Forced };
std::atomic<Ending> ending(Ending::NotYet);

void onTerminationSignal(int)
{
    const int savedErrno = errno;
    const char byte = 1;
    // Nothing to do if a pipe is full: the end is already under way.
    [[maybe_unused]] ssize_t written = ::write(quitSockets[0], &byte, 1);
    written = ::write(signalSockets[0], &byte, 1);
    errno = savedErrno;
}

void installHandler(int signalNumber)
{
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(signalNumber, &action, nullptr);
}

bool readByte(int descriptor, int timeoutMs)
{
    pollfd readable = {descriptor, POLLIN, 0};
    int ready = 0;
    do {
        ready = ::poll(&readable, 1, timeoutMs);
    } while (ready < 0 && errno == EINTR);
    char byte = 0;
    return ready > 0 && ::read(descriptor, &byte, 1) == 1;
}

void onEventLoopEnd()
{
    Ending expected = Ending::NotYet;
    if (!ending.compare_exchange_strong(expected, Ending::EventLoop)) {
        // The watching thread is ending the program; it must not find the
        // objects it may use being torn down.
        for (;;)
            ::pause();
    }
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(endSockets[0], &byte, 1);
}

// Gives the event loop, asked to end as closing the last window would, the
// grace period; a frame still being drawn then cannot hold the program. It
// touches no Qt object: the application may be going at any moment.
void watch(std::function<void()> saveOnForcedEnd)
{
    if (!readByte(signalSockets[1], -1))
        return;
    const bool loopEnded = readByte(endSockets[1], gracePeriodMs);
    Ending expected = Ending::NotYet;
    if (!loopEnded && ending.compare_exchange_strong(expected, Ending::Forced)) {
        if (saveOnForcedEnd)
            saveOnForcedEnd();
        ::_exit(0);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(tearDownPeriodMs));
    ::_exit(0);
}

bool makeSocketPair(int sockets[2])
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0)
        return false;
    ::fcntl(sockets[0], F_SETFL, O_NONBLOCK);
    return true;
}

} // namespace

void TerminationSignals::quitEventLoopOnTermination(const std::function<void()> &saveOnForcedEnd)
{
    if (quitSockets[0] != -1 || !makeSocketPair(quitSockets) || !makeSocketPair(signalSockets)
        || !makeSocketPair(endSockets))
        return;
    QCoreApplication *pApplication = QCoreApplication::instance();
    auto *pQuitNotifier = new QSocketNotifier(quitSockets[1], QSocketNotifier::Read, pApplication);
    QObject::connect(pQuitNotifier, &QSocketNotifier::activated, pApplication, [] {
        readByte(quitSockets[1], 0);
        QCoreApplication::quit();
    });
    QObject::connect(pApplication, &QCoreApplication::aboutToQuit, &onEventLoopEnd);
    std::thread(watch, saveOnForcedEnd).detach();
    installHandler(SIGTERM);
    installHandler(SIGINT);
}
