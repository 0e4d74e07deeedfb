#pragma once
// Reads written clips back and measures them, since nobody can listen to them in a build.
#include <filesystem>
#include <ostream>

namespace synth {

/// Prints one line per clip (length, peak, RMS, ends or loop seam) and returns true when every clip
/// exists, has the right format and length, does not clip, and starts, ends or loops without a click.
bool CheckClips(const std::filesystem::path& folder, std::ostream& out);

}  // namespace synth
