/*
 * Runs an in-app store that takes no payment: initialisation builds the product list, a purchase
 * asks for confirmation on the overlay, and the outcome goes to the current listener. Answers wait
 * in a queue that Tick empties once their latency has passed, so the listener hears nothing unless
 * Tick keeps being called. Purchases that the listener leaves pending, or that complete with no
 * listener, are kept until StoreController confirms them or the next successful initialisation
 * delivers them again.
 */
#include "platform/services/PurchaseService.h"

#include <algorithm>

#include "platform/services/AdOverlay.h"

namespace ff {

const char* ReasonName(InitializationFailureReason reason) {
    switch (reason) {
        case InitializationFailureReason::NoProductsAvailable:
            return "NoProductsAvailable";
        case InitializationFailureReason::AppNotKnown:
            return "AppNotKnown";
        case InitializationFailureReason::PurchasingUnavailable:
            // Shares the final return with values outside the enum, so a name is returned in every
            // case.
            break;
    }
    return "PurchasingUnavailable";
}

const char* ReasonName(PurchaseFailureReason reason) {
    switch (reason) {
        case PurchaseFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case PurchaseFailureReason::ExistingPurchasePending:
            return "ExistingPurchasePending";
        case PurchaseFailureReason::ProductUnavailable:
            return "ProductUnavailable";
        case PurchaseFailureReason::SignatureInvalid:
            return "SignatureInvalid";
        case PurchaseFailureReason::UserCancelled:
            return "UserCancelled";
        case PurchaseFailureReason::PaymentDeclined:
            return "PaymentDeclined";
        case PurchaseFailureReason::DuplicateTransaction:
            return "DuplicateTransaction";
        case PurchaseFailureReason::Unknown:
            break;
    }
    return "Unknown";
}

const Product* StoreController::WithID(const std::string& id) const {
    return _service.Find(id);
}

void StoreController::InitiatePurchase(const Product& product) {
    _service.Purchase(product);
}

// Matches by transaction, so two pending purchases of one product are confirmed separately. A
// product from WithID has an empty transaction id and removes nothing; pass a copy of the one
// ProcessPurchase received.
void StoreController::ConfirmPendingPurchase(const Product& product) {
    std::erase_if(_service._pending,
                  [&](const Product& p) { return p.transactionId == product.transactionId; });
}

PurchaseService::PurchaseService(AdOverlay& overlay, ServiceSettings settings)
    : _overlay(overlay), _settings(std::move(settings)) {}

PurchaseService::~PurchaseService() {
    // A service made current since then stays in place.
    if (_current == this)
        _current = nullptr;
}

// The latency is the same for each answer, so the queue stays in due order as long as time moves
// forward. Asked for at 10 with a latency of 1.5, an answer is due at 11.5.
void PurchaseService::After(std::function<void()> deliver) {
    _answers.push_back({_now + _settings.loadLatencySeconds, std::move(deliver)});
}

void PurchaseService::Initialize(StoreListener& listener, ConfigurationBuilder configuration) {
    _listener = &listener;
    After([this, configuration = std::move(configuration)] {
        // The listener is read at delivery, so Rebind redirects this answer, and Forget cancels it
        // with the product list left unbuilt.
        if (!_listener)
            return;
        // An empty product list decides the reason even when the settings ask for a failure too.
        // Either failure leaves an earlier product list and _initialized as they were.
        if (!_settings.purchaseInitFailure.empty() || configuration.products.empty()) {
            _listener->OnInitializeFailed(configuration.products.empty()
                                              ? InitializationFailureReason::NoProductsAvailable
                                              : InitializationFailureReason::PurchasingUnavailable);
            return;
        }
        // Product pointers handed out by WithID before this point are no longer valid.
        _products.clear();
        for (const ProductDefinition& definition : configuration.products) {
            const auto& unavailable = _settings.unavailableProducts;
            const auto title = _settings.productTitles.find(definition.id);
            _products.push_back(
                {definition,
                 title != _settings.productTitles.end() ? title->second : definition.id,
                 std::find(unavailable.begin(), unavailable.end(), definition.id) == unavailable.end(),
                 {}});
        }
        _initialized = true;
        // The listener receives the controller first, so it can confirm what is redelivered.
        // _pending is emptied before the loop because Complete may add to it; a purchase left
        // pending as test-1 returns under a new number.
        _listener->OnInitialized(_controller, _extensions);
        // Purchases that were left pending are delivered again.
        for (Product product : std::exchange(_pending, {})) Complete(std::move(product));
    });
}

void PurchaseService::Forget(const StoreListener& listener) {
    if (_listener == &listener)
        _listener = nullptr;
}

const Product* PurchaseService::Find(const std::string& id) const {
    for (const Product& product : _products)
        if (product.definition.id == id)
            return &product;
    return nullptr;
}

void PurchaseService::Purchase(const Product& product) {
    // The id is copied because the product may be an entry of _products, which another
    // initialisation can rebuild before the answer is due. The answer looks it up again and is
    // dropped if it has gone.
    const std::string id = product.definition.id;
    auto fail = [this, id](PurchaseFailureReason reason) {
        After([this, id, reason] {
            const Product* known = Find(id);
            if (_listener && known)
                _listener->OnPurchaseFailed(*known, reason);
        });
    };
    // Being busy is reported ahead of being unavailable. _purchasing lasts until the confirmation
    // is answered, not until the outcome is delivered.
    if (_purchasing || _overlay.showingAd() || _overlay.confirming())
        return fail(PurchaseFailureReason::ExistingPurchasePending);
    if (!product.availableToPurchase)
        return fail(PurchaseFailureReason::ProductUnavailable);
    _purchasing = true;
    _overlay.Confirm({product.title, "Buy " + product.title + "?",
                      [this, id] {
                          _purchasing = false;
                          After([this, id] {
                              if (const Product* known = Find(id))
                                  Complete(*known);
                          });
                      },
                      [this, fail] {
                          _purchasing = false;
                          fail(PurchaseFailureReason::UserCancelled);
                      }});
}

void PurchaseService::Complete(Product product) {
    product.transactionId = "test-" + std::to_string(++_transactions);
    if (!_listener) {
        _pending.push_back(std::move(product));
        return;
    }
    // The event points at this local copy, so the listener must not keep the pointer after the
    // call.
    const PurchaseEventArgs purchase{&product};
    // The purchase joins _pending only after the listener returns, so confirming it from inside
    // ProcessPurchase finds nothing to remove.
    if (_listener->ProcessPurchase(purchase) == PurchaseProcessingResult::Pending)
        _pending.push_back(std::move(product));
}

bool PurchaseService::AnswerConfirmation(bool confirmed) {
    if (!_overlay.confirming())
        return false;
    _overlay.Answer(confirmed);
    return true;
}

void PurchaseService::ReportCompleted(const std::string& productId) {
    const Product* known = Find(productId);
    // An id that is not in the list gets a makeshift product with the id as its title. The copy is
    // taken now, so delivery does not depend on the list.
    Product product =
        known ? *known : Product{{productId, productId, ProductType::Consumable}, productId, true, {}};
    After([this, product = std::move(product)] { Complete(product); });
}

void PurchaseService::ReportFailed(const std::string& productId, PurchaseFailureReason reason) {
    const Product* known = Find(productId);
    Product product =
        known ? *known : Product{{productId, productId, ProductType::Consumable}, productId, false, {}};
    After([this, product = std::move(product), reason] {
        if (_listener)
            _listener->OnPurchaseFailed(product, reason);
    });
}

std::vector<std::string> PurchaseService::pending() const {
    std::vector<std::string> ids;
    for (const Product& product : _pending) ids.push_back(product.definition.id);
    return ids;
}

void PurchaseService::Tick(double realSeconds) {
    _now += realSeconds;
    // The margin absorbs rounding in the summed frame times: ten ticks of 0.1 add up to slightly
    // less than 1, yet an answer due at 1 is delivered on the tenth.
    while (!_answers.empty() && _answers.front().due <= _now + 1e-9) {
        // Taken off the queue before it runs, since it may queue further answers. With zero
        // latency those are delivered within this same Tick.
        std::function<void()> deliver = std::move(_answers.front().deliver);
        _answers.pop_front();
        deliver();
    }
}

}  // namespace ff
