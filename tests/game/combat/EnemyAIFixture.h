/*
 * Loads the "arena" scene into a real engine and hands tests direct pointers to the player's and
 * the enemy's components. SetUp loads the scene without running a frame, so a test can set fields
 * first, then call Begin for the first frame and Fight to let the enemy act. Time moves by whole
 * engine frames, which Frames and Seconds step. The probe reads and drives the enemy's private
 * movement state between those frames.
 */
#pragma once
// One enemy facing the player in a walled yard (tests/data/combat), with a probe into the
// enemy's private movement state.
#include <gtest/gtest.h>

#include <string>

#include "app/EngineSystems.h"
#include "combat/EnemyAI.h"
#include "combat/EnemyHealth.h"
#include "combat/HitData.h"
#include "combat/Player.h"
#include "combat/PlayerHealth.h"
#include "level/GameManager.h"
#include "level/LevelData.h"
#include "platform/anim/Animator.h"
#include "platform/content/ContentLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneManager.h"

namespace ff {

// Holds a reference to one enemy, so after Reopen a test needs a new probe: the old one still
// refers to the earlier scene's enemy.
class EnemyAIProbe {
public:
    explicit EnemyAIProbe(EnemyAI& enemy) : e(enemy) {}
    bool walkBack() const { return e._walkBack; }
    bool walkBackDone() const { return e._walkBackDone; }
    int attackCounter() const { return e._attackCounter; }
    int walkBackNumber() const { return e._walkBackNumber; }
    int& blockNumber() { return e._blockNumber; }
    bool holding() const { return e._waitAfterBigHitReaction; }
    bool blockingOnTime() const { return e._isBlockingOnTime; }
    Vec3& targetPosition() { return e._targetPosition; }
    void SetWalkBack() { e.SetWalkBack(); }
    void Attack() { e.Attack(); }
    void MoveBackward() { e.MoveBackward(); }
    void CheckForNextEnemies() { e.CheckForNextEnemies(); }
    void ChangeIdle() { e.ChangeIdle(); }

private:
    EnemyAI& e;
};

class EnemyAITest : public ::testing::Test {
protected:
    explicit EnemyAITest(std::uint64_t seed = 7)
        : engine(Engine::Options{FISTFALL_TEST_DATA "/combat", seed}) {
        AddEngineSystems(engine);
    }
    void SetUp() override {
        Status loaded = engine.scenes().LoadSceneNow("arena");
        ASSERT_TRUE(loaded) << loaded.error();
        // Read afresh on each SetUp, so Reopen moves this and the pointers below to the new scene.
        // A copy that a test took earlier does not follow.
        match = GameManager::Instance;
        ASSERT_NE(match, nullptr);
        player = match->player->GetComponent<Player>();
        playerHealth = match->player->GetComponent<PlayerHealth>();
        playerAnimator = match->player->GetComponent<Animator>();
        enemy = engine.scenes().FindObject("/Level/Enemies/Group0/Enemy")->GetComponent<EnemyAI>();
        enemyAnimator = enemy->GetComponent<Animator>();
        enemyHealth = enemy->GetComponent<EnemyHealth>();
    }
    // The first frame: every Start runs, with whatever the test has authored before it.
    void Begin() { engine.Frame(); }
    // A fresh yard, for a test that walks through several set-ups.
    void Reopen() { SetUp(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame();
    }
    // Sixty frames make a second. Adding 0.5 rounds to the nearest frame, so a product just under
    // a whole number does not lose one: 0.15 gives 9 frames.
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    std::shared_ptr<HitData> Hit(const std::string& name) {
        return std::static_pointer_cast<HitData>(
            engine.content().LoadAsset("assets/" + name + ".json", HitData::StaticType()));
    }
    // Puts the enemy `d` units in front of the player, facing it.
    void PlaceEnemyAt(float d) {
        enemy->transform().SetPosition({0, 0, d});
        enemy->transform().SetEulerAngles({0, 180, 0});
    }
    void Fight() { match->isGameStarted = true; }

    Engine engine;
    GameManager* match = nullptr;
    Player* player = nullptr;
    PlayerHealth* playerHealth = nullptr;
    Animator* playerAnimator = nullptr;
    EnemyAI* enemy = nullptr;
    Animator* enemyAnimator = nullptr;
    EnemyHealth* enemyHealth = nullptr;
};

}  // namespace ff
