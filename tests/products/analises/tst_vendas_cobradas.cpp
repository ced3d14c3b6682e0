// The sales reports against what the receipts charged, on one day of the
// demo shop sold at the counter: lines made by the sale screen's add step
// from the product rows (the promotions as the registry holds them), written
// by the cash and the term sale's commits.
//
//   sale 030001 (cash): 000006 5 x 4,59 on promotion at 3,99 from 1 unit
//     (19,95); 000015 4 x 2,49 at 1,99 from 3 (7,96); 000012 0,485 kg x
//     39,90 (19,35); kit /CAFE01 1 x 21,90; 000018 0,255 kg x 8,49 (2,16)
//                                                                = 71,32
//   sale 030002 (cash): 000015 2 x 2,49, short of the promotion's 3 (4,98);
//     000017 0,500 kg x 6,99 (3,495: 3,50); 000018 1,005 kg x 8,49 (8,53)
//                                                                = 17,01
//   sale 030003 (term): 000006 2 x 4,59 at 3,99 (7,98)          =  7,98
//
// 96,31 charged in all, all of it in session 3 of terminal 1. At the list
// prices and with the amounts summed before rounding, the tomato's two
// lines (2,16 + 8,53) read 10,70 and the day 102,51, a cent under its lines.
#include "core/impressao/ConfigCupom.h"
#include "core/nucleo/Interacao.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/UnitPrincipal.h"
#include "platform/regional/Regional.h"
#include "platform/report/Visualizador.h"
#include "platform/ui/Modal.h"
#include "products/analises/AnalisesVendas.h"
#include "products/analises/UnitApura.h"
#include "products/analises/UnitBalCen.h"
#include "products/analises/UnitProVen.h"
#include "products/analises/UnitRelSaiABC.h"
#include "sale/entrada/AdicionaItem.h"
#include "sale/entrada/EntradaCodigo.h"
#include "sale/fechamento/GravaVenda.h"
#include "sale/modelo/VendaAtual.h"
#include "sale/prazo/GravaVendaPrazo.h"
#include "tests/products/apoio/LojaProdutos.h"
#include "tests/support/Leitores.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>
#include <QPushButton>
#include <QRegularExpression>

class TestVendasCobradas : public QObject {
    Q_OBJECT
    LojaProdutos loja;
    const QDate dia{2025, 3, 14};

    // The sale screen answers nothing here: a message fails the test.
    struct SemPerguntas : Interacao {
        void Avisa(const QString &texto, bool) override { QFAIL(qPrintable(texto)); }
        bool Confirma(const QString &) override { return false; }
        bool AssinaturaSupervisor() override { return false; }
    };

    struct Digitado {
        QString codigo;
        QString quantidade;
    };

    // The lines typed at the counter: each added by the sale screen's add
    // step at the code's table-A price (a kit's own price).
    QList<ItemVenda> linhasDaVenda(const QList<Digitado> &digitados, double *liquido)
    {
        Venda pedido;
        ProdutoEntrada produto(loja.c());
        SemPerguntas interacao;
        AdicionaItem adiciona(produto, pedido, interacao);
        ConfigCupom cupom;
        for (const Digitado &d : digitados) {
            const bool kit = d.codigo.startsWith('/');
            const QVariantMap cadastro =
                kit ? loja.linhas("select NOME, VALOT as VALOR from KITMASTER where CODIGO = '" + d.codigo.mid(1) + "'")
                          .value(0)
                    : loja.linhas("select NOME, VALOR from PRODUTOS where CODIGO = '" + d.codigo + "'").value(0);
            ItemDigitado item;
            item.codigo = d.codigo;
            item.quantidade = d.quantidade;
            item.preco = regional::formatFloat(u"0.00", cadastro.value("VALOR").toDouble());
            item.descricao = cadastro.value("NOME").toString();
            item.vendedor = "1";
            [&] { QCOMPARE(adiciona.Executa(item, cupom), ResultadoAdicao::Adicionada); }();
        }
        *liquido = CalculaTotais(pedido.itens).liquido;
        return pedido.itens;
    }

    void vendeVista(int contador, const QTime &hora, const QList<Digitado> &digitados)
    {
        Venda v;
        FechamentoVista f;
        v.cliente = "1";
        v.nomeCliente = "CONSUMIDOR";
        v.vendedor = "1";
        f.caixa = 3;
        f.terminal = 1;
        f.momento = QDateTime(dia, hora);
        v.itens = linhasDaVenda(digitados, &f.valor);
        f.pagamentos = {{"01S - DINHEIRO", f.valor}};
        QString erro;
        QVERIFY2(GravaVendaVista(loja.c(), v, f, MontaNumeroVenda(3, contador), &erro), qPrintable(erro));
    }

    void vendePrazo(int contador, const QTime &hora, const QList<Digitado> &digitados)
    {
        Venda p;
        FechamentoPrazo f;
        p.cliente = "2";
        p.nomeCliente = "MARIA APARECIDA DOS SANTOS";
        p.vendedor = "1";
        f.caixa = 3;
        f.terminal = 1;
        f.momento = QDateTime(dia, hora);
        p.itens = linhasDaVenda(digitados, &f.total);
        f.subtotal = f.total;
        f.parcelas = {ParcelaPrazo{"0630003", dia.addDays(30), f.total}};
        bool aberta = false;
        QString erro;
        QVERIFY2(GravaVendaPrazo(loja.c(), p, f, MontaNumeroVenda(3, contador), &aberta, &erro), qPrintable(erro));
    }

    // What the day's receipts charged, as their headers keep it.
    double cobrado() { return loja.valor("select sum(VALOR) from FATURA where DATA = '2025-03-14'").toDouble(); }

    // Runs `clique` on the screen the ribbon item opens; the preview that
    // follows is saved as PDF and the lines under the column heading (blanks
    // run together, page headers left out) returned.
    template <typename Tela>
    QStringList relatorio(const QString &item, const QRegularExpression &cabecalho,
                          const std::function<void(Tela *)> &clique)
    {
        const QString pdf = loja.root->file("cobrado.pdf");
        QFile::remove(pdf);
        bool visto = false;
        ui::queueHandler([&](QDialog *d) {
            auto *f = qobject_cast<Tela *>(d);
            QVERIFY2(f, qPrintable(d->metaObject()->className()));
            ui::queueHandler([&](QDialog *v) {
                auto *vis = qobject_cast<report::Visualizador *>(v);
                QVERIFY2(vis, qPrintable(v->metaObject()->className()));
                visto = true;
                const report::Resultado r = report::exportaPdf(vis->documento(), pdf);
                QVERIFY2(r.ok, qPrintable(r.erro));
                v->accept();
            });
            clique(f);
            if (f->isVisible())
                f->reject();
        });
        {
            TFormPrincipal w(SessaoDoPrograma());
            [&] { QVERIFY(w.ClicaItem(item)); }();
        }
        [&] { QVERIFY(visto); }();
        QString erro;
        const QStringList paginas = testsupport::paginasPdf(pdf, &erro);
        [&] { QVERIFY2(erro.isEmpty(), qPrintable(erro)); }();
        QStringList out;
        for (const QString &p : paginas) {
            bool dentro = false;
            for (const QString &linha : p.split('\n')) {
                const QString l = linha.simplified();
                if (cabecalho.match(l).hasMatch())
                    dentro = true;
                else if (dentro && !l.isEmpty())
                    out << l;
            }
        }
        return out;
    }

    // The amount a printed column holds, in cents ("1.234,56" -> 123456).
    static qint64 centavos(const QString &texto)
    {
        bool ok = false;
        const double v = regional::toDouble(QString(texto).remove('.'), &ok);
        [&] { QVERIFY2(ok, qPrintable(texto)); }();
        return std::llround(v * 100);
    }
    // The last `n` figures of a printed line, in cents.
    static QList<qint64> ultimas(const QString &linha, int n)
    {
        const QStringList partes = linha.split(' ');
        QList<qint64> v;
        for (const QString &p : partes.mid(partes.size() - n))
            v << centavos(p);
        return v;
    }

private slots:
    void initTestCase()
    {
        QCOMPARE(loja.modelo(lojateste::Dados::Demo), QString());
        regional::Clock::setFixed(QDateTime(QDate(2025, 3, 31), QTime(18, 0, 0)));
    }
    void cleanupTestCase() { regional::Clock::reset(); }
    void init()
    {
        loja.abre(lojateste::Dados::Demo);
        // The macaroni at 3,99 from the first unit; the detergent keeps the
        // demo's 1,99 from the third.
        QVERIFY(loja.sql("update PRODUTOS set ATIVAPROM = 'S', VLRPROM = 3.99, QUANTPROM = 1 where CODIGO = '000006'"));
        vendeVista(1, QTime(9, 10),
                   {{"000006", "5"}, {"000015", "4"}, {"000012", "0,485"}, {"/CAFE01", "1"}, {"000018", "0,255"}});
        vendeVista(2, QTime(10, 20), {{"000015", "2"}, {"000017", "0,500"}, {"000018", "1,005"}});
        vendePrazo(3, QTime(11, 30), {{"000006", "2"}});
        NomeEmpresa = "MERCADINHO BOA VISTA";
        EnderecoEmpresa = "RUA DAS FLORES, 10";
        CidadeEmpresa = "SANTOS";
        EstadoEmpresa = "SP";
        Logon->Valores.terminal = 1;
    }
    void cleanup() { loja.fecha(); }

    // The day as the receipts charged it, and each ledger row at the price
    // its line was charged: the promotion's when the line reached it.
    void razao()
    {
        QCOMPARE(cobrado(), 96.31);
        QStringList linhas;
        for (const QVariantMap &r : loja.linhas("select NFISCAL, CODIGO, SAIDA, VALOR from ESTFIC where DATA = "
                                                "'2025-03-14' order by ID"))
            linhas << QString("%1 %2 %3 x %4")
                          .arg(r.value("NFISCAL").toString(), r.value("CODIGO").toString().trimmed(),
                               regional::formatFloat(u"0.###", r.value("SAIDA").toDouble()),
                               regional::formatFloat(u"0.00", r.value("VALOR").toDouble()));
        const QStringList esperado{
            "30001 000006 5 x 3,99",   "30001 000015 4 x 1,99",    "30001 000012 0,485 x 39,90",
            "30001 /CAFE01 1 x 21,90", "30001 000018 0,255 x 8,49", "30002 000015 2 x 2,49",
            "30002 000017 0,5 x 6,99", "30002 000018 1,005 x 8,49", "30003 000006 2 x 3,99",
        };
        QCOMPARE(linhas, esperado);
    }

    // Best sellers (the A4 report): each product at what its receipt lines
    // charged, the total the sum of the lines and of the day's receipts.
    void maisVendidos()
    {
        const QStringList l = relatorio<TFormRelSaiABC>(
            "Curva ABC", QRegularExpression("^CODIGO DATA PRODUTO Saidas Valor/medio Total$"), [this](TFormRelSaiABC *f) {
                f->DateTimePicker1->setDate(dia);
                f->DateTimePicker2->setDate(dia);
                f->BitBtn2->click();
            });
        const QStringList esperado{
            "000006 14/03/25 MACARRÃO ESPAGUETE 500G 7,0 3,99 27,93",
            "000015 14/03/25 DETERGENTE LÍQUIDO 500ML 6,0 2,16 12,94",
            "000018 14/03/25 TOMATE ITALIANO KG 1,3 8,48 10,69",
            "/CAFE01 14/03/25 KIT CAFÉ DA MANHÃ 1,0 21,90 21,90",
            "000017 14/03/25 BANANA PRATA KG 0,5 7,00 3,50",
            "000012 14/03/25 PÃO DE QUEIJO KG 0,5 39,90 19,35",
            "96,31",
        };
        QCOMPARE(l, esperado);
        qint64 soma = 0;
        for (const QString &linha : l.mid(0, l.size() - 1))
            soma += ultimas(linha, 1).value(0);
        QCOMPARE(soma, centavos(l.last()));
        QCOMPARE(centavos(l.last()), std::llround(cobrado() * 100));
    }

    // The result computation: a line per receipt line at what it charged,
    // each group's footer and the summary the sums of their lines.
    void apuracao()
    {
        const QStringList l = relatorio<TFormApura>(
            "Apura Resultados", QRegularExpression("^Data CODIGO PRODUTO Quant Vendas Custo Venda Apurado$"),
            [this](TFormApura *f) {
                f->DateTimePicker1->setDate(dia);
                f->DateTimePicker2->setDate(dia);
                f->BitBtn1->click();
            });
        const QStringList esperado{
            "CENTRO DE CUSTO : 0",
            "14/03/25 /CAFE01 KIT CAFÉ DA MANHÃ 1,0 17,10 21,90 4,80",
            "1,0 17,10 21,90 4,80",
            "CENTRO DE CUSTO : 1",
            "14/03/25 000006 MACARRÃO ESPAGUETE 500G 5,0 15,50 19,95 4,45",
            "14/03/25 000006 MACARRÃO ESPAGUETE 500G 2,0 6,20 7,98 1,78",
            "7,0 21,70 27,93 6,23",
            "CENTRO DE CUSTO : 3",
            "14/03/25 000012 PÃO DE QUEIJO KG 0,485 8,73 19,35 10,62",
            "0,485 8,73 19,35 10,62",
            "CENTRO DE CUSTO : 4",
            "14/03/25 000015 DETERGENTE LÍQUIDO 500ML 4,0 5,40 7,96 2,56",
            "14/03/25 000015 DETERGENTE LÍQUIDO 500ML 2,0 2,70 4,98 2,28",
            "6,0 8,10 12,94 4,84",
            "CENTRO DE CUSTO : 5",
            "14/03/25 000017 BANANA PRATA KG 0,5 1,60 3,50 1,90",
            "14/03/25 000018 TOMATE ITALIANO KG 0,255 1,05 2,16 1,11",
            "14/03/25 000018 TOMATE ITALIANO KG 1,005 4,12 8,53 4,41",
            "1,76 6,77 14,19 7,42",
            "16,245 62,40 96,31 33,91",
        };
        QCOMPARE(l, esperado);
        // Cost, sale and result: each footer the sum of its group's lines,
        // the summary the sum of every line.
        QList<qint64> grupo(3, 0), geral(3, 0);
        for (const QString &linha : l.mid(0, l.size() - 1)) {
            if (linha.startsWith("CENTRO DE CUSTO"))
                grupo = QList<qint64>(3, 0);
            else if (linha.startsWith("14/03/25"))
                for (int i = 0; i < 3; ++i) {
                    grupo[i] += ultimas(linha, 3).value(i);
                    geral[i] += ultimas(linha, 3).value(i);
                }
            else
                QCOMPARE(ultimas(linha, 3), grupo);
        }
        QCOMPARE(ultimas(l.last(), 3), geral);
        QCOMPARE(geral[1], std::llround(cobrado() * 100));
    }

    // Products sold in the session, merged per code and price: each line
    // what its receipt lines charged, the total the sum of the lines.
    void vendidosCaixa()
    {
        const QStringList l = relatorio<TFormProVen>(
            "Produtos vendidos no caixa", QRegularExpression("^Nota Vend Categoria Produtos Saida Valor Total$"),
            [](TFormProVen *f) {
                f->Edit1->setText("3");
                f->Edit2->setText("3");
                f->CheckBox1->setChecked(true);
                f->BitBtn1->click();
            });
        const QStringList esperado{
            "30001 1 KIT CAFÉ DA MANHÃ 1,0 21,90 21,90",
            "30001 1 HIGIENE E LIM DETERGENTE LÍQUIDO 500ML 4,0 1,99 7,96",
            "30002 1 HIGIENE E LIM DETERGENTE LÍQUIDO 500ML 2,0 2,49 4,98",
            "30002 1 HORTIFRÚTI BANANA PRATA KG 0,5 6,99 3,50",
            "30002 1 HORTIFRÚTI TOMATE ITALIANO KG 1,26 8,49 10,69",
            "30003 1 MERCEARIA MACARRÃO ESPAGUETE 500G 7,0 3,99 27,93",
            "30001 1 PADARIA PÃO DE QUEIJO KG 0,485 39,90 19,35",
            "Total 16,2 96,31",
        };
        QCOMPARE(l, esperado);
        qint64 soma = 0;
        for (const QString &linha : l.mid(0, l.size() - 1))
            soma += ultimas(linha, 1).value(0);
        QCOMPARE(soma, centavos(l.last().split(' ').last()));
        QCOMPARE(soma, std::llround(cobrado() * 100));
    }

    // Exits per group at the sale price: a line per product, price table
    // and price at what its rows charged, each group's total the sum of
    // its lines (kits have no product row: the kit's 21,90 is not here).
    void saidasGrupo()
    {
        const QStringList l = relatorio<TFormBalCen>(
            "Relo de saida Grupo/Familia", QRegularExpression("^CODIGO PRODUTO FORNECEDOR SAIDAS VLR VENDA TOTAL$"),
            [](TFormBalCen *f) {
                f->Edit1->setText("3");
                f->Edit2->setText("3");
                f->Tabela[3]->setChecked(true);
                f->PrecoVenda->setChecked(true);
                f->BitBtn1->click();
            });
        const QStringList esperado{
            "CENTRO DE CUSTO : 1",
            "000006 MACARRÃO ESPAGUETE 500G 1 2,0 3,99 7,98",
            "000006 MACARRÃO ESPAGUETE 500G 1 5,0 3,99 19,95",
            "TOTAL GERAL 27,93",
            "CENTRO DE CUSTO : 3",
            "000012 PÃO DE QUEIJO KG 0 0,5 39,90 19,35",
            "TOTAL GERAL 19,35",
            "CENTRO DE CUSTO : 4",
            "000015 DETERGENTE LÍQUIDO 500ML 1 4,0 1,99 7,96",
            "000015 DETERGENTE LÍQUIDO 500ML 1 2,0 2,49 4,98",
            "TOTAL GERAL 12,94",
            "CENTRO DE CUSTO : 5",
            "000017 BANANA PRATA KG 0 0,5 6,99 3,50",
            "000018 TOMATE ITALIANO KG 0 1,3 8,49 10,69",
            "TOTAL GERAL 14,19",
        };
        QCOMPARE(l, esperado);
        qint64 grupo = 0, geral = 0;
        for (const QString &linha : l) {
            if (linha.startsWith("CENTRO DE CUSTO"))
                grupo = 0;
            else if (linha.startsWith("TOTAL GERAL"))
                QCOMPARE(ultimas(linha, 1).value(0), grupo);
            else {
                grupo += ultimas(linha, 1).value(0);
                geral += ultimas(linha, 1).value(0);
            }
        }
        QCOMPARE(geral + 2190, std::llround(cobrado() * 100));
    }

    // The 40-column listing: the kit by its name, each quantity with the
    // places it was sold with.
    void listagem()
    {
        QStringList linhas(16);
        linhas[9] = "Nao Imprimir";
        loja.root->write("c/kestrum/tamsa/cupom.ini", linhas.join("\r\n").toLatin1() + "\r\n");
        QStringList listagem;
        ui::queueHandler([&](QDialog *d) {
            auto *f = qobject_cast<TFormRelSaiABC *>(d);
            QVERIFY(f);
            f->DateTimePicker1->setDate(dia);
            f->DateTimePicker2->setDate(dia);
            f->BitBtn1->click();
            listagem = f->Listagem;
            f->reject();
        });
        {
            TFormPrincipal w(SessaoDoPrograma());
            QVERIFY(w.ClicaItem("Curva ABC"));
        }
        const QString igual(39, '=');
        QCOMPARE(listagem.mid(3), (QStringList{
                                      igual,
                                      "Codigo        Quant Nome",
                                      igual,
                                      "000006             7 MACARRÃO ESPAGUETE ",
                                      "000015             6 DETERGENTE LÍQUIDO ",
                                      "000018          1,26 TOMATE ITALIANO KG",
                                      "/CAFE01            1 KIT CAFÉ DA MANHÃ",
                                      "000017           0,5 BANANA PRATA KG",
                                      "000012         0,485 PÃO DE QUEIJO KG",
                                      igual,
                                  }));
    }
};

MARVETTA_REGISTER_TEST(TestVendasCobradas)
#include "tst_vendas_cobradas.moc"
