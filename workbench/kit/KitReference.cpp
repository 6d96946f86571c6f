/*
 * Builds the HTML command reference as a set of pages keyed by relative path: a stylesheet, an
 * index of the named commands, a page of host notifications and private messages, and one page per
 * named command under commands/. Each command page joins the table row, the signature from
 * SignatureOf and the description from FindDescription. A command without a description instead
 * shows the base's default answer from DefaultAnswer. Command pages pass "../" as their root so
 * the stylesheet and index links resolve one directory up.
 */
#include "workbench/kit/KitReference.h"

#include "commands/CommandFormatter.h"
#include "commands/CommandTable.h"
#include "workbench/kit/KitDescriptions.h"
#include "workbench/kit/KitHeader.h"

namespace r8
{

namespace
{

constexpr const char* kStyle = R"(body { font-family: sans-serif; margin: 2em auto; max-width: 60em; color: #222; }
h1 { font-size: 1.6em; } h2 { font-size: 1.2em; margin-top: 1.5em; }
table { border-collapse: collapse; width: 100%; }
th, td { text-align: left; padding: 0.2em 0.6em; border-bottom: 1px solid #ddd; vertical-align: top; }
th { background: #eef2f7; }
code, pre { font-family: monospace; background: #f5f5f5; }
pre { padding: 0.6em; overflow-x: auto; }
.base { color: #777; }
nav { margin-bottom: 1em; }
)";

// root is a relative prefix put before style.css and is not escaped: "" for top-level pages, "../"
// for pages under commands/.
std::string Head(const std::string& title, const std::string& root)
{
    return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + HtmlEscape(title) +
           "</title>\n<link rel=\"stylesheet\" href=\"" + root + "style.css\">\n</head>\n<body>\n";
}

std::string ReturnTypeOf(const CommandRow& row)
{
    // A null or empty return type prints as void, so a row whose returnType is "" reads "returns
    // void".
    return row.returnType != nullptr && row.returnType[0] != '\0' ? row.returnType : "void";
}

std::string Prototype(const CommandSignature& sig)
{
    // For example, an empty return type, name "Foo" and params {"int x", "int y"} give "void
    // Foo(int x, int y)".
    std::string p = (sig.returnType.empty() ? std::string("void") : sig.returnType) + " " + sig.name + "(";
    for (size_t i = 0; i < sig.params.size(); ++i)
        p += (i > 0 ? ", " : "") + sig.params[i];
    return p + ")";
}

std::string NotificationText(const char* codes)
{
    // Descriptions use "" for "posts nothing"; this and null both read "none" on the page.
    if (codes == nullptr || codes[0] == '\0')
        return "none";
    return codes;
}

std::string CommandPage(const CommandRow& row, const std::string& version)
{
    const CommandSignature sig = SignatureOf(row);
    const CommandDescription* d = FindDescription(row.name);
    std::string p = Head(std::string(row.name) + " - R8EditSFC commands", "../");
    p += "<nav><a href=\"../index.html\">All commands</a> &middot; <a href=\"../host.html\">Notifications and messages</a></nav>\n";
    p += "<h1>" + HtmlEscape(row.name) + "</h1>\n";
    p += "<p>Identifier " + std::to_string(row.id) + " (<code>" + HtmlEscape(CommandEnumerator(row.name)) +
         "</code>), returns <code>" + HtmlEscape(ReturnTypeOf(row)) + "</code>.</p>\n";
    p += "<pre>" + HtmlEscape(Prototype(sig)) + "</pre>\n";
    // A described command gets its text and notification list. Any other command gets a grey
    // paragraph built from the base's default answer.
    if (d != nullptr)
        p += "<p>" + HtmlEscape(d->text) + "</p>\n<p>Notifications: " + HtmlEscape(NotificationText(d->notifications)) + "</p>\n";
    else
        p += "<p class=\"base\">The chart editor leaves this command to the editor base: it answers " +
             HtmlEscape(DefaultAnswer(row)) + " and does nothing else.</p>\n";
    if (!sig.params.empty())
    {
        p += "<h2>Arguments</h2>\n<table>\n<tr><th>argv</th><th>type</th><th>name</th><th>default in the wrappers</th></tr>\n";
        // Rows are numbered from 1 because argv[0] carries the command name, so parameter i
        // travels in argv[i + 1].
        for (size_t i = 0; i < sig.params.size(); ++i)
        {
            const ParamParts parts = SplitParam(sig.params[i]);
            p += "<tr><td>" + std::to_string(i + 1) + "</td><td><code>" + HtmlEscape(parts.type) + "</code></td><td>" +
                 HtmlEscape(parts.name) + "</td><td>" + HtmlEscape(parts.defaultValue) + "</td></tr>\n";
        }
        p += "</table>\n<p>Every argument travels as text; a missing one is passed as a null pointer.</p>\n";
    }
    p += "<h2>Wrappers</h2>\n";
    // Each style gets a fresh string because AppendCommandEntry appends to what it is given.
    for (unsigned style : {kStyleCpp, kStyleCSharp, kStyleXml})
    {
        std::string entry;
        AppendCommandEntry(entry, style, sig);
        p += "<pre>" + HtmlEscape(entry) + "</pre>\n";
    }
    p += "<p class=\"base\">R8EditSFC " + HtmlEscape(version) + "</p>\n</body>\n</html>\n";
    return p;
}

std::string IndexPage(const std::string& version)
{
    std::string p = Head("R8EditSFC commands", "");
    p += "<h1>R8EditSFC " + HtmlEscape(version) + ": commands</h1>\n";
    p += "<p>A workbench drives each chart editor window with <code>Q2ExecuteCommand(hWnd, argc, argv)</code>: "
         "argv[0] names the command (in any case), the arguments follow as text. "
         "See also <a href=\"host.html\">notifications and messages</a>. "
         "Commands in grey are left to the editor base and answer their default.</p>\n";
    p += "<table>\n<tr><th>id</th><th>command</th><th>returns</th><th>what it does</th></tr>\n";
    for (const CommandRow& row : CommandRows())
    {
        // Rows without a name are skipped here and in BuildReference alike, so every index link
        // has a page of its own.
        if (row.name == nullptr)
            continue;
        const CommandDescription* d = FindDescription(row.name);
        // Undescribed commands get the "base" class, which the stylesheet greys, and their last
        // cell reads "default: " and the base's answer.
        p += std::string("<tr") + (d == nullptr ? " class=\"base\"" : "") + "><td>" + std::to_string(row.id) +
             "</td><td><a href=\"" + CommandPageName(row.name) + "\">" + HtmlEscape(row.name) + "</a></td><td><code>" +
             HtmlEscape(ReturnTypeOf(row)) + "</code></td><td>" +
             HtmlEscape(d != nullptr ? d->text : "default: " + DefaultAnswer(row)) + "</td></tr>\n";
    }
    p += "</table>\n</body>\n</html>\n";
    return p;
}

std::string HostPage()
{
    std::string p = Head("R8EditSFC notifications and messages", "");
    p += "<nav><a href=\"index.html\">All commands</a></nav>\n<h1>Notifications and messages</h1>\n";
    p += "<h2>Notifications</h2>\n<p>Posted to the parent window as <code>WM_COMMAND</code>: the code in the high word "
         "of wParam, the editor's control identifier in the low word, the editor window in lParam.</p>\n";
    p += "<table>\n<tr><th>code</th><th>name in R8EditSFC.h</th><th>when</th></tr>\n";
    int n = 0;
    const HostConstant* notes = HostNotifications(n);
    for (int i = 0; i < n; ++i)
        p += "<tr><td>" + std::to_string(notes[i].value) + "</td><td><code>" + notes[i].name + "</code></td><td>" +
             HtmlEscape(notes[i].meaning) + "</td></tr>\n";
    // The names in both tables go into the markup unescaped; only the meanings pass through
    // HtmlEscape.
    p += "</table>\n<h2>Private messages</h2>\n<table>\n<tr><th>message</th><th>name in R8EditSFC.h</th><th>action</th></tr>\n";
    const HostConstant* msgs = HostMessages(n);
    for (int i = 0; i < n; ++i)
        p += "<tr><td>WM_USER + " + std::to_string(msgs[i].value) + "</td><td><code>" + msgs[i].name + "</code></td><td>" +
             HtmlEscape(msgs[i].meaning) + "</td></tr>\n";
    p += "</table>\n</body>\n</html>\n";
    return p;
}

} // namespace

// Replaces &, <, > and the double quote with entities and copies every other byte unchanged,
// including single quotes and non-ASCII bytes; reserve covers only the unescaped length.
std::string HtmlEscape(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text)
    {
        switch (c)
        {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string CommandPageName(const char* name)
{
    // The name keeps its case, so "Undo" becomes "commands/Undo.html". The same string serves as
    // the page key in BuildReference and as the link in the index.
    return std::string("commands/") + (name != nullptr ? name : "") + ".html";
}

ReferencePages BuildReference(const std::string& version)
{
    // The keys are paths relative to the reference directory, and KitGen writes each page under
    // that directory.
    ReferencePages pages;
    pages["style.css"] = kStyle;
    pages["index.html"] = IndexPage(version);
    pages["host.html"] = HostPage();
    for (const CommandRow& row : CommandRows())
        if (row.name != nullptr)
            pages[CommandPageName(row.name)] = CommandPage(row, version);
    return pages;
}

} // namespace r8
