// Reading a fuzz input as a stream of choices: each read takes bytes from
// the front and gives a value; an exhausted input reads as zeros.
#ifndef FINCALC_FUZZ_INPUT_H
#define FINCALC_FUZZ_INPUT_H

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

class FuzzInput {
  public:
    FuzzInput(const uint8_t *data, size_t size) : data_(data), size_(size) {}

    uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    uint16_t u16() { return uint16_t(byte() | byte() << 8); }
    bool empty() const { return at_ >= size_; }

    // A number that calculations notice: the edges of every range they
    // check, the limits of doubles and 32-bit integers, ordinary values,
    // or any double at all.
    double number() {
        static const double special[] = {0,
                                         -0.0,
                                         1,
                                         -1,
                                         0.5,
                                         0.12,
                                         2,
                                         12,
                                         365,
                                         366,
                                         1e-300,
                                         5e-324,
                                         1e300,
                                         -1e300,
                                         1.7e50,
                                         2147483647.0,
                                         2147483648.0,
                                         -2147483648.0,
                                         -2147483649.0,
                                         4294967296.0,
                                         std::numeric_limits<double>::max(),
                                         std::numeric_limits<double>::infinity(),
                                         -std::numeric_limits<double>::infinity(),
                                         std::numeric_limits<double>::quiet_NaN(),
                                         45306,       // 2024-01-15 as a host serial day
                                         -700000,     // before the calendar
                                         3e6,         // far beyond it
                                         20240115,    // a date integer
                                         0.99999999,
                                         1e-7};
        const uint8_t k = byte();
        constexpr size_t n = sizeof special / sizeof special[0];
        if (k < n * 4) return special[k % n];
        if (k < 200) return double(int8_t(byte())) + double(byte()) / 256;
        double v;
        uint8_t raw[8];
        for (uint8_t &b : raw) b = byte();
        std::memcpy(&v, raw, sizeof v);
        return v;
    }

    std::string text(size_t max) {
        const size_t n = byte() % (max + 1);
        std::string s;
        for (size_t i = 0; i < n && !empty(); ++i) s += char(byte());
        return s;
    }

  private:
    const uint8_t *data_;
    size_t size_;
    size_t at_ = 0;
};

#endif
