#pragma once
// Where a catalogue picture is kept: the writable directory and the last segment of its
// address. The name comes from the network, so only plain names are taken.
#include <string>

namespace morecache {

inline constexpr std::size_t kMaxNameBytes = 128;

// The text after the last '/' (the whole address when it has none).
std::string lastSegment(const std::string& address);
// Letters, digits, '.', '-' and '_', not starting with '.', 1 to 128 bytes: a name that stays
// inside its folder and never meets the atomic writer's hidden temporary files.
bool isSafeName(const std::string& name);
// The local path of a picture address; empty when its name is refused.
std::string localPathFor(const std::string& address);

} // namespace morecache
