// The comment box of a note: it interprets the note text whenever it changes
// and paints the result into the note's rectangle. A note shows, in this
// order of preference, the content of a ".txt" file it names, a bitmap or an
// enhanced metafile it names, a graphic object it describes, or its own text.
//
// An object note begins with "[ACTIVEX]"; after the "]" comes the class line
// "CREATEACTIVEX <type>" and, on the following lines, the object's property
// text (see graphics/Y4Properties.h):
//
//   [ACTIVEX]
//   CREATEACTIVEX Y4METER
//   MIN=0 MAX=100 VALUE=42 LABEL="Level" UNIT=%
//
// The object is a hidden child window of the editor window, made at the
// first paint and kept while the text stays the same. While the chart is
// online, an object that names variables follows the controller through a
// runtime client of the note's own (see online/R8EditNoteMW.h); a new text,
// going offline or the box's end releases it.
#pragma once

#include "chart/R8NoteBox.h"
#include "win32/Y4Handle.h"
#include "graphics/Y4Object.h"
#include "online/R8EditNoteMW.h"
#include "support/Q2RTLDiagCommInfo.h"

#include <functional>
#include <memory>
#include <string>

class CQ2GDIWrapApi;

class CR8CommentBox : public CQ2RTLDiagCommInfo, public CR8NoteBox
{
public:
    // The parent is the editor window the embedded object lives in; without
    // one no object is made.
    explicit CR8CommentBox(HWND parent = nullptr);
    ~CR8CommentBox() override;
    CR8CommentBox(const CR8CommentBox&) = delete;
    CR8CommentBox& operator=(const CR8CommentBox&) = delete;

    // The note text with trailing white space removed.
    void SetNoteText(const std::string& text) override;
    void Reload() override { ReloadPictures(); }
    // Editing the note is the chart window's: it lays an edit over the note.
    int Edit() override { return m_editRequest ? m_editRequest() : 0; }
    void SetEditRequest(std::function<int()> request) { m_editRequest = std::move(request); }
    // Shows the text as it is, naming nothing (a note that has no box of
    // its own is drawn through one of these).
    void SetPlainText(const std::string& text);

    // Paints the note into the rectangle with the device context's font.
    // highlight takes the highlight colour; overrideColor draws in black (the
    // black-and-white targets). placeWindow moves the object's window onto
    // the rectangle, which is right only when the rectangle is in the editor
    // window's own coordinates (not for off-screen pictures).
    void DrawNote(HDC dc, const RECT& rect, BOOL highlight, BOOL overrideColor, CQ2GDIWrapApi& gdi,
                  bool placeWindow = true);
    // Loads again the bitmap and the metafile that are loaded.
    void ReloadPictures();

    bool HasPicture() const { return m_bitmap || m_metafile; }
    bool IsObjectNote() const { return m_object != 0; }

    void SetParentWindow(HWND parent) { m_parent = parent; }
    void SetPictureFolder(const std::string& folder) { m_pictureFolder = folder; }
    void SetFrame(DWORD frame) { m_frame = frame; }
    // Online: the chart's settings, which must outlive the box or be taken
    // back with null (offline).
    void SetOnline(const CR8NoteOnline* settings);
    // The note's runtime client while its object follows the controller.
    CR8EditNoteMW* GetLiveLink() const { return m_link.get(); }

    const std::string& GetNoteText() const { return m_noteText; }
    const std::string& GetFileText() const { return m_fileText; }
    const std::string& GetClassLine() const { return m_classLine; }
    CY4Object* GetEmbeddedObject() const { return m_embedded.get(); }
    HBITMAP GetBitmap() const { return m_bitmap.get(); }
    HENHMETAFILE GetMetafile() const { return m_metafile.get(); }

private:
    void LoadTextFile(const std::string& name);
    void LoadBitmapPicture(const std::string& name);
    void LoadMetafilePicture(const std::string& folder, const std::string& name);
    bool TryMetafile(const std::string& path);
    void CreateEmbeddedObject(const std::string& description);
    void DestroyEmbeddedObject();
    // The note now shows a text file or a picture: an object it described
    // before goes.
    void ForgetObject();
    void StartLink();

    CY4BitmapHandle m_bitmap;
    CY4MetafileHandle m_metafile;
    std::string m_fileText;
    std::string m_noteText;
    std::string m_pictureFolder;
    DWORD m_frame = 1;
    DWORD m_object = 0;
    HWND m_parent = nullptr;
    std::unique_ptr<CY4Object> m_embedded;
    const CR8NoteOnline* m_online = nullptr;
    std::unique_ptr<CR8EditNoteMW> m_link; // goes before the object it feeds
    std::string m_classLine = "???";
    std::string m_previousClassLine = "???";
    WORD m_value = 0;
    DWORD m_enabled = 0;
    DWORD m_live = 0;
    // The note names a ".txt" file: it shows that file's lines, and nothing
    // when there is no such file.
    bool m_namesTextFile = false;
    std::function<int()> m_editRequest;
};
