// The coin store's packs over the stand-in purchase store: initialisation, the buy buttons, the
// credit of a completed purchase and the purchases that must not be consumed.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <climits>
#include <filesystem>
#include <ostream>

#include "menus/Purchaser.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/AdOverlay.h"
#include "platform/services/PurchaseService.h"
#include "platform/services/Services.h"

#include <unistd.h>

namespace ff {
namespace {

// Answers take 0.1 seconds, which is why tests wait 0.2, and one product is marked unavailable so
// that the button for code 4 has a pack the store refuses.
ServiceSettings StoreSettings() {
    ServiceSettings settings;
    settings.loadLatencySeconds = 0.1;
    settings.unavailableProducts = {"buy_25000_coins"};
    return settings;
}

class PurchaserTest : public ::testing::Test {
public:
    explicit PurchaserTest(ServiceSettings settings = StoreSettings())
        : services(engine.AddSystem<Services>(engine, std::move(settings))) {
        services.SetDeterministic(true);
        engine.scenes().RegisterScene(
            "1_MainMenu", [](Scene& scene) { scene.CreateObject("Store").AddComponent<Purchaser>(); });
    }
    // The initialised store is kept statically and survives scene loads, so without this the next
    // test would begin with a store that is already set up.
    ~PurchaserTest() override { Purchaser::ForgetStore(); }

    // With initialise false only a single frame passes, well short of the 0.1 second latency, so a
    // new store is not ready yet. The log is emptied at the end, which lets each test compare just
    // the messages its own steps cause.
    void Open(bool initialise = true) {
        ASSERT_TRUE(engine.scenes().LoadSceneNow("1_MainMenu"));
        engine.Frame();
        if (initialise)
            Seconds(0.2);
        purchaser = engine.scenes().active()->Find("/Store")->GetComponent<Purchaser>();
        log.Take();
    }
    void Seconds(double s) {
        // Converts seconds to frames at 60 a second; the added half rounds to the nearest count,
        // so 0.2 gives 12 frames even if the product lands just under.
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) engine.Frame();
    }
    // A buy button pressed and the test purchase confirmed; the store answers after its latency.
    void BuyAndConfirm(int code) {
        purchaser->BuyProduct(code);
        // Frames are run only if the answer was taken; for a code that opens no confirmation the
        // balance is checked as it stands.
        if (store().AnswerConfirmation(true))
            Seconds(0.2);
    }
    PurchaseService& store() { return services.purchases(); }
    int Cash() { return engine.prefs().GetInt("cash"); }

    // Declaration order matters: the sink comes first so that it outlives the engine, and the
    // engine precedes the services reference, whose initialiser uses it.
    BufferSink log;
    Engine engine;
    Services& services;
    Purchaser* purchaser = nullptr;
};

// A buy code with the coins it should add; zero coins marks a code that sells nothing.
struct PackCase {
    int code;
    int coins;
};
// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter in failure
// messages.
void PrintTo(const PackCase& c, std::ostream* os) {
    *os << "code " << c.code;
}

class PurchaserPacks : public PurchaserTest, public ::testing::WithParamInterface<PackCase> {};

TEST_P(PurchaserPacks, EachButtonBuysItsPackAndCreditsExactlyItsCoins) {
    Open();
    // Starting from a non-zero balance shows that the pack is added and does not overwrite: code 1
    // must end at 5120.
    engine.prefs().SetInt("cash", 120);
    BuyAndConfirm(GetParam().code);
    EXPECT_EQ(Cash(), 120 + GetParam().coins);
    EXPECT_TRUE(store().pending().empty()) << "the purchase was consumed";
}

// Code 4 is left out because its pack is unavailable under StoreSettings and has a test of its
// own. Codes 0, 6 and -1 lie just outside the range of the buttons.
INSTANTIATE_TEST_SUITE_P(Purchaser, PurchaserPacks,
                         ::testing::Values(PackCase{1, 5000}, PackCase{2, 10000}, PackCase{3, 15000},
                                           PackCase{5, 50000}, PackCase{0, 0}, PackCase{6, 0},
                                           PackCase{-1, 0}),
                         [](const auto& param) {
                             // Test names may hold only letters, digits and underscores, so the
                             // minus sign of -1 is avoided by naming that case 99.
                             return "code" + std::to_string(param.param.code < 0 ? 99 : param.param.code);
                         });

TEST_F(PurchaserTest, APackTheStoreCannotSellIsNotBought) {
    Open();
    BuyAndConfirm(4);
    EXPECT_EQ(Cash(), 0);
    EXPECT_EQ(log.Take(), std::vector<std::string>{"BuyProductID: FAIL. Not purchasing product, either is "
                                                   "not found or is not available for purchase"});
}

TEST_F(PurchaserTest, ABuyButtonBeforeTheStoreIsReadyOnlyLogs) {
    Open(false);
    purchaser->BuyProduct(1);
    // The press must not open a confirmation that could be answered once the store becomes ready.
    EXPECT_FALSE(services.overlay().confirming());
    EXPECT_EQ(log.Take(), std::vector<std::string>{"BuyProductID FAIL. Not initialized."});
}

TEST_F(PurchaserTest, TheConfirmationSaysItIsATestPurchaseAndCancellingCreditsNothing) {
    Open();
    purchaser->BuyProduct(3);
    ASSERT_TRUE(services.overlay().confirming());
    // Take also empties the buffer, so the comparison after cancelling sees the failure message
    // alone.
    EXPECT_EQ(log.Take(), std::vector<std::string>{"Purchasing product asychronously: 'buy_15000_coins'"});
    store().AnswerConfirmation(false);
    Seconds(0.2);
    EXPECT_EQ(Cash(), 0);
    EXPECT_EQ(
        log.Take(),
        std::vector<std::string>{
            "OnPurchaseFailed: FAIL. Product: 'buy_15000_coins', PurchaseFailureReason: UserCancelled"});
}

// Completed purchases the store reports for products the game does not sell.
class PurchaserUnknown : public PurchaserTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(PurchaserUnknown, AnUnrecognisedProductIsLoggedLeftPendingAndCreditsNothing) {
    Open();
    // Puts a finished purchase straight into the store, with no buy button pressed, which is how
    // an id the game does not know can reach ProcessPurchase.
    store().ReportCompleted(GetParam());
    Seconds(0.2);
    EXPECT_EQ(Cash(), 0);
    EXPECT_EQ(store().pending(), std::vector<std::string>{GetParam()}) << "the player's payment is kept";
    EXPECT_EQ(log.Take(), std::vector<std::string>{"ProcessPurchase: FAIL. Unrecognized product: '" +
                                                   std::string(GetParam()) + "'"});
}

// The capital B in the first id shows that matching is case-sensitive. Cases are named by index
// because a product id need not be a valid test name.
INSTANTIATE_TEST_SUITE_P(Purchaser, PurchaserUnknown,
                         ::testing::Values("Buy_5000_coins", "buy_100_coins", ""),
                         [](const auto& param) { return "case" + std::to_string(param.index); });

TEST_F(PurchaserTest, CreditsStopAtTheLargestBalance) {
    Open();
    // Only 100 below the limit, so adding 50000 in plain int arithmetic would overflow; the credit
    // has to clamp to INT_MAX instead.
    engine.prefs().SetInt("cash", INT_MAX - 100);
    BuyAndConfirm(5);
    EXPECT_EQ(Cash(), INT_MAX);
}

TEST_F(PurchaserTest, RestoringIsNotSupportedHere) {
    Open();
    purchaser->RestorePurchases();
    EXPECT_EQ(log.Take(),
              std::vector<std::string>{
                  "RestorePurchases FAIL. Not supported on this platform. Current = LinuxPlayer"});
}

TEST_F(PurchaserTest, AStoreInitialisedOnAnEarlierVisitServesTheNextMenu) {
    Open();
    ASSERT_TRUE(Purchaser::IsInitialized());
    // This second visit runs one frame only, too short for a fresh initialisation, so the
    // readiness seen next must come from the first visit.
    Open(false);
    EXPECT_TRUE(Purchaser::IsInitialized());
    BuyAndConfirm(1);
    EXPECT_EQ(Cash(), 5000);
}

// What the database file holds for "cash" right now, read past the store.
int CashOnDisk(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    // Stays -1 if the file, table or row cannot be read, which keeps a missing value distinct from
    // a stored balance of 0.
    int cash = -1;
    // A separate read-only connection sees just what has been committed, not what the store still
    // holds in memory.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* query = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM preferences WHERE key = 'cash'", -1, &query, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(query) == SQLITE_ROW)
            cash = sqlite3_column_int(query, 0);
        // The statement must be finalized before the close, which refuses while one is open; a
        // null statement is accepted.
        sqlite3_finalize(query);
    }
    sqlite3_close(db);
    return cash;
}

TEST_F(PurchaserTest, ThePacksCoinsAreOnDiskBeforeThePurchaseIsReportedComplete) {
    // The process id keeps test processes running at the same time from sharing a file, and the
    // remove below clears any left-over with the same name.
    const auto file =
        std::filesystem::temp_directory_path() / ("ff-purchase-" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(file);
    auto opened = PreferenceStore::Open(file);
    ASSERT_TRUE(opened) << opened.error();
    engine.SetPrefs(std::move(opened->store));
    Open();
    engine.prefs().SetInt("cash", 40);
    // One frame commits the 40, giving a known value on disk to measure the purchase against.
    engine.Frame();
    ASSERT_EQ(CashOnDisk(file), 40);
    Product product;
    product.definition.id = product.definition.storeSpecificId = "buy_10000_coins";
    PurchaseEventArgs purchase;
    purchase.purchasedProduct = &product;
    // Called directly and with no frame afterwards, so the 10040 read next (40 plus 10000) can
    // only have been committed inside this call.
    EXPECT_EQ(purchaser->ProcessPurchase(purchase), PurchaseProcessingResult::Complete);
    EXPECT_EQ(CashOnDisk(file), 10040) << "committed before the store consumes the purchase";
    // Swapping in a memory store lets go of the file-backed one before its file is deleted.
    engine.SetPrefs(PreferenceStore::InMemory());
    std::filesystem::remove(file);
}

class FailingStoreTest : public PurchaserTest {
public:
    // Static because it supplies the argument of the base constructor, before the fixture object
    // exists.
    static ServiceSettings Failing() {
        ServiceSettings settings = StoreSettings();
        settings.purchaseInitFailure = "PurchasingUnavailable";
        return settings;
    }
    FailingStoreTest() : PurchaserTest(Failing()) {}
};

TEST_F(FailingStoreTest, AFailedInitialisationIsLoggedWithItsReason) {
    // Loads the scene by hand because Open would empty the log and lose the message under test.
    ASSERT_TRUE(engine.scenes().LoadSceneNow("1_MainMenu"));
    Seconds(0.2);
    EXPECT_FALSE(Purchaser::IsInitialized());
    EXPECT_EQ(log.Take(), std::vector<std::string>{
                              "OnInitializeFailed InitializationFailureReason:PurchasingUnavailable"});
}

}  // namespace
}  // namespace ff
