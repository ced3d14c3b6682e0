#include "sale/fechamento/FechaVenda.h"

#include "core/nucleo/Login.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "core/nucleo/UnitTabela.h"
#include "platform/db/MemTable.h"
#include "platform/regional/Regional.h"
#include "platform/ui/Modal.h"
#include "sale/fechamento/UnitVendaRapida.h"
#include "sale/modelo/CadastrosVenda.h"
#include "sale/modelo/VendaAtual.h"
#include "ui_UnitVendaRapida.h"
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

bool inteiro(const QString &t)
{
    bool ok = false;
    regional::toInt(t.trimmed(), &ok);
    return ok;
}

// The line number the next item takes: the highest still in the list, so a
// sale left on the closing screen and continued keeps its lines numbered
// apart (a cancelled item is found by its number).
int UltimaLinha(db::MemTable &itens)
{
    int maior = 0;
    if (!itens.Active())
        return 0;
    const int atual = itens.RecNo();
    for (itens.First(); !itens.Eof(); itens.Next())
        maior = qMax(maior, itens.FieldByName(QStringLiteral("Linha")).AsInteger());
    if (atual > 0)
        itens.setRecNo(atual);
    return maior;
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

void FechaVenda(VendaAtual &venda, TipoFechamento tipo)
{
    // 1, 2.
    venda.VerificaCliente();
    venda.setTeclasAtivas(false);
    // 3.
    if (!inteiro(venda.fpagto()))
        venda.setFpagto(QStringLiteral("1"));
    // 4. The limit, as a whole number.
    QString limite = QStringLiteral("0");
    Cadastro cliente;
    if (BuscaCliente(Logon->Conecta, venda.Cliente(), &cliente, nullptr) == ResultadoBusca::Achou)
        limite = regional::formatFloat(u"0", cliente.limite);
    // 6's payment type.
    QString bx;
    Cadastro forma;
    if (venda.Cliente() == QLatin1String("1")
        && BuscaFormaPagamento(Logon->Conecta, venda.fpagto(), &forma, nullptr) == ResultadoBusca::Achou)
        bx = forma.bx;
    // 5, 6.
    const QString recusa = VerificaCreditoFechamento(venda.fpagto(), limite, venda.TotalBruto(),
                                                     venda.CreditoDisponivel(), venda.Cliente(), bx);
    if (!recusa.isEmpty()) {
        aviso(recusa);
        venda.setTeclasAtivas(true);
        return;
    }
    // 7. The product table is not opened here: nothing of the closing reads
    // it, and loading every product row (after a bulk update, with the old
    // versions to clean up as well) held the first sale of a shop-sized
    // catalogue for seconds.
    if (Tabela)
        for (db::DataSet *t : {static_cast<db::DataSet *>(&Tabela->TabCliente),
                               static_cast<db::DataSet *>(&Tabela->TabVendedor)})
            if (!t->Active())
                t->Open();
    // 8.
    venda.LimpaFormaPagamentoOrcamento();
    bool reinicia = true;
    if (OperadorMaster == QLatin1String("B")) {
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
        if (venda.Itens().IsEmpty()) {
            aviso(QStringLiteral("         Não Houve Venda           "));
            venda.FocaCodigo();
        } else {
            // 13.
            venda.FechaProduto();
            if (tipo == TipoFechamento::Rapida) {
                auto *tela = new TFormVenRapida(QApplication::activeWindow());
                tela->setValorVenda(venda.Totais().liquido);
                tela->ui->Edit24->setText(venda.Cliente().trimmed());
                tela->ui->Label3->setText(venda.CreditoDisponivel());
                ui::showModal(tela);
                delete tela;
            } else if (abrePrazo()) {
                abrePrazo()({venda.Totais().liquido, venda.Cliente(), venda.Vendedor(), venda.NomeCliente(),
                             venda.NomeVendedor()});
            }
            // 14.
            venda.setTabelaPreco(0);
            SeqItem = UltimaLinha(venda.Itens());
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
