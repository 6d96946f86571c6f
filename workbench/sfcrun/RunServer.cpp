#include "workbench/sfcrun/RunServer.h"

#include <cstdlib>
#include <sstream>

namespace r8
{

namespace
{

constexpr std::size_t kMaxPayload = 64u << 20;
constexpr std::size_t kMaxLine = 1u << 20;

std::string Word(const std::string& line, std::size_t& pos)
{
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t'))
        ++pos;
    const std::size_t start = pos;
    while (pos < line.size() && line[pos] != ' ' && line[pos] != '\t')
        ++pos;
    return line.substr(start, pos - start);
}

std::string Rest(const std::string& line, std::size_t pos)
{
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t'))
        ++pos;
    return line.substr(pos);
}

bool Number(const std::string& text, long long& value)
{
    if (text.empty() || text.size() > 18)
        return false;
    char* end = nullptr;
    value = std::strtoll(text.c_str(), &end, 10);
    return *end == '\0';
}

// Texts on one line: line ends in values become blanks.
std::string OneLine(std::string s)
{
    for (char& c : s)
        if (c == '\r' || c == '\n')
            c = ' ';
    return s;
}

std::string Upper(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

} // namespace

int CR8RunServer::Open()
{
    const int id = m_next++;
    m_sessions[id];
    return id;
}

void CR8RunServer::Close(int session)
{
    m_sessions.erase(session);
}

bool CR8RunServer::WantsClose(int session) const
{
    const auto it = m_sessions.find(session);
    return it == m_sessions.end() || it->second.close;
}

std::string CR8RunServer::TakeOutput(int session)
{
    const auto it = m_sessions.find(session);
    if (it == m_sessions.end())
        return std::string();
    std::string out;
    out.swap(it->second.out);
    return out;
}

void CR8RunServer::Receive(int session, const std::string& bytes)
{
    const auto it = m_sessions.find(session);
    if (it == m_sessions.end())
        return;
    Session& s = it->second;
    s.in += bytes;
    std::size_t pos = 0;
    while (!s.close)
    {
        if (s.payload > 0)
        {
            if (s.in.size() - pos < s.payload)
                break;
            const std::string body = s.in.substr(pos, s.payload);
            pos += s.payload;
            s.payload = 0;
            Payload(s, s.payloadHead, body);
            continue;
        }
        const std::size_t eol = s.in.find('\n', pos);
        if (eol == std::string::npos)
        {
            if (s.in.size() - pos > kMaxLine)
            {
                s.out += "ERR line too long\n";
                s.close = true;
            }
            break;
        }
        std::string line = s.in.substr(pos, eol - pos);
        pos = eol + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        Request(s, line);
    }
    s.in.erase(0, pos);
}

std::string CR8RunServer::StateText() const
{
    switch (m_controller.GetState())
    {
    case CR8RunController::stateReady: return "ready";
    case CR8RunController::statePaused: return "paused";
    case CR8RunController::stateFault: return "fault";
    default: return "empty";
    }
}

std::string CR8RunServer::Describe(const RunSymbol& sym)
{
    std::uint8_t type = 0;
    std::uint32_t length = 0;
    std::uint32_t value = 0;
    m_controller.GetBinValue(sym, type, length, value);
    return std::to_string(type) + " " + std::to_string(length) + " " + std::to_string(value) + " " +
           OneLine(m_controller.GetTextValue(sym));
}

void CR8RunServer::Notify()
{
    for (auto& [id, s] : m_sessions)
        for (auto& [subId, sub] : s.subs)
        {
            std::string now = Describe(sub.symbol);
            if (now != sub.last)
            {
                s.out += "!VAL " + std::to_string(subId) + " " + now + "\n";
                sub.last = std::move(now);
            }
        }
}

bool CR8RunServer::Preload(const std::string& name, const std::string& chart, const std::string& plant,
                           std::string& errors)
{
    const int session = Open();
    if (!plant.empty())
        Receive(session, "PLANT " + name + ".plant " + std::to_string(plant.size()) + "\n" + plant);
    Receive(session, "LOAD " + name + " " + std::to_string(chart.size()) + "\n" + chart);
    errors = TakeOutput(session);
    Close(session);
    const bool ok = errors.find("ERR") == std::string::npos;
    return ok;
}

void CR8RunServer::Payload(Session& s, const std::string& head, const std::string& body)
{
    std::size_t pos = 0;
    const std::string cmd = Upper(Word(head, pos));
    const std::string name = Word(head, pos);
    std::vector<std::string> errors;
    bool ok;
    if (cmd == "LOAD")
    {
        // A second client opening the same program finds it loaded and
        // running; only a different text starts over.
        if (m_controller.GetState() != CR8RunController::stateEmpty && name == m_loadedName && body == m_loadedText)
            ok = true;
        else
        {
            ok = m_controller.Load(body, name, errors);
            if (ok)
            {
                m_loadedName = name;
                m_loadedText = body;
                m_running = false;
            }
        }
    }
    else
    {
        if (body == m_loadedPlant)
            ok = true;
        else
        {
            ok = m_controller.LoadPlant(body, name, errors);
            if (ok)
                m_loadedPlant = body;
        }
    }
    if (!ok)
    {
        s.out += "ERR " + std::to_string(errors.size()) + "\n";
        for (const std::string& e : errors)
            s.out += OneLine(e) + "\n";
        return;
    }
    Notify();
    if (cmd == "LOAD")
        s.out += "OK " + std::to_string(m_controller.StepCount()) + " " +
                 std::to_string(m_controller.TransitionCount()) + "\n";
    else
        s.out += "OK\n";
}

void CR8RunServer::Request(Session& s, const std::string& line)
{
    std::size_t pos = 0;
    const std::string cmd = Upper(Word(line, pos));
    if (cmd.empty())
        return;
    const auto answer = [&](const std::string& text) { s.out += text + "\n"; };
    const auto fail = [&](const std::string& why) { answer("ERR " + OneLine(why)); };
    long long n = 0;

    if (cmd == "HELLO")
        return answer("OK sfcrun 1");
    if (cmd == "LOAD" || cmd == "PLANT")
    {
        std::size_t p = pos;
        const std::string name = Word(line, p);
        const std::string length = Word(line, p);
        if (name.empty() || !Number(length, n) || n < 0 || static_cast<std::size_t>(n) > kMaxPayload)
        {
            s.close = true; // the bytes that follow cannot be told from requests
            return fail("usage: " + cmd + " name length");
        }
        s.payloadHead = line;
        s.payload = static_cast<std::size_t>(n);
        if (n == 0)
            Payload(s, line, std::string());
        return;
    }
    if (cmd == "DECLARE")
    {
        const std::string name = Word(line, pos);
        const std::string type = Word(line, pos);
        const std::string init = Rest(line, pos);
        std::string error;
        RunVarType t;
        const int existing = m_controller.Memory().FindVar(name);
        if (existing >= 0 && RunVarTypeFromName(type, t) &&
            m_controller.Memory().vars[static_cast<std::size_t>(existing)].type == t)
            return answer("OK"); // declared by an earlier client
        if (!m_controller.Declare(name, type, init, error))
            return fail(error);
        return answer("OK");
    }
    if (cmd == "INSTANCE")
    {
        // "INSTANCE name [parent]": where the program runs in the application.
        const std::string instance = Word(line, pos);
        const std::string parent = Word(line, pos);
        m_controller.SetInstance(parent, instance);
        return answer("OK");
    }
    if (cmd == "RESET")
    {
        m_controller.Reset();
        Notify();
        return answer("OK");
    }
    if (cmd == "START" || cmd == "STOP")
    {
        if (cmd == "START" && m_controller.GetState() == CR8RunController::stateEmpty)
            return fail("no program loaded");
        m_running = cmd == "START";
        m_due = 0;
        return answer("OK");
    }
    if (cmd == "STEP")
    {
        if (!Number(Word(line, pos), n) || n < 0 || n > 100000000)
            return fail("usage: STEP cycles (at most 100000000)");
        const std::uint64_t done = m_controller.Run(static_cast<std::uint64_t>(n));
        Notify();
        std::string tail;
        if (m_controller.GetState() == CR8RunController::statePaused)
            tail = " GT" + std::to_string(m_controller.PausedAt());
        else if (m_controller.GetState() == CR8RunController::stateFault)
            tail = " " + OneLine(m_controller.LastMessage());
        return answer("OK " + std::to_string(done) + " " + StateText() + tail);
    }
    if (cmd == "UNTIL")
    {
        // Cycles until a symbol reads a text: "UNTIL name max value".
        const std::string name = Word(line, pos);
        const RunSymbol sym = m_controller.FindSymbol(name);
        if (sym.kind == RunSymbol::none)
            return fail("unknown symbol " + name);
        if (!Number(Word(line, pos), n) || n < 0 || n > 100000000)
            return fail("usage: UNTIL name max value");
        const std::string want = Rest(line, pos);
        long long ran = 0;
        while (OneLine(m_controller.GetTextValue(sym)) != want && ran < n && m_controller.Cycle())
            ++ran;
        Notify();
        const bool reached = OneLine(m_controller.GetTextValue(sym)) == want;
        return answer("OK " + std::to_string(ran) + (reached ? " reached " : " timeout ") + StateText());
    }
    if (cmd == "CYCLE")
    {
        if (!Number(Word(line, pos), n) || n <= 0 || n > 3600000)
            return fail("usage: CYCLE milliseconds");
        m_controller.SetCycleTime(n);
        return answer("OK");
    }
    if (cmd == "STATUS")
    {
        std::string text = "OK " + StateText() + " " + (m_running ? "1" : "0") + " " +
                           std::to_string(m_controller.Cycles()) + " " +
                           std::to_string(m_controller.Memory().now) + " " + std::to_string(m_sessions.size());
        if (!m_controller.LastMessage().empty())
            text += " " + OneLine(m_controller.LastMessage());
        return answer(text);
    }
    if (cmd == "BREAK")
    {
        long long on = 0;
        if (!Number(Word(line, pos), n) || n <= 0 || n > 0xFFFFFFFFll || !Number(Word(line, pos), on))
            return fail("usage: BREAK transition 1|0");
        if (!m_controller.SetBreakpoint(static_cast<unsigned>(n), on != 0))
            return fail("no transition GT" + std::to_string(n));
        return answer("OK");
    }
    if (cmd == "SUB" || cmd == "UNSUB" || cmd == "GET")
    {
        if (!Number(Word(line, pos), n) || n < -2147483648ll || n > 4294967295ll)
            return fail("usage: " + cmd + " id" + (cmd == "SUB" ? " name" : ""));
        const long id = static_cast<long>(n);
        if (cmd == "SUB")
        {
            const RunSymbol sym = m_controller.FindSymbol(Rest(line, pos));
            if (sym.kind == RunSymbol::none)
                return fail("unknown symbol " + Rest(line, pos));
            s.subs[id] = Subscription{sym, std::string()};
            answer("OK");
            Notify();
            return;
        }
        const auto it = s.subs.find(id);
        if (it == s.subs.end())
            return fail("no subscription " + std::to_string(id));
        if (cmd == "UNSUB")
        {
            s.subs.erase(it);
            return answer("OK");
        }
        return answer("OK " + Describe(it->second.symbol));
    }
    // The remaining requests name a symbol.
    const std::string name = Word(line, pos);
    const RunSymbol sym = m_controller.FindSymbol(name);
    if (cmd == "FIND")
        return answer(sym.kind == RunSymbol::none ? "OK 0" : "OK 1");
    if (cmd == "READ")
    {
        if (sym.kind == RunSymbol::none)
            return fail("unknown symbol " + name);
        return answer("OK " + OneLine(m_controller.GetTextValue(sym)));
    }
    if (cmd == "WRITE" || cmd == "FORCE")
    {
        std::string error;
        if (!m_controller.Write(sym, Rest(line, pos), cmd == "FORCE", error))
            return fail(error);
        Notify();
        return answer("OK");
    }
    if (cmd == "UNFORCE")
    {
        if (!m_controller.ReleaseForce(sym))
            return fail("not a variable: " + name);
        return answer("OK");
    }
    if (cmd == "QUIT")
    {
        answer("OK");
        s.close = true;
        return;
    }
    if (cmd == "SHUTDOWN")
    {
        answer("OK");
        m_shutdown = true;
        return;
    }
    fail("unknown request " + cmd);
}

std::int64_t CR8RunServer::Tick(std::int64_t nowMs)
{
    const std::int64_t period = m_controller.CycleTime();
    if (!m_running)
        return -1;
    if (m_due == 0)
        m_due = nowMs;
    int ran = 0;
    // Catch up at most a few cycles at once: a stalled process does not
    // run a burst of hundreds afterwards.
    while (nowMs >= m_due && ran < 10)
    {
        if (!m_controller.Cycle())
        {
            m_running = false;
            break;
        }
        m_due += period;
        ++ran;
    }
    if (nowMs >= m_due)
        m_due = nowMs + period;
    if (ran > 0)
        Notify();
    return m_running ? m_due - nowMs : -1;
}

} // namespace r8
