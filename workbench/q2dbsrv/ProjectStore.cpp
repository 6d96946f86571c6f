#include "ProjectStore.h"

#include "ProjectFile.h"
#include "projectdb/Q2DBSrvApi.h"

namespace q2db
{

std::string ProjectStore::NormalFolder(const char* path)
{
    if (path == nullptr || *path == '\0')
        return {};
    char full[MAX_PATH];
    const DWORD n = GetFullPathNameA(path, MAX_PATH, full, nullptr);
    if (n == 0 || n >= MAX_PATH)
        return {};
    std::string folder(full, n);
    while (folder.size() > 3 && (folder.back() == '\\' || folder.back() == '/'))
        folder.pop_back();
    return folder;
}

std::string ProjectStore::FilePath() const
{
    return folder + "\\" Q2DBSRV_PROJECT_FILE;
}

std::unique_ptr<ProjectStore> ProjectStore::Load(const std::string& folder, unsigned long& code,
                                                 std::string& error)
{
    std::unique_ptr<ProjectStore> store(new ProjectStore(folder));
    switch (LoadProjectFile(store->FilePath(), store->model, error))
    {
    case FileStatus::Ok:
        code = Q2DB_OK;
        store->NoteFile();
        return store;
    case FileStatus::Missing:
        code = Q2DB_E_NOPROJECT;
        return nullptr;
    case FileStatus::Unreadable:
        code = Q2DB_E_DAMAGED;
        return nullptr;
    case FileStatus::Malformed:
        code = Q2DB_E_MALFORMED;
        return nullptr;
    }
    return nullptr;
}

unsigned long ProjectStore::Create(const std::string& folder)
{
    if (folder.empty())
        return Q2DB_E_BADARG;
    ProjectStore store(folder);
    const DWORD attributes = GetFileAttributesA(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
    {
        if (!CreateDirectoryA(folder.c_str(), nullptr))
            return Q2DB_E_FOLDER;
    }
    else if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        return Q2DB_E_FOLDER;
    if (GetFileAttributesA(store.FilePath().c_str()) != INVALID_FILE_ATTRIBUTES)
        return Q2DB_E_PROJECTEXISTS;
    store.model = ProjectModel::MakeNew();
    return store.Save() ? Q2DB_OK : Q2DB_E_WRITE;
}

bool ProjectStore::Save()
{
    if (!SaveProjectFile(FilePath(), model))
        return false;
    NoteFile();
    return true;
}

void ProjectStore::NoteFile()
{
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (GetFileAttributesExA(FilePath().c_str(), GetFileExInfoStandard, &data))
    {
        written = data.ftLastWriteTime;
        size = data.nFileSizeLow;
    }
}

bool ProjectStore::Refresh()
{
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (!GetFileAttributesExA(FilePath().c_str(), GetFileExInfoStandard, &data))
        return true; // gone: the next save writes it again
    if (CompareFileTime(&data.ftLastWriteTime, &written) == 0 && data.nFileSizeLow == size)
        return true;
    std::string error;
    ProjectModel edited;
    if (LoadProjectFile(FilePath(), edited, error) != FileStatus::Ok)
        return false;
    model = std::move(edited);
    NoteFile();
    return true;
}

bool ProjectStore::Reload()
{
    std::string error;
    ProjectModel fresh;
    if (LoadProjectFile(FilePath(), fresh, error) != FileStatus::Ok)
        return false;
    model = std::move(fresh);
    NoteFile();
    return true;
}

} // namespace q2db
