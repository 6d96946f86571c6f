/*
 * Reads chart text line by line, either from a disk file loaded whole into a buffer or from text
 * in the caller's memory, and writes either through a FILE stream or by appending to a caller's
 * string. Every Open function calls Close first, which resets the position, buffer, block list and
 * write-failure flag, so the object is in one mode at a time. Lines read come back as string_views
 * into m_text, so they stay valid only until the next Close or Open. A failed disk write is
 * remembered in m_writeFailed and reported once, by Close.
 */
#include "chart/R8EditSFCFile.h"

#include "chart/R8SFCText.h"

#include <cerrno>
#include <charconv>
#include <cstring>

CR8EditSFCFile::~CR8EditSFCFile()
{
    Close();
}

bool CR8EditSFCFile::OpenRead(const std::string& path)
{
    Close();
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
    {
        m_openError = errno;
        return false;
    }
    m_openError = 0;
    char chunk[65536];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        m_buffer.append(chunk, got);
    std::fclose(file);
    // m_text is set only after the loop because each append may reallocate m_buffer, and a view
    // taken earlier would then point at freed memory.
    m_text = m_buffer;
    m_mode = Mode::ReadDisk;
    return true;
}

namespace
{

// The index of the first CR or LF in p[0..n), or n. Chart lines are short, so
// one pass testing eight bytes at a time beats a library search per kind of
// line end: a word holds a CR or LF byte exactly when the test below is
// nonzero for it.
std::size_t LineEnd(const char* p, std::size_t n)
{
    constexpr std::uint64_t ones = 0x0101010101010101ull;
    constexpr std::uint64_t highs = 0x8080808080808080ull;
    std::size_t i = 0;
    // The word loop only skips words known to hold no CR or LF. The byte loop then finds the exact
    // position inside the word that stopped it, or in a tail shorter than eight bytes.
    for (; i + 8 <= n; i += 8)
    {
        std::uint64_t word;
        std::memcpy(&word, p + i, sizeof word);
        const std::uint64_t lf = word ^ (ones * '\n');
        const std::uint64_t cr = word ^ (ones * '\r');
        if ((((lf - ones) & ~lf) | ((cr - ones) & ~cr)) & highs)
            break;
    }
    while (i < n && p[i] != '\n' && p[i] != '\r')
        ++i;
    return i;
}

} // namespace

bool CR8EditSFCFile::OpenReadText(std::string_view text)
{
    Close();
    // find answers npos when there is no NUL, and substr(0, npos) keeps the whole text.
    m_text = text.substr(0, text.find('\0'));
    m_openError = 0;
    m_mode = Mode::ReadText;
    return true;
}

bool CR8EditSFCFile::OpenWrite(const std::string& path)
{
    Close();
    m_file = std::fopen(path.c_str(), "wb");
    if (!m_file)
    {
        m_openError = errno;
        return false;
    }
    m_openError = 0;
    m_mode = Mode::WriteDisk;
    return true;
}

bool CR8EditSFCFile::OpenWriteString(std::string& out)
{
    Close();
    m_out = &out;
    m_openError = 0;
    m_mode = Mode::WriteString;
    return true;
}

bool CR8EditSFCFile::Close()
{
    bool ok = true;
    if (m_file)
    {
        // A failed flush or close, or an fwrite that failed earlier, makes Close answer false.
        // Modes without a file always answer true.
        if (std::fflush(m_file) != 0 || std::ferror(m_file))
            m_writeFailed = true;
        if (std::fclose(m_file) != 0)
            m_writeFailed = true;
        m_file = nullptr;
        // ok is taken here because m_writeFailed is cleared below, so that the next mode starts
        // without a failure.
        ok = !m_writeFailed;
    }
    m_mode = Mode::None;
    m_buffer.clear();
    m_text = {};
    m_pos = 0;
    m_block.clear();
    m_out = nullptr;
    m_writeFailed = false;
    return ok;
}

bool CR8EditSFCFile::ReadLine(std::string& line)
{
    std::string_view view;
    const bool read = ReadLine(view);
    line.assign(view);
    return read;
}

bool CR8EditSFCFile::ReadLine(std::string_view& line)
{
    line = {};
    const std::size_t size = m_text.size();
    if (m_pos >= size)
        return false;
    const char* text = m_text.data();
    if (m_mode == Mode::ReadText)
    {
        // The line ends at its first CR or LF.
        const std::size_t end = m_pos + LineEnd(text + m_pos, size - m_pos);
        line = std::string_view(text + m_pos, end - m_pos);
        std::size_t next = end;
        // Example: "a\n\rb" reads as "a", then an empty line at the CR, then "b". "a\r\nb" reads
        // as "a" and "b".
        if (next < size && text[next] == '\r')
            ++next;
        if (next < size && text[next] == '\n')
            ++next;
        m_pos = next;
        return true;
    }
    if (m_mode != Mode::ReadDisk)
        return false;
    std::string_view rest = m_text.substr(m_pos);
    std::size_t lf = rest.find('\n');
    std::string_view raw = rest.substr(0, lf);
    // Without an LF the rest is the last line. A final LF moves the position to the end, so it
    // adds no empty line.
    m_pos = lf == std::string_view::npos ? size : m_pos + lf + 1;
    // The line as a C string would hold it, cut at its first CR.
    std::size_t cut = 0;
    // Example: "ab\rc\n" gives "ab". A NUL cuts the line the same way.
    while (cut < raw.size() && raw[cut] != '\r' && raw[cut] != '\0')
        ++cut;
    line = raw.substr(0, cut);
    return true;
}

void CR8EditSFCFile::WriteDisk(std::string_view bytes)
{
    // After the first failed write, later bytes are skipped. In any mode other than WriteDisk,
    // bytes reaching here are dropped.
    if (m_mode == Mode::WriteDisk && !m_writeFailed && !bytes.empty())
    {
        if (std::fwrite(bytes.data(), 1, bytes.size(), m_file) != bytes.size())
            m_writeFailed = true;
    }
}

void CR8EditSFCFile::WriteNumber(std::uint32_t value)
{
    char digits[16];
    // 16 bytes hold the ten digits of any uint32, so to_chars cannot run out of room.
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    Write(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

void CR8EditSFCFile::WriteLine(std::string_view text)
{
    Write(text);
    const std::size_t n = text.size();
    // Example: "x\r\n" is written unchanged, while "x\r" gets CR LF added and becomes "x\r\r\n".
    if (!(n >= 2 && text[n - 2] == '\r' && text[n - 1] == '\n'))
        EndLine();
}

void CR8EditSFCFile::ReadUntil(std::string_view prefix, std::string& text)
{
    text.clear();
    const std::vector<std::string_view>& lines = ReadLinesUntil(prefix);
    // The length is summed first so that reserve makes the one allocation the text needs.
    std::size_t size = 0;
    for (std::string_view line : lines)
        size += line.size() + 2;
    text.reserve(size);
    for (std::string_view line : lines)
    {
        text += line;
        text += "\r\n";
    }
}

const std::vector<std::string_view>& CR8EditSFCFile::ReadLinesUntil(std::string_view prefix)
{
    m_block.clear();
    std::string_view line;
    while (ReadLine(line))
    {
        if (r8sfc::StartsWithNoCase(line, prefix))
            break;
        m_block.push_back(line);
    }
    return m_block;
}
