// The calculation functions that take arrays and records, called directly
// with arrays of any length (including none) and fields at the edges of
// their ranges. Besides the sanitizers' checks, a success must never come
// with a result that is not a number.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "fincalc.h"
#include "fuzz_input.h"

namespace {

// Clamps a drawn double into the 32-bit range, since casting a double that does not fit an int is
// undefined. NaN has to be handled first: it fails both comparisons and would reach the cast. So
// 4294967296.0 gives INT32_MAX, -2147483649.0 gives INT32_MIN, and 0.99999999 truncates to 0.
int integer(FuzzInput &in) {
    const double v = in.number();
    if (std::isnan(v)) return 0;
    return v >= 2147483647.0 ? INT32_MAX : v <= -2147483648.0 ? INT32_MIN : int(v);
}

// A small period or flag code, most of the time a valid one.
int code(FuzzInput &in) {
    // One byte picks the entry, so a byte of 14 gives index 3, the code 4. An exhausted input
    // reads as zero and gives the code 0.
    static const int codes[] = {0, 1, 2, 4, 12, 26, 52, 365, 366, -1, 3};
    return codes[in.byte() % (sizeof codes / sizeof codes[0])];
}

// A first byte divisible by 4 asks for a long array of up to 1999 elements; otherwise a second
// byte gives 0 to 15. Once the input is used up this returns 0, so the remaining arrays are empty.
size_t length(FuzzInput &in) { return in.byte() % 4 == 0 ? in.u16() % 2000 : in.byte() % 16; }

// The length is read before the elements. If the input ends partway, the elements left over are 0,
// so a few bytes are enough to make a long array.
std::vector<double> numbers(FuzzInput &in) {
    std::vector<double> v(length(in));
    for (double &x : v) x = in.number();
    return v;
}

// Draws a length, then lets fill overwrite each record in turn from the same stream. The callers'
// fills assign from braced lists, which evaluate left to right, so the fields take their bytes in
// a fixed order.
template <class Record, class Fill>
std::vector<Record> records(FuzzInput &in, Fill fill) {
    std::vector<Record> v(length(in));
    for (Record &r : v) fill(r);
    return v;
}

// The trap stops the process, so the fuzzer keeps the input that led there. Only NaN counts: an
// infinite result passes, and the value is ignored when the call reports failure.
void expect_number_on_success(bool success, double value) {
    if (success && std::isnan(value)) __builtin_trap();
}

// Each entry draws its own arguments and makes its own checks. The position in the table is what
// an input's first byte selects, so inserting, removing or reordering entries changes what stored
// inputs exercise.
const std::vector<std::function<void(FuzzInput &)>> &calls() {
    static const std::vector<std::function<void(FuzzInput &)>> table = {
        [](FuzzInput &in) {
            const auto flows = numbers(in);
            double r = 0;
            const double rate = in.number();
            // Draws are made in declarations, which run in order, and not side by side in an
            // argument list, where C++ leaves the order open. That way the same bytes mean the
            // same call under any compiler.
            const int period = code(in), timing = code(in), option = code(in), comp = code(in);
            const int s = fscfpa(rate, int(flows.size()), period, flows.data(), &r, timing, option, comp);
            // Any status from zero up is a success for this call and for fscffa below, whereas
            // fscffag and fscfpag count only zero.
            expect_number_on_success(s >= 0, r);
        },
        [](FuzzInput &in) {
            const auto flows = numbers(in);
            double r = 0;
            const double rate = in.number();
            const int period = code(in), timing = code(in), option = code(in), comp = code(in);
            const int s = fscffa(int(flows.size()), period, rate, flows.data(), &r, timing, option, comp);
            expect_number_on_success(s >= 0, r);
        },
        [](FuzzInput &in) {
            const auto groups = records<cf_group>(in, [&](cf_group &g) {
                g = {in.number(), integer(in), in.number()};
            });
            double r = 0;
            const int period = code(in), timing = code(in), comp = code(in);
            const bool future = in.byte() & 1;
            const int s = future ? fscffag(int(groups.size()), period, groups.data(), &r, timing, comp)
                                 : fscfpag(int(groups.size()), period, groups.data(), &r, timing, comp);
            expect_number_on_success(s == 0, r);
        },
        [](FuzzInput &in) {
            const auto flows = records<cf_xct>(in, [&](cf_xct &x) { x = {in.number(), in.number(), in.number()}; });
            double r = 0;
            const int comp = code(in), timing = code(in), which = in.byte() % 3;
            const int n = int(flows.size());
            // The last two functions take timing before comp, while fscfpax has comp second and
            // timing last. Both are ints, so the compiler would not notice a swap.
            const int s = which == 0   ? fscfpax(n, comp, flows.data(), &r, timing)
                          : which == 1 ? fscffaxl(n, flows.data(), &r, timing, comp)
                                       : fscffaxs(n, flows.data(), &r, timing, comp);
            expect_number_on_success(s == 0, r);
        },
        [](FuzzInput &in) {
            const auto schedule = records<bond_rate>(in, [&](bond_rate &b) { b = {in.number(), integer(in)}; });
            const double value = in.number(), ret = in.number(), coupon = in.number(), sprice = in.number();
            const int period = code(in), mat = integer(in), pur = integer(in), cal = code(in), term = code(in);
            double clean = 0, accrued = 0, fv = 0, yield = 0;
            const int n = int(schedule.size());
            // Both branches use the same drawn bond. fsbnpt gives its result as the return value,
            // while fsbnyt returns a status and writes the yield through its last pointer.
            if (in.byte() & 1) {
                const double p = fsbnpt(value, ret, coupon, period, mat, pur, cal, &clean, &accrued, schedule.data(),
                                        n, term, &fv, sprice);
                expect_number_on_success(p >= 0, p);
            } else {
                const int s = fsbnyt(value, ret, coupon, period, mat, pur, cal, schedule.data(), n, term, &fv,
                                     sprice, &yield);
                expect_number_on_success(s == 0, yield);
            }
        },
        [](FuzzInput &in) {
            const auto x = numbers(in);
            const int n = int(x.size());
            double mean = 0, stddev = 0, variance = 0;
            expect_number_on_success(fssta(x.data(), &mean, n) == 0, mean);
            const bool sample = in.byte() & 1;
            // The fourth argument is a fresh draw, unrelated to the mean computed above. It is the
            // only draw in either argument list, so the read order stays fixed.
            const int s = sample ? fsstv2(x.data(), n, &stddev, in.number(), &variance, 1)
                                 : fsstv(x.data(), n, &stddev, in.number(), &variance);
            expect_number_on_success(s == 0, stddev);
            expect_number_on_success(s == 0, variance);
        },
        [](FuzzInput &in) {
            const auto x = numbers(in), w = numbers(in);
            // The two arrays have separately drawn lengths, so the shorter one sets the count: 9
            // and 4 give 4. A larger count would make the harness itself cause a read past an
            // array.
            const int n = int(std::min(x.size(), w.size()));
            double average = 0;
            expect_number_on_success(fsstwa(x.data(), w.data(), &average, n) == 0, average);
        },
        [](FuzzInput &in) {
            const auto series = numbers(in), weights = numbers(in);
            const int ns = int(series.size()), nw = int(weights.size());
            // Sized to one result per full window, so 10 values with 3 weights give 8. Weights
            // that are missing or outnumber the series leave a single zero element, which keeps
            // the pointer valid. The tight size lets AddressSanitizer see a write beyond it.
            std::vector<double> out(size_t(ns >= nw && nw > 0 ? ns - nw + 1 : 1));
            const int s = fsstar(series.data(), out.data(), weights.data(), nw, ns);
            for (double v : out) expect_number_on_success(s == 0, v);
        },
        [](FuzzInput &in) {
            const auto x = numbers(in), y = numbers(in);
            const int n = int(std::min(x.size(), y.size()));
            double out[5] = {};
            const int s = fsstr(x.data(), y.data(), n, &out[0], &out[1], &out[2], &out[3], &out[4]);
            for (double v : out) expect_number_on_success(s == 0, v);
        },
        [](FuzzInput &in) {
            const auto flows = numbers(in);
            const double seed = in.number(), target = in.number();
            const int period = code(in), timing = code(in), option = code(in), comp = code(in);
            double rate = 0, value = 0;
            const int n = int(flows.size());
            // The calls differ in layout: fscfpi takes the target last and the rate pointer first,
            // while fscffi takes the target second and the value pointer first.
            const int s = in.byte() & 1
                              ? fscfpi(n, period, flows.data(), seed, &rate, &value, timing, option, comp, target)
                              : fscffi(n, target, period, flows.data(), seed, &value, &rate, timing, option, comp);
            expect_number_on_success(s == 0, rate);
        },
        [](FuzzInput &in) {
            auto flows = records<cf_xct>(in, [&](cf_xct &x) { x = {in.number(), in.number(), in.number()}; });
            // Kept so that each prate can be compared byte for byte after the call. Comparing with
            // == would reject an untouched NaN and miss a 0 that came back as -0.0.
            const auto before = flows;
            const double seed = in.number(), target = in.number();
            // term is drawn even when fscfpix, which does not take it, is chosen, so the bytes
            // line up the same way for both calls.
            const int comp = code(in), timing = code(in), term = code(in);
            double rate = 0, value = 0;
            const int n = int(flows.size());
            const int s = in.byte() & 1 ? fscfpix(n, comp, flows.data(), seed, &rate, &value, timing, target)
                                        : fscffix(n, comp, flows.data(), seed, &rate, &value, timing, target, term);
            expect_number_on_success(s == 0, rate);
            // The caller's rates are back in place, whatever happened.
            for (size_t i = 0; i < flows.size(); ++i)
                if (std::memcmp(&flows[i].prate, &before[i].prate, sizeof(double)) != 0) __builtin_trap();
        },
        [](FuzzInput &in) {
            const double value = in.number(), amount = in.number(), rate = in.number(), growth = in.number();
            const int period = code(in), comp = code(in), timing = code(in), option = code(in);
            int n = 0;
            double rest = 0;
            const int s = in.byte() & 1
                              ? fscfpne(value, period, amount, rate, comp, timing, &n, &rest, option, growth)
                              : fscffne(value, period, amount, rate, comp, timing, &n, &rest, option, growth);
            expect_number_on_success(s == 0, rest);
        },
        [](FuzzInput &in) {
            const auto assets = records<eq_asset>(in, [&](eq_asset &a) { a = {in.number(), in.number(), in.number()}; });
            const size_t n = assets.size();
            // One value per pair of assets, plus a spare so the array is never empty: 4 assets
            // give 6 + 1.
            std::vector<double> correlations(n * (n > 0 ? n - 1 : 0) / 2 + 1);
            for (double &c : correlations) c = in.number();
            double stdev = 0, ret = 0;
            const int s = fseqpe(int(n), assets.data(), &stdev, &ret, correlations.data());
            expect_number_on_success(s == 0, stdev);
            expect_number_on_success(s == 0, ret);
        },
        [](FuzzInput &in) {
            const auto periods = records<eq_period>(in, [&](eq_period &p) { p = {in.number(), in.number()}; });
            double out[4] = {};
            const int s = fseqpr(periods.data(), int(periods.size()), code(in), &out[0], &out[1], &out[2], &out[3]);
            for (double v : out) expect_number_on_success(s == 0, v);
        },
        [](FuzzInput &in) {
            int32_t date = 20240101;
            const auto periods = records<eq_dated_period>(in, [&](eq_dated_period &p) {
                // Dates mostly climb by 0 to 255 from the previous record, because date lives
                // outside the lambda; 20240101 plus 40 gives 20240141, which is no calendar day.
                // One flag byte in eight replaces the date with an arbitrary integer. So does a
                // date within 255 of INT32_MAX, where the addition could overflow.
                date = in.byte() % 8 == 0 || date > INT32_MAX - 255 ? integer(in) : date + in.byte();
                p = {in.number(), in.number(), date};
            });
            double irr = 0, twr = 0;
            const int s = fseqprx(periods.data(), int(periods.size()), &irr, &twr);
            expect_number_on_success(s == 0, irr);
            expect_number_on_success(s == 0, twr);
        },
    };
    return table;
}

}  // namespace

// The first byte selects the entry and the rest feeds its arguments. An empty input still runs the
// first entry, with no flows and zeros elsewhere.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FuzzInput in(data, size);
    calls()[in.byte() % calls().size()](in);
    return 0;
}
