// Line reader and writer for chart texts. One object works in one of four
// modes at a time: reading a disk file, reading a text in memory, writing a
// disk file, appending to a string. Opening a mode closes the previous one.
#pragma once

#include <charconv>
#include <cstdint>
#include <cstring>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

class CR8EditSFCFile
{
public:
    CR8EditSFCFile() = default;
    CR8EditSFCFile(const CR8EditSFCFile&) = delete;
    CR8EditSFCFile& operator=(const CR8EditSFCFile&) = delete;
    ~CR8EditSFCFile();

    // Disk file, read in binary: a line ends at LF and is then cut at its
    // first CR, so CR alone does not end a line.
    bool OpenRead(const std::string& path);
    // Text in memory, read up to its first NUL: CR LF, LF and CR each end a
    // line (LF CR ends two). The text is read where it is, so it must outlive
    // the reading (as a string written to must outlive the writing).
    bool OpenReadText(std::string_view text);
    // Disk file, created or truncated, written in binary.
    bool OpenWrite(const std::string& path);
    // Appends to out, which must outlive the writing.
    bool OpenWriteString(std::string& out);
    // Closes the current mode; false when a disk write failed at any point.
    bool Close();

    // False at the end of the text.
    bool ReadLine(std::string& line);
    // The same without a copy: the line where it stands in the text being
    // read, valid until the file is closed or opened again.
    bool ReadLine(std::string_view& line);
    // The text, then CR LF unless the text already ends with CR LF.
    void WriteLine(std::string_view text);
    // A line written in pieces, without building it first: bytes as they
    // are, a number in decimal (as unsigned), then EndLine's CR LF.
    void Write(std::string_view bytes)
    {
        // Appending to a string is the common case (saving to memory, undo
        // snapshots) and is done in place; the disk goes the long way.
        if (m_mode == Mode::WriteString)
            m_out->append(bytes.data(), bytes.size());
        else
            WriteDisk(bytes);
    }
    void Write(char byte)
    {
        if (m_mode == Mode::WriteString)
            m_out->push_back(byte);
        else
            WriteDisk(std::string_view(&byte, 1));
    }
    void WriteNumber(std::uint32_t value);
    void EndLine() { Write(std::string_view("\r\n", 2)); }
    // Empties text, then appends every line, each with CR LF, up to the end or
    // a line beginning with prefix (without regard to case).
    void ReadUntil(std::string_view prefix, std::string& text);
    // Reads the lines up to the end or a line beginning with prefix (without
    // regard to case; that line is read but not kept) and answers them where
    // they stand in the text. The list is the file's own, reused from call to
    // call, so a code block is read without a copy per line; it is valid
    // until the next call, and its lines as ReadLine's are.
    const std::vector<std::string_view>& ReadLinesUntil(std::string_view prefix);

    // errno of the last failed open, 0 after a successful one.
    int GetOpenError() const { return m_openError; }

private:
    void WriteDisk(std::string_view bytes);

    enum class Mode
    {
        None,
        ReadDisk,
        ReadText,
        WriteDisk,
        WriteString
    };

    Mode m_mode = Mode::None;
    std::string m_buffer;     // a disk file's text
    std::string_view m_text;  // the text being read: m_buffer, or the caller's
    std::size_t m_pos = 0;
    std::vector<std::string_view> m_block; // ReadLinesUntil's answer
    std::FILE* m_file = nullptr;
    std::string* m_out = nullptr;
    bool m_writeFailed = false;
    int m_openError = 0;
};

// A line of short pieces (names, numbers, punctuation) put together on the
// stack and handed to the file in one write when it ends: one append per line
// rather than one per piece. A piece that does not fit goes on its own.
class CR8EditSFCLine
{
public:
    explicit CR8EditSFCLine(CR8EditSFCFile& file) : m_file(file) {}
    CR8EditSFCLine(const CR8EditSFCLine&) = delete;
    CR8EditSFCLine& operator=(const CR8EditSFCLine&) = delete;

    CR8EditSFCLine& operator<<(std::string_view text)
    {
        if (text.size() > kRoom - m_size)
        {
            Flush();
            if (text.size() > kRoom)
            {
                m_file.Write(text);
                return *this;
            }
        }
        std::memcpy(m_bytes + m_size, text.data(), text.size());
        m_size += text.size();
        return *this;
    }
    CR8EditSFCLine& operator<<(char byte)
    {
        if (m_size == kRoom)
            Flush();
        m_bytes[m_size++] = byte;
        return *this;
    }
    // In decimal, as unsigned.
    CR8EditSFCLine& Number(std::uint32_t value)
    {
        if (kRoom - m_size < kDigits)
            Flush();
        m_size = static_cast<std::size_t>(
            std::to_chars(m_bytes + m_size, m_bytes + kRoom, value).ptr - m_bytes);
        return *this;
    }
    // Ends the line with CR LF and writes it.
    void End()
    {
        *this << std::string_view("\r\n", 2);
        Flush();
    }
    // Writes what is held so far, without a line end.
    void Flush()
    {
        m_file.Write(std::string_view(m_bytes, m_size));
        m_size = 0;
    }

private:
    static constexpr std::size_t kRoom = 120;
    static constexpr std::size_t kDigits = 10;
    CR8EditSFCFile& m_file;
    std::size_t m_size = 0;
    char m_bytes[kRoom];
};
