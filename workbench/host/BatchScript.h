// Batch mode: runs a command script against editor windows and prints every
// result on standard output; errors go to standard error as FILE:LINE.
#pragma once

#include "workbench/host/ChartHost.h"
#include "workbench/host/CommandRunner.h"
#include "workbench/host/DialogAnswers.h"
#include "workbench/host/PageGeometry.h"
#include "workbench/host/RuntimeLink.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace sfchost
{

class PageSink;

class BatchScript
{
public:
    BatchScript(const EditorLibrary& library, std::FILE* out, std::FILE* err);

    // Opens the chart files (or one empty chart), then runs the script.
    // Returns the exit status: 0 all well, 1 an expectation or a print
    // failed, 2 the script itself is wrong (the run stops at that line).
    int Run(const std::string& scriptFile, const std::vector<std::string>& chartFiles);

private:
    bool RunLine(const std::string& line);
    bool RunDirective(const std::vector<ScriptWord>& words);
    bool RunCommand(const std::vector<ScriptWord>& words);
    bool OpenChart(const std::string* file);
    bool Picture(const std::vector<ScriptWord>& words);
    bool Project(const std::vector<ScriptWord>& words);
    bool Online(const std::string& name, const std::vector<ScriptWord>& words);
    bool Interchange(const std::vector<ScriptWord>& words); // .import, .export, .check
    // .page, .print, .pdf, .summary
    bool Printing(const std::string& name, const std::vector<ScriptWord>& words);
    bool PrintTo(PageSink& sink, const std::string& target, bool summary);
    // A print that could not be made: reported, counted in the exit status,
    // and the script goes on.
    bool PrintFailed(const std::string& message);
    // Every folio as a picture of its page, PREFIX-X-Y.png.
    bool FolioPictures(const std::string& prefix);
    void ApplyPage(ChartHost& chart);
    bool Fail(const std::string& message); // a script error: reported, stops the run
    void PrintValue(const std::string& head, const std::string& value, bool text);
    ChartHost& Current() { return *charts[current]; }

    const EditorLibrary& library;
    CommandRunner runner;
    std::FILE* out;
    std::FILE* err;
    std::vector<std::unique_ptr<ChartHost>> charts;
    std::size_t current = 0;
    std::string scriptName;
    int lineNumber = 0;
    std::string lastValue;
    bool haveValue = false;
    int failedExpectations = 0;
    int failedPrints = 0;
    PageRequest page; // the page every chart is laid out on
    DialogAnswers dialogs{out};
    RuntimeLink runtime;
};

} // namespace sfchost
