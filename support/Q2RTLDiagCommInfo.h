// Base of the objects that show a comment or diagnostic text: a folder that
// relative file names are tried against, and a second free text. The chart
// editor sets neither; a host of the comment box may.
#pragma once

#include <string>

class CQ2RTLDiagCommInfo
{
public:
    virtual ~CQ2RTLDiagCommInfo() = default;

    const std::string& GetBaseFolder() const { return m_folder; }
    void SetBaseFolder(const std::string& folder) { m_folder = folder; }
    const std::string& GetInfoText() const { return m_info; }
    void SetInfoText(const std::string& text) { m_info = text; }

protected:
    std::string m_folder;
    std::string m_info;
};
