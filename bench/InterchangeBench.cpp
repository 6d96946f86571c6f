// PLCopen import against parsing the same file with the XML library alone,
// at 1 MB and 20 MB: the import may cost at most two parses.
#include "BenchSummary.h"

#include "interchange/R8PLCopen.h"

#include <libxml/parser.h>

#include <cstdlib>
#include <map>
#include <string>

namespace
{

// A project of program POUs, each an SFC of 20 steps with actions (in
// action blocks, or every other step named in vendor data), until the file
// reaches the size asked for.
std::string MakeProject(std::size_t bytes)
{
    std::string pous;
    int pou = 0;
    while (pous.size() < bytes)
    {
        std::string sfc;
        std::string actions;
        int id = 1;
        auto step = [&](int localId, const std::string& name, int from, bool initial)
        {
            sfc += "<step localId=\"" + std::to_string(localId) + "\" name=\"" + name + "\"" +
                   (initial ? " initialStep=\"true\"" : "") + "><position x=\"10\" y=\"" +
                   std::to_string(localId * 40) + "\"/>";
            if (from)
                sfc += "<connectionPointIn><connection refLocalId=\"" + std::to_string(from) +
                       "\"/></connectionPointIn>";
            sfc += "<connectionPointOut formalParameter=\"sfc\"/>";
            actions += "<action name=\"" + name + "_N\"><body><ST><xhtml:p>Out_" + name +
                       " := TRUE;</xhtml:p></ST></body></action>\n";
            if (localId % 4 == 3) {
                // Every other step names its actions in vendor data, as
                // some tools write them.
                actions += "<action name=\"" + name + "_E\"><body><ST><xhtml:p>Count_" + name +
                           " := Count_" + name + " + 1;</xhtml:p></ST></body></action>\n";
                sfc += "<addData><data name=\"urn:bench:step\" handleUnknown=\"preserve\"><stepActions entryAction=\"" +
                       name + "_E\" activeAction=\"" + name + "_N\"/></data></addData></step>\n";
                return;
            }
            sfc += "</step>\n<actionBlock localId=\"" + std::to_string(localId + 100000) +
                   "\"><position x=\"80\" y=\"0\"/><connectionPointIn><connection refLocalId=\"" +
                   std::to_string(localId) +
                   "\"/></connectionPointIn><action qualifier=\"N\">"
                   "<reference name=\"" +
                   name + "_N\"/></action></actionBlock>\n";
        };
        auto trans = [&](int localId, int from, const std::string& condition)
        {
            sfc += "<transition localId=\"" + std::to_string(localId) +
                   "\"><position x=\"10\" y=\"" + std::to_string(localId * 40) +
                   "\"/><connectionPointIn><connection refLocalId=\"" + std::to_string(from) +
                   "\"/></connectionPointIn><connectionPointOut/>"
                   "<condition><inline name=\"\"><ST><xhtml:p>" +
                   condition + "</xhtml:p></ST></inline></condition></transition>\n";
        };
        step(id, "Init", 0, true);
        for (int k = 0; k < 20; ++k)
        {
            trans(id + 1, id, "Sensor" + std::to_string(k) + " AND NOT Fault");
            step(id + 2, "S" + std::to_string(k), id + 1, false);
            id += 2;
        }
        trans(id + 1, id, "Done");
        sfc += "<jumpStep localId=\"" + std::to_string(id + 2) +
               "\" targetName=\"Init\"><position x=\"10\" y=\"0\"/>"
               "<connectionPointIn><connection refLocalId=\"" +
               std::to_string(id + 1) + "\"/></connectionPointIn></jumpStep>\n";
        pous += "<pou name=\"Line" + std::to_string(pou++) + "\" pouType=\"program\"><actions>" +
                actions + "</actions><body><SFC>\n" + sfc + "</SFC></body></pou>\n";
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<project "
           "xmlns=\"http://www.plcopen.org/xml/tc6_0201\" "
           "xmlns:xhtml=\"http://www.w3.org/1999/xhtml\"><fileHeader companyName=\"B\" "
           "productName=\"B\" "
           "productVersion=\"1\" creationDateTime=\"2026-01-01T00:00:00\"/><contentHeader "
           "name=\"B\">"
           "<coordinateInfo><fbd><scaling x=\"1\" y=\"1\"/></fbd><ld><scaling x=\"1\" "
           "y=\"1\"/></ld>"
           "<sfc><scaling x=\"1\" "
           "y=\"1\"/></sfc></coordinateInfo></contentHeader><types><dataTypes/><pous>\n" +
           pous + "</pous></types><instances><configurations/></instances></project>\n";
}

// glibc sets small freed blocks aside and sorts them out at the next large
// allocation, so the cost of freeing the many small blocks of one side's
// tree would be paid by the other side's next run (the parse's document,
// freed at its end, was sorted out at the import's start). A large
// allocation at the end of each run makes the allocator do that work
// within the run whose frees caused it.
void SettleFreedBlocks()
{
    void* block = std::malloc(4096);
    BenchKeep(block);
    std::free(block);
}

const std::string& Project(int megabytes)
{
    static std::map<int, std::string> files;
    auto found = files.find(megabytes);
    if (found == files.end())
        found =
            files.emplace(megabytes, MakeProject(static_cast<std::size_t>(megabytes) << 20)).first;
    return found->second;
}

void Measure(BenchSummary& s, int megabytes)
{
    const std::string what = "PLCopen import " + std::to_string(megabytes) + " MB / libxml2 parse";
    if (!s.Wanted({what}))
        return;
    const std::string& xml = Project(megabytes);
    const std::string n = std::to_string(megabytes);
    const BenchRounds r =
        s.Interleave({"Import/" + n,
                      [&]
                      {
                          {
                              std::vector<R8SFCChartFile> charts;
                              R8SFCReport report;
                              std::string error;
                              CR8PLCopen::Import(xml, charts, report, error);
                              BenchKeep(charts.data());
                          }
                          SettleFreedBlocks();
                      }},
                     {"ParseOnly/" + n,
                      [&]
                      {
                          xmlDoc* doc =
                              xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "bench.xml",
                                            nullptr, XML_PARSE_NONET | XML_PARSE_NOBLANKS);
                          BenchKeep(doc);
                          xmlFreeDoc(doc);
                          SettleFreedBlocks();
                      }},
                     megabytes > 5 ? 11 : 0);
    s.AtMost(what, BenchSummary::Ratios(r), 2);
}

} // namespace

int main(int argc, char** argv)
{
    BenchSummary s(argc, argv);
    Measure(s, 1);
    Measure(s, 20);
    return s.Print() == 0 ? 0 : 1;
}
