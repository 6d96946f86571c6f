// A fresh project per test, made and filled through the wrapper chain
// itself, and a second connection of another user.
#pragma once

#include "projectdb/R8EditDB.h"

#include <gtest/gtest.h>

#include <string>

// Each test gets its own new project, made by db through CreateProject. db is connected as
// "editor" and other is opened on the same folder as "bob". The Globals group and the BOOL and INT
// type handles are looked up once here and shared by the tests.
class ChainTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The loader is checked first, so a missing service library fails here once rather than in
        // every call after it.
        ASSERT_TRUE(CQ2DBSrvLoader::Instance().IsLoaded()) << "Q2DBSrv.dll not beside the test";
        folder = TempName("r8chain_");
        // Removing first clears a folder with the same process id and serial, left by a run that
        // stopped before TearDown.
        RemoveFolder(folder); // left by an earlier run that stopped
        ASSERT_EQ(db.CreateProject(folder.c_str()), static_cast<DWORD>(Q2DB_OK));
        ASSERT_TRUE(db.ConnectProject(nullptr, folder.c_str(), "editor", 0));
        // other opens the project file that CreateProject just wrote, so it must come after the
        // create and connect above.
        ASSERT_TRUE(other.OpenByPath(folder.c_str(), "bob"));
        globals = db.FindGroup("Globals");
        boolType = db.FindType("BOOL");
        intType = db.FindType("INT");
    }

    void TearDown() override
    {
        // Both connections close before RemoveFolder, so neither is still on the project files
        // being deleted.
        other.Close();
        db.Close();
        RemoveFolder(folder);
    }

    static std::string TempName(const char* prefix)
    {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        static int serial = 0;
        // GetTempPathA ends its path with a backslash. For example, the third call in process 4120
        // gives "<temp>\r8chain_4120_3". The process id keeps parallel runs apart, and the static
        // serial keeps tests within one run apart.
        return std::string(temp) + prefix + std::to_string(GetCurrentProcessId()) + "_" +
               std::to_string(++serial);
    }

    // Removes the folder with the files in it (no subfolders are made).
    static void RemoveFolder(const std::string& path)
    {
        WIN32_FIND_DATAA data;
        HANDLE h = FindFirstFileA((path + "\\*").c_str(), &data);
        if (h != INVALID_HANDLE_VALUE)
        {
            // Directory entries, "." and ".." among them, are skipped. RemoveDirectoryA then
            // succeeds only if nothing else is left in the folder.
            do
                if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
                    DeleteFileA((path + "\\" + data.cFileName).c_str());
            while (FindNextFileA(h, &data));
            FindClose(h);
        }
        RemoveDirectoryA(path.c_str());
    }

    // A user block with two inputs and an output, commented.
    DWORD MakeUserBlock(const char* name, DWORD* local = nullptr)
    {
        DWORD program = 0, group = 0;
        EXPECT_TRUE(db.CreateProgram(name, 1, Q2DB_PROG_USERBLOCK, &program));
        std::string text;
        // GetProgramDesc hands back the program's local group, and the four variables below are
        // created there. Count is given no flag, so it is neither input nor output.
        db.GetProgramDesc(program, text, nullptr, nullptr, &group);
        DWORD in1 = 0, in2 = 0, out = 0;
        EXPECT_TRUE(db.CreateVar(group, "Enable", boolType, Q2DB_VAR_INPUT, &in1));
        EXPECT_TRUE(db.CreateVar(group, "Limits", intType, Q2DB_VAR_INPUT, &in2));
        EXPECT_TRUE(db.CreateVar(group, "Count", intType, 0));
        EXPECT_TRUE(db.CreateVar(group, "Done", boolType, Q2DB_VAR_OUTPUT, &out));
        EXPECT_TRUE(db.SetComment(in1, "Counts while set"));
        EXPECT_TRUE(db.SetProperty(in2, Q2DB_PROP_DIM, "[0..1]"));
        // local is optional, so callers that only need the program handle pass nothing.
        if (local != nullptr)
            *local = group;
        return program;
    }

    std::string folder;
    CR8EditDB db;
    CQ2DBWrapRW other;
    DWORD globals = 0, boolType = 0, intType = 0;
};
