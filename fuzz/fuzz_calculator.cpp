// The calculator's reading of its input: any text either reads as a call
// (one whose arguments may name columns, or one argument alone) or is
// refused with a parse error, and reads as CSV records to its end, never
// anything else. A column a call names stands in the call's text where the
// call says: the record of a row is written from those places.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "cli_parse.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    try {
        fccli::parse_call(text);
    } catch (const fccli::ParseError &) {
    }
    try {
        const fccli::Call call = fccli::parse_call_over_columns(text);
        for (const fccli::ColumnName &column : call.columns)
            if (call.text.substr(column.at, column.size) != column.name || column.argument >= call.args.size())
                std::abort();
    } catch (const fccli::ParseError &) {
    }
    std::istringstream in{std::string(text)};
    fccli::CsvReader reader(in);
    fccli::CsvRecord record;
    while (reader.next(record)) {
        if (record.fields.empty()) std::abort();
        for (const std::string &field : record.fields) {
            try {
                fccli::parse_value(field);
            } catch (const fccli::ParseError &) {
            }
        }
    }
    return 0;
}
