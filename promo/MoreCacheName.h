#pragma once
// Where a catalogue picture is kept: the writable directory and the last segment of its
// address. The name comes from the network, so only plain names are taken.
#include <map>
#include <string>
#include <utility>

namespace morecache {

inline constexpr std::size_t kMaxNameBytes = 128;

// The text after the last '/' (the whole address when it has none).
std::string lastSegment(const std::string& address);
// Letters, digits, '.', '-' and '_', not starting with '.', 1 to 128 bytes: a name that stays
// inside its folder and never meets the atomic writer's hidden temporary files.
bool isSafeName(const std::string& name);
// The local path of a picture address in `folder` (ending with '/'); empty when its name is
// refused.
std::string localPathFor(const std::string& address, const std::string& folder);

// The cache names of one catalogue: the first address to take a name keeps it, and another
// address with the same last segment is refused, so that two pictures never share one file.
class NameClaims {
public:
    enum class Outcome { Taken, NotPlain, TakenByAnother };
    // The pictures' folder (the writable folder, ending with '/').
    explicit NameClaims(std::string folder) : folder_(std::move(folder)) {}
    // The local path of `address` (Outcome::Taken, again for the same address), else empty.
    std::string claim(const std::string& address, Outcome* outcome = nullptr);
    void clear() { owners_.clear(); }

private:
    std::string folder_;
    std::map<std::string, std::string> owners_; // name -> address
};

} // namespace morecache
