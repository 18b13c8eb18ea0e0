// The calculator's reading of a call line: any text either reads as a call
// or is refused with a parse error, never anything else.
#include <cstdint>
#include <string_view>

#include "cli_parse.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    try {
        fccli::parse_call(std::string_view(reinterpret_cast<const char *>(data), size));
    } catch (const fccli::ParseError &) {
    }
    return 0;
}
