#include "products/analises/AnalisesVendas.h"

#include "core/nucleo/Entidades.h"
#include "core/nucleo/OrdemNomes.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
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

bool MaisVendidos(db::Connection &c, const QDate &de, const QDate &ate, bool impresso, QVector<MaisVendido> *linhas,
                  QString *erro)
{
    linhas->clear();
    // One row per code with the earliest date and the name of the code's
    // first product; the printed report leaves the zero rows out. Each row
    // is a receipt's line: its amount is rounded to the cent as the receipt
    // charged it before the code's rows are added up.
    const QString zeros = impresso ? QStringLiteral(" and e.SAIDA <> 0 and e.NFISCAL <> 0") : QString();
    const QString sql =
        QStringLiteral("select e.CODIGO, min(e.DATA) as DATA, sum(e.SAIDA) as QUAN, "
                       "sum(%3) as TOTAL, (%2) as NOME from ESTFIC e "
                       "where e.DATA between ? and ? and e.SAIDA is not null and e.NFISCAL is not null "
                       "and trim(e.CODIGO) <> ''%1 group by e.CODIGO "
                       "order by 3 desc, 1")
            .arg(zeros, NomePrimeiroProduto(QStringLiteral("e.CODIGO")),
                 CentavosSql(QStringLiteral("e.SAIDA * e.VALOR")));
    db::Query q(&c);
    if (!q.Abre(sql, {de, ate}, erro))
        return false;
    db::Field &codigo = q.FieldByName(QStringLiteral("CODIGO")), &data = q.FieldByName(QStringLiteral("DATA")),
              &quan = q.FieldByName(QStringLiteral("QUAN")), &total = q.FieldByName(QStringLiteral("TOTAL")),
              &nome = q.FieldByName(QStringLiteral("NOME"));
    linhas->reserve(q.RecordCount());
    QStringList kits;
    for (q.First(); !q.Eof(); q.Next()) {
        MaisVendido l;
        l.codigo = codigo.AsString();
        l.data = data.AsDate();
        l.quan = quan.AsFloat();
        l.total = total.AsFloat();
        l.nome = nome.AsString();
        if (const auto kit = CodigoDoKit(l.codigo))
            kits << *kit;
        linhas->append(l);
    }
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

bool ProdutosVendidosCaixa(db::Connection &c, const FiltroVendidos &f, QVector<VendidoCaixa> *linhas, QString *erro)
{
    linhas->clear();
    QString sql = QStringLiteral("select ID, CODIGO, VENDEDOR, SAIDA, VALOR, NFISCAL, HISTORICO from ESTFIC "
                                 "where TERMINAL = ? and CAIXA between ? and ?");
    QVariantList valores{f.terminal, f.primeiro, f.ultimo};
    if (!f.produto.isEmpty() && f.produto != QLatin1String("000000")) {
        sql += QStringLiteral(" and CODIGO = ?");
        valores << f.produto;
    }
    sql += QStringLiteral(" and SAIDA is not null order by CODIGO, ID");
    db::Query q(&c);
    if (!q.Abre(sql, valores, erro))
        return false;

    QStringList codigos, kits;
    for (q.First(); !q.Eof(); q.Next()) {
        const QString codigo = q.FieldByName(QStringLiteral("CODIGO")).AsString();
        if (const auto kit = CodigoDoKit(codigo))
            kits << *kit;
        else
            codigos << codigo;
    }
    QHash<QString, ProdutoAnalise> produtos;
    QHash<QString, QString> nomesKits;
    QHash<int, QString> grupos;
    if (!LeProdutosAnalise(c, codigos, &produtos, erro) || !LeNomesKits(c, kits, &nomesKits, erro)
        || !relestoque::LeNomesGrupos(c, &grupos, erro))
        return false;

    QHash<QString, int> porChave;
    for (q.First(); !q.Eof(); q.Next()) {
        const QString codigo = q.FieldByName(QStringLiteral("CODIGO")).AsString();
        const auto kit = CodigoDoKit(codigo);
        const auto prod = produtos.constFind(ChaveCodigo(codigo));
        const bool achado = !kit && prod != produtos.constEnd();
        if (f.grupo != 0 && (!achado || prod->classe != f.grupo))
            continue;
        db::Field &nf = q.FieldByName(QStringLiteral("NFISCAL"));
        if (!kit && !(nf.AsInteger() > 0))
            continue;
        const double valor = q.FieldByName(QStringLiteral("VALOR")).AsFloat();
        VendidoCaixa *l = nullptr;
        const QString chave = ChaveAgrupamento(codigo, valor);
        if (f.agrupar) {
            const auto it = porChave.constFind(chave);
            if (it != porChave.constEnd())
                l = &(*linhas)[*it];
        }
        if (!l) {
            linhas->append(VendidoCaixa());
            l = &linhas->last();
            if (f.agrupar)
                porChave.insert(chave, int(linhas->size()) - 1);
        }
        l->codigo = codigo;
        l->vendedor = q.FieldByName(QStringLiteral("VENDEDOR")).AsInteger();
        l->nfiscal = nf.AsString();
        l->valor = valor;
        const double saida = q.FieldByName(QStringLiteral("SAIDA")).AsFloat();
        l->saida += saida;
        l->total += Centavos::DaLinha(saida, valor);
        if (kit) {
            // The cash sale keeps "Cli:" and the customer in the history: the
            // kit's own name says what was sold.
            const auto nome = nomesKits.constFind(*kit);
            l->nome = nome != nomesKits.constEnd() ? *nome : q.FieldByName(QStringLiteral("HISTORICO")).AsString();
            l->classe.clear();
            l->unidade.clear();
        } else {
            l->nome = achado ? prod->nome.left(39).trimmed() : QString();
            l->unidade = achado ? prod->unidade : QString();
            const auto g = achado ? grupos.constFind(prod->classe) : grupos.constEnd();
            l->classe = (g != grupos.constEnd() ? *g : QStringLiteral("Não Informado")).left(13);
        }
    }
    std::stable_sort(linhas->begin(), linhas->end(), [](const VendidoCaixa &a, const VendidoCaixa &b) {
        return ComparaNomes(a.classe, b.classe) < 0;
    });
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

bool SaidasPorGrupo(db::Connection &c, const FiltroSaidas &f, QVector<SaidaGrupo> *linhas, QString *erro)
{
    linhas->clear();
    QString sql = QStringLiteral(
        "select e.CODIGO, e.TABELA, e.VALOR, p.NOME, p.CLASSE, p.UNIDADE, p.CUSTO, p.FORNECEDOR, "
        "sum(e.ENTRADA) as ENT, sum(e.SAIDA) as SAI, sum(%1) as VENDA from ESTFIC e "
        "inner join PRODUTOS p on e.CODIGO = p.CODIGO and %2 "
        "where e.TERMINAL = ? and e.CAIXA between ? and ?")
                      .arg(CentavosSql(QStringLiteral("e.SAIDA * e.VALOR")), CodigoUnicoSql(QStringLiteral("PRODUTOS"),
                                                                                            QStringLiteral("p")));
    QVariantList valores{f.terminal, f.primeiro, f.ultimo};
    if (f.tabela) {
        sql += QStringLiteral(" and e.TABELA = ?");
        valores << *f.tabela;
    }
    if (f.grupo != 0) {
        sql += QStringLiteral(" and p.CLASSE = ?");
        valores << f.grupo;
    }
    sql += QStringLiteral(" group by e.CODIGO, e.TABELA, e.VALOR, p.CODIGO, p.NOME, p.REFERENCIA, p.CLASSE, "
                          "p.UNIDADE, p.CUSTO, p.FORNECEDOR, p.MEDIO "
                          "having coalesce(sum(e.SAIDA), 0) <> 0 "
                          "order by p.CLASSE, ") + NomeEmOrdem(QStringLiteral("p.NOME"))
           + QStringLiteral(", e.CODIGO, e.TABELA nulls first, e.VALOR");
    db::Query q(&c);
    if (!q.Abre(sql, valores, erro))
        return false;
    for (q.First(); !q.Eof(); q.Next()) {
        SaidaGrupo l;
        l.codigo = q.FieldByName(QStringLiteral("CODIGO")).AsString();
        l.nome = q.FieldByName(QStringLiteral("NOME")).AsString();
        l.classe = q.FieldByName(QStringLiteral("CLASSE")).AsInteger();
        l.fornecedor = q.FieldByName(QStringLiteral("FORNECEDOR")).AsInteger();
        l.unidade = q.FieldByName(QStringLiteral("UNIDADE")).AsString();
        l.valor = q.FieldByName(QStringLiteral("VALOR")).AsFloat();
        l.custo = f.aCusto ? q.FieldByName(QStringLiteral("CUSTO")).AsFloat() : l.valor;
        l.saida = q.FieldByName(QStringLiteral("SAI")).AsFloat();
        // Each row as its receipt charged it; at cost the line is quantity x cost.
        if (!f.aCusto)
            l.venda = Centavos::De(q.FieldByName(QStringLiteral("VENDA")).AsFloat());
        l.estoque = q.FieldByName(QStringLiteral("ENT")).AsFloat() - l.saida;
        l.tabela = q.FieldByName(QStringLiteral("TABELA")).AsInteger();
        linhas->append(l);
    }
    // The work table's order (group code and name as one text, the name in
    // Portuguese order), the statement's order among equal keys. Each key
    // made once, not at every comparison.
    OrdenaPorChave(*linhas, [](const SaidaGrupo &l) { return ChaveDeNome(l.Index()); });
    return true;
}

// --- Result computation -------------------------------------------------------------------

bool ApuraResultado(db::Connection &c, const QDate &de, const QDate &ate, QVector<LinhaApuracao> *linhas,
                    QString *erro)
{
    linhas->clear();
    // Each row with its code's first product (none for a kit's row).
    db::Query q(&c);
    if (!q.Abre(QStringLiteral("select e.CODIGO, e.DATA, e.SAIDA, e.VALOR, e.NFISCAL, e.CUSTO, e.HISTORICO, "
                               "p.NOME, p.CLASSE, p.CUSTO as CUSTOPROD, p.ID as PRODUTO from ESTFIC e "
                               "left join PRODUTOS p on p.CODIGO = e.CODIGO and not exists (select 1 from PRODUTOS "
                               "p2 where p2.CODIGO = p.CODIGO and p2.ID + 0 < p.ID) "
                               "where e.DATA between ? and ? and e.SAIDA > 0 order by e.CODIGO, e.ID"),
                {de, ate}, erro))
        return false;
    db::Field &fCodigo = q.FieldByName(QStringLiteral("CODIGO")), &fData = q.FieldByName(QStringLiteral("DATA")),
              &fSaida = q.FieldByName(QStringLiteral("SAIDA")), &fValor = q.FieldByName(QStringLiteral("VALOR")),
              &fNfiscal = q.FieldByName(QStringLiteral("NFISCAL")), &fCusto = q.FieldByName(QStringLiteral("CUSTO")),
              &fHistorico = q.FieldByName(QStringLiteral("HISTORICO")), &fNome = q.FieldByName(QStringLiteral("NOME")),
              &fClasse = q.FieldByName(QStringLiteral("CLASSE")),
              &fCustoProd = q.FieldByName(QStringLiteral("CUSTOPROD")),
              &fProduto = q.FieldByName(QStringLiteral("PRODUTO"));

    QStringList kits;
    for (q.First(); !q.Eof(); q.Next())
        if (const auto kit = CodigoDoKit(fCodigo.AsString()))
            kits << *kit;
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

    linhas->reserve(q.RecordCount());
    for (q.First(); !q.Eof(); q.Next()) {
        const QString codigo = fCodigo.AsString();
        const auto kit = CodigoDoKit(codigo);
        if (!kit && fNfiscal.AsInteger() == 0)
            continue;
        LinhaApuracao l;
        l.data = fData.AsDate();
        l.codigo = codigo;
        l.quant = fSaida.AsFloat();
        l.venda = fValor.AsFloat() * l.quant;
        if (kit) {
            const auto nome = nomesKits.constFind(*kit);
            l.nome = (nome != nomesKits.constEnd() ? *nome : fHistorico.AsString()).left(25);
            l.custo = custoKit.value(*kit);
            l.classe = QStringLiteral("0");
        } else {
            const bool achado = !fProduto.IsNull();
            l.nome = achado ? fNome.AsString().left(25) : QString();
            l.classe = achado ? QString::number(fClasse.AsInteger()) : QString();
            const double custoRazao = fCusto.AsFloat();
            l.custo = custoRazao != 0 ? custoRazao : (achado ? fCustoProd.AsFloat() : 0);
        }
        linhas->append(l);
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
