/*
 * Enters one line of a quote, from the typed code to the stored row. SaiCodigo resolves a plain
 * code, a search or a scale label, fills the caller's fields and says where the focus goes next;
 * Confirma then checks everything again and writes header, item and total in one transaction.
 * Between the two, m_grade holds the size/colour quantities of the current product, so it must be
 * cleared whenever another product begins. Messages and choices go through the
 * PerguntasItemOrcamento interface.
 */
#include "customers/orcamento/ItensOrcamento.h"

#include "core/nucleo/Empresa.h"
#include "core/nucleo/Entidades.h"
#include "core/nucleo/Produto.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "platform/db/Connection.h"
#include "platform/db/TextoColuna.h"
#include "platform/db/Query.h"
#include "platform/db/Transacao.h"
#include "platform/regional/Regional.h"
#include "platform/regional/ValorDigitado.h"
#include "sale/entrada/EntradaCodigo.h"
#include "sale/entrada/FaturaPedido.h"

#include <QRegularExpression>

#include <cmath>

// False means a database error only. A code without a product returns true with achado false, so
// callers must test both.
bool LeProdutoOrcamento(db::Connection &c, const QString &codigo, ProdutoOrcamento *p, QString *erro)
{
    *p = ProdutoOrcamento();
    QString e;
    const std::optional<ProdutoLido> lido = ProdutoPorCodigo(c, codigo, &e);
    if (!e.isEmpty()) {
        if (erro)
            *erro = e;
        return false;
    }
    if (!lido)
        return true;
    p->achado = true;
    p->codigo = lido->codigo;
    p->nome = lido->nome;
    // A price missing in the database stays a null QVariant, which PrecoDaTabela refuses, while a
    // stored 0 is a valid price.
    const std::optional<double> precos[] = {lido->valor, lido->valor1, lido->valor2};
    for (int i = 0; i < 3; ++i)
        p->precos[i] = precos[i] ? QVariant(*precos[i]) : QVariant();
    p->grade = lido->grade.trimmed() == QLatin1String("S");
    return true;
}

// False for a table outside 0 to 2 or a missing price; preco is then left untouched.
bool PrecoDaTabela(const ProdutoOrcamento &p, int tabela, QString *preco)
{
    if (tabela < 0 || tabela > 2 || p.precos[tabela].isNull())
        return false;
    *preco = regional::formatFloat(u"0.00", p.precos[tabela].toDouble());
    return true;
}

QString MsgPrecoNaoNumero(const QString &preco)
{
    return kMsgErroPreenchimento + QLatin1Char('\n') + quantia::MsgNaoNumero(kCampoValorOrcamento, preco);
}

// Column 2, row 3 with 5 units becomes "2,3,5:". The ":" after the last cell leaves an empty
// entry, which TabelaGrade skips; no cells give an empty text.
QString TextoGradeItem(const QVector<CelulasGrade::Quantidade> &celulas)
{
    QString t;
    for (const CelulasGrade::Quantidade &q : celulas)
        t += QString::number(q.coluna) + QLatin1Char(',') + QString::number(q.linha) + QLatin1Char(',') +
             regional::formatFloat(u"0", q.quantidade) + QLatin1Char(':');
    return t;
}

db::Comando SqlInsereItem(int numero, const QString &codigo, const QString &nome, double quantidade, double preco,
                          const QString &grade)
{
    // Amounts to three decimals, as the column has always received them.
    return {QStringLiteral("insert into orcaitem (id,orca,codigo,nome,quantidade,valor,grade) values "
                           "(GEN_ID(ORCAITEM,1),?,?,?,?,?,?)"),
            {numero, db::Texto(codigo.trimmed()), db::Texto(nome), NumeroSQL(quantidade), NumeroSQL(preco),
             db::Texto(grade)}};
}

bool QuantidadeAceita(const QString &texto)
{
    return texto.trimmed().size() < kTamanhoQuantidadeRecusada;
}

bool QuantidadeValida(const QString &texto, double *quantidade)
{
    // Digits with at most one comma: "1,5" passes, "1.5" and "-1" do not. The pattern alone would
    // also accept a lone comma, so the conversion below has to succeed as well.
    static const QRegularExpression digitos(QStringLiteral("^[0-9]*,?[0-9]*$"));
    const QString t = texto.trimmed();
    if (t.isEmpty() || !QuantidadeAceita(t) || !digitos.match(t).hasMatch())
        return false;
    bool ok = false;
    const double q = quantia::Numero(t, &ok);
    // Zero is refused too, and quantidade is written only after every test has passed.
    if (!ok || !std::isfinite(q) || q <= 0)
        return false;
    *quantidade = q;
    return true;
}

EntradaItemOrcamento::EntradaItemOrcamento(db::Connection &c, PerguntasItemOrcamento &perguntas)
    : m_c(c), m_perguntas(perguntas)
{
}

// Drops the grid quantities of the previous code, which would otherwise be stored with the next
// product.
void EntradaItemOrcamento::EntraCodigo(CamposItemOrcamento &campos)
{
    m_grade.clear();
    campos.nome = kDicaCodigo;
}

void EntradaItemOrcamento::limpa(CamposItemOrcamento &campos)
{
    campos.codigo.clear();
    campos.quantidade = QStringLiteral("1");
    campos.preco.clear();
}

bool EntradaItemOrcamento::le(const QString &codigo, ProdutoOrcamento *p)
{
    QString erro;
    if (LeProdutoOrcamento(m_c, codigo, p, &erro))
        return true;
    m_perguntas.Avisa(erro, true);
    return false;
}

void EntradaItemOrcamento::preenche(CamposItemOrcamento &campos, const ProdutoOrcamento &p,
                                    const OpcoesItemOrcamento &opcoes, int tamanhoNome)
{
    campos.codigo = p.codigo.trimmed();
    QString preco;
    // A missing price does not stop the entry: the field gets "0", the notice is shown, and the
    // price can be corrected before Confirma.
    if (PrecoDaTabela(p, opcoes.tabela, &preco)) {
        campos.preco = preco;
    } else {
        campos.preco = QStringLiteral("0");
        m_perguntas.Avisa(kMsgFaltaValorOrcamento);
    }
    if (p.grade) {
        m_grade = m_perguntas.QuantidadesGrade(campos.codigo);
        double soma = 0;
        for (const CelulasGrade::Quantidade &q : m_grade)
            soma += q.quantidade;
        // The cells decide the quantity: 2 and 3 give 5. With no cells filled the quantity already
        // in the field stays.
        if (soma > 0)
            campos.quantidade = regional::floatToStr(soma);
    }
    campos.nome = p.nome.left(tamanhoNome);
}

ResultadoItem EntradaItemOrcamento::busca(CamposItemOrcamento &campos, const OpcoesItemOrcamento &opcoes,
                                          int tamanhoNome)
{
    campos.codigo.clear();
    const QString escolhido = m_perguntas.BuscaProduto().trimmed();
    ProdutoOrcamento p;
    // The order matters: no read for an abandoned search, and achado is looked at only after a
    // successful read. The code was emptied above, so all three failures leave it blank.
    if (escolhido.isEmpty() || !le(escolhido, &p) || !p.achado)
        return {DestinoItem::Codigo, false};
    preenche(campos, p, opcoes, tamanhoNome);
    return {DestinoItem::Quantidade, false};
}

ResultadoItem EntradaItemOrcamento::consultaComum(CamposItemOrcamento &campos, const QString &codigo,
                                                  const OpcoesItemOrcamento &opcoes)
{
    // Six zeros are a request for the search, not a code, and so are caught before the database is
    // read.
    if (opcoes.zeroAbreBusca && codigo == QLatin1String("000000"))
        return busca(campos, opcoes, 30);
    ProdutoOrcamento p;
    if (!le(codigo, &p))
        return {DestinoItem::Codigo, false};
    if (!p.achado) {
        if (opcoes.avisaNaoLocalizado) {
            m_perguntas.Avisa(kMsgProdutoNaoLocalizadoOrcamento);
            return {DestinoItem::Codigo, false};
        }
        ResultadoItem r = busca(campos, opcoes, 38);
        return r;
    }
    preenche(campos, p, opcoes, 38);
    return {DestinoItem::Quantidade, false};
}

ResultadoItem EntradaItemOrcamento::SaiCodigo(CamposItemOrcamento &campos, const OpcoesItemOrcamento &opcoes)
{
    // Leaving the code empty is how the operator ends the items and moves on to printing.
    if (campos.codigo.trimmed().isEmpty())
        return {DestinoItem::Imprime, false};
    const QString codigo = NormalizaCodigo(campos.codigo);
    campos.codigo = codigo;
    if (!PareceEtiquetaBalanca(codigo))
        return consultaComum(campos, codigo, opcoes);

    // A label printed by the shop's scale: the product code and a price or
    // a weight, laid out as EMPRESA.CONFIGBALANCA says.
    DadosEmpresa empresa;
    // If the company record cannot be read, LayoutBalanca gets an empty QVariant and the label is
    // still cut by what it returns.
    const QString layout = LayoutBalanca(LeEmpresa(m_c, &empresa) ? empresa.configBalanca : QVariant());
    const EtiquetaBalanca etiqueta = CortaEtiqueta(codigo, layout);
    const QString produto = NormalizaCodigo(etiqueta.codigo);
    campos.codigo = produto;
    ProdutoOrcamento p;
    if (!le(produto, &p))
        return {DestinoItem::Codigo, false};
    // Goes through the common path with the product part of the label, so an unknown product gets
    // the same notice or search as a typed code.
    if (!p.achado)
        return consultaComum(campos, produto, opcoes);
    campos.nome = p.nome.left(30);
    // A label is priced from the first table, whatever opcoes.tabela says.
    const double preco = p.precos[0].isNull() ? 0 : p.precos[0].toDouble();
    campos.preco = p.precos[0].isNull() ? QStringLiteral("0") : regional::formatFloat(u"0.00", preco);
    QString quantidade;
    if (preco != 0 && QuantidadeEtiqueta(layout, etiqueta.valor, preco, &quantidade)) {
        campos.quantidade = quantidade;
        // The only result whose second member is true: the label supplied product, price and
        // quantity, so nothing remains to be typed.
        return {DestinoItem::Codigo, true};
    }
    if (!EtiquetaDePeso(layout)) {
        // A price label cannot become a quantity without the unit price.
        m_perguntas.Avisa(kMsgFaltaValorOrcamento);
        limpa(campos);
        campos.nome = kDicaCodigo;
        return {DestinoItem::Codigo, false};
    }
    // A weight without a price: the weight stays, the price is typed.
    QuantidadeEtiqueta(layout, etiqueta.valor, 0, &quantidade);
    campos.quantidade = quantidade;
    // Runs after the weight is in place; preenche replaces that quantity only when grid cells add
    // up to more than 0.
    ResultadoItem r = consultaComum(campos, produto, opcoes);
    // The weight already answers the quantity, so the focus skips to the price. Other
    // destinations, such as a failed read, are kept.
    if (r.destino == DestinoItem::Quantidade)
        r.destino = DestinoItem::Preco;
    return r;
}

ResultadoItem EntradaItemOrcamento::PesquisaCodigo(CamposItemOrcamento &campos, const OpcoesItemOrcamento &opcoes)
{
    m_grade.clear();
    return busca(campos, opcoes, 30);
}

// A blank quantity becomes 1 silently, an invalid one becomes 1 with a notice. Confirma repeats
// the test, so storing does not depend on this having run.
void EntradaItemOrcamento::SaiQuantidade(CamposItemOrcamento &campos)
{
    double q = 0;
    if (campos.quantidade.trimmed().isEmpty()) {
        campos.quantidade = QStringLiteral("1");
        return;
    }
    if (!QuantidadeValida(campos.quantidade, &q)) {
        m_perguntas.Avisa(kMsgQuantidadeInvalida);
        campos.quantidade = QStringLiteral("1");
    }
}

// Supplies the standard header command; the other overload does the work and lets a caller pass
// its own.
bool EntradaItemOrcamento::Confirma(int numero, CamposItemOrcamento &campos, CabecalhoOrcamento &cabecalho)
{
    return Confirma(numero, campos, cabecalho, [numero](const CabecalhoOrcamento &h, ComandoCabecalho *cmd,
                                                        QString *erro) { return SqlCabecalhoItem(numero, h, cmd, erro); });
}

bool EntradaItemOrcamento::Confirma(int numero, CamposItemOrcamento &campos, CabecalhoOrcamento &cabecalho,
                                    const SqlCabecalhoFn &sqlCabecalho)
{
    double quantidade = 0;
    if (!QuantidadeValida(campos.quantidade, &quantidade)) {
        m_perguntas.Avisa(kMsgQuantidadeInvalida);
        campos.quantidade = QStringLiteral("1");
        return false;
    }
    // Changes the caller's header, so the 0 is there for the validation and remains after the
    // call.
    if (cabecalho.desconto.trimmed().isEmpty())
        cabecalho.desconto = QStringLiteral("0");
    QString recusa;
    if (!ValidaCabecalho(cabecalho, &recusa)) {
        m_perguntas.Avisa(recusa);
        return false;
    }
    if (campos.codigo.trimmed().isEmpty())
        return false;
    // The line's name whole in its column; each grid cell a quantity (one
    // typed with letters is NaN, never 0).
    if (!db::TextoCabe(m_c, kCampoProdutoOrcamento, campos.nome, QStringLiteral("ORCAITEM"), QStringLiteral("NOME"),
                       &recusa)) {
        m_perguntas.Avisa(recusa);
        return false;
    }
    // The grid quantities are checked one by one, because a NaN cell makes the sum in preenche
    // fail its test without a message.
    for (const CelulasGrade::Quantidade &c : std::as_const(m_grade))
        if (!quantia::ConfereTipo(quantia::Tipo::Quantidade, kCampoQuantidadeOrcamento, c.quantidade, &recusa)) {
            m_perguntas.Avisa(recusa);
            return false;
        }
    bool okPreco = false;
    // The price is read twice on purpose: text that is no number clears the whole line here, while
    // a number out of range below keeps it for editing.
    const double preco = quantia::Numero(campos.preco, &okPreco);
    if (!okPreco) {
        m_perguntas.Avisa(MsgPrecoNaoNumero(campos.preco));
        limpa(campos);
        m_grade.clear();
        return false;
    }
    // A price beyond a shop's figures, or below 0, is said by the field's
    // name and the line kept for a correction.
    double conferido = 0;
    QString foraDaFaixa;
    if (!quantia::LeTipo(quantia::Tipo::Dinheiro, kCampoValorOrcamento, campos.preco, &conferido, &foraDaFaixa)) {
        m_perguntas.Avisa(foraDaFaixa);
        return false;
    }
    ComandoCabecalho cabecalhoCmd;
    QString erroCabecalho;
    // Built before the transaction starts, so a header that cannot be turned into a command
    // touches no data.
    if (!sqlCabecalho(cabecalho, &cabecalhoCmd, &erroCabecalho)) {
        m_perguntas.Avisa(erroCabecalho, true);
        return false;
    }
    const db::Comando insere = SqlInsereItem(numero, campos.codigo, campos.nome, quantidade, preco, TextoGradeItem(m_grade));
    QString erro;
    const bool ok = db::EmTransacao(
        m_c,
        [&](QString *e) {
            // The quote is locked and confirmed open before anything is written, and each failed
            // step stops the ones after it.
            if (!TravaOrcamentoAberto(m_c, numero, e) || !GravaCabecalho(m_c, cabecalhoCmd, e))
                return false;
            if (!m_c.Execute(insere.sql, insere.valores)) {
                *e = m_c.LastError();
                return false;
            }
            // Comes after the insert so that the rewritten value takes in the new line.
            return RegravaValorDoOrcamento(m_c, numero, e);
        },
        &erro);
    if (!ok) {
        // The quote billed (or gone) meanwhile is a notice, not a fault.
        m_perguntas.Avisa(erro, erro != kMsgPedidoJaFaturado && erro != kMsgPedidoNaoLocalizado);
        return false;
    }
    // Reached only when the transaction succeeded; after a failure the fields and the grid stay
    // for another try.
    LinhaGravada(campos);
    return true;
}

// Readies the fields for the next item: quantity back to 1, code, price and grid empty. The name
// is left as it is until EntraCodigo puts the hint there.
void EntradaItemOrcamento::LinhaGravada(CamposItemOrcamento &campos)
{
    limpa(campos);
    m_grade.clear();
}
