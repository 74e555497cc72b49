#pragma once
// The match controller: runs one level from the moment the level scene opens until the player
// leaves it — the chosen level and fighter, the heads-up display and every panel, the level
// clock, failure, the completion reward and stars, and the match's rewarded-ad outcomes.
#include <memory>
#include <string>
#include <vector>

#include "platform/content/Template.h"
#include "platform/reflect/Enum.h"
#include "platform/scene/Component.h"

namespace ff {

class Animator;
class Image;
class Text;
struct AsyncLoad;

class GameManager : public Component {
    FF_TYPE(GameManager, Component)
public:
    // Which in-level feature a rewarded ad serves.
    enum class RewardType { Player = 0, Chest = 1, Spin = 2 };

    static void Describe(TypeBuilder<GameManager>& t);
    static inline GameManager* Instance = nullptr;
    static const int Show;

    void OnCreate() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;

    void StartGame();
    void LevelComplete();
    void LevelFailed();
    void IntroductionPanel(int btn);
    void GamePlayPanel(int btn);
    void PausePanel(int btn);
    void LevelCompletePanel(int btn);
    void LevelFailedPanel(int btn);
    void RateUsPanel(int btn);
    void ShowVignetteEffect();
    void HideVignetteEffect();
    void ActivateLoadingScene();
    // True when the current group is beaten and no hand-over is under way.
    bool IsLastEnemy();
    // Hands the fight to the next group, or turns the player to the victory after the last.
    void ActivateNextEnemy();
    // True once the last group's hand-over has turned the player to the victory.
    bool AllGroupsHandedOver() const;
    // Puts the victory camera where the player stands and lets it take over.
    void ShowVictoryCamera();
    void RewardPlayer();
    void onSkipAd();
    // The clock's tick, once a second of game time.
    void TimeCalculation();

    int remainingTime() const { return _time; }

    std::vector<std::shared_ptr<Template>> players;
    Ref<SceneObject> player;
    Ref<SceneObject> introductionPanel;
    Ref<SceneObject> gamePlayPanel;
    Ref<SceneObject> pausePanel;
    Ref<SceneObject> levelCompletePanel;
    Ref<SceneObject> levelFailedPanel;
    Ref<SceneObject> rateUsPanel;
    Ref<SceneObject> rewardedAdPanel;
    Ref<Text> missionTitleTxt;
    Ref<Text> missionDescriptionTxt;
    Ref<Text> playerNameTxt;
    Ref<Image> playerHealthImage;
    Ref<Text> playerHealthPercentageTxt;
    Ref<Text> enemyNameTxt;
    Ref<Image> enemyHealthImage;
    Ref<Text> enemyHealthPercentageTxt;
    Ref<SceneObject> blackOutImg;
    Ref<SceneObject> blackInImg;
    Ref<Text> gamePlayScoreTxt;
    Ref<Text> gamePlayTimeTxt;
    Ref<SceneObject> cutSceneUi;
    Ref<SceneObject> powerShotBtn;
    Ref<Text> levelScoreTxt;
    Ref<Text> timeBonusTxt;
    Ref<Text> totalScoreTxt;
    Ref<SceneObject> enableStar1;
    Ref<SceneObject> enableStar2;
    Ref<SceneObject> enableStar3;
    std::string timeReason;
    // The failed panel's line saying how the level was lost, and its text for a fall.
    Ref<Text> failReasonTxt;
    std::string knockOutReason;
    // Shown instead of a load when NEXT is pressed on the last level.
    Ref<SceneObject> allLevelsBeatenPanel;
    std::string rateUsUrl;
    Ref<SceneObject> powerPunchCameraParent;
    Ref<SceneObject> punchLastShotCameraParent;
    Ref<SceneObject> kickLastShotCameraParent;
    Ref<SceneObject> victoryCamera;
    Ref<SceneObject> koImg;
    Ref<SceneObject> vignetteImg;
    Ref<Animator> damageImageAnimator;
    bool isGame = false;
    bool isGameStarted = false;
    bool isLastObject = false;
    bool isActionCameraActive = false;
    // Set when the level is won or lost: from then on the fighter stands behind the panel.
    bool isLevelOver = false;
    int pass = 0;
    Ref<SceneObject> arrow;
    RewardType rewardType = RewardType::Player;

private:
    void SpawnPlayer();
    void StartClock();
    void ShowCountUp(const Ref<Text>& label, int value);
    Sequence EnableStars();
    // 3 with more seconds left than the level's threeStars, 2 with more than twoStars, else 1.
    int StarsWon() const;
    // Keeps the most stars ever won in `level` (1-based) under "stars" + level.
    static void RecordBestStars(int level, int stars);
    void LoadScene(std::string_view scene);
    // Stores the level after this one and loads it, or shows that every level is beaten.
    void NextLevel();
    static void Click();

    std::shared_ptr<AsyncLoad> _asyncOperation;
    int _mint = 0;
    int _time = 0;
    int _sec = 0;
    bool _timedOut = false;
};

FF_ENUM_NAMES(GameManager::RewardType, "Player", "Chest", "Spin");

}  // namespace ff
