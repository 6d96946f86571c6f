// Writes the generated parts of the host kit: the C header and the command
// reference, both read from the command table.
//   r8kitgen VERSION HEADER_FILE REFERENCE_DIR
#include "workbench/kit/KitHeader.h"
#include "workbench/kit/KitReference.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace
{

bool WriteFile(const std::filesystem::path& path, const std::string& text)
{
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.close();
    if (!out)
    {
        std::fprintf(stderr, "r8kitgen: cannot write %s\n", path.string().c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
    {
        std::fprintf(stderr, "usage: r8kitgen VERSION HEADER_FILE REFERENCE_DIR\n");
        return 2;
    }
    const std::string version = argv[1];
    if (!WriteFile(argv[2], r8::BuildHostHeader(version)))
        return 1;
    for (const auto& [name, text] : r8::BuildReference(version))
        if (!WriteFile(std::filesystem::path(argv[3]) / name, text))
            return 1;
    return 0;
}
