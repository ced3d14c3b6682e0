/*
 * Turns a quote into its two printouts, a plain text preview and a report page built from a JSON
 * layout. For the page, the quote is first composed into printable lines, which are copied into an
 * in-memory table that the report reads; the captions are then set by name on the report itself.
 * The report is shown only after that preparation returns true. The two free functions at the end
 * catch standard exceptions, so a thrown error and a refused step both reach the caller as false.
 */
#include "customers/orcamento/UnitImpOrca.h"

#include "core/impressao/Impressao.h"
#include "core/nucleo/Empresa.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "core/nucleo/uMensagem.h"
#include "customers/orcamento/Orcamentos.h"
#include "platform/db/Field.h"
#include "platform/regional/Regional.h"

#include <cmath>
#include <exception>

namespace {

constexpr int kLinhasDeParcela = 6; // twelve instalments, two a line

const QString kLinha = QStringLiteral("linha");
const QString kTexto = QStringLiteral("TEXTO");

void avisaErro()
{
    MostraMensagem(QStringLiteral("ATENÇÃO"), kErroGerarRelatorio, QStringLiteral("1"), QStringLiteral("1"));
}

} // namespace

// The fields are defined before the index and the opening, and the report is bound to the open
// table. `orca` is declared ahead of `QuickRep1`, so it is destroyed after the report that holds
// its address.
TFormImpOrca::TFormImpOrca(QObject *parent)
    : QObject(parent), QuickRep1(QStringLiteral(":/relatorios/UnitImpOrca.json"))
{
    orca.addField(kLinha, QMetaType::Int);
    orca.addField(kTexto, QMetaType::QString);
    orca.setIndexFieldNames(kLinha);
    orca.Open();
    QuickRep1.setDados(&orca);
    QuickRep1.setVariavel(QStringLiteral("producao"), 0);
    // Lines of a size/colour table ("#") print small on a short band.
    LigaLinhasImpressas(QuickRep1, orca);
}

bool TFormImpOrca::componha(db::Connection &c, const OrcamentoImpresso &o, PaginaPedido *p, QString *erro)
{
    return ComponhaPaginaPedido(o, TitulosDoBanco(c), p, erro);
}

// A false return can come after the table already holds the new lines while the captions are still
// the former ones, so the report may be shown only after true.
bool TFormImpOrca::prepara(db::Connection &c, const OrcamentoImpresso &o, QString *erro)
{
    auto falha = [erro](const QString &e) {
        if (erro)
            *erro = e;
        return false;
    };
    if (!QuickRep1.carregado())
        return falha(QuickRep1.erro());
    if (!componha(c, o, &pagina, erro))
        return false;

    // The form can be prepared more than once, so the lines of an earlier quote are dropped first.
    orca.EmptyTable();
    for (int i = 0; i < pagina.linhas.size(); ++i) {
        orca.Append();
        // The table is indexed on this number, which keeps the printed order equal to the composed
        // order.
        orca.FieldByName(kLinha).setAsInteger(i);
        orca.FieldByName(kTexto).setAsString(pagina.linhas.at(i));
        if (!orca.Post())
            return falha(orca.LastError());
    }
    orca.First();

    DadosEmpresa empresa;
    QString e;
    if (!LeEmpresa(c, &empresa, &e))
        return falha(e);
    ClienteImpresso cliente;
    if (!LeClienteImpressao(c, o.codigoCliente, &cliente, &e))
        return falha(e);

    auto texto = [this](const char *nome, const QString &valor) { QuickRep1.setTexto(QLatin1String(nome), valor); };
    texto("Empresa", empresa.nome);
    texto("Pedido", QStringLiteral("Pedido N.") + AparaTexto(o.numero));
    texto("Cliente", cliente.nome);
    texto("Vendedor", NomeVendedorImpresso(o.vendedor));
    texto("Endereco", cliente.endereco);
    texto("Bairro", cliente.bairro);
    texto("Cidade", cliente.cidade);
    texto("Estado", cliente.estado);
    texto("Cep", cliente.cep);
    texto("Cnpj", cliente.cnpj);
    texto("Estadual", cliente.estadual);
    texto("Fone", cliente.fone);
    texto("Email", cliente.email);
    texto("Observacao", o.observacao);

    // Blank unless a sale order shows them.
    for (const char *nome : {"Desconto", "TotalLiquido", "Parcelamento", "RotuloTotal", "QuantidadeTotal", "ValorTotal",
                             "FormaPagamento"})
        texto(nome, QString());
    // Without this, a form prepared again with a shorter plan would keep old instalments: two rows
    // fill only Parcela1 and Parcela2.
    for (int i = 1; i <= kLinhasDeParcela; ++i)
        QuickRep1.setTexto(QStringLiteral("Parcela%1").arg(i), QString());
    QuickRep1.setVariavel(QStringLiteral("producao"), o.producao ? 1 : 0);
    if (o.producao) {
        texto("TituloUnitario", QString());
        texto("TituloTotal", QString());
        return true;
    }
    // No later step fills these four captions, so the blanks set above, or by an earlier
    // production order, are cleared here for a sale order.
    QuickRep1.limpaTexto(QStringLiteral("TituloUnitario"));
    QuickRep1.limpaTexto(QStringLiteral("TituloTotal"));
    QuickRep1.limpaTexto(QStringLiteral("Parcelamento"));
    QuickRep1.limpaTexto(QStringLiteral("RotuloTotal"));
    const QString mascara = QStringLiteral("0.00");
    if (o.percentual > 0) {
        // What billing the quote charges, as its screens show it: each line
        // at its price less the percentage, to the cent.
        QList<LinhaOrcamento> linhas;
        // Only quantity and price are copied; the other fields of the line keep their defaults.
        for (const ItemImpresso &i : o.itens) {
            LinhaOrcamento l;
            l.quantidade = i.quantidade;
            l.valor = i.valor;
            linhas << l;
        }
        const TotaisOrcamento t = TotaisDoPercentual(linhas, o.percentual);
        texto("Desconto", QStringLiteral("Desconto ") + regional::formatFloat(mascara, t.desconto.Reais()));
        texto("TotalLiquido", QStringLiteral(" Total ") + regional::formatFloat(mascara, t.total.Reais()));
    }
    // More rows than the box holds share its last line.
    for (int r = 0; r < pagina.parcelas.size(); ++r) {
        // Row 0 goes to Parcela1 and row 5 to Parcela6. Row 6 gives min(6, 5) + 1 = 6 as well, so
        // it is appended to Parcela6 after two spaces.
        const int i = std::min(r, kLinhasDeParcela - 1) + 1;
        const QString antes = r < kLinhasDeParcela ? QString() : QuickRep1.texto(QStringLiteral("Parcela%1").arg(i)) + QStringLiteral("  ");
        QuickRep1.setTexto(QStringLiteral("Parcela%1").arg(i), antes + pagina.parcelas.at(r));
    }
    texto("QuantidadeTotal", regional::formatFloat(QStringLiteral("0.##"), pagina.quantidade));
    // This sum comes from the composed page, not from the discounted totals, which have their own
    // captions.
    texto("ValorTotal", regional::formatFloat(mascara, pagina.soma));
    texto("FormaPagamento", QStringLiteral("Forma Pagamento : ") + o.tipoVenda);
    return true;
}

bool ImprimeOrcamentoTexto(const OrcamentoImpresso &o, QString *erro)
{
    try {
        MostraPreview(TextoOrcamento40(o));
        return true;
    } catch (const std::exception &e) {
        if (erro)
            *erro = QString::fromUtf8(e.what());
    }
    // Success returns from inside the try block, so this point is reached only after an exception.
    avisaErro();
    return false;
}

bool ImprimeOrcamentoA4(db::Connection &con, const OrcamentoImpresso &o, QString *erro, QWidget *parent)
{
    QString e;
    bool ok = false;
    try {
        TFormImpOrca form;
        ok = form.prepara(con, o, &e);
        if (ok) {
            // The form is local to the try block, so the outcome is copied into `ok` and `e`,
            // which outlive it.
            const report::Resultado r = form.QuickRep1.visualizaSePreparado(parent);
            ok = r.ok;
            e = r.erro;
        }
    } catch (const std::exception &x) {
        e = QString::fromUtf8(x.what());
        ok = false;
    }
    // A failed preparation, a failed preview and an exception all meet here. The user sees one
    // fixed message, while the cause goes only to `erro`, which is left untouched on success.
    if (!ok) {
        if (erro)
            *erro = e;
        avisaErro();
    }
    return ok;
}
