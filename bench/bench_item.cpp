// Adding one scanned item on the sale screen of a shop with 100,000 products
// and 1,000,000 stock-ledger rows: the barcode typed into the code field and
// Enter, with automatic sale and the stock check on, until the line is in
// the list and the totals and receipt are shown.
// Its floor, measured in the same run on the same database: the item's two
// reads as the program runs them (the product by its barcode or else its
// code, then its stock sum by the code read: the program's own statements
// with the values it binds), through the Firebird client library alone on an
// attachment of its own: each prepared once, run with its values bound in one
// read-only read-committed transaction kept open (as the program keeps its
// reads'), every row fetched; nothing else.
// Targets: the median item at most 3 times its floor, and the items at the
// end of a long sale (191-200) no slower than the short sale's (2-21).
//
//   bench_item [items]      (default 200 items in one sale)
//   MARVETTA_BENCH_PRODUTOS=n  a smaller shop, for a quick run
#include "bench/LojaBench.h"
#include "bench/LojaGrande.h"
#include "core/nucleo/Entidades.h"
#include "core/nucleo/Login.h"
#include "core/nucleo/Produto.h"
#include "core/nucleo/Sessao.h"
#include "sale/entrada/UnitFatura.h"
#include "platform/files/Paths.h"
#include "platform/ui/Modal.h"
#include "ui_UnitFatura.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <ibase.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace {

bool falhou(const ISC_STATUS *s)
{
    return s[0] == 1 && s[1] > 0;
}

// One read prepared once: its value bound as a text, its columns fetched
// into buffers of their own.
struct Leitura {
    isc_stmt_handle comando = 0;
    XSQLDA *saida = nullptr;
    XSQLDA *entrada = nullptr; // room for three marks
    std::vector<QByteArray> colunas;
    std::vector<short> nulos;
    short nuloEntrada = 0;

    bool Prepara(isc_db_handle *base, isc_tr_handle *t, const char *sql)
    {
        ISC_STATUS_ARRAY s;
        saida = static_cast<XSQLDA *>(std::calloc(1, XSQLDA_LENGTH(100)));
        saida->version = SQLDA_VERSION1;
        saida->sqln = 100;
        if ((isc_dsql_allocate_statement(s, base, &comando), falhou(s))
            || (isc_dsql_prepare(s, t, &comando, 0, sql, SQL_DIALECT_V6, saida), falhou(s)) || saida->sqld > 100)
            return false;
        colunas.resize(saida->sqld);
        nulos.resize(saida->sqld);
        for (int i = 0; i < saida->sqld; ++i) {
            colunas[i].resize(saida->sqlvar[i].sqllen + 2);
            saida->sqlvar[i].sqldata = colunas[i].data();
            saida->sqlvar[i].sqlind = &nulos[i];
        }
        entrada = static_cast<XSQLDA *>(std::calloc(1, XSQLDA_LENGTH(3)));
        entrada->version = SQLDA_VERSION1;
        entrada->sqln = 3;
        return true;
    }
    // Runs with `valores` bound (texts) and fetches every row; the rows in
    // *linhas.
    bool Executa(isc_tr_handle *t, const QList<QByteArray> &valores, int *linhas)
    {
        if (valores.size() > entrada->sqln)
            return false;
        std::vector<QByteArray> textos;
        textos.reserve(size_t(valores.size()));
        for (int i = 0; i < valores.size(); ++i) {
            const short n = short(valores[i].size());
            textos.push_back(QByteArray(reinterpret_cast<const char *>(&n), 2) + valores[i]);
            XSQLVAR &v = entrada->sqlvar[i];
            v.sqltype = SQL_VARYING + 1;
            v.sqllen = n;
            v.sqldata = textos.back().data();
            v.sqlind = &nuloEntrada;
        }
        entrada->sqld = short(valores.size());
        ISC_STATUS_ARRAY s;
        if (isc_dsql_execute(s, t, &comando, SQL_DIALECT_V6, entrada), falhou(s))
            return false;
        *linhas = 0;
        ISC_STATUS r;
        while ((r = isc_dsql_fetch(s, &comando, SQL_DIALECT_V6, saida)) == 0)
            ++*linhas;
        isc_dsql_free_statement(s, &comando, DSQL_close);
        return r == 100;
    }
    // A text column of the row fetched, its bytes.
    QByteArray Texto(int coluna) const
    {
        const XSQLVAR &v = saida->sqlvar[coluna];
        if ((v.sqltype & ~1) == SQL_VARYING) {
            short n = 0;
            std::memcpy(&n, v.sqldata, 2);
            return QByteArray(v.sqldata + 2, n);
        }
        return QByteArray(v.sqldata, v.sqllen);
    }
    int Coluna(const char *nome) const
    {
        for (int i = 0; i < saida->sqld; ++i)
            if (QByteArray(saida->sqlvar[i].aliasname, saida->sqlvar[i].aliasname_length) == nome)
                return i;
        return -1;
    }
};

// The floor: the two reads of an item, on an attachment of its own.
class Piso {
public:
    ~Piso()
    {
        ISC_STATUS_ARRAY s;
        for (Leitura *l : {&m_produto, &m_estoque}) {
            if (l->comando)
                isc_dsql_free_statement(s, &l->comando, DSQL_drop);
            std::free(l->saida);
            std::free(l->entrada);
        }
        if (m_transacao)
            isc_commit_transaction(s, &m_transacao);
        if (m_base)
            isc_detach_database(s, &m_base);
    }

    bool Abre(const QString &arquivo)
    {
        ISC_STATUS_ARRAY s;
        QByteArray dpb;
        dpb += char(isc_dpb_version1);
        for (const auto &[item, valor] : {std::pair<char, QByteArray>{isc_dpb_user_name, "SYSDBA"},
                                          {isc_dpb_password, "brinquedo"},
                                          {isc_dpb_lc_ctype, "UTF8"}}) {
            dpb += item;
            dpb += char(valor.size());
            dpb += valor;
        }
        const QByteArray caminho = arquivo.toUtf8();
        if (isc_attach_database(s, 0, caminho.constData(), &m_base, short(dpb.size()), dpb.constData()), falhou(s))
            return false;
        const char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version, isc_tpb_wait};
        if (isc_start_transaction(s, &m_transacao, 1, &m_base, short(sizeof(tpb)), tpb), falhou(s))
            return false;
        if (!m_produto.Prepara(&m_base, &m_transacao, SqlProdutoPorBarraOuCodigo().toUtf8().constData())
            || !m_estoque.Prepara(&m_base, &m_transacao, SqlEstoqueProduto().toUtf8().constData()))
            return false;
        m_codigo = m_produto.Coluna("CODIGO");
        return m_codigo >= 0;
    }

    // One item's reads for the barcode: milliseconds, -1 when a read fails.
    // The values as the program binds them (the barcode read, the code it
    // would be as a product code) are made before the clock starts.
    double Item(const QString &lido)
    {
        QList<QByteArray> valores;
        for (const QVariant &v : ValoresProdutoPorBarraOuCodigo(lido, NormalizaCodigo(lido)))
            valores << v.toString().toUtf8();
        QElapsedTimer relogio;
        relogio.start();
        int linhas = 0;
        if (!m_produto.Executa(&m_transacao, valores, &linhas) || linhas != 1
            || !m_estoque.Executa(&m_transacao, {m_produto.Texto(m_codigo).trimmed()}, &linhas) || linhas != 1)
            return -1;
        return relogio.nsecsElapsed() / 1e6;
    }

private:
    isc_db_handle m_base = 0;
    isc_tr_handle m_transacao = 0;
    Leitura m_produto, m_estoque;
    int m_codigo = -1;
};

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int itens = argc > 1 ? qMax(1, QString::fromLocal8Bit(argv[1]).toInt()) : 200;
    bench::Loja loja;
    if (!loja.Abre(false))
        return 1;
    TLogon &logon = loja.logon();
    // Stock checked at each line; receipt set-up done.
    loja.root().write(QStringLiteral("c/kestrum/tamsa/cupom.ini"), "S\r\nS\r\nM\r\nV\r\nS\r\n15\r\nN\r\nN\r\n1\r\n");


    // The shop (bench/LojaGrande.h).
    QElapsedTimer carga;
    carga.start();
    if (!lojagrande::Carrega(logon.Conecta))
        return 1;
    printf("item: %d products, %d ledger rows loaded in %.1f s\n", lojagrande::Produtos(), lojagrande::Razoes(), carga.elapsed() / 1000.0);

    if (!logon.ConLocal.ExecuteDirect(QStringLiteral("update CONTCAIXA set CAIXA = 1")))
        return 1;
    LoginNome = QStringLiteral("MASTER");
    LoginMaster = QStringLiteral("S");
    logon.Valores = {LoginNome, LoginMaster, 1, 1};
    MascaraAcesso = 3839;

    TFormFatura tela(SessaoDe(logon));
    tela.show();
    QApplication::setActiveWindow(&tela);
    if (!QTest::qWaitForWindowActive(&tela))
        fprintf(stderr, "the sale screen did not become active\n");
    tela.ui->CheckBox1->setChecked(true); // automatic sale: the scan sells
    QLineEdit *codigo = tela.ui->Edit1;
    codigo->setFocus();

    // The floor's reads take turns with the items, on other barcodes of
    // the same shop, so both meet the machine as it is.
    Piso piso;
    if (!piso.Abre(files::mapPath(QStringLiteral("C:\\Kestrum\\Tamsa\\DOVRAKESTRUM22.FDB")))) {
        fprintf(stderr, "item: the floor could not be prepared\n");
        return 1;
    }
    QVector<double> tempos, chao;
    QStringList lidos, outros;
    auto *gerador = QRandomGenerator::global();
    for (int i = 0; i < itens; ++i) {
        lidos << lojagrande::Barras(1 + int(gerador->bounded(lojagrande::Produtos())));
        outros << lojagrande::Barras(1 + int(gerador->bounded(lojagrande::Produtos())));
    }
    for (int i = 0; i < itens; ++i) {
        const QString &lido = lidos.at(i);
        const qsizetype antes = tela.Itens().size();
        QElapsedTimer t;
        t.start();
        QTest::keyClicks(codigo, lido);
        QTest::keyClick(codigo, Qt::Key_Return);
        tempos << t.nsecsElapsed() / 1e6;
        if (tela.Itens().size() != antes + 1) {
            fprintf(stderr, "item %d (%s) was not added\n", i + 1, qPrintable(lido));
            return 1;
        }
        QCoreApplication::processEvents();
        const double msPiso = piso.Item(outros.at(i));
        if (msPiso < 0) {
            fprintf(stderr, "item: the floor's reads failed\n");
            return 1;
        }
        chao << msPiso;
    }
    const QVector<double> primeiros = tempos.mid(1, qMin(20, int(tempos.size()) - 1));
    double soma = 0;
    for (double t : tempos)
        soma += t;
    const double media = soma / tempos.size();
    printf("item: %d scanned items in one sale, net total %s\n", itens, qPrintable(tela.TotalLiquido()));
    printf("item: first item %.2f ms; mean %.2f ms, median %.2f ms, 95th percentile %.2f ms, last %.2f ms\n",
           tempos.first(), media, bench::Percentil(tempos, 0.5), bench::Percentil(tempos, 0.95), tempos.last());
    if (!primeiros.isEmpty())
        printf("item: items 2-%d (a short sale): median %.2f ms\n", int(primeiros.size()) + 1, bench::Percentil(primeiros, 0.5));
    const double mediana = bench::Percentil(tempos, 0.5), pisoMediana = bench::Percentil(chao, 0.5);
    const double razao = mediana / pisoMediana;
    printf("item: figure (median) %.3f ms, floor (median: the two reads prepared once on the client library) %.3f ms, "
           "ratio %.1fx (target at most 3x)\n",
           mediana, pisoMediana, razao);
    bool ok = razao <= 3.0;
    if (tempos.size() >= 200) {
        const double fim = bench::Percentil(tempos.mid(190, 10), 0.5), inicio = bench::Percentil(primeiros, 0.5);
        // "No slower" within what separates two medians of the same items
        // on this machine.
        printf("item: items 191-200 median %.3f ms against items 2-21 %.3f ms: %.2fx (target: no slower, at most 1.1x)\n",
               fim, inicio, fim / inicio);
        ok = ok && fim / inicio <= 1.1;
    }
    printf("item: %s\n", ok ? "ok" : "SLOW");
    ui::queueClick(QStringLiteral("BitBtn1")); // "Existem itens nesta venda..." - Sim
    tela.ui->SpeedButton3->click();
    return ok ? 0 : 1;
}
