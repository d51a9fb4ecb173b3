// The NPC: placement, its cursors through speeches and answers, the topics on
// offer, the gun grant and the progress topic.
#include "talk/Npc.hpp"

#include "support/Display.hpp"
#include "support/StderrCapture.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Kind = NpcTopic::Kind;

class NpcTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testsupport::haveDisplay()) GTEST_SKIP() << "needs a display";
    }

    // The labels on offer, in menu order.
    static std::vector<std::string> offered(const Npc& npc) {
        std::vector<std::string> out;
        for (std::size_t k = 0; k < npc.topicCount(); ++k) out.push_back(npc.topic(k).question);
        return out;
    }

    // Reads the k-th offered topic to its end, as the talk flow does.
    static std::vector<std::string> readAnswer(Npc& npc, std::size_t k) {
        std::vector<std::string> lines;
        EXPECT_TRUE(npc.beginAnswer(k));
        while (npc.answering()) {
            lines.push_back(npc.currentAnswer());
            npc.advanceAnswer();
        }
        npc.endAnswer();
        npc.markCurrentAsked();
        return lines;
    }
};

}  // namespace

TEST_F(NpcTest, PlacementBoxAndNearness) {
    Npc npc;
    EXPECT_EQ(npc.getPosition(), sf::Vector2f(0.f, 0.f));
    EXPECT_EQ(npc.getScene(), 1);
    npc.setPosition({400.f, 300.f});
    const sf::FloatRect box = npc.getCollisionBox();
    EXPECT_EQ(box, sf::FloatRect(374.f, 208.f, 52.f, 92.f));
    // Strictly closer than the radius.
    EXPECT_TRUE(npc.isNear({469.9f, 300.f}, 70.f));
    EXPECT_FALSE(npc.isNear({470.f, 300.f}, 70.f));
    EXPECT_FALSE(npc.isNear({400.f, 370.f}, 70.f));
    EXPECT_TRUE(npc.isNear({400.f, 300.f}, 1.f));
}

TEST_F(NpcTest, MissingTextureGivesOneLineAndStillTalks) {
    testsupport::TempDir empty;
    testsupport::WorkingDir inEmpty(empty.path);
    testsupport::StderrCapture err;
    Npc npc;
    EXPECT_EQ(err.finish(), "Failed to load npc texture\n");
    npc.beginIntro();
    EXPECT_EQ(npc.currentLine(), "Yo, yo, hey my dude. You look totally lost out here.");
}

TEST_F(NpcTest, IntroAndHandoverCursorsShareOneIndex) {
    Npc npc;
    npc.beginIntro();
    std::vector<std::string> intro;
    while (npc.hasIntro()) {
        intro.push_back(npc.currentLine());
        EXPECT_EQ(npc.hasNextLine(), intro.size() < 6);
        npc.advanceLine();
    }
    ASSERT_EQ(intro.size(), 6u);
    EXPECT_EQ(intro.back(), "Just, uh... try not to get dusted. Peace out, man.");
    // Past the end: empty line, and advancing stays put.
    EXPECT_EQ(npc.currentLine(), "");
    npc.advanceLine();
    EXPECT_FALSE(npc.hasIntro());
    EXPECT_FALSE(npc.introDone());
    npc.finishIntro();
    EXPECT_TRUE(npc.introDone());

    npc.beginHandover();
    EXPECT_EQ(npc.currentHandover(),
              "No way, my dude... you actually grabbed every single plant?!");
    EXPECT_TRUE(npc.handoverHasNext());
    for (int i = 0; i < 4; ++i) npc.advanceHandover();
    EXPECT_TRUE(npc.hasHandover());
    EXPECT_FALSE(npc.handoverHasNext());
    npc.advanceHandover();
    npc.advanceHandover();
    EXPECT_FALSE(npc.hasHandover());
    EXPECT_EQ(npc.currentHandover(), "");

    // Starting the intro again begins at its first line and forgets it was heard.
    npc.beginIntro();
    EXPECT_FALSE(npc.introDone());
    EXPECT_EQ(npc.currentLine(), intro.front());
}

TEST_F(NpcTest, AskedTopicsLeaveTheMenuAndTheRestMoveUp) {
    Npc npc;
    ASSERT_EQ(npc.topicCount(), 10u);
    const std::vector<std::string> before = offered(npc);
    EXPECT_EQ(before[2], "Can you give me a gun?");

    const std::vector<std::string> lines = readAnswer(npc, 2);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines.front(), "A gun? Ha! I knew I liked you, my dude.");
    EXPECT_EQ(npc.topicCount(), 9u);
    EXPECT_EQ(npc.topic(2).question, "How do I beat the brutes?");
    EXPECT_EQ(npc.unaskedTopicIndex(2), std::optional<std::size_t>(3));
    EXPECT_EQ(npc.topic(8).question, "I'm not interested.");

    // No topic there: the empty topic, no index, no answer.
    EXPECT_EQ(npc.topic(9).question, "");
    EXPECT_EQ(npc.topic(9).kind, Kind::Info);
    EXPECT_TRUE(npc.topic(9).answer.empty());
    EXPECT_FALSE(npc.unaskedTopicIndex(9).has_value());
    EXPECT_FALSE(npc.beginAnswer(npc.topicCount()));
    EXPECT_FALSE(npc.answering());
    EXPECT_EQ(npc.currentAnswer(), "");

    // The progress and leave topics are never used up: asking everything
    // else leaves exactly those two.
    while (npc.topicCount() > 2) {
        const std::size_t k = npc.topic(0).kind == Kind::Status ? 1 : 0;
        readAnswer(npc, k);
    }
    EXPECT_EQ(offered(npc),
              (std::vector<std::string>{npc.topic(0).question, "I'm not interested."}));
    readAnswer(npc, 0);
    readAnswer(npc, 1);
    EXPECT_EQ(npc.topicCount(), 2u);
    EXPECT_TRUE(npc.currentTopicIsLeave());
}

TEST_F(NpcTest, AnswerCursor) {
    Npc npc;
    ASSERT_TRUE(npc.beginAnswer(3));  // "How do I beat the brutes?", three lines
    EXPECT_TRUE(npc.answering());
    EXPECT_TRUE(npc.answerHasNext());
    EXPECT_EQ(npc.currentAnswer(), "Those big purple dudes take real hits, three of 'em.");
    npc.advanceAnswer();
    npc.advanceAnswer();
    EXPECT_TRUE(npc.answering());
    EXPECT_FALSE(npc.answerHasNext());
    npc.advanceAnswer();
    EXPECT_FALSE(npc.answering());
    EXPECT_EQ(npc.currentAnswer(), "");
    EXPECT_FALSE(npc.currentTopicIsLeave());

    // An ended answer is not resumed by advancing.
    ASSERT_TRUE(npc.beginAnswer(3));
    npc.endAnswer();
    EXPECT_FALSE(npc.answering());
    npc.advanceAnswer();
    EXPECT_EQ(npc.currentAnswer(), "");
}

TEST_F(NpcTest, GunGrantArmsWhenItsAnswerStartsAndPaysOnce) {
    Npc npc;
    EXPECT_FALSE(npc.consumeGunGrant());
    ASSERT_TRUE(npc.beginAnswer(1));  // a plain topic arms nothing
    EXPECT_FALSE(npc.consumeGunGrant());
    ASSERT_TRUE(npc.beginAnswer(2));
    npc.endAnswer();  // left early: still armed
    EXPECT_TRUE(npc.consumeGunGrant());
    EXPECT_FALSE(npc.consumeGunGrant());
    // The topic stays on offer until its answer is marked as asked.
    EXPECT_EQ(npc.topic(2).question, "Can you give me a gun?");
}

TEST_F(NpcTest, StatusAndLeaveAreNeverMarkedAsked) {
    Npc npc;
    for (std::size_t k : {0u, 9u}) {
        ASSERT_TRUE(npc.beginAnswer(k));
        npc.endAnswer();
        npc.markCurrentAsked();
        EXPECT_EQ(npc.topicCount(), 10u) << "topic " << k;
    }
}

TEST_F(NpcTest, NewSceneOffersEverythingAgainAndForgetsTheTalk) {
    Npc npc;
    npc.beginIntro();
    npc.advanceLine();
    npc.finishIntro();
    readAnswer(npc, 2);
    readAnswer(npc, 1);
    ASSERT_TRUE(npc.beginAnswer(2));  // a grant left pending
    ASSERT_EQ(npc.topicCount(), 8u);

    npc.setScene(2);
    EXPECT_EQ(npc.getScene(), 2);
    EXPECT_EQ(npc.topicCount(), 10u);
    EXPECT_EQ(npc.topic(2).question, "Can you give me a gun?");
    EXPECT_EQ(npc.topic(5).question, "Why're you settin' up in the sand?");
    EXPECT_FALSE(npc.introDone());
    EXPECT_FALSE(npc.answering());
    EXPECT_FALSE(npc.consumeGunGrant());
    EXPECT_EQ(npc.currentLine(), "What the... you made it to the desert?! Proud of you, man.");

    npc.setScene(4);  // anything but 2 and 3 is the fields
    EXPECT_EQ(npc.currentLine(), "Yo, yo, hey my dude. You look totally lost out here.");
    EXPECT_EQ(npc.topic(5).question, "Where'd you come from?");
    EXPECT_EQ(npc.topic(8).answer[1], "His name is King Chomp. Big, mean, and chompin'.");
    npc.setProgress(8, 8);
    EXPECT_EQ(npc.topic(0).answer[1],
              "But King Chomp is standin' guard over the last haul. He saw you comin'.");
}

TEST_F(NpcTest, ProgressTopicFollowsTheCountOfItsScene) {
    Npc npc;
    npc.setScene(2);
    struct Case {
        int collected;
        const char* label;
        const char* firstLine;
    };
    const Case cases[] = {
        {0, "So... how's the hunt?", "Still cold feet, huh? No worries, it's chill out there."},
        {1, "So... how's the hunt?", "Bless up! 1 plant down already."},
        {5, "So... how's the hunt?", "Bless up! 5 plants down already."},
        {7, "One more to go!", "You're ONE plant away, homie!"},
        {8, "You got 'em all...", "Wait... you actually did it? All of 'em?"},
        {3, "So... how's the hunt?", "Bless up! 3 plants down already."},
    };
    for (const Case& c : cases) {
        npc.setProgress(c.collected, 8);
        EXPECT_EQ(npc.topic(0).question, c.label) << c.collected;
        EXPECT_EQ(npc.topic(0).kind, Kind::Status) << c.collected;
        EXPECT_EQ(npc.topic(0).answer.at(0), c.firstLine) << c.collected;
    }
    npc.setProgress(8, 8);
    EXPECT_EQ(npc.topic(0).answer[1],
              "But Sarlacc is standin' guard over the last haul. He saw you comin'.");
    // The count of live enemies follows too, once every plant is in.
    npc.setProgress(8, 8, 5);
    EXPECT_EQ(npc.topic(0).answer[2].rfind("...there's still 5 of 'em out there, dude.", 0), 0u);
    npc.setProgress(8, 8, 4);
    EXPECT_EQ(npc.topic(0).answer[2].rfind("...there's still 4 of 'em out there, dude.", 0), 0u);
    npc.setProgress(8, 8, 0);
    EXPECT_EQ(npc.topic(0).answer[2],
              "Put him down and the road back here opens right up. Go get 'im, champ.");
}

TEST_F(NpcTest, ProgressNeverRewritesTheAnswerBeingRead) {
    Npc npc;
    npc.setProgress(2, 8);
    ASSERT_TRUE(npc.beginAnswer(0));
    npc.advanceAnswer();
    const std::string shown = npc.currentAnswer();
    EXPECT_EQ(shown, "Keep it movin', keep it calm. The green ain't gonna run.");

    // A plant comes in while the answer is on screen: nothing moves under the reader.
    npc.setProgress(7, 8);
    EXPECT_EQ(npc.currentAnswer(), shown);
    EXPECT_EQ(npc.topic(0).question, "So... how's the hunt?");
    EXPECT_EQ(npc.topic(0).answer[0], "Bless up! 2 plants down already.");
    npc.advanceAnswer();
    EXPECT_EQ(npc.currentAnswer(), "Come check in again when you bag a few more.");

    // Once the answer is over, the next call catches up, even with the same count.
    npc.endAnswer();
    npc.setProgress(7, 8);
    EXPECT_EQ(npc.topic(0).question, "One more to go!");

    // Another topic's answer does not hold the progress topic back.
    ASSERT_TRUE(npc.beginAnswer(1));
    npc.setProgress(8, 8);
    EXPECT_EQ(npc.topic(0).question, "You got 'em all...");
    EXPECT_EQ(npc.currentAnswer(), "Honestly? They'll straight-up wreck you, my dude.");
}
