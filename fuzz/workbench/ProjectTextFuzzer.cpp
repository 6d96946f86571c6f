// Any text given as a project file or a target configuration is either
// refused or read into a model whose written text reads back to the same
// text: what the service accepts it can keep.
#include "workbench/q2dbsrv/ProjectText.h"
#include "workbench/q2rtc/TargetConfig.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    q2db::ProjectModel model;
    std::string error;
    if (q2db::ParseProject(text, model, error))
    {
        const std::string written = q2db::FormatProject(model);
        q2db::ProjectModel again;
        if (!q2db::ParseProject(written, again, error) || q2db::FormatProject(again) != written)
            std::abort();
    }
    else if (error.empty())
        std::abort(); // a refusal always says why

    q2rtc::TargetConfig config;
    if (q2rtc::ParseConfig(text, config, error))
    {
        const std::string written = q2rtc::FormatConfig(config);
        q2rtc::TargetConfig again;
        if (!q2rtc::ParseConfig(written, again, error) || q2rtc::FormatConfig(again) != written)
            std::abort();
    }
    return 0;
}
