// The controller process's protocol, apart from its sockets: text lines in,
// text lines out, per client session. Requests and answers:
//
//   HELLO [token]              OK sfcrun 2 | ERR reason (the token is the
//                              process's session token, when it has one)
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
//                              (paused: "breakpoint GTn")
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
// Several programs run side by side, each loaded under its name with its
// own controller; the project's declarations are shared by all of them. A
// session works on the program it loaded last (or, before it loaded one,
// on the one loaded last by anybody); a symbol "Program/name" names the
// program. While the process has a token, every request before a HELLO
// with that token answers ERR.
//
// Notifications, sent before the answer of the request that caused them or
// after a cycle when running: "!VAL id type length value text" whenever a
// subscribed value differs from what the session was last told, and
// "!GONE id" when a load of its program removed the subscribed symbol
// (subscriptions are kept by name and found again in the new program).
// States: empty, ready, paused, fault.
#pragma once

#include "runtime/R8RunController.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace r8
{

class CR8RunServer
{
public:
    // A new session; answers its number.
    int Open();
    void Close(int session);
    std::size_t SessionCount() const { return m_sessions.size(); }

    // Requests before "HELLO token" are refused while a token is set.
    void SetToken(const std::string& token) { m_token = token; }

    // Bytes received from a session; answers what to send back (possibly
    // with notifications for other sessions, taken by TakeOutput).
    void Receive(int session, const std::string& bytes);
    std::string TakeOutput(int session);
    bool WantsClose(int session) const;
    bool WantsShutdown() const { return m_shutdown; }

    // Free running: the cycles of running programs due by nowMs (a monotonic
    // clock) are run, one per cycle time; answers ms until the next, or -1.
    bool IsRunning() const;
    std::int64_t Tick(std::int64_t nowMs);

    // The cycle time of programs loaded from now on.
    void SetCycleTime(std::int64_t ms) { m_cycleMs = ms > 0 ? ms : 1; }

    // Loads a chart and a plant from texts (the command line's files).
    bool Preload(const std::string& name, const std::string& chart, const std::string& plant,
                 std::string& errors);

private:
    struct Program
    {
        CR8RunController controller;
        std::string text;
        std::string plant;
        bool running = false;
        std::int64_t due = 0;
    };
    struct Subscription
    {
        std::string program; // key of the program the name was found in
        std::string name;
        RunSymbol symbol;
        std::string last; // the !VAL payload last sent
    };
    struct Declaration
    {
        std::string name;
        std::string type;
        std::string init;
    };
    struct Session
    {
        std::string in;
        std::string out;
        std::size_t payload = 0;  // bytes still expected for LOAD or PLANT
        std::string payloadHead;  // the request that announced them
        bool close = false;
        bool hello = false;
        std::string program;      // key of the program it works on
        std::string plant;        // a plant accepted for its next LOAD
        std::map<long, Subscription> subs;
    };

    void Request(Session& s, const std::string& line);
    void Payload(Session& s, const std::string& head, const std::string& body);
    bool Load(Session& s, const std::string& name, const std::string& body, std::vector<std::string>& errors);
    std::unique_ptr<Program> NewProgram() const;
    Program* Current(const Session& s);
    Program* For(const Session& s, const std::string& symbol);
    Program* Find(const std::string& key);
    void Resubscribe(const std::string& key);
    std::string Describe(Program& p, const RunSymbol& sym);
    void Notify();

    std::map<std::string, std::unique_ptr<Program>> m_programs; // by upper-cased name
    std::string m_lastLoaded;
    std::vector<Declaration> m_declared;
    CR8RunController m_declarations; // checks declarations before any program has them
    std::map<int, Session> m_sessions;
    std::string m_token;
    int m_next = 1;
    bool m_shutdown = false;
    std::int64_t m_cycleMs = 10;
};

} // namespace r8
