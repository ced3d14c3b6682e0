// The stock movement screen's rows.
#include "platform/db/Connection.h"
#include "products/estoque/MovimentoEstoque.h"

#include <tuple>

// Stops at the first row that is not recorded and passes the screen's message on in erro.
bool MovimentosDoDia(db::Connection &c, QString *erro)
{
    // The stock movement screen: exits typed with and without an invoice.
    MovimentoEstoque mov(c);
    // Only the first element spells the tuple type; the second is converted to it. The empty
    // invoice is what keeps the five units of 000001 out of the invoiced totals.
    for (const auto &[codigo, nota, quant, venda] :
         {std::tuple<QString, QString, QString, QString>{"000002", "777", "1", "5"}, {"000001", "", "5", "10"}}) {
        MovimentoDigitado m;
        m.codigo = codigo;
        m.data = "12/03/25";
        m.historico = "SAIDA MANUAL";
        m.notaFiscal = nota;
        m.direcao = "0";
        m.quantidade = quant;
        m.custo = "0";
        m.venda = venda;
        const ResultadoMovimento res = mov.Confirma(m);
        if (res.situacao != ResultadoMovimento::Situacao::Gravado) {
            *erro = QStringLiteral("movimento: ") + res.mensagem;
            return false;
        }
    }
    return true;
}
