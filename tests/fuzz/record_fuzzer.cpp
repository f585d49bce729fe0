// libFuzzer target for the record's reader: any bytes must be read without a
// crash, a hang or undefined behaviour (built with the address and undefined
// sanitizers), and whatever it accepts must be a record the writer writes
// back to a text that reads as the same record. Built and run by
// tests/fuzz/run_record_fuzzer.sh (clang's libFuzzer runtime).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "record/record_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pondlet::record;
    using pondlet::ChildSettings;
    FamilyRecord family;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<ChildSettings> peeked;
    if (PeekChildren(text, peeked))
        for (const ChildSettings& c : peeked)
            if (!ValidChildName(c.Name)) std::abort();
    if (!ParseRecordText(text, family).Ok()) {
        if (!family.Children.empty()) std::abort();  // never half a record
        return 0;
    }
    for (const ChildRecord& c : family.Children)
        if (!ValidChildName(c.Settings.Name)) std::abort();
    FamilyRecord again;
    if (!ParseRecordText(WriteRecordText(family), again).Ok() || !(again == family)) std::abort();
    return 0;
}
