// Runs page HTML through the sanitiser the HTML view puts every page through, and holds it to
// what it promises: tables no deeper and line breaks no more than the limits, and a sanitised
// page that passes again unchanged (so nothing it writes out is read back differently).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "pages/PageSanitiser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string_view html(reinterpret_cast<const char*>(bytes), size);
    const std::string sanitised = vg::PageSanitiser::Sanitise(html);
    const vg::PageHtmlFindings findings = vg::PageSanitiser::Inspect(sanitised);
    if (findings.tableDepth > vg::PageSanitiser::kMaxTableDepth ||
        findings.lineBreaks > vg::PageSanitiser::kMaxLineBreaks)
        std::abort();
    if (vg::PageSanitiser::Sanitise(sanitised) != sanitised) std::abort();
    if (vg::PageSanitiser::Inspect(html).tableDepth < findings.tableDepth) std::abort();
    return 0;
}
