#include "tests/regras/TabelaRegras.h"

namespace regras {

QVector<Regra> RegrasClientes()
{
    return {};
}

} // namespace regras
