// The QUIKMN.HLP this build made from res/help: every topic reachable from the index, every
// link leading somewhere, the program's own texts put in.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <utility>

#include "help/help_file.h"
#include "help/help_window.h"
#include "res/string_table.h"

namespace qm::test {
namespace {

// Binary mode keeps the line ends and the CP932 bytes as they are. A file that cannot be opened
// reads as empty text and gives no topics, which the size check in the first test reports.
HelpFile BuiltHelpFile() {
    std::ifstream in(QUIKMN_HELP_FILE, std::ios::binary);
    return ParseHelpFile(std::string(std::istreambuf_iterator<char>(in), {}));
}

TEST(BuiltHelpFile, EveryTopicIsReachableFromTheIndexAndEveryLinkLeadsSomewhere) {
    const HelpFile file = BuiltHelpFile();
    ASSERT_GE(file.topics.size(), 5u);
    EXPECT_EQ(file.topics[0].id, "index");
    // An id enters pending only when it is new to reached, so topics that link to each other in
    // circles do not keep the loop going.
    std::set<std::string> reached{"index"};
    std::vector<std::string> pending{"index"};
    while (!pending.empty()) {
        const HelpTopic* topic = file.Find(pending.back());
        pending.pop_back();
        // The target of a dead link is queued as well: the check below names the link's source,
        // then the target comes up here and ends the test.
        ASSERT_NE(topic, nullptr);
        for (const HelpLink& link : topic->links) {
            EXPECT_NE(file.Find(link.target), nullptr) << topic->id << " -> " << link.target;
            if (reached.insert(link.target).second) pending.push_back(link.target);
        }
    }
    for (const HelpTopic& topic : file.topics) {
        EXPECT_TRUE(reached.count(topic.id)) << topic.id << " cannot be reached";
        EXPECT_FALSE(topic.title.empty()) << topic.id;
        // Sizes are in bytes, so a two-byte CP932 character counts twice against the limit.
        EXPECT_LE(topic.body.size(), kHelpTopicLimit) << topic.id << " would be shown cut";
        EXPECT_EQ(topic.body.find("$("), std::string::npos) << topic.id;
    }
}

TEST(BuiltHelpFile, TopicsNamedInTheTextLeadThere) {
    const HelpFile file = BuiltHelpFile();
    // The second topic must be linked directly from the first; being reachable by a detour, which
    // satisfies the walk above, is not enough here.
    for (const auto& [from, to] : {std::pair{"overview", "register"}, {"trouble", "emulation"}}) {
        const HelpTopic* topic = file.Find(from);
        ASSERT_NE(topic, nullptr) << from;
        const auto leads = [&](const HelpLink& link) { return link.target == to; };
        EXPECT_TRUE(std::any_of(topic->links.begin(), topic->links.end(), leads)) << from;
    }
}

TEST(BuiltHelpFile, NamesTheModesAsTheOptionsDialogShowsThem) {
    const HelpTopic* emulation = BuiltHelpFile().Find("emulation");
    ASSERT_NE(emulation, nullptr);
    for (StringId mode : {kIdsEmulationNone, kIdsEmulationShift, kIdsEmulationCtrl}) {
        EXPECT_NE(emulation->body.find(LoadStringCp932(mode)), std::string::npos) << mode;
    }
}

}  // namespace
}  // namespace qm::test
