/*
 * Puts checked calls around a stdio stream that the class uses but never closes.
 */
#include "dialogue/output_channel.h"

#include <utility>

#include "dialogue/failure.h"

namespace qeldor {

OutputChannel::OutputChannel(std::FILE* stream, int unit, std::string name)
    : stream_(stream), unit_(unit), name_(std::move(name)) {}

void OutputChannel::write(std::string_view text) {
  if (text.empty()) return;
  // The stream may only buffer the text, so a full count does not prove delivery; such a failure
  // can surface at a later write or flush.
  if (std::fwrite(text.data(), 1, text.size(), stream_) != text.size()) fail();
}

void OutputChannel::flush() {
  // The error indicator stays set: a stream that once failed keeps failing.
  if (std::fflush(stream_) != 0 || std::ferror(stream_)) fail();
}

void OutputChannel::flush_ignoring_errors() noexcept { std::fflush(stream_); }

void OutputChannel::fail() const {
  throw Failure{38,
                "error during write, unit " + std::to_string(unit_) +
                    ", file " + name_,
                ""};
}

}  // namespace qeldor
