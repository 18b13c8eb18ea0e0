// Date text parsing: the input is a format and a text, split at the first
// NUL byte (a missing NUL gives an empty text).
#include <cstdint>
#include <cstring>
#include <ctime>
#include <string>

#include "fincalc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string input(reinterpret_cast<const char *>(data), size);
    const size_t split = input.find('\0');
    const std::string format = input.substr(0, split);
    const std::string text = split == std::string::npos ? std::string() : input.substr(split + 1);
    struct tm record;
    std::memset(&record, 0, sizeof record);
    const int used = fsdteprs(&record, format.c_str(), text.c_str());
    if (used > int(std::strlen(text.c_str()))) __builtin_trap();
    int value = 0;
    fsgetint(&value, int(size % 12), text.c_str(), '-');
    char letters[16];
    fsgetalp(letters, int(size % 15), text.c_str());
    return 0;
}
