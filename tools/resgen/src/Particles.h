#pragma once
// Stand-in particle lists in the editor's property-list format, with a soft white dot texture.

#include <filesystem>
#include <string>

#include "Canvas.h"
#include "resgen/Manifest.h"

namespace resgen {

Canvas particleTexture();
std::string particlePlist(const ParticleSpec& spec);
// Writes the plist and its texture; returns an empty string on success, else what failed.
std::string makeParticles(const ParticleSpec& spec, const std::filesystem::path& dir);

}  // namespace resgen
