#include "workbench/q2mw/MwConnection.h"

#include <ws2tcpip.h>

#include <chrono>
#include <cstdlib>

namespace q2mw
{

namespace
{

constexpr auto kAnswerTimeout = std::chrono::seconds(30);

bool SendAll(SOCKET s, const std::string& data)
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

bool StartServer(const std::string& path, int port)
{
    std::string command = "\"" + path + "\" --port " + std::to_string(port) + " --exit-when-idle";
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessA(path.c_str(), &command[0], nullptr, nullptr, FALSE, CREATE_NO_WINDOW | DETACHED_PROCESS,
                        nullptr, nullptr, &si, &pi))
        return false;
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return true;
}

} // namespace

MwConnection::~MwConnection()
{
    Close();
}

bool MwConnection::TryConnect(int port)
{
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (s == INVALID_SOCKET)
        return false;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<u_short>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0)
    {
        closesocket(s);
        return false;
    }
    BOOL yes = TRUE;
    setsockopt(s, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&yes), sizeof yes);
    m_socket = s;
    return true;
}

bool MwConnection::Open(HWND window, UINT message, int port, const std::string& server)
{
    Close();
    if (!TryConnect(port))
    {
        if (server.empty() || !StartServer(server, port))
            return false;
        for (int k = 0; k < 100 && !TryConnect(port); ++k)
            Sleep(50);
        if (m_socket == INVALID_SOCKET)
            return false;
    }
    m_window = window;
    m_message = message;
    {
        std::lock_guard<std::mutex> g(m_lock);
        m_closed = false;
        m_answers.clear();
        m_values.clear();
    }
    m_thread = std::thread([this] { Receive(); });
    std::string answer;
    if (!Request("HELLO", answer) || answer.rfind("OK sfcrun", 0) != 0)
    {
        Close();
        return false;
    }
    return true;
}

void MwConnection::Close()
{
    if (m_socket != INVALID_SOCKET)
        shutdown(m_socket, SD_BOTH); // ends the receiving thread's recv
    if (m_thread.joinable())
        m_thread.join();
    if (m_socket != INVALID_SOCKET)
        closesocket(m_socket);
    m_socket = INVALID_SOCKET;
    std::lock_guard<std::mutex> g(m_lock);
    m_closed = true;
    m_values.clear();
    m_answers.clear();
}

void MwConnection::Deliver(const std::string& line)
{
    if (line.rfind("!VAL ", 0) != 0)
    {
        std::lock_guard<std::mutex> g(m_lock);
        m_answers.push_back(line);
        m_arrived.notify_all();
        return;
    }
    // "!VAL id type length value text"
    const char* p = line.c_str() + 5;
    char* end = nullptr;
    const long id = std::strtol(p, &end, 10);
    MwValue v;
    v.type = static_cast<BYTE>(std::strtoul(end, &end, 10));
    v.length = std::strtoul(end, &end, 10);
    v.value = std::strtoul(end, &end, 10);
    if (*end == ' ')
        ++end;
    v.text = end;
    {
        std::lock_guard<std::mutex> g(m_lock);
        m_values[id] = v;
    }
    if (m_window != nullptr)
        PostMessageA(m_window, m_message, 1, static_cast<LPARAM>(id));
}

void MwConnection::Receive()
{
    std::string pending;
    char buf[65536];
    for (;;)
    {
        const int n = recv(m_socket, buf, sizeof buf, 0);
        if (n <= 0)
            break;
        pending.append(buf, static_cast<std::size_t>(n));
        std::size_t pos = 0;
        for (std::size_t eol; (eol = pending.find('\n', pos)) != std::string::npos; pos = eol + 1)
        {
            std::string line = pending.substr(pos, eol - pos);
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            Deliver(line);
        }
        pending.erase(0, pos);
    }
    std::lock_guard<std::mutex> g(m_lock);
    m_closed = true;
    m_arrived.notify_all();
}

bool MwConnection::Request(const std::string& line, std::string& answer, std::vector<std::string>* more,
                           const std::string& payload)
{
    std::lock_guard<std::mutex> one(m_requestLock);
    answer.clear();
    if (m_socket == INVALID_SOCKET || !SendAll(m_socket, line + "\n" + payload))
        return false;
    const auto next = [&](std::string& out)
    {
        std::unique_lock<std::mutex> g(m_lock);
        if (!m_arrived.wait_for(g, kAnswerTimeout, [&] { return !m_answers.empty() || m_closed; }) ||
            m_answers.empty())
            return false;
        out = m_answers.front();
        m_answers.pop_front();
        return true;
    };
    if (!next(answer))
    {
        // No answer: the stream can no longer be trusted.
        shutdown(m_socket, SD_BOTH);
        return false;
    }
    if (more != nullptr && answer.rfind("ERR ", 0) == 0)
    {
        char* end = nullptr;
        const long count = std::strtol(answer.c_str() + 4, &end, 10);
        if (*end == '\0')
            for (long k = 0; k < count; ++k)
            {
                std::string extra;
                if (!next(extra))
                    return false;
                more->push_back(extra);
            }
    }
    return true;
}

bool MwConnection::Cached(long id, MwValue& value)
{
    std::lock_guard<std::mutex> g(m_lock);
    const auto it = m_values.find(id);
    if (it == m_values.end())
        return false;
    value = it->second;
    return true;
}

void MwConnection::Forget(long id)
{
    std::lock_guard<std::mutex> g(m_lock);
    m_values.erase(id);
}

} // namespace q2mw
