// sfcrun: the soft controller as a process, reached over TCP on the
// loopback address only (the protocol is described in RunServer.h).
//
//   sfcrun [--port N] [--cycle MS] [--exit-when-idle] [chart.sfc [plant.st]]
//
// With --exit-when-idle the process ends when its last client leaves (or
// when none came within 10 s), as when the middleware starts it.
#include "workbench/sfcrun/RunServer.h"

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
using SocketHandle = SOCKET;
constexpr SocketHandle kNoSocket = INVALID_SOCKET;
#define CloseSocket closesocket
#else
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <signal.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <unistd.h>
using SocketHandle = int;
constexpr SocketHandle kNoSocket = -1;
#define CloseSocket close
#endif

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace
{

std::int64_t NowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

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

std::string Stem(const std::string& path)
{
    std::size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

bool SendAll(SocketHandle s, const std::string& data)
{
    std::size_t sent = 0;
    while (sent < data.size())
    {
        const int n = send(s, data.data() + sent, static_cast<int>(data.size() - sent), 0);
        if (n <= 0)
            return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

int Usage()
{
    std::fprintf(stderr, "usage: sfcrun [--port N] [--cycle MS] [--exit-when-idle] [chart.sfc [plant.st]]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    int port = 47801;
    long cycle = 10;
    bool exitWhenIdle = false;
    std::string chartPath;
    std::string plantPath;
    for (int k = 1; k < argc; ++k)
    {
        const std::string a = argv[k];
        if (a == "--port" && k + 1 < argc)
            port = std::atoi(argv[++k]);
        else if (a == "--cycle" && k + 1 < argc)
            cycle = std::atol(argv[++k]);
        else if (a == "--exit-when-idle")
            exitWhenIdle = true;
        else if (!a.empty() && a[0] != '-' && chartPath.empty())
            chartPath = a;
        else if (!a.empty() && a[0] != '-' && plantPath.empty())
            plantPath = a;
        else
            return Usage();
    }
    if (port <= 0 || port > 65535 || cycle <= 0)
        return Usage();

    r8::CR8RunServer server;
    server.Controller().SetCycleTime(cycle);
    if (!chartPath.empty())
    {
        std::string chart;
        std::string plant;
        if (!ReadFile(chartPath, chart) || (!plantPath.empty() && !ReadFile(plantPath, plant)))
        {
            std::fprintf(stderr, "sfcrun: cannot read %s\n", chart.empty() ? chartPath.c_str() : plantPath.c_str());
            return 1;
        }
        std::string errors;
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
    if (bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(listener, 8) != 0)
    {
        std::fprintf(stderr, "sfcrun: cannot listen on 127.0.0.1:%d\n", port);
        CloseSocket(listener);
        return 1;
    }
    std::printf("sfcrun: listening on 127.0.0.1:%d\n", port);
    std::fflush(stdout);

    std::map<int, SocketHandle> clients;
    bool hadClient = false;
    const std::int64_t started = NowMs();
    for (;;)
    {
        if (server.WantsShutdown())
            break;
        if (exitWhenIdle && clients.empty() && (hadClient || NowMs() - started > 10000))
            break;
        const std::int64_t wait = server.Tick(NowMs());
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(listener, &readable);
        SocketHandle highest = listener;
        for (const auto& [id, s] : clients)
        {
            FD_SET(s, &readable);
            highest = s > highest ? s : highest;
        }
        timeval tv{};
        const std::int64_t ms = wait < 0 ? 200 : (wait > 200 ? 200 : wait);
        tv.tv_sec = 0;
        tv.tv_usec = static_cast<long>(ms * 1000);
        const int ready = select(static_cast<int>(highest + 1), &readable, nullptr, nullptr, &tv);
        if (ready > 0 && FD_ISSET(listener, &readable))
        {
            SocketHandle c = accept(listener, nullptr, nullptr);
            if (c != kNoSocket)
            {
                setsockopt(c, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&yes), sizeof yes);
                clients[server.Open()] = c;
                hadClient = true;
            }
        }
        for (auto& [id, s] : clients)
            if (ready > 0 && FD_ISSET(s, &readable))
            {
                char buf[65536];
                const int n = recv(s, buf, sizeof buf, 0);
                if (n <= 0)
                    server.Close(id);
                else
                    server.Receive(id, std::string(buf, static_cast<std::size_t>(n)));
            }
        // Answers and notifications, also to sessions that sent nothing.
        for (auto it = clients.begin(); it != clients.end();)
        {
            const std::string out = server.TakeOutput(it->first);
            const bool gone = server.WantsClose(it->first);
            if ((!out.empty() && !SendAll(it->second, out)) || gone)
            {
                server.Close(it->first);
                CloseSocket(it->second);
                it = clients.erase(it);
            }
            else
                ++it;
        }
    }
    for (auto& [id, s] : clients)
        CloseSocket(s);
    CloseSocket(listener);
#ifdef _WIN32
    WSACleanup();
#endif
    return 0;
}
