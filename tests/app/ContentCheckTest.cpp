// The content checker's game rules, run over small fixture content with one fault per file.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/ContentCheck.h"
#include "app/ContentRuleControllers.h"
#include "app/ContentRuleReport.h"
#include "app/ContentRules.h"
#include "combat/Character.h"
#include "combat/LeftFoot.h"
#include "combat/LeftHand.h"
#include "combat/RightFoot.h"
#include "combat/RightHand.h"
#include "core/AnimatorPerametors.h"
#include "level/LevelData.h"
#include "platform/anim/Animator.h"
#include "platform/content/ContentLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/reflect/TypeBuilder.h"
#include "support/RunCommand.h"

namespace ff {
namespace {

// Stand-ins for the game's enemy and player behaviours in the fixtures: fighters with the
// operations the fixture clips' events call.
class CheckedEnemy : public Character {
    FF_TYPE(CheckedEnemy, Character)
public:
    static void Describe(TypeBuilder<CheckedEnemy>& t) {
        // The operation does nothing because the checker looks at whether an event's name is found
        // on the fighter and doesn't play the clip.
        t.Operation("CheckForNextEnemies", &CheckedEnemy::Nothing);
    }
    void Nothing() {}
};
// Registration makes the type known by name, which is how the fixture files and the
// ContentRuleTypes below refer to it.
FF_REGISTER_TYPE(CheckedEnemy)

// A level's enemy reduced to what the roster rules see: it joins the roster by itself.
class RosterDummy : public Component {
    // Nothing in the class joins a roster. Its name in `selfRegistering` below is what makes the
    // rules treat it as an enemy that does.
    FF_TYPE(RosterDummy, Component)
public:
    static void Describe(TypeBuilder<RosterDummy>&) {}
};
FF_REGISTER_TYPE(RosterDummy)

class CheckedPlayer : public Character {
    FF_TYPE(CheckedPlayer, Character)
public:
    static void Describe(TypeBuilder<CheckedPlayer>& t) {
        // Eight event names share one empty operation. A fixture clip that calls a further event
        // needs its name added here, or the checker reports an operation that none of the
        // fighter's components has.
        for (const char* event :
             {"CheckForEnemyBlock", "ThrowEvent", "PowerPunchHit", "PunchLastAttackHit", "KickLastAttackHit",
              "KoImageAndSound", "CheckForNextEnemies", "InvokeLevelComplete"})
            t.Operation(event, &CheckedPlayer::Nothing);
    }
    void Nothing() {}
};
FF_REGISTER_TYPE(CheckedPlayer)

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // A newline at the end of the text adds no empty last line, and empty text gives an empty
    // list, so a report without problems compares equal to an empty vector.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The whole fixture folder is checked once; each test reads the lines it printed.
class ContentCheckTest : public ::testing::Test {
protected:
    // GoogleTest runs this once, before the first test of the suite. The engine is gone when it
    // returns; what the tests read afterwards are plain strings and a count.
    static void SetUpTestSuite() {
        Engine engine(Engine::Options{.contentRoot = FISTFALL_TEST_DATA "/checks"});
        ContentRuleTypes types;
        types.enemy = "CheckedEnemy";
        types.player = "CheckedPlayer";
        types.selfRegistering = {"CheckedEnemy", "RosterDummy"};
        std::ostringstream out;
        // One check fills three results: the returned number of problems, the printed lines, and
        // the component types that nothing places.
        problems = CheckContent(engine, out, types, &unplaced);
        lines = SplitLines(out.str());
    }
    // Compares whole lines, so a change of a single character in a message counts as a missing
    // line.
    static size_t Occurrences(const std::string& line) {
        return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
    }
    static bool Unplaced(const std::string& type) {
        return std::find(unplaced.begin(), unplaced.end(), type) != unplaced.end();
    }
    // Static because GoogleTest makes a new fixture object for each test, while the results have
    // to last for the whole suite. The tests only read them, so their order doesn't matter.
    static inline int problems = 0;
    static inline std::vector<std::string> lines;
    static inline std::vector<std::string> unplaced;
};

// `what` is shown as a trace when an expectation fails; `lines` holds the complete lines the
// checker must print for the fault.
struct Fault {
    const char* what;
    std::vector<std::string> lines;
};

// The full list of what the fixture folder must yield. One test asks that each line appears
// exactly once, another that no other line appears, so a new faulty fixture needs its lines here.
// A fault may give several lines: the fighter without a LeftFoot is reported for the marker and
// again for the kick that strikes with it.
const std::vector<Fault>& Faults() {
    // Neighbouring string literals join into one string, so a comma, not a line break, ends an
    // expected line. A comma forgotten between two lines would merge them into one that never
    // matches.
    static const std::vector<Fault> faults = {
        {"missing marker, and the hit that needs it",
         {"templates/fighters/no_left_foot.json: fighter has no LeftFoot marker",
          "templates/fighters/no_left_foot.json: hit assets/hits/kick.json (clip "
          "assets/anim/enemy_kick.json) strikes "
          "with the LeftFoot, which the fighter has no marker for"}},
        {"duplicate marker, even an inactive one",
         {"templates/fighters/two_left_hands.json: Hips/Spine/Elbow: fighter has two LeftHand markers (it "
          "takes the "
          "first, Hips/HandL)"}},
        {"a plain fighter is held to its rig only",
         {"templates/fighters/plain_fighter.json: fighter has no RightHand marker"}},
        {"a fighter authored in a scene is reported against the scene",
         {"scenes/arena.scene.json: Ring/Dummy: fighter has no RightHand marker"}},
        {"enemy without an animator",
         {"templates/fighters/no_animator_enemy.json: enemy has no Animator with a "
          "controller on its object"}},
        {"enemy controller: wrong kind, missing parameter and state, attack and death clips without their "
         "events",
         {"assets/anim/enemy_misnamed.controller.json: enemy controller parameter \"walk\" is of kind Float; "
          "the code "
          "uses it as Bool",
          "assets/anim/enemy_misnamed.controller.json: enemy controller has no Trigger parameter \"attack\"",
          "assets/anim/enemy_misnamed.controller.json: enemy controller has no state \"PowerShotReaction\"",
          "templates/fighters/misnamed_enemy.json: clip assets/anim/enemy_swing.json: \"Chek4Hit\" event at "
          "0.3 s "
          "calls an operation none of the fighter's components has",
          "assets/anim/enemy_swing.json: clip of state \"Swing\" is an attack with no \"Check4Hit\" event",
          "assets/anim/enemy_fall.json: clip of state \"Fall\" is a death with no \"CheckForNextEnemies\" "
          "event: the "
          "fight is never handed over"}},
        {"player controller: wrong kind, missing state, no move-set parameter, unguarded and empty blows, a "
         "throw that never lets go",
         {"assets/anim/player_misnamed.controller.json: player controller parameter \"AttackID\" is of kind "
          "Float; "
          "the code uses it as Int",
          "assets/anim/player_misnamed.controller.json: player controller has no state \"StandUp\"",
          "assets/anim/player_misnamed.controller.json: controller has no Int parameter \"MoveSet_ID\" for "
          "the MeleeManager to feed the move set to",
          "assets/anim/player_unguarded.json: clip of state \"Combo\" has a \"Check4Hit\" event at 0.3 s "
          "with no "
          "\"CheckForEnemyBlock\" event ahead of it",
          "assets/anim/player_unguarded.json: clip of state \"Combo\" has a \"Check4Hit\" event at 0.7 s "
          "that "
          "carries no hit data",
          "assets/anim/player_empty_throw.json: clip of state \"Throw\" has no \"ThrowEvent\" event"}},
        {"player controller without attacks",
         {"assets/anim/player_idle_only.controller.json: player controller has no state hooked Attack (its "
          "attacks)"}},
        {"passes unlike the number of groups",
         {"templates/levels/passes_mismatch.json: passes is 3 but Enemies holds 2 enemy groups"}},
        {"no player point", {"templates/levels/no_player_point.json: level has no playerPoint"}},
        {"a briefing counting other enemies than the level sends",
         {"templates/levels/briefing_miscount.json: the description counts 2 enemies but the level sends 3"}},
        {"too few guidance points",
         {"templates/levels/too_few_points.json: Points/Sign: is under the level's points but is no guidance "
          "point "
          "(no Point component)",
          "templates/levels/too_few_points.json: 1 guidance point for 2 enemy groups: one is needed per "
          "group"}},
        {"a listed enemy that registers itself",
         {"templates/levels/listed_self_registering.json: Enemies/Group0/Runner is listed in enemies and "
          "registers "
          "itself (RosterDummy): it is counted twice and its group is never beaten"}},
        {"groups and points awake out of order, the final-group marker early",
         {"templates/levels/woken_out_of_order.json: Enemies/Group1: enemy group 1 starts active; only the "
          "first may",
          "templates/levels/woken_out_of_order.json: Points/Point0: the first guidance point starts "
          "inactive; nothing "
          "activates it",
          "templates/levels/woken_out_of_order.json: Enemies/Group0: the LastObject marker sits in group 0 "
          "of 2; the "
          "final fight's ending would start early"}},
        {"too few scroll values, a button opening another level",
         {"scenes/selection_short.scene.json: LevelSelection: 3 level buttons need 4 scrollbarValues; there "
          "are 3",
          "scenes/selection_short.scene.json: Buttons/Level3: level button 3 (levelButtons entry 2) opens "
          "level 2"}},
        {"a level entry that is no level, fewer levels than a selection's buttons",
         {"scenes/levels.scene.json: LevelManager: levels entry 1 is no level (no LevelData)",
          "scenes/levels.scene.json: LevelManager: 2 levels for the 3 level buttons of "
          "scenes/selection_short.scene.json"}},
        {"a wall across the way to the guidance point",
         {"templates/levels/blocked_route.json: the walk from PlayerPoint to Points/Point0 ends 4.0 m short "
          "of it"}},
        {"props on spawn points, one of them turned",
         {"templates/levels/prop_on_spawn.json: Stage/Crate stands on the spawn point Enemies/Group0/Runner",
          "templates/levels/prop_on_spawn.json: Stage/Barrier stands on the spawn point PlayerPoint"}},
        {"pictures that are not files of the content folder",
         {"templates/ui/pictures.json: Missing: picture \"assets/pictures/none.png\" is not a file of the "
          "content "
          "folder",
          "templates/ui/pictures.json: Outside: picture \"../outside.png\" is not a file of the content "
          "folder"}},
        {"no players",
         {"scenes/match_no_players.scene.json: GameManager: GameManager has no players to spawn"}},
    };
    return faults;
}

TEST_F(ContentCheckTest, ReportsEachFaultOnceOnItsOwnLineNamingItsFile) {
    for (const Fault& fault : Faults()) {
        SCOPED_TRACE(fault.what);
        // Exactly one: zero means the rule missed the fault, and two mean that it was reported
        // twice, for example once for each place a template is used.
        for (const std::string& line : fault.lines) EXPECT_EQ(Occurrences(line), 1u) << line;
    }
}

TEST_F(ContentCheckTest, SoundContentRaisesNothingAndEveryLineCounts) {
    std::set<std::string> expected;
    // The set gathers the lines of the whole table, so each printed line can be looked up
    // whichever fault it belongs to.
    for (const Fault& fault : Faults()) expected.insert(fault.lines.begin(), fault.lines.end());
    for (const std::string& line : lines) EXPECT_TRUE(expected.count(line)) << "unexpected: " << line;
    // Each printed line must stand for one counted problem, so a heading or a summary in the
    // output would break this.
    EXPECT_EQ(problems, static_cast<int>(lines.size()));
    // Searches for the name anywhere in a line, so a sound file may not be mentioned even in a
    // message about another file. The names are chosen so that no faulty one contains them:
    // "selection.scene.json" is not part of "selection_short.scene.json".
    for (const char* sound : {"good_enemy.json", "good_player.json", "good_level.json", "good_stage.json",
                              "not_a_fighter.json", "selection.scene.json", "match.scene.json"})
        for (const std::string& line : lines) EXPECT_EQ(line.find(sound), std::string::npos) << line;
}

TEST_F(ContentCheckTest, ATemplateUsedTwiceInASceneIsReportedOnceAgainstTheTemplate) {
    // `rfind` with position 0 can match only at the start of the line, which makes it a prefix
    // test. A report against the scene would begin with the scene's file and the object's name.
    for (const std::string& line : lines)
        EXPECT_NE(line.rfind("scenes/arena.scene.json: Thug", 0), 0u) << line;
    // Counts the lines that mention the template anywhere, so a second report in different words
    // would be noticed too.
    EXPECT_EQ(std::count_if(
                  lines.begin(), lines.end(),
                  [](const std::string& l) { return l.find("two_left_hands.json") != std::string::npos; }),
              1);
}

// Compares two lists kept by hand in different places: the names the checker looks for and the
// hashes the enemy code uses. Equality works both ways, so a name missing from either side fails
// the test.
TEST(ContentRuleNames, TheEnemyNamesAreTheOnesItsCodeHashes) {
    std::set<int> checked;
    // The checker holds text while the other side holds only hashes, so the names are hashed to
    // make the two comparable.
    for (const NamedParameter& p : ParametersAddressedOn(FighterRole::Enemy))
        checked.insert(Animator::StringToHash(p.name));
    // States join the parameters in one set because the constants below mix both kinds; a name
    // that occurs as both counts once.
    for (std::string_view s : StatesAddressedOn(FighterRole::Enemy))
        checked.insert(Animator::StringToHash(s));
    using A = AnimatorPerametors;
    // A hash that the enemy code starts or stops using has to be changed here and in the checker's
    // names together.
    const std::set<int> used = {A::FightIdle,
                                A::UseIdle,
                                A::ChangeIdle,
                                A::IdleId,
                                A::DwarfIdleId,
                                A::Walk,
                                A::WalkBack,
                                A::Attack,
                                A::AttackId,
                                A::SmallHitReactionId,
                                A::SmallHit,
                                A::TriggerReaction,
                                A::HitDirection,
                                A::Block,
                                A::Death,
                                A::PunchLastAttackReaction,
                                A::KickLastAttackReaction,
                                A::PowerShotReaction};
    EXPECT_EQ(checked, used);
}

// The game's own fighters, built in code with the fixture's sound rigs and controllers, under the
// checker's default types.
struct GameFighter {
    // The registered type name. It also serves as the test's name and appears in the message
    // expected for a listed enemy.
    const char* type;
    const char* controller;
    FighterRole role;
};

void PrintTo(const GameFighter& c, std::ostream* os) {
    *os << c.type;
}

class GameFighterRules : public ::testing::TestWithParam<GameFighter> {
protected:
    // The engine opens the fixture folder because the controllers named in the cases are loaded
    // from there.
    GameFighterRules() : engine(Engine::Options{.contentRoot = FISTFALL_TEST_DATA "/checks"}) {
        // The component is created through the registry by its name, as the case holds only text.
        // The lookup result is used directly, so the type must be registered in the test program.
        fighter.AddComponent(TypeRegistry::Get().Find(GetParam().type)->createComponent());
        // The cast gives null if the asset is not an AnimatorController, and the fighter then has
        // no controller for the rules to look at.
        fighter.AddComponent<Animator>().controller = std::dynamic_pointer_cast<AnimatorController>(
            engine.content().LoadAsset(GetParam().controller, AnimatorController::StaticType()));
    }
    // Kept apart from the constructor so that a test can build the rig without its right hand. The
    // markers hang below Hips, not on the fighter itself, so the rules have to search deeper than
    // its direct children.
    void AddRig(bool withRightHand = true) {
        SceneObject& hips = fighter.CreateChild("Hips");
        hips.CreateChild("HandL").AddComponent<LeftHand>();
        if (withRightHand)
            hips.CreateChild("HandR").AddComponent<RightHand>();
        hips.CreateChild("FootL").AddComponent<LeftFoot>();
        hips.CreateChild("FootR").AddComponent<RightFoot>();
    }
    std::vector<std::string> Check() {
        std::ostringstream out;
        ContentRuleReport report(out);
        CheckContentRules(level, ContentRuleKinds(ContentRuleTypes{}), report);
        return SplitLines(out.str());
    }
    // The order of these three members matters. `fighter` is made from `level` and must come after
    // it, and `engine` comes first so that it is destroyed last, after the objects that use its
    // assets.
    Engine engine;
    SceneObject level{"Level"};
    SceneObject& fighter = level.CreateChild("Fighter");
};

// GoogleTest allows only letters, digits and underscores in a test's name, which the type names in
// the cases meet.
std::string FighterTypeName(const ::testing::TestParamInfo<GameFighter>& p) {
    return p.param.type;
}

INSTANTIATE_TEST_SUITE_P(
    Game, GameFighterRules,
    ::testing::Values(GameFighter{"EnemyAI", "assets/anim/enemy.controller.json", FighterRole::Enemy},
                      GameFighter{"PlayerCombatInput", "assets/anim/player.controller.json",
                                  FighterRole::Player}),
    FighterTypeName);

TEST_P(GameFighterRules, ASoundFighterPassesWithEveryEventReachingIt) {
    AddRig();
    // The role is checked first because a fighter that is not recognised is held to its rig only,
    // and could pass the next line without its controller and clips having been looked at.
    EXPECT_EQ(ContentRuleKinds(ContentRuleTypes{}).RoleOf(fighter), GetParam().role);
    // Comparing with an empty vector rather than asking for `empty()` makes a failure print the
    // lines that were found.
    EXPECT_EQ(Check(), std::vector<std::string>{});
}

TEST_P(GameFighterRules, AMissingMarkerIsFoundWithTheHitThatNeedsIt) {
    AddRig(/*withRightHand=*/false);
    const auto lines = Check();
    // Stops here if nothing was reported, as the next line reads the first element.
    ASSERT_FALSE(lines.empty());
    // An object without a file is reported as "(built in code)". The missing marker has to come
    // before the hits that depend on it.
    EXPECT_EQ(lines[0], "(built in code): Fighter: fighter has no RightHand marker");
    // How many hits strike with the right hand depends on the fixture clips, so the number is left
    // open, but no line of another kind may follow.
    for (size_t i = 1; i < lines.size(); ++i)
        EXPECT_NE(lines[i].find("strikes with the RightHand, which the fighter has no marker for"),
                  std::string::npos)
            << lines[i];
}

TEST_P(GameFighterRules, OnlyTheEnemyRegistersItselfSoALevelMayNotListIt) {
    AddRig();
    // Puts the fighter into the level's enemy list by hand, which is wrong only for a type that
    // also adds itself.
    level.AddComponent<LevelData>().enemies.emplace_back(&fighter);
    const auto lines = Check();
    // For the enemy case this ends "registers itself (EnemyAI): it is counted twice and its group
    // is never beaten".
    const std::string listed =
        std::string("(built in code): Fighter is listed in enemies and registers itself (") +
        GetParam().type + "): it is counted twice and its group is never beaten";
    // Looks for this one line instead of comparing the whole report, since a LevelData with
    // nothing else filled in may break other level rules too.
    const bool found = std::find(lines.begin(), lines.end(), listed) != lines.end();
    // One expectation serves both cases: the line must be there for the enemy and must be absent
    // for the player.
    EXPECT_EQ(found, GetParam().role == FighterRole::Enemy);
}

// What a run of the real program gave. The -1 stands until a run fills it in and differs from both
// codes the test expects.
struct ProgramRun {
    int exitCode = -1;
    std::vector<std::string> lines;
};

// Starts the game as a separate process, unlike the tests above, which call the checker directly.
// Stderr is merged into the lines, and the folder is put in single quotes, so its path may hold
// spaces but no single quote.
ProgramRun CheckFolder(const std::string& folder) {
    const testing::CommandResult result =
        testing::RunCommand(testing::GameCommand("--check-content --content '" + folder + "'") + " 2>&1");
    ProgramRun run;
    run.exitCode = result.exitCode;
    run.lines = SplitLines(result.output);
    return run;
}

TEST(ContentCheckProgram, ExitsWithOneWhenAnyProblemIsFoundAndZeroOnSoundContent) {
    const ProgramRun faulty = CheckFolder(FISTFALL_TEST_DATA "/checks");
    EXPECT_EQ(faulty.exitCode, 1);
    EXPECT_NE(
        std::find(
            faulty.lines.begin(), faulty.lines.end(),
            "scenes/selection_short.scene.json: LevelSelection: 3 level buttons need 4 scrollbarValues; "
            "there are 3"),
        faulty.lines.end());
    const ProgramRun sound = CheckFolder(FISTFALL_TEST_DATA "/checks/sound");
    EXPECT_EQ(sound.exitCode, 0);
    // `front()` below needs at least one line, so an empty output ends the test here.
    ASSERT_FALSE(sound.lines.empty());
    // The verdict has to come first; a warning printed ahead of it on either stream would fail
    // this.
    EXPECT_EQ(sound.lines.front(), "content is sound");
    // After the verdict, at most the note of types the small folder leaves unplaced.
    EXPECT_LE(sound.lines.size(), 2u);
    if (sound.lines.size() == 2) {
        // Checks only how the note begins, since the types it goes on to list change as the game
        // gains components.
        EXPECT_EQ(sound.lines[1].rfind("component types no scene or template places:", 0), 0u);
    }
}

TEST_F(ContentCheckTest, ListsTheComponentTypesThatNoSceneOrTemplatePlaces) {
    // A sorted list reads the same whatever order the types were registered in.
    EXPECT_TRUE(std::is_sorted(unplaced.begin(), unplaced.end()));
    EXPECT_FALSE(Unplaced("Image")) << "the fixtures' tiles place it";
    EXPECT_FALSE(Unplaced("CheckedEnemy")) << "the fixture levels place it";
    // Fixtures place CheckedEnemy and CheckedPlayer, both derived from Character, and a placed
    // type counts for its base as well.
    EXPECT_FALSE(Unplaced("Character")) << "placed through the fighters derived from it";
    EXPECT_FALSE(Unplaced("Component")) << "the base of every component is no candidate";
    EXPECT_TRUE(Unplaced("SlenderExample")) << "registered by the game, placed by no fixture";
    // Unplaced types were found, yet the count still equals the printed lines, so they neither
    // raise the number of problems nor add lines to the report.
    EXPECT_EQ(problems, static_cast<int>(lines.size())) << "the list is a note, not a problem";
}

}  // namespace
}  // namespace ff
