// The stock reports' screens as the ribbon opens them: what they lay out
// (band by band, as the preview holds it), what they refuse, and printing
// straight to a CUPS queue read back with pdftotext.
#include "core/nucleo/Telas.h"
#include "core/nucleo/UnitPrincipal.h"
#include "platform/print/Impressoras.h"
#include "platform/regional/Regional.h"
#include "platform/report/Visualizador.h"
#include "products/relestoque/TelasEstoque.h"
#include "tests/products/apoio/LojaProdutos.h"
#include "tests/products/apoio/SeletorProduto.h"
#include "tests/products/relestoque/RazaoTeste.h"
#include "tests/support/CupsLocal.h"
#include "tests/support/Leitores.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>

#include <cups/cups.h>
#include <unistd.h>

#include <memory>

using namespace razaoteste;

namespace {

// The bands below the page and column headers, each as its texts, trimmed,
// joined by " | " (empty texts left out).
QStringList bandas(const report::Documento &doc)
{
    QStringList out;
    for (const report::LinhaBanda &l : doc.linhas()) {
        if (l.tipo == report::TipoLinha::CabecalhoPagina || l.tipo == report::TipoLinha::CabecalhoColunas)
            continue;
        QStringList t;
        for (const report::Celula &c : l.celulas)
            if (!c.texto.trimmed().isEmpty())
                t << c.texto.trimmed();
        if (!t.isEmpty())
            out << t.join(" | ");
    }
    return out;
}

// The detail bands' texts as they stand (the listing's fixed-width lines).
QStringList detalhes(const report::Documento &doc)
{
    QStringList out;
    for (const report::LinhaBanda &l : doc.linhas())
        if (l.tipo == report::TipoLinha::Detalhe)
            for (const report::Celula &c : l.celulas)
                out << c.texto;
    return out;
}

QString cabecalho(const report::Documento &doc)
{
    QStringList t;
    for (const report::LinhaBanda &l : doc.linhas())
        if (l.tipo == report::TipoLinha::CabecalhoPagina && l.pagina == 0)
            for (const report::Celula &c : l.celulas)
                t << c.texto;
    return t.join(" | ");
}

QString mensagens()
{
    QStringList t;
    for (const ui::Shown &s : ui::shownLog())
        t << s.text;
    return t.join(" | ");
}

} // namespace

class TestTelasEstoque : public QObject {
    Q_OBJECT
    LojaProdutos loja;
    report::Documento doc;
    int previas = 0;

    // The next preview's document is kept in `doc`.
    void guardaPrevia()
    {
        ui::queueHandler([this](QDialog *d) {
            auto *v = qobject_cast<report::Visualizador *>(d);
            QVERIFY2(v, d ? d->metaObject()->className() : "none");
            doc = v->documento();
            ++previas;
            // MARVETTA_FOTO_PREVIA=<file.png>: the preview as the user sees it.
            const QString foto = qEnvironmentVariable("MARVETTA_FOTO_PREVIA");
            if (!foto.isEmpty()) {
                v->resize(1000, 760);
                v->grab().save(foto);
            }
            d->accept();
        });
    }

private slots:
    void initTestCase()
    {
        QCOMPARE(loja.modelo(lojateste::Dados::Vazia), QString());
        regional::Clock::setFixed(QDateTime(kHoje, QTime(10, 0)));
    }
    void cleanupTestCase() { regional::Clock::reset(); }

    // The launch screens' calendar pickers show their dates with the
    // four-digit year, as every other date picker of the program.
    void calendariosComAnoInteiro_data()
    {
        QTest::addColumn<QString>("tela");
        QTest::addColumn<QStringList>("datas");
        QTest::newRow("monthly balance") << "TFormBalMen" << QStringList{"16/03/2024", "15/04/2024"};
        QTest::newRow("stock card") << "TFormFicMov" << QStringList{"16/03/2024", "15/04/2024"};
        QTest::newRow("expiry dates") << "TFormDatValid" << QStringList{"15/04/2024"};
    }
    void calendariosComAnoInteiro()
    {
        QFETCH(QString, tela);
        QFETCH(QStringList, datas);
        std::unique_ptr<QDialog> f;
        if (tela == "TFormBalMen")
            f = std::make_unique<TFormBalMen>(loja.c());
        else if (tela == "TFormFicMov")
            f = std::make_unique<TFormFicMov>(loja.c());
        else
            f = std::make_unique<TFormDatValid>(loja.c());
        f->show();
        QStringList vistas;
        for (const QDateEdit *d : f->findChildren<QDateEdit *>())
            vistas << d->text();
        QCOMPARE(vistas, datas);
    }
    void init()
    {
        loja.abre();
        QVERIFY(Preenche(loja));
        QVERIFY(loja.sql("update EMPRESA set EMPRESA = 'MERCADINHO BOA VISTA LTDA', ENDERECO = 'RUA DAS FLORES 10',"
                         " CIDADE = 'CAMPINAS', ESTADO = 'SP', CNPJ = '12.345.678/0001-90'"));
        doc = report::Documento();
        previas = 0;
        ui::clearShownLog();
    }
    void cleanup() { loja.fecha(); }

    // From the ribbon: the working columns zeroed, one text line per band,
    // the header with the shop's name; the screen stays open.
    void posicaoPeloMenu()
    {
        QVERIFY(loja.sql("update produtos set estgeral = 5, estoque = 5, entrada = 5, saida = 5"));
        bool aberta = false;
        ui::queueHandler([&](QDialog *d) {
            auto *f = qobject_cast<TFormImpRap *>(d);
            QVERIFY(f);
            aberta = true;
            QCOMPARE(f->windowTitle(), QString(".: Estoque Atual - Impressão Rapida :."));
            QCOMPARE(f->ComboBox1->itemText(0), QString("0000 - Todos"));
            QCOMPARE(f->ComboBox1->itemText(2), QString("0002 - LIMPEZA"));
            QVERIFY(f->RadioVenda->isChecked());
            QVERIFY(f->RadioVideo->isChecked());
            guardaPrevia();
            f->BitBtn1->click();
            QVERIFY(f->BitBtn1->isEnabled());
            QVERIFY(f->PanelAguarde->isHidden());
            f->reject();
        });
        TFormPrincipal w(SessaoDoPrograma());
        QVERIFY(w.ClicaItem("Imprimir Estoque"));
        QVERIFY(aberta);
        QCOMPARE(previas, 1);
        QCOMPARE(detalhes(doc), PosicaoVenda());
        const QString cab = cabecalho(doc);
        QVERIFY2(cab.contains("Relatório do Estoque Atual") && cab.contains("MERCADINHO BOA VISTA LTDA")
                     && cab.contains("Codigo") && cab.contains("Qtd") && cab.contains("Total"),
                 qPrintable(cab));
        QCOMPARE(loja.valor("select count(*) from produtos where estgeral <> 0 or estoque <> 0 or entrada <> 0"
                            " or saida <> 0").toInt(),
                 0);
    }

    // A group typed as text: said, nothing zeroed, nothing previewed.
    void grupoComoTexto()
    {
        QVERIFY(loja.sql("update produtos set estgeral = 5"));
        TFormImpRap f(loja.c());
        f.ComboBox1->setEditText("ABCD");
        f.BitBtn1->click();
        QCOMPARE(previas, 0);
        QVERIFY2(mensagens().contains("Grupo / Família inválido"), qPrintable(mensagens()));
        QCOMPARE(loja.valor("select count(*) from produtos where estgeral = 5").toInt(), 8);
    }

    // The balance: group header, rows by name with ANTERIOR..TOTAL, the
    // product that adds up to 0 listed, group footers and the grand total
    // equal to the database's own sum; the screen closes.
    void balancete()
    {
        TFormBalMen f(loja.c());
        f.DateEdit1->setDate(kInicio);
        f.DateEdit2->setDate(kFim);
        guardaPrevia();
        f.BitBtn1->click();
        QCOMPARE(previas, 1);
        QCOMPARE(f.result(), int(QDialog::Accepted));
        QCOMPARE(bandas(doc), QStringList({
                                  "Centrp de Custo  : 1",
                                  "000123 | AGUA MINERAL 500ML | 7 | 20,000 | 0,000 | 7,000 | 13,000 | 1,00 | 13,00",
                                  "000200 | REFRIGERANTE COLA 2L | 8 | -3,000 | 1,000 | 2,000 | -4,000 | 4,00 | -16,00",
                                  "TOTAL | 1,000 | 9,000 | -3,00",
                                  "Centrp de Custo  : 2",
                                  "000600 | 0 | 0,000 | 1,000 | 0,000 | 1,000 | 1,00 | 1,00",
                                  "000400 | CAMISETA BASICA | 9 | 7,100 | 0,000 | 2,000 | 5,100 | 12,50 | 63,75",
                                  "000300 | DETERGENTE NEUTRO | 9 | 12,000 | 0,000 | 2,500 | 9,500 | 2,00 | 19,00",
                                  "000700 | VASSOURA | 9 | 3,000 | 0,000 | 0,000 | 3,000 | 6,00 | 18,00",
                                  "TOTAL | 1,000 | 4,500 | 101,75",
                                  "TOTAL GERAL | 98,75",
                              }));
        // The grand total against the database: every product's stock on
        // 31/03 at its cost, the codes the balance takes.
        QCOMPARE(loja.valor("select sum(s.q * p.custo) from (select codigo, sum(entrada) - sum(saida) as q from estfic"
                            " where data between '2001-01-01' and '2024-03-31' group by codigo) s join produtos p"
                            " on p.codigo = s.codigo and p.id = (select min(id) from produtos where codigo = p.codigo)")
                     .toDouble(),
                 98.75);
        QVERIFY(cabecalho(doc).contains("Controle de Estoque - Balanço"));
    }

    // A start after the end is refused, nothing previewed.
    void periodoInvertido()
    {
        TFormBalMen f(loja.c());
        f.DateEdit1->setDate(kFim);
        f.DateEdit2->setDate(kInicio);
        f.BitBtn1->click();
        QCOMPARE(previas, 0);
        QVERIFY2(mensagens().contains("Data inicial maior que a data final"), qPrintable(mensagens()));
        QCOMPARE(f.result(), 0);
    }

    // The stock card: the typed code normalised, whole days, "NF:0" for a
    // row without invoice, totals and the stock of today; codes naming no
    // product (or with a quote) said and nothing previewed.
    void ficha_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<QStringList>("esperado");
        QTest::newRow("123") << "123" << "15/02/24"
                             << QStringList{"15/02/24 | NF:881 COMPRA NF 881 DISTRIBUIDORA AG | 20,000 | 0,000",
                                            "01/03/24 | NF:101 VENDA | 0,000 | 5,000",
                                            "31/03/24 | NF:102 VENDA | 0,000 | 2,000",
                                            "Totais | 20,000 | 7,000 | Estoque Atual | 20,000"};
        QTest::newRow("empty period") << "000300" << "16/03/24"
                                      << QStringList{"Nenhum registro encontrado.",
                                                     "Totais | 0,000 | 0,000 | Estoque Atual | 9,500"};
        QTest::newRow("no product") << "999999" << "01/03/24" << QStringList{};
        QTest::newRow("quote") << "O'BRIEN" << "01/03/24" << QStringList{};
    }
    void ficha()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, inicio);
        QFETCH(QStringList, esperado);
        TFormFicMov f(loja.c());
        f.Edit1->setText(digitado);
        f.DateEdit1->setDate(regional::toDate(inicio));
        f.DateEdit2->setDate(kFim);
        if (!esperado.isEmpty())
            guardaPrevia();
        f.BitBtn1->click();
        if (esperado.isEmpty()) {
            QCOMPARE(previas, 0);
            QCOMPARE(mensagens(), QString("        Produto Nao Localizado          "));
            return;
        }
        QCOMPARE(f.Edit1->text(), NormalizaCodigoTeste(digitado));
        QCOMPARE(previas, 1);
        QVERIFY2(bandas(doc) == esperado, qPrintable(bandas(doc).join("\n")));
        QVERIFY(cabecalho(doc).contains("PRODUTO  : " + f.Edit2->text()));
    }

    // The stock card opened from the routing table takes the code typed at
    // once; "Localizar" looks a typed code up (the picker only for an empty
    // field).
    void fichaDigitada_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("nome");     // the name field after "Localizar"
        QTest::addColumn<QString>("mostrados"); // boxes and dialogs shown
        QTest::addColumn<QString>("foco");     // after "Localizar"
        QTest::newRow("code typed short") << "123" << "AGUA MINERAL 500ML" << "" << "DateEdit1";
        QTest::newRow("full code") << "000300" << "DETERGENTE NEUTRO" << "" << "DateEdit1";
        QTest::newRow("no such product") << "999999" << ""
                                         << "ATENÇÃO:         Produto Nao Localizado          " << "Edit1";
        QTest::newRow("nothing typed: the picker") << "" << "" << "TFormLcPro" << "BitBtnLocalizar";
    }
    void fichaDigitada()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, nome);
        QFETCH(QString, mostrados);
        QFETCH(QString, foco);
        bool aberta = false;
        QStringList vistos;
        ui::queueHandler([&](QDialog *d) {
            auto *f = qobject_cast<TFormFicMov *>(d);
            QVERIFY(f);
            aberta = true;
            QApplication::setActiveWindow(f);
            QWidget *inicio = QApplication::focusWidget();
            QVERIFY(inicio);
            QCOMPARE(inicio->objectName(), QString("Edit1"));
            QTest::keyClicks(inicio, digitado);
            QCOMPARE(f->Edit1->text(), digitado);
            // A picker, should one open, is noted and closed.
            const int pendentes = ui::pendingHandlers();
            ui::queueHandler([&](QDialog *p) {
                if (!p->inherits("TFormMensagem"))
                    vistos << p->metaObject()->className();
                p->reject();
            });
            f->BitBtnLocalizar->setFocus();
            f->BitBtnLocalizar->click();
            if (ui::pendingHandlers() > pendentes)
                ui::clearHandlers();
            QCOMPARE(f->Edit2->text(), nome);
            const QWidget *depois = f->focusWidget();
            const QString nomeFoco = depois == f->Edit1             ? "Edit1"
                                     : depois == f->DateEdit1       ? "DateEdit1"
                                     : depois == f->BitBtnLocalizar ? "BitBtnLocalizar"
                                     : depois                       ? depois->objectName()
                                                                    : QString();
            QCOMPARE(nomeFoco, foco);
            f->reject();
        });
        QVERIFY(AbreTela("TFormFicMov"));
        QVERIFY(aberta);
        for (const ui::Shown &s : ui::shownLog())
            vistos << s.title + ": " + s.text;
        QCOMPARE(vistos.join(" | "), mostrados);
    }

    // "Localizar" on an empty field: the picker's choice is the card's
    // product, its name shown and the period next.
    void fichaPeloSeletor()
    {
        TFormFicMov f(loja.c());
        f.show();
        ui::queueHandler([](QDialog *d) { seletorproduto::Escolhe(d, "000300"); });
        f.LocalizarClick();
        QCOMPARE(ui::pendingHandlers(), 0);
        QCOMPARE(f.Edit1->text(), QString("000300"));
        QCOMPARE(f.Edit2->text(), QString("DETERGENTE NEUTRO"));
        QCOMPARE(f.focusWidget(), static_cast<QWidget *>(f.DateEdit1));
    }

    // Inventory: the date typed, empty or impossible refused; group header
    // with its name, QTD with one decimal, footers and grand total.
    void inventario_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<bool>("porCodigo");
        QTest::addColumn<QStringList>("esperado");
        QTest::newRow("empty") << "" << false << QStringList{};
        QTest::newRow("impossible") << "31/02/24" << false << QStringList{};
        QTest::newRow("31/03 by code") << "31/03/24" << true
                                       << QStringList{
                                              "CENTRO DE CUSTO : | 1 | BEBIDAS",
                                              "000123 | AGUA MINERAL 500ML | INCOLOR 500 | UN | 7 | 13,0 | 1,00 | 13,00",
                                              "000200 | REFRIGERANTE COLA 2L | UN | 8 | -4,0 | 4,00 | -16,00",
                                              "TOTAL | -3,00",
                                              "CENTRO DE CUSTO : | 2 | LIMPEZA",
                                              "000300 | DETERGENTE NEUTRO | UN | 9 | 9,5 | 2,00 | 19,00",
                                              "000400 | CAMISETA BASICA | PC | 9 | 5,1 | 12,50 | 63,75",
                                              "000600 | UN | 0 | 1,0 | 1,00 | 1,00",
                                              "000700 | VASSOURA | UN | 9 | 3,0 | 6,00 | 18,00",
                                              "TOTAL | 101,75",
                                              "TOTAL GERAL | 98,75",
                                          };
    }
    void inventario()
    {
        QFETCH(QString, data);
        QFETCH(bool, porCodigo);
        QFETCH(QStringList, esperado);
        TFormInve f(loja.c());
        f.MaskEdit1->setText(data);
        f.RadioCodigo->setChecked(porCodigo);
        if (!esperado.isEmpty())
            guardaPrevia();
        f.BitBtn1->click();
        if (esperado.isEmpty()) {
            QCOMPARE(previas, 0);
            QCOMPARE(mensagens(), QString("   Informar a data      "));
            QCOMPARE(f.result(), 0);
            return;
        }
        QCOMPARE(bandas(doc), esperado);
        QVERIFY(cabecalho(doc).contains("INVENTÁRIO : | 31/03/24"));
        QCOMPARE(f.result(), int(QDialog::Accepted));
    }

    // A stock sold by weight keeps its three places on the inventory, so its
    // quantity times its cost is the value printed beside it.
    void inventarioPesado()
    {
        QVERIFY(loja.sql("update estfic set saida = 2.485 where codigo = '000300' and saida = 2.5"));
        TFormInve f(loja.c());
        f.MaskEdit1->setText("31/03/24");
        f.RadioCodigo->setChecked(true);
        guardaPrevia();
        f.BitBtn1->click();
        QVERIFY2(bandas(doc).contains("000300 | DETERGENTE NEUTRO | UN | 9 | 9,515 | 2,00 | 19,03"),
                 qPrintable(bandas(doc).join('\n')));
    }

    // Minimum stock: "123" and "000123" on one line, below the minimum only.
    void minimo()
    {
        TFormEstMin f(loja.c());
        f.RadioInferior->setChecked(true);
        guardaPrevia();
        f.BitBtn1->click();
        QCOMPARE(bandas(doc), QStringList({
                                  "CENTRO DE CUSTO : | 1 | BEBIDAS",
                                  "000123 | AGUA MINERAL 500ML | CRISTAL | UN | 7 | 84,0 | 100,0 | 1,00",
                                  "000200 | REFRIGERANTE COLA 2L | GELADA | UN | 8 | -4,0 | 0,0 | 4,00",
                                  "CENTRO DE CUSTO : | 2 | LIMPEZA",
                                  "000400 | CAMISETA BASICA | PC | 9 | 5,1 | 100,0 | 12,50",
                              }));
        QCOMPARE(loja.valor("select sum(entrada) - sum(saida) from estfic where codigo in ('123', '000123')").toDouble(),
                 84.0);
    }

    // The monthly memory through its two screens: dates refused, the month
    // stored, "Não" to replacing it keeps it, a month not stored said, the
    // stored month printed with the shop's data, valued at today's cost.
    void memoria()
    {
        {
            TFormMenGera f(loja.c());
            f.MaskEdit1->setText("01/03/24");
            f.BitBtn1->click();
            QCOMPARE(mensagens(), QString("      data informada errada...      "));
            QCOMPARE(loja.valor("select count(*) from memoria").toInt(), 0);
            f.MaskEdit2->setText("31/03/24");
            f.BitBtn1->click();
            QCOMPARE(f.result(), int(QDialog::Accepted));
            QCOMPARE(loja.valor("select count(*) from memoria where mes = '202403'").toInt(), 6);
        }
        {
            ui::clearShownLog();
            QVERIFY(loja.sql("update produtos set controle = 42"));
            TFormMenGera f(loja.c());
            f.MaskEdit1->setText("10/03/24");
            f.MaskEdit2->setText("31/03/24");
            ui::queueClick("BitBtn2"); // Não
            f.BitBtn1->click();
            QCOMPARE(mensagens(), QString("Mes ja em memoria, Deseja substituir ?"));
            QCOMPARE(loja.valor("select count(*) from produtos where controle <> 42").toInt(), 0);
            QCOMPARE(f.result(), 0);
        }
        QVERIFY(loja.sql("update produtos set custo = 5 where codigo = '000123'"));
        {
            ui::clearShownLog();
            TFormMenImp f(loja.c());
            QCOMPARE(f.ComboBox1->itemText(1), QString("000001-BEBIDAS"));
            f.MaskEdit1->setText("01/02/24");
            f.MaskEdit2->setText("29/02/24");
            f.BitBtn1->click();
            QCOMPARE(mensagens(), QString("    Arquivo não foi gerado para esse periodo.    "));
            f.MaskEdit1->setText("01/03/24");
            f.MaskEdit2->setText("31/03/24");
            f.ComboBox1->setCurrentIndex(1);
            guardaPrevia();
            f.BitBtn1->click();
            QCOMPARE(previas, 1);
            QCOMPARE(bandas(doc), QStringList({
                                      "CENTRO DE CUSTO : 1",
                                      "000123 | AGUA MINERAL 500ML | 7 | 20,0 | 0,0 | 7,0 | 13,0 | 5,00 | 65,00",
                                      "000200 | REFRIGERANTE COLA 2L | 8 | -3,0 | 1,0 | 2,0 | -4,0 | 4,00 | -16,00",
                                      "TOTAL | 1,0 | 9,0 | 49,00",
                                      "TOTAL GERAL | 49,00",
                                  }));
            const QString cab = cabecalho(doc);
            QVERIFY2(cab.contains("RUA DAS FLORES 10") && cab.contains("12.345.678/0001-90")
                         && cab.contains("Periodo de 01/03/24 a 31/03/24"),
                     qPrintable(cab));
        }
    }

    // Expiry dates: on the date listed, the day after not; stock from the
    // ledger with one to three decimals.
    void validades()
    {
        TFormDatValid f(loja.c());
        QCOMPARE(f.DateEdit1->date(), kHoje);
        f.DateEdit1->setDate(QDate(2024, 4, 1));
        guardaPrevia();
        f.BitBtn1->click();
        QCOMPARE(bandas(doc), QStringList({
                                  "CENTRO DE CUSTO : | 1",
                                  "000123 | AGUA MINERAL 500ML | 7 | 31/03/24 | 80,0",
                                  "CENTRO DE CUSTO : | 2",
                                  "000400 | CAMISETA BASICA | 9 | 10/02/24 | 5,1",
                                  "000300 | DETERGENTE NEUTRO | 9 | 01/04/24 | 9,5",
                              }));
        QVERIFY(cabecalho(doc).contains("Data de verificação 01/04/24"));
    }

    // "Impressora": the listing goes at once to the default queue, no
    // preview; the PDF the printer receives holds the listing's lines.
    void impressora()
    {
        CupsLocal cups;
        if (!cups.inicia()) {
            if (::geteuid() != 0)
                QSKIP(qPrintable("no CUPS scheduler of our own here: " + cups.erro()));
            QFAIL(qPrintable(cups.erro()));
        }
        qputenv("CUPS_SERVER", cups.socket().toLocal8Bit());
        qputenv("CUPS_SERVERROOT", (cups.pasta() + "/root").toLocal8Bit());
        qunsetenv("PRINTER");
        qunsetenv("LPDEST");
        cupsSetServer(cups.socket().toLocal8Bit().constData());
        auto restaura = qScopeGuard([] {
            qunsetenv("CUPS_SERVER");
            qunsetenv("CUPS_SERVERROOT");
            cupsSetServer(nullptr);
            print::setEsperaTrabalho(5000);
        });
        Receptor impressora;
        QCOMPARE(cups.admin("lpadmin", {"-p", "pdf", "-v", QString("socket://127.0.0.1:%1").arg(impressora.porta()),
                                        "-m", "raw", "-E"}),
                 QString());
        QCOMPARE(cups.admin("lpadmin", {"-d", "pdf"}), QString());
        print::setEsperaTrabalho(15000);
        TFormImpRap f(loja.c());
        f.RadioImpressora->setChecked(true);
        f.BitBtn1->click();
        QCOMPARE(previas, 0);
        QCOMPARE(mensagens(), QString());
        const QByteArray documento = impressora.proximo();
        QVERIFY2(documento.startsWith("%PDF-"), documento.left(100).constData());
        const QString arquivo = loja.root->file("estoque.pdf");
        QFile arq(arquivo);
        QVERIFY(arq.open(QIODevice::WriteOnly));
        arq.write(documento);
        arq.close();
        QString erro;
        // pdftotext places the fixed-width text by its own measure: blanks compared as one.
        const QString t = testsupport::paginasPdf(arquivo, &erro).join("\f").simplified();
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        for (const QString &linha : PosicaoVenda())
            if (!linha.trimmed().isEmpty())
                QVERIFY2(t.contains(linha.simplified()), qPrintable(linha + "\n" + t));
    }

private:
    static QString NormalizaCodigoTeste(const QString &t) { return t == "123" ? "000123" : t; }
};

MARVETTA_REGISTER_TEST(TestTelasEstoque)
#include "tst_telasestoque.moc"
