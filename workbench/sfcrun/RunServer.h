// The controller process's protocol, apart from its sockets: text lines in,
// text lines out, per client session. Requests and answers:
//
//   HELLO                      OK sfcrun 1
//   DECLARE name type [value]  OK | ERR reason
//   LOAD name length           (then length bytes of chart text)
//                              OK steps transitions | ERR n (then n message lines)
//   PLANT name length          (then length bytes of ST) OK | ERR n (lines)
//   INSTANCE name [parent]     OK   (symbols also as parent/name.symbol)
//   RESET | START | STOP       OK
//   STEP n                     OK cycles state [transition|message]
//   UNTIL name max value       OK cycles reached|timeout state (cycles until
//                              the symbol reads value, at most max)
//   CYCLE ms                   OK
//   STATUS                     OK state running cycles time-ms clients [message]
//   FIND name                  OK 1 | OK 0
//   READ name                  OK text | ERR reason
//   WRITE name value           OK | ERR reason   (value: the rest of the line)
//   FORCE name value           OK | ERR reason
//   UNFORCE name               OK | ERR reason
//   BREAK transition 1|0       OK | ERR reason
//   SUB id name                OK | ERR reason   (then a !VAL line)
//   UNSUB id                   OK | ERR reason
//   GET id                     OK type length value text
//   QUIT                       OK, then the connection closes
//   SHUTDOWN                   OK, then the process ends
//
// Notifications, sent before the answer of the request that caused them or
// after a cycle when running: "!VAL id type length value text" whenever a
// subscribed value differs from what the session was last told. States:
// empty, ready, paused, fault.
#pragma once

#include "runtime/R8RunController.h"

#include <cstdint>
#include <map>
#include <string>

namespace r8
{

class CR8RunServer
{
public:
    // A new session; answers its number.
    int Open();
    void Close(int session);
    std::size_t SessionCount() const { return m_sessions.size(); }

    // Bytes received from a session; answers what to send back (possibly
    // with notifications for other sessions, taken by TakeOutput).
    void Receive(int session, const std::string& bytes);
    std::string TakeOutput(int session);
    bool WantsClose(int session) const;
    bool WantsShutdown() const { return m_shutdown; }

    // Free running: when running, the cycles due by nowMs (a monotonic
    // clock) are run, one per cycle time; answers ms until the next.
    bool IsRunning() const { return m_running; }
    std::int64_t Tick(std::int64_t nowMs);

    CR8RunController& Controller() { return m_controller; }

    // Loads a chart and a plant from texts (the command line's files).
    bool Preload(const std::string& name, const std::string& chart, const std::string& plant,
                 std::string& errors);

private:
    struct Subscription
    {
        RunSymbol symbol;
        std::string last; // the !VAL payload last sent
    };
    struct Session
    {
        std::string in;
        std::string out;
        std::size_t payload = 0;  // bytes still expected for LOAD or PLANT
        std::string payloadHead;  // the request that announced them
        bool close = false;
        std::map<long, Subscription> subs;
    };

    void Request(Session& s, const std::string& line);
    void Payload(Session& s, const std::string& head, const std::string& body);
    std::string Describe(const RunSymbol& sym);
    void Notify();
    std::string StateText() const;

    CR8RunController m_controller;
    std::map<int, Session> m_sessions;
    int m_next = 1;
    bool m_running = false;
    bool m_shutdown = false;
    std::int64_t m_due = 0;
    std::string m_loadedName;
    std::string m_loadedText;
    std::string m_loadedPlant;
};

} // namespace r8
