#include "products/analises/AnalisesVendas.h"

#include "core/nucleo/Entidades.h"
#include "core/nucleo/OrdemNomes.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Leitura.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "platform/regional/Regional.h"
#include "products/relestoque/RelatoriosEstoque.h"
#include "products/relestoque/SomasRazao.h"

#include <QSet>

#include <algorithm>

namespace {

// Codes per statement when products or kits are read by a list of codes.
constexpr int kLote = 200;

QString marcas(int n)
{
    return QStringList(n, QStringLiteral("?")).join(QLatin1Char(','));
}

// A read that stopped on an error says so.
bool terminou(const db::Leitura &l, QString *erro)
{
    if (l.Erro().isEmpty())
        return true;
    if (erro)
        *erro = l.Erro();
    return false;
}

bool inteiro(const QString &texto, int *valor)
{
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    if (ok && valor)
        *valor = v;
    return ok;
}

} // namespace

QString ChaveCodigo(const QString &codigo)
{
    int n = int(codigo.size());
    while (n > 0 && codigo.at(n - 1) == QLatin1Char(' '))
        --n;
    return codigo.left(n);
}

std::optional<QString> CodigoDoKit(const QString &codigoRazao)
{
    const QString t = codigoRazao.trimmed();
    if (!t.startsWith(QLatin1Char('/')))
        return std::nullopt;
    return t.mid(1, 14).trimmed();
}

static QString NomePrimeiroProduto(const QString &codigo)
{
    return QStringLiteral("select p.NOME from PRODUTOS p where p.CODIGO = %1 and not exists "
                          "(select 1 from PRODUTOS p2 where p2.CODIGO = p.CODIGO and p2.ID + 0 < p.ID)")
        .arg(codigo);
}

bool LeProdutosAnalise(db::Connection &c, const QStringList &codigos, QHash<QString, ProdutoAnalise> *produtos,
                       QString *erro)
{
    QStringList faltam;
    QSet<QString> vistos;
    for (const QString &codigo : codigos) {
        const QString k = ChaveCodigo(codigo);
        if (!k.isEmpty() && !produtos->contains(k) && !vistos.contains(k)) {
            vistos.insert(k);
            faltam << k;
        }
    }
    QHash<QString, ProdutoAnalise> lidos;
    for (int i = 0; i < faltam.size(); i += kLote) {
        const QStringList lote = faltam.mid(i, kLote);
        QVariantList valores;
        for (const QString &k : lote)
            valores << k;
        db::Query q(&c);
        if (!q.Abre(QStringLiteral("select CODIGO, NOME, UNIDADE, CLASSE, CUSTO from PRODUTOS where CODIGO in (%1) "
                                   "order by ID")
                        .arg(marcas(int(lote.size()))),
                    valores, erro))
            return false;
        for (q.First(); !q.Eof(); q.Next()) {
            const QString k = ChaveCodigo(q.FieldByName(QStringLiteral("CODIGO")).AsString());
            if (lidos.contains(k))
                continue;
            ProdutoAnalise p;
            p.nome = q.FieldByName(QStringLiteral("NOME")).AsString();
            p.unidade = q.FieldByName(QStringLiteral("UNIDADE")).AsString();
            p.classe = q.FieldByName(QStringLiteral("CLASSE")).AsInteger();
            p.custo = q.FieldByName(QStringLiteral("CUSTO")).AsFloat();
            lidos.insert(k, p);
        }
    }
    produtos->insert(lidos);
    return true;
}

bool LeNomesKits(db::Connection &c, const QStringList &kits, QHash<QString, QString> *nomes, QString *erro)
{
    QStringList faltam;
    QSet<QString> vistos;
    for (const QString &k : kits)
        if (!k.isEmpty() && !nomes->contains(k) && !vistos.contains(k)) {
            vistos.insert(k);
            faltam << k;
        }
    for (int i = 0; i < faltam.size(); i += kLote) {
        const QStringList lote = faltam.mid(i, kLote);
        QVariantList valores;
        for (const QString &k : lote)
            valores << k;
        db::Query q(&c);
        if (!q.Abre(QStringLiteral("select CODIGO, NOME from KITMASTER where CODIGO in (%1) order by ID")
                        .arg(marcas(int(lote.size()))),
                    valores, erro))
            return false;
        for (q.First(); !q.Eof(); q.Next()) {
            const QString k = q.FieldByName(QStringLiteral("CODIGO")).AsString().trimmed();
            if (!nomes->contains(k))
                nomes->insert(k, q.FieldByName(QStringLiteral("NOME")).AsString().trimmed());
        }
    }
    return true;
}

// --- Best sellers ------------------------------------------------------------------------

QString SqlMaisVendidos(const QDate &de, const QDate &ate, bool impresso, QVariantList *valores)
{
    // One row per code with the earliest date and the name of the code's
    // first product; the printed report leaves the zero rows out. Each row
    // is a receipt's line: its amount is rounded to the cent as the receipt
    // charged it before the code's rows are added up.
    const QString zeros = impresso ? QStringLiteral(" and e.SAIDA <> 0 and e.NFISCAL <> 0") : QString();
    *valores << de << ate;
    return QStringLiteral("select e.CODIGO, min(e.DATA) as DATA, sum(e.SAIDA) as QUAN, "
                          "sum(%3) as TOTAL, (%2) as NOME from ESTFIC e "
                          "where e.DATA between ? and ? and e.SAIDA is not null and e.NFISCAL is not null "
                          "and trim(e.CODIGO) <> ''%1 group by e.CODIGO "
                          "order by 3 desc, 1")
        .arg(zeros, NomePrimeiroProduto(QStringLiteral("e.CODIGO")), CentavosSql(QStringLiteral("e.SAIDA * e.VALOR")));
}

bool MaisVendidos(db::Connection &c, const QDate &de, const QDate &ate, bool impresso, QVector<MaisVendido> *linhas,
                  QString *erro)
{
    linhas->clear();
    QVariantList valores;
    const QString sql = SqlMaisVendidos(de, ate, impresso, &valores);
    db::Leitura q(c);
    if (!q.Abre(sql, valores, erro))
        return false;
    const int codigo = q.Indice(QStringLiteral("CODIGO")), data = q.Indice(QStringLiteral("DATA")),
              quan = q.Indice(QStringLiteral("QUAN")), total = q.Indice(QStringLiteral("TOTAL")),
              nome = q.Indice(QStringLiteral("NOME"));
    QStringList kits;
    while (q.Proxima()) {
        MaisVendido l;
        l.codigo = q.Texto(codigo);
        l.data = q.Data(data);
        l.quan = q.Numero(quan);
        l.total = q.Numero(total);
        l.nome = q.Texto(nome);
        if (const auto kit = CodigoDoKit(l.codigo))
            kits << *kit;
        linhas->append(std::move(l));
    }
    if (!terminou(q, erro))
        return false;
    q.Fecha();
    // A kit by its own name.
    QHash<QString, QString> nomesKits;
    if (!LeNomesKits(c, kits, &nomesKits, erro))
        return false;
    if (!nomesKits.isEmpty())
        for (MaisVendido &l : *linhas)
            if (const auto kit = CodigoDoKit(l.codigo))
                l.nome = nomesKits.value(*kit);
    return true;
}

QString CentraNa40(const QString &texto)
{
    const int h = (int(texto.size()) + 1) / 2;
    return (20 - h > 0 ? Replica(QStringLiteral(" "), 20 - h) : QString()) + texto;
}

QStringList ListagemMaisVendidos(const QVector<MaisVendido> &linhas, const QString &empresa, const QString &endereco,
                                 const QString &cidade, const QString &estado)
{
    const QString igual = QString(39, QLatin1Char('='));
    QStringList t;
    t << CentraNa40(empresa.trimmed()) << CentraNa40(endereco.trimmed())
      << CentraNa40((cidade.trimmed() + QStringLiteral("  ") + estado).trimmed());
    t << igual << QStringLiteral("Codigo        Quant Nome") << igual;
    for (const MaisVendido &l : linhas)
        t << (AjustaTexto(l.codigo, 14) + QLatin1Char(' ') + FormataValor(QStringLiteral("0.###"), 5, l.quan)
              + QLatin1Char(' ') + l.nome)
                 .left(40);
    t << igual;
    return t;
}

// --- Products sold per cash session -----------------------------------------------------

bool NormalizaCaixas(QString *primeiro, QString *ultimo)
{
    int p = 0;
    if (!inteiro(*primeiro, &p))
        return false;
    *primeiro = QString::number(p);
    int u = 0;
    if (!inteiro(*ultimo, &u))
        u = 0;
    if (u < p)
        u = p;
    *ultimo = QString::number(u);
    return true;
}

QString NormalizaFiltroProduto(const QString &produto)
{
    int n = 0;
    if (!inteiro(produto, &n))
        return QString();
    return FormataValor(QStringLiteral("000000"), 6, n).trimmed();
}

bool ItensGrupoVendidos(db::Connection &c, QStringList *itens, QString *erro)
{
    itens->clear();
    *itens << QStringLiteral("000000-Todos");
    db::Query q(&c);
    if (!q.Abre(QStringLiteral("select CODIGO, NOME from TIPOS order by CODIGO, ID"), {}, erro))
        return false;
    for (q.First(); !q.Eof(); q.Next())
        *itens << FormataValor(QStringLiteral("000000"), 6, q.FieldByName(QStringLiteral("CODIGO")).AsInteger())
                          .trimmed()
                      + QLatin1Char('-') + q.FieldByName(QStringLiteral("NOME")).AsString();
    return true;
}

QString ChaveAgrupamento(const QString &codigo, double valor)
{
    return codigo + FormataValor(QStringLiteral("00000000.00"), 11, valor).trimmed();
}

QString SqlVendidosCaixa(const FiltroVendidos &f, QVariantList *valores)
{
    // Each row with its code's first product, in the same statement: read
    // by batches of codes afterwards, a session of 30,000 rows took 160
    // more statements.
    QString sql = QStringLiteral(
        "select e.ID, e.CODIGO, e.VENDEDOR, e.SAIDA, e.VALOR, e.NFISCAL, e.HISTORICO, p.NOME, p.UNIDADE, "
        "p.CLASSE, p.ID as PRODUTO from ESTFIC e left join PRODUTOS p on p.CODIGO = e.CODIGO and not exists "
        "(select 1 from PRODUTOS p2 where p2.CODIGO = p.CODIGO and p2.ID + 0 < p.ID) "
        "where e.TERMINAL = ? and e.CAIXA between ? and ?");
    *valores << f.terminal << f.primeiro << f.ultimo;
    if (!f.produto.isEmpty() && f.produto != QLatin1String("000000")) {
        sql += QStringLiteral(" and e.CODIGO = ?");
        *valores << f.produto;
    }
    return sql + QStringLiteral(" and e.SAIDA is not null order by e.CODIGO, e.ID");
}

bool ProdutosVendidosCaixa(db::Connection &c, const FiltroVendidos &f, QVector<VendidoCaixa> *linhas, QString *erro)
{
    linhas->clear();
    QVariantList valores;
    const QString sql = SqlVendidosCaixa(f, &valores);
    // The rows a line may take (a product's with a sale number above 0, a
    // kit's whatever its number), read once; the kits and groups they name
    // are read after them.
    struct Linha {
        QString codigo;
        std::optional<QString> kit;
        int vendedor = 0;
        double saida = 0;
        double valor = 0;
        QString nfiscal;
        QString historico; // a kit's only
        std::optional<ProdutoAnalise> produto;
    };
    QVector<Linha> lidas;
    QStringList kits;
    {
        db::Leitura q(c);
        if (!q.Abre(sql, valores, erro))
            return false;
        const int iCodigo = q.Indice(QStringLiteral("CODIGO")), iVendedor = q.Indice(QStringLiteral("VENDEDOR")),
                  iSaida = q.Indice(QStringLiteral("SAIDA")), iValor = q.Indice(QStringLiteral("VALOR")),
                  iNfiscal = q.Indice(QStringLiteral("NFISCAL")), iHistorico = q.Indice(QStringLiteral("HISTORICO")),
                  iNome = q.Indice(QStringLiteral("NOME")), iUnidade = q.Indice(QStringLiteral("UNIDADE")),
                  iClasse = q.Indice(QStringLiteral("CLASSE")), iProduto = q.Indice(QStringLiteral("PRODUTO"));
        while (q.Proxima()) {
            Linha r;
            r.codigo = q.Texto(iCodigo);
            r.kit = CodigoDoKit(r.codigo);
            if (r.kit)
                kits << *r.kit;
            else if (!(int(q.Inteiro(iNfiscal)) > 0))
                continue;
            r.vendedor = int(q.Inteiro(iVendedor));
            r.saida = q.Numero(iSaida);
            r.valor = q.Numero(iValor);
            r.nfiscal = q.Texto(iNfiscal);
            if (r.kit) {
                r.historico = q.Texto(iHistorico);
            } else if (!q.Nulo(iProduto) && !ChaveCodigo(r.codigo).isEmpty()) {
                // (a row without a code names no product, even one stored without one)
                ProdutoAnalise p;
                p.nome = q.Texto(iNome);
                p.unidade = q.Texto(iUnidade);
                p.classe = int(q.Inteiro(iClasse));
                r.produto = std::move(p);
            }
            lidas.append(std::move(r));
        }
        if (!terminou(q, erro))
            return false;
    }
    QHash<QString, QString> nomesKits;
    QHash<int, QString> grupos;
    if (!LeNomesKits(c, kits, &nomesKits, erro) || !relestoque::LeNomesGrupos(c, &grupos, erro))
        return false;

    QHash<QString, int> porChave;
    for (const Linha &r : std::as_const(lidas)) {
        const QString &codigo = r.codigo;
        const auto &kit = r.kit;
        const ProdutoAnalise *prod = r.produto ? &*r.produto : nullptr;
        const bool achado = prod != nullptr;
        if (f.grupo != 0 && (!achado || prod->classe != f.grupo))
            continue;
        const double valor = r.valor;
        VendidoCaixa *l = nullptr;
        if (f.agrupar) {
            const QString chave = ChaveAgrupamento(codigo, valor);
            const auto it = porChave.constFind(chave);
            if (it != porChave.constEnd()) {
                l = &(*linhas)[*it];
            } else {
                linhas->append(VendidoCaixa());
                l = &linhas->last();
                porChave.insert(chave, int(linhas->size()) - 1);
            }
        } else {
            linhas->append(VendidoCaixa());
            l = &linhas->last();
        }
        l->codigo = codigo;
        l->vendedor = r.vendedor;
        l->nfiscal = r.nfiscal;
        l->valor = valor;
        l->saida += r.saida;
        l->total += Centavos::DaLinha(r.saida, valor);
        if (kit) {
            // The cash sale keeps "Cli:" and the customer in the history: the
            // kit's own name says what was sold.
            const auto nome = nomesKits.constFind(*kit);
            l->nome = nome != nomesKits.constEnd() ? *nome : r.historico;
            l->classe.clear();
            l->unidade.clear();
        } else {
            l->nome = achado ? prod->nome.left(39).trimmed() : QString();
            l->unidade = achado ? prod->unidade : QString();
            const auto g = achado ? grupos.constFind(prod->classe) : grupos.constEnd();
            l->classe = (g != grupos.constEnd() ? *g : QStringLiteral("Não Informado")).left(13);
        }
    }
    // By group name in Portuguese order, equal names in the rows' order;
    // each key made once.
    OrdenaPorChave(*linhas, [](const VendidoCaixa &l) { return ChaveDeNome(l.classe); });
    return true;
}

// --- Exits per group --------------------------------------------------------------------

QString SaidaGrupo::Index() const
{
    return (FormataValor(QStringLiteral("00000"), 5, classe).trimmed() + nome).left(50);
}

bool LeNumeroCaixa(const QString &texto, int *caixa, QString *erro)
{
    if (inteiro(texto, caixa))
        return true;
    if (erro)
        *erro = QStringLiteral("'%1' não é um número de caixa válido").arg(texto.trimmed());
    return false;
}

QString SqlSaidasGrupo(const FiltroSaidas &f, QVariantList *valores)
{
    QString sql = QStringLiteral(
        "select e.CODIGO, e.TABELA, e.VALOR, p.NOME, p.CLASSE, p.UNIDADE, p.CUSTO, p.FORNECEDOR, "
        "sum(e.ENTRADA) as ENT, sum(e.SAIDA) as SAI, sum(%1) as VENDA from ESTFIC e "
        "inner join PRODUTOS p on e.CODIGO = p.CODIGO and %2 "
        "where e.TERMINAL = ? and e.CAIXA between ? and ?")
                      .arg(CentavosSql(QStringLiteral("e.SAIDA * e.VALOR")), CodigoUnicoSql(QStringLiteral("PRODUTOS"),
                                                                                            QStringLiteral("p")));
    *valores << f.terminal << f.primeiro << f.ultimo;
    if (f.tabela) {
        sql += QStringLiteral(" and e.TABELA = ?");
        *valores << *f.tabela;
    }
    if (f.grupo != 0) {
        sql += QStringLiteral(" and p.CLASSE = ?");
        *valores << f.grupo;
    }
    return sql
           + QStringLiteral(" group by e.CODIGO, e.TABELA, e.VALOR, p.CODIGO, p.NOME, p.REFERENCIA, p.CLASSE, "
                            "p.UNIDADE, p.CUSTO, p.FORNECEDOR, p.MEDIO "
                            "having coalesce(sum(e.SAIDA), 0) <> 0 "
                            "order by p.CLASSE, ")
           + NomeEmOrdem(QStringLiteral("p.NOME")) + QStringLiteral(", e.CODIGO, e.TABELA nulls first, e.VALOR");
}

bool SaidasPorGrupo(db::Connection &c, const FiltroSaidas &f, QVector<SaidaGrupo> *linhas, QString *erro)
{
    linhas->clear();
    QVariantList valores;
    const QString sql = SqlSaidasGrupo(f, &valores);
    db::Leitura q(c);
    if (!q.Abre(sql, valores, erro))
        return false;
    const int iCodigo = q.Indice(QStringLiteral("CODIGO")), iNome = q.Indice(QStringLiteral("NOME")),
              iClasse = q.Indice(QStringLiteral("CLASSE")), iFornecedor = q.Indice(QStringLiteral("FORNECEDOR")),
              iUnidade = q.Indice(QStringLiteral("UNIDADE")), iValor = q.Indice(QStringLiteral("VALOR")),
              iCusto = q.Indice(QStringLiteral("CUSTO")), iSai = q.Indice(QStringLiteral("SAI")),
              iVenda = q.Indice(QStringLiteral("VENDA")), iEnt = q.Indice(QStringLiteral("ENT")),
              iTabela = q.Indice(QStringLiteral("TABELA"));
    while (q.Proxima()) {
        SaidaGrupo l;
        l.codigo = q.Texto(iCodigo);
        l.nome = q.Texto(iNome);
        l.classe = int(q.Inteiro(iClasse));
        l.fornecedor = int(q.Inteiro(iFornecedor));
        l.unidade = q.Texto(iUnidade);
        l.valor = q.Numero(iValor);
        l.custo = f.aCusto ? q.Numero(iCusto) : l.valor;
        l.saida = q.Numero(iSai);
        // Each row as its receipt charged it; at cost the line is quantity x cost.
        if (!f.aCusto)
            l.venda = Centavos::De(q.Numero(iVenda));
        l.estoque = q.Numero(iEnt) - l.saida;
        l.tabela = int(q.Inteiro(iTabela));
        linhas->append(std::move(l));
    }
    if (!terminou(q, erro))
        return false;
    q.Fecha();
    // The work table's order (group code and name as one text, the name in
    // Portuguese order), the statement's order among equal keys. Each key
    // made once, not at every comparison.
    OrdenaPorChave(*linhas, [](const SaidaGrupo &l) { return ChaveDeNome(l.Index()); });
    return true;
}

// --- Result computation -------------------------------------------------------------------

QString SqlApuracao(const QDate &de, const QDate &ate, QVariantList *valores)
{
    // Each row with its code's first product (none for a kit's row).
    *valores << de << ate;
    return QStringLiteral("select e.CODIGO, e.DATA, e.SAIDA, e.VALOR, e.NFISCAL, e.CUSTO, e.HISTORICO, "
                          "p.NOME, p.CLASSE, p.CUSTO as CUSTOPROD, p.ID as PRODUTO from ESTFIC e "
                          "left join PRODUTOS p on p.CODIGO = e.CODIGO and not exists (select 1 from PRODUTOS "
                          "p2 where p2.CODIGO = p.CODIGO and p2.ID + 0 < p.ID) "
                          "where e.DATA between ? and ? and e.SAIDA > 0 order by e.CODIGO, e.ID");
}

bool ApuraResultado(db::Connection &c, const QDate &de, const QDate &ate, QVector<LinhaApuracao> *linhas,
                    QString *erro)
{
    linhas->clear();
    QVariantList valores;
    const QString sql = SqlApuracao(de, ate, &valores);
    // The lines in the rows' order; a kit's name and cost are filled in once
    // its components are read.
    struct LinhaKit {
        int linha;
        QString kit;
        QString historico;
    };
    QVector<LinhaKit> deKits;
    QStringList kits;
    {
        db::Leitura q(c);
        if (!q.Abre(sql, valores, erro))
            return false;
        const int iCodigo = q.Indice(QStringLiteral("CODIGO")), iData = q.Indice(QStringLiteral("DATA")),
                  iSaida = q.Indice(QStringLiteral("SAIDA")), iValor = q.Indice(QStringLiteral("VALOR")),
                  iNfiscal = q.Indice(QStringLiteral("NFISCAL")), iCusto = q.Indice(QStringLiteral("CUSTO")),
                  iHistorico = q.Indice(QStringLiteral("HISTORICO")), iNome = q.Indice(QStringLiteral("NOME")),
                  iClasse = q.Indice(QStringLiteral("CLASSE")), iCustoProd = q.Indice(QStringLiteral("CUSTOPROD")),
                  iProduto = q.Indice(QStringLiteral("PRODUTO"));
        while (q.Proxima()) {
            const QString codigo = q.Texto(iCodigo);
            const auto kit = CodigoDoKit(codigo);
            if (kit)
                kits << *kit;
            else if (int(q.Inteiro(iNfiscal)) == 0)
                continue;
            LinhaApuracao l;
            l.data = q.Data(iData);
            l.codigo = codigo;
            l.quant = q.Numero(iSaida);
            l.venda = q.Numero(iValor) * l.quant;
            if (kit) {
                deKits.append({int(linhas->size()), *kit, q.Texto(iHistorico)});
                l.classe = QStringLiteral("0");
            } else {
                const bool achado = !q.Nulo(iProduto);
                l.nome = achado ? q.Texto(iNome).left(25) : QString();
                l.classe = achado ? QString::number(int(q.Inteiro(iClasse))) : QString();
                const double custoRazao = q.Numero(iCusto);
                l.custo = custoRazao != 0 ? custoRazao : (achado ? q.Numero(iCustoProd) : 0);
            }
            linhas->append(std::move(l));
        }
        if (!terminou(q, erro))
            return false;
    }
    kits.removeDuplicates();
    QHash<QString, QString> nomesKits;
    if (!LeNomesKits(c, kits, &nomesKits, erro))
        return false;
    // Each kit's cost per unit: its components at their current costs.
    QHash<QString, double> custoKit;
    QHash<QString, QList<QPair<QString, double>>> componentes;
    QStringList codigos;
    for (int i = 0; i < kits.size(); i += kLote) {
        const QStringList lote = kits.mid(i, kLote);
        QVariantList valores;
        for (const QString &k : lote)
            valores << k;
        db::Query k(&c);
        if (!k.Abre(QStringLiteral("select CODIGO, CODPROD, QUANT from KITPROD where CODIGO in (%1) order by ID")
                        .arg(marcas(int(lote.size()))),
                    valores, erro))
            return false;
        for (k.First(); !k.Eof(); k.Next()) {
            const QString prod = k.FieldByName(QStringLiteral("CODPROD")).AsString();
            componentes[k.FieldByName(QStringLiteral("CODIGO")).AsString().trimmed()] << qMakePair(
                prod, k.FieldByName(QStringLiteral("QUANT")).AsFloat());
            codigos << prod;
        }
    }
    QHash<QString, ProdutoAnalise> produtos;
    if (!LeProdutosAnalise(c, codigos, &produtos, erro))
        return false;
    for (const QString &kit : std::as_const(kits)) {
        double custo = 0;
        for (const auto &[prod, quant] : componentes.value(kit)) {
            const auto p = produtos.constFind(ChaveCodigo(prod));
            if (p != produtos.constEnd())
                custo += p->custo * quant;
        }
        custoKit.insert(kit, custo);
    }

    for (const LinhaKit &k : std::as_const(deKits)) {
        LinhaApuracao &l = (*linhas)[k.linha];
        const auto nome = nomesKits.constFind(k.kit);
        l.nome = (nome != nomesKits.constEnd() ? *nome : k.historico).left(25);
        l.custo = custoKit.value(k.kit);
    }
    std::stable_sort(linhas->begin(), linhas->end(),
                     [](const LinhaApuracao &a, const LinhaApuracao &b) { return a.classe < b.classe; });
    return true;
}

// --- Work tables --------------------------------------------------------------------------

void EncheMaisVendidos(db::MemTable &t, const QVector<MaisVendido> &linhas)
{
    t.Close();
    t.clearFields();
    t.addField(QStringLiteral("Codigo"), QMetaType::QString);
    t.addField(QStringLiteral("Nome"), QMetaType::QString);
    t.addField(QStringLiteral("Quan"), QMetaType::Double);
    t.addField(QStringLiteral("Total"), QMetaType::Double);
    t.addField(QStringLiteral("Media"), QMetaType::Double);
    t.addField(QStringLiteral("Data"), QMetaType::QDate);
    t.addField(QStringLiteral("Index"), QMetaType::Double);
    t.Open();
    for (const MaisVendido &l : linhas) {
        t.Append();
        t.FieldByName(QStringLiteral("Codigo")).setValue(l.codigo);
        t.FieldByName(QStringLiteral("Nome")).setValue(l.nome);
        t.FieldByName(QStringLiteral("Quan")).setValue(l.quan);
        t.FieldByName(QStringLiteral("Total")).setValue(l.total);
        t.FieldByName(QStringLiteral("Media")).setValue(l.Media());
        t.FieldByName(QStringLiteral("Data")).setValue(l.data);
        t.FieldByName(QStringLiteral("Index")).setValue(-l.quan);
        t.Post();
    }
    t.First();
}

void EncheVendidosCaixa(db::MemTable &t, const QVector<VendidoCaixa> &linhas)
{
    t.Close();
    t.clearFields();
    t.addField(QStringLiteral("Codigo"), QMetaType::QString);
    t.addField(QStringLiteral("Vendedor"), QMetaType::Double);
    t.addField(QStringLiteral("Nome"), QMetaType::QString);
    t.addField(QStringLiteral("Saida"), QMetaType::Double);
    t.addField(QStringLiteral("Valor"), QMetaType::Double);
    t.addField(QStringLiteral("Total"), QMetaType::Double);
    t.addField(QStringLiteral("NFiscal"), QMetaType::QString);
    t.addField(QStringLiteral("Classe"), QMetaType::QString);
    t.addField(QStringLiteral("Unidade"), QMetaType::QString);
    t.Open();
    for (const VendidoCaixa &l : linhas) {
        t.Append();
        t.FieldByName(QStringLiteral("Codigo")).setValue(l.codigo);
        t.FieldByName(QStringLiteral("Vendedor")).setValue(double(l.vendedor));
        t.FieldByName(QStringLiteral("Nome")).setValue(l.nome);
        t.FieldByName(QStringLiteral("Saida")).setValue(l.saida);
        t.FieldByName(QStringLiteral("Valor")).setValue(l.valor);
        t.FieldByName(QStringLiteral("Total")).setValue(l.Total().Reais());
        t.FieldByName(QStringLiteral("NFiscal")).setValue(l.nfiscal);
        t.FieldByName(QStringLiteral("Classe")).setValue(l.classe);
        t.FieldByName(QStringLiteral("Unidade")).setValue(l.unidade);
        t.Post();
    }
    t.First();
}

void EncheSaidasGrupo(db::MemTable &t, const QVector<SaidaGrupo> &linhas)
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
    t.addField(QStringLiteral("Saida"), QMetaType::Double);
    t.addField(QStringLiteral("estoque"), QMetaType::Double);
    t.addField(QStringLiteral("Total"), QMetaType::Double);
    t.addField(QStringLiteral("Index"), QMetaType::QString);
    t.Open();
    for (const SaidaGrupo &l : linhas) {
        t.Append();
        t.FieldByName(QStringLiteral("Codigo")).setValue(l.codigo);
        t.FieldByName(QStringLiteral("Nome")).setValue(l.nome);
        t.FieldByName(QStringLiteral("Classe")).setValue(l.classe);
        t.FieldByName(QStringLiteral("fornecedor")).setValue(l.fornecedor);
        t.FieldByName(QStringLiteral("Unidade")).setValue(l.unidade);
        t.FieldByName(QStringLiteral("Valor")).setValue(l.valor);
        t.FieldByName(QStringLiteral("Custo")).setValue(l.custo);
        t.FieldByName(QStringLiteral("Saida")).setValue(l.saida);
        t.FieldByName(QStringLiteral("estoque")).setValue(l.estoque);
        t.FieldByName(QStringLiteral("Total")).setValue(l.Total().Reais());
        t.FieldByName(QStringLiteral("Index")).setValue(l.Index());
        t.Post();
    }
    t.First();
}

void EncheApuracao(db::MemTable &t, const QVector<LinhaApuracao> &linhas)
{
    t.Close();
    t.clearFields();
    t.addField(QStringLiteral("Data"), QMetaType::QDate);
    t.addField(QStringLiteral("Codigo"), QMetaType::QString);
    t.addField(QStringLiteral("Nome"), QMetaType::QString);
    t.addField(QStringLiteral("Quant"), QMetaType::Double);
    t.addField(QStringLiteral("Custo"), QMetaType::Double);
    t.addField(QStringLiteral("Venda"), QMetaType::Double);
    t.addField(QStringLiteral("CustoTotal"), QMetaType::Double);
    t.addField(QStringLiteral("VendaTotal"), QMetaType::Double);
    t.addField(QStringLiteral("Apurado"), QMetaType::Double);
    t.addField(QStringLiteral("Classe"), QMetaType::QString);
    t.Open();
    for (const LinhaApuracao &l : linhas) {
        t.Append();
        t.FieldByName(QStringLiteral("Data")).setValue(l.data);
        t.FieldByName(QStringLiteral("Codigo")).setValue(l.codigo);
        t.FieldByName(QStringLiteral("Nome")).setValue(l.nome);
        t.FieldByName(QStringLiteral("Quant")).setValue(l.quant);
        t.FieldByName(QStringLiteral("Custo")).setValue(l.custo);
        t.FieldByName(QStringLiteral("Venda")).setValue(l.venda);
        t.FieldByName(QStringLiteral("CustoTotal")).setValue(l.CustoTotal().Reais());
        t.FieldByName(QStringLiteral("VendaTotal")).setValue(l.Venda().Reais());
        t.FieldByName(QStringLiteral("Apurado")).setValue(l.Apurado().Reais());
        t.FieldByName(QStringLiteral("Classe")).setValue(l.classe);
        t.Post();
    }
    t.First();
}

// --- Stock per supplier -----------------------------------------------------------------

bool ItensFornecedores(db::Connection &c, QStringList *itens, QString *erro)
{
    itens->clear();
    *itens << QStringLiteral("00000 - Todos");
    db::Query q(&c);
    // Each code once, with the supplier it names.
    if (!q.Abre(QStringLiteral("select f.CODIGO, f.NOME from FORNECEDOR f where ")
                    + CodigoUnicoSql(QStringLiteral("FORNECEDOR"), QStringLiteral("f"))
                    + QStringLiteral(" order by f.CODIGO, f.ID"),
                {}, erro))
        return false;
    for (q.First(); !q.Eof(); q.Next())
        *itens << FormataValor(QStringLiteral("00000"), 4, q.FieldByName(QStringLiteral("CODIGO")).AsInteger())
                      + QStringLiteral(" - ") + q.FieldByName(QStringLiteral("NOME")).AsString();
    return true;
}

QString EstoqueFornecedor::Fornecedor() const
{
    return FormataValor(QStringLiteral("0000"), 5, fornecedor);
}

QString EstoqueFornecedor::Index() const
{
    return (FormataValor(QStringLiteral("00000"), 5, fornecedor).trimmed() + nome).left(40);
}

bool EstoquePorFornecedor(db::Connection &c, const QDate &de, const QDate &ate, int fornecedor,
                          QVector<EstoqueFornecedor> *linhas, QString *erro)
{
    linhas->clear();
    relestoque::FiltroBalanco filtro;
    filtro.fornecedor = fornecedor;
    QVector<relestoque::LinhaBalanco> balanco;
    if (!relestoque::BalancoPeriodo(c, de, ate, filtro, &balanco, erro))
        return false;
    for (const relestoque::LinhaBalanco &b : std::as_const(balanco)) {
        EstoqueFornecedor l;
        l.codigo = b.produto.codigo;
        l.classe = b.produto.classe;
        l.nome = b.produto.nome.left(30);
        l.fornecedor = b.produto.fornecedor;
        l.unidade = b.produto.unidade;
        l.referencia = b.produto.referencia;
        l.anterior = b.soma.anterior;
        l.entrada = b.soma.entrada;
        l.saida = b.soma.saida;
        l.custo = b.produto.medio != 0 ? b.produto.medio : b.produto.custo;
        linhas->append(l);
    }
    // By supplier, then name in Portuguese order; the rows come in code
    // order: equal keys keep it. Each key made once.
    OrdenaPorChave(*linhas, [](const EstoqueFornecedor &l) { return ChaveDeNome(l.Index()); });
    return true;
}

void EncheEstoqueFornecedor(db::MemTable &t, const QVector<EstoqueFornecedor> &linhas)
{
    t.Close();
    t.clearFields();
    t.addField(QStringLiteral("Duplicata"), QMetaType::QString);
    t.addField(QStringLiteral("Classe"), QMetaType::QString);
    t.addField(QStringLiteral("Nome"), QMetaType::QString);
    t.addField(QStringLiteral("fornecedor"), QMetaType::QString);
    t.addField(QStringLiteral("Unidade"), QMetaType::QString);
    t.addField(QStringLiteral("anterior"), QMetaType::Double);
    t.addField(QStringLiteral("entrada"), QMetaType::Double);
    t.addField(QStringLiteral("saida"), QMetaType::Double);
    t.addField(QStringLiteral("Atual"), QMetaType::Double);
    t.addField(QStringLiteral("Custo"), QMetaType::Double);
    t.addField(QStringLiteral("Total"), QMetaType::Double);
    t.addField(QStringLiteral("obs"), QMetaType::QString);
    t.addField(QStringLiteral("Referencia"), QMetaType::QString);
    t.addField(QStringLiteral("INDEX"), QMetaType::QString);
    t.Open();
    for (const EstoqueFornecedor &l : linhas) {
        t.Append();
        t.FieldByName(QStringLiteral("Duplicata")).setValue(l.codigo);
        t.FieldByName(QStringLiteral("Classe")).setValue(QString::number(l.classe));
        t.FieldByName(QStringLiteral("Nome")).setValue(l.nome);
        t.FieldByName(QStringLiteral("fornecedor")).setValue(l.Fornecedor());
        t.FieldByName(QStringLiteral("Unidade")).setValue(l.unidade);
        t.FieldByName(QStringLiteral("anterior")).setValue(l.anterior);
        t.FieldByName(QStringLiteral("entrada")).setValue(l.entrada);
        t.FieldByName(QStringLiteral("saida")).setValue(l.saida);
        t.FieldByName(QStringLiteral("Atual")).setValue(l.Atual());
        t.FieldByName(QStringLiteral("Custo")).setValue(l.custo);
        t.FieldByName(QStringLiteral("Total")).setValue(l.Total().Reais());
        t.FieldByName(QStringLiteral("obs")).setValue(QString());
        t.FieldByName(QStringLiteral("Referencia")).setValue(l.referencia);
        t.FieldByName(QStringLiteral("INDEX")).setValue(l.Index());
        t.Post();
    }
    t.First();
}
