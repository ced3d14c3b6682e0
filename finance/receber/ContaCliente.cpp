/*
 * Keeps a customer's account as rows of RECARQ: a new debit has VENCIMENTO and no BAIXA, a new
 * credit has BAIXA and no VENCIMENTO. LeExtratoCliente reads such rows into statement lines with a
 * running balance, and LancaContaCliente checks and inserts new ones in that same shape.
 * LeClienteConta supplies the customer to the entry and to callers that print. The remaining
 * functions build the receipt and the sale reprint and look up the payment type of a credit.
 * Balances are added up in Centavos so that they do not drift.
 */
#include "finance/receber/ContaCliente.h"

#include "core/impressao/ConfigCupom.h"
#include "core/nucleo/Dinheiro.h"
#include "core/nucleo/Entidades.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "platform/regional/ValorDigitado.h"
#include "platform/db/Connection.h"
#include "platform/db/TextoColuna.h"
#include "platform/db/Leitura.h"
#include "platform/db/Query.h"
#include "platform/db/Transacao.h"
#include "platform/regional/Regional.h"

namespace {

QString TextoData(const QDate &d)
{
    return d.isValid() ? regional::dateToStr(d) : QString();
}

QString Valor12(Centavos c)
{
    return FormataCentavos(c.valor(), 12);
}

} // namespace

// A row with both dates is left out, so a debit disappears from the statement once it gets a
// BAIXA, while a credit stays because it has no VENCIMENTO. The ID settles the order within one
// issue date, which keeps the running balance the same line by line on each reading. NOMEFPAGTO is
// null when FPAGTO is 0 or empty.
QString SqlExtratoCliente()
{
    return QStringLiteral(
        "select r.ID, r.DUPLICATA, r.NFISCAL, r.EMISSAO, r.VENCIMENTO, r.BAIXA, r.NOME, r.VALOR, r.FPAGTO, "
        "r.CAIXA, r.TERMINAL, "
        "(select first 1 f.NOME from FORMAPAGA f where f.CD = r.FPAGTO and r.FPAGTO > 0) as NOMEFPAGTO "
        "from RECARQ r where r.CODIGO = ? and ((r.BAIXA is null) or (r.VENCIMENTO is null)) "
        "order by r.EMISSAO, r.ID");
}

QString CabecalhoExtrato()
{
    // The widths 10 + 10 + 10 + 20 + 4 x 12 are 98, and the seven separating blanks make the 105
    // of TracoExtrato. LeExtratoCliente lays its columns out the same way, so the three change
    // together.
    return QStringList{AjustaTexto(QStringLiteral("Nota"), 10),       AjustaTexto(QStringLiteral("Emissao"), 10),
                       AjustaTexto(QStringLiteral("Vencimento"), 10), AjustaTexto(QStringLiteral("Descricao"), 20),
                       AjustaTexto(QStringLiteral("Debito"), 12),     AjustaTexto(QStringLiteral("Credito"), 12),
                       AjustaTexto(QStringLiteral("Saldo"), 12),      AjustaTexto(QStringLiteral("Fpagto"), 12)}
        .join(QLatin1Char(' '));
}

QString TracoExtrato()
{
    return QString(105, QLatin1Char('='));
}

// Walks the rows in issue order, carrying the balance in cents. Rows before aPartirDe still move
// the balance and the totals; they are counted in linhasAntes instead of listed, so the first line
// shown starts from the right balance. An invalid aPartirDe lists everything.
bool LeExtratoCliente(db::Connection &c, int codigo, const QDate &aPartirDe, ExtratoCliente *extrato,
                      QString *erro)
{
    *extrato = ExtratoCliente();
    db::Leitura q(c);
    if (!q.Abre(SqlExtratoCliente(), {codigo}, erro))
        return false;
    const int id = q.Indice(QStringLiteral("ID")), duplicata = q.Indice(QStringLiteral("DUPLICATA")),
              nfiscal = q.Indice(QStringLiteral("NFISCAL")), caixa = q.Indice(QStringLiteral("CAIXA")),
              terminal = q.Indice(QStringLiteral("TERMINAL")), emissao = q.Indice(QStringLiteral("EMISSAO")),
              vencimentoCol = q.Indice(QStringLiteral("VENCIMENTO")), baixa = q.Indice(QStringLiteral("BAIXA")),
              valorCol = q.Indice(QStringLiteral("VALOR")), nome = q.Indice(QStringLiteral("NOME")),
              nomeFpagto = q.Indice(QStringLiteral("NOMEFPAGTO"));
    Centavos debitos, creditos, saldo;
    while (q.Proxima()) {
        LinhaExtrato l;
        l.id = int(q.Inteiro(id));
        l.duplicata = q.Texto(duplicata);
        l.nfiscal = int(q.Inteiro(nfiscal));
        l.caixa = int(q.Inteiro(caixa));
        l.terminal = int(q.Inteiro(terminal));
        l.emissao = q.Data(emissao);
        const QDate vencimento = q.Data(vencimentoCol);
        l.credito = !q.Nulo(baixa);
        const Centavos valor = Centavos::De(q.Numero(valorCol));
        Centavos debito, credito;
        // Debits raise the balance and credits lower it: 100,00 debited and 30,00 credited leave
        // 70,00. A negative balance means more was credited than debited.
        if (l.credito) {
            creditos += valor;
            saldo -= valor;
            credito = valor;
            l.valorCredito = valor.Reais();
        } else {
            debitos += valor;
            saldo += valor;
            debito = valor;
            l.debito = valor.Reais();
        }
        l.saldo = saldo.Reais();
        // A row without an issue date counts as earlier than the start date. The test has to come
        // after the sums: placed above them, the balance would lose the earlier rows.
        if (aPartirDe.isValid() && (!l.emissao.isValid() || l.emissao < aPartirDe)) {
            ++extrato->linhasAntes;
            continue;
        }
        const QString fpagto = q.Texto(nomeFpagto).left(10);
        l.texto = QStringList{AjustaTexto(q.Texto(nfiscal), 10),
                              AjustaTexto(TextoData(l.emissao), 10),
                              AjustaTexto(TextoData(vencimento), 10),
                              AjustaTexto(q.Texto(nome), 20),
                              Valor12(debito),
                              Valor12(credito),
                              Valor12(saldo),
                              fpagto}
                      .join(QLatin1Char(' '));
        extrato->linhas << l;
    }
    // The loop can also end because a read failed, so a partial statement is told from a complete
    // one here and thrown away.
    if (!q.Erro().isEmpty()) {
        *extrato = ExtratoCliente();
        if (erro)
            *erro = q.Erro();
        return false;
    }
    extrato->totalDebito = debitos.Reais();
    extrato->totalCredito = creditos.Reais();
    extrato->saldo = saldo.Reais();
    return true;
}

// There are three outcomes: false with the text when the read failed, true with existe false when
// no customer has the code, and true with the fields filled. Callers that need a real customer
// must look at existe themselves.
bool LeClienteConta(db::Connection &c, int codigo, ClienteConta *cliente, QString *erro)
{
    *cliente = ClienteConta();
    QString e;
    const std::optional<ClienteLido> lido = ClientePorCodigo(c, QString::number(codigo), &e);
    if (!e.isEmpty()) {
        if (erro)
            *erro = e;
        return false;
    }
    if (!lido)
        return true;
    cliente->existe = true;
    cliente->nome = lido->nome;
    cliente->endereco = lido->endereco;
    cliente->bairro = lido->bairro;
    cliente->cidade = lido->cidade;
    cliente->estado = lido->estado;
    cliente->fone = lido->fone;
    return true;
}

// --- Entries ----------------------------------------------------------------

ResultadoLancamento ConfereLancamento(const EntradaLancamento &e, QDate *data, double *valor, QString *mensagem)
{
    // Gravado as a result here only means that the entry passed; nothing is written yet. The
    // checks stop at the first failure, so data and valor are to be used only after Gravado. The
    // minimum is tested before the rounding, so an amount just below it is refused, not rounded
    // up.
    const auto recusa = [mensagem](ResultadoLancamento r, const QString &texto) {
        if (mensagem)
            *mensagem = texto;
        return r;
    };
    bool ok = false;
    *data = regional::toDate(e.data.trimmed(), &ok);
    if (!ok || !data->isValid())
        return recusa(ResultadoLancamento::DataInvalida, MsgConta::FaltaData);
    QString erro;
    if (!quantia::Le(MsgConta::CampoValor, e.valor, valor, &erro))
        return recusa(ResultadoLancamento::ValorInvalido, erro);
    if (*valor < 0)
        return recusa(ResultadoLancamento::ValorNegativo, MsgConta::ValorNegativo);
    // An amount of 0 (or none) would book nothing: said, not skipped silently.
    if (*valor < quantia::kMenor)
        return recusa(ResultadoLancamento::ValorMenor, quantia::MsgMenor(MsgConta::CampoValor));
    // Stored to the cent, halves away from zero.
    *valor = ArredondaCentavos(*valor);
    return ResultadoLancamento::Gravado;
}

// Gives the fixed text of a refusal. Gravado needs none, and Falhou has none because its text
// comes from the call that failed.
QString MensagemLancamento(ResultadoLancamento r)
{
    switch (r) {
    case ResultadoLancamento::DataInvalida:
        return MsgConta::FaltaData;
    case ResultadoLancamento::ValorInvalido:
        return MsgConta::FaltaValor;
    case ResultadoLancamento::ValorNegativo:
        return MsgConta::ValorNegativo;
    case ResultadoLancamento::SemCliente:
        return MsgConta::ClienteNaoCadastrado;
    case ResultadoLancamento::CaixaFechado:
        return MsgConta::CaixaFechado;
    case ResultadoLancamento::ValorMenor:
        return quantia::MsgMenor(MsgConta::CampoValor);
    case ResultadoLancamento::Gravado:
    case ResultadoLancamento::Falhou:
        break;
    }
    return QString();
}

// The checks all come before the generator and the insert, so a refused entry takes no ID and
// writes no row. gravado is cleared at the start and filled only after the insert succeeded.
ResultadoLancamento LancaContaCliente(db::Connection &c, const EntradaLancamento &e, int terminal,
                                      const LeCaixaAberto &leCaixa, LancamentoGravado *gravado, QString *erro)
{
    *gravado = LancamentoGravado();
    const auto recusa = [erro](ResultadoLancamento r) {
        if (erro)
            *erro = MensagemLancamento(r);
        return r;
    };
    QDate data;
    double valor = 0;
    const ResultadoLancamento conferido = ConfereLancamento(e, &data, &valor, erro);
    // ConfereLancamento has already set erro, so its result is returned directly; recusa would
    // replace that text with the fixed one.
    if (conferido != ResultadoLancamento::Gravado)
        return conferido;
    // The description whole in its column, in the shop's set.
    if (!db::TextoCabe(c, MsgConta::CampoDescricao, e.descricao, QStringLiteral("RECARQ"), QStringLiteral("NOME"), erro))
        return ResultadoLancamento::Falhou;

    bool ok = false;
    const int codigo = regional::toInt(e.codigoCliente.trimmed(), &ok);
    if (!ok)
        return recusa(ResultadoLancamento::SemCliente);
    ClienteConta cliente;
    if (!LeClienteConta(c, codigo, &cliente, erro))
        return ResultadoLancamento::Falhou;
    if (!cliente.existe)
        return recusa(ResultadoLancamento::SemCliente);

    // The session as it stands now: closed on this terminal since the
    // screen opened, the money would belong to no cash closing.
    const int caixa = leCaixa();
    // Applies to debits too, although only a credit records the session in CAIXABAIXA.
    if (caixa == 0)
        return recusa(ResultadoLancamento::CaixaFechado);

    const qint64 id = c.GeneratorValue(QStringLiteral("RecArq"));
    if (id < 0) {
        if (erro)
            *erro = c.LastError();
        return ResultadoLancamento::Falhou;
    }
    const bool credito = e.tipo == TipoLancamento::Credito;
    // Nulls that carry a type, for the parameters that one kind of entry leaves empty.
    const QVariant nulo{QMetaType(QMetaType::Int)};
    const QVariant dataNula{QMetaType(QMetaType::QDate)};
    // Follows the order of the insert's column list. The ID doubles as the title number. A credit
    // puts the entry's date in BAIXA, with its session, and leaves VENCIMENTO null; a debit puts
    // the date in VENCIMENTO and leaves BAIXA and CAIXABAIXA null. The statement relies on this to
    // tell the two apart. FPAGTO is kept only for a credit with a type above 0.
    const QVariantList valores{int(id),
                               QString::number(id),
                               data,
                               credito ? QVariant(data) : dataNula,
                               credito ? dataNula : QVariant(data),
                               credito ? QVariant(caixa) : nulo,
                               valor,
                               terminal,
                               codigo,
                               e.descricao,
                               credito && e.fpagto > 0 ? QVariant(e.fpagto) : nulo};
    if (!c.Execute(QStringLiteral("insert into RECARQ (ID, DUPLICATA, EMISSAO, BAIXA, VENCIMENTO, CAIXABAIXA, "
                                  "VALOR, TERMINAL, CODIGO, NOME, FPAGTO) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   valores)) {
        if (erro)
            *erro = c.LastError();
        return ResultadoLancamento::Falhou;
    }
    gravado->id = int(id);
    gravado->codigo = codigo;
    gravado->data = data;
    gravado->valor = valor;
    gravado->tipo = e.tipo;
    // caixa mirrors what went into CAIXABAIXA, with 0 for a debit; sessao holds the open session
    // for both kinds.
    gravado->caixa = credito ? caixa : 0;
    gravado->sessao = caixa;
    return ResultadoLancamento::Gravado;
}

// --- Receipts ---------------------------------------------------------------

QStringList TextoReciboConta(const ReciboConta &r)
{
    const QString traco(39, QLatin1Char('-'));
    const Centavos anterior = Centavos::De(r.saldoAnterior);
    const Centavos valor = Centavos::De(r.valor);
    // The balance after the entry is worked out here, not read: from 100,00, a debit of 20,00
    // gives 120,00 and a credit of 20,00 gives 80,00.
    const Centavos atual = r.tipo == TipoLancamento::Debito ? anterior + valor : anterior - valor;
    auto reais = [](Centavos v) { return regional::formatFloat(u"0.00", v.Reais()); };
    QStringList l{r.nomeEmpresa.trimmed(),
                  QStringLiteral("BAIXA CONTAS A RECEBER"),
                  QString(),
                  QStringLiteral("RECIBO DE PAGAMENTO"),
                  QString(),
                  QString(),
                  traco,
                  r.nomeCliente,
                  traco,
                  QString(),
                  traco,
                  QStringLiteral("SALDO ANTERIOR....: ") + reais(anterior),
                  traco,
                  QString(),
                  QStringLiteral("VALOR PAGO........: ") + reais(valor),
                  traco,
                  QStringLiteral("SALDO ATUAL.......: ") + reais(atual),
                  traco,
                  QString(),
                  QString(),
                  r.cidadeEmpresa.trimmed() + QStringLiteral(" ,  ") + regional::dateTimeToStr(r.momento),
                  QString(),
                  QString(),
                  traco,
                  QStringLiteral("                 CAIXA")};
    for (int i = 0; i < r.avanco; ++i)
        l << QStringLiteral(".");
    return l;
}

// --- Sale reprint -----------------------------------------------------------

bool TextoReimpressaoVenda(db::Connection &c, const LinhaExtrato &linha, const QString &nomeCliente,
                           QStringList *linhas, QString *erro)
{
    // The queries run before the first line is added, so linhas stays empty on failure. It is also
    // empty, with true returned, when the entry has no sale number and there is nothing to
    // reprint.
    linhas->clear();
    if (linha.nfiscal == 0)
        return true;
    TituloReceber titulo;
    titulo.nfiscal = linha.nfiscal;
    titulo.caixa = linha.caixa;
    titulo.terminal = linha.terminal;
    int terminal = 0;
    if (!TerminalDaVenda(c, titulo, &terminal, erro))
        return false;
    // No header: the ledger rows of the title's own terminal.
    if (terminal == 0)
        terminal = linha.terminal;

    double acrescimo = 0, descontos = 0;
    db::Query q(&c);
    if (!q.Abre(QStringLiteral("select first 1 ACRESCIMO, DESCONTOS from FATURA where NOTA = ? and CAIXA = ? "
                               "and TERMINAL = ? order by ID"),
                {linha.nfiscal, linha.caixa, terminal}, erro))
        return false;
    // Without a FATURA row both amounts stay 0 and their lines are left out below.
    if (!q.IsEmpty()) {
        acrescimo = q.FieldByName(QStringLiteral("ACRESCIMO")).AsFloat();
        descontos = q.FieldByName(QStringLiteral("DESCONTOS")).AsFloat();
    }
    // Opening q again replaces the FATURA row, which is why its values were copied above. The
    // product name comes from a subselect limited to one row, so a product matching twice does not
    // repeat a sale line, and an item without a product is still listed.
    if (!q.Abre(QStringLiteral("select e.SAIDA, e.VALOR, (select first 1 p.NOME from PRODUTOS p "
                               "where p.CODIGO = e.CODIGO and ")
                    + CodigoUnicoSql(QStringLiteral("PRODUTOS"), QStringLiteral("p"))
                    + QStringLiteral(") as NOMEPRODUTO from ESTFIC e "
                                     "where e.NFISCAL = ? and e.CAIXA = ? and e.TERMINAL = ? order by e.ID"),
                {linha.nfiscal, linha.caixa, terminal}, erro))
        return false;

    const QString igual(39, QLatin1Char('='));
    const QString traco(39, QLatin1Char('-'));
    QStringList &l = *linhas;
    l << QStringLiteral("RE IMPRESSAO DO CUPOM") << NomeEmpresa.trimmed().left(38) << EnderecoEmpresa.trimmed()
      << nomeCliente.left(36)
      << QStringLiteral("Term:") + QString::number(terminal) + QLatin1Char(' ') + QString::number(linha.nfiscal)
      << igual << QStringLiteral("Descricao") << QStringLiteral("       Qtdes      Valor      Total") << igual;
    Centavos soma;
    for (q.First(); !q.Eof(); q.Next()) {
        const double saida = q.FieldByName(QStringLiteral("SAIDA")).AsFloat();
        const double valor = q.FieldByName(QStringLiteral("VALOR")).AsFloat();
        // Each line is rounded to the cent before it is summed, so the total agrees with the line
        // totals printed.
        const Centavos total = Centavos::DaLinha(saida, valor);
        soma += total;
        l << q.FieldByName(QStringLiteral("NOMEPRODUTO")).AsString().left(37);
        l << QString(6, QLatin1Char(' ')) + FormataValor(QStringLiteral("####0.000"), 8, saida) + QStringLiteral("x ") +
                 FormataValor(QStringLiteral("0.00"), 8, valor) + QStringLiteral("= ") +
                 FormataValor(QStringLiteral("####0.00"), 12, total.Reais());
    }
    // The widths 21 + 6 + 12 add up to 39, the length of the rules.
    auto total = [](const QString &rotulo, double v) {
        return AjustaTexto(rotulo, 21) + QString(6, QLatin1Char(' ')) + FormataValor(QStringLiteral("###0.00"), 12, v);
    };
    l << traco << total(QStringLiteral("Total"), soma.Reais());
    if (acrescimo > 0)
        l << total(QStringLiteral("Frete/Outros"), acrescimo);
    if (descontos > 0)
        l << total(QStringLiteral("Descontos"), descontos);
    // Items of 50,00 with 5,00 added and 2,00 off give 53,00 here; the first Total above is the
    // items alone.
    l << total(QStringLiteral("Total"), (soma + Centavos::De(acrescimo) - Centavos::De(descontos)).Reais());
    l << traco << QString();
    l << RodapeCupom();
    l << QString() << traco;
    for (int i = 0; i < 8; ++i)
        l << QString();
    return true;
}

// --- Payment type of a credit entry -----------------------------------------

FormaConta FormaPagamentoConta(db::Connection &c, const QString &codigo)
{
    // This empty FormaConta is the one answer to a code that is not a number, an unknown code and
    // a failed query; the caller cannot tell them apart.
    FormaConta f;
    db::Query q(&c);
    bool ok = true;
    if (codigo.trimmed().isEmpty()) {
        if (!q.Abre(QStringLiteral("select first 1 CD, NOME from FORMAPAGA")))
            return f;
    } else {
        const int cd = regional::toInt(codigo.trimmed(), &ok);
        if (!ok || !q.Abre(QStringLiteral("select first 1 CD, NOME from FORMAPAGA where CD = ?"), {cd}))
            return f;
    }
    if (q.IsEmpty() || q.FieldByName(QStringLiteral("CD")).IsNull())
        return f;
    f.cd = q.FieldByName(QStringLiteral("CD")).AsInteger();
    // Written with at least two digits: type 3 becomes "03".
    f.codigo = regional::formatFloat(u"00", f.cd);
    f.nome = q.FieldByName(QStringLiteral("NOME")).AsString();
    return f;
}
