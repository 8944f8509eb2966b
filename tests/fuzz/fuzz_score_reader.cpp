// libFuzzer target of the score reader. Any input must read without crashing
// to a clean state (loadError 0..6), and a score once written must read back
// to exactly the same bytes.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "model/CRuvenkDoc.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CRuvenkDoc doc;
    doc.ReadFrom(std::string_view(reinterpret_cast<const char*>(data), size));
    if (doc.loadError < 0 || doc.loadError > 6) std::abort();
    std::string written = doc.WriteToBytes();
    CRuvenkDoc again;
    again.ReadFrom(written);
    if (again.loadError != 0) std::abort();
    if (again.WriteToBytes() != written) std::abort();
    return 0;
}
