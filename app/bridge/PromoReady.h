#pragma once
// Word from the more-games catalogue to whoever watches the game from outside (the driver's
// `promo` event): the catalogue became ready. Engine thread only.
#include <cstddef>
#include <functional>

namespace hostbridge {

// Null stops the calls.
void setPromoReadyObserver(std::function<void(std::size_t apps)> fn);
// The catalogue is ready with this many apps.
void promoReady(std::size_t apps);

} // namespace hostbridge
