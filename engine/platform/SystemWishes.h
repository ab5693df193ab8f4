#pragma once
// What the system around the application asks of it, told by the backend at start-up (the
// page's prefers-reduced-motion); the application reads it where the player chose nothing.
namespace eng {

bool systemAsksReducedMotion();
void setSystemAsksReducedMotion(bool asks);

} // namespace eng
