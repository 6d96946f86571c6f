// Texts between the UTF-8 of the exchange files and the single-byte code
// page the editor draws and stores its charts in.
#pragma once

#include <string>
#include <string_view>
#include <vector>

enum class R8CodePage
{
    Windows1252, // the editor's default
    Latin1,      // ISO 8859-1
    Utf8,        // charts kept as UTF-8: nothing converted
};

class CR8CodePage
{
public:
    explicit CR8CodePage(R8CodePage page = R8CodePage::Windows1252) : m_page(page) {}

    // "1252", "windows-1252", "latin1", "iso-8859-1", "utf-8" (any case); false
    // for a name we do not know.
    static bool FromName(std::string_view name, R8CodePage& page);

    // UTF-8 to the code page. A character the page cannot hold becomes "?",
    // and so does each byte of a malformed sequence; each such character is
    // added to lost once ("U+6F22").
    std::string FromUtf8(std::string_view text, std::vector<std::string>* lost = nullptr) const;
    // The code page to UTF-8; a byte the page leaves undefined becomes "?"
    // and is added to lost ("byte 0x81").
    std::string ToUtf8(std::string_view text, std::vector<std::string>* lost = nullptr) const;
    // Whether text is well-formed UTF-8.
    static bool IsUtf8(std::string_view text);

private:
    R8CodePage m_page;
};
