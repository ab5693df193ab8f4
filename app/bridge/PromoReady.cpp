/*
 * Holds a single observer, replaced by each new registration, and hands it the app count; with
 * none set, reports are dropped.
 */
#include "app/bridge/PromoReady.h"

namespace hostbridge {

namespace {
std::function<void(std::size_t)>& observer()
{
    static std::function<void(std::size_t)> fn;
    return fn;
}
} // namespace

void setPromoReadyObserver(std::function<void(std::size_t apps)> fn) { observer() = std::move(fn); }

void promoReady(std::size_t apps)
{
    if (observer())
        observer()(apps);
}

} // namespace hostbridge
