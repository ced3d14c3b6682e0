/*
 * Turns the values of a quote into printable lines: a narrow receipt, the A4 detail lines with
 * their size/colour tables, and the instalment lines. ComponhaPaginaPedido is the A4 path: it
 * writes each item, obtains the grid titles through the function it is given, and has TabelaGrade
 * draw the table. Table lines start with "#", and LigaLinhasImpressas relies on that mark to
 * choose the text element and band height, so the two must change together. Nothing is kept
 * between calls.
 */
#include "customers/orcamento/ImpressaoOrcamento.h"

#include "core/nucleo/Entidades.h"
#include "core/nucleo/ListaGrade.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/regional/Regional.h"
#include "platform/regional/ValorDigitado.h"
#include "platform/report/Relatorio.h"

#include <QVector>

#include <algorithm>

// Also the default of OrcamentoImpresso::loja, so a quote takes the shop's values at the moment it
// is constructed.
LojaImpressa LojaDaSessao()
{
    return {NomeEmpresa, EnderecoEmpresa, CidadeEmpresa, EstadoEmpresa, CnpjEmpresa};
}

// --- The 40-column receipt ----------------------------------------------------

namespace {

// 27 columns of label and 12 of value make 39, inside the 40 of the receipt.
QString linhaValor(const QString &rotulo, double valor)
{
    return AjustaTexto(rotulo, 27) + FormataValor(QStringLiteral("#0.00"), 12, valor);
}

} // namespace

QStringList TextoOrcamento40(const OrcamentoImpresso &o)
{
    QStringList t;
    t << QStringLiteral("O R C A M E N T O   - N.") + AlinhaDireita(o.numero, 10);
    t << AparaTexto(o.loja.nome).left(38);
    t << AparaTexto(o.loja.endereco);
    t << AparaTexto(o.loja.cidade + QStringLiteral("  -  ") + o.loja.estado);
    t << QStringLiteral("CNPJ ") + o.loja.cnpj;
    t << o.nomeCliente.left(38);
    t << regional::dateToStr(o.momento.date()) + QStringLiteral("  -  ") + regional::timeToStr(o.momento.time());
    t << QStringLiteral("Pagamento :") + o.prazo;
    const QString duplo(40, u'=');
    t << duplo << QStringLiteral("Descricao       Valor    Qtdes     Total") << duplo;
    double soma = 0;
    for (const ItemImpresso &i : o.itens) {
        const double total = i.quantidade * i.valor;
        t << AparaTexto(i.codigo + QLatin1Char(' ') + i.nome).left(35);
        // Widths add up to 39: 16 blanks, price 7, blank, quantity 6, blank, total 8. The blanks
        // put the figures under the headings, since the name has its own line above.
        t << QString(16, u' ') + FormataValor(QStringLiteral("####0.00"), 7, i.valor) + QLatin1Char(' ') +
                 FormataValor(QStringLiteral("####0.0"), 6, i.quantidade) + QLatin1Char(' ') +
                 FormataValor(QStringLiteral("####0.00"), 8, total);
        soma += total;
    }
    t << QString(40, u'-');
    t << linhaValor(QStringLiteral("Total"), soma);
    const bool promocao = std::any_of(o.promocoes.cbegin(), o.promocoes.cend(),
                                      [](const PromocaoImpressa &p) { return p.atingida(); });
    // The second block appears only when something changes the price; otherwise the sum above is
    // already the final total. A negative percentage prints no "Desconto" line but still prints
    // the closing total.
    if (o.percentual != 0 || promocao) {
        if (o.percentual > 0)
            t << linhaValor(QStringLiteral("Desconto"), o.desconto);
        // Each reached promotion shows its own saving: 3 units at 10.00 in the table and 8.50
        // promoted print 4.50.
        for (const PromocaoImpressa &p : o.promocoes)
            if (p.atingida())
                t << linhaValor(QStringLiteral("Desc ") + p.nome, p.quantidade * (p.valorTabela - p.valorPromocao));
        // Takes the screen's total instead of computing it from soma, so the receipt agrees with
        // what the operator saw.
        t << linhaValor(QStringLiteral("Total"), o.total);
    }
    t << QString() << QString() << QString();
    return t;
}

// --- Size/colour tables -------------------------------------------------------

namespace {

// A whole number from 1 (column and row numbers of a grid text); 0 otherwise.
int numeroCelula(const QString &texto)
{
    bool ok = false;
    const int n = regional::toInt(texto.trimmed(), &ok);
    return ok && n >= 1 ? n : 0;
}

// Adds two cell texts, "2" and "3" giving "5". When either is not a number the later text b
// replaces the cell, the same result as without adding.
QString somaQuantidades(const QString &a, const QString &b)
{
    bool okA = false, okB = false;
    const double x = quantia::Numero(a, &okA);
    const double y = quantia::Numero(b, &okB);
    if (!okA || !okB)
        return b;
    return regional::formatFloat(QStringLiteral("0"), x + y);
}

// Grid texts count titles from 1 and the list from 0. A position outside the list gives an empty
// title, so a table may be larger than its title list.
QString titulo(const TitulosGrade &t, int i)
{
    return i >= 1 && i <= t.titulos.size() ? t.titulos.at(i - 1) : QString();
}

bool branca(const QString &s)
{
    return AparaTexto(s).isEmpty();
}

} // namespace

QStringList TabelaGrade(const QString &grade, const QString &colunas, const QString &linhas,
                        const OpcoesTabelaGrade &opcoes)
{
    // The cells by [row][column], title row and column at 0; the table
    // grows to hold every entry.
    QVector<QVector<QString>> g;
    int nc = 1, nl = 1; // columns and rows in use, titles counted
    // Every row is widened along with the count, so g stays rectangular and g[r][c] is valid for
    // all r < nl and c < nc. The later loops index without checks on that basis.
    auto garante = [&](int c, int r) {
        nc = std::max(nc, c + 1);
        nl = std::max(nl, r + 1);
        if (g.size() < nl)
            g.resize(nl);
        for (QVector<QString> &linha : g)
            if (linha.size() < nc)
                linha.resize(nc);
    };
    garante(0, 0);
    for (const QString &entrada : grade.split(u':')) {
        if (AparaTexto(entrada).isEmpty())
            continue;
        // "2,3,5" is column 2, row 3, quantity 5. Without a first comma the row is taken as empty,
        // reads as 0, and the entry is skipped; "2,3" has a blank quantity but still makes the
        // table reach that cell.
        const int p1 = int(entrada.indexOf(u','));
        const int p2 = p1 < 0 ? -1 : int(entrada.indexOf(u',', p1 + 1));
        const int c = numeroCelula(p1 < 0 ? entrada : entrada.left(p1));
        const int r = numeroCelula(p1 < 0 ? QString() : p2 < 0 ? entrada.mid(p1 + 1) : entrada.mid(p1 + 1, p2 - p1 - 1));
        if (c == 0 || r == 0)
            continue;
        const QString quantidade = p2 < 0 ? QString() : AparaTexto(entrada.mid(p2 + 1));
        garante(c, r);
        QString &celula = g[r][c];
        // When adding, a blank quantity leaves a filled cell alone. When not adding, the last
        // entry wins even if it is blank, and so clears the cell.
        if (opcoes.somaRepetidas && !branca(celula) && !branca(quantidade))
            celula = somaQuantidades(celula, quantidade);
        else if (!opcoes.somaRepetidas || branca(celula))
            celula = quantidade;
    }

    // Titles of the rows and columns the table reaches.
    const TitulosGrade tc = LeTitulosGrade(colunas);
    const TitulosGrade tl = LeTitulosGrade(linhas);
    bool tituloDeLinhaForaDaTabela = false;
    for (int r = 1; r < nl; ++r)
        g[r][0] = titulo(tl, r);
    // Looks at the titles beyond the last row in use: with nl 3 and five titles it checks 3 to 5.
    // Only the compact form uses the answer, to keep column 0.
    for (int i = nl; i <= tl.titulos.size(); ++i)
        tituloDeLinhaForaDaTabela = tituloDeLinhaForaDaTabela || !branca(titulo(tl, i));
    for (int c = 1; c < nc; ++c)
        g[0][c] = titulo(tc, c);

    QVector<int> cols, rows;
    for (int c = 0; c < nc; ++c)
        cols << c;
    for (int r = 0; r < nl; ++r)
        rows << r;
    if (opcoes.compacta) {
        // Columns without anything below their title go, then rows without
        // anything right of their title. The title column stays when any row
        // of the product has a title.
        QVector<int> ficam;
        for (int c : std::as_const(cols)) {
            bool algo = c == 0 && tituloDeLinhaForaDaTabela;
            // Starts below the title row, so a column with a title but no quantities is dropped.
            for (int r = 1; r < nl && !algo; ++r)
                algo = !branca(g[r][c]);
            if (algo)
                ficam << c;
        }
        cols = ficam;
        QVector<int> linhasQueFicam;
        // Must follow the column pass, because only the columns kept there count. The title row
        // stays when one of those columns has a title; a row with nothing but its own title goes.
        for (int r : std::as_const(rows)) {
            bool algo = false;
            for (int c : std::as_const(cols))
                algo = algo || (c >= 1 && !branca(g[r][c]));
            if (algo)
                linhasQueFicam << r;
        }
        rows = linhasQueFicam;
    }

    QVector<QVector<int>> blocos;
    if (opcoes.colunasPorBloco > 0 && cols.size() > opcoes.colunasPorBloco) {
        const bool comTitulo = cols.first() == 0;
        const QVector<int> dados = comTitulo ? cols.mid(1) : cols;
        // The title column uses one place of each block. A limit of 15 leaves 14 for data, so 19
        // data columns become blocks of 14 and 5, each with the titles again. The minimum of 1
        // keeps the loop advancing when the limit is 1.
        const int porBloco = std::max(1, opcoes.colunasPorBloco - (comTitulo ? 1 : 0));
        for (int i = 0; i < dados.size(); i += porBloco) {
            QVector<int> b;
            if (comTitulo)
                b << 0;
            b += dados.mid(i, porBloco);
            blocos << b;
        }
    } else {
        blocos << cols;
    }

    QStringList saida;
    for (const QVector<int> &bloco : std::as_const(blocos)) {
        // Each cell takes 10 characters plus "|", which the 11 dashes match; three columns make a
        // line of 35 characters with the two-character prefix.
        const QString regua = QStringLiteral("#-") + QStringLiteral("-----------").repeated(bloco.size());
        QStringList tabela;
        for (int r : std::as_const(rows)) {
            // Tested again for each block, since a row may have quantities only in the columns of
            // another block.
            bool algo = false;
            for (int c : bloco)
                algo = algo || (c >= 1 && !branca(g[r][c]));
            if (!algo)
                continue;
            QString linha = QStringLiteral("#|");
            for (int c : bloco)
                linha += Centraliza10(g[r][c]) + QLatin1Char('|');
            tabela << regua << linha;
        }
        if (!tabela.isEmpty())
            saida << tabela << regua;
    }
    return saida;
}

// --- The A4 page -------------------------------------------------------------------

TitulosProdutoFn TitulosDoBanco(db::Connection &c)
{
    // The returned function holds the connection by reference, so c must outlive it. Both lists
    // are cleared before the read, which is how a missing product yields empty lists with a true
    // result.
    return [&c](const QString &codigo, QString *colunas, QString *linhas, QString *erro) {
        colunas->clear();
        linhas->clear();
        QString e;
        const std::optional<ProdutoLido> p = ProdutoPorCodigo(c, AparaTexto(codigo), &e);
        if (!e.isEmpty()) {
            if (erro)
                *erro = e;
            return false;
        }
        if (p) {
            *colunas = p->gradecol;
            *linhas = p->graderow;
        }
        return true;
    };
}

// Each row uses two letters: row 0 prints A and B, row 1 C and D. The second letter stays reserved
// when valor1 is 0, so the letters of later rows do not shift.
QString LinhaParcela(const ParcelaImpressa &p, int r)
{
    QString s = QStringLiteral("Par:") + QChar(char16_t(65 + 2 * r)) + QLatin1Char('-') + regional::dateToStr(p.data) +
                QStringLiteral(" R$ ") + regional::formatFloat(QStringLiteral("0.00"), p.valor);
    if (p.valor1 > 0)
        s += QStringLiteral("| Par:") + QChar(char16_t(66 + 2 * r)) + QLatin1Char('-') + regional::dateToStr(p.data1) +
             QStringLiteral(" R$ ") + regional::formatFloat(QStringLiteral("0.00"), p.valor1);
    return s;
}

QString NomeVendedorImpresso(const QString &vendedor)
{
    // The list shows the code, "-" and the name; codes of any length.
    const int traco = int(vendedor.indexOf(u'-'));
    // Without a dash indexOf gives -1 and the text is taken from its start. The cut comes before
    // the trim, so a blank after the dash counts towards the 20 characters.
    return AparaTexto(vendedor.mid(traco + 1, 20));
}

bool ComponhaPaginaPedido(const OrcamentoImpresso &o, const TitulosProdutoFn &titulos, PaginaPedido *pagina,
                          QString *erro, int larguraQuantidade, int colunasPorBloco)
{
    // Built in a local and copied out at the end, so a failed title read leaves the caller's page
    // as it was.
    PaginaPedido p;
    const QString separador = QStringLiteral(" -").repeated(51);
    for (const ItemImpresso &i : o.itens) {
        const double total = i.quantidade * i.valor;
        // The name part is 52 columns wide. With the default quantity width of 8, price, quantity
        // and total add 28 and reach 80.
        QString linha = AjustaTexto(AparaTexto(i.codigo + QLatin1Char(' ') + i.nome).left(46), 47) + QString(5, u' ');
        if (o.producao)
            linha += QString(10, u' ') + FormataValor(QStringLiteral("####0.##"), larguraQuantidade, i.quantidade);
        else
            linha += FormataValor(QStringLiteral("####0.00"), 9, i.valor) + QLatin1Char(' ') +
                     FormataValor(QStringLiteral("####0.##"), larguraQuantidade, i.quantidade) + QLatin1Char(' ') +
                     FormataValor(QStringLiteral("####0.00"), 9, total);
        p.linhas << linha;
        if (!AparaTexto(i.grade).isEmpty()) {
            QString colunas, linhas, e;
            if (!titulos(i.codigo, &colunas, &linhas, &e)) {
                if (erro)
                    *erro = e;
                return false;
            }
            OpcoesTabelaGrade opcoes;
            opcoes.colunasPorBloco = colunasPorBloco;
            p.linhas << TabelaGrade(i.grade, colunas, linhas, opcoes);
        }
        p.linhas << separador;
        // Both totals accumulate on a production order too, although its lines show no prices.
        p.quantidade += i.quantidade;
        p.soma += total;
    }
    for (int r = 0; r < o.parcelas.size(); ++r)
        p.parcelas << LinhaParcela(o.parcelas.at(r), r);
    *pagina = p;
    return true;
}

bool LeClienteImpressao(db::Connection &c, const QString &codigo, ClienteImpresso *cliente, QString *erro)
{
    ClienteImpresso r;
    // The fallback values are set first and replaced only when a customer is found, so a code that
    // is no number and an unknown code end the same way.
    r.codigo = QStringLiteral("1");
    r.nome = QStringLiteral("Consumidor");
    bool ok = false;
    const int n = regional::toInt(AparaTexto(codigo), &ok);
    if (ok) {
        QString e;
        // The number is turned back into text for the search, so "007" looks for "7".
        const std::optional<ClienteLido> lido = ClientePorCodigo(c, QString::number(n), &e);
        if (!e.isEmpty()) {
            if (erro)
                *erro = e;
            return false;
        }
        if (lido) {
            r.encontrado = true;
            r.codigo = QString::number(lido->codigo);
            r.nome = lido->nome;
            r.endereco = lido->endereco;
            r.bairro = lido->bairro;
            r.cidade = lido->cidade;
            r.estado = lido->estado;
            r.cep = lido->cep;
            r.cnpj = lido->cnpj;
            r.estadual = lido->estadual;
            r.fone = lido->fone;
            r.email = lido->email;
        }
    }
    *cliente = r;
    return true;
}

// --- Report forms of "#" lines ------------------------------------------------------

void LigaLinhasImpressas(report::Relatorio &rel, db::DataSet &linhas)
{
    // The callback keeps references to the report and the data set, so both must still exist when
    // the report prints.
    rel.antesDeImprimir(QStringLiteral("detalhe"), [&rel, &linhas] {
        const QString t = linhas.FieldByName(QStringLiteral("TEXTO")).AsString();
        const bool grade = t.startsWith(u'#');
        // Both elements are set for every line; otherwise the one not used would keep the text of
        // an earlier line.
        rel.setTexto(QStringLiteral("Linha"), grade ? QString() : AparaTexto(t));
        rel.setTexto(QStringLiteral("LinhaGrade"), grade ? QStringLiteral("  ") + AparaTexto(t.mid(1)) : QString());
        rel.setAlturaBanda(QStringLiteral("detalhe"), grade ? 7 : 13);
        return true;
    });
}
