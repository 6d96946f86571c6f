// Any text given as a project file or a target configuration is either
// refused or read into a model whose written text reads back to the same
// text: what the service accepts it can keep. The same input also drives a
// run of changes such as the service's entries make (names, numbers and
// texts of any bytes) on the project it reads or a fresh one: the check
// every change passes before it is saved either refuses the result with a
// reason or gives a text that reads back as the same project.
#include "workbench/q2dbsrv/ProjectText.h"
#include "workbench/q2rtc/TargetConfig.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{

// Reads the input as a stream of small decisions.
class Bytes
{
public:
    Bytes(const uint8_t* d, size_t n) : data(d), size(n) {}
    bool More() const { return at < size; }
    uint8_t Byte() { return at < size ? data[at++] : 0; }
    int32_t Number()
    {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v = (v << 8) | Byte();
        int32_t n;
        std::memcpy(&n, &v, sizeof n);
        return n;
    }
    std::string Text()
    {
        const size_t length = Byte() % 24;
        std::string text;
        for (size_t i = 0; i < length && More(); ++i)
            text += static_cast<char>(Byte());
        return text;
    }

private:
    const uint8_t* data;
    size_t size;
    size_t at = 0;
};

template <class T> T* AnyOf(std::vector<T>& list, Bytes& in)
{
    return list.empty() ? nullptr : &list[in.Byte() % list.size()];
}

q2db::DbObject* AnyObject(q2db::ProjectModel& m, Bytes& in)
{
    switch (in.Byte() % 6)
    {
    case 0:
        return AnyOf(m.programs, in);
    case 1:
        return AnyOf(m.groups, in);
    case 2:
        return AnyOf(m.vars, in);
    case 3:
        return AnyOf(m.types, in);
    case 4:
        return AnyOf(m.folders, in);
    default:
        return AnyOf(m.files, in);
    }
}

void Change(q2db::ProjectModel& m, Bytes& in)
{
    using namespace q2db;
    switch (in.Byte() % 9)
    {
    case 0:
    {
        DbProgram p;
        p.id = m.NewId(3);
        DbGroup g;
        g.id = m.NewId(4);
        p.name = g.name = in.Text();
        p.group = g.id;
        p.language = in.Byte();
        g.kind = 2;
        g.owner = p.id;
        m.programs.push_back(p);
        m.groups.push_back(g);
        break;
    }
    case 1:
        if (!m.groups.empty() && !m.types.empty())
        {
            DbVar v;
            v.id = m.NewId(6);
            v.name = in.Text();
            v.group = AnyOf(m.groups, in)->id;
            v.type = AnyOf(m.types, in)->id;
            v.initValue = in.Text();
            v.alias = in.Text();
            m.vars.push_back(v);
        }
        break;
    case 2:
        if (DbObject* o = AnyObject(m, in))
            o->properties[in.Number()] = in.Text();
        else
            m.properties[in.Number()] = in.Text();
        break;
    case 3:
    {
        DbFile f;
        f.id = m.NewId(9);
        f.name = in.Text();
        m.files.push_back(f);
        break;
    }
    case 4:
    {
        DbFolder f;
        f.id = m.NewId(8);
        f.name = in.Text();
        m.folders.push_back(f);
        break;
    }
    case 5:
        if (DbObject* o = AnyObject(m, in))
            o->name = in.Text();
        break;
    case 6:
        if (DbObject* o = AnyObject(m, in))
        {
            o->comment = in.Text();
            o->lockOwner = in.Text();
        }
        break;
    case 7:
    {
        DbEvent e;
        e.number = static_cast<uint32_t>(in.Number());
        e.name = in.Text();
        e.description = in.Text();
        m.events.push_back(e);
        break;
    }
    default:
        m.hotSettings = in.Text();
        m.configOwner = in.Text();
        break;
    }
}

void ChangesAreKeptOrRefused(const uint8_t* data, size_t size, const std::string& text)
{
    q2db::ProjectModel model;
    std::string error;
    if (!q2db::ParseProject(text, model, error))
        model = q2db::ProjectModel::MakeNew();
    Bytes in(data, size);
    for (int step = 0; step < 16 && in.More(); ++step)
    {
        q2db::ProjectModel changed = model;
        Change(changed, in);
        std::string written;
        if (!q2db::FormatReadable(changed, written, error))
        {
            if (error.empty())
                std::abort(); // a refusal always says why
            continue;         // refused: the project stays as it was
        }
        q2db::ProjectModel reopened;
        if (!q2db::ParseProject(written, reopened, error) ||
            q2db::FormatProject(reopened) != written ||
            reopened.programs.size() != changed.programs.size() ||
            reopened.vars.size() != changed.vars.size() ||
            reopened.files.size() != changed.files.size() ||
            reopened.properties != changed.properties)
            std::abort();
        model = std::move(changed);
    }
}

} // namespace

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

    ChangesAreKeptOrRefused(data, size, text);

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
