#include "platform/report/Memoria.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace report {

void GuardaMemoriaLiberada()
{
#if defined(__GLIBC__)
    static const bool feito = [] {
        mallopt(M_TOP_PAD, 64 * 1024 * 1024);
        return true;
    }();
    (void)feito;
#endif
}

} // namespace report
