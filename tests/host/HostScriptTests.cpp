// sfchost.exe run on scripts against the real editor library: results,
// expectations, script errors with their line numbers, notifications and
// pictures.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

namespace
{

// What one host run leaves behind. The output and error text come back with CR LF already folded
// to LF, so expectations can use plain "\n".
struct HostRun
{
    // Stays 0xFFFFFFFF when the process could not be started, so a host that never ran matches
    // none of the statuses 0, 1 or 2 that the tests expect.
    DWORD status = 0xFFFFFFFF;
    std::string out;
    std::string err;
    std::string folder; // where the host ran; files it wrote stay there
};

// GetTempPathA returns the folder with a trailing backslash, so callers append names to it
// directly.
std::string TempFolder()
{
    char path[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, path);
    return path;
}

// Reads the whole file as bytes. A file that cannot be opened yields empty text, which the size
// and content checks then fail on.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The host writes text mode output: CR LF line ends on Windows.
std::string PlainLineEnds(const std::string& text)
{
    // Drops each CR that is directly followed by LF and keeps a lone CR: "a\r\nb\r" becomes
    // "a\nb\r".
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            plain += text[i];
    return plain;
}

// The handle is inheritable so the child can use it as its stdout or stderr. CREATE_ALWAYS empties
// any earlier file, and FILE_SHARE_READ leaves it readable while it is open.
HANDLE Inheritable(const std::string& path)
{
    SECURITY_ATTRIBUTES sa = {sizeof sa, nullptr, TRUE};
    return CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &sa, CREATE_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Writes the script and runs the host on it in the temp folder.
HostRun RunHost(const std::string& script, const std::string& charts = std::string())
{
    // A folder of its own per run: the last run's host may still hold its
    // files open for a moment after it ended, and a file that cannot be made
    // again would leave this run's script or output unseen.
    static int serial = 0;
    const std::string folder = TempFolder() + "r8host-" + std::to_string(GetCurrentProcessId()) + "-" +
                               std::to_string(++serial) + "\\";
    CreateDirectoryA(folder.c_str(), nullptr);
    const std::string scriptFile = folder + "host-test.script";
    // Written in binary mode so the script's "\n" line ends reach the host unchanged and the line
    // numbers in its messages match the script.
    std::ofstream(scriptFile, std::ios::binary) << script;
    const std::string outFile = folder + "host-test.out";
    const std::string errFile = folder + "host-test.err";
    char exe[MAX_PATH] = {};
    // sfchost.exe is looked for in the folder of the running test executable: everything up to and
    // including the last slash or backslash, plus the name.
    GetModuleFileNameA(nullptr, exe, MAX_PATH);
    std::string host = exe;
    host = host.substr(0, host.find_last_of("\\/") + 1) + "sfchost.exe";
    // The charts text is appended as it stands, so callers give it a leading space and quote each
    // path themselves.
    std::string command = "\"" + host + "\" --script \"" + scriptFile + "\"" + charts;

    HostRun run;
    HANDLE out = Inheritable(outFile);
    HANDLE err = Inheritable(errFile);
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    si.hStdOutput = out;
    si.hStdError = err;
    PROCESS_INFORMATION pi = {};
    // The host inherits the two output handles and runs in the run's folder, so relative names in
    // a script, such as picture or export files, land where run.folder points. CreateProcessA
    // needs a writable command buffer, hence command.data().
    if (CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, folder.c_str(),
                       &si, &pi))
    {
        // There is no timeout: a host that never ends holds the test.
        WaitForSingleObject(pi.hProcess, INFINITE);
        GetExitCodeProcess(pi.hProcess, &run.status);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
    }
    // Closing this side's handles before reading lets the DeleteFileA calls below remove the
    // files.
    CloseHandle(out);
    CloseHandle(err);
    run.out = PlainLineEnds(ReadFile(outFile));
    run.err = PlainLineEnds(ReadFile(errFile));
    DeleteFileA(outFile.c_str());
    DeleteFileA(errFile.c_str());
    DeleteFileA(scriptFile.c_str());
    RemoveDirectoryA(folder.c_str()); // kept when the host wrote files there
    // Returned so a test can read the files the host wrote and then remove them and the folder
    // itself.
    run.folder = folder;
    return run;
}

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

} // namespace

TEST(HostScript, ExpectationsThatHoldPass)
{
    // The escaped \r\n inside the quoted argument reaches the host as a backslash sequence; the
    // host turns it into a real line break, which is why the GetTransCode result below prints on
    // lines of its own after "->". 131072 is 0x00020000: 2 in the upper 16 bits and 0 in the
    // lower.
    const HostRun run = RunHost("# builds the worked example\n"
                                "IsEnable\n"
                                ".expect 1\n"
                                "GotoXY 0 0\n"
                                "InsertInitStep\n"
                                "SetStepNote 1 \"Init step\"\n"
                                "InsertTrans\n"
                                "SetTransCode 2 \"bStart AND\\r\\nbReady\"\n"
                                "GetTransCode 2\n"
                                ".expect \"bStart AND\\r\\nbReady\"\n"
                                "GetStepNote 1\n"
                                ".expect \"Init step\"\n"
                                "GetCaret\n"
                                ".expect 131072\n" // row 2, column 0
                                "SetZoom -1\n"     // the missing ratio goes as a null argument
                                "GetZoom\n"
                                ".expect 82\n"
                                "HelpOn ~\n"
                                ".expect \"\"\n"
                                "GetTextLenght\n");
    // Status 0 means every .expect held and no script error stopped the run.
    EXPECT_EQ(run.status, 0u) << run.err;
    EXPECT_TRUE(run.err.empty()) << run.err;
    EXPECT_TRUE(Contains(run.out, "GetTransCode 2 ->\nbStart AND\nbReady\n")) << run.out;
    EXPECT_TRUE(Contains(run.out, "IsEnable -> 1\n")) << run.out;
    // A command without a result is echoed by its name alone, with no "->".
    EXPECT_TRUE(Contains(run.out, "InsertInitStep\n")) << run.out; // void: no value
}

TEST(HostScript, FailuresNameTheirLine)
{
    struct Case
    {
        const char* script;
        DWORD status;
        const char* message;
    };
    const Case cases[] = {
        {"IsEnable\n.expect 1\nIsEnable\n.expect 0\nIsEnable\n", 1,
         "host-test.script:4: expected 0, got 1"},
        {"IsEnable\n\n.frobnicate 3\nIsEnable\n", 2,
         "host-test.script:3: error: unknown directive .frobnicate"},
        {"# open a chart\n.open Z:/no/such/chart.sfc\n", 2,
         "host-test.script:2: error: no such chart file: Z:/no/such/chart.sfc"},
        {"InsertStp\n", 2, "host-test.script:1: error: unknown command InsertStp"},
        {"IsEnable\nSetText \"unclosed\n", 2, "host-test.script:2: error: missing closing quote"},
        {"GotoXY 1 2 3\n", 2, "host-test.script:1: error: GotoXY takes 2 argument(s), 3 given"},
        {".expect 1\n", 2, "host-test.script:1: error: .expect with no result before it"},
    };
    // Each case runs in its own host and its own folder.
    for (const Case& c : cases)
    {
        const HostRun run = RunHost(c.script);
        EXPECT_EQ(run.status, c.status) << c.script << run.err;
        EXPECT_TRUE(Contains(run.err, c.message)) << c.script << "\n" << run.err;
    }
    // A script error stops the run at its line.
    const HostRun stopped = RunHost("IsEnable\n.frobnicate\nIsReadOnly\n");
    EXPECT_FALSE(Contains(stopped.out, "IsReadOnly")) << stopped.out;
    // A missing chart file on the command line is an error too.
    const HostRun missing = RunHost("IsEnable\n", " Z:\\no\\such\\chart.sfc");
    EXPECT_EQ(missing.status, 2u);
    EXPECT_TRUE(Contains(missing.err, "no such chart file")) << missing.err;
}

TEST(HostScript, NotificationsOfCaretFocusAndChange)
{
    // The first .notifications runs before any command, which the "(none)" check below relies on.
    // Each later one reports what arrived since the command before it.
    const HostRun run = RunHost(".notifications\n"
                                "GotoXY 3 4\n"
                                ".notifications\n"
                                ".expect 3\n"
                                ".focus\n"
                                ".notifications\n"
                                ".expect 8\n"
                                "GotoXY 0 0\n"
                                ".notifications\n"
                                "InsertStep\n"
                                ".notifications\n"
                                "Undo\n"
                                ".notifications\n");
    EXPECT_EQ(run.status, 0u) << run.err;
    EXPECT_TRUE(Contains(run.out, "notifications: (none)\n")) << run.out;
    // The change notification, with caret moves around the insertion.
    std::istringstream lines(run.out);
    std::string line;
    int withChange = 0;
    // Counts the report lines that hold 20 as a whole space-separated number. Appending a space
    // lets a 20 at the end of the line match, and a 120 or 205 does not.
    while (std::getline(lines, line))
        if (line.rfind("notifications:", 0) == 0 && Contains(line + " ", " 20 "))
            ++withChange;
    EXPECT_EQ(withChange, 2) << run.out; // after InsertStep and after Undo
}

TEST(HostScript, ExampleChartsOpenAndPicturesAreWritten)
{
    // R8_EXAMPLES names the folder holding the example charts and project; the tests append
    // forward-slash paths to it.
    const std::string examples = R8_EXAMPLES;
    const HostRun run = RunHost(".chart 2\n"
                                "IsStep 0 0\n"
                                ".expect 1\n"
                                ".chart 1\n"
                                "GetStepCode_N 2\n"
                                ".expect \"ValveWater := TRUE;\\r\\n\"\n"
                                ".open \"" +
                                    examples +
                                    "/cleaning-macro.sfc\"\n"
                                    "IsMacro 0 2\n"
                                    ".picture chart host-test-chart.png\n"
                                    ".resize 300 200\n"
                                    ".picture visible host-test-visible.png\n"
                                    ".chart 4\n",
                                " \"" + examples + "/filling-mixing.sfc\" \"" + examples +
                                    "/sorting-station.sfc\"");
    EXPECT_EQ(run.status, 2u) << run.err; // there is no chart 4
    EXPECT_TRUE(Contains(run.err, ":12: error: no chart 4 (3 open)")) << run.err;
    EXPECT_TRUE(Contains(run.out, "IsMacro 0 2 -> ")) << run.out;
    EXPECT_FALSE(Contains(run.out, "IsMacro 0 2 -> 0")) << run.out;
    // The pictures were written with relative names, so they sit in the run's folder, which
    // RunHost could therefore not remove.
    const std::string visible = ReadFile(run.folder + "host-test-visible.png");
    const std::string chart = ReadFile(run.folder + "host-test-chart.png");
    DeleteFileA((run.folder + "host-test-visible.png").c_str());
    DeleteFileA((run.folder + "host-test-chart.png").c_str());
    RemoveDirectoryA(run.folder.c_str());
    // A PNG starts with an 8-byte signature, a 4-byte length and "IHDR", then width and height of
    // 4 bytes each, so 24 bytes are needed to read the height at offset 20.
    ASSERT_GT(visible.size(), 24u);
    ASSERT_GT(chart.size(), 24u);
    // Bytes 1 to 3 of the PNG signature are the letters PNG.
    EXPECT_EQ(visible.substr(1, 3), "PNG");
    // The IHDR width and height, big-endian: the visible area is 300 x 200,
    // the whole chart is wider than the window.
    auto be32 = [](const std::string& s, std::size_t at)
    {
        return (static_cast<unsigned char>(s[at]) << 24) |
               (static_cast<unsigned char>(s[at + 1]) << 16) |
               (static_cast<unsigned char>(s[at + 2]) << 8) | static_cast<unsigned char>(s[at + 3]);
    };
    // The client area: the window less its scroll bars.
    EXPECT_LE(be32(visible, 16), 300);
    EXPECT_GT(be32(visible, 16), 250);
    EXPECT_LE(be32(visible, 20), 200);
    EXPECT_GT(be32(visible, 20), 150);
    // More than 800 dots shows the chart picture was not cut to the 300-wide window.
    EXPECT_GT(be32(chart, 16), 800);
}

TEST(HostScript, DirectivesAnswerTheReferenceDialog)
{
    // .answer queues a value for the next dialog and .cancel queues a cancel. With nothing queued,
    // a dialog is cancelled and the run goes on. SetTimer's queued 250 becomes the transition's
    // timer condition checked below.
    const HostRun run = RunHost("GotoXY 0 0\n"
                                "InsertInitStep\n"
                                "InsertTrans\n"
                                "InsertStep\n"
                                "GotoXY 0 2\n"
                                ".answer 7\n"
                                "EnterSelRef\n"
                                "IsSelStep\n"
                                ".expect 7\n"
                                "GotoXY 0 1\n"
                                ".answer 250\n"
                                "SetTimer\n"
                                "GetTransCode 2\n"
                                ".expect GS1.T>t#250ms\n"
                                "GotoXY 0 0\n"
                                ".cancel\n"
                                "EnterSelRef\n"
                                "EnterSelRef\n" // nothing queued: cancelled, the run goes on
                                "IsSelStep\n"
                                ".expect 1\n"
                                ".answer\n");
    // The bare .answer on the last line is a usage error, so the run ends with status 2.
    EXPECT_EQ(run.status, 2u) << run.err; // the last line lacks its value
    EXPECT_TRUE(Contains(run.err, "usage: .answer VALUE")) << run.err;
    // The dialog's report line comes before the echo of the command that opened it.
    EXPECT_TRUE(Contains(run.out, "dialog \"CR8EditSFCDlgRef\" answered 7\nEnterSelRef\nIsSelStep -> 7\n"))
        << run.out;
    EXPECT_TRUE(Contains(run.out, "dialog \"CR8EditSFCDlgRef\" cancelled\n")) << run.out;
    EXPECT_TRUE(Contains(run.out, "dialog \"CR8EditSFCDlgRef\" cancelled (no answer queued)\n")) << run.out;
    // No expectation failed, so the cancelled dialogs left the selection at 1.
    EXPECT_FALSE(Contains(run.err, "expected")) << run.err;
}

// The example charts belong to the example project: a script opens it and
// names the chart's program, as the workbench does.
TEST(HostScript, AScriptOpensTheExampleProjectForItsChart)
{
    const std::string examples = R8_EXAMPLES;
    const HostRun run = RunHost(".project \"" + examples +
                                    "/project\" FillingMixing\n"
                                    "GetProjectID\n"
                                    "GetProgramName\n"
                                    ".expect FillingMixing\n"
                                    ".project \"" +
                                    examples + "/project\" NoSuchProgram\n",
                                " \"" + examples + "/filling-mixing.sfc\"");
    EXPECT_EQ(run.status, 2u) << run.err;
    EXPECT_TRUE(Contains(run.out, "/project -> 1\n")) << run.out;
    EXPECT_TRUE(Contains(run.out, "SetID 50331665\n")) << run.out; // the program's identifier
    EXPECT_FALSE(Contains(run.out, "GetProjectID -> 0\n")) << run.out;
    EXPECT_TRUE(Contains(run.out, "GetProgramName -> FillingMixing\n")) << run.out;
    EXPECT_TRUE(Contains(run.err, ":5: error: no program NoSuchProgram in the project")) << run.err;

    // A backslash in a quoted script string starts an escape, as the \r\n in the first test shows,
    // so the path is given with forward slashes.
    std::string nowhere = TempFolder() + "no-project-here";
    for (char& c : nowhere)
        if (c == '\\')
            c = '/';
    const HostRun missing = RunHost(".project \"" + nowhere + "\" Main\n");
    EXPECT_EQ(missing.status, 2u);
    EXPECT_TRUE(Contains(missing.err, "The folder holds no project.")) << missing.err;
}

TEST(HostScript, APLCopenExportDeclaresTheProjectsVariables)
{
    const std::string examples = R8_EXAMPLES;
    // .project "" drops the project, so the second export lacks the project's variables that the
    // first one declares.
    const HostRun run = RunHost(".project \"" + examples + "/project\" FillingMixing\n"
                                ".export plcopen with-project.xml\n"
                                ".project \"\"\n"
                                ".export plcopen without-project.xml\n",
                                " \"" + examples + "/filling-mixing.sfc\"");
    EXPECT_EQ(run.status, 0u) << run.err;
    const std::string with = ReadFile(run.folder + "with-project.xml");
    for (const char* part : {"<externalVars>", "<variable name=\"bStart\">", "<globalVars>", "<BOOL"})
        EXPECT_TRUE(Contains(with, part)) << part;
    const std::string without = ReadFile(run.folder + "without-project.xml");
    EXPECT_TRUE(Contains(without, "<pou ")) << without;
    EXPECT_FALSE(Contains(without, "<externalVars>"));
    for (const char* written : {"with-project.xml", "without-project.xml"})
        DeleteFileA((run.folder + written).c_str());
    RemoveDirectoryA(run.folder.c_str());
}

TEST(HostScript, ChartsComeInAndGoOutThroughPLCopenAndIECText)
{
    const std::string examples = R8_EXAMPLES;
    const HostRun run = RunHost(".import \"" + examples + "/packaging-cell.xml\"\n"
                                ".expect 2\n"
                                ".chart 3\n"
                                "IsMacro 0 2\n"
                                ".check\n"
                                ".expect 0\n"
                                ".export iec host-test.st\n"
                                ".export plcopen host-test.xml\n"
                                ".import host-test.xml\n"
                                ".expect 1\n"
                                ".import host-test.st\n"
                                ".expect 1\n"
                                ".import missing.xml\n");
    EXPECT_EQ(run.status, 2u) << run.err; // the missing file stops the run
    EXPECT_TRUE(Contains(run.err, ":13: error: cannot read missing.xml")) << run.err;
    EXPECT_TRUE(Contains(run.out, "import: chart 3 is Rinser.Sequence")) << run.out;
    EXPECT_TRUE(Contains(run.out, "import: PackagingCell: GS3: action Valve_Fill with qualifier S "))
        << run.out;
    EXPECT_FALSE(Contains(run.out, "IsMacro 0 2 -> 0")) << run.out;
    EXPECT_TRUE(Contains(run.out, "check: 0 finding(s)")) << run.out;
    EXPECT_TRUE(Contains(run.out, "host-test.xml: 1 chart(s), 0 report line(s)")) << run.out;
    // Read raw, without PlainLineEnds, so the check below shows the exported file itself has a
    // bare LF after ":=".
    const std::string iec = ReadFile(run.folder + "host-test.st");
    EXPECT_TRUE(Contains(iec, "INITIAL_STEP GS1:")) << iec;
    EXPECT_TRUE(Contains(iec, "TRANSITION GT3 FROM GS3 TO GS4 :=\nGS3.T > T#10s;")) << iec;
    EXPECT_TRUE(Contains(ReadFile(run.folder + "host-test.xml"), "<project"));
    for (const char* written : {"host-test.st", "host-test.xml"})
        DeleteFileA((run.folder + written).c_str());
    RemoveDirectoryA(run.folder.c_str());
}

namespace
{

// Reads 4 bytes from at as one big-endian number; the caller must make sure at + 4 is within the
// text. Each byte is widened to 32 unsigned bits before it is shifted.
std::uint32_t BigEndian32(const std::string& s, std::size_t at)
{
    return (std::uint32_t(static_cast<unsigned char>(s[at])) << 24) |
           (std::uint32_t(static_cast<unsigned char>(s[at + 1])) << 16) |
           (std::uint32_t(static_cast<unsigned char>(s[at + 2])) << 8) |
           std::uint32_t(static_cast<unsigned char>(s[at + 3]));
}

// The screen's horizontal logical DPI, against which the folio pictures' pixel size is checked.
int ScreenDpi()
{
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi;
}

// The search restarts one byte after each match, so matches may overlap: "aa" occurs twice in
// "aaa".
int Occurrences(const std::string& text, const std::string& part)
{
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

} // namespace

TEST(HostScript, ThePageLaysOutTheFoliosAndFolioPicturesArePages)
{
    const std::string examples = R8_EXAMPLES;
    // Paper and orientation names are matched without regard to case, as in "a4 PORTRAIT".
    // .picture folios writes one page-X-Y.png for each folio and gives their count. .pdf gives its
    // page count, and .summary pdf writes a single page.
    const HostRun run = RunHost(".page A4\n"
                                "PrintGetNbHorzFolio\n"
                                ".expect 2\n"
                                ".page Letter landscape\n"
                                "PrintGetNbHorzFolio\n"
                                ".expect 1\n"
                                "PrintGetNbVertFolio\n"
                                ".expect 1\n"
                                ".page a4 PORTRAIT\n"
                                ".picture folios page\n"
                                ".expect 2\n"
                                ".pdf pages.pdf\n"
                                ".expect 2\n"
                                ".summary pdf summary.pdf\n"
                                ".expect 1\n",
                                " \"" + examples + "/filling-mixing.sfc\"");
    EXPECT_EQ(run.status, 0u) << run.err;
    EXPECT_TRUE(Contains(run.out,
                         "page A4 portrait: folio 4489 x 6544 dots at 600 dpi, 2 across, 1 down\n"))
        << run.out;
    EXPECT_TRUE(Contains(
        run.out, "page Letter landscape: folio 6128 x 4628 dots at 600 dpi, 1 across, 1 down\n"))
        << run.out;
    EXPECT_TRUE(Contains(run.out, "picture folio 1 0 -> page-1-0.png\n")) << run.out;

    // A folio picture is the whole sheet at the screen's resolution.
    const int dpi = ScreenDpi();
    for (const char* name : {"page-0-0.png", "page-1-0.png"})
    {
        const std::string png = ReadFile(run.folder + name);
        DeleteFileA((run.folder + name).c_str());
        ASSERT_GT(png.size(), 24u) << name;
        EXPECT_EQ(png.substr(1, 3), "PNG");
        // A folio picture is the whole A4 sheet, not the folio: 210 mm at 96 dpi is 210 / 25.4 ×
        // 96 = 793.7 pixels, so 793 or 794 pass, and 297 mm gives 1122.5.
        EXPECT_NEAR(BigEndian32(png, 16), 210.0 / 25.4 * dpi, 1.0) << name;
        EXPECT_NEAR(BigEndian32(png, 20), 297.0 / 25.4 * dpi, 1.0) << name;
    }
    const std::string pdf = ReadFile(run.folder + "pages.pdf");
    const std::string summary = ReadFile(run.folder + "summary.pdf");
    DeleteFileA((run.folder + "pages.pdf").c_str());
    DeleteFileA((run.folder + "summary.pdf").c_str());
    RemoveDirectoryA(run.folder.c_str());
    EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
    // The space after /Page keeps the /Type /Pages entry out of the count.
    EXPECT_EQ(Occurrences(pdf, "/Type /Page "), 2);
    EXPECT_EQ(Occurrences(summary, "/Type /Page "), 1);
}

TEST(HostScript, APrintThatCannotBeMadeIsReportedAndNothingIsLeft)
{
    const std::string examples = R8_EXAMPLES;
    const std::string chart = " \"" + examples + "/filling-mixing.sfc\"";
    struct Case
    {
        const char* script;
        bool withChart;
        DWORD status;
        const char* message;
        const char* leftOver; // a file that must not be there afterwards
    };
    // Status 1 cases are print failures that are reported and counted while the script goes on to
    // echo "after". Status 2 cases are usage errors that stop the run. The cases without a chart
    // leave the host's chart empty.
    const Case cases[] = {
        {".print \"No Such Printer\"\n.echo after\n", true, 1,
         ":1: print: no printer named \"No Such Printer\" (", nullptr},
        {".pdf empty.pdf\n.echo after\n", false, 1, "the chart is empty: nothing to print",
         "empty.pdf"},
        {".summary pdf empty.pdf\n.echo after\n", false, 1, "the chart is empty: nothing to print",
         "empty.pdf"},
        {".pdf no-such-folder/x.pdf\n.echo after\n", true, 1, "cannot create", nullptr},
        {".page A5\n", true, 2, ":1: error: usage: .page A4|Letter [landscape|portrait]", nullptr},
        {".page A4 sideways\n", true, 2, "usage: .page", nullptr},
        {".pdf\n", true, 2, "usage: .print [PRINTER] | .pdf FILE", nullptr},
        {".print a b\n", true, 2, "usage: .print [PRINTER] | .pdf FILE", nullptr},
        {".summary fax x\n", true, 2, "usage: .summary print [PRINTER] | .summary pdf FILE",
         nullptr},
        {".summary\n", true, 2, "usage: .summary", nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.script);
        const HostRun run = RunHost(c.script, c.withChart ? chart : std::string());
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_TRUE(Contains(run.err, c.message)) << run.err;
        if (c.status == 1)
        {
            // Reported, counted, and the script went on.
            EXPECT_TRUE(Contains(run.err, "1 print(s) failed")) << run.err;
            EXPECT_TRUE(Contains(run.out, "print: nothing printed")) << run.out;
            EXPECT_TRUE(Contains(run.out, "after\n")) << run.out;
        }
        if (c.leftOver != nullptr)
        {
            // GetFileAttributesA gives INVALID_FILE_ATTRIBUTES for a file that does not exist, so
            // this checks that a failed PDF is not left behind. The delete after it only tidies up
            // if it was.
            EXPECT_EQ(GetFileAttributesA((run.folder + c.leftOver).c_str()),
                      INVALID_FILE_ATTRIBUTES);
            DeleteFileA((run.folder + c.leftOver).c_str());
        }
        // The folder is removed only when it is empty, so a file left over keeps it.
        RemoveDirectoryA(run.folder.c_str());
    }
}
