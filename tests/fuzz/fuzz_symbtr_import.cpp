// libFuzzer target of the SymbTr text importer. Any input either imports or
// is refused with a message; an imported score must write, read back without
// a read error and write again to exactly the same bytes.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "interchange/SymbTrImport.h"
#include "model/CRuvenkDoc.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CRuvenkDoc doc;
    std::string error;
    ImportReport report;
    if (!ImportSymbTrText(text, "makam--form--usul--name--composer.txt", doc, error, &report)) {
        if (error.empty()) std::abort();
        return 0;
    }
    const std::string written = doc.WriteToBytes();
    CRuvenkDoc again;
    again.ReadFrom(written);
    if (again.loadError != 0) std::abort();
    if (again.WriteToBytes() != written) std::abort();
    return 0;
}
