/*
 * Keeps one loopback TCP link to the controller and runs two threads on it: Send writes whatever
 * Queue has appended to m_out, and Receive splits the incoming bytes into lines and hands each one
 * to Deliver. Every request has a Ticket, and the tickets sit in m_tickets in the order their
 * bytes were queued, so Deliver gives each answer line to the oldest open ticket. Lines starting
 * with "!VAL" or "!GONE" are not answers; they update the m_values cache and post the window
 * message. m_lock guards the tickets, the outgoing buffer, the cache and m_closed, and both
 * condition variables wait on it.
 */
#include "workbench/q2mw/MwConnection.h"

#include "workbench/sfcrun/TokenFile.h"

#include <ws2tcpip.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace q2mw
{

namespace
{

// The host's requests may run many cycles; beyond this the stream is
// taken as broken.
constexpr auto kAnswerTimeout = std::chrono::seconds(30);

// send may write only part of the buffer, so this loops until every byte is out; an error or a
// zero return gives false.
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

// The path is quoted in the command line so that folders with spaces work; the handles are closed
// at once because nothing here waits on the process.
bool StartServer(const std::string& path, int port, const std::string& tokenFile)
{
    std::string command = "\"" + path + "\" --port " + std::to_string(port) + " --exit-when-idle";
    if (!tokenFile.empty())
        command += " --token-file \"" + tokenFile + "\"";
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

// Only the first line counts, with trailing CR and spaces removed; a missing file gives an empty
// token.
std::string ReadToken(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string token;
    std::getline(in, token);
    while (!token.empty() && (token.back() == '\r' || token.back() == ' '))
        token.pop_back();
    return token;
}

} // namespace

MwConnection::~MwConnection()
{
    Close();
}

// m_socket is set only after connect succeeds, which lets Open's retry loop test m_socket to see
// whether any attempt worked; TCP_NODELAY keeps short request lines from being held back.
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

// After a failed first try, the server is started and contacted again up to 100 times at 50 ms
// apart, about 5 seconds in all.
bool MwConnection::Open(HWND window, UINT message, int port, const std::string& server, const std::string& tokenFile)
{
    Close();
    if (!TryConnect(port))
    {
        if (server.empty() || !StartServer(server, port, tokenFile))
            return false;
        for (int k = 0; k < 100 && !TryConnect(port); ++k)
            Sleep(50);
        if (m_socket == INVALID_SOCKET)
            return false;
    }
    m_window = window;
    m_message = message;
    {
        // The old state is cleared before the threads start, so no stale ticket can take an answer
        // from the new link.
        std::lock_guard<std::mutex> g(m_lock);
        m_closed = false;
        m_tickets.clear();
        m_out.clear();
        m_values.clear();
    }
    // Both threads must run before Request, because Request waits for the receiving thread to
    // deliver the HELLO answer.
    m_receiver = std::thread([this] { Receive(); });
    m_sender = std::thread([this] { Send(); });
    const std::string token = ReadToken(tokenFile.empty() ? r8::DefaultTokenFile(port) : tokenFile);
    std::string answer;
    // HELLO is the first request on the link, and only an answer starting with "OK sfcrun" is
    // accepted.
    if (!Request("HELLO " + token, answer) || answer.rfind("OK sfcrun", 0) != 0)
    {
        Close();
        return false;
    }
    return true;
}

// The order matters: shutdown wakes the thread blocked in recv, m_closed with the notifications
// wakes the sender and any waiting Request, and the socket is closed only after both threads have
// been joined, since both use it.
void MwConnection::Close()
{
    if (m_socket != INVALID_SOCKET)
        shutdown(m_socket, SD_BOTH); // ends the receiving thread's recv
    {
        std::lock_guard<std::mutex> g(m_lock);
        m_closed = true;
        m_outgoing.notify_all();
        m_arrived.notify_all();
    }
    if (m_receiver.joinable())
        m_receiver.join();
    if (m_sender.joinable())
        m_sender.join();
    if (m_socket != INVALID_SOCKET)
        closesocket(m_socket);
    m_socket = INVALID_SOCKET;
    std::lock_guard<std::mutex> g(m_lock);
    m_values.clear();
    m_tickets.clear();
    m_out.clear();
}

// Lines come in three kinds: "!GONE id" drops a cached value, "!VAL" stores one, and any other
// line answers the oldest ticket. A WM-style post with wParam 1 and the id follows both kinds of
// value change.
void MwConnection::Deliver(const std::string& line)
{
    if (line.rfind("!GONE ", 0) == 0)
    {
        // The symbol left the program: the value is no more.
        const long id = std::strtol(line.c_str() + 6, nullptr, 10);
        {
            std::lock_guard<std::mutex> g(m_lock);
            m_values.erase(id);
        }
        if (m_window != nullptr)
            PostMessageA(m_window, m_message, 1, static_cast<LPARAM>(id));
        return;
    }
    if (line.rfind("!VAL ", 0) != 0)
    {
        std::lock_guard<std::mutex> g(m_lock);
        if (m_tickets.empty())
            return; // nobody asked: nothing to match it with
        Ticket& t = *m_tickets.front();
        // remaining is -1 until the first answer line arrives. With more set, an answer such as
        // "ERR 2" sets remaining to 2, and the next two lines go into extra. "ERR 2 x" fails the
        // *end check and completes the ticket with no extra lines.
        if (t.remaining < 0)
        {
            t.answer = line;
            t.remaining = 0;
            if (t.more && line.rfind("ERR ", 0) == 0)
            {
                char* end = nullptr;
                const long count = std::strtol(line.c_str() + 4, &end, 10);
                if (*end == '\0' && count > 0 && count < 1000000)
                    t.remaining = count;
            }
        }
        else
        {
            t.extra.push_back(line);
            --t.remaining;
        }
        if (t.remaining == 0)
        {
            t.done = true;
            // Post tickets are matched and removed here as well, which keeps later answers lined
            // up with their own requests.
            m_tickets.pop_front();
            m_arrived.notify_all();
        }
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

// A partial line stays in pending until its newline arrives. When recv ends or fails, m_closed is
// set and all waiters are woken, so a waiting Request returns false and does not hang.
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
    m_outgoing.notify_all();
}

void MwConnection::Send()
{
    for (;;)
    {
        std::string bytes;
        {
            std::unique_lock<std::mutex> g(m_lock);
            m_outgoing.wait(g, [&] { return !m_out.empty() || m_closed; });
            if (m_closed)
                return;
            // The whole buffer is swapped out under the lock, so Queue can keep appending while
            // this batch is written without holding the lock.
            bytes.swap(m_out);
        }
        if (!SendAll(m_socket, bytes))
        {
            // After a failed write, shutdown makes the receiving thread's recv end, and that
            // thread then marks the link closed.
            shutdown(m_socket, SD_BOTH);
            return;
        }
    }
}

// The ticket and its bytes are added under one lock, so the order of tickets always matches the
// order of bytes on the wire.
bool MwConnection::Queue(const std::shared_ptr<Ticket>& ticket, std::string bytes)
{
    std::lock_guard<std::mutex> g(m_lock);
    if (m_closed || m_socket == INVALID_SOCKET)
        return false;
    m_tickets.push_back(ticket);
    m_out += bytes;
    m_outgoing.notify_all();
    return true;
}

bool MwConnection::Post(const std::string& line)
{
    return Queue(std::make_shared<Ticket>(), line + "\n");
}

// The payload is sent raw right after the request line, and no newline is added after it.
bool MwConnection::Request(const std::string& line, std::string& answer, std::vector<std::string>* more,
                           const std::string& payload)
{
    answer.clear();
    auto ticket = std::make_shared<Ticket>();
    ticket->wait = true;
    ticket->more = more != nullptr;
    if (!Queue(ticket, line + "\n" + payload))
        return false;
    std::unique_lock<std::mutex> g(m_lock);
    // Timing out, or the link closing before the answer, both end up here, because the predicate
    // ends the wait without done being set.
    if (!m_arrived.wait_for(g, kAnswerTimeout, [&] { return ticket->done || m_closed; }) || !ticket->done)
    {
        // No answer: the stream can no longer be trusted.
        g.unlock();
        shutdown(m_socket, SD_BOTH);
        return false;
    }
    answer = ticket->answer;
    if (more != nullptr)
        *more = ticket->extra;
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
