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
    EXPECT_EQ(Send(a, "HELLO\r\n"), "OK sfcrun 2\n");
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

// A second program: one step fewer, so GS2 is gone when it replaces Main.
const char kSmall[] = "_step _init GS1;\n#sfc=GS1(0,0)\n\n__BEGIN_N\nn := n + 10;\n__END_ACTION\n#sfc=end\n"
                      "_next GT1;\n_trans GT1;\n#sfc=GT1(0,1)\ngo\n#sfc=end\n_next GS1;\n";

std::string LoadText(const std::string& name, const std::string& chart)
{
    return "LOAD " + name + " " + std::to_string(chart.size()) + "\n" + chart;
}

TEST_F(Server, SubscriptionsSurviveALoadByNameAndGoneSymbolsAreSaidSo)
{
    // Two clients subscribed to Main; Main is loaded again with a text that
    // has no GS2: positions into the old program are never read again.
    const int a = server_.Open();
    const int b = server_.Open();
    Load(a);
    Send(a, "WRITE go TRUE\nSTEP 2\n");
    EXPECT_EQ(Send(a, "SUB 1 GS2\nSUB 2 GS1\nSUB 3 n\n"),
              "OK\n!VAL 1 17 4 1 TRUE\nOK\n!VAL 2 16 4 0 FALSE\nOK\n!VAL 3 66 4 1 1\n");
    EXPECT_EQ(Send(b, "SUB 9 Main/GS2\n"), "OK\n!VAL 9 17 4 1 TRUE\n");
    EXPECT_EQ(Send(b, LoadText("Main", kSmall)), "!GONE 9\nOK 1 1\n");
    // The new text starts over: n from its initial value, GS1 active.
    EXPECT_EQ(server_.TakeOutput(a), "!GONE 1\n!VAL 2 17 4 1 TRUE\n!VAL 3 66 4 0 0\n");
    EXPECT_EQ(Send(a, "GET 1\nGET 2\nSTEP 1\nREAD n\n"),
              "ERR no subscription 1\nOK 17 4 1 TRUE\n!VAL 3 66 4 10 10\nOK 1 ready\nOK 10\n");
    // Closing a session that was subscribed leaves the others working.
    server_.Close(a);
    EXPECT_EQ(Send(b, "STEP 1\nSTATUS\n"), "OK 1 ready\nOK ready 0 2 20 1\n");
}

TEST_F(Server, ProgramsRunSideBySideAndEachSessionSeesItsOwn)
{
    const int a = server_.Open();
    const int b = server_.Open();
    Load(a); // Main, with the plant's variables
    EXPECT_EQ(Send(b, "DECLARE go BOOL\nDECLARE n DINT\n" + LoadText("Other", kSmall)), "OK\nOK\nOK 1 1\n");
    EXPECT_EQ(Send(a, "SUB 1 GS2\n"), "OK\n!VAL 1 16 4 0 FALSE\n");
    EXPECT_EQ(Send(b, "SUB 1 GS2\nSUB 2 GS1\n"), "ERR unknown symbol GS2\nOK\n!VAL 2 17 4 1 TRUE\n");
    // Each session drives its own program; a program prefix names another.
    EXPECT_EQ(Send(b, "STEP 3\nREAD n\nREAD Main/n\n"), "OK 3 ready\nOK 30\nOK 0\n");
    EXPECT_EQ(Send(a, "STATUS\nREAD Other/GS1\n"), "OK ready 0 0 0 2\nOK TRUE\n");
    // A host session that loaded nothing works on the program loaded last.
    const int host = server_.Open();
    EXPECT_EQ(Send(host, "READ n\n"), "OK 30\n");
}

TEST_F(Server, ATokenGuardsEveryRequest)
{
    server_.SetToken("5ec2e7");
    const int a = server_.Open();
    EXPECT_EQ(Send(a, "STATUS\nSHUTDOWN\nHELLO\nHELLO 5ec2e8\n"),
              "ERR HELLO with the session token first\nERR HELLO with the session token first\n"
              "ERR wrong session token\nERR wrong session token\n");
    EXPECT_FALSE(server_.WantsShutdown());
    EXPECT_EQ(Send(a, "HELLO 5ec2e7\nSTATUS\n"), "OK sfcrun 2\nOK empty 0 0 0 1\n");
    // A load before HELLO: its bytes cannot be told from requests.
    const int b = server_.Open();
    EXPECT_EQ(Send(b, LoadText("Main", kChart)), "ERR HELLO with the session token first\n");
    EXPECT_TRUE(server_.WantsClose(b));
}

TEST_F(Server, ReadingATransitionForDisplayIsNoFault)
{
    const char faulty[] = "_step _init GS1;\n_next GT1;\n_trans GT1;\n#sfc=GT1(0,1)\n10 / n > 1\n#sfc=end\n"
                          "_next GS1;\n";
    const int a = server_.Open();
    Send(a, "DECLARE n DINT 0\n");
    EXPECT_EQ(Send(a, LoadText("Div", faulty)), "OK 1 1\n");
    EXPECT_EQ(Send(a, "SUB 4 GT1\nSTATUS\n"), "OK\n!VAL 4 32 4 0 FALSE\nOK ready 0 0 0 1\n");
}

} // namespace
} // namespace r8
