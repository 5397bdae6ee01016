// Particle files are property lists the engine reads as they are; the compiler only makes
// sure that each one will load: the keys its emitter type needs, numbers in their ranges,
// blend factors GL knows, and a texture that the package holds.
#pragma once

#include <functional>
#include <string>

#include "assetc/BuildError.h"
#include "assetc/Plist.h"

namespace assetc {

// `textureExists` answers for a texture name as the file gives it.
Failure checkParticle(const Plist& particle, const std::string& file,
                      const std::function<bool(const std::string&)>& textureExists);

} // namespace assetc
