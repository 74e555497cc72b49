#pragma once
// What the purchase store passes to the game: product definitions, products, purchase events,
// failure reasons and the listener that hears them (on the main loop).
#include <string>
#include <vector>

namespace ff {

enum class ProductType { Consumable, NonConsumable, Subscription };

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown
};
// What the listener answers for a completed purchase: consumed, or kept to be delivered again.
enum class PurchaseProcessingResult { Complete, Pending };

const char* ReasonName(InitializationFailureReason reason);
const char* ReasonName(PurchaseFailureReason reason);

struct ProductDefinition {
    std::string id;
    // The store's own identifier; the same as `id` on this platform.
    std::string storeSpecificId;
    ProductType type = ProductType::Consumable;
};

struct Product {
    ProductDefinition definition;
    std::string title;
    bool availableToPurchase = true;
    // One purchase at a time; its receipt while it waits to be consumed.
    std::string transactionId;
};

struct PurchaseEventArgs {
    const Product* purchasedProduct = nullptr;
};

// The products to sell and the purchasing module that sells them.
struct ConfigurationBuilder {
    std::vector<ProductDefinition> products;
    ConfigurationBuilder& AddProduct(std::string id, ProductType type) {
        products.push_back({id, id, type});
        return *this;
    }
};

class StoreController;
class ExtensionProvider;

class StoreListener {
public:
    virtual ~StoreListener() = default;
    virtual void OnInitialized(StoreController& controller, ExtensionProvider& extensions) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    virtual PurchaseProcessingResult ProcessPurchase(const PurchaseEventArgs& purchase) = 0;
    virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
};

}  // namespace ff
