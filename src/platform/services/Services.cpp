/*
 * Owns the ad overlay, the purchase store and the two ad networks, and moves them all forward by
 * the real time of each frame. Add loads the settings and registers the system with the engine;
 * the constructor then publishes each service as the current one, and the destructor withdraws it.
 * In deterministic mode both frame hooks also wait for the primary network's callbacks.
 */
#include "platform/services/Services.h"

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/services/AdOverlay.h"
#include "platform/services/PrimaryAdService.h"
#include "platform/services/PurchaseService.h"
#include "platform/services/SecondaryAdService.h"

namespace ff {

// The overlay is built first because the other three take a reference to it. The settings are
// copied twice and moved only into the last member built, so the declaration order in the class
// matters here too.
Services::Services(Engine& engine, ServiceSettings settings)
    : _engine(engine),
      _overlay(std::make_unique<AdOverlay>(engine)),
      _purchases(std::make_unique<PurchaseService>(*_overlay, settings)),
      _secondary(std::make_unique<SecondaryAdService>(*_overlay, settings)),
      _primary(std::make_unique<PrimaryAdService>(engine.executor(), *_overlay, std::move(settings))) {
    PrimaryAdService::SetCurrent(_primary.get());
    SecondaryAdService::SetCurrent(_secondary.get());
    PurchaseService::SetCurrent(_purchases.get());
}

Services::~Services() {
    // Each pointer is cleared only while it still names this object's service, so a replacement
    // registered in the meantime stays current.
    if (PrimaryAdService::Current() == _primary.get())
        PrimaryAdService::SetCurrent(nullptr);
    if (SecondaryAdService::Current() == _secondary.get())
        SecondaryAdService::SetCurrent(nullptr);
    if (PurchaseService::Current() == _purchases.get())
        PurchaseService::SetCurrent(nullptr);
}

Services& Services::Add(Engine& engine) {
    Result<ServiceSettings> settings = ServiceSettings::Load(engine.content());
    if (!settings) {
        Log::Write("services: " + settings.error() + "; using the defaults");
        return engine.AddSystem<Services>(engine, ServiceSettings{});
    }
    return engine.AddSystem<Services>(engine, std::move(settings).value());
}

void Services::BeginFrame() {
    // What the driver's commands raised between frames is delivered before time moves on.
    if (_deterministic)
        _primary->WaitForCallbacks();
    // Unscaled time keeps ads and purchases running while a time scale of 0 has stopped the game.
    const double real = _engine.clock().unscaledDeltaTime();
    _overlay->Tick(real);
    _secondary->Tick(real);
    _purchases->Tick(real);
    _primary->Tick(real);
}

void Services::SetDeterministic(bool deterministic) {
    _deterministic = deterministic;
    // This overwrites an earlier SetFillAll, so a caller that wants fills in deterministic mode
    // must ask for them afterwards. Switching the mode off removes the override.
    SetFillAll(deterministic ? std::optional(false) : std::nullopt);
}

void Services::SetFillAll(std::optional<bool> fill) {
    _primary->SetFillAll(fill);
    _secondary->SetFillAll(fill);
}

void Services::LateAnimate() {
    if (_deterministic)
        _primary->WaitForCallbacks();
}

}  // namespace ff
