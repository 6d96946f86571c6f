// The controller process's protocol, session by session, without sockets.
#include "workbench/sfcrun/RunServer.h"

#include <gtest/gtest.h>

namespace r8
{
namespace
{

const char kChart[] = "_step _init GS1;\n#sfc=GS1(0,0)\n\n__BEGIN_N\nn := n + 1;\n__END_ACTION\n#sfc=end\n"
                      "_next GT1;\n_trans GT1;\n#sfc=GT1(0,1)\ngo\n#sfc=end\n_next GS2;\n"
                      "_step GS2;\n_next GT2;\n_trans GT2;\n#sfc=GT2(0,3)\nNOT go\n#sfc=end\n_next GS1;\n";
const char kPlant[] = "VAR\n  go : BOOL;\n  n : DINT;\nEND_VAR\n";

class Server : public ::testing::Test
{
protected:
    std::string Send(int session, const std::string& text)
    {
        server_.Receive(session, text);
        return server_.TakeOutput(session);
    }

    std::string Load(int session)
    {
        return Send(session, "PLANT plant " + std::to_string(sizeof kPlant - 1) + "\n" + kPlant + "LOAD Main " +
                                 std::to_string(sizeof kChart - 1) + "\n" + kChart);
    }

    CR8RunServer server_;
};

TEST_F(Server, LoadsStepsAndAnswersReadsAndWrites)
{
    const int a = server_.Open();
    EXPECT_EQ(Send(a, "HELLO\r\n"), "OK sfcrun 1\n");
    EXPECT_EQ(Load(a), "OK\nOK 2 2\n");
    EXPECT_EQ(Send(a, "STEP 3\n"), "OK 3 ready\n");
    EXPECT_EQ(Send(a, "READ n\nREAD Main/GS1\nFIND gs2.t\nFIND nothing\n"), "OK 3\nOK TRUE\nOK 1\nOK 0\n");
    // The names the editor tries: parent/instance.name, program/name, name.
    EXPECT_EQ(Send(a, "FIND Main.GS1\nFIND Line/Mix.GS1\nINSTANCE Mix Line\nFIND Line/Mix.GS1\nFIND Mix.n\n"
                      "FIND Other/Mix.GS1\nFIND Main/GS1\n"),
              "OK 1\nOK 0\nOK\nOK 1\nOK 1\nOK 0\nOK 1\n");
    EXPECT_EQ(Send(a, "WRITE go TRUE\nSTEP 1\nREAD GS2\n"), "OK\nOK 1 ready\nOK TRUE\n");
    EXPECT_EQ(Send(a, "WRITE n 1.5\n"), "ERR value 1.5 does not fit DINT\n");
    EXPECT_EQ(Send(a, "FORCE go FALSE\nWRITE go TRUE\nUNFORCE go\nWRITE go TRUE\n"),
              "OK\nERR variable go is forced\nOK\nOK\n");
    EXPECT_EQ(Send(a, "STATUS\n"), "OK ready 0 4 40 1\n");
    EXPECT_EQ(Send(a, "WRITE go FALSE\nUNTIL GS1 10 TRUE\nREAD n\n"), "OK\nOK 1 reached ready\nOK 4\n");
    EXPECT_EQ(Send(a, "UNTIL n 100 10\nUNTIL n 3 99\nUNTIL GS2 5 TRUE\nUNTIL nothing 5 1\n"),
              "OK 6 reached ready\nOK 3 timeout ready\nOK 5 timeout ready\nERR unknown symbol nothing\n");
    EXPECT_EQ(Send(a, "BOGUS\n"), "ERR unknown request BOGUS\n");
}

TEST_F(Server, SubscriptionsNotifyChangesToTheirSessionOnly)
{
    const int a = server_.Open();
    const int b = server_.Open();
    Load(a);
    EXPECT_EQ(Send(a, "SUB 7 GS2\n"), "OK\n!VAL 7 16 4 0 FALSE\n");
    EXPECT_EQ(Send(b, "SUB 9 go\n"), "OK\n!VAL 9 48 1 0 FALSE\n");
    EXPECT_EQ(Send(a, "STEP 2\n"), "OK 2 ready\n"); // nothing changed
    // a's write changes b's subscription: b is told with its next output.
    EXPECT_EQ(Send(a, "WRITE go TRUE\n"), "OK\n");
    EXPECT_EQ(server_.TakeOutput(b), "!VAL 9 49 1 1 TRUE\n");
    EXPECT_EQ(Send(a, "STEP 1\n"), "!VAL 7 17 4 1 TRUE\nOK 1 ready\n");
    EXPECT_EQ(Send(a, "GET 7\nUNSUB 7\nGET 7\n"), "OK 17 4 1 TRUE\nOK\nERR no subscription 7\n");
    EXPECT_EQ(Send(a, "SUB 8 unknown\n"), "ERR unknown symbol unknown\n");
}

TEST_F(Server, LoadErrorsComeAsMessageLinesAndASecondLoadKeepsTheRun)
{
    const int a = server_.Open();
    const std::string bad = "_step GS1;\n";
    EXPECT_EQ(Send(a, "LOAD Main " + std::to_string(bad.size()) + "\n" + bad), "ERR 1\nMain: no initial step\n");
    Load(a);
    Send(a, "STEP 5\n");
    const int b = server_.Open();
    EXPECT_EQ(Load(b), "OK\nOK 2 2\n");
    EXPECT_EQ(Send(b, "READ n\n"), "OK 5\n"); // the same program goes on
    EXPECT_EQ(Send(a, "LOAD Main 99999999999\n"), "ERR usage: LOAD name length\n");
    EXPECT_TRUE(server_.WantsClose(a));
}

TEST_F(Server, BreakpointPausesAndFreeRunningFollowsTheClock)
{
    const int a = server_.Open();
    Load(a);
    EXPECT_EQ(Send(a, "BREAK 1 1\nBREAK 5 1\nWRITE go TRUE\n"), "OK\nERR no transition GT5\nOK\n");
    EXPECT_EQ(Send(a, "STEP 10\n"), "OK 1 paused GT1\n");
    EXPECT_EQ(Send(a, "READ GS1\nSTEP 1\nREAD GS2\n"), "OK TRUE\nOK 1 ready\nOK TRUE\n");
    EXPECT_EQ(Send(a, "CYCLE 20\nSTART\n"), "OK\nOK\n");
    EXPECT_TRUE(server_.IsRunning());
    EXPECT_EQ(server_.Tick(1000), 20); // one cycle now, the next in 20 ms
    EXPECT_EQ(server_.Tick(1010), 10);
    EXPECT_EQ(server_.Tick(1045), 15); // two more
    EXPECT_EQ(Send(a, "STOP\nSTATUS\n"), "OK\nOK ready 0 5 80 1\n");
    EXPECT_EQ(server_.Tick(5000), -1);
}

} // namespace
} // namespace r8
