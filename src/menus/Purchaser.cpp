/*
 * Connects the coin packs' buy buttons to the engine's purchase service. Start either asks the
 * service to initialise with the pack table or, when that has already happened, takes over its
 * controller and rebinds to it. A purchase begins in BuyProduct, goes out through the store
 * controller and comes back in ProcessPurchase, which credits the coins, commits them and answers
 * whether the purchase is complete. OnDestroy detaches the panel from the service.
 */
#include "menus/Purchaser.h"

#include <algorithm>
#include <climits>

#include "core/Helper.h"
#include "menus/MenuManger.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/services/PurchaseService.h"

namespace ff {

FF_REGISTER_TYPE(Purchaser)

void Purchaser::Describe(TypeBuilder<Purchaser>& t) {
    t.Property("IsInitialized", [](Purchaser& p) { return p.IsInitialized(); });
    t.Operation("BuyProduct", &Purchaser::BuyProduct);
    t.Operation("RestorePurchases", &Purchaser::RestorePurchases);
}

void Purchaser::Start() {
    PurchaseService* service = PurchaseService::Current();
    if (!service)
        return;
    // On this path IsInitialized stays false until OnInitialized is called, and purchases are
    // refused until then.
    if (!service->initialized()) {
        InitializePurchasing();
        return;
    }
    // A store initialised on an earlier visit to the menu reports to this panel from now on.
    OnInitialized(service->controller(), service->extensions());
    // The controller and extensions are already in place, so a callback arriving from here on
    // finds a ready panel.
    service->Rebind(*this);
}

void Purchaser::OnDestroy() {
    // The service can outlive this panel, so it has to let go of the listener before the object is
    // gone.
    if (PurchaseService* service = PurchaseService::Current())
        service->Forget(*this);
}

void Purchaser::InitializePurchasing() {
    if (IsInitialized())
        return;
    PurchaseService* service = PurchaseService::Current();
    if (!service)
        return;
    ConfigurationBuilder builder;
    // Consumable products can be bought again, which a coin pack needs.
    for (const Pack& pack : kPacks) builder.AddProduct(pack.productId, ProductType::Consumable);
    service->Initialize(*this, std::move(builder));
}

void Purchaser::BuyProduct(int btn) {
    // Code 1 maps to index 0 and code 5 to index 4; anything outside that range is ignored.
    if (btn < 1 || btn > static_cast<int>(kPacks.size()))
        return;
    BuyProductID(kPacks[static_cast<size_t>(btn - 1)].productId);
}

void Purchaser::BuyProductID(const std::string& productId) {
    if (!IsInitialized()) {
        Log::Write("BuyProductID FAIL. Not initialized.");
        return;
    }
    const Product* product = m_StoreController->WithID(productId);
    if (product && product->availableToPurchase) {
        Log::Write("Purchasing product asychronously: '" + product->definition.id + "'");
        // This only starts the purchase; no coins are added until ProcessPurchase runs.
        m_StoreController->InitiatePurchase(*product);
    } else {
        Log::Write(
            "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for "
            "purchase");
    }
}

void Purchaser::RestorePurchases() {
    if (!IsInitialized()) {
        Log::Write("RestorePurchases FAIL. Not initialized.");
        return;
    }
    // This platform's store keeps no earlier transactions to restore.
    Log::Write(std::string("RestorePurchases FAIL. Not supported on this platform. Current = ") +
               ExtensionProvider::kPlatformName);
}

void Purchaser::OnInitialized(StoreController& controller, ExtensionProvider& extensions) {
    // Only the addresses are kept, so both objects must stay alive while this panel uses them.
    m_StoreController = &controller;
    m_StoreExtensionProvider = &extensions;
}

void Purchaser::OnInitializeFailed(InitializationFailureReason reason) {
    Log::Write(std::string("OnInitializeFailed InitializationFailureReason:") + ReasonName(reason));
}

// Complete is returned only after the new balance has been committed; the other paths answer
// Pending.
PurchaseProcessingResult Purchaser::ProcessPurchase(const PurchaseEventArgs& purchase) {
    const std::string& id = purchase.purchasedProduct->definition.id;
    const auto pack =
        std::find_if(kPacks.begin(), kPacks.end(), [&](const Pack& p) { return id == p.productId; });
    if (pack == kPacks.end()) {
        // Left pending, not consumed: the player paid for it, and a later build may know it.
        Log::Write("ProcessPurchase: FAIL. Unrecognized product: '" + id + "'");
        return PurchaseProcessingResult::Pending;
    }
    PreferenceStore& prefs = Engine::Current().prefs();
    const int before = prefs.GetInt(Helper::PrefKeys::Cash);
    // Added in a wider type so that the sum cannot overflow before it is capped: with a 32-bit
    // int, 2147483000 plus 5000 is stored as 2147483647.
    const long long sum = static_cast<long long>(before) + pack->coins;
    prefs.SetInt(Helper::PrefKeys::Cash, static_cast<int>(std::min<long long>(sum, INT_MAX)));
    // On disk before the store hears it is complete: a crash in between cannot lose the coins.
    if (!prefs.Commit()) {
        // Delivered again later, so it must not count twice.
        prefs.SetInt(Helper::PrefKeys::Cash, before);
        Log::Write("ProcessPurchase: the coins could not be stored; the purchase stays pending");
        return PurchaseProcessingResult::Pending;
    }
    // The menu may be gone when the store answers. Refreshing after the commit means its labels
    // show a balance that is already stored.
    if (MenuManger::Instance)
        MenuManger::Instance->UpdateCoinsTxts();
    return PurchaseProcessingResult::Complete;
}

// Coins are added only in ProcessPurchase, so a failed purchase leaves nothing to undo here.
void Purchaser::OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) {
    Log::Write("OnPurchaseFailed: FAIL. Product: '" + product.definition.storeSpecificId +
               "', PurchaseFailureReason: " + ReasonName(reason));
}

}  // namespace ff
