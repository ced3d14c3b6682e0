/*
 * Builds the rows of several kinds of product label, puts them in memory tables for the report,
 * and finds the report models to print them with. The Monta functions normalize the codes, read
 * through leProduto for one product or percorre for a range, and cut each text to the length its
 * label takes. They hand back plain rows, which the matching Preenche function copies into a
 * table. The print adjustments live apart, as nine lines of a text file that LeAjuste reads as
 * numbers and TextosAjuste as raw text.
 */
#include "products/etiquetas/Etiquetas.h"

#include "core/nucleo/Dinheiro.h"
#include "core/nucleo/Entidades.h"
#include "core/nucleo/Produto.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "platform/db/Connection.h"
#include "platform/db/Leitura.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "platform/files/LinesFile.h"
#include "platform/files/Paths.h"
#include "platform/regional/Regional.h"
#include "platform/regional/ValorDigitado.h"
#include "platform/report/Relatorio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace etiquetas {

const QString kProdutoNaoLocalizado = QStringLiteral("        Produto Nao Localizado          ");

namespace {

// A product row as percorre hands it out; the id serves to order rows that share a code.
struct Produto {
    int id = 0;
    QString codigo;
    QString nome;
    double valor = 0;
};

// The four ints are column positions, found once before the loop, not values.
Produto produtoDe(const db::Leitura &l, int id, int codigo, int nome, int valor)
{
    return Produto{int(l.Inteiro(id)), l.Texto(codigo), l.Texto(nome), l.Numero(valor)};
}

// Every product from inicio to fim, in (code, ID) order, handed one at a
// time: one read along the code, nothing held but the rows of the code at
// hand, which go out in ID order.
template <typename Fn>
bool percorre(db::Connection &c, const QString &inicio, const QString &fim, Fn &&fn, QString *erro, bool semFim = false)
{
    QVariantList valores;
    db::Leitura l(c);
    // With semFim set the range is open at the top and fim is ignored.
    if (!l.Abre(SqlProdutosFaixa(inicio, fim, semFim, &valores), valores, erro))
        return false;
    const int id = l.Indice(QStringLiteral("ID")), codigo = l.Indice(QStringLiteral("CODIGO")),
              nome = l.Indice(QStringLiteral("NOME")), valor = l.Indice(QStringLiteral("VALOR"));
    QVector<Produto> doCodigo; // the rows of one code
    // The statement orders by code alone, so the rows of one code are gathered and sorted here.
    // Rows A/7, A/3 and B/5 go out as A/3, A/7, B/5: the arrival of B releases both A rows.
    const auto entrega = [&] {
        if (doCodigo.size() > 1)
            std::sort(doCodigo.begin(), doCodigo.end(), [](const Produto &a, const Produto &b) { return a.id < b.id; });
        for (Produto &p : doCodigo)
            fn(std::move(p));
        doCodigo.clear();
    };
    while (l.Proxima()) {
        Produto p = produtoDe(l, id, codigo, nome, valor);
        if (!doCodigo.isEmpty() && doCodigo.constFirst().codigo != p.codigo)
            entrega();
        doCodigo << std::move(p);
    }
    // By now fn may already have received part of the range, so a caller that gets false must drop
    // what it collected.
    if (!l.Erro().isEmpty()) {
        if (erro)
            *erro = l.Erro();
        return false;
    }
    // The last code has no following row to release it.
    entrega();
    return true;
}

// False means the read failed. A code that no product has returns true with saida empty, and the
// callers turn that into their own message.
bool leProduto(db::Connection &c, const QString &codigo, std::optional<EtiquetaProduto> *saida, QString *erro)
{
    saida->reset();
    QString e;
    // The error goes to a local string first, so a failure is noticed even when the caller passes
    // no erro.
    const std::optional<ProdutoLido> lido = ProdutoPorCodigo(c, codigo, &e);
    if (!e.isEmpty()) {
        if (erro)
            *erro = e;
        return false;
    }
    if (!lido)
        return true;
    EtiquetaProduto p;
    p.codigo = lido->codigo;
    p.nome = lido->nome;
    // Prices missing in the database become 0.
    p.valor = lido->valor.value_or(0);
    p.valor1 = lido->valor1.value_or(0);
    p.referencia = lido->referencia;
    *saida = p;
    return true;
}

QString corta(const QString &t, int n)
{
    return t.left(n);
}

// `n` rows equal to `linha` added at the end of `linhas`, the last one
// `linha` itself.
void repete(QVector<LinhaEtiqueta> &linhas, int n, LinhaEtiqueta &&linha)
{
    // Zero or negative copies add nothing, and linha is then not moved from.
    if (n <= 0)
        return;
    for (int i = 1; i < n; ++i)
        linhas.append(linha);
    linhas.append(std::move(linha));
}

} // namespace

QString Preco(double valor)
{
    // A label per product: made straight from the cents, as the mask "0.00"
    // prints them.
    return FormataCentavos(Centavos::De(valor).valor(), 0);
}

QString TextoValor(const QString &codigo, double valor, bool semPreco)
{
    // Code "123" gives just "123" when prices are hidden, otherwise "123 R$ " followed by the
    // price.
    return semPreco ? codigo : codigo + QStringLiteral(" R$ ") + Preco(valor);
}

bool QuantidadeEtiquetas(const QString &rotulo, const QString &texto, int *quantidade, QString *erro)
{
    const QString t = texto.trimmed();
    // An empty field means one label, while a typed "0" means none.
    if (t.isEmpty()) {
        *quantidade = 1;
        return true;
    }
    // At most four characters are let through, so the conversion below cannot overflow.
    bool digitos = t.size() <= 4;
    // Comparing with '0' to '9' refuses signs, separators and the digits of other scripts: "-1"
    // and "1,5" are both rejected.
    for (const QChar c : t)
        digitos = digitos && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (!digitos) {
        if (erro)
            *erro = rotulo.trimmed() + QStringLiteral(": digite um numero de 0 a %1").arg(kMaximoEtiquetas);
        return false;
    }
    *quantidade = t.toInt();
    return true;
}

namespace {

// Returns true when the quantity must be refused. The erro pointer is written without a test, so
// it must not be null.
bool quantidadeForaDoLimite(int quantidade, QString *erro)
{
    if (quantidade >= 0 && quantidade <= kMaximoEtiquetas)
        return false;
    *erro = QStringLiteral("Quantidade de etiquetas de 0 a %1").arg(kMaximoEtiquetas);
    return true;
}

} // namespace

QString SqlProdutosFaixa(const QString &inicio, const QString &fim, bool semFim, QVariantList *valores)
{
    *valores << inicio;
    // The open range has a single question mark, so fim must not be bound. The values are
    // appended, and the list has to arrive empty.
    if (semFim)
        return QStringLiteral("select id,codigo,nome,valor from produtos where codigo >= ? order by codigo");
    *valores << fim;
    return QStringLiteral("select id,codigo,nome,valor from produtos where codigo >= ? and codigo <= ? order by codigo");
}

QString LegendaLinha(int linha)
{
    // The row counts from 0 but is shown from 1, with two digits: 0 gives "Cod Linha 01" and 11
    // gives "Cod Linha 12".
    return QStringLiteral("Cod Linha %1").arg(linha + 1, 2, 10, QLatin1Char('0'));
}

Resultado MontaFolha(db::Connection &c, const QStringList &codigos, bool semPreco)
{
    Resultado r;
    for (int i = 0; i < codigos.size(); ++i) {
        const QString codigo = NormalizaCodigo(codigos.at(i));
        // Blank rows are skipped, but i still counts them, so linhaErro points at the row as it
        // stands in the list received.
        if (codigo.isEmpty())
            continue;
        std::optional<EtiquetaProduto> p;
        // The sheet is all or nothing: one failed read or one unknown code discards the rows
        // already built.
        if (!leProduto(c, codigo, &p, &r.erro)) {
            r.linhas.clear();
            return r;
        }
        if (!p) {
            r.linhas.clear();
            r.linhaErro = i;
            r.erro = kProdutoNaoLocalizado + QLatin1Char('\n') + LegendaLinha(i) + QStringLiteral(": ") + codigo;
            return r;
        }
        // The 30 characters of the third text cover code and price together, so a long code can
        // push the price out.
        r.linhas << LinhaEtiqueta{corta(p->codigo, 16), corta(p->nome, 30), corta(TextoValor(p->codigo, p->valor, semPreco), 30), {}};
    }
    return r;
}

int LinhasPorProduto(const QString &opcao)
{
    // Only the first two characters of the option count; anything but "01", an empty text
    // included, gives 25.
    return opcao.left(2) == QLatin1String("01") ? 1 : 25;
}

void FaixaInicial(db::Connection &c, QString *inicio, QString *fim, QString *erro)
{
    inicio->clear();
    fim->clear();
    db::Query q(&c);
    // Both ends stay empty when the read fails or there is no product. The top end is the highest
    // code, found by reading in descending order.
    if (!q.Abre(QStringLiteral("select first 1 codigo,nome,valor from produtos order by codigo desc "), {}, erro) || q.IsEmpty())
        return;
    *inicio = QStringLiteral("1");
    *fim = q.FieldByName(QStringLiteral("CODIGO")).AsString();
}

Resultado MontaFaixa(db::Connection &c, const QString &inicio, const QString &fim, int porProduto, bool semPreco)
{
    Resultado r;
    const QString ini = NormalizaCodigo(inicio), ate = NormalizaCodigo(fim);
    // The ends are compared after normalizing; a reversed range gives no rows and no error.
    if (ini > ate)
        return r;
    // The range's products first, then their rows, in a vector made once to
    // its size: no row copied again as it grows.
    QVector<Produto> produtos;
    // On failure the products gathered so far are dropped with this local list, and the result has
    // no rows.
    if (!percorre(c, ini, ate, [&](Produto &&p) { produtos << std::move(p); }, &r.erro))
        return r;
    // 40 products at 25 rows each reserve 1000 places. The max keeps a negative count from making
    // the size negative.
    r.linhas.reserve(produtos.size() * std::max(porProduto, 0));
    for (const Produto &p : std::as_const(produtos))
        repete(r.linhas, porProduto,
               LinhaEtiqueta{corta(p.codigo, 16), corta(p.nome, 30), corta(TextoValor(p.codigo, p.valor, semPreco), 30), {}});
    return r;
}

Resultado MontaGondola(db::Connection &c, const QString &codigo, const QString &grupo, int copias)
{
    // Chooses the products in one of three ways: a code wins over the group, group 0 takes every
    // product, and another number takes the products of that classe.
    Resultado r;
    if (quantidadeForaDoLimite(copias, &r.erro))
        return r;
    const QString cod = NormalizaCodigo(codigo);
    // The price text goes to both valor and rsvalor, already with its "R$".
    auto junta = [&](const QString &cd, const QString &nome, double valor) {
        const QString v = corta(QStringLiteral(" R$ ") + Preco(valor), 15);
        repete(r.linhas, copias, LinhaEtiqueta{corta(cd, 16), corta(nome, 60), v, v});
    };
    if (!cod.isEmpty()) {
        // The product the code names; a code no product has prints nothing.
        if (const std::optional<ProdutoLido> p = ProdutoPorCodigo(c, cod, &r.erro))
            junta(p->codigo, p->nome, p->valor.value_or(0));
        return r;
    }
    // The group comes as number and description: from "00012 - X" only "00012" is kept and read as
    // 12.
    const QString g = grupo.left(5).trimmed();
    bool ok = false;
    const int n = regional::toInt(g, &ok);
    if (ok && n == 0) {
        // "00000 - Todos": every product, a page at a time.
        percorre(
            c, QString(), QString(), [&](const Produto &p) { junta(p.codigo, p.nome, p.valor); }, &r.erro, true);
        // The rows went straight into the result while reading, so a read that broke off midway
        // must not leave a partial set.
        if (!r.ok())
            r.linhas.clear();
        return r;
    }
    // A group that does not start with a number gives no rows, and no error either.
    if (!ok)
        return r;
    db::Leitura l(c);
    if (!l.Abre(QStringLiteral("select codigo,nome,valor from produtos where (classe = ?) order by codigo, id"), {n},
                &r.erro))
        return r;
    while (l.Proxima())
        junta(l.Texto(0), l.Texto(1), l.Numero(2));
    // As with the full list, a failure midway empties the result.
    if (!l.Erro().isEmpty()) {
        r.linhas.clear();
        r.erro = l.Erro();
    }
    return r;
}

QString ModeloGondola(const QString &codigo)
{
    // Only a trimmed code of exactly 13 characters picks the first model; 12, 14 or none get the
    // other.
    return codigo.trimmed().size() == 13 ? QStringLiteral("etiqargox3.fr3") : QStringLiteral("etiqargox3-3.fr3");
}

ResultadoProduto MontaProduto(db::Connection &c, const QString &codigo, int quantidade, bool mini)
{
    ResultadoProduto r;
    if (quantidadeForaDoLimite(quantidade, &r.erro))
        return r;
    const QString cod = NormalizaCodigo(codigo);
    if (!leProduto(c, cod, &r.produto, &r.erro))
        return r;
    // An unknown code is an error here, unlike in MontaGondola, which just returns no rows.
    if (!r.produto) {
        r.erro = kProdutoNaoLocalizado + QLatin1Char('\n') + QStringLiteral("Codigo: ") + cod;
        return r;
    }
    // The cuts are made on a copy, so r.produto keeps the full texts for the caller.
    EtiquetaProduto p = *r.produto;
    // For the mini label the stored code is normalized first and cut afterwards; the other order
    // could give a different text.
    p.codigo = corta(mini ? NormalizaCodigo(p.codigo) : p.codigo, 14);
    p.nome = corta(p.nome, 40);
    p.referencia = corta(p.referencia, 16);
    for (int k = 0; k < quantidade; ++k)
        r.linhas << p;
    return r;
}

QVector<LinhaSimples> EmpacotaSimples(const QVector<EtiquetaProduto> &produtos)
{
    QVector<LinhaSimples> r;
    // The inner loop advances i, five places at a time. An empty list never enters, so the index
    // below cannot become -1.
    for (int i = 0; i < produtos.size();) {
        LinhaSimples l;
        for (int n = 0; n < 5; ++n) {
            // A last row that is not full repeats the last product: seven products give 1 to 5,
            // then 6, 7, 7, 7, 7.
            const EtiquetaProduto &p = produtos.at(std::min<int>(i, int(produtos.size()) - 1));
            l.cod[n] = corta(p.codigo, 14);
            l.nom[n] = corta(p.nome, 25);
            l.cus[n] = corta(regional::floatToStr(p.valor), 15);
            ++i;
        }
        r << l;
    }
    return r;
}

bool MontaSimples(db::Connection &c, const QString &inicio, const QString &fim, QVector<LinhaSimples> *linhas, QString *erro)
{
    QVector<EtiquetaProduto> produtos;
    const QString ini = NormalizaCodigo(inicio), ate = NormalizaCodigo(fim);
    linhas->clear();
    // A reversed range counts as success with no rows; false is kept for failed reads.
    if (ini > ate)
        return true;
    QString e;
    if (!percorre(
            c, ini, ate,
            [&](const Produto &p) {
                // Only code, name and price are copied, as EmpacotaSimples uses nothing else.
                EtiquetaProduto x;
                x.codigo = p.codigo;
                x.nome = p.nome;
                x.valor = p.valor;
                produtos << x;
            },
            &e)) {
        if (erro)
            *erro = e;
        return false;
    }
    *linhas = EmpacotaSimples(produtos);
    return true;
}

void FaixaSimples(db::Connection &c, QString *inicio, QString *fim, QString *erro)
{
    inicio->clear();
    fim->clear();
    db::Query q(&c);
    // Unlike FaixaInicial, the start is the lowest code that exists, not a fixed "1".
    if (q.Abre(QStringLiteral("select first 1 codigo from produtos order by codigo"), {}, erro) && !q.IsEmpty())
        *inicio = q.FieldByName(QStringLiteral("CODIGO")).AsString();
    db::Query u(&c);
    if (u.Abre(QStringLiteral("select first 1 codigo from produtos order by codigo desc"), {}, erro) && !u.IsEmpty())
        *fim = u.FieldByName(QStringLiteral("CODIGO")).AsString();
}

QString PrecoSimples(const QString &cus)
{
    bool ok = false;
    const double v = quantia::Numero(cus.trimmed(), &ok);
    // Text that is not a number prints as zero, and spaces left by the formatting are removed so
    // the figure sits right after "R$ ".
    return QStringLiteral("R$ ") + regional::formatFloat(u"#0.00", ok ? v : 0).remove(QLatin1Char(' '));
}

QString CaminhoAjuste()
{
    return QStringLiteral("C:\\kestrum\\tamsa\\etiqueta2.INI");
}

QStringList TextosPadraoAjuste()
{
    QStringList r;
    // The defaults come from a fresh Ajuste, so they are kept in one place. TextosAjuste writes
    // positions 0 to 8 of this list, so linha must have at least nine entries.
    for (int v : Ajuste().linha)
        r << QString::number(v);
    return r;
}

Ajuste LeAjuste()
{
    Ajuste a;
    const files::LinesFile f = files::LinesFile::open(CaminhoAjuste());
    if (!f.exists())
        return a;
    // Positions 6 and 7 are not read: they keep their defaults here whatever the file holds,
    // though TextosAjuste returns their text.
    for (int i : {0, 1, 2, 3, 4, 5, 8}) {
        bool ok = false;
        const int v = regional::toInt(f.line(i).trimmed(), &ok);
        // A line that is not a whole number leaves the default of that position.
        if (ok)
            a.linha[i] = v;
    }
    return a;
}

QStringList TextosAjuste()
{
    QStringList r = TextosPadraoAjuste();
    const files::LinesFile f = files::LinesFile::open(CaminhoAjuste());
    if (!f.exists())
        return r;
    // A file with fewer than nine lines leaves the defaults in the remaining positions; lines
    // beyond the ninth are ignored.
    for (int i = 0; i < 9 && i < f.count(); ++i)
        r[i] = f.line(i);
    return r;
}

bool GravaAjuste(const QStringList &textos, QString *erro)
{
    files::LinesFile f = files::LinesFile::open(CaminhoAjuste());
    QStringList linhas;
    // A missing text is written as an empty line, so the file gets nine lines and each keeps its
    // position. The texts are not checked as numbers here; LeAjuste does that when reading.
    for (int i = 0; i < 9; ++i)
        linhas << textos.value(i).trimmed();
    f.setLines(linhas);
    return f.save(erro);
}

void PreencheTabela(db::MemTable &t, const QVector<LinhaEtiqueta> &linhas, bool comRsValor)
{
    // The structure is rebuilt on each fill, because the RSVALOR column may or may not exist.
    // Fields are added while the table is closed.
    t.Close();
    t.clearFields();
    t.addField(QStringLiteral("codigo"), QMetaType::QString);
    t.addField(QStringLiteral("Nome"), QMetaType::QString);
    t.addField(QStringLiteral("VALOR"), QMetaType::QString);
    if (comRsValor)
        t.addField(QStringLiteral("RSVALOR"), QMetaType::QString);
    t.Open();
    for (const LinhaEtiqueta &l : linhas) {
        t.Append();
        t.FieldByName(QStringLiteral("codigo")).setAsString(l.codigo);
        t.FieldByName(QStringLiteral("Nome")).setAsString(l.nome);
        t.FieldByName(QStringLiteral("VALOR")).setAsString(l.valor);
        // The column exists only under this same flag, so the two tests must stay alike.
        if (comRsValor)
            t.FieldByName(QStringLiteral("RSVALOR")).setAsString(l.rsvalor);
        t.Post();
    }
    t.First();
}

void PreencheEtiqueta(db::MemTable &t, const QVector<EtiquetaProduto> &linhas)
{
    t.Close();
    t.clearFields();
    // Prices go in as numbers here, not as ready text as in PreencheTabela.
    t.addField(QStringLiteral("Valor"), QMetaType::Double);
    t.addField(QStringLiteral("Codigo"), QMetaType::QString);
    t.addField(QStringLiteral("Nome"), QMetaType::QString);
    t.addField(QStringLiteral("Valor1"), QMetaType::Double);
    t.addField(QStringLiteral("referencia"), QMetaType::QString);
    t.Open();
    for (const EtiquetaProduto &p : linhas) {
        t.Append();
        t.FieldByName(QStringLiteral("Valor")).setAsFloat(p.valor);
        t.FieldByName(QStringLiteral("Codigo")).setAsString(p.codigo);
        t.FieldByName(QStringLiteral("Nome")).setAsString(p.nome);
        t.FieldByName(QStringLiteral("Valor1")).setAsFloat(p.valor1);
        t.FieldByName(QStringLiteral("referencia")).setAsString(p.referencia);
        t.Post();
    }
    t.First();
}

void PreencheEtiqueta2(db::MemTable &t, const QVector<EtiquetaProduto> &linhas)
{
    t.Close();
    t.clearFields();
    // This layout has numbered sets of columns. The loop below fills the code twice, in Codigo and
    // Codigo1, and leaves Codigo2, Nome1, Nome2, Valor2 and observacao unset.
    for (const char *n : {"Valor1", "Valor", "Valor2"})
        t.addField(QString::fromLatin1(n), QMetaType::Double);
    for (const char *n : {"Codigo1", "Nome1", "Codigo", "Nome", "Codigo2", "Nome2", "referencia", "observacao"})
        t.addField(QString::fromLatin1(n), QMetaType::QString);
    t.Open();
    for (const EtiquetaProduto &p : linhas) {
        t.Append();
        t.FieldByName(QStringLiteral("Nome")).setAsString(corta(p.nome, 30));
        t.FieldByName(QStringLiteral("Valor")).setAsFloat(p.valor);
        t.FieldByName(QStringLiteral("Valor1")).setAsFloat(p.valor1);
        t.FieldByName(QStringLiteral("Codigo1")).setAsString(p.codigo);
        t.FieldByName(QStringLiteral("Codigo")).setAsString(p.codigo);
        t.FieldByName(QStringLiteral("referencia")).setAsString(p.referencia);
        t.Post();
    }
    t.First();
}

void PreencheSimples(db::MemTable &t, const QVector<LinhaSimples> &linhas)
{
    // The same lists create the fields and find them again, so a name changed here changes in both
    // places.
    static const char *cod[] = {"Cod1", "cod2", "cod3", "cod4", "Cod5"};
    static const char *nom[] = {"nom1", "nom2", "nom3", "nom4", "Nom5"};
    static const char *cus[] = {"Cus1", "cus2", "cus3", "cus4", "Cus5"};
    t.Close();
    t.clearFields();
    // Each row holds five labels side by side, with three columns for each.
    for (int n = 0; n < 5; ++n) {
        t.addField(QString::fromLatin1(cod[n]), QMetaType::QString);
        t.addField(QString::fromLatin1(nom[n]), QMetaType::QString);
        t.addField(QString::fromLatin1(cus[n]), QMetaType::QString);
    }
    t.Open();
    for (const LinhaSimples &l : linhas) {
        t.Append();
        for (int n = 0; n < 5; ++n) {
            t.FieldByName(QString::fromLatin1(cod[n])).setAsString(l.cod[n]);
            t.FieldByName(QString::fromLatin1(nom[n])).setAsString(l.nom[n]);
            t.FieldByName(QString::fromLatin1(cus[n])).setAsString(l.cus[n]);
        }
        t.Post();
    }
    t.First();
}

QStringList NomesModelos()
{
    return {QStringLiteral("etiqsimpbarra.fr3"), QStringLiteral("etiqsimples.fr3"),  QStringLiteral("etiqargox1.fr3"),
            QStringLiteral("etiqargox3.fr3"),    QStringLiteral("etiqargox3-3.fr3"), QStringLiteral("etiqMiniEpson.fr3"),
            QStringLiteral("CurvaABC.fr3")};
}

QString CaminhoModelo(const QString &nome)
{
    // The name as written, then as the program folder keeps its files (lower case).
    const QString exato = files::programFolder() + QLatin1Char('/') + nome;
    if (QFileInfo::exists(exato))
        return exato;
    const QString minusculo = files::programFile(nome);
    if (QFileInfo::exists(minusculo))
        return minusculo;
    // The last resort is the copy built into the program as a Qt resource. Its existence is not
    // tested here, so an unknown name only fails when CarregaModelo loads it.
    return QStringLiteral(":/etiquetas/") + nome;
}

void InstalaModelo(const QString &nome)
{
    const QString embutido = QStringLiteral(":/etiquetas/") + nome;
    // A path starting with ":" means no file was found on disk. A model already in the program
    // folder is therefore never overwritten.
    if (!CaminhoModelo(nome).startsWith(QLatin1Char(':')) || !QFile::exists(embutido))
        return;
    const QString destino = files::programFolder() + QLatin1Char('/') + nome;
    if (!files::ensureParentFolder(destino))
        return;
    // Qt gives files copied out of resources read-only permissions, so the owner's write
    // permission is set to let the model be edited. If the copy fails nothing is reported, and
    // CaminhoModelo goes on giving the built-in one.
    if (QFile::copy(embutido, destino))
        QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

bool CarregaModelo(report::Relatorio &rel, const QString &nome, QString *erro)
{
    if (rel.carrega(CaminhoModelo(nome)))
        return true;
    if (erro)
        *erro = rel.erro();
    return false;
}

} // namespace etiquetas
