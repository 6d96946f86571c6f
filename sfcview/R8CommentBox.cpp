/*
 * Turns a note's text into what the note shows and paints it. SetNoteText tries, in turn, a named
 * ".txt" file, a bitmap, a metafile and an "[ACTIVEX]" description, and otherwise keeps the text
 * itself; each file or picture case drops an earlier object through ForgetObject. The embedded
 * object is made later by CreateEmbeddedObject, which DrawNote calls for an object note that has
 * none yet, and StartLink attaches a runtime link once online settings and an object both exist.
 * DrawNote places and draws the object, or else draws the framed paper with the file text, the
 * picture or the note text.
 */
#include "sfcview/R8CommentBox.h"

#include "frame/R8EditSFCApp.h"
#include "graphics/Y4Factory.h"
#include "sfcview/R8EditSFCCanvas.h"
#include "support/Q2RTLFolders.h"
#include "support/TextCase.h"
#include "support/TextTrim.h"

#include <fstream>

namespace
{

// Names of this length or more are never opened (the paths the workbench
// builds are limited to it).
constexpr std::size_t kMaxName = MAX_PATH;
// A text file shown in a note is read up to this size.
constexpr std::size_t kMaxTextFile = 1 << 20;

// Each tab becomes four spaces with no column alignment: "a\tb" becomes "a    b".
std::string ExpandTabs(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text)
    {
        if (c == '\t')
            out.append(4, ' ');
        else
            out.push_back(c);
    }
    return out;
}

bool HasExtension(const std::string& name, const char* extension)
{
    const std::size_t n = std::char_traits<char>::length(extension);
    // The suffix is compared without regard to case, so "PLAN.TXT" matches ".txt"; a name shorter
    // than the extension never matches.
    return name.size() >= n && r8::EqualsNoCase(std::string_view(name).substr(name.size() - n), extension);
}

bool IsFile(const std::string& name)
{
    const DWORD attributes = GetFileAttributesA(name.c_str());
    // A missing path or a directory is not a file.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// A line end or another control character cannot be part of a file name:
// such a note is text, and no loader needs to be asked.
bool CanBeFileName(const std::string& name)
{
    if (name.empty() || name.size() >= kMaxName)
        return false;
    for (char c : name)
        if (static_cast<unsigned char>(c) < 32)
            return false;
    return true;
}

// The part of an object note after its first "]", left-trimmed.
std::string ObjectDescription(const std::string& text)
{
    // "[ACTIVEX] CREATEACTIVEX Y4METER" yields "CREATEACTIVEX Y4METER"; text without a "]" yields
    // an empty description.
    const std::size_t bracket = text.find(']');
    if (bracket == std::string::npos)
        return std::string();
    return std::string(r8::TrimLeft(std::string_view(text).substr(bracket + 1)));
}

// Restores the text colour of a device context when the scope ends.
class TextColorScope
{
public:
    TextColorScope(HDC dc, COLORREF color) : m_dc(dc), m_old(SetTextColor(dc, color)) {}
    ~TextColorScope() { SetTextColor(m_dc, m_old); }
    TextColorScope(const TextColorScope&) = delete;
    TextColorScope& operator=(const TextColorScope&) = delete;

private:
    HDC m_dc;
    COLORREF m_old;
};

} // namespace

CR8CommentBox::CR8CommentBox(HWND parent) : m_parent(parent) {}

CR8CommentBox::~CR8CommentBox()
{
    m_link.reset();
}

void CR8CommentBox::SetOnline(const CR8NoteOnline* settings)
{
    // New settings always drop the old link; StartLink then makes a new one, or none when the
    // settings are null.
    m_online = settings;
    m_link.reset();
    StartLink();
}

void CR8CommentBox::StartLink()
{
    // The link needs settings, an object and a window, and a link that is already running is never
    // replaced here.
    if (m_online == nullptr || !m_embedded || m_parent == nullptr || m_link)
        return;
    auto link = std::make_unique<CR8EditNoteMW>(m_parent, *m_embedded);
    // A link that fails to start is discarded, and the next call to StartLink tries again.
    if (link->Start(*m_online))
        m_link = std::move(link);
}

void CR8CommentBox::SetNoteText(const std::string& text)
{
    // The previous text is kept so that an unchanged object note keeps its live object instead of
    // having it rebuilt.
    const std::string remembered = m_noteText;
    m_fileText.clear();
    m_bitmap.reset();
    m_metafile.reset();
    m_namesTextFile = false;

    // The first ".txt" test takes the raw text and only accepts an existing file, before any
    // picture loader is tried.
    if (HasExtension(text, ".txt") && CanBeFileName(text) && IsFile(text))
    {
        m_noteText = text;
        m_namesTextFile = true;
        ForgetObject();
        LoadTextFile(text);
        return;
    }
    m_noteText = text;
    LoadBitmapPicture(m_noteText);
    if (m_bitmap)
    {
        ForgetObject();
        return;
    }
    // The metafile is searched through the picture folder and the other places that
    // LoadMetafilePicture tries.
    LoadMetafilePicture(m_pictureFolder, m_noteText);
    if (m_metafile)
    {
        ForgetObject();
        return;
    }
    m_noteText = ExpandTabs(m_noteText);
    // Here a ".txt" name is claimed even when it is not an existing file. LoadTextFile may still
    // find it under m_folder; otherwise the note shows nothing.
    if (HasExtension(m_noteText, ".txt"))
    {
        m_namesTextFile = true;
        ForgetObject();
        LoadTextFile(m_noteText);
        return;
    }
    // The comparison is made after tab expansion, so a remembered text that had tabs counts as
    // changed.
    if (m_noteText == remembered)
        return; // an embedded object stays alive
    m_classLine = "???";
    m_previousClassLine = "???";
    DestroyEmbeddedObject();
    // Only the first nine characters are compared, in upper case, so "[activex]" also marks an
    // object note.
    m_object = r8::ToUpperAscii(std::string_view(m_noteText).substr(0, 9)) == "[ACTIVEX]" ? 1 : 0;
    if (m_object != 0)
        CreateEmbeddedObject(ObjectDescription(m_noteText));
}

void CR8CommentBox::SetPlainText(const std::string& text)
{
    m_fileText.clear();
    m_bitmap.reset();
    m_metafile.reset();
    m_namesTextFile = false;
    ForgetObject();
    m_noteText = ExpandTabs(text);
}

void CR8CommentBox::ForgetObject()
{
    // Nothing is reset when there is neither an object flag nor an object.
    if (m_object == 0 && !m_embedded)
        return;
    m_classLine = "???";
    m_previousClassLine = "???";
    DestroyEmbeddedObject();
    m_object = 0;
}

void CR8CommentBox::LoadTextFile(const std::string& name)
{
    if (name.empty() || name.size() >= kMaxName)
        return;
    std::ifstream in(name, std::ios::binary);
    // A name that does not open as given is tried again under m_folder, as long as the joined path
    // stays under kMaxName.
    if (!in && !m_folder.empty() && m_folder.size() + name.size() < kMaxName)
        in.open(m_folder + name, std::ios::binary);
    if (!in)
        return;
    std::string line;
    // The limit is checked before each line, so the last line read may carry the text past 1 MiB.
    // A '\r' is stripped and "\r\n" appended, so files with LF and CRLF line ends read alike.
    while (m_fileText.size() < kMaxTextFile && std::getline(in, line))
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        m_fileText += ExpandTabs(line);
        m_fileText += "\r\n";
    }
}

void CR8CommentBox::LoadBitmapPicture(const std::string& name)
{
    if (!CanBeFileName(name))
        return;
    // Only files are asked about: the loaders take milliseconds to refuse a
    // name, and a chart loads every note's text again on each undo step.
    CQ2GDIWrapApi& gdi = ModuleGDI();
    // A name is handed to the loader only when it is an existing file, first as given and then
    // under m_folder.
    if (IsFile(name))
        m_bitmap.reset(gdi.LoadBitmap(name.c_str()));
    if (!m_bitmap && !m_folder.empty() && m_folder.size() + name.size() < kMaxName &&
        IsFile(m_folder + name))
        m_bitmap.reset(gdi.LoadBitmap((m_folder + name).c_str()));
}

bool CR8CommentBox::TryMetafile(const std::string& path)
{
    if (path.size() >= kMaxName)
        return false;
    // A failed load leaves the handle empty, and the search goes on to the next path.
    m_metafile.reset(GetEnhMetaFileA(path.c_str()));
    return static_cast<bool>(m_metafile);
}

void CR8CommentBox::LoadMetafilePicture(const std::string& folder, const std::string& name)
{
    if (!CanBeFileName(name) || !(HasExtension(name, ".emf") || HasExtension(name, ".wmf")))
        return;
    // Paths are tried in this order: the picture folder, its BITMAP subfolder, the data folder's
    // BITMAP, the root of drive C, and the bare name.
    if (TryMetafile(folder + "\\" + name) || TryMetafile(folder + "\\BITMAP\\" + name) ||
        TryMetafile(r8::GetDataFolder() + "BITMAP\\" + name) || TryMetafile("c:\\" + name) ||
        TryMetafile(name))
        return;
    // "BITMAP\name" not found anywhere: the name without that folder.
    if (r8::ToUpperAscii(std::string_view(name).substr(0, 6)) == "BITMAP")
    {
        // The six letters and any backslashes after them are skipped: "BITMAP\\pump.emf" is
        // retried as "pump.emf". Each retry is shorter and must still have the extension, so the
        // recursion ends.
        std::size_t rest = 6;
        while (rest < name.size() && name[rest] == '\\')
            ++rest;
        LoadMetafilePicture(folder, name.substr(rest));
    }
}

void CR8CommentBox::CreateEmbeddedObject(const std::string& description)
{
    if (m_parent == nullptr)
        return;
    // The class line is the description up to its first CR or LF; the whole description when there
    // is none.
    const std::size_t lineEnd = description.find_first_of("\r\n");
    m_previousClassLine = m_classLine;
    m_classLine = r8::ToUpperAscii(std::string_view(description).substr(0, lineEnd));
    static constexpr std::string_view kCreate = "CREATEACTIVEX";
    const std::size_t at = m_classLine.find(kCreate);
    if (at == std::string::npos)
        return;
    // The keyword is cut out and the rest trimmed: "CREATEACTIVEX Y4METER" gives the type
    // "Y4METER". A class line without the keyword makes no object.
    const std::string type(
        r8::Trim(m_classLine.substr(0, at) + m_classLine.substr(at + kCreate.size())));
    std::unique_ptr<CY4Object> object = y4::CreateObject(type);
    object->SetNotifyMessages(1824, 1924);
    // The property text is everything from the first line end on, trimmed.
    const std::string properties =
        lineEnd == std::string::npos ? std::string() : std::string(r8::Trim(std::string_view(description).substr(lineEnd)));
    object->SetDrawingResources(&ModuleGDI());
    object->BeginSetup();
    // The window starts empty; DrawNote gives it its rectangle at each paint.
    object->Create(m_parent, WS_CHILD | WS_CLIPSIBLINGS, RECT{0, 0, 0, 0}, -1);
    object->SetOwner(TRUE);
    object->SetPictureFolder(m_pictureFolder);
    object->SetStatusText("?/?");
    if (m_value != 0)
        object->SetValue(m_value);
    object->SetProperties(properties, CY4Properties::kReplace);
    object->ExecuteCommand(m_enabled != 0 ? "ENABLE" : "DISABLE");
    // EndSetup follows only when m_live is 0; otherwise the object is left in setup.
    if (m_live == 0)
        object->EndSetup();
    m_embedded = std::move(object);
    // The link is started after the object is stored, because StartLink requires the object.
    StartLink();
}

void CR8CommentBox::DestroyEmbeddedObject()
{
    // The link goes before the object it feeds.
    m_link.reset();
    m_embedded.reset();
}

void CR8CommentBox::ReloadPictures()
{
    // Only the kinds of picture the note had are reloaded from disk, so a bitmap note loads its
    // bitmap again and tries no metafile.
    const bool hadBitmap = static_cast<bool>(m_bitmap);
    const bool hadMetafile = static_cast<bool>(m_metafile);
    m_bitmap.reset();
    m_metafile.reset();
    if (hadBitmap)
        LoadBitmapPicture(m_noteText);
    if (hadMetafile)
        LoadMetafilePicture(m_pictureFolder, m_noteText);
}

void CR8CommentBox::DrawNote(HDC dc, const RECT& rect, BOOL highlight, BOOL overrideColor,
                             CQ2GDIWrapApi& gdi, bool placeWindow)
{
    // An empty or inverted rectangle paints nothing.
    if (dc == nullptr || rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    // An object note gets its object at the first paint that finds none.
    if (m_object != 0 && !m_embedded)
        CreateEmbeddedObject(ObjectDescription(m_noteText));
    if (m_embedded)
    {
        // Each paint sets the object's rectangle inside a setup bracket and then draws it, so a
        // moved note takes its object along.
        m_embedded->BeginSetup();
        m_embedded->SetRect(rect);
        if (placeWindow)
            m_embedded->MoveObjectWindow(rect, TRUE);
        if (m_live == 0)
            m_embedded->EndSetup();
        m_embedded->Draw(dc, rect, gdi);
        return;
    }
    // An object note waits for a window to make its object in.
    if (m_object != 0 && m_parent == nullptr)
        return;

    COLORREF color = RGB(0, 0, 0);
    if (!overrideColor)
        color = gdi.GetColor(highlight ? 127 : 9);
    HPEN pen = gdi.LoadPen(color, 1, 0);
    if (pen == nullptr)
        pen = static_cast<HPEN>(GetStockObject(BLACK_PEN));
    CY4Selected selectedPen(dc, pen);
    TextColorScope textColor(dc, color);
    CR8EditSFCCanvas canvas(dc, gdi, overrideColor != FALSE);

    // The frame needs at least 4 by 4 pixels: one pixel of outline and one of edge on each side.
    if (m_frame != 0 && !HasPicture() && rect.right - rect.left >= 4 && rect.bottom - rect.top >= 4)
    {
        // The raised look: a light outer edge at the top left, a darker inner
        // edge at the bottom right, the outline in the note colour.
        const bool plain = highlight || overrideColor;
        // Highlighted and black-and-white notes draw both edges in the plain note colour.
        const COLORREF light = plain ? color : gdi.LightenColor(color, 0.6);
        const COLORREF dark = plain ? color : gdi.LightenColor(color, 0.8);
        canvas.Frame(rect, color);
        RECT inner = rect;
        InflateRect(&inner, -1, -1);
        canvas.HLine(inner.left, inner.right - 1, inner.top, light);
        canvas.VLine(inner.left, inner.top, inner.bottom - 1, light);
        canvas.HLine(inner.left, inner.right, inner.bottom - 1, dark);
        canvas.VLine(inner.right - 1, inner.top, inner.bottom, dark);
        RECT paper = rect;
        InflateRect(&paper, -2, -2);
        // Inside the 2-pixel border the paper is painted white.
        canvas.Fill(paper, RGB(255, 255, 255));
    }

    RECT box = rect;
    // The content sits 3 pixels in from the left and right and 2 from the top and bottom; a note
    // too small for that shows no content.
    InflateRect(&box, -3, -2);
    if (box.right <= box.left || box.bottom <= box.top)
        return;
    constexpr UINT kFormat = DT_WORDBREAK | DT_NOPREFIX | DT_EDITCONTROL;
    HFONT font = static_cast<HFONT>(GetCurrentObject(dc, OBJ_FONT));
    // File text comes first, then a metafile, then a bitmap, and last the note text, which a note
    // naming a ".txt" file never shows.
    if (m_fileText.empty())
    {
        if (m_metafile)
            PlayEnhMetaFile(dc, m_metafile.get(), &box);
        else if (m_bitmap)
        {
            BITMAP info = {};
            CY4MemoryDCHandle memory(CreateCompatibleDC(dc));
            if (memory && GetObjectA(m_bitmap.get(), sizeof info, &info) != 0)
            {
                CY4Selected selected(memory.get(), m_bitmap.get());
                SetStretchBltMode(dc, COLORONCOLOR);
                // The whole bitmap is stretched to the box, so its aspect follows the note and not
                // the picture.
                StretchBlt(dc, box.left, box.top, box.right - box.left, box.bottom - box.top,
                           memory.get(), 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
            }
        }
        else if (!m_namesTextFile)
            canvas.Text(box, m_noteText, kFormat, color, font);
    }
    else
        canvas.Text(box, m_fileText, kFormat, color, font);
}
