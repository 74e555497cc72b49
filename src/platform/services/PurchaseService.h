#pragma once
// The stand-in for the phone's in-app purchase store. Products are registered at initialisation;
// a purchase shows a confirmation that says plainly it is a test purchase and takes no payment,
// and its outcome reaches the listener on the main loop after the store's latency. A completed
// purchase the listener leaves pending is delivered again at the next initialisation, as a phone
// store does. Restoring earlier purchases is not supported on this platform.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/PurchaseTypes.h"
#include "platform/services/ServiceSettings.h"

namespace ff {

class AdOverlay;
class PurchaseService;

// The store's side of a successful initialisation: the product collection and purchases.
class StoreController {
public:
    explicit StoreController(PurchaseService& service) : _service(service) {}
    // Null when no product has that identifier.
    const Product* WithID(const std::string& id) const;
    void InitiatePurchase(const Product& product);
    void ConfirmPendingPurchase(const Product& product);

private:
    PurchaseService& _service;
};

// Store-specific extensions; none are offered on this platform, restoring earlier
// transactions included.
class ExtensionProvider {
public:
    static constexpr const char* kPlatformName = "LinuxPlayer";
};

class PurchaseService {
public:
    PurchaseService(AdOverlay& overlay, ServiceSettings settings);
    ~PurchaseService();

    static PurchaseService* Current() { return _current; }
    static void SetCurrent(PurchaseService* service) { _current = service; }

    // The listener must stay until Forget; answered after the latency.
    void Initialize(StoreListener& listener, ConfigurationBuilder configuration);
    void Forget(const StoreListener& listener);
    // After initialisation: the listener that hears purchases from now on (a store panel that
    // comes back finds the store already initialised).
    void Rebind(StoreListener& listener) { _listener = &listener; }

    // Steering for tests and QA (main thread): answer the confirmation on screen, or report a
    // completed or failed purchase of any product as the store would.
    bool AnswerConfirmation(bool confirmed);
    void ReportCompleted(const std::string& productId);
    void ReportFailed(const std::string& productId, PurchaseFailureReason reason);
    void Tick(double realSeconds);

    bool initialized() const { return _initialized; }
    const StoreController& controller() const { return _controller; }
    StoreController& controller() { return _controller; }
    ExtensionProvider& extensions() { return _extensions; }
    // Purchases the listener has not consumed yet, by product identifier.
    std::vector<std::string> pending() const;
    const std::vector<Product>& products() const { return _products; }

private:
    friend class StoreController;
    struct Answer {
        double due;
        std::function<void()> deliver;
    };
    const Product* Find(const std::string& id) const;
    void Purchase(const Product& product);
    void Complete(Product product);
    void After(std::function<void()> deliver);

    static inline PurchaseService* _current = nullptr;
    AdOverlay& _overlay;
    const ServiceSettings _settings;
    StoreListener* _listener = nullptr;
    StoreController _controller{*this};
    ExtensionProvider _extensions;
    std::vector<Product> _products;
    std::vector<Product> _pending;
    std::deque<Answer> _answers;
    double _now = 0;
    int _transactions = 0;
    bool _initialized = false;
    bool _purchasing = false;
};

}  // namespace ff
