#include "platform/report/Memoria.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace report {

void GuardaMemoriaLiberada()
{
#if defined(__GLIBC__)
    static const bool feito = [] {
        // Setting any of these turns off the library's own adjustment of
        // the other two, which would have raised them as large buffers came
        // and went: set all three, as high as that adjustment goes (blocks
        // up to 32 MB from the heap, trimmed past twice that), or every
        // buffer above 128 KB is mapped and unmapped by the system anew.
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
        mallopt(M_TOP_PAD, 64 * 1024 * 1024);
        return true;
    }();
    (void)feito;
#endif
}

} // namespace report
