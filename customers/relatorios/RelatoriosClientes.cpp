/*
 * Builds and runs the read statements behind the customer reports and works out the figures
 * printed from them. The listing, birthday, extract and product reads leave an open query for the
 * caller to walk, while labels and balances are copied into vectors. Typed text is parsed by small
 * functions that either report failure or fall back to a fixed value. Money is added and
 * subtracted as Centavos and handed back in reais. An extract needs the balance of the days before
 * its period, to which the period's movements are then applied one by one.
 */
#include "customers/relatorios/RelatoriosClientes.h"

#include "core/nucleo/Dinheiro.h"
#include "core/nucleo/Entidades.h"
#include "core/nucleo/OrdemNomes.h"
#include "platform/db/Connection.h"
#include "platform/db/Leitura.h"
#include "platform/db/Query.h"
#include "platform/files/LinesFile.h"
#include "platform/regional/Regional.h"

#include <algorithm>

// --- Customer listing ---------------------------------------------------------

QString SqlListagemClientes(OrdemClientes ordem)
{
    // CODIGO settles equal names and ID settles rows that share a code, so the order stays the
    // same from one run to the next.
    return QStringLiteral("select CODIGO, NOME, ENDERECO, CIDADE, ESTADO, CEP, CNPJ, ESTADUAL, FONE, FAX "
                          "from CLIENTES")
           + (ordem == OrdemClientes::Alfabetica
                  ? QStringLiteral(" order by ") + NomeEmOrdem(QStringLiteral("NOME")) + QStringLiteral(", CODIGO, ID")
                  : QStringLiteral(" order by CODIGO, ID"));
}

bool AbreListagemClientes(db::Query &q, OrdemClientes ordem, QString *erro)
{
    return q.Abre(SqlListagemClientes(ordem), {}, erro);
}

// --- Birthdays ----------------------------------------------------------------

int MesDigitado(const QString &texto)
{
    bool ok = false;
    // Only text that does not parse becomes 1. A number outside 1 to 12 is passed on as typed and
    // then matches no birth month.
    const int mes = regional::toInt(texto.trimmed(), &ok);
    return ok ? mes : 1;
}

bool AbreAniversariantes(db::Query &q, int mes, QString *erro)
{
    // A null NASC gives a null month, which equals nothing, so those customers drop out without a
    // condition of their own.
    return q.Abre(QStringLiteral("select CODIGO, NOME, FONE, NASC from CLIENTES "
                                 "where extract(month from NASC) = ? order by CODIGO, ID"),
                  {mes}, erro);
}

QString DiaMesNascimento(const QDate &nascimento)
{
    // The cut relies on a date text that starts with a two-digit day and month: 07/03/1980 gives
    // 07/03. An invalid date prints blank.
    return nascimento.isValid() ? regional::dateToStr(nascimento).left(5) : QString();
}

// --- Mailing labels -----------------------------------------------------------

OffsetsEtiqueta OffsetsPadrao()
{
    return OffsetsEtiqueta();
}

namespace {
int linhaInteira(const files::LinesFile &f, int linha, int padrao)
{
    bool ok = false;
    const int v = regional::toInt(f.line(linha).trimmed(), &ok);
    return ok ? v : padrao;
}
} // namespace

OffsetsEtiqueta LeOffsetsEtiqueta()
{
    OffsetsEtiqueta o;
    const files::LinesFile f = files::LinesFile::open(kArquivoEtiqueta3);
    if (!f.exists())
        return o;
    // Each field's current value is passed as its own fallback, so the struct's initial values are
    // the only place the defaults live. Lines "100", "abc" and "240" give 100, 7 and 240.
    o.vertical = linhaInteira(f, 0, o.vertical);
    o.topo = linhaInteira(f, 1, o.topo);
    o.horizontal = linhaInteira(f, 2, o.horizontal);
    return o;
}

bool GravaOffsetsEtiqueta(const QString &vertical, const QString &topo, const QString &horizontal, QString *erro)
{
    files::LinesFile f = files::LinesFile::open(kArquivoEtiqueta3);
    // The line order must match the indexes LeOffsetsEtiqueta reads. Texts are written without a
    // number check; one that is not a whole number is replaced by its default when read back.
    f.setLines({vertical.trimmed(), topo.trimmed(), horizontal.trimmed()});
    return f.save(erro);
}

FiltroEtiqueta FiltroDaEscolha(const QString &escolha)
{
    // Only the two-digit prefix decides, so the wording after it can change freely, but the
    // leading zero must stay.
    if (escolha.startsWith(QLatin1String("01")))
        return FiltroEtiqueta::Aniversario;
    if (escolha.startsWith(QLatin1String("02")))
        return FiltroEtiqueta::Codigo;
    return FiltroEtiqueta::Todos;
}

int ValorFiltroEtiqueta(const QString &texto)
{
    bool ok = false;
    const int v = regional::toInt(texto.trimmed(), &ok);
    // The fallback 0 means different things to LeEtiquetas: with the code filter it takes every
    // named customer, with the birthday filter it matches no month.
    return ok ? v : 0;
}

bool LeEtiquetas(db::Connection &c, FiltroEtiqueta filtro, int valor, QVector<Etiqueta> *etiquetas,
                 const std::function<void(int, int)> &progresso, QString *erro)
{
    etiquetas->clear();
    QString sql = QStringLiteral("select NOME, ENDERECO, CIDADE, ESTADO, CEP, BAIRRO from CLIENTES "
                                 "where NOME is not null and trim(NOME) <> ''");
    QVariantList valores;
    // Each branch adds its placeholder and its value together, which keeps the two in step. Code 0
    // enters neither branch, leaving just the name condition.
    if (filtro == FiltroEtiqueta::Aniversario) {
        sql += QStringLiteral(" and extract(month from NASC) = ?");
        valores << valor;
    } else if (filtro == FiltroEtiqueta::Codigo && valor != 0) {
        // The customer the code names: one label, however many rows the
        // code has.
        sql += QStringLiteral(" and CODIGO = ? and ") + CodigoUnicoSql(QStringLiteral("CLIENTES"), QStringLiteral("CLIENTES"));
        valores << valor;
    }
    sql += QStringLiteral(" order by ") + NomeEmOrdem(QStringLiteral("NOME")) + QStringLiteral(", CODIGO, ID");
    db::Query q(&c);
    if (!q.Abre(sql, valores, erro))
        return false;
    // The count is taken before the walk because progresso receives it from the first row on.
    const int total = q.RecordCount();
    etiquetas->reserve(total);
    int i = 0;
    for (q.First(); !q.Eof(); q.Next(), ++i) {
        Etiqueta e;
        // Fields are read by position, so these indexes must follow the column order of the select
        // above.
        e.nome = q.Fields(0).AsString().left(35);
        e.endereco = q.Fields(1).AsString().left(35);
        e.cidade = q.Fields(2).AsString().left(25);
        e.estado = q.Fields(3).AsString().left(2);
        e.cep = q.Fields(4).AsString().left(14);
        e.bairro = q.Fields(5).AsString().left(20);
        etiquetas->append(e);
        if (progresso)
            progresso(i, total);
    }
    return true;
}

int PosicaoProgresso(int registro, int total)
{
    // A single record would otherwise divide by zero below.
    if (total <= 1)
        return 100;
    // Dividing by total - 1 makes the last record reach 100: of 5 records, 0 gives 0, 2 gives 50
    // and 4 gives 100. The 64-bit product avoids the overflow an int would meet past some 21
    // million records.
    const qint64 p = qint64(registro) * 100 / (total - 1);
    return int(std::clamp<qint64>(p, 0, 100));
}

QVector<QVector<Etiqueta>> LinhasDeEtiquetas(const QVector<Etiqueta> &etiquetas)
{
    QVector<QVector<Etiqueta>> linhas;
    // mid stops at the end of the list, so the last row may be short: 7 labels give rows of 3, 3
    // and 1, and an empty list gives no rows.
    for (int i = 0; i < etiquetas.size(); i += 3)
        linhas << etiquetas.mid(i, 3);
    return linhas;
}

// --- Customers in debt --------------------------------------------------------

QString SqlSaldosContaCorrente()
{
    // The credits and the debits of each code in one pass; codes whose
    // balance is 0,00 never leave the database. The name is the one the
    // code names (its lowest ID).
    return QStringLiteral("select r.CODIGO, "
                          "(select first 1 c.NOME from CLIENTES c where c.CODIGO = r.CODIGO and ")
           + CodigoUnicoSql(QStringLiteral("CLIENTES"), QStringLiteral("c"))
           + QStringLiteral(") as CLIENTE, "
                            "sum(case when r.DC = 'C' then r.VALOR else 0 end) as CREDITO, "
                            "sum(case when r.DC = 'D' then r.VALOR else 0 end) as DEBITO "
                            "from CRECEBER r where r.DC in ('C', 'D') group by r.CODIGO "
                            "having sum(case when r.DC = 'C' then r.VALOR else -r.VALOR end) <> 0 "
                            "order by 1");
}

bool SaldosContaCorrente(db::Connection &c, QVector<SaldoConta> *saldos, QString *erro)
{
    saldos->clear();
    db::Leitura l(c);
    if (!l.Abre(SqlSaldosContaCorrente(), {}, erro))
        return false;
    while (l.Proxima()) {
        SaldoConta s;
        s.codigo = int(l.Inteiro(0));
        s.cliente = l.Texto(1);
        // The subtraction is done in Centavos because doubles leave a remainder: 0.30 less 0.10
        // comes out as 0.19999999999999998.
        const Centavos credito = Centavos::De(l.Numero(2));
        const Centavos debito = Centavos::De(l.Numero(3));
        s.credito = credito.Reais();
        s.debito = debito.Reais();
        s.total = (credito - debito).Reais();
        saldos->append(s);
    }
    // The loop also ends when a read fails midway, so the error is checked afterwards and the
    // partial list is dropped rather than passed off as complete.
    if (!l.Erro().isEmpty()) {
        saldos->clear();
        if (erro)
            *erro = l.Erro();
        return false;
    }
    // The list goes by name in Portuguese order; codes come in order, so
    // equal names stay in code order.
    OrdenaPorChave(*saldos, [](const SaldoConta &s) { return ChaveDeNome(s.cliente); });
    return true;
}

// --- Account extract ----------------------------------------------------------

bool ConfereExtrato(const QString &codigo, const QString &de, const QString &ate, int *cliente, QDate *inicio,
                    QDate *fim)
{
    bool okCodigo = false, okDe = false, okAte = false;
    *cliente = regional::toInt(codigo.trimmed(), &okCodigo);
    *inicio = regional::toDate(de.trimmed(), &okDe);
    *fim = regional::toDate(ate.trimmed(), &okAte);
    // The outputs have been written by now even when a text was bad, so callers may use them only
    // when this returns true.
    return okCodigo && okDe && okAte && inicio->isValid() && fim->isValid();
}

bool SaldoAnteriorExtrato(db::Connection &c, int cliente, const QDate &inicio, double *saldo, QString *erro)
{
    *saldo = 0;
    db::Query q(&c);
    // The range stops the day before inicio because AbreMovimentosExtrato includes inicio itself;
    // a movement of that day would otherwise count twice. A period starting 10/03/2024 sums up to
    // 09/03/2024.
    if (!q.Abre(QStringLiteral("select sum(case when DC = 'C' then VALOR else 0 end), "
                               "sum(case when DC = 'D' then VALOR else 0 end) from CRECEBER "
                               "where CODIGO = ? and EMISSAO between ? and ?"),
                {cliente, QDate(2001, 1, 1), inicio.addDays(-1)}, erro))
        return false;
    if (!q.Eof())
        *saldo = (Centavos::De(q.Fields(0).AsFloat()) - Centavos::De(q.Fields(1).AsFloat())).Reais();
    return true;
}

bool AbreMovimentosExtrato(db::Query &q, int cliente, const QDate &inicio, const QDate &fim, QString *erro)
{
    // The running balance is built in the order of these rows, which is by ID and not by EMISSAO.
    return q.Abre(QStringLiteral("select * from CRECEBER where CODIGO = ? and EMISSAO between ? and ? order by ID"),
                  {cliente, inicio, fim}, erro);
}

QString HistoricoExtrato(const QString &duplicata, const QString &historico)
{
    // Trimming the joined text removes the separator when either part is empty. The cut comes
    // last, so a 6-character title number leaves 28 characters for the history.
    return (duplicata + QLatin1Char(' ') + historico).trimmed().left(35);
}

double SaldoAposMovimento(double saldo, const QString &dc, double valor)
{
    const Centavos s = Centavos::De(saldo);
    const Centavos v = Centavos::De(valor);
    // From 100.00, a "D" of 30.00 gives 70.00 and a "C" of 30.00 gives 130.00.
    return (dc == QLatin1String("D") ? s - v : s + v).Reais();
}

// --- Products by customer -----------------------------------------------------

QString SqlProdutosCliente(int cliente, const QDate &inicio, const QDate &fim, QVariantList *valores)
{
    *valores << cliente << inicio << fim;
    // The values were added in the order of the placeholders. The single-product condition sits in
    // the join, not in the where: there it keeps a repeated product code from doubling a ledger
    // row, while rows whose product is gone still come through.
    return QStringLiteral("select e.CODIGO, e.CLIENTE, e.DATA, e.VALOR, e.NFISCAL, e.SAIDA, p.NOME "
                          "from ESTFIC e left join PRODUTOS p on p.CODIGO = e.CODIGO and ")
           + CodigoUnicoSql(QStringLiteral("PRODUTOS"), QStringLiteral("p"))
           + QStringLiteral(" where e.CLIENTE = ? and e.DATA between ? and ? order by e.DATA, e.ID");
}

bool AbreProdutosCliente(db::Query &q, int cliente, const QDate &inicio, const QDate &fim, QString *erro)
{
    QVariantList valores;
    // The statement is built in its own step because building it fills valores; inside the call to
    // Abre, C++ would not promise that this happens before valores is read.
    const QString sql = SqlProdutosCliente(cliente, inicio, fim, &valores);
    return q.Abre(sql, valores, erro);
}

bool NomeDoCliente(db::Connection &c, int codigo, QString *nome, QString *erro)
{
    nome->clear();
    QString e;
    const std::optional<QString> lido = NomeClientePorCodigo(c, QString::number(codigo), &e);
    // The error text, not the missing name, marks a failed read. An unknown code is a success with
    // a blank name.
    if (!e.isEmpty()) {
        if (erro)
            *erro = e;
        return false;
    }
    if (lido)
        *nome = *lido;
    return true;
}

bool CodigoDigitado(const QString &texto, int *codigo)
{
    bool ok = false;
    *codigo = regional::toInt(texto.trimmed(), &ok);
    return ok;
}
