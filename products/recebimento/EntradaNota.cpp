#include "products/recebimento/EntradaNota.h"

#include "core/nucleo/Entidades.h"
#include "core/nucleo/Produto.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/TextoColuna.h"
#include "platform/db/Transacao.h"
#include "platform/regional/Regional.h"
#include "platform/regional/CampoDigitado.h"
#include "products/fornecedores/Fornecedores.h"
#include "products/compras/PedidosCompra.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

// The invoice number and the observation as the ledger's text holds them
// (HistoricoEntrada): a character outside the column's set, or a text the
// column cannot hold whole, refused naming its field (*recusa). False with
// *falha set when the column could not be read.
bool notaEObservacaoCabem(db::Connection &c, const QString &nota, const QString &obs, QString *recusa,
                          QString *falha)
{
    const QString n = nota.trimmed();
    db::ColunaTexto historico;
    if (!db::LeColunaTexto(c, QStringLiteral("ESTFIC"), QStringLiteral("HISTORICO"), &historico, falha))
        return false;
    // What the text holds besides the two fields: "OBS:" before the
    // observation, and "NF:" and a blank around an invoice number NFISCAL
    // does not take.
    const int marcaObs = 4, marcaNota = 4;
    const bool notaNoTexto = !NumeroNotaFiscal(nota);
    db::ColunaTexto campo = historico;
    if (historico.tamanho > 0)
        campo.tamanho = qMax(1, historico.tamanho - marcaObs - marcaNota);
    if (notaNoTexto && !db::TextoCabe(campo, kCampoNotaNF, n, recusa))
        return false;
    if (historico.tamanho > 0)
        campo.tamanho = qMax(1, historico.tamanho - marcaObs - (notaNoTexto ? marcaNota + int(n.size()) : 0));
    return db::TextoCabe(campo, kCampoObsNF, obs, recusa);
}

double tresCasas(double v)
{
    return regional::toDoubleDef(regional::formatFloat(u"###0.000", v), 0);
}

// The same price, as the column stores it.
bool mesmoPreco(double a, double b)
{
    return std::abs(a - b) < 1e-6;
}

} // namespace

bool LeProdutoDaNota(db::Connection &c, const QString &codigo, ProdutoDaNota *p, bool *achou, QString *erro)
{
    *achou = false;
    QString e;
    const std::optional<ProdutoLido> lido = ProdutoPorCodigo(c, codigo, &e);
    if (!e.isEmpty()) {
        if (erro)
            *erro = e;
        return false;
    }
    if (!lido)
        return true;
    *achou = true;
    p->id = lido->id;
    p->codigo = lido->codigo;
    p->nome = lido->nome;
    p->custo = lido->custo.value_or(0);
    p->valor = lido->valor.value_or(0);
    p->medio = lido->medio.value_or(0);
    p->fornecedor = lido->fornecedor;
    p->grade = lido->grade.trimmed() == QLatin1String("S");
    return true;
}

std::optional<int> NumeroNotaFiscal(const QString &notaFiscal)
{
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{1,10}$"));
    const QString t = notaFiscal.trimmed();
    if (!digitos.match(t).hasMatch())
        return std::nullopt;
    const qint64 n = t.toLongLong();
    if (n < 1 || n > 2147483647)
        return std::nullopt;
    return int(n);
}

QString HistoricoEntrada(const QString &notaFiscal, const QString &obs)
{
    const QString nota =
        NumeroNotaFiscal(notaFiscal) ? QString() : QStringLiteral("NF:") + notaFiscal.trimmed() + QLatin1Char(' ');
    return (nota + QStringLiteral("OBS:") + obs).left(kTamanhoHistorico);
}

QString TextoPrecosMantidos(const QStringList &codigos)
{
    return QStringLiteral("Preco de venda alterado em outro terminal, mantido o preco gravado: ")
           + codigos.join(QStringLiteral(", "));
}

double CustoComIpi(double custo, int ipi)
{
    return ipi != 0 ? custo * (1 + ipi / 100.0) : custo;
}

// --- Lines ---------------------------------------------------------------------------

bool EntradaNota::celulas(const QString &codigo, LinhaEntrada *l, QString *erro)
{
    l->celulas = m_perguntas ? m_perguntas->CelulasRecebidas(codigo) : QVector<CelulasGrade::Quantidade>();
    l->quantidade = 0;
    // Each cell is a quantity received: one below 0 would book an exit
    // inside the entry.
    for (const CelulasGrade::Quantidade &c : l->celulas) {
        if (!quantia::ConfereTipo(quantia::Tipo::Quantidade, kCampoQuantidadeNF, c.quantidade, erro))
            return false;
        l->quantidade += c.quantidade;
    }
    if (l->celulas.isEmpty() || !(l->quantidade > 0)) {
        *erro = kMsgGradeNF;
        return false;
    }
    return quantia::ConfereTipo(quantia::Tipo::Quantidade, kCampoQuantidadeNF, l->quantidade, erro);
}

EntradaNota::Resultado EntradaNota::AdicionaLinha(const QString &codigo, const QString &quantidade,
                                                  const QString &custo, const QString &venda, QString *erro)
{
    const QString cod = NormalizaCodigo(codigo);
    if (cod.isEmpty()) {
        *erro = kMsgInformeProdutoNF;
        return Resultado::Recusado;
    }
    // What is no number, or a number beyond a shop's sense or below 0, is
    // said by the field's name. Letters in the quantity are wrong whatever
    // the product; a blank one only where the product has no grid to give it.
    double q = 0, c = 0, v = 0;
    bool semQuantidade = false, semCusto = false;
    if (!quantia::LeTipo(quantia::Tipo::Quantidade, kCampoQuantidadeNF, quantidade, &q, erro, false, &semQuantidade)
        || !quantia::LeTipo(quantia::Tipo::Dinheiro, kCampoCustoNF, custo, &c, erro, false, &semCusto, 3)
        || !quantia::LeTipo(quantia::Tipo::Dinheiro, kCampoVendaNF, venda, &v, erro))
        return Resultado::Recusado;
    // The cost paid is what the average weighs: a field left empty is no 0.
    if (semCusto) {
        *erro = kMsgInformeCustoNF;
        return Resultado::Recusado;
    }
    ProdutoDaNota p;
    bool achou = false;
    if (!LeProdutoDaNota(m_c, cod, &p, &achou, erro))
        return Resultado::Falhou;
    if (!achou) {
        *erro = kMsgProdutoNaoLocalizadoNF;
        return Resultado::Recusado;
    }
    if (!p.grade && semQuantidade) {
        *erro = kMsgInformeQuantidadeNF;
        return Resultado::Recusado;
    }
    // A line of nothing received would set the product's cost all the same.
    if (!p.grade && !(q > 0)) {
        *erro = quantia::MsgAcimaDeZero(kCampoQuantidadeNF);
        return Resultado::Recusado;
    }
    LinhaEntrada l;
    l.codigo = cod;
    l.nome = p.nome.left(kTamanhoNomeLinha);
    l.quantidade = q;
    l.custo = c;
    l.precoDigitado = !venda.trimmed().isEmpty();
    l.valorLido = p.valor;
    // A price typed is the product's to the cent, as the counter charges it.
    l.valor = l.precoDigitado ? ArredondaCentavos(v) : p.valor;
    if (p.grade && !celulas(cod, &l, erro))
        return Resultado::Recusado;
    m_linhas << l;
    return Resultado::Feito;
}

void EntradaNota::ExcluiLinha(int i)
{
    if (i >= 0 && i < m_linhas.size())
        m_linhas.remove(i);
}

double EntradaNota::TotalCusto() const
{
    double t = 0;
    for (const LinhaEntrada &l : m_linhas)
        t += l.custo * l.quantidade;
    return t;
}

QString EntradaNota::TextoTotalCusto() const
{
    return regional::formatFloat(u"#0.00", TotalCusto());
}

EntradaNota::Resultado EntradaNota::ImportaPedido(int numero, int *fornecedor, QString *erro)
{
    db::Query q(&m_c);
    if (!q.Abre(QStringLiteral("select first 1 FORNE from COMPRAS where CODIGO = ? order by ID"), {numero}, erro))
        return Resultado::Falhou;
    if (q.IsEmpty())
        return Resultado::Nada;
    *fornecedor = q.FieldByName(QStringLiteral("FORNE")).AsInteger();
    QVector<LinhaEntrada> novas;
    for (const compras::ItemPedido &item : compras::LeItensPedido(m_c, numero)) {
        ProdutoDaNota p;
        bool achou = false;
        if (!LeProdutoDaNota(m_c, item.codigo, &p, &achou, erro))
            return Resultado::Falhou;
        if (!achou) {
            *erro = kMsgProdutoNaoLocalizadoNF;
            return Resultado::Recusado;
        }
        LinhaEntrada l;
        l.codigo = item.codigo;
        l.nome = p.nome.left(kTamanhoNomeImportado);
        l.quantidade = item.quant;
        l.custo = CustoComIpi(item.custo, item.ipi);
        l.valor = l.valorLido = p.valor;
        l.pedido = numero;
        // The order's figures as stored: an item past a shop's sense (an
        // older row) is named, not received.
        QString fora;
        if ((!p.grade && !quantia::ConfereTipo(quantia::Tipo::Quantidade, kCampoQuantidadeNF, l.quantidade, &fora))
            || !quantia::ConfereTipo(quantia::Tipo::Dinheiro, kCampoCustoNF, l.custo, &fora)) {
            *erro = p.codigo.trimmed() + QStringLiteral(" - ") + fora;
            return Resultado::Recusado;
        }
        if (p.grade && !celulas(p.codigo, &l, erro))
            return Resultado::Recusado;
        novas << l;
    }
    m_linhas << novas;
    return Resultado::Feito;
}

// --- Instalments ------------------------------------------------------------------------

bool EntradaNota::tituloGravado(const QString &titulo, bool *existe, QString *erro)
{
    db::Query q(&m_c);
    if (!q.Abre(QStringLiteral("select first 1 ID from PAGARQ where DUPLICATA = ?"), {titulo}, erro))
        return false;
    *existe = !q.IsEmpty();
    return true;
}

EntradaNota::Resultado EntradaNota::AdicionaParcela(const QString &titulo, const QString &vencimento,
                                                    const QString &valor, QString *erro)
{
    const QString t = titulo.trimmed();
    if (t.isEmpty())
        return Resultado::Nada;
    // The title goes whole into both DUPLICATA columns, or not at all.
    QString e;
    db::ColunaTexto pagar, ficha;
    if (!db::LeColunaTexto(m_c, QStringLiteral("PAGARQ"), QStringLiteral("DUPLICATA"), &pagar, &e)
        || !db::LeColunaTexto(m_c, QStringLiteral("PAGFIC"), QStringLiteral("DUPLICATA"), &ficha, &e)) {
        *erro = e;
        return Resultado::Falhou;
    }
    if (!db::TextoCabe(pagar, kCampoTituloNF, t, erro) || !db::TextoCabe(ficha, kCampoTituloNF, t, erro))
        return Resultado::Recusado;
    for (const ParcelaEntrada &p : m_parcelas)
        if (p.titulo == t) {
            *erro = kMsgTituloCadastrado;
            return Resultado::Recusado;
        }
    bool existe = false;
    if (!tituloGravado(t, &existe, erro))
        return Resultado::Falhou;
    if (existe) {
        *erro = kMsgTituloCadastrado;
        return Resultado::Recusado;
    }
    ParcelaEntrada p;
    if (!quantia::LeData(kCampoVencimentoNF, vencimento, &p.vencimento, erro))
        return Resultado::Recusado;
    // An instalment pays something, in whole cents.
    if (valor.trimmed().isEmpty()) {
        *erro = kMsgInformeValorNF;
        return Resultado::Recusado;
    }
    if (!quantia::LeAcimaDeZero(quantia::Tipo::Dinheiro, kCampoValorParcelaNF, valor, &p.valor, erro))
        return Resultado::Recusado;
    p.titulo = t;
    m_parcelas << p;
    return Resultado::Feito;
}

void EntradaNota::ExcluiParcela(int i)
{
    if (i >= 0 && i < m_parcelas.size())
        m_parcelas.remove(i);
}

void EntradaNota::Esvazia()
{
    m_linhas.clear();
    m_parcelas.clear();
}

double EntradaNota::TotalParcelas() const
{
    double t = 0;
    for (const ParcelaEntrada &p : m_parcelas)
        t += p.valor;
    return t;
}

QString EntradaNota::TextoTotalParcelas() const
{
    return FormataValor(QStringLiteral("0.00"), 12, TotalParcelas());
}

// --- Processing --------------------------------------------------------------------------

EntradaNota::Resultado EntradaNota::Processa(const CabecalhoEntrada &cab, QString *erro, Processado *feito)
{
    Processado r;
    bool vazio = false;
    if (!quantia::LeData(kCampoDataNF, cab.data, &r.data, erro, &vazio))
        return Resultado::Recusado;
    if (vazio)
        r.data = regional::Clock::today();
    // Supplier and order are codes or none: letters or a sign are no 0.
    if (!quantia::LeCodigo(kCampoFornecedorNF, cab.fornecedor, &r.fornecedor, erro)
        || !quantia::LeCodigo(kCampoPedidoNF, cab.pedido, &r.pedido, erro))
        return Resultado::Recusado;
    QString recusaTexto, falha;
    if (!notaEObservacaoCabem(m_c, cab.notaFiscal, cab.obs, &recusaTexto, &falha)) {
        *erro = falha.isEmpty() ? recusaTexto : falha;
        return falha.isEmpty() ? Resultado::Recusado : Resultado::Falhou;
    }
    r.historico = HistoricoEntrada(cab.notaFiscal, cab.obs);
    const std::optional<int> numeroNota = NumeroNotaFiscal(cab.notaFiscal);
    const QVariant nfiscal = numeroNota ? QVariant(*numeroNota) : QVariant(QMetaType(QMetaType::Int));

    // The orders this receipt takes: those its lines came from, which must
    // still be there, and the one named.
    QList<int> importados;
    for (const LinhaEntrada &l : m_linhas)
        if (l.pedido != 0 && !importados.contains(l.pedido))
            importados << l.pedido;
    QList<int> pedidos = importados;
    if (r.pedido != 0 && !pedidos.contains(r.pedido))
        pedidos << r.pedido;
    std::sort(pedidos.begin(), pedidos.end());

    // A refusal met inside the transaction (its message, not the database's).
    QString recusa;
    const bool gravou = db::EmTransacao(
        m_c,
        [&](QString *e) {
            recusa.clear();
            r.precosMantidos.clear();
            // The orders first: deleting them takes their rows, so two
            // terminals receiving one order take turns, and the second finds
            // it gone.
            for (const int pedido : pedidos) {
                int apagados = 0;
                if (!m_c.Execute(QStringLiteral("delete from COMPRAS where CODIGO = ?"), {pedido}, &apagados)) {
                    *e = m_c.LastError();
                    return false;
                }
                if (apagados == 0 && importados.contains(pedido)) {
                    recusa = *e = kMsgPedidoProcessado;
                    return false;
                }
                if (!m_c.Execute(QStringLiteral("delete from COMPPED where CODPED = ?"), {pedido})) {
                    *e = m_c.LastError();
                    return false;
                }
            }

            bool achou = false;
            if (!LeNomeFornecedor(m_c, r.fornecedor, &achou, &r.nomeFornecedor, e))
                return false;
            // A payable names its supplier: a code that names nobody (typed
            // so, or deleted at another terminal) books none.
            if (!m_parcelas.isEmpty() && !achou) {
                recusa = *e = kMsgFornecedorNaoLocalizadoNF;
                return false;
            }
            r.nomeFornecedor = r.nomeFornecedor.left(kTamanhoNomePagar);

            for (const ParcelaEntrada &p : m_parcelas) {
                // Another terminal may have stored the title since it was listed.
                bool existe = false;
                if (!tituloGravado(p.titulo, &existe, e))
                    return false;
                if (existe) {
                    recusa = *e = kMsgTituloCadastrado;
                    return false;
                }
                const qint64 idPagar = m_c.GeneratorValue(QStringLiteral("PAGARQ"));
                if (idPagar < 0) {
                    *e = m_c.LastError();
                    return false;
                }
                if (!m_c.Execute(QStringLiteral("insert into PAGARQ (ID, DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, "
                                                "VALOR, NFISCAL) values (?, ?, ?, ?, ?, ?, ?, ?)"),
                                 {idPagar, p.titulo, r.fornecedor, r.nomeFornecedor, r.data, p.vencimento, p.valor,
                                  nfiscal})) {
                    *e = m_c.LastError();
                    return false;
                }
                // The supplier's code on the issue row too, as the title
                // screen writes it: deleting the title finds its history by it.
                const qint64 idFicha = m_c.GeneratorValue(QStringLiteral("PAGFIC"));
                if (idFicha < 0) {
                    *e = m_c.LastError();
                    return false;
                }
                if (!m_c.Execute(QStringLiteral("insert into PAGFIC (ID, DUPLICATA, CODIGO, DATA, VALOR, DC, VENCIMENTO) "
                                                "values (?, ?, ?, ?, ?, 'D', ?)"),
                                 {idFicha, p.titulo, r.fornecedor, r.data, p.valor, p.vencimento})) {
                    *e = m_c.LastError();
                    return false;
                }
            }

            // Per product, whether this run wrote its price (true) or kept
            // the one another terminal stored (false).
            QHash<int, bool> precoGravado;
            for (const LinhaEntrada &l : m_linhas) {
                // Read here, after the lines before it: a product on several
                // lines takes each from the stock and average the last left.
                ProdutoDaNota p;
                if (!LeProdutoDaNota(m_c, l.codigo, &p, &achou, e))
                    return false;
                if (!achou) {
                    recusa = *e = kMsgProdutoNaoLocalizadoNF;
                    return false;
                }
                bool lido = false;
                const double s = tresCasas(EstoqueProduto(m_c, l.codigo, &lido));
                if (!lido) {
                    *e = m_c.LastError();
                    return false;
                }
                // The price: only one typed, and not over another
                // terminal's change since the line was made.
                double preco = p.valor;
                bool gravaPreco = false;
                if (l.precoDigitado) {
                    const auto anterior = precoGravado.constFind(p.id);
                    const bool mudou =
                        anterior != precoGravado.cend() ? !anterior.value() : !mesmoPreco(p.valor, l.valorLido);
                    if (mudou) {
                        if (!r.precosMantidos.contains(p.codigo))
                            r.precosMantidos << p.codigo;
                    } else {
                        preco = ArredondaCentavos(l.valor);
                        gravaPreco = true;
                    }
                    precoGravado.insert(p.id, !mudou);
                }
                // One entry, or one per grid cell: the cells add up to the stock.
                const QVector<CelulasGrade::Quantidade> partes =
                    l.celulas.isEmpty() ? QVector<CelulasGrade::Quantidade>{{0, 0, l.quantidade}} : l.celulas;
                for (const CelulasGrade::Quantidade &parte : partes) {
                    LancamentoEstoque m;
                    m.codigo = l.codigo;
                    m.data = r.data;
                    m.historico = r.historico;
                    m.entrada = parte.quantidade;
                    m.valor = preco;
                    m.custo = l.custo;
                    if (numeroNota)
                        m.nfiscal = *numeroNota;
                    if (!l.celulas.isEmpty()) {
                        m.gcol = parte.coluna;
                        m.grow = parte.linha;
                    }
                    if (!GravaLancamento(m_c, m, e))
                        return false;
                }
                // A stock whose cost is unknown (no average yet) stands at the
                // product's cost.
                const double medio =
                    MedioAposEntrada(s, MedioDoEstoque(p.medio, p.custo), l.quantidade, l.custo).value_or(p.medio);
                QString sql = QStringLiteral("update PRODUTOS set MEDIO = ?, CUSTO = ?");
                QVariantList valores{medio, l.custo};
                if (gravaPreco) {
                    sql += QStringLiteral(", VALOR = ?");
                    valores << preco;
                }
                sql += QStringLiteral(" where ID = ?");
                valores << p.id;
                if (!m_c.Execute(sql, valores)) {
                    *e = m_c.LastError();
                    return false;
                }
            }
            return true;
        },
        erro);
    if (!gravou)
        return !recusa.isEmpty() ? Resultado::Recusado : Resultado::Falhou;
    Esvazia();
    if (feito)
        *feito = r;
    return Resultado::Feito;
}
