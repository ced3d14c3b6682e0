/*
 * Computes the stock reports from the movement ledger ESTFIC and the table PRODUTOS. The Le
 * functions empty their result, fill it from the database and report failure with a text; the
 * Enche functions copy such a result into a memory table, while the stock position becomes lines
 * of text. Movements are summed per code before products are joined, and where codes repeat
 * kUmPorCodigo settles which product counts in the queries that use it. GravaMemoria stores a
 * month in MEMORIA and LeMemoria reads it back, and both bring the working columns of PRODUTOS to
 * that month.
 */
#include "products/relestoque/RelatoriosEstoque.h"

#include "core/nucleo/Entidades.h"
#include "core/nucleo/Interacao.h"
#include "core/nucleo/OrdemNomes.h"
#include "core/nucleo/Produto.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "platform/db/Connection.h"
#include "platform/db/Leitura.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "platform/db/Transacao.h"
#include "platform/regional/Regional.h"

#include <QMap>
#include <QSet>

#include <algorithm>
#include <functional>
#include <utility>

namespace relestoque {

namespace {

// Returns false in every case, so a caller can report and leave in one statement. A null erro is
// accepted.
bool falhaLeitura(const db::Query &q, QString *erro)
{
    if (erro)
        *erro = q.LastError();
    return false;
}

// The working columns of PRODUTOS are a working copy nothing reads back, so
// a run stopped half way leaves nothing wrong and the next one finishes it:
// `passos` run for each range of kLoteZeraPosicao IDs in a short
// transaction of its own (a terminal writing one of those rows meanwhile
// costs a run of that range alone). The statements take the rows in ID
// order (not the table's own), the order every other write of several
// products keeps (a kit's write-off), so two such writes never hold each
// other's rows. False with the database's text (the ranges before stay).
bool porFaixasDeId(db::Connection &c, const std::function<bool(qint64 de, qint64 ate, QString *erro)> &passos,
                   QString *erro)
{
    db::Query limites(&c);
    if (!limites.Abre(QStringLiteral("select min(id) as DE, max(id) as ATE from produtos"), {}, erro))
        return falhaLeitura(limites, erro);
    // Over an empty table min and max still give one row, with nulls. No products means nothing to
    // do, which counts as success.
    if (limites.FieldByName(QStringLiteral("DE")).IsNull())
        return true;
    const qint64 de = limites.FieldByName(QStringLiteral("DE")).Value().toLongLong();
    const qint64 ate = limites.FieldByName(QStringLiteral("ATE")).Value().toLongLong();
    // The limits are read once and closed before the first writing transaction. Products added
    // later, with higher IDs, are not visited by this run.
    limites.Close();
    // Ranges are cut by ID value and not by number of rows, and both ends belong to the range, as
    // in SQL's between. With a step of 100 and a first ID of 5 they are 5 to 104, then 105 to 204.
    // Gaps in the IDs only make a range hold fewer rows.
    for (qint64 inicio = de; inicio <= ate; inicio += kLoteZeraPosicao) {
        const qint64 fim = inicio + kLoteZeraPosicao - 1;
        if (!db::EmTransacao(c, [&](QString *e) { return passos(inicio, fim, e); }, erro))
            return false;
    }
    return true;
}

QString texto(db::Query &q, const char *campo)
{
    return q.FieldByName(QLatin1String(campo)).AsString();
}
double numero(db::Query &q, const char *campo)
{
    return q.FieldByName(QLatin1String(campo)).AsFloat();
}
int inteiro(db::Query &q, const char *campo)
{
    return q.FieldByName(QLatin1String(campo)).AsInteger();
}

// One product per code: the one with the lowest ID. Asked as "no product of
// the same code with a lower ID", one look-up in the code index per row: a
// min(id) subquery walks the primary key index from its start for every
// row (minutes on 100,000 products). The "+ 0" keeps the optimizer off the
// primary key range, which grows with the ID.
const QString kUmPorCodigo = QStringLiteral(
    "p.codigo is not null and not exists (select 1 from produtos p2 where p2.codigo = p.codigo and p2.id + 0 < p.id)");

// The product's group name: the row of TIPOS with the lowest ID among those
// of its code, asked the same way.
const QString kJuntaGrupo = QStringLiteral(
    " left join tipos t on t.codigo = p.classe"
    " and not exists (select 1 from tipos t2 where t2.codigo = t.codigo and t2.id + 0 < t.id)");

// The zeros make text order agree with number order: with four digits group 7 is 0007 and comes
// before 0012, while a bare 12 would come before 7. This holds as long as the group has no more
// digits than the mask.
QString grupoMascara(int classe, const QString &mascara)
{
    return regional::formatFloat(mascara, classe);
}

} // namespace

// Reads the group from the first digitos characters: "0012 TINTAS" with 4 gives 12. Empty text or
// text that does not begin with a number gives no value, which a caller can tell from group 0,
// taken as "all groups" by the readers here.
std::optional<int> GrupoDoTexto(const QString &texto, int digitos)
{
    bool ok = false;
    const int n = regional::toInt(texto.left(digitos).trimmed(), &ok);
    if (!ok)
        return std::nullopt;
    return n;
}

// ---- Current stock position -----------------------------------------------------

bool ZeraColunasPosicao(db::Connection &c, QString *erro)
{
    return porFaixasDeId(
        c,
        [&c](qint64 de, qint64 ate, QString *e) {
            // "Is distinct from" also holds for null, so null columns become 0 too. Rows whose
            // four columns are already 0 are not matched, and so are neither rewritten nor locked:
            // a second run over a range finds nothing to do.
            if (c.Execute(QStringLiteral("update produtos set estgeral = 0, estoque = 0, entrada = 0, saida = 0"
                                         " where id between ? and ? and (estgeral is distinct from 0"
                                         " or estoque is distinct from 0 or entrada is distinct from 0"
                                         " or saida is distinct from 0) order by id"),
                          {de, ate}))
                return true;
            *e = c.LastError();
            return false;
        },
        erro);
}

// Builds the text and appends its parameter to valores, so the two have to be used together. The
// ledger is summed per code before the join, which gives one row per product. A product without
// movements does not appear, nor does one with a blank name. Group 0 means all groups.
QString SqlPosicaoEstoque(int grupo, QVariantList *valores)
{
    QString sql = QStringLiteral(
        "select p.codigo, p.nome, p.valor, p.custo, p.classe, p.fornecedor, p.impfiscal, p.grade, p.gradecol,"
        " p.graderow, s.ent, s.sai from (select codigo, sum(entrada) as ent, sum(saida) as sai from estfic"
        " where codigo is not null group by codigo) s join produtos p on p.codigo = s.codigo where ")
                  + kUmPorCodigo + QStringLiteral(" and trim(coalesce(p.nome, '')) <> ''");
    if (grupo != 0) {
        sql += QStringLiteral(" and p.classe = ?");
        *valores << grupo;
    }
    return sql;
}

const QString kSqlCelulasPosicao = QStringLiteral(
    "select e.codigo, e.gcol, e.grow, sum(e.entrada) as ent, sum(e.saida) as sai"
    " from estfic e where e.codigo in (select p.codigo from produtos p"
    " where trim(p.grade) = 'S') and e.gcol > 0 and e.grow > 0"
    " group by e.codigo, e.gcol, e.grow");

// Reads the position in two steps: the products with their total stock, then the cells of the grid
// products among them. The sums run over the whole ledger, with no limit of date. When it returns
// false, produtos may hold part of the list and is not to be printed.
bool LePosicaoEstoque(db::Connection &c, int grupo, bool valorCusto, QVector<ProdutoPosicao> *produtos, QString *erro)
{
    produtos->clear();
    QVariantList valores;
    const QString sql = SqlPosicaoEstoque(grupo, &valores);
    db::Leitura l(c);
    if (!l.Abre(sql, valores, erro))
        return false;
    // Column places are looked up once instead of for each row. valorCusto chooses here whether
    // p.valor will carry the cost or the sale price; everything that later multiplies by valor
    // follows that choice.
    const int codigo = l.Indice(QStringLiteral("codigo")), nome = l.Indice(QStringLiteral("nome")),
              ent = l.Indice(QStringLiteral("ent")), sai = l.Indice(QStringLiteral("sai")),
              valor = l.Indice(valorCusto ? QStringLiteral("custo") : QStringLiteral("valor")),
              classe = l.Indice(QStringLiteral("classe")), fornecedor = l.Indice(QStringLiteral("fornecedor")),
              impfiscal = l.Indice(QStringLiteral("impfiscal")), grade = l.Indice(QStringLiteral("grade")),
              gradeCol = l.Indice(QStringLiteral("gradecol")), gradeRow = l.Indice(QStringLiteral("graderow"));
    QHash<QString, int> grades; // code -> place
    while (l.Proxima()) {
        ProdutoPosicao p;
        p.codigo = l.Texto(codigo);
        p.nome = l.Texto(nome);
        p.estoque = l.Numero(ent) - l.Numero(sai);
        p.valor = l.Numero(valor);
        p.classe = int(l.Inteiro(classe));
        p.fornecedor = int(l.Inteiro(fornecedor));
        p.impfiscal = l.Texto(impfiscal);
        p.grade = l.Texto(grade).trimmed() == QLatin1String("S");
        p.gradeCol = l.Texto(gradeCol);
        p.gradeRow = l.Texto(gradeRow);
        produtos->append(std::move(p));
    }
    // The loop ends both at the last row and at a failure, so the error has to be asked for
    // afterwards. Without this a broken read would pass for a short list.
    if (!l.Erro().isEmpty()) {
        if (erro)
            *erro = l.Erro();
        return false;
    }
    // Closed before the same reader is opened again for the cells.
    l.Fecha();
    // The listing's order: the group with four digits, then the code (each
    // key made once, not at every comparison).
    {
        // Group 12 with code 000045 makes the key 0012000045. The number beside the key is the
        // product's place before sorting.
        QVector<QPair<QString, int>> chaves;
        chaves.reserve(produtos->size());
        for (int i = 0; i < produtos->size(); ++i)
            chaves.append({grupoMascara((*produtos)[i].classe, QStringLiteral("0000")) + (*produtos)[i].codigo, i});
        std::stable_sort(chaves.begin(), chaves.end(),
                         [](const QPair<QString, int> &a, const QPair<QString, int> &b) { return a.first < b.first; });
        QVector<ProdutoPosicao> ordenados;
        ordenados.reserve(produtos->size());
        // Each place occurs once among the keys, so each product can be moved out instead of
        // copied.
        for (const auto &chave : std::as_const(chaves))
            ordenados.append(std::move((*produtos)[chave.second]));
        *produtos = std::move(ordenados);
    }
    // Filled only after the sort, because it stores places in the final order. A place taken
    // earlier would send cells to another product.
    for (int i = 0; i < produtos->size(); ++i)
        if ((*produtos)[i].grade)
            grades.insert((*produtos)[i].codigo, i);
    // Without a grid product in the list the second query is spared.
    if (grades.isEmpty())
        return true;
    // Every grid product's cells at once.
    if (!l.Abre(kSqlCelulasPosicao, {}, erro))
        return false;
    // The columns are taken by place, in the order of the select in kSqlCelulasPosicao: code,
    // column, row, entries, exits. Changing that select means changing these numbers.
    while (l.Proxima()) {
        const auto achado = grades.constFind(l.Texto(0));
        // The cell query knows nothing of the chosen group, so cells of products that are not
        // listed arrive here and are passed over.
        if (achado == grades.constEnd())
            continue;
        CelulaPosicao cel;
        cel.coluna = int(l.Inteiro(1));
        cel.linha = int(l.Inteiro(2));
        cel.saldo = l.Numero(3) - l.Numero(4);
        (*produtos)[*achado].celulas << cel;
    }
    if (!l.Erro().isEmpty()) {
        if (erro)
            *erro = l.Erro();
        return false;
    }
    return true;
}

// Reads the groups from the highest ID down, and insert replaces what is there, so the lowest ID
// has the last word. If IDs 3 and 9 both carry code 5, the name from 3 remains, the same choice
// that kJuntaGrupo makes in SQL.
bool LeNomesGrupos(db::Connection &c, QHash<int, QString> *nomes, QString *erro)
{
    nomes->clear();
    db::Query q(&c);
    if (!q.Abre(QStringLiteral("select codigo, nome from tipos order by id desc"), {}, erro))
        return falhaLeitura(q, erro);
    // Two rows of one code: the first stored wins.
    for (q.First(); !q.Eof(); q.Next())
        nomes->insert(inteiro(q, "codigo"), texto(q, "nome"));
    return true;
}

// Turns a product's cells into a text table of colours and sizes. It notes the cells worth
// showing, keeps only the columns and rows with something in them, then cuts the columns into
// blocks that fit a printed line. With no cell to show, the result is one dash and the blank
// closing line.
QStringList TabelaCelulas(const ProdutoPosicao &p)
{
    // The cells with a stock that shows at one decimal.
    QMap<QPair<int, int>, QString> valores; // (row, column)
    int ultimaLinha = 0, ultimaColuna = 0;
    for (const CelulaPosicao &cel : p.celulas) {
        if (cel.coluna <= 0 || cel.linha <= 0)
            continue;
        // The test rounds to one decimal but the text below keeps three: 0.04 counts as nothing
        // and is dropped, while 0.06 passes and is shown as 0.06. Tiny remainders of additions
        // disappear this way.
        if (regional::formatFloat(QStringLiteral("0.#"), cel.saldo) == QLatin1String("0"))
            continue;
        valores[{cel.linha, cel.coluna}] = regional::formatFloat(QStringLiteral("0.###"), cel.saldo);
        ultimaLinha = std::max(ultimaLinha, cel.linha);
        ultimaColuna = std::max(ultimaColuna, cel.coluna);
    }
    // A title that cannot be taken from the list becomes empty, so a cell beyond the titles
    // recorded on the product is still printed and does not stop the report.
    auto titulo = [](const QString &lista, int k) {
        try {
            return PegaItemLista(lista, k);
        } catch (const std::exception &) {
            return QString();
        }
    };
    // Row 0 and column 0 are not stock: they are the titles, taken from the product's two lists.
    // Stock cells count from 1 in both directions, which is why positions of 0 or less were
    // refused above.
    auto celula = [&](int linha, int coluna) -> QString {
        if (linha == 0 && coluna == 0)
            return QStringLiteral("COR/TAM");
        if (linha == 0)
            return titulo(p.gradeCol, coluna);
        if (coluna == 0)
            return titulo(p.gradeRow, linha);
        return valores.value({linha, coluna});
    };
    // Columns with something below the title row, then rows with something
    // right of the title column among the columns kept.
    QVector<int> colunas;
    // Rows are tried from 1, since a title alone does not justify a column. With stock only in row
    // 2, columns 1 and 4, columns 2 and 3 are left out. Column 0 stays if some row up to the last
    // one has a title.
    for (int col = 0; col <= ultimaColuna; ++col)
        for (int lin = 1; lin <= ultimaLinha; ++lin)
            if (!celula(lin, col).trimmed().isEmpty()) {
                colunas << col;
                break;
            }
    QVector<int> linhas;
    // Column 0 does not count here, so a row that has only its title is dropped. Row 0 passes the
    // same test through the column titles.
    for (int lin = 0; lin <= ultimaLinha; ++lin)
        for (int col : colunas)
            if (col > 0 && !celula(lin, col).trimmed().isEmpty()) {
                linhas << lin;
                break;
            }
    // Blocks of columns no wider than a printed line, each with the row
    // titles: "|" and 11 characters per column.
    const bool comTitulos = !colunas.isEmpty() && colunas.first() == 0;
    QVector<int> dados = colunas;
    if (comTitulos)
        dados.removeFirst();
    // The 1 taken off first is the opening bar, and one more column goes to the row titles when
    // they are shown. For a width of 90, 89 / 11 gives 8, which leaves 7 columns of stock. The
    // result must be at least 1, or the loop below would not advance; with titles that needs a
    // width of 23.
    const int porLinha = (kLarguraTabela - 1) / 11 - (comTitulos ? 1 : 0);
    QVector<QVector<int>> blocos;
    // mid returns what is left when fewer columns remain, so the last block may be narrower. Each
    // block repeats column 0, so its rows can be read on their own.
    for (int i = 0; i < dados.size(); i += porLinha) {
        QVector<int> bloco;
        if (comTitulos)
            bloco << 0;
        bloco += dados.mid(i, porLinha);
        blocos << bloco;
    }
    if (blocos.isEmpty())
        blocos << colunas; // only titles (or nothing): one block
    QStringList saida;
    for (const QVector<int> &bloco : blocos) {
        const QString traco = QStringLiteral("-") + Replica(QStringLiteral("-"), 9 * int(bloco.size()));
        for (int lin : linhas) {
            saida << traco;
            QString linha = QStringLiteral("|");
            for (int col : bloco)
                linha += Centraliza10(celula(lin, col)) + QLatin1Char('|');
            saida << linha;
        }
        saida << traco;
    }
    saida << QStringLiteral(" ");
    return saida;
}

// Writes the listing group by group. A change of group is noticed only against the product before,
// so the list must come sorted by group, as LePosicaoEstoque leaves it; otherwise a group would
// get several headings and partial totals.
QStringList TextoPosicao(const QVector<ProdutoPosicao> &produtos, const QHash<int, QString> &nomesGrupos)
{
    // A stock sold by weight keeps its three places, so a line's quantity
    // times its value is the total printed beside it.
    const QString quantidade = QStringLiteral("##,##0.###");
    QStringList linhas;
    // Empty until the first product. A plain number starting at 0 would hide the heading of group
    // 0.
    std::optional<int> grupoAtual;
    double qtdGrupo = 0, valorGrupo = 0, qtdTotal = 0, valorTotal = 0;
    // Writes the totals of the group just ended and sets them back to zero. It runs when the group
    // changes and once more after the last product; the general totals are kept apart and are not
    // touched.
    auto totalGrupo = [&] {
        linhas << Replica(QStringLiteral(" "), 60) + Replica(QStringLiteral("-"), 11) + QLatin1Char(' ')
                      + Replica(QStringLiteral("-"), 13);
        linhas << QStringLiteral("                                        Total do Grupo  ") + QLatin1Char(' ')
                      + FormataValor(quantidade, 13, qtdGrupo) + QLatin1Char(' ')
                      + FormataValor(QStringLiteral("##,##0.00"), 13, valorGrupo);
        linhas << QStringLiteral(" ");
        qtdGrupo = 0;
        valorGrupo = 0;
    };
    for (const ProdutoPosicao &p : produtos) {
        if (!grupoAtual || *grupoAtual != p.classe) {
            if (grupoAtual)
                totalGrupo();
            linhas << QStringLiteral("Grupo..: ") + QString::number(p.classe) + QStringLiteral(" - ")
                          + nomesGrupos.value(p.classe);
            linhas << Replica(QStringLiteral("-"), 52);
            grupoAtual = p.classe;
        }
        // Code and name are cut at 46 characters for a place of 47, so that a long name does not
        // touch what follows.
        const QString nome = (p.codigo.trimmed() + QLatin1Char(' ') + p.nome.trimmed()).trimmed().left(46);
        linhas << AjustaTexto(nome, 47) + Replica(QStringLiteral(" "), 3)
                      + FormataValor(QStringLiteral("####0.00"), 9, p.valor) + QLatin1Char(' ')
                      + FormataValor(quantidade, 10, p.estoque) + QLatin1Char(' ')
                      + FormataValor(QStringLiteral("##,##0.00"), 13, p.valor * p.estoque);
        // The sums take the full figures, not the printed ones. Two lines worth 1.004 each print
        // 1.00, while their total of 2.008 prints 2.01.
        qtdGrupo += p.estoque;
        qtdTotal += p.estoque;
        valorGrupo += p.valor * p.estoque;
        valorTotal += p.valor * p.estoque;
        if (p.grade)
            linhas += TabelaCelulas(p);
    }
    // With no products there is no group to close, and only the general total is written, with
    // zeros.
    if (grupoAtual)
        totalGrupo();
    linhas << Replica(QStringLiteral("-"), 90);
    linhas << QStringLiteral("                                        Total Geral     ") + QLatin1Char(' ')
                  + FormataValor(quantidade, 13, qtdTotal) + QLatin1Char(' ')
                  + FormataValor(QStringLiteral("##,##0.00"), 13, valorTotal);
    return linhas;
}

// ---- Monthly balance ----------------------------------------------------------------

bool LeBalancete(db::Connection &c, const QDate &inicio, const QDate &fim, int grupo, QVector<LinhaBalanco> *linhas,
                 QString *erro)
{
    // The group goes into the filter, so BalancoPeriodo does the choosing and only the order is
    // made here.
    FiltroBalanco filtro;
    filtro.grupo = grupo;
    if (!BalancoPeriodo(c, inicio, fim, filtro, linhas, erro))
        return false;
    // Rows come in code order: a stable sort keeps it among equal keys. Each
    // key is made once, not at every comparison.
    OrdenaPorChave(*linhas, [](const LinhaBalanco &l) {
        // Group 7 becomes 00007 in front of the name's key, so the groups come in number order and
        // the names are sorted within each.
        return grupoMascara(l.produto.classe, QStringLiteral("00000")) + ChaveDeNome(l.produto.nome);
    });
    return true;
}

// Closes the table and defines its columns anew, so the same table can serve one run after
// another. Rows are filled by column name: a name changed in the list of fields must be changed
// below as well. It ends on the first row, ready to be read from the start.
void EncheBalancete(db::MemTable &t, const QVector<LinhaBalanco> &linhas)
{
    t.Close();
    t.clearFields();
    t.addField(QStringLiteral("Codigo"), QMetaType::QString);
    t.addField(QStringLiteral("Nome"), QMetaType::QString);
    t.addField(QStringLiteral("Classe"), QMetaType::Int);
    t.addField(QStringLiteral("fornecedor"), QMetaType::Int);
    t.addField(QStringLiteral("Unidade"), QMetaType::QString);
    t.addField(QStringLiteral("Valor"), QMetaType::Double);
    t.addField(QStringLiteral("Custo"), QMetaType::Double);
    t.addField(QStringLiteral("estoque"), QMetaType::Double);
    t.addField(QStringLiteral("Entrada"), QMetaType::Double);
    t.addField(QStringLiteral("Saida"), QMetaType::Double);
    t.addField(QStringLiteral("Atual"), QMetaType::Double);
    t.addField(QStringLiteral("Total"), QMetaType::Double);
    t.Open();
    for (const LinhaBalanco &l : linhas) {
        t.Append();
        t.FieldByName(QStringLiteral("Codigo")).setValue(l.produto.codigo);
        t.FieldByName(QStringLiteral("Nome")).setValue(l.produto.nome.left(25).trimmed());
        t.FieldByName(QStringLiteral("Classe")).setValue(l.produto.classe);
        t.FieldByName(QStringLiteral("fornecedor")).setValue(l.produto.fornecedor);
        t.FieldByName(QStringLiteral("Unidade")).setValue(l.produto.unidade);
        t.FieldByName(QStringLiteral("Valor")).setValue(l.produto.valor);
        t.FieldByName(QStringLiteral("Custo")).setValue(l.produto.custo);
        // This column carries the balance before the period, not the present stock. The stock
        // after the period's entries and exits goes into Atual.
        t.FieldByName(QStringLiteral("estoque")).setValue(l.soma.anterior);
        t.FieldByName(QStringLiteral("Entrada")).setValue(l.soma.entrada);
        t.FieldByName(QStringLiteral("Saida")).setValue(l.soma.saida);
        t.FieldByName(QStringLiteral("Atual")).setValue(l.soma.atual());
        // Valued at cost; the sale price in Valor takes no part in the total.
        t.FieldByName(QStringLiteral("Total")).setValue(l.soma.atual() * l.produto.custo);
        t.Post();
    }
    t.First();
}

// ---- Stock card --------------------------------------------------------------------------

std::optional<QString> NomeProduto(db::Connection &c, const QString &codigo, QString *erro)
{
    // No value comes back whenever ProdutoPorCodigo gives no product. A product found with an
    // empty name returns an empty text, which is a different answer.
    const std::optional<ProdutoLido> p = ProdutoPorCodigo(c, codigo, erro);
    if (!p)
        return std::nullopt;
    return p->nome;
}

// Reads one product's movements in the period, both days included; those of one day come in ID
// order. The stock of today is a separate sum that does not depend on the period. With 10 received
// in March and 4 sold in April, a card for March lists only the entry, while estoqueHoje is 6.
bool LeFicha(db::Connection &c, const QString &codigo, const QDate &inicio, const QDate &fim, const QDate &hoje,
             QVector<MovimentoFicha> *movimentos, double *estoqueHoje, QString *erro)
{
    movimentos->clear();
    *estoqueHoje = 0;
    db::Query q(&c);
    if (!q.Abre(QStringLiteral("select data, historico, entrada, saida, nfiscal, cliente from estfic"
                               " where codigo = ? and data >= ? and data <= ? order by data, id"),
                {codigo, inicio, fim}, erro))
        return falhaLeitura(q, erro);
    for (q.First(); !q.Eof(); q.Next()) {
        MovimentoFicha m;
        m.data = q.FieldByName(QStringLiteral("data")).AsDate();
        m.historico = texto(q, "historico").left(30);
        m.entrada = numero(q, "entrada");
        m.saida = numero(q, "saida");
        // Kept as text, because the column that receives it in EncheFicha is a text column.
        m.nfiscal = QString::number(inteiro(q, "nfiscal"));
        m.cliente = inteiro(q, "cliente");
        *movimentos << m;
    }
    // The stock as of today; a failed read shows 0.
    if (q.Abre(QStringLiteral("select sum(entrada) as tent, sum(saida) as tsai from estfic"
                              " where codigo = ? and data >= ? and data <= ?"),
               {codigo, InicioRazao(), hoje})
        && !q.IsEmpty())
        *estoqueHoje = numero(q, "tent") - numero(q, "tsai");
    return true;
}

// The movements do not carry the product's code, so it is passed in and repeated on each row. With
// no movements the table is left open and empty.
void EncheFicha(db::MemTable &t, const QString &codigo, const QVector<MovimentoFicha> &movimentos)
{
    t.Close();
    t.clearFields();
    t.addField(QStringLiteral("Codigo"), QMetaType::QString);
    t.addField(QStringLiteral("Data"), QMetaType::QDate);
    t.addField(QStringLiteral("Historico"), QMetaType::QString);
    t.addField(QStringLiteral("entrada"), QMetaType::Double);
    t.addField(QStringLiteral("saida"), QMetaType::Double);
    t.addField(QStringLiteral("NFiscal"), QMetaType::QString);
    t.addField(QStringLiteral("Cliente"), QMetaType::Int);
    t.Open();
    for (const MovimentoFicha &m : movimentos) {
        t.Append();
        t.FieldByName(QStringLiteral("Codigo")).setValue(codigo);
        t.FieldByName(QStringLiteral("Data")).setValue(m.data);
        t.FieldByName(QStringLiteral("Historico")).setValue(m.historico);
        t.FieldByName(QStringLiteral("entrada")).setValue(m.entrada);
        t.FieldByName(QStringLiteral("saida")).setValue(m.saida);
        t.FieldByName(QStringLiteral("NFiscal")).setValue(m.nfiscal);
        t.FieldByName(QStringLiteral("Cliente")).setValue(m.cliente);
        t.Post();
    }
    t.First();
}

// ---- Inventory at a date -------------------------------------------------------------

QString SqlInventario(const QDate &data, int grupo, QVariantList *valores)
{
    // The two dates fill the marks of the inner select, and the group, when there is one, fills
    // the mark added at the end; valores must be appended to in that order. The group's name comes
    // by a left join, so a product whose group is not in TIPOS still appears, without a name for
    // it.
    QString sql = QStringLiteral(
        "select p.codigo, p.nome, p.classe, p.numero, p.fornecedor, p.valor, p.unidade, p.cor, p.custo,"
        " t.nome as nomegrupo, s.tent, s.tsai from (select codigo, sum(entrada) as tent, sum(saida) as tsai"
        " from estfic where data >= ? and data <= ? and codigo is not null group by codigo) s"
        " join produtos p on p.codigo = s.codigo")
                  + kJuntaGrupo + QStringLiteral(" where ") + kUmPorCodigo;
    *valores << InicioRazao() << data;
    if (grupo != 0) {
        sql += QStringLiteral(" and p.classe = ?");
        *valores << grupo;
    }
    return sql;
}

// Gives each product's stock at the end of the day data, summed from the start of the ledger.
// Products without movements up to then are not listed. When it returns false, itens may hold only
// some of the rows.
bool LeInventario(db::Connection &c, const QDate &data, int grupo, bool porCodigo, QVector<ItemInventario> *itens,
                  QString *erro)
{
    itens->clear();
    // Before the ledger begins there is no stock to list. That is an empty result, not a failure,
    // so the caller gets true.
    if (!data.isValid() || data < InicioRazao())
        return true;
    QVariantList valores;
    const QString sql = SqlInventario(data, grupo, &valores);
    db::Leitura q(c);
    if (!q.Abre(sql, valores, erro))
        return false;
    const int codigo = q.Indice(QStringLiteral("codigo")), nome = q.Indice(QStringLiteral("nome")),
              classe = q.Indice(QStringLiteral("classe")), numero = q.Indice(QStringLiteral("numero")),
              fornecedor = q.Indice(QStringLiteral("fornecedor")), valor = q.Indice(QStringLiteral("valor")),
              unidade = q.Indice(QStringLiteral("unidade")), cor = q.Indice(QStringLiteral("cor")),
              custo = q.Indice(QStringLiteral("custo")), nomeGrupo = q.Indice(QStringLiteral("nomegrupo")),
              tent = q.Indice(QStringLiteral("tent")), tsai = q.Indice(QStringLiteral("tsai"));
    // The group's five digits, made once per group.
    QHash<int, QString> mascaras;
    while (q.Proxima()) {
        ItemInventario i;
        i.estoque = q.Numero(tent) - q.Numero(tsai);
        // Only a balance of exactly zero is left out; a negative one stays in the list.
        if (i.estoque == 0)
            continue;
        i.codigo = q.Texto(codigo);
        i.nome = q.Texto(nome);
        i.classe = int(q.Inteiro(classe));
        i.numero = q.Texto(numero);
        i.fornecedor = int(q.Inteiro(fornecedor));
        i.valor = q.Numero(valor);
        i.unidade = q.Texto(unidade);
        i.cor = q.Texto(cor).left(10);
        i.custo = q.Numero(custo);
        i.nomeGrupo = q.Texto(nomeGrupo);
        // Many items share few groups, so the padded text is made at a group's first item and
        // found again for the others. The sort below reads the same table, in which each listed
        // group is already present.
        auto m = mascaras.constFind(i.classe);
        if (m == mascaras.constEnd())
            m = mascaras.insert(i.classe, grupoMascara(i.classe, QStringLiteral("00000")));
        // Kept on the item as group plus code or name. It also serves as the sort key in code
        // order; in name order the sort uses ChaveDeNome instead of the plain name.
        i.indice = *m + (porCodigo ? i.codigo : i.nome);
        itens->append(std::move(i));
    }
    if (!q.Erro().isEmpty()) {
        if (erro)
            *erro = q.Erro();
        return false;
    }
    q.Fecha();
    // By group, then code or name (in Portuguese order), then code (after
    // a character below any of a key's).
    OrdenaPorChave(*itens, [porCodigo, &mascaras](const ItemInventario &i) {
        // The zero character ends the name before the code begins. Without it the names ANA and
        // ANA B would be compared together with the digits of their codes; with it ANA comes first
        // whatever the codes are. In code order the code is simply there twice, which does not
        // alter the order.
        return (porCodigo ? i.indice : mascaras.value(i.classe) + ChaveDeNome(i.nome)) + QChar(0) + i.codigo;
    });
    return true;
}

void EncheInventario(db::MemTable &t, const QVector<ItemInventario> &itens)
{
    t.Close();
    t.clearFields();
    t.addField(QStringLiteral("Codigo"), QMetaType::QString);
    t.addField(QStringLiteral("EstGeral"), QMetaType::Double);
    t.addField(QStringLiteral("Nome"), QMetaType::QString);
    t.addField(QStringLiteral("classe"), QMetaType::Int);
    t.addField(QStringLiteral("NomeGrupo"), QMetaType::QString);
    t.addField(QStringLiteral("CorNum"), QMetaType::QString);
    t.addField(QStringLiteral("fornecedor"), QMetaType::Int);
    t.addField(QStringLiteral("unidade"), QMetaType::QString);
    t.addField(QStringLiteral("custo"), QMetaType::Double);
    t.addField(QStringLiteral("Saldo"), QMetaType::Double);
    t.Open();
    for (const ItemInventario &i : itens) {
        t.Append();
        t.FieldByName(QStringLiteral("Codigo")).setValue(i.codigo);
        t.FieldByName(QStringLiteral("EstGeral")).setValue(i.estoque);
        t.FieldByName(QStringLiteral("Nome")).setValue(i.nome);
        t.FieldByName(QStringLiteral("classe")).setValue(i.classe);
        t.FieldByName(QStringLiteral("NomeGrupo")).setValue(i.nomeGrupo);
        // Colour and number share one column: AZUL and 38 become "AZUL 38".
        t.FieldByName(QStringLiteral("CorNum")).setValue(i.cor.trimmed() + QLatin1Char(' ') + i.numero.trimmed());
        t.FieldByName(QStringLiteral("fornecedor")).setValue(i.fornecedor);
        t.FieldByName(QStringLiteral("unidade")).setValue(i.unidade);
        t.FieldByName(QStringLiteral("custo")).setValue(i.custo);
        // The stock at cost, not at the sale price.
        t.FieldByName(QStringLiteral("Saldo")).setValue(i.estoque * i.custo);
        t.Post();
    }
    t.First();
}

// ---- Minimum stock ----------------------------------------------------------------------

bool LeEstoqueMinimo(db::Connection &c, int grupo, bool soInferior, QVector<ItemMinimo> *itens, QString *erro)
{
    // Starts from the ledger's sums per code and looks for the product behind each code, first as
    // written and then in normalized form. Sums that lead to the same product are joined, and only
    // then are the group and the minimum tested, because the minimum has to be compared with the
    // product's whole stock.
    itens->clear();
    QVector<SomaRazao> somas;
    if (!SomasRazaoTodo(c, &somas, erro))
        return false;
    // The products the ledger codes name: under the code itself first.
    const QString colunas = QStringLiteral(
        "p.id, p.codigo, p.referencia, p.nome, p.marca, p.unidade, p.fornecedor, p.classe, p.minimo, p.custo,"
        " t.nome as nomegrupo");
    // The ID is kept beside the item because it identifies the product when two ledger codes lead
    // to it.
    struct Produto {
        ItemMinimo item;
        int id = 0;
    };
    QHash<QString, Produto> porCodigo; // product code as stored
    // Reads the rows of both queries below, so both must select the columns in colunas. Products
    // are stored under the trimmed code, since the ledger codes are trimmed before they are looked
    // up.
    auto le = [&](db::Query &q) {
        for (q.First(); !q.Eof(); q.Next()) {
            Produto p;
            p.id = inteiro(q, "id");
            p.item.codigo = texto(q, "codigo");
            p.item.referencia = texto(q, "referencia");
            p.item.nome = texto(q, "nome");
            p.item.marca = texto(q, "marca").left(7);
            p.item.unidade = texto(q, "unidade");
            p.item.fornecedor = inteiro(q, "fornecedor");
            p.item.classe = QString::number(inteiro(q, "classe"));
            p.item.nomeGrupo = texto(q, "nomegrupo");
            p.item.minimo = numero(q, "minimo");
            p.item.custo = numero(q, "custo");
            porCodigo.insert(p.item.codigo.trimmed(), p);
        }
    };
    db::Query q(&c);
    if (!q.Abre(QStringLiteral("select ") + colunas
                    + QStringLiteral(" from (select distinct codigo from estfic where codigo is not null) s"
                                     " join produtos p on p.codigo = s.codigo")
                    + kJuntaGrupo + QStringLiteral(" where ") + kUmPorCodigo,
                {}, erro))
        return falhaLeitura(q, erro);
    le(q);
    // Codes without a product of their own: their six-digit form, asked in
    // batches.
    QStringList procurar;
    QSet<QString> vistos;
    for (const SomaRazao &s : somas) {
        const QString codigo = s.codigo.trimmed();
        if (porCodigo.contains(codigo))
            continue;
        const QString normal = NormalizaCodigo(codigo);
        // A code already in normal form was covered by the first query and found nothing, so
        // asking again would be useless. vistos keeps two ledger codes with the same normal form
        // from asking twice.
        if (normal != codigo && !vistos.contains(normal)) {
            vistos.insert(normal);
            procurar << normal;
        }
    }
    // At most 200 codes go into one statement, each with its own mark: 450 codes make batches of
    // 200, 200 and 50.
    for (int i = 0; i < procurar.size(); i += 200) {
        const QStringList lote = procurar.mid(i, 200);
        QVariantList valores;
        for (const QString &cod : lote)
            valores << cod;
        QStringList marcas(lote.size(), QStringLiteral("?"));
        if (!q.Abre(QStringLiteral("select ") + colunas + QStringLiteral(" from produtos p") + kJuntaGrupo
                        + QStringLiteral(" where p.codigo in (") + marcas.join(QLatin1Char(','))
                        + QStringLiteral(") and ") + kUmPorCodigo,
                    valores, erro))
            return falhaLeitura(q, erro);
        le(q);
    }
    // Each code's sums into its product.
    QHash<int, int> lugar; // product ID -> row
    QVector<ItemMinimo> todos;
    for (const SomaRazao &s : somas) {
        const QString codigo = s.codigo.trimmed();
        // The code as written has priority. Its normal form is tried only when no product has that
        // code, so a product stored under a short code keeps its own movements.
        auto achado = porCodigo.constFind(codigo);
        if (achado == porCodigo.constEnd())
            achado = porCodigo.constFind(NormalizaCodigo(codigo));
        // Movements whose code leads to no product in either form are left out of the report.
        if (achado == porCodigo.constEnd())
            continue;
        auto l = lugar.constFind(achado->id);
        // The first sum of a product creates its row and later ones add to it. If the ledger has
        // 45 with a balance of 3 and 000045 with 5, and only 000045 is a product, the report has
        // one row with 8.
        if (l == lugar.constEnd()) {
            l = lugar.insert(achado->id, int(todos.size()));
            todos << achado->item;
        }
        todos[*l].estoque += s.saldo();
    }
    for (const ItemMinimo &i : todos) {
        if (grupo != 0 && i.classe != QString::number(grupo))
            continue;
        // The comparison is strict: a stock equal to the minimum is not below it. With a minimum
        // of 0 only a negative stock is listed.
        if (soInferior && !(i.estoque < i.minimo))
            continue;
        *itens << i;
    }
    // The group is text in this item, so groups are compared character by character, and codes
    // decide within a group.
    std::sort(itens->begin(), itens->end(), [](const ItemMinimo &a, const ItemMinimo &b) {
        if (a.classe != b.classe)
            return a.classe < b.classe;
        return a.codigo < b.codigo;
    });
    return true;
}

// Copies the items in the order given. CLASSE is a text column here, unlike the whole number it is
// in the other tables, because ItemMinimo holds the group as text.
void EncheMinimo(db::MemTable &t, const QVector<ItemMinimo> &itens)
{
    t.Close();
    t.clearFields();
    t.addField(QStringLiteral("CODIGO"), QMetaType::QString);
    t.addField(QStringLiteral("REFERENCIA"), QMetaType::QString);
    t.addField(QStringLiteral("NOME"), QMetaType::QString);
    t.addField(QStringLiteral("ESTOQUE"), QMetaType::Double);
    t.addField(QStringLiteral("CUSTO"), QMetaType::Double);
    t.addField(QStringLiteral("CLASSE"), QMetaType::QString);
    t.addField(QStringLiteral("NOMEGRUPO"), QMetaType::QString);
    t.addField(QStringLiteral("MINIMO"), QMetaType::Double);
    t.addField(QStringLiteral("UNIDADE"), QMetaType::QString);
    t.addField(QStringLiteral("MARCA"), QMetaType::QString);
    t.addField(QStringLiteral("Fornecedor"), QMetaType::Int);
    t.Open();
    for (const ItemMinimo &i : itens) {
        t.Append();
        t.FieldByName(QStringLiteral("CODIGO")).setValue(i.codigo);
        t.FieldByName(QStringLiteral("REFERENCIA")).setValue(i.referencia);
        t.FieldByName(QStringLiteral("NOME")).setValue(i.nome);
        t.FieldByName(QStringLiteral("ESTOQUE")).setValue(i.estoque);
        t.FieldByName(QStringLiteral("CUSTO")).setValue(i.custo);
        t.FieldByName(QStringLiteral("CLASSE")).setValue(i.classe);
        t.FieldByName(QStringLiteral("NOMEGRUPO")).setValue(i.nomeGrupo);
        t.FieldByName(QStringLiteral("MINIMO")).setValue(i.minimo);
        t.FieldByName(QStringLiteral("UNIDADE")).setValue(i.unidade);
        t.FieldByName(QStringLiteral("MARCA")).setValue(i.marca);
        t.FieldByName(QStringLiteral("Fornecedor")).setValue(i.fornecedor);
        t.Post();
    }
    t.First();
}

// ---- Monthly stock memory --------------------------------------------------------------

QString MesMemoria(const QDate &fim)
{
    // The last day of the period names the month, so 15 February to 14 March 2024 is stored as
    // 202403. The zeros keep the text at six characters, the size GravaMemoria casts it to.
    return regional::formatFloat(QStringLiteral("0000"), fim.year())
           + regional::formatFloat(QStringLiteral("00"), fim.month());
}

namespace {

// Here erro must not be null, since it is written without a test. linhas is optional and is passed
// on to Execute for the number of rows.
bool executa(db::Connection &c, const QString &sql, const QVariantList &valores, QString *erro, int *linhas = nullptr)
{
    if (c.Execute(sql, valores, linhas))
        return true;
    *erro = c.LastError();
    return false;
}

// The working columns of every product from the month's stored rows (0 for
// the products without one), a range of IDs at a time (porFaixasDeId; the
// print reads MEMORIA, not them): a position zeroing the same columns at
// another terminal costs a run of one range, never the month.
bool colunasDoMes(db::Connection &c, const QString &mes, QString *erro)
{
    return porFaixasDeId(
        c,
        [&](qint64 de, qint64 ate, QString *e) {
            // The zeroing comes first because the merge touches only products that have a row for
            // the month; the others would keep the figures of an earlier run. Both statements keep
            // to the same range of IDs and run in one transaction, and the merge is not tried if
            // the zeroing fails. In controle a null counts as 0, since one null would make the
            // whole sum null.
            return executa(c,
                           QStringLiteral("update produtos set estoque = 0, entrada = 0, saida = 0, controle = 0"
                                          " where id between ? and ? and (estoque is distinct from 0"
                                          " or entrada is distinct from 0 or saida is distinct from 0"
                                          " or controle is distinct from 0) order by id"),
                           {de, ate}, e)
                   && executa(c,
                              QStringLiteral(
                                  "merge into produtos p using (select p2.id, m.estoque, m.entrada, m.saida"
                                  " from produtos p2 join memoria m on m.mes = ? and m.codigo = p2.codigo"
                                  " where p2.id between ? and ? order by p2.id) s on p.id = s.id"
                                  " when matched then update set p.estoque = s.estoque, p.entrada = s.entrada,"
                                  " p.saida = s.saida, p.controle = coalesce(s.estoque, 0)"
                                  " + coalesce(s.entrada, 0) + coalesce(s.saida, 0)"),
                              {mes, de, ate}, e);
        },
        erro);
}

// The return value tells whether the question could be answered, and existe holds the answer.
// existe is set only on success, so it is not to be read after false.
bool mesExiste(db::Connection &c, const QString &mes, bool *existe, QString *erro)
{
    db::Query q(&c);
    if (!q.Abre(QStringLiteral("select first 1 id from memoria where mes = ?"), {mes}, erro))
        return falhaLeitura(q, erro);
    *existe = !q.IsEmpty();
    return true;
}

} // namespace

// Stores the month's figures in MEMORIA, replacing an earlier version only if the person agrees,
// and then brings the working columns of PRODUTOS to it. A null gravados is accepted.
ResultadoMemoria GravaMemoria(db::Connection &c, const QDate &inicio, const QDate &fim, Interacao &pergunta,
                              QString *erro, int *gravados)
{
    const QString mes = MesMemoria(fim);
    bool existe = false;
    if (!mesExiste(c, mes, &existe, erro))
        return ResultadoMemoria::Falhou;
    // Asked before the transaction begins, so nothing is held while the person thinks. A month not
    // yet stored raises no question, and a refusal leaves everything as it was.
    if (existe && !pergunta.Confirma(QStringLiteral("Mes ja em memoria, Deseja substituir ?")))
        return ResultadoMemoria::Desistiu;
    // Normally this is fim. If the period ends before it begins, say from the 10th to the 5th, it
    // is the 9th: the opening balance still needs all movements before the start, while the
    // period's sums stay at zero.
    const QDate ate = std::max(inicio.addDays(-1), fim);
    int inseridos = 0;
    // Delete and insert share one transaction, so the month is not left without rows between them.
    // Estoque is the balance before the period: 10 in and 4 out earlier, then 5 in and 2 out,
    // store 6, 5 and 2. Products with all three at zero get no row. The values follow the marks:
    // month, start twice, start and end twice, then the ledger's first day and ate.
    const bool ok = db::EmTransacao(
        c,
        [&](QString *e) {
            // The month's rows computed by the database from the ledger and
            // the products as they are now: nothing read from the shared
            // working columns.
            return executa(c, QStringLiteral("delete from memoria where mes = ?"), {mes}, e)
                   && executa(c,
                              QStringLiteral(
                                  "insert into memoria (codigo, mes, entrada, saida, estoque, valor, custo, medio)"
                                  " select p.codigo, cast(? as varchar(6)), coalesce(s.per_ent, 0), coalesce(s.per_sai, 0),"
                                  " coalesce(s.ant_ent, 0) - coalesce(s.ant_sai, 0), p.valor, p.custo, p.medio"
                                  " from (select codigo,"
                                  " sum(case when data < ? then entrada end) as ant_ent,"
                                  " sum(case when data < ? then saida end) as ant_sai,"
                                  " sum(case when data >= ? and data <= ? then entrada end) as per_ent,"
                                  " sum(case when data >= ? and data <= ? then saida end) as per_sai"
                                  " from estfic where data >= ? and data <= ? and codigo is not null"
                                  " group by codigo) s join produtos p on p.codigo = s.codigo where ")
                                  + kUmPorCodigo
                                  + QStringLiteral(" and (coalesce(s.ant_ent, 0) - coalesce(s.ant_sai, 0) <> 0"
                                                   " or coalesce(s.per_ent, 0) <> 0 or coalesce(s.per_sai, 0) <> 0)"),
                              {mes, inicio, inicio, inicio, fim, inicio, fim, InicioRazao(), ate}, e, &inseridos);
        },
        erro);
    // The month stored, the working columns follow in short transactions of
    // their own.
    if (!ok || !colunasDoMes(c, mes, erro))
        return ResultadoMemoria::Falhou;
    // Written only when both steps succeeded. If the working columns fail, the result is Falhou
    // although the month's rows are already stored.
    if (gravados)
        *gravados = inseridos;
    return ResultadoMemoria::Gravado;
}

// Tells three endings apart: a failure, a month never stored, and a month read. A month that is
// stored but has no product in the chosen group is still Lido, with an empty list.
ResultadoLeitura LeMemoria(db::Connection &c, const QString &mes, int grupo, QVector<LinhaMemoria> *linhas,
                           QString *erro)
{
    linhas->clear();
    bool existe = false;
    if (!mesExiste(c, mes, &existe, erro))
        return ResultadoLeitura::Falhou;
    // Left before colunasDoMes, which would otherwise set the working columns of all products to
    // zero for a month that does not exist.
    if (!existe)
        return ResultadoLeitura::MesAusente;
    if (!colunasDoMes(c, mes, erro))
        return ResultadoLeitura::Falhou;
    // Quantities come from the stored month, but name, group, supplier and cost are those the
    // product has now. A printout repeated after a change of cost therefore shows other totals.
    QString sql = QStringLiteral(
        "select p.codigo, p.nome, p.classe, p.fornecedor, p.custo, m.estoque, m.entrada, m.saida"
        " from memoria m join produtos p on p.codigo = m.codigo where m.mes = ? and ") + kUmPorCodigo;
    QVariantList valores{mes};
    if (grupo != 0) {
        sql += QStringLiteral(" and p.classe = ?");
        valores << grupo;
    }
    sql += QStringLiteral(" order by p.classe, p.codigo");
    db::Query q(&c);
    if (!q.Abre(sql, valores, erro)) {
        // Used only to set the message; its false result has no place in a function that returns a
        // ResultadoLeitura.
        falhaLeitura(q, erro);
        return ResultadoLeitura::Falhou;
    }
    linhas->reserve(q.RecordCount());
    for (q.First(); !q.Eof(); q.Next()) {
        LinhaMemoria l;
        l.codigo = texto(q, "codigo");
        l.nome = texto(q, "nome");
        l.classe = inteiro(q, "classe");
        l.fornecedor = inteiro(q, "fornecedor");
        l.custo = numero(q, "custo");
        l.estoque = numero(q, "estoque");
        l.entrada = numero(q, "entrada");
        l.saida = numero(q, "saida");
        *linhas << l;
    }
    return ResultadoLeitura::Lido;
}

// ESTOQUE is the balance before the month's period, as GravaMemoria stored it; ATUAL is the item's
// own atual(), and TOTAL values that at cost.
void EncheMemoria(db::MemTable &t, const QVector<LinhaMemoria> &linhas)
{
    t.Close();
    t.clearFields();
    t.addField(QStringLiteral("CODIGO"), QMetaType::QString);
    t.addField(QStringLiteral("NOME"), QMetaType::QString);
    t.addField(QStringLiteral("CLASSE"), QMetaType::Int);
    t.addField(QStringLiteral("FORNECEDOR"), QMetaType::Int);
    t.addField(QStringLiteral("ESTOQUE"), QMetaType::Double);
    t.addField(QStringLiteral("ENTRADA"), QMetaType::Double);
    t.addField(QStringLiteral("SAIDA"), QMetaType::Double);
    t.addField(QStringLiteral("ATUAL"), QMetaType::Double);
    t.addField(QStringLiteral("CUSTO"), QMetaType::Double);
    t.addField(QStringLiteral("TOTAL"), QMetaType::Double);
    t.Open();
    for (const LinhaMemoria &l : linhas) {
        t.Append();
        t.FieldByName(QStringLiteral("CODIGO")).setValue(l.codigo);
        // The name is cut at 25 characters, as in EncheBalancete, and trimmed in case the cut
        // falls after a space.
        t.FieldByName(QStringLiteral("NOME")).setValue(l.nome.left(25).trimmed());
        t.FieldByName(QStringLiteral("CLASSE")).setValue(l.classe);
        t.FieldByName(QStringLiteral("FORNECEDOR")).setValue(l.fornecedor);
        t.FieldByName(QStringLiteral("ESTOQUE")).setValue(l.estoque);
        t.FieldByName(QStringLiteral("ENTRADA")).setValue(l.entrada);
        t.FieldByName(QStringLiteral("SAIDA")).setValue(l.saida);
        t.FieldByName(QStringLiteral("ATUAL")).setValue(l.atual());
        t.FieldByName(QStringLiteral("CUSTO")).setValue(l.custo);
        t.FieldByName(QStringLiteral("TOTAL")).setValue(l.atual() * l.custo);
        t.Post();
    }
    t.First();
}

// ---- Expiry dates -------------------------------------------------------------------------

bool LeValidades(db::Connection &c, const QDate &data, QVector<ItemValidade> *itens, QString *erro)
{
    // Lists products whose expiry date lies between the ledger's first day and data, both
    // included. A product without an expiry date is left out, because between is not true for
    // null. Stock is not a condition, so products with none left are listed too. Products sharing
    // a code each get a row, with the same sums, since kUmPorCodigo is not applied here.
    itens->clear();
    db::Query q(&c);
    if (!q.Abre(QStringLiteral(
                    "select p.id, p.codigo, p.validade, p.nome, p.custo, p.classe, p.fornecedor,"
                    " (select sum(e.entrada) from estfic e where e.codigo = p.codigo) as ent,"
                    " (select sum(e.saida) from estfic e where e.codigo = p.codigo) as sai"
                    " from produtos p where p.validade between ? and ?"
                    " order by p.classe, p.validade, p.codigo, p.id"),
                {InicioRazao(), data}, erro))
        return falhaLeitura(q, erro);
    for (q.First(); !q.Eof(); q.Next()) {
        ItemValidade i;
        i.codigo = texto(q, "codigo");
        i.validade = q.FieldByName(QStringLiteral("validade")).AsDate();
        i.nome = texto(q, "nome");
        i.custo = numero(q, "custo");
        i.classe = inteiro(q, "classe");
        i.fornecedor = inteiro(q, "fornecedor");
        // Entries and exits are kept apart in the item; EncheValidades takes the stock from its
        // estoque().
        i.entrada = numero(q, "ent");
        i.saida = numero(q, "sai");
        *itens << i;
    }
    return true;
}

// Only the resulting stock goes into the table, not the two sums behind it. The rows keep the
// order of the query: group, then expiry date, then code.
void EncheValidades(db::MemTable &t, const QVector<ItemValidade> &itens)
{
    t.Close();
    t.clearFields();
    t.addField(QStringLiteral("CODIGO"), QMetaType::QString);
    t.addField(QStringLiteral("VALIDADE"), QMetaType::QDate);
    t.addField(QStringLiteral("NOME"), QMetaType::QString);
    t.addField(QStringLiteral("CUSTO"), QMetaType::Double);
    t.addField(QStringLiteral("CLASSE"), QMetaType::Int);
    t.addField(QStringLiteral("FORNECEDOR"), QMetaType::Int);
    t.addField(QStringLiteral("ESTOQUE"), QMetaType::Double);
    t.Open();
    for (const ItemValidade &i : itens) {
        t.Append();
        t.FieldByName(QStringLiteral("CODIGO")).setValue(i.codigo);
        t.FieldByName(QStringLiteral("VALIDADE")).setValue(i.validade);
        t.FieldByName(QStringLiteral("NOME")).setValue(i.nome);
        t.FieldByName(QStringLiteral("CUSTO")).setValue(i.custo);
        t.FieldByName(QStringLiteral("CLASSE")).setValue(i.classe);
        t.FieldByName(QStringLiteral("FORNECEDOR")).setValue(i.fornecedor);
        t.FieldByName(QStringLiteral("ESTOQUE")).setValue(i.estoque());
        t.Post();
    }
    t.First();
}

} // namespace relestoque
