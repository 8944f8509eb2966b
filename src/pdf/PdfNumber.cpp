/*
 * Writes PDF numbers with std::to_chars, which uses no locale separators.
 */
#include "pdf/PdfNumber.h"

#include <charconv>
#include <cmath>

void AppendPdfInt(std::string& out, long long value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void AppendPdfNumber(std::string& out, double value, int decimals) {
    long long scale = 1;
    for (int k = 0; k < decimals; ++k) scale *= 10;
    // Rounds to the decimals first: -1.25 with 4 decimals gives -12500, and 2.00004 gives 20000,
    // which is written as the integer 2.
    const long long scaled = std::llround(value * static_cast<double>(scale));
    if (scaled % scale == 0) {
        AppendPdfInt(out, scaled / scale);
        return;
    }
    unsigned long long magnitude = scaled < 0 ? 0ull - static_cast<unsigned long long>(scaled)
                                              : static_cast<unsigned long long>(scaled);
    if (scaled < 0) out.push_back('-');
    const unsigned long long whole = magnitude / static_cast<unsigned long long>(scale);
    unsigned long long fraction = magnitude % static_cast<unsigned long long>(scale);
    if (whole != 0) AppendPdfInt(out, static_cast<long long>(whole));
    out.push_back('.');
    int digits = decimals;
    // Drops trailing zeros, then restores the leading ones: .05 with 4 decimals gives fraction
    // 500, so 5 with two digits wanted, and one '0' goes before the 5 to give ".05".
    while (fraction % 10 == 0) {
        fraction /= 10;
        --digits;
    }
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, fraction);
    out.append(static_cast<std::size_t>(digits - (result.ptr - buffer)), '0');
    out.append(buffer, result.ptr);
}
