#include "sale/fechamento/FechaVenda.h"

#include "core/nucleo/Login.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "platform/regional/Regional.h"
#include "platform/ui/Modal.h"
#include "sale/fechamento/UnitVendaRapida.h"
#include "sale/modelo/CadastrosVenda.h"
#include "sale/modelo/VendaAtual.h"
#include "core/nucleo/uMensagem.h"

#include <QApplication>

namespace {

AbreFechamentoPrazo &abrePrazo()
{
    static AbreFechamentoPrazo f;
    return f;
}

void aviso(const QString &texto)
{
    MostraMensagem(QStringLiteral("ATENÇÃO"), texto, QStringLiteral("1"), QString());
}

bool inteiro(const QString &t, int *n)
{
    bool ok = false;
    *n = regional::toInt(t.trimmed(), &ok);
    return ok;
}

} // namespace

void RegistraFechamentoPrazo(AbreFechamentoPrazo abre)
{
    abrePrazo() = std::move(abre);
}

bool FechamentoPrazoDisponivel()
{
    return bool(abrePrazo());
}

void FechaVenda(const Sessao &sessao, VendaAtual &venda, TipoFechamento tipo)
{
    db::Connection &con = sessao.Principal();
    // 1, 2.
    venda.VerificaCliente();
    venda.setTeclasAtivas(false);
    // 3. The payment type typed, once, as its code.
    CreditoFechamento credito;
    if (!inteiro(venda.fpagto(), &credito.fpagto)) {
        venda.setFpagto(QStringLiteral("1"));
        credito.fpagto = 1;
    }
    // 4. The limit.
    Cadastro cliente;
    if (BuscaCliente(con, venda.Cliente(), &cliente, nullptr) == ResultadoBusca::Achou)
        credito.limite = cliente.limite;
    // 6's payment type.
    Cadastro forma;
    if (venda.Cliente() == QLatin1String("1")
        && BuscaFormaPagamento(con, venda.fpagto(), &forma, nullptr) == ResultadoBusca::Achou)
        credito.bxTipo = forma.bx;
    // 5, 6. The sale's own figures.
    credito.totalBruto = venda.Totais().bruto;
    credito.credito = venda.CreditoDisponivel();
    credito.cliente = venda.Cliente();
    const QString recusa = VerificaCreditoFechamento(credito);
    if (!recusa.isEmpty()) {
        aviso(recusa);
        venda.setTeclasAtivas(true);
        return;
    }
    // 7. No table is loaded here: nothing of the closing reads the product,
    // customer or seller tables whole, and loading every row of a
    // shop-sized catalogue held the first sale for seconds.
    // 8.
    venda.LimpaFormaPagamentoOrcamento();
    bool reinicia = true;
    if (sessao.OperadorMaster() == QLatin1String("B")) {
        // 9.
        aviso(QStringLiteral("|     Fechamento da venda - Não autorizado       |"));
        reinicia = false;
    } else {
        // 10.
        venda.setCodigoDigitado(venda.CodigoDigitado().trimmed());
        if (!venda.CodigoDigitado().isEmpty()) {
            aviso(QStringLiteral("|       Concluir Venda Primeiro...       |"));
            venda.FocaCodigo();
            reinicia = false;
        }
    }
    if (reinicia) {
        // 11.
        static const QStringList tipos{QStringLiteral("J"), QStringLiteral("M"), QStringLiteral("F"),
                                       QStringLiteral("B"), QStringLiteral("D")};
        if (!tipos.contains(venda.TipoImpressora().trimmed()))
            venda.setTipoImpressora(QStringLiteral("J"));
        // 12.
        if (venda.Itens().isEmpty()) {
            aviso(QStringLiteral("         Não Houve Venda           "));
            venda.FocaCodigo();
        } else {
            // 13.
            venda.FechaProduto();
            if (tipo == TipoFechamento::Rapida) {
                auto *tela = new TFormVenRapida(sessao, &venda, QApplication::activeWindow());
                tela->setValorVenda(venda.Totais().liquido);
                tela->setCliente(venda.Cliente().trimmed(), venda.CreditoDisponivel());
                ui::showModal(tela);
                delete tela;
            } else if (abrePrazo()) {
                abrePrazo()(sessao, venda, {venda.Totais().liquido, venda.Cliente(), venda.Vendedor(),
                                            venda.NomeCliente() + NotaDeCredito(venda.CreditoDisponivel()),
                                            venda.NomeVendedor()});
            }
            // 14.
            venda.setTabelaPreco(0);
            // The next line continues after the highest the sale kept, so a
            // sale left on the closing screen and continued keeps its lines
            // numbered apart (a cancelled item is found by its number).
            venda.Dados().seqItem = venda.Dados().UltimaLinha();
            venda.ProntoParaItem();
        }
        // 15.
        venda.setQuantidade(QStringLiteral("1"));
    }
    // 16, 17.
    venda.Zerar();
    venda.setTeclasAtivas(true);
    venda.Redesenha();
}
