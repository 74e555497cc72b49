#pragma once
// The store panel's five coin packs, sold through the phone's in-app purchase store: it registers
// the packs, starts a purchase when a buy button is pressed and credits the pack's coins when the
// store reports the purchase complete. The store stays initialised for as long as its engine runs,
// and each panel takes its controller from the engine's store, so nothing outlives an engine.
#include <array>
#include <string>

#include "platform/scene/Component.h"
#include "platform/services/PurchaseTypes.h"

namespace ff {

class Purchaser : public Component, public StoreListener {
    FF_TYPE(Purchaser, Component)
public:
    static void Describe(TypeBuilder<Purchaser>& t);
    struct Pack {
        const char* productId;
        int coins;
    };
    static constexpr std::array<Pack, 5> kPacks{{{"buy_5000_coins", 5000},
                                                 {"buy_10000_coins", 10000},
                                                 {"buy_15000_coins", 15000},
                                                 {"buy_25000_coins", 25000},
                                                 {"buy_50000_coins", 50000}}};
    static inline const std::string Product_5000 = kPacks[0].productId;
    static inline const std::string Product_10000 = kPacks[1].productId;
    static inline const std::string Product_15000 = kPacks[2].productId;
    static inline const std::string Product_25000 = kPacks[3].productId;
    static inline const std::string Product_50000 = kPacks[4].productId;

    void Start() override;
    void OnDestroy() override;

    void InitializePurchasing();
    bool IsInitialized() const { return m_StoreController && m_StoreExtensionProvider; }
    // Codes 1 to 5, in the pack table's order.
    void BuyProduct(int btn);
    void BuyProductID(const std::string& productId);
    void RestorePurchases();

    void OnInitialized(StoreController& controller, ExtensionProvider& extensions) override;
    void OnInitializeFailed(InitializationFailureReason reason) override;
    PurchaseProcessingResult ProcessPurchase(const PurchaseEventArgs& purchase) override;
    void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) override;

    // Set once the current engine's store has said it is ready.
    StoreController* m_StoreController = nullptr;
    ExtensionProvider* m_StoreExtensionProvider = nullptr;
};

}  // namespace ff
