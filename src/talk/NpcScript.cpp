/*
 * Builds everything the NPC can say from fixed tables. The speeches and most topics sit in
 * function-local static tables that are filled on first use and never change afterwards, so a
 * lookup picks a slot and hands out a reference or a copy. Text that depends on a guardian's name
 * or on a count is assembled anew on each call. slotOf() is the one place that turns a scene or
 * level number into a table index, which keeps the speeches, the level's topics and the guardian
 * in step. A change in plant count or live enemies is answered by progressTopic(), which returns a
 * complete replacement topic and leaves the tables untouched.
 */
#include "talk/NpcScript.hpp"

#include "actors/Enemy.hpp"

#include <array>
#include <cstddef>

namespace npcscript {

namespace {

using Kind = NpcTopic::Kind;
using Lines = std::vector<std::string>;

// Scenes, levels and guardians come in threes: 2 and 3 have their own entry,
// every other number shares the first.
std::size_t slotOf(int sceneOrLevel) {
    // Yields only 0, 1 or 2, so it can index the three-entry tables without a range check: 2 gives
    // 1, 3 gives 2, and 1, 0, -1 or 7 all give 0. A fourth scene needs a new case here as well as
    // a new entry in each table.
    return (sceneOrLevel == 2 || sceneOrLevel == 3) ? static_cast<std::size_t>(sceneOrLevel - 1)
                                                    : 0;
}

// The tables fill this by position, intro first. Both members have the same type, so swapping
// their order would still compile and would exchange the two speeches of every scene.
struct Speeches {
    Lines intro;
    Lines handover;
};

// clang-format off
const std::array<Speeches, 3>& speeches() {
    // The outer double braces belong to std::array and the built-in array inside it; the next pair
    // opens a Speeches and its intro. Entries stand in slotOf() order: fields, desert, cave.
    // Speeches differ in length (the first intro has six lines, the others five), so a reader has
    // to go by size(). The 8 in the lines is plain text and does not follow the total given to
    // progressTopic().
    static const std::array<Speeches, 3> table = {{
        // The fields.
        {{
            "Yo, yo, hey my dude. You look totally lost out here.",
            "Those skeletons are hoardin' all my chill plants, spread all over the map.",
            "Help a brotha out - collect all 8 of 'em.",
            "When you snag every last one, bring 'em back to me, man.",
            "I'll hook you up proper and open the road to the next field.",
            "Just, uh... try not to get dusted. Peace out, man.",
        }, {
            "No way, my dude... you actually grabbed every single plant?!",
            "Proud of you. Real proud. That takes guts and a steady heart.",
            "Here - take this. Roll it up nice and slow, deep breath...",
            "Hold it in... hold it... Aaaaaand out.",
            "Now you're feelin' light as a feather, man. The path shows itself.",
        }},
        // The desert.
        {{
            "What the... you made it to the desert?! Proud of you, man.",
            "...Okay, so a way bigger problem: these cacti are COVERED in my plants.",
            "The heat's got my stash scattered all 8 ways 'cross the sand.",
            "Snag 'em all and bring 'em back here - I'll open the road to the last field.",
            "But watch the bones out here, man. They get real rowdy in the heat. Peace.",
        }, {
            "Hold up... every last one of 'em, out here in the burnin' sun?",
            "You're a real one, my dude. A certified desert picker.",
            "Here - take this. Roll it up, deep breath, hold it...",
            "...and let it carry you home. One field left, and it's all you.",
            "Ride the wave, man. The path shows itself.",
        }},
        // The cave.
        {{
            "There you are. Last field, my dude. The big one.",
            "The plants I hid out here are the whole stash - every crop I ever grew.",
            "Collect all 8 and bring 'em home to me one last time.",
            "This is it. Grab every leaf, hand it over, and we close the book.",
            "Give it everything you got. I'll have your reward ready. Peace.",
        }, {
            "No way. All of 'em. The complete stash, safe and sound.",
            "Man... You did it. Every plant, every field. I can't front - I'm proud.",
            "Come take this. Roll it up slow, breathe deep... hold it...",
            "...now let go, my dude. See the whole thing one last time.",
            "This is your victory lap. Float on, legend.",
        }},
    }};
    // The table is static, so the reference stays valid after the call and can be passed on by
    // introLines() and handoverLines().
    return table;
}

// Topics 1 to 5, the same on every level. The first is the progress topic,
// rewritten as plants come in.
const std::vector<NpcTopic>& openingTopics() {
    // The Status entry must stay at the front, because topics() copies this table first and so
    // makes it the first topic of every level. Its answer is the wording for a hunt about which
    // nothing has been reported yet; progressTopic() supplies the later ones.
    static const std::vector<NpcTopic> table = {
        {Kind::Status, "So... how's the hunt?", {
            "Just get out there and grab some plants, my dude.",
            "If you find trouble, that's what the dash is for.",
        }},
        {Kind::Info, "What will the skeletons do to me?", {
            "Honestly? They'll straight-up wreck you, my dude.",
            "They chase you down and hit like a truck.",
            "If they grab ya enough times, that's it. You're done.",
            "Just don't let 'em corner you, and you'll be chillin'.",
        }},
        {Kind::GunGrant, "Can you give me a gun?", {
            "A gun? Ha! I knew I liked you, my dude.",
            "Here - this old piece is busted anyway, no bullets.",
            "But it looks mean, right? Perfect for scarin' off the bones.",
            "Keep it close. It's all swagger, but the vibes are immaculate.",
        }},
        {Kind::Info, "How do I beat the brutes?", {
            "Those big purple dudes take real hits, three of 'em.",
            "You gotta dash into 'em, back off, and hit again.",
            "Take it slow. They hit twice as hard when they grab you.",
        }},
        {Kind::Info, "Got any tips for sneakin' 'round?", {
            "They can't see ya when they're chillin' - outside their turf.",
            "Hop clear and use your dash to dart past a group.",
            "The ghost shield makes you flat-out immune, but it don't last.",
        }},
    };
    return table;
}

// Topics 6 to 8, each level its own.
const std::array<std::vector<NpcTopic>, 3>& levelTopics() {
    // Indexed by slotOf(), in the same order as the speeches. Each level has exactly three entries
    // here, which with the five opening and two closing topics makes ten; adding one to a single
    // level would shift the closing topics of that level only.
    static const std::array<std::vector<NpcTopic>, 3> table = {{
        // The fields.
        {
            {Kind::Info, "Where'd you come from?", {
                "Man, that's a whole story. I used to run this field full of chill crops.",
                "Until those bones moved in and snagged every plant I grew.",
                "Now I'm just here, vibin' next to the rocks, beggin' strangers for help.",
                "You're the first one who actually listened, so... thanks for that.",
            }},
            {Kind::Info, "How many worlds you got?", {
                "Three fields, my dude. Once you clear all the plants on one, bring 'em back.",
                "Desert heat after this grass. The sand's got its own wicked vibe.",
                "The third one's the big finish. Get the plants, come home, ride the high.",
            }},
            {Kind::Info, "What are the plants for?", {
                "Honestly? Just my stash. Don't think about it too hard.",
                "Switchin' 'em back to me fires up a reward - that's the main thing.",
                "Grab the last one, bring the whole bundle in, and I'll set you loose.",
            }},
        },
        // The desert.
        {
            {Kind::Info, "Why're you settin' up in the sand?", {
                "Lost my whole grass field, man. Got real burnt on that vibe.",
                "Hopped the dunes, told myself the crops'd grow out here.",
                "Bones followed me. Now I just wait for a picker like you.",
            }},
            {Kind::Info, "What's this last world look like?", {
                "The finale, my dude. Greener than green - my old stompin' ground.",
                "Every plant I ever grew is sittin' there, waitin' on ya.",
                "Bag all 8, bring 'em home, and the whole saga wraps clean.",
            }},
            {Kind::Info, "What are the plants for?", {
                "Them's my stash, every last leaf. Heh.",
                "Handin' the full bundle back is how you buy the road home.",
                "Last one's the golden ticket. Bring it all in and we ride.",
            }},
        },
        // The cave.
        {
            {Kind::Info, "Where'd you come from?", {
                "Right back home, my dude. Where it all started.",
                "Used to grow the whole world's worth of chill out here.",
                "Now I'm just waitin' for the last picker to finish the job. That's you.",
            }},
            {Kind::Info, "Is this really the end?", {
                "Yup. Three fields, and this is the closer.",
                "Every plant out there is the last of my stash.",
                "Grab 'em all, hand 'em over, and we're done - clean and proper.",
            }},
            {Kind::Info, "What are the plants for?", {
                "The final haul, man. The whole stash in one go.",
                "Bring every plant back and I'll send you out with a bang.",
                "This one's for the story. You already know the drill.",
            }},
        },
    }};
    return table;
}

// Topics 9 and 10, the same on every level but for the guardian's name.
std::vector<NpcTopic> closingTopics(const std::string& guardian) {
    // Built on every call instead of being kept in a static table, because one answer line
    // contains the guardian's name. The name is copied into that line, so the result does not
    // depend on the argument living on. The Leave topic comes last, which puts it at the end of
    // the whole menu.
    return {
        {Kind::Info, "Who's watchin' the stash?", {
            "Every field's got a personal guardian, my dude.",
            "His name is " + guardian + ". Big, mean, and chompin'.",
            "He won't show 'til you grab every plant - that's when he wakes.",
            "Gotta put him down before I can take the haul off your hands.",
        }},
        {Kind::Leave, "I'm not interested.", {
            "Aww, man. That's a real bummer.",
            "Well, the plants aren't gonna collect themselves.",
            "If you change your mind, I'll be right here, chillin'.",
        }},
    };
}
// clang-format on

}  // namespace

// Returns a view of the static table, not a copy. An unknown scene such as 9 gets the speech of
// the fields, so there is no empty or failing result to handle.
const std::vector<std::string>& introLines(int scene) { return speeches()[slotOf(scene)].intro; }

const std::vector<std::string>& handoverLines(int scene) {
    return speeches()[slotOf(scene)].handover;
}

std::vector<NpcTopic> topics(int level) {
    // Has to be a copy: the shared table is const and serves every level, while this list grows
    // and is handed to the caller to own.
    std::vector<NpcTopic> all = openingTopics();
    const std::vector<NpcTopic>& own = levelTopics()[slotOf(level)];
    // Copies the level's topics, since the table must still hold them for the next call. They land
    // at indexes 5 to 7, ahead of the two closing ones.
    all.insert(all.end(), own.begin(), own.end());
    // The vector from closingTopics() is a temporary that lives until the loop ends, so its
    // elements can be moved out instead of copied.
    for (NpcTopic& t : closingTopics(guardianName(level))) all.push_back(std::move(t));
    return all;
}

std::string enemiesLeftLine(int enemiesLeft) {
    // One enemy needs its own sentence because the wording changes in two places, "1 of 'em" with
    // "Clear it" against "3 of 'em" with "Clear 'em all". Zero or less is not treated specially
    // and would be printed as a number; progressTopic() calls this only for a positive count.
    if (enemiesLeft == 1) {
        return "...there's still 1 of 'em out there, dude. Clear it and the road back here "
               "opens right up.";
    }
    return "...there's still " + std::to_string(enemiesLeft) +
           " of 'em out there, dude. Clear 'em all and the road back here opens right up.";
}

NpcTopic progressTopic(int collected, int total, int scene, int enemiesLeft) {
    // Tested before the near-complete case, so 0 of 1 plants still reads as a hunt not begun and
    // not as "One more to go!". It also catches negative counts and 0 of 0, which would otherwise
    // fall through to the all-collected text.
    if (collected <= 0) {
        return {Kind::Status,
                "So... how's the hunt?",
                {"Still cold feet, huh? No worries, it's chill out there.",
                 "Head out, find the green, and don't get cornered.",
                 "Come see me when you grab a few and I'll tell ya straight."}};
    }
    // With 7 of 8 this holds, since 8 == 7 + 1. The first comparison also protects the addition:
    // once collected is below total, collected + 1 cannot overflow.
    if (collected < total && total == collected + 1) {
        return {Kind::Status,
                "One more to go!",
                {"You're ONE plant away, homie!", "Last one's gonna be the sweetest. Go snatch it.",
                 "If the bones get rowdy, that's what the dash is for."}};
    }
    if (collected < total) {
        // The singular is reached with 1 of 3 or more, for example 1 of 8 gives "1 plant down
        // already". With 1 of 2 the branch above has already answered.
        const std::string plants = collected == 1 ? " plant" : " plants";
        return {Kind::Status,
                "So... how's the hunt?",
                {"Bless up! " + std::to_string(collected) + plants + " down already.",
                 "Keep it movin', keep it calm. The green ain't gonna run.",
                 "Come check in again when you bag a few more."}};
    }
    // Reached whenever collected is at least total, so a count above the total also reads as
    // complete. Only here do scene and enemiesLeft matter. With 8 of 8 in scene 2 and three
    // enemies alive, the second line names the desert's guardian and the third counts the 3
    // enemies; with zero or fewer left, the third line speaks of the guardian alone.
    return {
        Kind::Status,
        "You got 'em all...",
        {"Wait... you actually did it? All of 'em?",
         "But " + guardianName(scene) + " is standin' guard over the last haul. He saw you comin'.",
         enemiesLeft > 0
             ? enemiesLeftLine(enemiesLeft)
             : "Put him down and the road back here opens right up. Go get 'im, champ."}};
}

// The guardian of the fields, the desert or the cave, named as on its boss bar.
std::string guardianName(int level) { return Enemy::kBossNames[slotOf(level)]; }

}  // namespace npcscript
