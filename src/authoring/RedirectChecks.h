#pragma once

namespace vg {

class CheckContext;

// Checks that following a content entry's direct link, or an index entry, ends at a page: no
// place that leads to itself or round a circle of places, no longer chain than the reader
// follows, and no index entry that leads back into the index.
void CheckRedirects(CheckContext& context);

}  // namespace vg
