/*
 * Runs a line-based script against one or more editor chart windows and prints each result. Run
 * opens the charts, then passes each script line to RunLine. RunLine splits the line into words
 * and sends a word that starts with a dot to RunDirective; anything else goes to RunCommand, which
 * executes it through the command runner on the current chart. PrintValue prints each result and
 * keeps it as the value a later .expect compares against. Fail reports a script error as name:line
 * and stops the run with status 2, while failed expectations and prints are only counted and give
 * status 1 at the end.
 */
#include "workbench/host/BatchScript.h"

#include "workbench/host/PictureWriter.h"
#include "workbench/host/ProjectLookup.h"

#include <fstream>
#include <sstream>

namespace sfchost
{

namespace
{

// Size passed to ChartHost for every new chart window; .resize changes it for the current chart
// later.
constexpr int kDefaultWidth = 800;
constexpr int kDefaultHeight = 600;

bool FileExists(const std::string& path)
{
    // GetFileAttributesA gives INVALID_FILE_ATTRIBUTES for a missing path, and a directory is also
    // refused here, so only an existing ordinary file passes.
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// Accepts only a non-null, non-empty word that std::stoi reads to its end: "12" gives 12 and "-3"
// gives -3, while "12x" fails because used stops at 2, and an out-of-range number fails through
// the exception stoi throws.
bool ParseInt(const ScriptWord& word, int& value)
{
    if (word.null || word.text.empty())
        return false;
    std::size_t used = 0;
    try
    {
        // used receives how many characters stoi consumed, so trailing text can be caught below.
        value = std::stoi(word.text, &used);
    }
    catch (...)
    {
        return false;
    }
    return used == word.text.size();
}

// CR LF line ends of the editor's texts are printed as plain line ends.
std::string PlainLineEnds(const std::string& text)
{
    // Drops each CR that is directly followed by LF and keeps a lone CR, so "a\r\nb\rc" becomes
    // "a\nb\rc".
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            plain += text[i];
    return plain;
}

std::string JoinCodes(const std::vector<WORD>& codes)
{
    // Joins the codes in order with single spaces, so {3, 17} gives "3 17" and an empty list gives
    // "".
    std::string joined;
    for (WORD code : codes)
        joined += (joined.empty() ? "" : " ") + std::to_string(code);
    return joined;
}

} // namespace

BatchScript::BatchScript(const EditorLibrary& library, std::FILE* out, std::FILE* err)
    : library(library), runner(library), out(out), err(err)
{
}

// lineNumber is still 0 while the charts are opened before the first script line, so those errors
// show only the script name.
bool BatchScript::Fail(const std::string& message)
{
    if (lineNumber == 0)
        std::fprintf(err, "%s: error: %s\n", scriptName.c_str(), message.c_str());
    else
        std::fprintf(err, "%s:%d: error: %s\n", scriptName.c_str(), lineNumber, message.c_str());
    // Always false, so callers can write return Fail(...).
    return false;
}

int BatchScript::Run(const std::string& scriptFile, const std::vector<std::string>& chartFiles)
{
    scriptName = scriptFile;
    // Binary mode keeps the CR of CR LF scripts; it is stripped line by line below.
    std::ifstream script(scriptFile, std::ios::binary);
    if (!script)
    {
        std::fprintf(err, "%s: error: cannot open the script\n", scriptFile.c_str());
        return 2;
    }
    // Each named chart is opened in order, and the first one that fails ends the run with status 2
    // before any script line runs.
    for (const std::string& file : chartFiles)
        if (!OpenChart(&file))
            return 2;
    // With no chart files, one empty chart is opened so that Current() always has a chart.
    if (charts.empty() && !OpenChart(nullptr))
        return 2;
    // OpenChart leaves the newest chart current; the script starts on the first one.
    current = 0;

    std::string line;
    while (std::getline(script, line))
    {
        ++lineNumber;
        // Removes one trailing CR, so CR LF scripts behave like LF ones.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // A script error stops here with status 2, and results already printed are flushed first.
        if (!RunLine(line))
        {
            std::fflush(out);
            return 2;
        }
        std::fflush(out);
    }
    if (failedPrints > 0)
        std::fprintf(err, "%s: %d print(s) failed\n", scriptName.c_str(), failedPrints);
    if (failedExpectations > 0)
        std::fprintf(err, "%s: %d expectation(s) failed\n", scriptName.c_str(), failedExpectations);
    // Status 1 only after the whole script ran but prints or expectations failed; script errors
    // returned 2 earlier.
    if (failedExpectations > 0 || failedPrints > 0)
        return 1;
    return 0;
}

// A blank line gives no words and is skipped. A dot followed by at least one more character marks
// a directive; a lone "." goes to RunCommand like any command name.
bool BatchScript::RunLine(const std::string& line)
{
    std::vector<ScriptWord> words;
    std::string error;
    if (!SplitScriptLine(line, words, error))
        return Fail(error);
    if (words.empty())
        return true;
    if (words[0].text.size() > 1 && words[0].text[0] == '.')
        return RunDirective(words);
    return RunCommand(words);
}

// A null file gives an empty chart. The order is window, command table, page, then Load. On
// success the new chart becomes current.
bool BatchScript::OpenChart(const std::string* file)
{
    if (file != nullptr && !FileExists(*file))
        return Fail("no such chart file: " + *file);
    auto chart = std::make_unique<ChartHost>(library, nullptr, kDefaultWidth, kDefaultHeight);
    if (!chart->IsValid())
        return Fail("the editor window could not be created");
    // The command table is loaded only while it is empty, so it comes from the first chart's
    // editor and every later chart reuses it.
    if (runner.Types().Size() == 0 && !runner.LoadTypes(chart->Editor()))
        return Fail("the editor gave no command table (GetInterfaces)");
    // Folios are pages from the start: the editor learns the page before
    // it shows folio boundaries or writes folio pictures.
    ApplyPage(*chart);
    if (file != nullptr)
    {
        // The result of Load is not checked here. The path is recorded either way and becomes the
        // default file of .online.
        runner.Execute(chart->Editor(), {"Load", *file});
        chart->path = *file;
    }
    charts.push_back(std::move(chart));
    current = charts.size() - 1;
    return true;
}

// Records value as the last result for .expect before printing. A non-text value prints as "head
// -> value", or as head alone when it is empty. A text value prints on one line when it has no
// line end. Otherwise it prints after "head ->" on the lines that follow, with a final line end
// added if missing, so "x\r\ny" prints "head ->", "x", "y".
void BatchScript::PrintValue(const std::string& head, const std::string& value, bool text)
{
    lastValue = value;
    haveValue = true;
    if (!text)
    {
        std::fprintf(out, value.empty() ? "%s\n" : "%s -> %s\n", head.c_str(), value.c_str());
        return;
    }
    const std::string plain = PlainLineEnds(value);
    // A lone CR left by PlainLineEnds also counts as a multi-line value.
    if (plain.find('\n') == std::string::npos && plain.find('\r') == std::string::npos)
    {
        std::fprintf(out, "%s -> %s\n", head.c_str(), plain.c_str());
        return;
    }
    std::fprintf(out, "%s ->\n%s%s", head.c_str(), plain.c_str(),
                 plain.empty() || plain.back() != '\n' ? "\n" : "");
}

bool BatchScript::RunCommand(const std::vector<ScriptWord>& words)
{
    CommandResult result;
    std::string error;
    // runner.Run looks the words up in the command table and fills result; its error text becomes
    // a script error.
    if (!runner.Run(Current().Editor(), words, result, error))
        return Fail(error);
    // The echoed head uses the name from the command table rather than words[0] as typed, followed
    // by each argument quoted again.
    std::string head = result.type->name;
    for (std::size_t i = 1; i < words.size(); ++i)
        head += " " + QuoteScriptWord(words[i]);
    PrintValue(head, result.value, IsTextType(result.type->returnType));
    return true;
}

namespace
{

bool IsOnlineDirective(const std::string& name)
{
    // The controller directive names, all handled by Online.
    static const char* const names[] = {".ONLINE", ".OFFLINE", ".START", ".STOP", ".RESET", ".STEP", ".UNTIL",
                                        ".WRITE", ".FORCE", ".UNFORCE", ".READ", ".ACTIVE", ".BREAK", ".STATUS"};
    for (const char* n : names)
        if (name == n)
            return true;
    return false;
}

} // namespace

bool BatchScript::RunDirective(const std::vector<ScriptWord>& words)
{
    // Directive names match case-insensitively through UpperAscii, while their arguments are used
    // as written.
    const std::string name = UpperAscii(words[0].text);
    const std::size_t args = words.size() - 1;
    // needs demands an exact argument count and returns true, or Fail's false with the usage, so
    // it chains with && in the short directives.
    auto needs = [&](std::size_t n, const char* usage)
    { return args == n ? true : Fail(std::string("usage: ") + usage); };
    if (name == ".NEW")
        return needs(0, ".new") && OpenChart(nullptr);
    if (name == ".OPEN")
        return needs(1, ".open FILE") && OpenChart(&words[1].text);
    if (name == ".CHART")
    {
        int n = 0;
        if (!needs(1, ".chart N"))
            return false;
        // N counts from one: with 3 charts open, ".chart 3" selects charts[2], and 0, 4 or a
        // non-number fail.
        if (!ParseInt(words[1], n) || n < 1 || static_cast<std::size_t>(n) > charts.size())
            return Fail("no chart " + words[1].text + " (" + std::to_string(charts.size()) +
                        " open)");
        current = static_cast<std::size_t>(n) - 1;
        return true;
    }
    if (name == ".RESIZE")
    {
        int w = 0;
        int h = 0;
        if (!needs(2, ".resize WIDTH HEIGHT"))
            return false;
        // Each side must be from 1 to 16000.
        if (!ParseInt(words[1], w) || !ParseInt(words[2], h) || w < 1 || h < 1 || w > 16000 ||
            h > 16000)
            return Fail("bad size " + words[1].text + " x " + words[2].text);
        Current().Resize(w, h);
        PumpMessages();
        return true;
    }
    if (name == ".FOCUS")
    {
        if (!needs(0, ".focus"))
            return false;
        SetFocus(Current().Editor());
        PumpMessages();
        return true;
    }
    if (name == ".NOTIFICATIONS")
    {
        if (!needs(0, ".notifications"))
            return false;
        // Messages are pumped before the notifications are taken. The last value becomes the
        // space-joined codes, which is empty when there were none; the printed "(none)" is not
        // what .expect sees.
        PumpMessages();
        const std::string codes = JoinCodes(Current().TakeNotifications());
        std::fprintf(out, "notifications: %s\n", codes.empty() ? "(none)" : codes.c_str());
        lastValue = codes;
        haveValue = true;
        return true;
    }
    if (name == ".EXPECT")
    {
        if (!needs(1, ".expect VALUE"))
            return false;
        // haveValue is never cleared, so .expect compares against the latest result even if it
        // came many lines earlier.
        if (!haveValue)
            return Fail(".expect with no result before it");
        // A mismatch is counted and reported with both sides quoted (limit 200), but the run goes
        // on.
        if (lastValue != words[1].text)
        {
            ++failedExpectations;
            std::fprintf(err, "%s:%d: expected %s, got %s\n", scriptName.c_str(), lineNumber,
                         QuoteScriptWord(words[1], 200).c_str(),
                         QuoteScriptWord(ScriptWord{lastValue, false}, 200).c_str());
        }
        return true;
    }
    if (name == ".ECHO")
    {
        std::string text;
        // .echo takes any number of arguments and joins them with single spaces, so zero arguments
        // print an empty line.
        for (std::size_t i = 1; i < words.size(); ++i)
            text += (i > 1 ? " " : "") + words[i].text;
        std::fprintf(out, "%s\n", text.c_str());
        return true;
    }
    if (name == ".PROGRAM")
    {
        // The program section: what follows the chart block of the chart text.
        if (!needs(0, ".program"))
            return false;
        const std::string text = runner.Text(Current().Editor(), {"GetText"});
        // #ENDINFO is found case-insensitively. The section starts after the line end that follows
        // it, so "...#ENDINFO\r\nX := 1;" gives "X := 1;".
        const std::size_t end = UpperAscii(text).find("#ENDINFO");
        const std::size_t start = end == std::string::npos ? text.size() : text.find('\n', end);
        PrintValue("program section",
                   start == std::string::npos ? std::string() : text.substr(start + 1), true);
        return true;
    }
    if (name == ".ANSWER")
    {
        // The next dialog that opens gets this value and OK.
        if (!needs(1, ".answer VALUE"))
            return false;
        // The value is queued; only the next dialog that opens gets it.
        dialogs.QueueValue(words[1].text);
        return true;
    }
    if (name == ".CANCEL")
    {
        if (!needs(0, ".cancel"))
            return false;
        dialogs.QueueCancel();
        return true;
    }
    // The remaining directive groups go to their own handlers; Online and Printing get the
    // upper-cased name.
    if (name == ".PICTURE")
        return Picture(words);
    if (name == ".PROJECT")
        return Project(words);
    if (IsOnlineDirective(name))
        return Online(name, words);
    if (name == ".PAGE" || name == ".PRINT" || name == ".PDF" || name == ".SUMMARY")
        return Printing(name, words);
    if (name == ".IMPORT" || name == ".EXPORT" || name == ".CHECK")
        return Interchange(words);
    return Fail("unknown directive " + words[0].text);
}

bool BatchScript::Picture(const std::vector<ScriptWord>& words)
{
    // The kind matches case-insensitively, and a missing kind falls through to the usage error.
    const std::string kind = words.size() > 1 ? UpperAscii(words[1].text) : std::string();
    std::string error;
    HWND editor = Current().Editor();
    // Messages are pumped before any picture is taken.
    PumpMessages();
    if ((kind == "VISIBLE" || kind == "CHART") && words.size() == 3)
    {
        const std::string& file = words[2].text;
        const bool ok = kind == "VISIBLE" ? SaveVisiblePicture(runner, editor, file, error)
                                          : SaveChartPicture(runner, editor, file, error);
        if (!ok)
            return Fail(error);
        std::fprintf(out, "picture %s -> %s\n", kind == "VISIBLE" ? "visible" : "chart",
                     file.c_str());
        return true;
    }
    if (kind == "FOLIO" && words.size() == 5)
    {
        int x = 0;
        int y = 0;
        if (!ParseInt(words[2], x) || !ParseInt(words[3], y))
            return Fail("bad folio " + words[2].text + " " + words[3].text);
        const std::string& file = words[4].text;
        // The old file is deleted first, so a file left from an earlier run is not taken for the
        // editor's output.
        DeleteFileA(file.c_str());
        runner.Execute(editor, {"PrintFolio", std::to_string(x), std::to_string(y), file});
        // A folio the editor did not write is reported on standard output but is not counted as an
        // error.
        std::fprintf(out,
                     FileExists(file) ? "picture folio %d %d -> %s\n"
                                      : "picture folio %d %d -> %s (not written by the editor)\n",
                     x, y, file.c_str());
        return true;
    }
    if (kind == "FOLIOS" && words.size() == 3)
        return FolioPictures(words[2].text);
    return Fail("usage: .picture visible FILE | .picture chart FILE | .picture folio X Y FILE | "
                ".picture folios PREFIX");
}

// ".project FOLDER [PROGRAM]": opens the project for the current chart
// (SetProjectPath) and, given a program's name, makes the chart that
// program (SetID with the identifier the project database gives it).
bool BatchScript::Project(const std::vector<ScriptWord>& words)
{
    if (words.size() != 2 && words.size() != 3)
        return Fail("usage: .project FOLDER [PROGRAM]");
    // id 0 means no program was named. FindProjectProgram also returns 0 when it finds none, with
    // error set, so an unknown program fails before the project path is changed.
    DWORD id = 0;
    if (words.size() == 3)
    {
        std::string error;
        id = FindProjectProgram(words[1].text, words[2].text, error);
        if (id == 0)
            return Fail(error);
    }
    // Both steps run as ordinary commands, so each is printed and becomes the last value for
    // .expect.
    if (!RunCommand({ScriptWord{"SetProjectPath", false}, words[1]}))
        return false;
    return id == 0 || RunCommand({ScriptWord{"SetID", false}, ScriptWord{std::to_string(id), false}});
}

// The controller directives: .online [FILE], .offline, .start, .stop,
// .reset, .step N, .until NAME VALUE MAX, .write NAME VALUE, .force NAME
// VALUE, .unforce NAME, .read NAME, .active N, .break N on|off, .status.
bool BatchScript::Online(const std::string& name, const std::vector<ScriptWord>& words)
{
    // Only .online and .offline work without a connection; every other directive here fails unless
    // runtime.IsOnline().
    const std::size_t args = words.size() - 1;
    const auto usage = [&](const char* text) { return Fail(std::string("usage: ") + text); };
    if (name == ".ONLINE")
    {
        if (args > 1)
            return usage(".online [FILE]");
        // Without a FILE, the path recorded by OpenChart is used; an empty chart has none.
        const std::string path = args == 1 ? words[1].text : Current().path;
        if (path.empty())
            return Fail(".online: the chart has no file; name one");
        std::string error;
        // A project folder runs the program of the chart shown.
        const std::string program = runner.Text(Current().Editor(), {"GetProgramName"});
        if (!runtime.GoOnline(nullptr, path, error, program))
            return Fail("cannot go online: " + error);
        // The runtime status text becomes the printed and expected value.
        PrintValue("online " + path, runtime.Status(), true);
        return true;
    }
    if (name == ".OFFLINE")
    {
        runtime.GoOffline();
        std::fprintf(out, "offline\n");
        return true;
    }
    if (!runtime.IsOnline())
        return Fail(words[0].text + " needs .online first");
    int n = 0;
    if (name == ".START" || name == ".STOP" || name == ".RESET")
    {
        if (args != 0)
            return usage(".start | .stop | .reset");
        const bool ok = name == ".START" ? runtime.Start() : name == ".STOP" ? runtime.Stop() : runtime.Reset();
        if (!ok)
            return Fail(words[0].text + " refused: " + runtime.Status());
        // Skipping the first character prints the directive as typed without its dot, so ".Start"
        // prints "Start".
        std::fprintf(out, "%s\n", words[0].text.c_str() + 1);
        return true;
    }
    if (name == ".STEP")
    {
        if (args != 1 || !ParseInt(words[1], n) || n < 0)
            return usage(".step CYCLES");
        // The count that Step returns is printed as a number and becomes the last value.
        PrintValue("step " + words[1].text, std::to_string(runtime.Step(static_cast<unsigned long>(n))), false);
        return true;
    }
    if (name == ".UNTIL")
    {
        // Cycles until NAME reads VALUE, at most MAX; prints how many ran,
        // or "timeout" (a failed expectation).
        if (args != 3 || !ParseInt(words[3], n) || n < 0)
            return usage(".until NAME VALUE MAX");
        unsigned long ran = 0;
        const bool reached = runtime.StepUntil(words[1].text, words[2].text, static_cast<unsigned long>(n), ran);
        PrintValue("until " + words[1].text + " " + words[2].text, reached ? std::to_string(ran) : "timeout", false);
        // A timeout is counted as a failed expectation, not a script error. The report adds NAME's
        // current value and the runtime status.
        if (!reached)
        {
            std::string value;
            runtime.Read(words[1].text, value);
            ++failedExpectations;
            std::fprintf(err, "%s:%d: %s did not read %s within %d cycles (it reads %s; %s)\n", scriptName.c_str(),
                         lineNumber, words[1].text.c_str(), words[2].text.c_str(), n, value.c_str(),
                         runtime.Status().c_str());
        }
        return true;
    }
    if (name == ".WRITE" || name == ".FORCE")
    {
        if (args != 2)
            return usage(".write NAME VALUE | .force NAME VALUE");
        // name == ".FORCE" selects forcing; .write and .force share the same arguments and checks.
        if (!runtime.Write(words[1].text, words[2].text, name == ".FORCE"))
            return Fail(words[0].text + " " + words[1].text + " " + words[2].text + " refused");
        std::fprintf(out, "%s %s %s\n", words[0].text.c_str() + 1, words[1].text.c_str(), words[2].text.c_str());
        return true;
    }
    if (name == ".UNFORCE")
    {
        // A release the runtime refuses is reported with the usage text, like a wrong argument
        // count.
        if (args != 1 || !runtime.Release(words[1].text))
            return usage(".unforce VARIABLE");
        std::fprintf(out, "unforce %s\n", words[1].text.c_str());
        return true;
    }
    if (name == ".READ" || name == ".ACTIVE")
    {
        if (args != 1 || (name == ".ACTIVE" && (!ParseInt(words[1], n) || n < 1)))
            return usage(".read NAME | .active STEP");
        // .active N reads the symbol "GS" plus N, so ".active 4" reads GS4, while .read uses its
        // NAME as written.
        const std::string symbol = name == ".ACTIVE" ? "GS" + std::to_string(n) : words[1].text;
        std::string value;
        if (!runtime.Read(symbol, value))
            return Fail("unknown symbol " + symbol);
        PrintValue((name == ".ACTIVE" ? "active " : "read ") + symbol, value, true);
        return true;
    }
    if (name == ".BREAK")
    {
        const std::string on = args == 2 ? UpperAscii(words[2].text) : std::string();
        // N must be at least 1, and on or off matches case-insensitively.
        if (args != 2 || !ParseInt(words[1], n) || n < 1 || (on != "ON" && on != "OFF"))
            return usage(".break TRANSITION on|off");
        if (!runtime.Breakpoint(static_cast<unsigned long>(n), on == "ON"))
            return Fail("no transition GT" + words[1].text);
        std::fprintf(out, "break GT%d %s\n", n, on == "ON" ? "on" : "off");
        return true;
    }
    if (name == ".STATUS")
    {
        // .status checks no argument count, so any extra words are ignored.
        PrintValue("status", runtime.Status(), true);
        return true;
    }
    // Reached only for a name outside those handled above.
    return Fail("unknown directive " + words[0].text);
}

} // namespace sfchost
