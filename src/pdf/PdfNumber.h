// Numbers as a PDF file writes them: as short as they can be, integers
// without a fraction, others with at most the given decimals (trailing
// zeros and a leading zero left out: ".5", "-1.25").
#pragma once

#include <string>

void AppendPdfNumber(std::string& out, double value, int decimals = 4);
void AppendPdfInt(std::string& out, long long value);
