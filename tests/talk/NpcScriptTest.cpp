// The NPC's script as data: speeches by scene, topics by level, the progress
// topic by plant count. No window needed.
#include "talk/NpcScript.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Kind = NpcTopic::Kind;

// Keeps the order of the topics, so one vector comparison covers their number, wording and
// position.
std::vector<std::string> questions(const std::vector<NpcTopic>& topics) {
    std::vector<std::string> out;
    for (const NpcTopic& t : topics) out.push_back(t.question);
    return out;
}

}  // namespace

TEST(NpcScriptTest, SpeechesByScene) {
    struct Case {
        int scene;
        const char* firstIntro;
        std::size_t introCount;
        const char* lastHandover;
    };
    // Scenes 0, 4 and -7 lie below and above the known range 1 to 3 and must give the same
    // speeches as scene 1, so an edit to scene 1's text has to be made in four rows.
    const Case cases[] = {
        {1, "Yo, yo, hey my dude. You look totally lost out here.", 6,
         "Now you're feelin' light as a feather, man. The path shows itself."},
        {2, "What the... you made it to the desert?! Proud of you, man.", 5,
         "Ride the wave, man. The path shows itself."},
        {3, "There you are. Last field, my dude. The big one.", 5,
         "This is your victory lap. Float on, legend."},
        // Any other scene plays the fields again.
        {0, "Yo, yo, hey my dude. You look totally lost out here.", 6,
         "Now you're feelin' light as a feather, man. The path shows itself."},
        {4, "Yo, yo, hey my dude. You look totally lost out here.", 6,
         "Now you're feelin' light as a feather, man. The path shows itself."},
        {-7, "Yo, yo, hey my dude. You look totally lost out here.", 6,
         "Now you're feelin' light as a feather, man. The path shows itself."},
    };
    for (const Case& c : cases) {
        const auto& intro = npcscript::introLines(c.scene);
        const auto& handover = npcscript::handoverLines(c.scene);
        // The sizes are asserted before front() and back(), which are undefined on an empty
        // vector. A failed assertion leaves the whole test, so the remaining scenes and the
        // indexed lines after the loop are not reached.
        ASSERT_EQ(intro.size(), c.introCount) << "scene " << c.scene;
        ASSERT_EQ(handover.size(), 5u) << "scene " << c.scene;
        EXPECT_EQ(intro.front(), c.firstIntro) << "scene " << c.scene;
        EXPECT_EQ(handover.back(), c.lastHandover) << "scene " << c.scene;
    }
    // Spot checks from inside the speeches, since the table pins just their first or last line.
    // Index 2 is within the six intro lines and index 3 within the five handover lines asserted
    // above.
    EXPECT_EQ(npcscript::introLines(1)[2], "Help a brotha out - collect all 8 of 'em.");
    EXPECT_EQ(npcscript::handoverLines(2)[3],
              "...and let it carry you home. One field left, and it's all you.");
}

TEST(NpcScriptTest, TenTopicsPerLevelSharedAroundTheLevelsOwn) {
    // The kinds go by position and are the same for each level tested: status first, the gun at
    // index 2, leaving at index 9. Moving a topic in the script therefore means moving its kind
    // here too.
    const std::vector<Kind> kinds = {Kind::Status, Kind::Info, Kind::GunGrant, Kind::Info,
                                     Kind::Info,   Kind::Info, Kind::Info,     Kind::Info,
                                     Kind::Info,   Kind::Leave};
    // These five open the list on each level. The three questions of the level's own follow at 5
    // to 7, then the guardian question at 8 and the way out at 9, which makes 5 + 3 + 1 + 1 = 10.
    const std::vector<std::string> shared = {
        "So... how's the hunt?", "What will the skeletons do to me?", "Can you give me a gun?",
        "How do I beat the brutes?", "Got any tips for sneakin' 'round?"};
    struct Case {
        int level;
        std::vector<std::string> own;
        const char* guardianLine;
    };
    // Levels 4 and 0 are outside 1 to 3 and fall back to level 1's questions and guardian.
    const Case cases[] = {
        {1,
         {"Where'd you come from?", "How many worlds you got?", "What are the plants for?"},
         "His name is King Chomp. Big, mean, and chompin'."},
        {2,
         {"Why're you settin' up in the sand?", "What's this last world look like?",
          "What are the plants for?"},
         "His name is Sarlacc. Big, mean, and chompin'."},
        {3,
         {"Where'd you come from?", "Is this really the end?", "What are the plants for?"},
         "His name is Boulder. Big, mean, and chompin'."},
        {4,
         {"Where'd you come from?", "How many worlds you got?", "What are the plants for?"},
         "His name is King Chomp. Big, mean, and chompin'."},
        {0,
         {"Where'd you come from?", "How many worlds you got?", "What are the plants for?"},
         "His name is King Chomp. Big, mean, and chompin'."},
    };
    for (const Case& c : cases) {
        const std::vector<NpcTopic> topics = npcscript::topics(c.level);
        // Guards the fixed indices below: `kinds` has ten entries, and `topics[8]` needs at least
        // nine topics.
        ASSERT_EQ(topics.size(), 10u) << "level " << c.level;
        std::vector<std::string> expected = shared;
        expected.insert(expected.end(), c.own.begin(), c.own.end());
        expected.push_back("Who's watchin' the stash?");
        expected.push_back("I'm not interested.");
        EXPECT_EQ(questions(topics), expected) << "level " << c.level;
        for (std::size_t i = 0; i < topics.size(); ++i) {
            EXPECT_EQ(topics[i].kind, kinds[i]) << "level " << c.level << " topic " << i;
            EXPECT_FALSE(topics[i].answer.empty()) << "level " << c.level << " topic " << i;
        }
        // Index 8 is the guardian question, after five shared and three own topics. The second
        // line of its answer carries the name that differs by level.
        ASSERT_EQ(topics[8].answer.size(), 4u);
        EXPECT_EQ(topics[8].answer[1], c.guardianLine) << "level " << c.level;
    }
    // The answers of the shared topics are the same on every level.
    for (int level : {2, 3}) {
        const auto first = npcscript::topics(1);
        const auto other = npcscript::topics(level);
        // Indices 5 to 8 are left out because they hold the level's own questions and the
        // guardian's answer, which may differ; 9 is the shared way out.
        for (std::size_t i : {0u, 1u, 2u, 3u, 4u, 9u}) {
            EXPECT_EQ(other[i].answer, first[i].answer) << "level " << level << " topic " << i;
        }
    }
    // Plain `auto` copies the answer out of the topic list, so it stays valid after the statement
    // even if the list is a temporary; a reference could dangle.
    const auto gun = npcscript::topics(1)[2].answer;
    EXPECT_EQ(gun.back(), "Keep it close. It's all swagger, but the vibes are immaculate.");
    // This status entry has two lines, while progressTopic() below returns three, so the two
    // answers are separate texts under the same question. The extra parentheses keep the macro
    // from splitting the braced list at its commas.
    EXPECT_EQ(npcscript::topics(1)[0].answer,
              (std::vector<std::string>{"Just get out there and grab some plants, my dude.",
                                        "If you find trouble, that's what the dash is for."}));
}

TEST(NpcScriptTest, ProgressTopicFollowsThePlantCount) {
    struct Case {
        int collected, total, scene;
        const char* label;
        const char* firstLine;
        const char* secondLine;
    };
    // The rows cover the borders of four ranges: nothing collected (0, and -3 treated alike), some
    // collected (1 with "plant", 2 and 6 with "plants"), exactly one missing (7 of 8), and
    // complete (8, and 9 beyond the total). The scene shows in the complete range, where it picks
    // the guardian's name, and scene 5 falls back to King Chomp.
    const Case cases[] = {
        {0, 8, 1, "So... how's the hunt?",
         "Still cold feet, huh? No worries, it's chill out there.",
         "Head out, find the green, and don't get cornered."},
        {-3, 8, 1, "So... how's the hunt?",
         "Still cold feet, huh? No worries, it's chill out there.",
         "Head out, find the green, and don't get cornered."},
        {1, 8, 1, "So... how's the hunt?", "Bless up! 1 plant down already.",
         "Keep it movin', keep it calm. The green ain't gonna run."},
        {2, 8, 1, "So... how's the hunt?", "Bless up! 2 plants down already.",
         "Keep it movin', keep it calm. The green ain't gonna run."},
        {6, 8, 3, "So... how's the hunt?", "Bless up! 6 plants down already.",
         "Keep it movin', keep it calm. The green ain't gonna run."},
        {7, 8, 1, "One more to go!", "You're ONE plant away, homie!",
         "Last one's gonna be the sweetest. Go snatch it."},
        {8, 8, 1, "You got 'em all...", "Wait... you actually did it? All of 'em?",
         "But King Chomp is standin' guard over the last haul. He saw you comin'."},
        {8, 8, 2, "You got 'em all...", "Wait... you actually did it? All of 'em?",
         "But Sarlacc is standin' guard over the last haul. He saw you comin'."},
        {9, 8, 3, "You got 'em all...", "Wait... you actually did it? All of 'em?",
         "But Boulder is standin' guard over the last haul. He saw you comin'."},
        {8, 8, 5, "You got 'em all...", "Wait... you actually did it? All of 'em?",
         "But King Chomp is standin' guard over the last haul. He saw you comin'."},
        // The zero row is tested first: one plant to collect and none yet.
        {0, 1, 1, "So... how's the hunt?",
         "Still cold feet, huh? No worries, it's chill out there.",
         "Head out, find the green, and don't get cornered."},
    };
    for (const Case& c : cases) {
        // Leaves out the fourth argument, the number of living enemies used in the next test.
        const NpcTopic t = npcscript::progressTopic(c.collected, c.total, c.scene);
        // Labels any failure in this pass with its inputs, such as "8/8 scene 2", which matters
        // because several rows expect the same text.
        SCOPED_TRACE(std::to_string(c.collected) + "/" + std::to_string(c.total) + " scene " +
                     std::to_string(c.scene));
        EXPECT_EQ(t.kind, Kind::Status);
        EXPECT_EQ(t.question, c.label);
        ASSERT_EQ(t.answer.size(), 3u);
        EXPECT_EQ(t.answer[0], c.firstLine);
        EXPECT_EQ(t.answer[1], c.secondLine);
    }
    // The third line is not in the table. With eight of eight and no enemy count given, it is the
    // same line the next test expects for zero enemies left.
    EXPECT_EQ(npcscript::progressTopic(8, 8, 1).answer[2],
              "Put him down and the road back here opens right up. Go get 'im, champ.");
    EXPECT_EQ(npcscript::progressTopic(3, 8, 1).answer[2],
              "Come check in again when you bag a few more.");
}

// Once every plant is in, the last line says what is left while enemies
// live, whether or not the guardian has fallen; the rest stays.
TEST(NpcScriptTest, ProgressTopicSaysHowManyEnemiesAreLeft) {
    struct Case {
        int collected, enemiesLeft;
        const char* lastLine;
    };
    // With all eight plants in, the count chooses the last line: 0 sends the player to the
    // guardian, 12 is written into the text with "Clear 'em all", and 1 switches to "Clear it".
    // With three plants, the same 12 must change nothing.
    const Case cases[] = {
        {8, 0, "Put him down and the road back here opens right up. Go get 'im, champ."},
        {8, 12,
         "...there's still 12 of 'em out there, dude. Clear 'em all and the road back here "
         "opens right up."},
        {8, 1,
         "...there's still 1 of 'em out there, dude. Clear it and the road back here opens "
         "right up."},
        // Before the eighth plant the enemies are not the point yet.
        {3, 12, "Come check in again when you bag a few more."},
    };
    for (const Case& c : cases) {
        const NpcTopic t = npcscript::progressTopic(c.collected, 8, 3, c.enemiesLeft);
        ASSERT_EQ(t.answer.size(), 3u);
        EXPECT_EQ(t.answer[2], c.lastLine) << c.enemiesLeft;
        // Compares with the call that passes no enemy count, so the question and middle line are
        // shown to be independent of it without repeating their text here.
        EXPECT_EQ(t.question, npcscript::progressTopic(c.collected, 8, 3).question);
        EXPECT_EQ(t.answer[1], npcscript::progressTopic(c.collected, 8, 3).answer[1]);
    }
}

// Scenes 0 and 4 fall back to the first guardian, like the speeches and topics. The same names are
// spelled out in the expected guardian and progress lines above, so renaming one means changing
// those tables as well.
TEST(NpcScriptTest, GuardianNames) {
    EXPECT_EQ(npcscript::guardianName(1), "King Chomp");
    EXPECT_EQ(npcscript::guardianName(2), "Sarlacc");
    EXPECT_EQ(npcscript::guardianName(3), "Boulder");
    EXPECT_EQ(npcscript::guardianName(0), "King Chomp");
    EXPECT_EQ(npcscript::guardianName(4), "King Chomp");
}
