// One middleware connection to the controller process: a loopback socket,
// a sending thread that writes queued requests in order, a receiving thread
// that keeps the subscribed values, hands each answer to the request that
// waits for it and posts the notification message to the connected window.
// Requests either wait for their answer (the host's calls) or are only
// queued (the editor's subscriptions), so an editor never waits on a busy
// controller.
#pragma once

#include <winsock2.h>
#include <windows.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace q2mw
{

struct MwValue
{
    BYTE type = 0;
    DWORD length = 0;
    DWORD value = 0;
    std::string text;
};

class MwConnection
{
public:
    MwConnection() = default;
    ~MwConnection();
    MwConnection(const MwConnection&) = delete;
    MwConnection& operator=(const MwConnection&) = delete;

    // Connects to 127.0.0.1:port; when nothing listens there and server is
    // not empty, starts that program and tries again for a few seconds.
    // The session token is read from tokenFile (the controller's default
    // when empty) and presented first.
    bool Open(HWND window, UINT message, int port, const std::string& server, const std::string& tokenFile);
    void Close();

    // Sends one request line (and a payload when given) and waits for the
    // answer line; with more set, an "ERR n" answer brings n more lines.
    bool Request(const std::string& line, std::string& answer, std::vector<std::string>* more = nullptr,
                 const std::string& payload = std::string());
    // Queues a request whose answer nobody waits for; never blocks on the
    // controller.
    bool Post(const std::string& line);

    bool Cached(long id, MwValue& value);
    void Forget(long id);

private:
    struct Ticket
    {
        bool wait = false;
        bool more = false;
        bool done = false;
        long remaining = -1; // extra lines still expected, -1 before the answer
        std::string answer;
        std::vector<std::string> extra;
    };

    bool TryConnect(int port);
    void Receive();
    void Send();
    void Deliver(const std::string& line);
    bool Queue(const std::shared_ptr<Ticket>& ticket, std::string bytes);

    SOCKET m_socket = INVALID_SOCKET;
    std::thread m_receiver;
    std::thread m_sender;
    HWND m_window = nullptr;
    UINT m_message = 0;
    std::mutex m_lock;
    std::condition_variable m_arrived; // an answer came, or the link closed
    std::condition_variable m_outgoing; // bytes to send, or the link closed
    std::deque<std::shared_ptr<Ticket>> m_tickets; // in the order sent
    std::string m_out;
    std::map<long, MwValue> m_values;
    bool m_closed = true;
};

} // namespace q2mw
