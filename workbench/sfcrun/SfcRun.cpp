// sfcrun: the soft controller as a process, reached over TCP on the
// loopback address only (the protocol is described in RunServer.h).
//
//   sfcrun [--port N] [--cycle MS] [--exit-when-idle] [--token-file FILE]
//          [chart.sfc [plant.st]]
//
// With --exit-when-idle the process ends when its last client leaves (or
// when none came within 10 s), as when the middleware starts it.
//
// At start the process writes a fresh random session token to the token
// file, readable only by the user who started it; a client must present it
// ("HELLO token") before anything else is answered. Without --token-file the
// file is sfcrun-PORT.token in the user's temporary folder (on Windows the
// folder GetTempPath names, elsewhere $TMPDIR or /tmp, with the user's id in
// the name).
#include "workbench/sfcrun/RunServer.h"
#include "workbench/sfcrun/TokenFile.h"

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>
#include <bcrypt.h>
using SocketHandle = SOCKET;
// The value socket() and accept() return on failure, compared against on both platforms.
constexpr SocketHandle kNoSocket = INVALID_SOCKET;
#define CloseSocket closesocket
#else
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <signal.h>
#include <sys/select.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
using SocketHandle = int;
constexpr SocketHandle kNoSocket = -1;
#define CloseSocket close
#endif

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace
{

// Milliseconds on the steady clock, which does not jump when the wall clock is set; it is used for
// the server's tick time and for the 10 s idle window at start.
std::int64_t NowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Reads the whole file in binary mode, so line endings reach the server unchanged; it is false
// only when the file cannot be opened.
bool ReadFile(const std::string& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

// The name without its folder and last extension, split at either slash kind: "dir/Mix.v2.sfc"
// gives "Mix.v2", and ".sfc" stays whole because its dot is at position 0.
std::string Stem(const std::string& path)
{
    std::size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// Output waiting for a client that reads slowly is bounded: past this the
// client is let go, and the others go on.
constexpr std::size_t kMaxQueued = 32u << 20;

// Per-connection state in main, keyed by the session id that server.Open() returned: the socket,
// the server output the socket has not yet taken, and whether recv saw the peer close or fail.
struct Client
{
    SocketHandle socket = kNoSocket;
    std::string queued;
    // Set by the read pass; the client is dropped in the output pass of the same loop turn.
    bool peerGone = false;
};

// A blocking send or recv would stall the cycle for every session; the results of these calls are
// not checked.
void NonBlocking(SocketHandle s)
{
#ifdef _WIN32
    u_long on = 1;
    ioctlsocket(s, FIONBIO, &on);
#else
    fcntl(s, F_SETFL, fcntl(s, F_GETFL, 0) | O_NONBLOCK);
#endif
}

// It reads the last socket error, so it must run right after the failing send or recv.
bool WouldBlock()
{
#ifdef _WIN32
    return WSAGetLastError() == WSAEWOULDBLOCK;
#else
    return errno == EAGAIN || errno == EWOULDBLOCK;
#endif
}

// Sends what the socket takes now; false when the client is gone.
bool Flush(Client& c)
{
    while (!c.queued.empty())
    {
        // At most 1 MiB goes out per call, which keeps the length within the int that send takes;
        // a 3 MiB queue needs at least three calls.
        const int n = send(c.socket, c.queued.data(), static_cast<int>(c.queued.size() > 1u << 20 ? 1u << 20 : c.queued.size()), 0);
        // The kernel buffer is full: the rest stays queued, and select waits for the socket to be
        // writable on a later turn.
        if (n < 0 && WouldBlock())
            return true;
        if (n <= 0)
            return false;
        // Only the bytes sent are dropped, so after a partial send the rest stays at the front.
        c.queued.erase(0, static_cast<std::size_t>(n));
    }
    return true;
}

// 24 bytes from the system random source become 48 lower-case hex characters; an empty string
// means failure, and main then exits.
std::string RandomToken()
{
    unsigned char bytes[24] = {};
#ifdef _WIN32
    if (BCryptGenRandom(nullptr, bytes, sizeof bytes, BCRYPT_USE_SYSTEM_PREFERRED_RNG) != 0)
        return std::string();
#else
    std::ifstream random("/dev/urandom", std::ios::binary);
    if (!random.read(reinterpret_cast<char*>(bytes), sizeof bytes))
        return std::string();
#endif
    static const char hex[] = "0123456789abcdef";
    std::string token;
    for (unsigned char b : bytes)
    {
        // High nibble first, so byte 0xA5 gives "a5".
        token += hex[b >> 4];
        token += hex[b & 15];
    }
    return token;
}

// Written afresh, readable and writable by the owner only.
bool WriteTokenFile(const std::string& path, const std::string& token)
{
#ifdef _WIN32
    // The user's temporary folder is the user's own; the file inherits that.
    DeleteFileA(path.c_str());
    // Share mode 0 keeps other processes from opening the file while it is being written.
    HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    // The write counts only when every byte went out in this one call.
    const bool ok = WriteFile(f, token.data(), static_cast<DWORD>(token.size()), &written, nullptr) &&
                    written == token.size();
    CloseHandle(f);
    return ok;
#else
    // O_EXCL refuses an existing path, link or file, so the unlink comes first; if the path
    // reappears in between, open fails and main exits with status 1.
    unlink(path.c_str());
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_TRUNC, 0600);
    if (fd < 0)
        return false;
    const bool ok = write(fd, token.data(), token.size()) == static_cast<ssize_t>(token.size());
    close(fd);
    return ok;
#endif
}

int Usage()
{
    std::fprintf(stderr, "usage: sfcrun [--port N] [--cycle MS] [--exit-when-idle] [--token-file FILE] "
                         "[chart.sfc [plant.st]]\n"
                         "  --token-file FILE  where the session token is written (default: sfcrun-PORT.token\n"
                         "                     in the user's temporary folder)\n");
    // 2 is the usage exit status, which main passes on.
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    int port = 47801;
    long cycle = 10;
    bool exitWhenIdle = false;
    std::string tokenFile;
    std::string chartPath;
    std::string plantPath;
    // Flags may come in any order; the first bare argument is the chart, the second the plant, and
    // a third one or a flag missing its value gives usage status 2.
    for (int k = 1; k < argc; ++k)
    {
        const std::string a = argv[k];
        if (a == "--port" && k + 1 < argc)
            port = std::atoi(argv[++k]);
        else if (a == "--cycle" && k + 1 < argc)
            cycle = std::atol(argv[++k]);
        else if (a == "--exit-when-idle")
            exitWhenIdle = true;
        else if (a == "--token-file" && k + 1 < argc)
            tokenFile = argv[++k];
        else if (a == "--help" || a == "-h")
        {
            Usage();
            return 0;
        }
        else if (!a.empty() && a[0] != '-' && chartPath.empty())
            chartPath = a;
        else if (!a.empty() && a[0] != '-' && plantPath.empty())
            plantPath = a;
        else
            return Usage();
    }
    // atoi and atol return 0 for text that is not a number, so such input is caught here too.
    if (port <= 0 || port > 65535 || cycle <= 0)
        return Usage();

    r8::CR8RunServer server;
    server.SetCycleTime(cycle);
    if (!chartPath.empty())
    {
        std::string chart;
        std::string plant;
        // The plant is read only when named; a chart alone is preloaded with an empty plant text.
        if (!ReadFile(chartPath, chart) || (!plantPath.empty() && !ReadFile(plantPath, plant)))
        {
            // chart is still empty when its own read failed, so the chart path is named then,
            // otherwise the plant path.
            std::fprintf(stderr, "sfcrun: cannot read %s\n", chart.empty() ? chartPath.c_str() : plantPath.c_str());
            return 1;
        }
        std::string errors;
        // Preloading comes before the socket opens, so a chart with errors ends the process with
        // status 1 before any token is written.
        if (!server.Preload(Stem(chartPath), chart, plant, errors))
        {
            std::fprintf(stderr, "%s", errors.c_str());
            return 1;
        }
    }

#ifdef _WIN32
    WSADATA wsa;
    if (WSAStartup(MAKEWORD(2, 2), &wsa) != 0)
        return 1;
#else
    // Without this, sending to a peer that has closed would end the process; with it, send returns
    // an error and Flush reports the client gone.
    signal(SIGPIPE, SIG_IGN);
#endif
    SocketHandle listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (listener == kNoSocket)
        return 1;
    int yes = 1;
#ifndef _WIN32
    setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char*>(&yes), sizeof yes);
#endif
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<unsigned short>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK); // never reachable from elsewhere
    // A port already in use fails here, before the token file is touched, so a second process
    // cannot overwrite a running one's token.
    if (bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(listener, 8) != 0)
    {
        std::fprintf(stderr, "sfcrun: cannot listen on 127.0.0.1:%d\n", port);
        CloseSocket(listener);
        return 1;
    }
    if (tokenFile.empty())
        tokenFile = r8::DefaultTokenFile(port);
    const std::string token = RandomToken();
    if (token.empty() || !WriteTokenFile(tokenFile, token))
    {
        std::fprintf(stderr, "sfcrun: cannot write the session token to %s\n", tokenFile.c_str());
        CloseSocket(listener);
        return 1;
    }
    // The server learns the token before any accept, so no client is served before the check is
    // possible.
    server.SetToken(token);
    std::printf("sfcrun: listening on 127.0.0.1:%d\n", port);
    std::fflush(stdout);

    // std::map keeps the sessions ordered by id and lets the output pass erase entries while
    // iterating.
    std::map<int, Client> clients;
    bool hadClient = false;
    const std::int64_t started = NowMs();
    for (;;)
    {
        if (server.WantsShutdown())
            break;
        if (exitWhenIdle && clients.empty() && (hadClient || NowMs() - started > 10000))
            break;
        // Tick runs the controller for the current time and returns the milliseconds until it next
        // needs to run; a negative value is treated like a long wait.
        const std::int64_t wait = server.Tick(NowMs());
        fd_set readable;
        fd_set writable;
        FD_ZERO(&readable);
        FD_ZERO(&writable);
        FD_SET(listener, &readable);
        // POSIX select needs the highest descriptor plus one.
        SocketHandle highest = listener;
        for (const auto& [id, c] : clients)
        {
            FD_SET(c.socket, &readable);
            if (!c.queued.empty())
                FD_SET(c.socket, &writable);
            highest = c.socket > highest ? c.socket : highest;
        }
        timeval tv{};
        // Waits are capped at 200 ms, so shutdown and idle exit are checked at least five times a
        // second: a tick wanting 35 ms waits 35, and one wanting 900 or none waits 200.
        const std::int64_t ms = wait < 0 ? 200 : (wait > 200 ? 200 : wait);
        tv.tv_sec = 0;
        tv.tv_usec = static_cast<long>(ms * 1000);
        const int ready = select(static_cast<int>(highest + 1), &readable, &writable, nullptr, &tv);
        // One connection is accepted per turn; others still pending are taken on later turns.
        if (ready > 0 && FD_ISSET(listener, &readable))
        {
            SocketHandle c = accept(listener, nullptr, nullptr);
            if (c != kNoSocket)
            {
                // Turns off Nagle's delay so small replies leave at once.
                setsockopt(c, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&yes), sizeof yes);
                NonBlocking(c);
                clients[server.Open()].socket = c;
                hadClient = true;
            }
        }
        // After a timeout or an error (ready <= 0), the descriptor sets are not used.
        for (auto& [id, c] : clients)
            if (ready > 0 && FD_ISSET(c.socket, &readable))
            {
                char buf[65536];
                // One recv of up to 64 KiB per readable client per turn; the bytes pass to the
                // server as they came, with no framing here.
                const int n = recv(c.socket, buf, sizeof buf, 0);
                // 0 is an orderly close; a would-block result is ignored.
                if (n == 0 || (n < 0 && !WouldBlock()))
                    c.peerGone = true;
                else if (n > 0)
                    server.Receive(id, std::string(buf, static_cast<std::size_t>(n)));
            }
        // Answers and notifications, also to sessions that sent nothing;
        // each client's output waits in its own queue.
        for (auto it = clients.begin(); it != clients.end();)
        {
            Client& c = it->second;
            // Output is collected from every session each turn, whether it was readable or not.
            c.queued += server.TakeOutput(it->first);
            // A session the server wants closed stays open until its queue drains, so its last
            // answer is delivered.
            const bool gone = server.WantsClose(it->first);
            if (c.peerGone || !Flush(c) || c.queued.size() > kMaxQueued || (gone && c.queued.empty()))
            {
                if (c.queued.size() > kMaxQueued)
                    std::fprintf(stderr, "sfcrun: a client that does not read was disconnected\n");
                // The server is told before the socket is closed and the entry erased; erase
                // returns the next entry.
                server.Close(it->first);
                CloseSocket(c.socket);
                it = clients.erase(it);
            }
            else
                ++it;
        }
    }
    // At shutdown each client gets one non-blocking flush; what the socket will not take now is
    // not sent.
    for (auto& [id, c] : clients)
    {
        Flush(c);
        CloseSocket(c.socket);
    }
    CloseSocket(listener);
#ifdef _WIN32
    WSACleanup();
#endif
    return 0;
}
