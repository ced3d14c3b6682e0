#pragma once

namespace report {

// A long report lays out and writes hundreds of pages, each taking large
// buffers and freeing them again. By default the C library hands freed
// memory at the top of the heap back to the system and takes it anew for
// the next page, and the system must clear every page of it each time:
// most of a 400-page PDF's time went there. From the first report on,
// freed memory stays with the program for the next page (the process
// keeps what its largest report needed). Called by the layout and the
// exports; only the first call does anything.
void GuardaMemoriaLiberada();

} // namespace report
