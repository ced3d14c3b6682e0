#include "tests/regras/TabelaRegras.h"

namespace regras {

QVector<Regra> RegrasServico()
{
    return {};
}

} // namespace regras
