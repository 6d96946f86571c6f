/*
 * Runs a line-based request protocol for charts without touching sockets: Receive buffers each
 * session's bytes, splits them into lines for Request, or, after a LOAD or PLANT line, waits for
 * the announced number of bytes and hands them to Payload. Answers and notifications are only
 * appended to the sessions' out buffers, which the caller drains with TakeOutput and acts on with
 * WantsClose and WantsShutdown. Programs are kept by upper-cased name, each with its own
 * controller. A declaration is checked against m_declarations, recorded in m_declared and replayed
 * into every later program by NewProgram. Tick runs due cycles, and Notify compares each
 * subscription's described value with the one last sent, so changes caused by any session reach
 * all of them.
 */
#include "workbench/sfcrun/RunServer.h"
#include "support/TextCase.h"

#include <cstdlib>
#include <sstream>

namespace r8
{

namespace
{

// kMaxPayload caps the announced LOAD or PLANT length at 64 MiB; kMaxLine caps how much of a line
// without a newline is buffered.
constexpr std::size_t kMaxPayload = 64u << 20;
constexpr std::size_t kMaxLine = 1u << 20;

// Skips blanks, then takes up to the next blank and leaves pos after the word. For "  SUB 3 x"
// from pos 0 it answers "SUB" with pos 5; at the end of the line it answers an empty string.
std::string Word(const std::string& line, std::size_t& pos)
{
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t'))
        ++pos;
    const std::size_t start = pos;
    while (pos < line.size() && line[pos] != ' ' && line[pos] != '\t')
        ++pos;
    return line.substr(start, pos - start);
}

// Only leading blanks are dropped, so values and names may contain inner spaces.
std::string Rest(const std::string& line, std::size_t pos)
{
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t'))
        ++pos;
    return line.substr(pos);
}

// At most 18 characters, which keeps strtoll below the limit of long long; the whole text must be
// digits (an optional sign first), so "12x" fails.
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

std::string StateText(const CR8RunController& c)
{
    switch (c.GetState())
    {
    case CR8RunController::stateReady: return "ready";
    case CR8RunController::statePaused: return "paused";
    case CR8RunController::stateFault: return "fault";
    default: return "empty";
    }
}

// Compares two tokens in time independent of where they differ.
bool SameToken(const std::string& a, const std::string& b)
{
    // A length mismatch already sets diff, but the loop still walks all of a, comparing past the
    // end of b with 0.
    unsigned diff = a.size() == b.size() ? 0u : 1u;
    for (std::size_t k = 0; k < a.size(); ++k)
        diff |= static_cast<unsigned>(a[k] ^ (k < b.size() ? b[k] : 0));
    return diff == 0;
}

} // namespace

int CR8RunServer::Open()
{
    // Ids only grow, so a closed session's number is never handed out again; operator[] creates
    // the empty session.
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
    // An unknown session reports close, so the caller drops it.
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

bool CR8RunServer::IsRunning() const
{
    for (const auto& [key, p] : m_programs)
        if (p->running)
            return true;
    return false;
}

// Example: "LOAD a 3\nab" runs the LOAD line, which sets payload to 3; only two bytes remain, so
// the loop stops and "ab" stays in s.in until a later "c" completes the body.
void CR8RunServer::Receive(int session, const std::string& bytes)
{
    const auto it = m_sessions.find(session);
    if (it == m_sessions.end())
        return;
    Session& s = it->second;
    s.in += bytes;
    std::size_t pos = 0;
    // Once close is set, any bytes left after, say, a QUIT are not processed.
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
            // No newline within kMaxLine bytes: answered with ERR and the session marked for
            // closing.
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
    // Consumed bytes are erased once, after all complete requests, instead of once per line.
    s.in.erase(0, pos);
}

CR8RunServer::Program* CR8RunServer::Find(const std::string& key)
{
    const auto it = m_programs.find(key);
    return it == m_programs.end() ? nullptr : it->second.get();
}

// The session's own program if it is still loaded, else the one loaded last by any session.
CR8RunServer::Program* CR8RunServer::Current(const Session& s)
{
    if (Program* p = Find(s.program))
        return p;
    return Find(m_lastLoaded);
}

// The part before the slash is upper-cased to match the program keys; an unknown prefix falls back
// to Current, and callers still look up the full name with its prefix.
CR8RunServer::Program* CR8RunServer::For(const Session& s, const std::string& symbol)
{
    const std::size_t slash = symbol.find('/');
    if (slash != std::string::npos)
        if (Program* p = Find(r8::ToUpperAscii(symbol.substr(0, slash))))
            return p;
    return Current(s);
}

// Describe is both the !VAL payload and the GET answer; Notify detects change by comparing these
// strings.
std::string CR8RunServer::Describe(Program& p, const RunSymbol& sym)
{
    std::uint8_t type = 0;
    std::uint32_t length = 0;
    std::uint32_t value = 0;
    p.controller.GetBinValue(sym, type, length, value);
    return std::to_string(type) + " " + std::to_string(length) + " " + std::to_string(value) + " " +
           OneLine(p.controller.GetTextValue(sym));
}

void CR8RunServer::Notify()
{
    for (auto& [id, s] : m_sessions)
        for (auto& [subId, sub] : s.subs)
        {
            // A subscription whose program is no longer loaded is skipped, not removed.
            Program* p = Find(sub.program);
            if (p == nullptr)
                continue;
            std::string now = Describe(*p, sub.symbol);
            if (now != sub.last)
            {
                s.out += "!VAL " + std::to_string(subId) + " " + now + "\n";
                sub.last = std::move(now);
            }
        }
}

// A program loaded anew: its subscriptions are found again by name; the
// positions they held belonged to the program that is gone.
void CR8RunServer::Resubscribe(const std::string& key)
{
    Program* p = Find(key);
    for (auto& [id, s] : m_sessions)
        for (auto it = s.subs.begin(); it != s.subs.end();)
        {
            Subscription& sub = it->second;
            if (sub.program != key)
            {
                ++it;
                continue;
            }
            // last is cleared, so the next Notify sends the value of the reloaded program even if
            // it equals the old one.
            sub.symbol = p != nullptr ? p->controller.FindSymbol(sub.name) : RunSymbol();
            sub.last.clear();
            if (sub.symbol.kind == RunSymbol::none)
            {
                s.out += "!GONE " + std::to_string(it->first) + "\n";
                it = s.subs.erase(it);
            }
            else
                ++it;
        }
}

std::unique_ptr<CR8RunServer::Program> CR8RunServer::NewProgram() const
{
    auto p = std::make_unique<Program>();
    p->controller.SetCycleTime(m_cycleMs);
    std::string ignored;
    // Failures are ignored: each declaration was already accepted by m_declarations.
    for (const Declaration& d : m_declared)
        p->controller.Declare(d.name, d.type, d.init, ignored);
    return p;
}

bool CR8RunServer::Preload(const std::string& name, const std::string& chart, const std::string& plant,
                           std::string& errors)
{
    // A temporary session marked hello, so a token never blocks it; the plant goes first so that
    // the LOAD finds it in s.plant. Success is judged only by the absence of "ERR" in the answers.
    const int session = Open();
    Session& s = m_sessions[session];
    s.hello = true;
    if (!plant.empty())
        Receive(session, "PLANT " + name + ".plant " + std::to_string(plant.size()) + "\n" + plant);
    Receive(session, "LOAD " + name + " " + std::to_string(chart.size()) + "\n" + chart);
    errors = TakeOutput(session);
    Close(session);
    const bool ok = errors.find("ERR") == std::string::npos;
    return ok;
}

bool CR8RunServer::Load(Session& s, const std::string& name, const std::string& body,
                        std::vector<std::string>& errors)
{
    // Names differing only in case ("Tank", "TANK") load into the same program.
    const std::string key = r8::ToUpperAscii(name);
    Program* old = Find(key);
    // The plant is the one this session sent, else the old program's, else none.
    const std::string plant = !s.plant.empty() ? s.plant : old != nullptr ? old->plant : std::string();
    // A second client opening the same program finds it loaded and running;
    // only a different text starts over.
    if (old != nullptr && old->text == body && old->plant == plant)
    {
        s.program = key;
        s.plant.clear();
        return true;
    }
    // The new program is built apart: a refused load keeps the old one.
    std::unique_ptr<Program> p = NewProgram();
    // A reload keeps the old program's cycle time instead of the default that NewProgram set.
    if (old != nullptr)
        p->controller.SetCycleTime(old->controller.CycleTime());
    if (!plant.empty() && !p->controller.LoadPlant(plant, name + ".plant", errors))
        return false;
    if (!p->controller.Load(body, name, errors))
        return false;
    p->text = body;
    p->plant = plant;
    // The old program is destroyed here, and the new one starts with running false, so a reload of
    // a running program leaves it stopped.
    m_programs[key] = std::move(p);
    m_lastLoaded = key;
    s.program = key;
    s.plant.clear();
    // Called after storing, so Resubscribe finds the new program under key.
    Resubscribe(key);
    return true;
}

void CR8RunServer::Payload(Session& s, const std::string& head, const std::string& body)
{
    std::size_t pos = 0;
    const std::string cmd = r8::ToUpperAscii(Word(head, pos));
    const std::string name = Word(head, pos);
    std::vector<std::string> errors;
    bool ok;
    // Request sets a payload only for LOAD and PLANT, so any other cmd here is PLANT.
    if (cmd == "LOAD")
        ok = Load(s, name, body, errors);
    else
    {
        // Checked now, so its errors answer the PLANT; loaded with the chart.
        std::unique_ptr<Program> check = NewProgram();
        ok = check->controller.LoadPlant(body, name, errors);
        if (ok)
            s.plant = body;
    }
    if (!ok)
    {
        // Each message is made one line, so the count n matches the lines that follow.
        s.out += "ERR " + std::to_string(errors.size()) + "\n";
        for (const std::string& e : errors)
            s.out += OneLine(e) + "\n";
        return;
    }
    // Notifications are queued before the OK, so they precede its answer.
    Notify();
    if (cmd == "LOAD")
    {
        const CR8RunController& c = Find(r8::ToUpperAscii(name))->controller;
        s.out += "OK " + std::to_string(c.StepCount()) + " " + std::to_string(c.TransitionCount()) + "\n";
    }
    else
        s.out += "OK\n";
}

void CR8RunServer::Request(Session& s, const std::string& line)
{
    std::size_t pos = 0;
    const std::string cmd = r8::ToUpperAscii(Word(line, pos));
    if (cmd.empty())
        return;
    const auto answer = [&](const std::string& text) { s.out += text + "\n"; };
    const auto fail = [&](const std::string& why) { answer("ERR " + OneLine(why)); };
    long long n = 0;

    if (cmd == "HELLO")
    {
        // With no token set, HELLO succeeds whatever follows it.
        if (!m_token.empty() && !SameToken(Rest(line, pos), m_token))
            return fail("wrong session token");
        s.hello = true;
        return answer("OK sfcrun 2");
    }
    if (!m_token.empty() && !s.hello)
    {
        // The bytes of a LOAD or PLANT cannot be told from requests.
        if (cmd == "LOAD" || cmd == "PLANT")
            s.close = true;
        return fail("HELLO with the session token first");
    }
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
        // Receive only enters its payload branch while payload is above 0, so an empty body is
        // handled here.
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
        // A name already declared with the same type answers OK without declaring again.
        const int existing = m_declarations.Memory().FindVar(name);
        if (existing >= 0 && RunVarTypeFromName(type, t) &&
            m_declarations.Memory().vars[static_cast<std::size_t>(existing)].type == t)
            return answer("OK"); // declared by an earlier client
        if (!m_declarations.Declare(name, type, init, error))
            return fail(error);
        // Recorded for programs loaded later; those already loaded get it now unless they already
        // have a variable of that name.
        m_declared.push_back({name, type, init});
        for (auto& [key, p] : m_programs)
            if (p->controller.Memory().FindVar(name) < 0 && !p->controller.Declare(name, type, init, error))
                return fail(error);
        return answer("OK");
    }
    if (cmd == "SUB" || cmd == "UNSUB" || cmd == "GET")
    {
        if (!Number(Word(line, pos), n) || n < -2147483648ll || n > 4294967295ll)
            return fail("usage: " + cmd + " id" + (cmd == "SUB" ? " name" : ""));
        const long id = static_cast<long>(n);
        if (cmd == "SUB")
        {
            const std::string name = Rest(line, pos);
            Program* p = For(s, name);
            const RunSymbol sym = p != nullptr ? p->controller.FindSymbol(name) : RunSymbol();
            if (sym.kind == RunSymbol::none)
                return fail("unknown symbol " + name);
            // The key comes from the program the symbol was found in, which is what Resubscribe
            // and Notify look up.
            const std::string key = r8::ToUpperAscii(p->controller.ProgramName());
            // Only the new subscription has news: the value it starts with.
            // (Describing every subscription here would make subscribing a
            // whole chart cost its size squared.)
            std::string now = Describe(*p, sym);
            answer("OK");
            answer("!VAL " + std::to_string(id) + " " + now);
            // A SUB with an id already in use replaces that subscription.
            s.subs[id] = Subscription{key, name, sym, std::move(now)};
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
        Program* p = Find(it->second.program);
        // The subscription's program has been removed; the same answer as an unknown id.
        if (p == nullptr)
            return fail("no subscription " + std::to_string(id));
        return answer("OK " + Describe(*p, it->second.symbol));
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
    if (cmd == "STATUS")
    {
        Program* p = Current(s);
        if (p == nullptr)
            return answer("OK empty 0 0 0 " + std::to_string(m_sessions.size()));
        const CR8RunController& c = p->controller;
        std::string text = "OK " + StateText(c) + " " + (p->running ? "1" : "0") + " " +
                           std::to_string(c.Cycles()) + " " + std::to_string(c.Memory().now) + " " +
                           std::to_string(m_sessions.size());
        if (c.GetState() == CR8RunController::statePaused)
            text += " breakpoint GT" + std::to_string(c.PausedAt());
        else if (!c.LastMessage().empty())
            text += " " + OneLine(c.LastMessage());
        return answer(text);
    }
    if (cmd == "CYCLE")
    {
        if (!Number(Word(line, pos), n) || n <= 0 || n > 3600000)
            return fail("usage: CYCLE milliseconds");
        // With no program, CYCLE sets the default for programs loaded later.
        if (Program* p = Current(s))
            p->controller.SetCycleTime(n);
        else
            SetCycleTime(n);
        return answer("OK");
    }

    // The remaining requests work on a program: the session's own, or the
    // one a "Program/" prefix of their symbol names.
    const std::string name = Word(line, pos);
    // These take a symbol name, so a "Program/" prefix selects the program; the others use
    // Current.
    const bool named = cmd == "FIND" || cmd == "READ" || cmd == "WRITE" || cmd == "FORCE" || cmd == "UNFORCE" ||
                       cmd == "UNTIL";
    Program* p = named ? For(s, name) : Current(s);
    if (cmd == "FIND")
        return answer(p == nullptr || p->controller.FindSymbol(name).kind == RunSymbol::none ? "OK 0" : "OK 1");
    if (p == nullptr)
    {
        // Known requests without a program say so; anything else is unknown.
        if (cmd == "INSTANCE" || cmd == "RESET" || cmd == "START" || cmd == "STOP" || cmd == "STEP" ||
            cmd == "BREAK" || named)
            return fail("no program loaded");
        return fail("unknown request " + cmd);
    }
    CR8RunController& c = p->controller;
    if (cmd == "INSTANCE")
    {
        // "INSTANCE name [parent]": where the program runs in the application.
        const std::string parent = Word(line, pos);
        c.SetInstance(parent, name);
        return answer("OK");
    }
    if (cmd == "RESET")
    {
        c.Reset();
        Notify();
        return answer("OK");
    }
    if (cmd == "START" || cmd == "STOP")
    {
        p->running = cmd == "START";
        // due 0 makes Tick restart the schedule from its next nowMs.
        p->due = 0;
        return answer("OK");
    }
    if (cmd == "STEP")
    {
        if (!Number(name, n) || n < 0 || n > 100000000)
            return fail("usage: STEP cycles (at most 100000000)");
        const std::uint64_t done = c.Run(static_cast<std::uint64_t>(n));
        Notify();
        std::string tail;
        if (c.GetState() == CR8RunController::statePaused)
            tail = " GT" + std::to_string(c.PausedAt());
        else if (c.GetState() == CR8RunController::stateFault)
            tail = " " + OneLine(c.LastMessage());
        return answer("OK " + std::to_string(done) + " " + StateText(c) + tail);
    }
    if (cmd == "BREAK")
    {
        long long on = 0;
        if (!Number(name, n) || n <= 0 || n > 0xFFFFFFFFll || !Number(Word(line, pos), on))
            return fail("usage: BREAK transition 1|0");
        if (!c.SetBreakpoint(static_cast<unsigned>(n), on != 0))
            return fail("no transition GT" + std::to_string(n));
        return answer("OK");
    }
    const RunSymbol sym = c.FindSymbol(name);
    if (cmd == "UNTIL")
    {
        // Cycles until a symbol reads a text: "UNTIL name max value".
        if (sym.kind == RunSymbol::none)
            return fail("unknown symbol " + name);
        if (!Number(Word(line, pos), n) || n < 0 || n > 100000000)
            return fail("usage: UNTIL name max value");
        const std::string want = Rest(line, pos);
        long long ran = 0;
        // Stops when the text matches, when max cycles have run, or when Cycle answers false.
        while (OneLine(c.GetTextValue(sym)) != want && ran < n && c.Cycle())
            ++ran;
        Notify();
        const bool reached = OneLine(c.GetTextValue(sym)) == want;
        return answer("OK " + std::to_string(ran) + (reached ? " reached " : " timeout ") + StateText(c));
    }
    if (cmd == "READ")
    {
        if (sym.kind == RunSymbol::none)
            return fail("unknown symbol " + name);
        return answer("OK " + OneLine(c.GetTextValue(sym)));
    }
    if (cmd == "WRITE" || cmd == "FORCE")
    {
        std::string error;
        // FORCE differs from WRITE only in the flag passed to Write.
        if (!c.Write(sym, Rest(line, pos), cmd == "FORCE", error))
            return fail(error);
        Notify();
        return answer("OK");
    }
    if (cmd == "UNFORCE")
    {
        if (!c.ReleaseForce(sym))
            return fail("not a variable: " + name);
        return answer("OK");
    }
    fail("unknown request " + cmd);
}

// Example: period 10, due 100, nowMs 250: ten cycles run (due 100 to 190), due becomes 200, still
// behind, so it is set to 260 and the answer is 10.
std::int64_t CR8RunServer::Tick(std::int64_t nowMs)
{
    std::int64_t next = -1;
    bool ran = false;
    for (auto& [key, p] : m_programs)
    {
        if (!p->running)
            continue;
        const std::int64_t period = p->controller.CycleTime();
        if (p->due == 0)
            p->due = nowMs;
        int cycles = 0;
        // Catch up at most a few cycles at once: a stalled process does not
        // run a burst of hundreds afterwards.
        while (nowMs >= p->due && cycles < 10)
        {
            if (!p->controller.Cycle())
            {
                p->running = false;
                break;
            }
            p->due += period;
            ++cycles;
        }
        // Cycles missed beyond the ten are dropped, not run later.
        if (nowMs >= p->due)
            p->due = nowMs + period;
        ran = ran || cycles > 0;
        // next is the shortest wait over programs still running; -1 when none is.
        if (p->running && (next < 0 || p->due - nowMs < next))
            next = p->due - nowMs;
    }
    if (ran)
        Notify();
    return next;
}

} // namespace r8
