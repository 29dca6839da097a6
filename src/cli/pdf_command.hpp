#pragma once
// The PDF writer of `rastrix-cli pdf`: draws with Qt Gui on the offscreen platform, so it needs
// no display. Qt starts only when a PDF is written.

namespace rastrix::cli {

void installPdfWriter();

}  // namespace rastrix::cli
