#include "tests/regras/TabelaRegras.h"

namespace regras {

QVector<Regra> RegrasFinanceiro()
{
    return {};
}

} // namespace regras
