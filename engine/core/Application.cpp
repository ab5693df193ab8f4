/*
 * Holds the latest constructed application and one shared set of surface attributes in file-level
 * variables.
 */
#include "engine/core/Application.h"

namespace eng {
namespace {
Application* instance_ = nullptr;
SurfaceAttributes surface_;
} // namespace

Application::Application() { instance_ = this; }

Application::~Application()
{
    // An older object destroyed late leaves a newer one's registration in place.
    if (instance_ == this)
        instance_ = nullptr;
}

Application* Application::getInstance() { return instance_; }

void Application::setSurfaceAttributes(const SurfaceAttributes& a) { surface_ = a; }

SurfaceAttributes Application::getSurfaceAttributes() { return surface_; }

} // namespace eng
