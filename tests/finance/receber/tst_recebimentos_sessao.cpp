// A term sale's titles settled later, in another session, by the title file
// and by the settlement of several titles: the closing report of the session
// that sold still counts what it sold, however its titles were paid, and the
// session that received the money counts the money with its interest.
#include "finance/receber/BaixaVarios.h"
#include "finance/receber/TitulosReceber.h"
#include "platform/regional/Regional.h"
#include "sale/caixa/FechamentoCaixa.h"
#include "sale/modelo/SessaoCaixa.h"
#include "sale/prazo/GravaVendaPrazo.h"
#include "tests/finance/apoio/LojaFinanceiro.h"

namespace {

// One settlement: on the title file ("titulo") of the n-th instalment (or of
// the balance a partial payment left, "saldo" n), or several instalments at
// once ("varios": their numbers and the amount received).
struct Baixa {
    QString tipo;
    QList<int> parcelas;
    QString valor;
    QString juros;
    int terminal = 1;
};

} // namespace

Q_DECLARE_METATYPE(QList<Baixa>)

class TestSessaoDaVenda : public QObject {
    Q_OBJECT
    LojaFinanceiro loja;

    // Session 7 of terminal 1, 20/09/26: 74,00 of goods, 20,00 down in cash
    // and three instalments of 18,00 on the account ("A PRAZO").
    void vende()
    {
        Venda v;
        FechamentoPrazo f;
        v.cliente = "2";
        v.nomeCliente = "MARIA APARECIDA DOS SANTOS";
        v.vendedor = "1";
        f.caixa = 7;
        f.terminal = 1;
        f.momento = QDateTime(QDate(2026, 9, 20), QTime(10, 15, 0));
        f.total = f.subtotal = 74;
        f.entrada = 20;
        f.tipoEntrada = "01-DINHEIRO";
        ItemVenda item;
        item.linha = 1;
        item.codigo = "000002";
        item.nome = "ARROZ TIPO 1 5KG";
        item.quantidade = 2;
        item.valor = item.semDesconto = 37;
        v.itens << item;
        for (int i = 1; i <= 3; ++i)
            f.parcelas << ParcelaPrazo{QString("061070045%1").arg(i, 2, 10, QChar('0')), QDate(2026, 9 + i, 20), 18};
        bool aberta = false;
        QString erro;
        QVERIFY2(GravaVendaPrazo(loja.c(), v, f, MontaNumeroVenda(7, 45), &aberta, &erro), qPrintable(erro));
    }

    // The open title the title file would show for that number.
    TituloReceber titulo(const QString &numero)
    {
        TituloReceber t;
        bool achou = false;
        QString erro;
        if (!LeTituloReceber(loja.c(), numero, &t, &achou, &erro) || !achou)
            qWarning() << "title" << numero << erro;
        return t;
    }

    // "Confirmar" on the title file of terminal `terminal`, session 8, on 13/12/26.
    void quita(const QString &numero, const QString &valor, const QString &juros, int terminal)
    {
        const TituloReceber t = titulo(numero);
        CamposTitulo f;
        f.numero = numero;
        f.codigo = QString::number(t.codigo);
        f.nome = t.nome;
        f.emissao = regional::dateToStr(t.emissao);
        f.vencimento = regional::dateToStr(t.vencimento);
        f.baixa = "13/12/26";
        f.valor = valor;
        f.juros = juros;
        f.vendedor = QString::number(t.vendedor);
        f.mostrado = t;
        const ResultadoConfirmacao r = ConfirmaTitulo(loja.c(), f, terminal, [] { return 8; });
        QVERIFY2(r.resultado == Confirmacao::Baixado, qPrintable(r.erro));
    }

private slots:
    void initTestCase() { QCOMPARE(loja.modelo(lojateste::Dados::Demo), QString()); }
    void init()
    {
        loja.abre(lojateste::Dados::Demo);
        QVERIFY(loja.sql("set generator RECARQ to 500"));
        regional::Clock::setFixed(QDateTime(QDate(2026, 12, 13), QTime(9, 30, 0)));
    }
    void cleanup()
    {
        regional::Clock::reset();
        loja.fecha();
    }

    void relatorios_data()
    {
        QTest::addColumn<QList<Baixa>>("baixas");
        QTest::addColumn<QString>("recebidoTerminal1");
        QTest::addColumn<QString>("recebidoTerminal2");
        QTest::newRow("nothing received yet") << QList<Baixa>{} << "0,00" << "0,00";
        QTest::newRow("paid in part on the title file")
            << QList<Baixa>{{"titulo", {1}, "10", "0"}} << "10,00" << "0,00";
        QTest::newRow("paid with interest on the title file")
            << QList<Baixa>{{"titulo", {1}, "18", "1,81"}} << "19,81" << "0,00";
        QTest::newRow("paid above its value on the title file")
            << QList<Baixa>{{"titulo", {1}, "20", "0"}} << "20,00" << "0,00";
        QTest::newRow("a discount given on the title file")
            << QList<Baixa>{{"titulo", {1}, "18", "-1"}} << "17,00" << "0,00";
        QTest::newRow("the balance paid in part again")
            << QList<Baixa>{{"titulo", {1}, "10", "0"}, {"saldo", {1}, "5", "0"}} << "15,00" << "0,00";
        QTest::newRow("the balance paid on the settlement of several")
            << QList<Baixa>{{"titulo", {1}, "10", "0"}, {"varios", {-1, 2}, "26,00", ""}} << "36,00" << "0,00";
        QTest::newRow("several with an excess")
            << QList<Baixa>{{"varios", {1, 2}, "37,81", ""}} << "37,81" << "0,00";
        QTest::newRow("paid in part with interest on another terminal")
            << QList<Baixa>{{"titulo", {1}, "10", "1,81", 2}} << "0,00" << "11,81";
        QTest::newRow("the balance settled on another terminal")
            << QList<Baixa>{{"titulo", {1}, "10", "0"}, {"saldo", {1}, "8", "0,50", 2}} << "10,00" << "8,50";
    }
    void relatorios()
    {
        QFETCH(QList<Baixa>, baixas);
        QFETCH(QString, recebidoTerminal1);
        QFETCH(QString, recebidoTerminal2);
        vende();
        QStringList parcelas;
        for (const QVariantMap &m : loja.linhas("select DUPLICATA from RECARQ where DUPLICATA starting with '06.' order by ID"))
            parcelas << m["DUPLICATA"].toString();
        QCOMPARE(parcelas.size(), 3);
        // The balance a partial payment of instalment n left.
        const auto saldo = [&](int n) {
            const TituloReceber t = titulo(parcelas.at(n - 1));
            return loja
                .valor(QString("select first 1 DUPLICATA from RECARQ where DUPLICATA starting with '06-' and "
                               "BAIXA is null and ID > %1 order by ID desc")
                           .arg(t.id))
                .toString();
        };
        for (const Baixa &b : baixas) {
            if (b.tipo == "titulo") {
                quita(parcelas.at(b.parcelas.first() - 1), b.valor, b.juros, b.terminal);
            } else if (b.tipo == "saldo") {
                const QString numero = saldo(b.parcelas.first());
                QVERIFY(!numero.isEmpty());
                quita(numero, b.valor, b.juros, b.terminal);
            } else {
                // A negative number names the balance of that instalment.
                QList<TituloReceber> marcados;
                double total = 0;
                for (int n : b.parcelas) {
                    marcados << titulo(n < 0 ? saldo(-n) : parcelas.at(n - 1));
                    total += marcados.last().valor;
                }
                PedidoBaixa pedido;
                QString mensagem;
                QVERIFY2(ConfereBaixa(total, b.valor, "13/12/26", &pedido, &mensagem), qPrintable(mensagem));
                const BaixaVarios r = BaixaTitulosMarcados(loja.c(), marcados, pedido, b.terminal, [] { return 8; });
                QVERIFY2(r.resultado == ResultadoBaixaVarios::Feita, qPrintable(r.erro));
            }
        }

        // The session that sold: 20,00 in cash and 54,00 on the account, 74,00
        // in all, whatever became of the titles.
        FechamentoCaixa venda(loja.c(), loja.logon->ConLocal, 1);
        QVERIFY2(venda.Gera("7", "1", false), qPrintable(venda.Erro()));
        const QStringList &l = venda.Linhas();
        QVERIFY2(l.contains("DINHEIRO                        20,00"), qPrintable(l.join('\n')));
        QVERIFY2(l.contains("A PRAZO                         54,00"), qPrintable(l.join('\n')));
        QVERIFY2(l.contains("Total da Venda                  74,00"), qPrintable(l.join('\n')));
        QCOMPARE(venda.Recebimentos, 0.0);

        // The sessions that received the money: what came in, interest
        // included, each on its own terminal; one that received nothing has
        // no movement at all, and says so.
        for (const auto &[terminal, esperado] : {std::pair{1, recebidoTerminal1}, std::pair{2, recebidoTerminal2}}) {
            FechamentoCaixa recebeu(loja.c(), loja.logon->ConLocal, 1);
            if (esperado == "0,00") {
                QVERIFY(!recebeu.Gera("8", QString::number(terminal), false));
                QCOMPARE(recebeu.Erro(), MsgCaixaSemMovimento(8, terminal));
                continue;
            }
            QVERIFY2(recebeu.Gera("8", QString::number(terminal), false), qPrintable(recebeu.Erro()));
            QCOMPARE(regional::formatFloat(u"0.00", recebeu.Recebimentos), esperado);
            QVERIFY(recebeu.ValorPorForma.isEmpty());
            QCOMPARE(recebeu.TotalVenda, 0.0);
        }
    }
};

MARVETTA_REGISTER_TEST(TestSessaoDaVenda)
#include "tst_recebimentos_sessao.moc"
