// A process-wide count of the GDI objects and device contexts held by our
// scoped holders. Wine's GetGuiResources is a stub, so tests read this count
// to check that no object outlives the handler that made it.
#pragma once

namespace gdi_count {

// Objects currently held by a scoped holder.
long Live();

// Called by the holders only.
void Acquired();
void Released();

}  // namespace gdi_count
