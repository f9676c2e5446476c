// The program started at logon: the logon command it writes, and what counts as its own.
#include <gtest/gtest.h>

#include <optional>

#include "settings/start_at_logon.h"
#include "sim/sim_platform.h"

namespace qm::test {
namespace {

// The blank in the path matters: without quotes the command line would end the program name at
// "C:\Program".
constexpr std::string_view kProgram = "C:\\Program Files\\Quikmn\\QUIKMN.EXE";

class StartAtLogonTest : public ::testing::Test {
protected:
    // Looks into the simulated commands directly, not through StartsAtLogon, so writing is checked
    // independently of reading. An absent entry gives nullopt, which differs from an entry holding
    // an empty command.
    std::optional<std::string> Stored() {
        const auto& commands = system.LogonCommands();
        const auto found = commands.find(kLogonRunName);
        if (found == commands.end()) return std::nullopt;
        return found->second;
    }

    // Must stay ahead of platform: members are initialised in order of declaration, and platform's
    // initialiser uses system and creates a task in it.
    sim::SimSystem system;
    sim::SimPlatform platform{system, system.CreateTask()};
};

TEST_F(StartAtLogonTest, OnlyThisProgramQuotedCountsAsStartingAtLogon) {
    struct Case {
        const char* what;
        std::optional<std::string> stored;
        bool starts;
    };
    const Case cases[] = {
        {"none", std::nullopt, false},
        {"this program, quoted", "\"C:\\Program Files\\Quikmn\\QUIKMN.EXE\"", true},
        {"in other letter case", "\"c:\\PROGRAM FILES\\quikmn\\quikmn.exe\"", true},
        {"unquoted: runs C:\\Program", "C:\\Program Files\\Quikmn\\QUIKMN.EXE", false},
        {"a copy elsewhere", "\"D:\\Tools\\QUIKMN.EXE\"", false},
        {"with an argument", "\"C:\\Program Files\\Quikmn\\QUIKMN.EXE\" /x", false},
        {"empty", "", false},
    };
    for (const Case& c : cases) {
        // All cases share one fixture, so an entry left by the previous case would make the
        // nullopt case meaningless.
        system.LogonCommands().clear();
        if (c.stored) system.LogonCommands()[std::string(kLogonRunName)] = *c.stored;
        EXPECT_EQ(StartsAtLogon(platform, kProgram), c.starts) << c.what;
    }
}

TEST_F(StartAtLogonTest, OnWritesThisProgramQuotedAndOffRemovesIt) {
    // A copy elsewhere is stored under the same name, so switching on has to replace its command.
    // The entry "Other" is there to show that neither switching on nor removal touches different
    // names.
    system.LogonCommands()[std::string(kLogonRunName)] = "\"D:\\Tools\\QUIKMN.EXE\"";
    system.LogonCommands()["Other"] = "other.exe";

    EXPECT_TRUE(SetStartAtLogon(platform, kProgram, true));
    EXPECT_EQ(Stored(), "\"C:\\Program Files\\Quikmn\\QUIKMN.EXE\"") << "the copy's replaced";
    EXPECT_TRUE(StartsAtLogon(platform, kProgram));

    EXPECT_TRUE(SetStartAtLogon(platform, kProgram, false));
    EXPECT_EQ(Stored(), std::nullopt);
    EXPECT_FALSE(StartsAtLogon(platform, kProgram));
    EXPECT_TRUE(SetStartAtLogon(platform, kProgram, false)) << "nothing to remove is no failure";
    EXPECT_EQ(system.LogonCommands().at("Other"), "other.exe") << "another program's stays";
}

// The lock is tried once with nothing stored, where writing must fail and leave no entry, and once
// with the command in place, where removal must fail and leave it working. It has to be lifted in
// between, or there would be nothing to remove.
TEST_F(StartAtLogonTest, ACommandThatCannotBeWrittenOrRemovedSaysSo) {
    system.LockLogonCommands(true);
    EXPECT_FALSE(SetStartAtLogon(platform, kProgram, true));
    EXPECT_EQ(Stored(), std::nullopt);

    system.LockLogonCommands(false);
    // ASSERT rather than EXPECT, since the checks after it mean nothing unless the command was
    // stored.
    ASSERT_TRUE(SetStartAtLogon(platform, kProgram, true));
    system.LockLogonCommands(true);
    EXPECT_FALSE(SetStartAtLogon(platform, kProgram, false));
    EXPECT_TRUE(StartsAtLogon(platform, kProgram)) << "still there";
}

}  // namespace
}  // namespace qm::test
