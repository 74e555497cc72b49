#pragma once
// The stand-in phone services as one engine system: the ad overlay, the two ad networks and the
// purchase store. Their clocks follow the frames' real time. Under the driver the primary
// network's callback thread is waited for before the main-thread executor runs, so that the same
// commands always give the same answers.
#include <memory>
#include <optional>

#include "platform/engine/EngineSystem.h"
#include "platform/services/ServiceSettings.h"

namespace ff {

class AdOverlay;
class Engine;
class PrimaryAdService;
class PurchaseService;
class SecondaryAdService;

class Services : public EngineSystem {
public:
    Services(Engine& engine, ServiceSettings settings);
    ~Services() override;

    // Loads the settings from content; a bad file is reported and the defaults are used.
    static Services& Add(Engine& engine);

    void BeginFrame() override;
    void LateAnimate() override;

    // Under the driver: callbacks are waited for, and no ad fills unless a command says so.
    void SetDeterministic(bool deterministic);
    void SetFillAll(std::optional<bool> fill);
    AdOverlay& overlay() { return *_overlay; }
    PrimaryAdService& primary() { return *_primary; }
    SecondaryAdService& secondary() { return *_secondary; }
    PurchaseService& purchases() { return *_purchases; }

private:
    Engine& _engine;
    std::unique_ptr<AdOverlay> _overlay;
    std::unique_ptr<PurchaseService> _purchases;
    std::unique_ptr<SecondaryAdService> _secondary;
    // Last: its callback thread stops first.
    std::unique_ptr<PrimaryAdService> _primary;
    bool _deterministic = false;
};

}  // namespace ff
