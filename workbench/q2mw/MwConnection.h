// One middleware connection to the controller process: a loopback socket,
// a receiving thread that keeps the subscribed values and posts the
// notification message to the connected window, and requests answered in
// order on the caller's thread.
#pragma once

#include <winsock2.h>
#include <windows.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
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
    bool Open(HWND window, UINT message, int port, const std::string& server);
    void Close();

    // Sends one request line (and a payload when given) and waits for the
    // answer line; with more set, an "ERR n" answer brings n more lines.
    bool Request(const std::string& line, std::string& answer, std::vector<std::string>* more = nullptr,
                 const std::string& payload = std::string());

    bool Cached(long id, MwValue& value);
    void Forget(long id);

private:
    bool TryConnect(int port);
    void Receive();
    void Deliver(const std::string& line);

    SOCKET m_socket = INVALID_SOCKET;
    std::thread m_thread;
    HWND m_window = nullptr;
    UINT m_message = 0;
    std::mutex m_lock;
    std::condition_variable m_arrived;
    std::deque<std::string> m_answers;
    std::map<long, MwValue> m_values;
    bool m_closed = true;
    std::mutex m_requestLock; // one request at a time per connection
};

} // namespace q2mw
