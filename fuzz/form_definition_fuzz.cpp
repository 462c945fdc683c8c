// Any input must either parse or raise DefinitionError; anything else that
// escapes (or a sanitizer report) is a parser bug.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "winkit/form_model.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const winkit::FormModel form = winkit::ParseFormDefinition(text, "FUZZ");
    // Touch the result so the model is fully built and read back.
    volatile std::size_t sink = form.controls.size() + form.caption.size();
    (void)sink;
  } catch (const winkit::DefinitionError&) {
  }
  return 0;
}
