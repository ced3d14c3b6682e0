#include "core/nucleo/Sessao.h"
#include "core/nucleo/UnitAcessos.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "core/impressao/UnitVisao.h"
#include "platform/files/Cp1252.h"
#include "platform/files/LinesFile.h"
#include "platform/files/Paths.h"
#include "platform/regional/Regional.h"
#include "platform/report/Visualizador.h"
#include "platform/ui/Arquivos.h"
#include "platform/ui/Modal.h"
#include "sale/fechamento/FechaVenda.h"
#include "sale/prazo/UnitFecVenPraz.h"
#include "tests/sale/apoio/ApoioVenda.h"
#include "tests/support/Leitores.h"
#include "ui_UnitAcessos.h"
#include "ui_UnitFatura.h"
#include "ui_UnitFecVenPraz.h"
#include "ui_UnitVisao.h"

#include <QAction>
#include <QApplication>

#include <atomic>
#include <thread>

#include <cmath>
#include <QRegularExpression>

// The term sale from the sale screen's F11 to the rows, the receipt on a
// port and the booklet and notes as PDF: one sale written end to end and
// checked column by column; the customer checks (unknown, blocked, over the
// limit) and the refusals that leave nothing written; a due date changed by
// hand; a quote's terms; the keys.
class TestVendaPrazo : public QObject {
    Q_OBJECT

    std::unique_ptr<AmbienteVenda> m_a;


    // Answers the signature dialog: a user, or "-" for "Cancela".
    static void assina(const QString &usuario)
    {
        ui::queueHandler([usuario](QDialog *d) {
            auto *a = qobject_cast<TFormAcessos *>(d);
            QVERIFY2(a, d->metaObject()->className());
            if (usuario == "-") {
                a->ui->BitBtn2->click();
                return;
            }
            a->ui->Edit1->setText(usuario);
            a->ui->Edit2->setText(usuario == "MASTER" ? "1234" : "1111");
            a->ui->BitBtn1->click();
        });
    }

    // The sale on the sale screen: 2 x 27,90 and 4 x 2,49 at the promotion's
    // 1,99 from three on, for customer 2: 55,80 + 7,96 = 63,76.
    TFormFatura *vendaNaTela(const QString &cliente = "2")
    {
        TFormFatura *f = m_a->abreFatura();
        Venda &t = VendaAberta();
        AmbienteVenda::linha(t, {1, "000002", "ARROZ TIPO 1 5KG", 2, 27.90, 27.90});
        AmbienteVenda::linha(t, {2, "000015", "DETERGENTE LÍQUIDO 500ML", 4, 2.49, 2.49, "S", 1.99, 3});
        f->setCliente(cliente);
        f->AtualizaTotais();
        return f;
    }

    // F11 with the screen given to `tela`.
    void fechaAPrazo(TFormFatura *f, const std::function<void(TFormFecVenPraz *)> &tela)
    {
        bool aberta = false;
        ui::queueHandler([&](QDialog *d) {
            auto *v = qobject_cast<TFormFecVenPraz *>(d);
            QVERIFY2(v, d->metaObject()->className());
            aberta = true;
            QApplication::setActiveWindow(v);
            tela(v);
        });
        QTest::keyClick(f, Qt::Key_F11);
        QVERIFY(aberta);
    }

    // Leaves the focused field for another, as Tab would.
    static void vaiPara(QWidget *w)
    {
        w->setFocus(Qt::TabFocusReason);
    }

    // The texts of the message boxes shown so far.
    static QStringList caixasDeMensagem()
    {
        QStringList l;
        for (const ui::Shown &s : ui::shownLog())
            if (s.kind == QLatin1String("TFormMensagem"))
                l << s.text;
        return l;
    }

    // The screen shown and active, the cursor past the customer's field
    // (whose leaving looks the customer up and moves on to the discount).
    static void abre(TFormFecVenPraz &v)
    {
        v.show();
        QApplication::setActiveWindow(&v);
        vaiPara(v.ui->Edit26);
        QVERIFY(v.ui->Edit26->hasFocus());
    }

    int linhasGravadas()
    {
        return m_a->valor("select count(*) from FATURA").toInt() + m_a->valor("select count(*) from RECARQ").toInt()
               + m_a->valor("select count(*) from DESPLOJA").toInt()
               + m_a->valor("select count(*) from ESTFIC where NFISCAL is not null").toInt();
    }

    // The preview of a report exported to PDF, as the user would from it.
    void exportaPrevia(const QString &pdf, bool *visto)
    {
        ui::queueHandler([pdf, visto](QDialog *d) {
            *visto = qobject_cast<report::Visualizador *>(d) != nullptr;
            ui::queueArquivo(pdf);
            if (QAction *a = d->findChild<QAction *>("ExportaPdf"))
                a->trigger();
            d->accept();
        });
    }

private slots:
    void init()
    {
        m_a = std::make_unique<AmbienteVenda>();
        regional::Clock::setFixed(QDateTime(QDate(2025, 3, 14), QTime(10, 30, 15)));
        QVERIFY(m_a->abreCaixa(3));
        QVERIFY(m_a->logon->ConLocal.ExecuteDirect(
            "insert into ContData (id,caixa,data,abertura,operador,numerador) values "
            "(Gen_ID(CONTDATA,1),'3','03/14/2025','100.000','MASTER','3')"));
        m_a->cupom({"S", "S", "M", "V", "N", "15", "N", "N", "1", "Nao Imprimir"});
    }

    void cleanup()
    {
        QCOMPARE(ui::pendingHandlers(), 0);
        m_a.reset();
    }

    // --- One sale, end to end --------------------------------------------------------------

    void vendaCompletaPrazo()
    {
        AmbienteVenda &a = *m_a;
        PortaPty porta;
        QVERIFY(porta.aberta());
        files::setPortOverride("LPT1", porta.nome());
        a.cupom({"S", "S", "M", "V", "N", "15", "N", "N", "1", "Informa porta", "8", "", "", "", "LPT1", "2"});
        a.root.write("c/kestrum/tamsa/comanda.ini", files::toCp1252("OBRIGADO PELA PREFERÊNCIA\r\n\r\nVOLTE SEMPRE\r\n"));
        QVERIFY(a.principal("update EMPRESA set PONTOS = 10"));
        const qint64 recarq = m_a->gerador("RECARQ"), estfic = m_a->gerador("ESTFIC"), fatura = m_a->gerador("FATURA"),
                     despesas = m_a->gerador("DESPESAS");
        QCOMPARE(m_a->gerador("TIPBAIXA"), 3); // the next sale is number 4

        TFormFatura *f = vendaNaTela();
        QCOMPARE(f->TotalLiquido(), QString("63,76"));
        fechaAPrazo(f, [&](TFormFecVenPraz *v) {
            // What the sale screen handed over, and the screen's own values.
            QCOMPARE(v->ui->Label20->text(), QString("63,76"));
            QCOMPARE(v->ui->Label16->text(), QString("63,76"));
            QCOMPARE(v->ui->Edit24->text(), QString("2"));
            QCOMPARE(v->ui->Label32->text(), QString("MARIA APARECIDA DOS SANTOS  (L R$ 500,00 )"));
            QCOMPARE(v->ui->Edit3->text(), QString("1"));
            QCOMPARE(v->ui->Label4->text(), QString("JOÃO BATISTA DA SILVA"));
            QCOMPARE(v->ui->Edit2->text(), QString("0004")); // NUMERADOR 3 + 1
            QCOMPARE(v->ui->Edit1->text(), QString("30"));
            QCOMPARE(v->ui->ComboBox3->count(), 6);
            QCOMPARE(v->ui->ComboBox3->itemText(5), QString("06-A PRAZO"));
            QCOMPARE(v->ui->ComboBox4->currentText(), QString("01-DINHEIRO"));
            QCOMPARE(v->ui->ComboBox1->currentText(), QString("01"));
            QCOMPARE(v->ui->Label21->text(), QString("Falta.."));
            QVERIFY(v->ui->CheckBox1->isChecked());
            QVERIFY(!v->ui->BitBtn6->isEnabled());
            QVERIFY(v->ui->Edit24->hasFocus());
            // The customer is looked up when the field is left.
            vaiPara(v->ui->Edit26);
            QCOMPARE(v->ui->Label32->text(), QString("Cliente: MARIA APARECIDA DOS SANTOS"));
            QCOMPARE(v->ui->Label54->text(), QString("        0,00"));
            // 10 % off: 6,38, subtotal 57,38.
            QTest::keyClicks(v->ui->Edit26, "10");
            vaiPara(v->ui->Edit7);
            QCOMPARE(v->ui->Edit7->text(), QString("6,38"));
            QCOMPARE(v->ui->Label16->text(), QString("       57,38"));
            // Instalments "A PRAZO": choosing the type drops the list and
            // proposes "AV" for a type other than cash.
            vaiPara(v->ui->ComboBox3);
            v->ui->ComboBox3->setCurrentIndex(5);
            vaiPara(v->ui->Edit6);
            QCOMPARE(v->ui->ComboBox1->currentText(), QString("AV"));
            // 10,00 down in cash.
            QTest::keyClicks(v->ui->Edit6, "10");
            vaiPara(v->ui->Edit4);
            QCOMPARE(v->ui->Label21->text(), QString("Faltando.."));
            QCOMPARE(v->ui->Label25->text(), QString("47,38"));
            QVERIFY(v->ui->ComboBox1->hasFocus());
            v->ui->ComboBox1->setCurrentText("03");
            QTest::keyClicks(v->ui->Edit4, "primeira parcela em 30 dias");
            QCOMPARE(v->ui->Edit4->text(), QString("PRIMEIRA PARCELA EM 30 DIAS"));
            // 47,38 in three: 15,79 rounds to 16; the first takes 15,38.
            v->ui->BitBtn3->click();
            QCOMPARE(v->TabPrazo.RecordCount(), 3);
            QCOMPARE(v->ui->DBGrid1->model()->rowCount(), 3);
            QCOMPARE(v->ui->DBGrid1->model()->index(0, 0).data().toString(), QString("15,38"));
            QCOMPARE(v->ui->Label21->text(), QString("Troco.."));
            QCOMPARE(v->ui->Label25->text(), QString("0,00"));
            QVERIFY(v->ui->BitBtn6->isEnabled());
            // Two copies: an instalment stays open.
            ui::queueClick("BitBtn1");
            ui::queueClick("BitBtn1");
            v->ui->BitBtn6->click();
            QVERIFY(!v->isVisible());
        });
        QCOMPARE(mensagensMostradas(), (QStringList{"Deseja Imprimir cupom?", "Deseja Imprimir cupom?"}));

        // Session 3, counter 4: sale 030004, reference Cx:03 Num:0004.
        const QDate hoje(2025, 3, 14);
        const QString hora = "14/03/25 10:30:15";
        const QList<QVariantMap> faturas = a.linhas("select * from FATURA");
        QCOMPARE(faturas.size(), 1);
        QCOMPARE(AmbienteVenda::difere(faturas[0], {{"ID", fatura + 1}, {"NOTA", 30004}, {"DATA", hoje},
                                     {"CLIENTE", "MARIA APARECIDA DOS SANTOS"}, {"CODCLIENTE", QVariant()},
                                     {"VALOR", 57.38}, {"VENDEDOR", 1}, {"TERMINAL", 1}, {"CAIXA", 3}, {"HORA", hora},
                                     {"TABELA", QVariant()}, {"FRETE", 0.0}, {"DELYENTREGA", QVariant()},
                                     {"DELYTAXA", QVariant()}, {"DESCONTOS", QVariant()}, {"ACRESCIMO", QVariant()},
                                     {"PONTOS", 5.0}}),
                 QString());

        // The down payment settled today, then three open instalments; each
        // row draws a number for DUPLICATA and another for its ID.
        const QList<QVariantMap> titulos = a.linhas("select * from RECARQ order by ID");
        QCOMPARE(titulos.size(), 4);
        const auto titulo = [&](qint64 n, const QString &tipo, const QDate &vencimento, const QVariant &baixa,
                                double valor) {
            return QVariantMap{{"ID", n + 1}, {"DUPLICATA", tipo + QString("%1").arg(n, 9, 10, QChar('0'))},
                               {"CODIGO", 2}, {"NOME", "MARIA APARECIDA DOS SANTOS"}, {"EMISSAO", hoje},
                               {"VENCIMENTO", vencimento}, {"BAIXA", baixa}, {"VALOR", valor},
                               {"JUROS", QVariant()}, {"TIPO", QVariant()}, {"IMPRESSO", QVariant()},
                               {"NFISCAL", 30004}, {"TOTAL", QVariant()}, {"BANCO", QVariant()}, {"VENDEDOR", 1},
                               {"CAIXA", 3}, {"CAIXABAIXA", QVariant()}, {"VALOR1", QVariant()},
                               {"VALOR2", QVariant()}, {"VALOR3", QVariant()}, {"TERMINAL", 1}, {"HORA", hora},
                               {"TABELA", QVariant()}, {"FPAGTO", QVariant()}};
        };
        QCOMPARE(AmbienteVenda::difere(titulos[0], titulo(recarq + 1, "01.", hoje, hoje, 10.00)), QString());
        QCOMPARE(AmbienteVenda::difere(titulos[1], titulo(recarq + 3, "06.", QDate(2025, 4, 13), QVariant(), 15.38)), QString());
        QCOMPARE(AmbienteVenda::difere(titulos[2], titulo(recarq + 5, "06.", QDate(2025, 5, 13), QVariant(), 16.00)), QString());
        QCOMPARE(AmbienteVenda::difere(titulos[3], titulo(recarq + 7, "06.", QDate(2025, 6, 12), QVariant(), 16.00)), QString());

        // One exit per line, the discount's share (6,38 / 63,76) first in each history.
        const QList<QVariantMap> estoque = a.linhas("select * from ESTFIC where NFISCAL is not null order by ID");
        QCOMPARE(estoque.size(), 2);
        const auto saida = [&](int n, const QString &codigo, const QString &historico, double q, double valor,
                               double custo) {
            return QVariantMap{{"ID", estfic + 2 * n}, {"CODIGO", codigo}, {"DATA", hoje}, {"HISTORICO", historico},
                               {"ENTRADA", QVariant()}, {"SAIDA", q}, {"NFISCAL", 30004}, {"PEDIDO", QVariant()},
                               {"VENDEDOR", 1}, {"VALOR", valor}, {"CLIENTE", 2}, {"CCUSTO", QVariant()},
                               {"CAIXA", 3}, {"TERMINAL", 1}, {"PET", QVariant()}, {"HORA", QVariant()},
                               {"GCOL", QVariant()}, {"GROW", QVariant()}, {"CUSTO", custo}, {"TABELA", QVariant()}};
        };
        // The line's name as item entry keeps it, padded to 39; the history is cut to 39.
        QCOMPARE(AmbienteVenda::difere(estoque[0], saida(1, "000002", QString("DSC:0,100  KIT: ARROZ TIPO 1 5KG").leftJustified(39), 2,
                                          27.90, 21.40)),
                 QString());
        // The detergent at the promotion's 1,99 it was charged: the rows add up to the 63,76.
        QCOMPARE(AmbienteVenda::difere(estoque[1], saida(2, "000015", "DSC:0,100  KIT: DETERGENTE LÍQUIDO 500M", 4, 1.99, 1.35)),
                 QString());

        const QList<QVariantMap> despesas_ = a.linhas("select * from DESPLOJA");
        QCOMPARE(despesas_.size(), 1);
        QCOMPARE(AmbienteVenda::difere(despesas_[0], {{"ID", despesas + 1}, {"DATA", hoje}, {"CAIXA", 3},
                                       {"HISTORICO", "Desconto CupomCx:03 Num:0004"}, {"TERMINAL", 1},
                                       {"VALOR", 6.38}, {"CCUSTO", QVariant()}}),
                 QString());
        // Points follow the subtotal after discount: 57,38 / 10.
        QCOMPARE(a.valor("select PONTOS from CLIENTES where CODIGO = 2").toDouble(), 5.0);
        QCOMPARE(a.valor("select ULTCOMPRA from CLIENTES where CODIGO = 2").toDate(), hoje);
        QVERIFY(a.valor("select ULTCOMPRA from CLIENTES where CODIGO = 1").isNull());
        // The note number used is kept for the session's next term sale.
        db::Query n(&a.logon->ConLocal);
        n.SQL().Add("select NUMERADOR from CONTDATA where CAIXA = 3");
        QVERIFY(n.Open());
        QCOMPARE(n.Fields(0).AsInteger(), 4);

        // The receipt, twice, each ending with the drawer kick as its last line.
        const auto dir = [](const QString &t, int n) { return t.rightJustified(n); };
        const auto esq = [](const QString &t, int n) { return t.leftJustified(n); };
        const auto dup = [&](int i) { return titulos[i]["DUPLICATA"].toString(); };
        const QStringList cupom{
            "       MERCADINHO BOA VISTA LTDA",
            " RUA DAS PALMEIRAS, 245 - VILA MARIANA",
            "             SÃO PAULO  SP",
            "CNPJ 12.345.678/0001-95 Fone:(11) 5555-0123",
            "Codigo :0002",
            "Cliente:MARIA APARECIDA DOS SANTOS",
            "Term:  1 Cx:03 Num:0004",
            "14/03/25-10:30:15",
            "Vend:JOÃO BATISTA DA SILVA",
            "=======================================",
            "Descricao",
            " Qtdes         Valor           Total",
            "=======================================",
            esq("000002 ARROZ TIPO 1 5KG", 38),
            dir("2,0", 11) + "x " + dir("27,90", 11) + "= " + dir("55,80", 12),
            esq("000015 DETERGENTE LÍQUIDO 500ML", 38),
            dir("4,0", 11) + "x " + dir("2,49", 11) + "= " + dir("9,96", 12),
            "       Desconto sobre item" + dir("2,00", 12),
            "---------------------------------------",
            esq("Sub-total", 26) + dir("63,76", 12),
            esq("  DESCONTO", 26) + dir("6,38", 12),
            esq("Total", 26) + dir("57,38", 12),
            "Itens.:6",
            "Desc. Produtos R$ 2,00",
            esq("Entrada", 26) + dir("10,00", 12),
            esq("06-A PRAZO", 26) + dir("0,00", 12),
            esq("Troco ", 21) + dir("0,00", 12),
            "Desc. Produtos em Promoção" + dir("2,00", 12),
            "",
            "",
            "-------------------------------",
            "MARIA APARECIDA DOS SANTOS",
            "",
            "Op.: MASTER",
            "---------------------------------------",
            dup(0) + " 14/03/25 " + dir("10,00", 12),
            dup(1) + " 13/04/25 " + dir("15,38", 12),
            dup(2) + " 13/05/25 " + dir("16,00", 12),
            dup(3) + " 12/06/25 " + dir("16,00", 12),
            "PRIMEIRA PARCELA EM 30 DIAS",
            "OBRIGADO PELA PREFERÊNCIA",
            "VOLTE SEMPRE",
            "---------------------------------------",
            "",
            "",
        };
        const QByteArray kick("\x1bvd\r\n");
        QByteArray umaVia;
        for (const QString &l : cupom)
            umaVia += files::toCp1252(l) + "\r\n";
        umaVia += kick;
        QByteArray recebido = porta.le(umaVia + umaVia);
        if (recebido != umaVia + umaVia) {
            const QStringList linhas = files::fromCp1252(recebido).split("\r\n");
            QCOMPARE(linhas.mid(0, cupom.size()), cupom);
        }
        QCOMPARE(recebido, umaVia + umaVia);

        // The sale screen is ready for the next sale.
        QCOMPARE(LinhasNaVenda(), 0);
        QCOMPARE(VendaAberta().seqItem, 0);
        QCOMPARE(f->TotalLiquido(), QString("0,00"));
        QCOMPARE(f->prevenda(), 0.0);
        QVERIFY(f->TeclasAtivas());
    }

    // --- The booklet and the notes ------------------------------------------------------------

    // A down payment and three instalments: four coupons and four notes,
    // each with its document, due date and amount, the notes with the
    // amount in words. A receivable of another sale with the same number
    // (another session and terminal) stays out.
    void carneEPromissorias()
    {
        AmbienteVenda &a = *m_a;
        QVERIFY(a.principal("update EMPRESA set EMPRESA = 'MERCADINHO BOA VISTA LTDA', CIDADE = 'SÃO PAULO', "
                            "CNPJ = '12.345.678/0001-95'"));
        QVERIFY(a.principal("INSERT INTO Recarq (id,duplicata,codigo,nome,emissao,vencimento,valor,terminal,caixa,"
                            "nfiscal) values (GEN_ID(RECARQ,1),'06.000999999',3,'OUTRA VENDA','03/01/2025',"
                            "'04/01/2025','999.000','2','12','30004')"));
        const QString carne = a.root.file("carne.pdf");
        const QString notas = a.root.file("notas.pdf");
        bool vistoCarne = false, vistoNotas = false;
        TFormFatura *f = vendaNaTela();
        fechaAPrazo(f, [&](TFormFecVenPraz *v) {
            vaiPara(v->ui->ComboBox3);
            v->ui->ComboBox3->setCurrentIndex(5);
            vaiPara(v->ui->Edit6);
            QTest::keyClicks(v->ui->Edit6, "13,76");
            vaiPara(v->ui->ComboBox1);
            v->ui->ComboBox1->setCurrentText("03");
            v->ui->Edit2->setText("0123");
            v->ui->CheckBox2->setChecked(true);
            v->ui->CheckBox3->setChecked(true);
            v->ui->BitBtn3->click();
            // 50,00 in three: 16,67 rounds to 17; the first takes 16,00.
            ui::queueClick("BitBtn2"); // no receipt
            ui::queueClick("BitBtn2");
            exportaPrevia(carne, &vistoCarne);
            exportaPrevia(notas, &vistoNotas);
            v->ui->BitBtn6->click();
            QVERIFY(!v->isVisible());
        });
        QVERIFY(vistoCarne);
        QVERIFY(vistoNotas);
        const QList<QVariantMap> titulos = a.linhas("select DUPLICATA from RECARQ where CAIXA = 3 order by ID");
        QCOMPARE(titulos.size(), 4);

        QString erro;
        const QStringList paginasCarne = testsupport::paginasPdf(carne, &erro);
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        QCOMPARE(paginasCarne.size(), 1);
        const QString c = paginasCarne[0];
        QCOMPARE(c.count("CARNE DE COBRANÇA"), 8); // stub and coupon of each title
        QCOMPARE(c.count("Nota.: 0123"), 4);
        QCOMPARE(c.count("MARIA APARECIDA DOS SANTOS"), 8);
        QCOMPARE(c.count("RUA DAS ACÁCIAS, 88 - APTO 12"), 4);
        QVERIFY(!c.contains("OUTRA VENDA") && !c.contains("06.000999999") && !c.contains("999,00"));
        const QStringList vencimentos{"14/03/25", "13/04/25", "13/05/25", "12/06/25"};
        const QStringList valores{"13,76", "16,00", "17,00", "17,00"};
        for (int i = 0; i < 4; ++i) {
            const QString doc = titulos[i]["DUPLICATA"].toString();
            QCOMPARE(c.count(doc), 2);
            // The stub and the coupon of one title hold its due date and amount.
            QVERIFY2(c.count(vencimentos[i]) >= 2, qPrintable(vencimentos[i] + "\n" + c));
            QVERIFY2(c.count(valores[i]) >= 2, qPrintable(valores[i] + "\n" + c));
        }

        const QStringList paginasNotas = testsupport::paginasPdf(notas, &erro);
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        const QString n = paginasNotas.join("\n").simplified();
        QCOMPARE(n.count("NOTA PROMISSÓRIA"), 8); // each note's heading and text
        QVERIFY(!n.contains("OUTRA VENDA"));
        const QStringList textos{
            "Aos quatorze dias do mês Marco do ano dois mil e vinte e cinco pagarei(emos) por esta ÚNICA via de NOTA "
            "PROMISSÓRIA a MERCADINHO BOA VISTA LTDA CNPJ 12.345.678/0001-95 ou a sua ordem a quantia de R$ 13,76 "
            "(treze Reais e setenta e seis Centavos)",
            "Aos treze dias do mês Abril do ano dois mil e vinte e cinco pagarei(emos) por esta ÚNICA via de NOTA "
            "PROMISSÓRIA a MERCADINHO BOA VISTA LTDA CNPJ 12.345.678/0001-95 ou a sua ordem a quantia de R$ 16,00 "
            "(dezesseis Reais)",
            "Aos treze dias do mês Maio do ano dois mil e vinte e cinco pagarei(emos) por esta ÚNICA via de NOTA "
            "PROMISSÓRIA a MERCADINHO BOA VISTA LTDA CNPJ 12.345.678/0001-95 ou a sua ordem a quantia de R$ 17,00 "
            "(dezessete Reais)",
            "Aos doze dias do mês Junho do ano dois mil e vinte e cinco pagarei(emos) por esta ÚNICA via de NOTA "
            "PROMISSÓRIA a MERCADINHO BOA VISTA LTDA CNPJ 12.345.678/0001-95 ou a sua ordem a quantia de R$ 17,00 "
            "(dezessete Reais)"};
        for (const QString &t : textos)
            QVERIFY2(n.contains(t), qPrintable(t + "\n---\n" + n));
        QCOMPARE(n.count("em moeda corrente deste pais SÃO PAULO 14 de Marco de 2025"), 4);
        for (int i = 0; i < 4; ++i)
            QVERIFY(n.contains(titulos[i]["DUPLICATA"].toString()));
    }

    // --- The customer --------------------------------------------------------------------------

    void clienteNaSaida_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("preparo");    // SQL run first
        QTest::addColumn<QString>("assinatura"); // "" none asked, "-" refused, a user
        QTest::addColumn<QStringList>("mensagens");
        QTest::addColumn<QString>("edit24");
        QTest::addColumn<QString>("label32");
        QTest::addColumn<QString>("vencido"); // Label54
        QTest::addColumn<QString>("foco");
        const QString nao = "|      Cliente não Localizado...        |";
        const QString bloq = "|      Cliente Bloqueado no sistema...        |";
        const QString limite = "Verificar o Limite e valor da compra ";
        const QString aberto = "INSERT INTO Recarq (id,duplicata,codigo,nome,emissao,vencimento,valor) values "
                               "(GEN_ID(RECARQ,1),'06.000000900',2,'MARIA','01/10/2025','%1','%2')";
        QTest::newRow("blank is the consumer") << "" << "" << "" << QStringList() << "1" << "ABERTURA" << ""
                                               << "";
        QTest::newRow("found") << "3" << "" << "" << QStringList() << "3" << "Cliente: PADARIA ESTRELA DO SUL LTDA"
                               << "        0,00" << "Edit26";
        QTest::newRow("leading zeros") << "003" << "" << "" << QStringList() << "3"
                                       << "Cliente: PADARIA ESTRELA DO SUL LTDA" << "        0,00" << "Edit26";
        QTest::newRow("consumer") << "1" << "" << "" << QStringList() << "1" << "Cliente: CONSUMIDOR" << "        0,00"
                                  << "Edit26";
        QTest::newRow("unknown") << "99" << "" << "" << QStringList{nao} << "99" << "ABERTURA" << "        0,00"
                                 << "Edit24";
        QTest::newRow("not a number") << "12a" << "" << "" << QStringList{nao} << "12a" << "ABERTURA"
                                      << "        0,00" << "Edit24";
        // Overdue open titles above the limit are a warning only.
        QTest::newRow("over the limit") << "2" << aberto.arg("03/01/2025", "600.000") << "" << QStringList{limite}
                                        << "2" << "Cliente: MARIA APARECIDA DOS SANTOS" << "      600,00" << "Edit26";
        QTest::newRow("within the limit") << "2" << aberto.arg("03/01/2025", "400.000") << "" << QStringList() << "2"
                                          << "Cliente: MARIA APARECIDA DOS SANTOS" << "      400,00" << "Edit26";
        // Due today is not overdue yet.
        QTest::newRow("due today") << "2" << aberto.arg("03/14/2025", "600.000") << "" << QStringList() << "2"
                                   << "Cliente: MARIA APARECIDA DOS SANTOS" << "        0,00" << "Edit26";
        QTest::newRow("blocked, refused") << "3" << "update CLIENTES set BLOQUEADO = 'S' where CODIGO = 3" << "-"
                                          << QStringList{bloq} << "3" << "ABERTURA" << "        0,00" << "Edit24";
        QTest::newRow("blocked, signed") << "3" << "update CLIENTES set BLOQUEADO = 'S' where CODIGO = 3" << "MASTER"
                                         << QStringList{bloq} << "3" << "Cliente: PADARIA ESTRELA DO SUL LTDA"
                                         << "        0,00" << "Edit26";
    }
    void clienteNaSaida()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, preparo);
        QFETCH(QString, assinatura);
        QFETCH(QStringList, mensagens);
        QFETCH(QString, edit24);
        QFETCH(QString, label32);
        QFETCH(QString, vencido);
        QFETCH(QString, foco);
        if (!preparo.isEmpty())
            QVERIFY(m_a->principal(preparo));
        TFormFecVenPraz v(SessaoDoPrograma());
        v.show();
        QApplication::setActiveWindow(&v);
        v.ui->Label32->setText("ABERTURA");
        QVERIFY(v.ui->Edit24->hasFocus());
        v.ui->Edit24->setText(codigo);
        for (int i = 0; i < mensagens.size(); ++i) {
            ui::queueClick("BitBtn1");
            if (i == 0 && !assinatura.isEmpty())
                assina(assinatura);
        }
        vaiPara(v.ui->Edit8);
        QApplication::setActiveWindow(&v);
        QCOMPARE(caixasDeMensagem(), mensagens);
        QCOMPARE(v.ui->Edit24->text(), edit24);
        QCOMPARE(v.ui->Label32->text(), label32);
        QCOMPARE(v.ui->Label54->text(), vencido);
        if (!foco.isEmpty())
            QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), foco);
        // A signature covers this one sale; the operator's own rights are back.
        QCOMPARE(MascaraAcesso, 3839);
    }

    // The commit checks the customer again: nothing is written for a
    // customer that is unknown, or blocked without a supervisor's signature,
    // nor for amounts that are no numbers or a plan that would write
    // receivables of nothing.
    void recusasNaoGravam_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("parcelas");
        QTest::addColumn<QString>("desconto"); // typed into Edit7 after the plan, field not left
        QTest::addColumn<QString>("assinatura");
        QTest::addColumn<QStringList>("mensagens");
        const QString nao = "|      Cliente não Localizado...        |";
        const QString bloq = "|      Cliente Bloqueado no sistema...        |";
        QTest::newRow("unknown customer") << "99" << "0" << "03" << "" << "" << QStringList{nao};
        QTest::newRow("customer not a number") << "abc" << "0" << "03" << "" << "" << QStringList{nao};
        QTest::newRow("blocked, no signature") << "3" << "0" << "03" << "" << "-" << QStringList{bloq};
        QTest::newRow("down payment covers the sale") << "2" << "70" << "03" << "" << ""
                                                      << QStringList{kEntradaCobreCompra, kEntradaCobreCompra};
        QTest::newRow("instalments of nothing") << "2" << "60" << "12" << "" << ""
                                                << QStringList{kParcelasSemValor, kParcelasSemValor};
        QTest::newRow("discount not a number") << "2" << "0" << "03" << "6,3,8" << ""
                                               << QStringList{"Desconto: '6,3,8' não é um valor de ponto flutuante válido"};
    }
    void recusasNaoGravam()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, entrada);
        QFETCH(QString, parcelas);
        QFETCH(QString, desconto);
        QFETCH(QString, assinatura);
        QFETCH(QStringList, mensagens);
        QVERIFY(m_a->principal("update CLIENTES set BLOQUEADO = 'S' where CODIGO = 3"));
        TFormFatura *f = vendaNaTela();
        fechaAPrazo(f, [&](TFormFecVenPraz *v) {
            v->ui->ComboBox3->setCurrentIndex(5);
            v->ui->ComboBox1->setCurrentText(parcelas);
            v->ui->Edit6->setText(entrada);
            // A plan refused when it is worked out is refused again at the confirmation.
            const bool planoRecusado = mensagens.size() == 2;
            if (planoRecusado)
                ui::queueClick("BitBtn1");
            v->ui->BitBtn3->click();
            QCOMPARE(v->TabPrazo.RecordCount(), planoRecusado ? 0 : 3);
            // The customer typed and the button pressed without leaving the field.
            v->ui->Edit24->setText(codigo);
            if (!desconto.isEmpty())
                v->ui->Edit7->setText(desconto);
            // A down payment above the subtotal lets the button be pressed (what
            // the balance label reads does not); the one typed next is
            // confirmed without leaving its field.
            v->ui->Label21->setText("Troco..");
            v->Timer1Timer();
            QVERIFY(!v->ui->BitBtn6->isEnabled() || !planoRecusado);
            v->ui->Edit6->setText("99999");
            v->Edit6Exit();
            QVERIFY(v->ui->BitBtn6->isEnabled());
            v->ui->Edit6->setText(entrada);
            ui::queueClick("BitBtn1");
            if (!assinatura.isEmpty())
                assina(assinatura);
            v->ui->BitBtn6->click();
            QVERIFY(v->isVisible());
        });
        QCOMPARE(caixasDeMensagem(), mensagens);
        QCOMPARE(linhasGravadas(), 0);
        QVERIFY(m_a->valor("select ULTCOMPRA from CLIENTES where CODIGO = 2").isNull());
        QCOMPARE(LinhasNaVenda(), 2);
        QCOMPARE(MascaraAcesso, 3839);
    }

    // --- Instalment lists as written ---------------------------------------------------------------

    // The receivables each kind of plan leaves, and the receipt copies it offers.
    void tiposDeParcela_data()
    {
        QTest::addColumn<int>("tipo");        // ComboBox3's row
        QTest::addColumn<QString>("parcelas");
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QStringList>("esperado"); // "DUPLICATA prefix|due|settled|value"
        QTest::addColumn<int>("vias");
        // A card settles at once: every instalment settled today, one copy.
        QTest::newRow("card, settled at once")
            << 2 << "02" << "0"
            << QStringList{"03.|13/04/2025|14/03/2025|31,76", "03.|13/05/2025|14/03/2025|32,00"} << 1;
        // "AV": one receivable due today for the amount financed.
        QTest::newRow("AV on the account") << 5 << "AV" << "13,76"
                                           << QStringList{"01.|14/03/2025|14/03/2025|13,76", "06.|14/03/2025||50,00"}
                                           << 2;
        QTest::newRow("cash in one") << 0 << "01" << "0" << QStringList{"01.|13/04/2025|14/03/2025|63,76"} << 1;
    }
    void tiposDeParcela()
    {
        QFETCH(int, tipo);
        QFETCH(QString, parcelas);
        QFETCH(QString, entrada);
        QFETCH(QStringList, esperado);
        QFETCH(int, vias);
        TFormFatura *f = vendaNaTela();
        fechaAPrazo(f, [&](TFormFecVenPraz *v) {
            v->ui->ComboBox3->setCurrentIndex(tipo);
            v->ui->ComboBox1->setCurrentText(parcelas);
            v->ui->Edit6->setText(entrada);
            v->ui->BitBtn3->click();
            if (parcelas == "AV")
                QCOMPARE(v->ui->Edit1->text(), QString("0"));
            for (int i = 0; i < vias; ++i)
                ui::queueClick("BitBtn2"); // no receipt
            v->ui->BitBtn6->click();
            QVERIFY(!v->isVisible());
        });
        QCOMPARE(caixasDeMensagem(), QStringList(vias, "Deseja Imprimir cupom?"));
        QStringList real;
        for (const QVariantMap &r : m_a->linhas("select * from RECARQ order by ID"))
            real << r["DUPLICATA"].toString().left(3) + "|" + r["VENCIMENTO"].toDate().toString("dd/MM/yyyy") + "|"
                        + r["BAIXA"].toDate().toString("dd/MM/yyyy") + "|"
                        + QString::number(r["VALOR"].toDouble(), 'f', 2).replace('.', ',');
        QCOMPARE(real, esperado);
    }

    // A due date changed by hand is written as changed while the list still
    // matches the fields; a date that does not exist is refused and the
    // panel stays; fields changed afterwards make a new list.
    void vencimentoAlterado_data()
    {
        QTest::addColumn<bool>("mudaIntervalo");
        QTest::addColumn<QList<QDate>>("vencimentos");
        QTest::newRow("kept") << false << QList<QDate>{QDate(2025, 4, 13), QDate(2025, 4, 20), QDate(2025, 6, 12)};
        QTest::newRow("fields changed after") << true
                                              << QList<QDate>{QDate(2025, 3, 29), QDate(2025, 4, 13), QDate(2025, 4, 28)};
    }
    void vencimentoAlterado()
    {
        QFETCH(bool, mudaIntervalo);
        QFETCH(QList<QDate>, vencimentos);
        TFormFatura *f = vendaNaTela();
        fechaAPrazo(f, [&](TFormFecVenPraz *v) {
            v->ui->ComboBox3->setCurrentIndex(5);
            v->ui->ComboBox1->setCurrentText("03");
            v->ui->BitBtn3->click();
            QTableView *grade = v->ui->DBGrid1;
            const QModelIndex segunda = grade->model()->index(1, 1);
            grade->setCurrentIndex(segunda);
            emit grade->doubleClicked(segunda);
            QVERIFY(v->ui->Panel6->isVisible());
            QCOMPARE(v->ui->MaskEdit3->text(), QString("13/05/25"));
            // 31 February does not exist.
            v->ui->MaskEdit3->setText("31/02/25");
            ui::queueClick("BitBtn1");
            v->ui->BitBtn9->click();
            QCOMPARE(caixasDeMensagem(), QStringList{"'31/02/25' não é uma data válida"});
            QVERIFY(v->ui->Panel6->isVisible());
            QCOMPARE(segunda.data().toString(), QString("13/05/25"));
            v->ui->MaskEdit3->setText("20/04/25");
            v->ui->BitBtn9->click();
            QVERIFY(!v->ui->Panel6->isVisible());
            QCOMPARE(grade->model()->index(1, 1).data().toString(), QString("20/04/25"));
            if (mudaIntervalo)
                v->ui->Edit1->setText("15");
            ui::queueClick("BitBtn2");
            ui::queueClick("BitBtn2");
            v->ui->BitBtn6->click();
            QVERIFY(!v->isVisible());
        });
        QList<QDate> real;
        for (const QVariantMap &r : m_a->linhas("select VENCIMENTO from RECARQ order by ID"))
            real << r["VENCIMENTO"].toDate();
        QCOMPARE(real, vencimentos);
    }

    // A quote being billed brings its seller, instalment type and count,
    // discount, message and customer; the instalments are worked out at once.
    void orcamentoPrazo()
    {
        AmbienteVenda &a = *m_a;
        TFormFatura *f = a.abreFatura();
        // The line as billing quote 2 leaves it: 6,00 less the quote's 10 %.
        AmbienteVenda::linha(VendaAberta(), {1, "000020", "COPO DESCARTÁVEL 200ML C/100", 20, 5.40, 6.00});
        f->setCliente("1");
        f->AtualizaTotais();
        QCOMPARE(f->TotalLiquido(), QString("108,00"));
        f->setPrevenda(2);
        fechaAPrazo(f, [&](TFormFecVenPraz *v) {
            QCOMPARE(v->ui->Edit3->text(), QString("2"));
            QCOMPARE(v->ui->ComboBox3->currentText(), QString("06-A PRAZO"));
            QCOMPARE(v->ui->ComboBox1->currentText(), QString("03"));
            QCOMPARE(v->ui->Edit4->text(), QString("PRIMEIRA PARCELA EM 30 DIAS"));
            QCOMPARE(v->ui->Edit24->text(), QString("2"));
            QCOMPARE(v->ui->Label32->text(), QString("Cliente: MARIA APARECIDA DOS SANTOS"));
            // The quote's discount is in the lines already: not taken again
            // (it used to be, closing the 108,00 at 97,20).
            QCOMPARE(v->ui->Edit26->text(), QString("0"));
            QCOMPARE(v->ui->Edit7->text(), QString("0"));
            QCOMPARE(v->ui->Label16->text(), QString("108,00"));
            QCOMPARE(v->TabPrazo.RecordCount(), 3);
            QCOMPARE(v->ui->DBGrid1->model()->index(2, 0).data().toString(), QString("36,00"));
            QVERIFY(v->ui->BitBtn6->isEnabled());
            ui::queueClick("BitBtn2");
            ui::queueClick("BitBtn2");
            v->ui->BitBtn6->click();
            QVERIFY(!v->isVisible());
        });
        QCOMPARE(a.valor("select VENDEDOR from FATURA").toInt(), 2);
        QCOMPARE(a.valor("select VALOR from FATURA").toDouble(), 108.0);
        QCOMPARE(a.valor("select sum(VALOR) from RECARQ").toDouble(), 108.0);
        QCOMPARE(f->prevenda(), 0.0);
        // Marking the quote billed is the sale screen's.
        QVERIFY(a.valor("select FATURADO from ORCAPED where ID = 2").isNull());
    }

    // A quote's blocked customer: the signature refused leaves the opener's
    // customer showing, and the confirmation asks again.
    void orcamentoClienteBloqueado()
    {
        AmbienteVenda &a = *m_a;
        QVERIFY(a.principal("update CLIENTES set BLOQUEADO = 'S' where CODIGO = 2"));
        TFormFatura *f = vendaNaTela("1");
        f->setPrevenda(2);
        ui::queueClick("BitBtn1");
        assina("-");
        fechaAPrazo(f, [&](TFormFecVenPraz *v) {
            QCOMPARE(v->ui->Edit24->text(), QString("2"));
            QCOMPARE(v->ui->Label32->text(), QString("MARIA APARECIDA DOS SANTOS"));
            ui::queueClick("BitBtn1");
            assina("MASTER");
            ui::queueClick("BitBtn2");
            ui::queueClick("BitBtn2");
            v->ui->BitBtn6->click();
            QVERIFY(!v->isVisible());
        });
        QCOMPARE(caixasDeMensagem().mid(0, 2), (QStringList{"|      Cliente Bloqueado no sistema...        |",
                                                             "|      Cliente Bloqueado no sistema...        |"}));
        QCOMPARE(a.valor("select CODIGO from RECARQ").toInt(), 2);
        QCOMPARE(MascaraAcesso, 3839);
    }

    // --- Keys, keyboard, menu, settings ------------------------------------------------------------

    void teclasPrazo()
    {
        TFormFecVenPraz v(SessaoDoPrograma());
        v.setTotal(63.76);
        abre(v);
        const auto enter = [&](QWidget *de, QWidget *para) {
            vaiPara(de);
            QTest::keyClick(de, Qt::Key_Return);
            return QApplication::focusWidget() == para;
        };
        QVERIFY(enter(v.ui->ComboBox3, v.ui->Edit24));
        QVERIFY(enter(v.ui->Edit26, v.ui->Edit7));
        QVERIFY(enter(v.ui->Edit7, v.ui->Edit8));
        QVERIFY(enter(v.ui->Edit8, v.ui->Edit5));
        // Elsewhere Enter moves on in tab order.
        QVERIFY(enter(v.ui->Edit5, v.ui->Edit6));
        QVERIFY(enter(v.ui->Edit6, v.ui->ComboBox1));
        QVERIFY(enter(v.ui->ComboBox1, v.ui->Edit1));
        QVERIFY(enter(v.ui->Edit1, v.ui->BitBtn3));
        // The customer's field moves on to the discount once the customer is found.
        v.ui->Edit24->setText("2");
        QVERIFY(enter(v.ui->Edit24, v.ui->Edit26));
        // "." is the thousands separator in the amounts, the keypad's
        // decimal key the comma.
        v.ui->Edit6->clear();
        QTest::keyClicks(v.ui->Edit6, "1.012");
        QTest::keyClick(v.ui->Edit6, Qt::Key_Period, Qt::KeypadModifier);
        QTest::keyClicks(v.ui->Edit6, "5");
        QCOMPARE(v.ui->Edit6->text(), QString("1.012,5"));
        // The interval takes digits only.
        v.ui->Edit1->clear();
        QTest::keyClicks(v.ui->Edit1, "4a5.");
        QCOMPARE(v.ui->Edit1->text(), QString("45"));
        // The instalment type is chosen from its list only.
        v.ui->ComboBox3->setCurrentIndex(0);
        QTest::keyClicks(v.ui->ComboBox3, "p");
        QCOMPARE(v.ui->ComboBox3->currentIndex(), 0);
        // A fee typed into its field shows in the subtotal at once.
        vaiPara(v.ui->Edit5);
        v.ui->Edit5->clear();
        QTest::keyClicks(v.ui->Edit5, "2");
        QCOMPARE(v.ui->Label16->text(), QString("       65,76"));
        // Esc: no sale.
        QTest::keyClick(v.ui->Edit5, Qt::Key_Escape);
        QVERIFY(!v.isVisible());
        QCOMPARE(v.result(), int(QDialog::Rejected));
    }

    // The percentages give their values to the cent, the values the
    // subtotal; a value that is no number becomes 0,00.
    // The heading reads clearly: each pixel of its text against the band
    // under it (the band drawn again without the text).
    void cabecalhoLegivel()
    {
        TFormFecVenPraz v(SessaoDoPrograma());
        v.show();
        const QImage com = v.ui->Panel1->grab().toImage();
        v.ui->Label1->hide();
        const QImage sem = v.ui->Panel1->grab().toImage();
        const auto luminancia = [](const QColor &c) {
            const auto canal = [](double x) { return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4); };
            return 0.2126 * canal(c.redF()) + 0.7152 * canal(c.greenF()) + 0.0722 * canal(c.blueF());
        };
        double melhor = 1;
        int pixels = 0;
        for (int y = 0; y < com.height(); ++y)
            for (int x = 0; x < com.width(); ++x) {
                if (com.pixel(x, y) == sem.pixel(x, y))
                    continue;
                ++pixels;
                const double a = luminancia(com.pixelColor(x, y)), b = luminancia(sem.pixelColor(x, y));
                melhor = qMax(melhor, (qMax(a, b) + 0.05) / (qMin(a, b) + 0.05));
            }
        QVERIFY(pixels > 100);
        QVERIFY2(melhor >= 4.5, qPrintable(QString::number(melhor)));
    }

    void valoresPrazo()
    {
        TFormFecVenPraz v(SessaoDoPrograma());
        v.setTotal(100);
        abre(v);
        vaiPara(v.ui->Edit26);
        v.ui->Edit26->setText("12,5");
        vaiPara(v.ui->Edit8);
        QCOMPARE(v.ui->Edit7->text(), QString("12,5"));
        QCOMPARE(v.ui->Label16->text(), QString("       87,50"));
        v.ui->Edit8->setText("3");
        vaiPara(v.ui->Edit7);
        QCOMPARE(v.ui->Edit5->text(), QString("3"));
        QCOMPARE(v.ui->Label16->text(), QString("       90,50"));
        v.ui->Edit7->setText("abc");
        vaiPara(v.ui->Edit5);
        QCOMPARE(v.ui->Edit7->text(), QString("0,00"));
        QCOMPARE(v.ui->Label16->text(), QString("      103,00"));
        // A percentage that is no number is 0 and leaves the value typed.
        v.ui->Edit7->setText("5");
        vaiPara(v.ui->Edit26);
        v.ui->Edit26->setText("x");
        vaiPara(v.ui->Edit6);
        QCOMPARE(v.ui->Edit26->text(), QString("0"));
        QCOMPARE(v.ui->Edit7->text(), QString("5"));
        QCOMPARE(v.ui->Label16->text(), QString("       98,00"));
        // The down payment against the subtotal.
        v.ui->Edit6->setText("120");
        vaiPara(v.ui->Edit4);
        QCOMPARE(v.ui->Label21->text(), QString("Troco.."));
        QCOMPARE(v.ui->Label25->text(), QString("22,00"));
        QVERIFY(v.ui->BitBtn6->isEnabled());
        QVERIFY(v.ui->BitBtn6->hasFocus());
        vaiPara(v.ui->Edit6);
        v.ui->Edit6->setText("1o");
        vaiPara(v.ui->Edit4);
        QCOMPARE(v.ui->Edit6->text(), QString("0"));
        QCOMPARE(v.ui->Label21->text(), QString("Faltando.."));
        QCOMPARE(v.ui->Label25->text(), QString("98,00"));
        QVERIFY(!v.ui->BitBtn6->isEnabled());
        QVERIFY(v.ui->ComboBox1->hasFocus());
    }

    // The screen zeroes every payment type's scratch amount when it opens.
    // Another terminal writing those rows at that moment (its own screen or
    // its closing report) only delays it; a refusal of the database comes up
    // in a box, as the screen's other database errors do, and the screen
    // opens all the same.
    void zeraValoresDasFormas_data()
    {
        QTest::addColumn<bool>("recusa");
        QTest::newRow("another terminal holds the rows") << false;
        QTest::newRow("the database refuses") << true;
    }
    void zeraValoresDasFormas()
    {
        QFETCH(bool, recusa);
        AmbienteVenda &a = *m_a;
        QVERIFY(a.principal("update FORMAPAGA set VALOR = 3"));
        std::atomic<bool> segurando{false};
        QString erroOutro;
        std::thread outro;
        if (recusa) {
            QVERIFY(a.principal("CREATE EXCEPTION E_FALHA 'formas recusadas pelo teste'"));
            QVERIFY(a.principal("CREATE TRIGGER T_FALHA FOR FORMAPAGA ACTIVE BEFORE UPDATE POSITION 10 AS "
                                "BEGIN EXCEPTION E_FALHA; END"));
            ui::queueClick("BitBtn1");
        } else {
            outro = std::thread([&] {
                db::Connection c;
                c.setDatabase(a.logon->Conecta.database());
                if (!c.Connect() || !c.StartTransaction() || !c.ExecuteDirect("update FORMAPAGA set VALOR = 5")) {
                    erroOutro = c.LastError();
                    segurando = true;
                    return;
                }
                segurando = true;
                std::this_thread::sleep_for(std::chrono::milliseconds(400));
                if (!c.Commit())
                    erroOutro = c.LastError();
            });
            while (!segurando)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        const int antes = int(caixasDeMensagem().size());
        {
            TFormFecVenPraz v(SessaoDoPrograma());
            QVERIFY(v.ui->ComboBox3->count() > 0);
        }
        if (outro.joinable())
            outro.join();
        QVERIFY2(erroOutro.isEmpty(), qPrintable(erroOutro));
        const QStringList caixas = caixasDeMensagem().mid(antes);
        if (recusa) {
            QCOMPARE(caixas.size(), 1);
            QVERIFY2(caixas.first().contains("formas recusadas pelo teste"), qPrintable(caixas.first()));
            QCOMPARE(a.valor("select count(*) from FORMAPAGA where VALOR <> 3").toInt(), 0);
        } else {
            QCOMPARE(caixas, QStringList());
            QVERIFY(a.valor("select count(*) from FORMAPAGA").toInt() > 0);
            QCOMPARE(a.valor("select count(*) from FORMAPAGA where VALOR <> 0").toInt(), 0);
        }
    }

    // F12 anywhere and the button switch the on-screen keyboard, for the
    // whole shop; its keys type into the focused field.
    void tecladoVirtual()
    {
        QVERIFY(m_a->principal("update EMPRESA set SCL1 = 0"));
        TFormFecVenPraz v(SessaoDoPrograma());
        abre(v);
        QVERIFY(!v.ui->TouchKeyboard1->isVisible());
        QTest::keyClick(v.ui->Edit4, Qt::Key_F12);
        QVERIFY(v.ui->TouchKeyboard1->isVisible());
        QCOMPARE(m_a->valor("select SCL1 from EMPRESA").toInt(), 1);
        vaiPara(v.ui->Edit4);
        for (const char *tecla : {"O", "K"})
            for (QPushButton *b : v.ui->TouchKeyboard1->findChildren<QPushButton *>())
                if (b->text() == tecla)
                    b->click();
        QCOMPARE(v.ui->Edit4->text(), QString("OK"));
        QVERIFY(v.ui->Edit4->hasFocus());
        v.ui->SpeedButton2->click();
        QVERIFY(!v.ui->TouchKeyboard1->isVisible());
        QCOMPARE(m_a->valor("select SCL1 from EMPRESA").toInt(), 0);
        // Shown from the start when the shop has it on.
        QVERIFY(m_a->principal("update EMPRESA set SCL1 = 1"));
        TFormFecVenPraz w(SessaoDoPrograma());
        w.show();
        QVERIFY(w.ui->TouchKeyboard1->isVisible());
    }

    // "Retornar a tela de Vendas" needs a supervisor; the sale stays on the
    // sale screen either way.
    void retornaAVenda()
    {
        TFormFatura *f = vendaNaTela();
        fechaAPrazo(f, [&](TFormFecVenPraz *v) {
            assina("-");
            ui::queueClick("BitBtn1");
            v->Retornaratela1->trigger();
            QVERIFY(v->isVisible());
            QCOMPARE(caixasDeMensagem(), QStringList{"     Usuario não autorizado  "});
            QApplication::setActiveWindow(v);
            assina("MASTER");
            v->Retornaratela1->trigger();
            QVERIFY(!v->isVisible());
        });
        QCOMPARE(linhasGravadas(), 0);
        QCOMPARE(LinhasNaVenda(), 2);
        QCOMPARE(MascaraAcesso, 3839);
    }

    // The customer's open titles in the text preview.
    void debitosDoCliente()
    {
        AmbienteVenda &a = *m_a;
        const QString t = "INSERT INTO Recarq (id,duplicata,codigo,nome,emissao,vencimento,baixa,valor,juros,tipo,banco) "
                          "values (GEN_ID(RECARQ,1),'%1',%2,'%3','03/01/2025','%4',%5,'%6',%7,%8,%9)";
        QVERIFY(a.principal(t.arg("06.000000801", "2", "MARIA APARECIDA DOS SANTOS", "04/01/2025", "null", "120.000",
                                  "'2.500'", "6", "'001'")));
        QVERIFY(a.principal(t.arg("06.000000802", "2", "MARIA APARECIDA DOS SANTOS", "05/01/2025", "null", "80.000",
                                  "null", "null", "null")));
        QVERIFY(a.principal(t.arg("06.000000803", "2", "MARIA APARECIDA DOS SANTOS", "02/01/2025", "'03/10/2025'",
                                  "50.000", "null", "null", "null")));
        QVERIFY(a.principal(t.arg("06.000000804", "3", "PADARIA ESTRELA DO SUL LTDA", "05/01/2025", "null",
                                  "70.000", "null", "null", "null")));
        TFormFecVenPraz v(SessaoDoPrograma());
        v.show();
        v.ui->Edit24->setText("2");
        QString texto;
        ui::queueHandler([&](QDialog *d) {
            auto *visao = qobject_cast<TFormVisao *>(d);
            QVERIFY(visao);
            texto = visao->ui->imptarvo->toPlainText();
        });
        v.Verdebito1->trigger();
        const QStringList l = texto.split('\n');
        QCOMPARE(l.size(), 10);
        QCOMPARE(l[0], QString("Contas a Receber - Relatorio de Titulos por Cliente"));
        QCOMPARE(l[1], QString("Data.:14/03/25"));
        QCOMPARE(l[2], QString("Empresa:MERCADINHO BOA VISTA LTDA"));
        QVERIFY(l[6].startsWith("06.000000801000002  MARIA APARECIDA DOS SANTOS"));
        QVERIFY(l[6].endsWith("120,00          2,50 006 001"));
        QVERIFY(l[7].startsWith("06.000000802000002  MARIA APARECIDA DOS SANTOS"));
        QVERIFY(l[7].endsWith("80,00          0,00 000 "));
        QCOMPARE(l[9], QString(93, ' ') + "       200,00          2,50 ");
    }

    // The interval is kept for the next term sale in prazo.INI; imptitulo.INI
    // ticks the receivables box; a printer type "F" hides it.
    void arquivosDeAjuste()
    {
        AmbienteVenda &a = *m_a;
        {
            TFormFecVenPraz v(SessaoDoPrograma());
            abre(v);
            QCOMPARE(v.ui->Edit1->text(), QString("30"));
            QVERIFY(v.ui->CheckBox1->isChecked());
            vaiPara(v.ui->Edit1);
            v.ui->Edit1->setText("45");
            vaiPara(v.ui->BitBtn3);
        }
        QCOMPARE(files::LinesFile::readLine("C:\\kestrum\\tamsa\\prazo.INI", 0), QString("45"));
        a.root.write("c/kestrum/tamsa/imptitulo.ini", "N\r\n");
        TFormFatura *f = a.abreFatura();
        f->setTipoImpressora("F");
        TFormFecVenPraz w(SessaoDe(*a.logon), f);
        w.show();
        QCOMPARE(w.ui->Edit1->text(), QString("45"));
        QVERIFY(!w.ui->CheckBox1->isChecked());
        QVERIFY(w.ui->CheckBox1->isHidden());
        // The receipt settings are read again, the sale screen's copy too.
        QCOMPARE(f->TipoImpressora(), QString("M"));
    }

    // --- The receipt in 80 columns, a commit that fails --------------------------------------------

    void cupom80_data()
    {
        QTest::addColumn<QString>("layout"); // Cupom.INI line 6
        QTest::newRow("header and items") << "N";
        QTest::newRow("totals only") << "S";
    }
    void cupom80()
    {
        QFETCH(QString, layout);
        AmbienteVenda &a = *m_a;
        a.cupom({"S", "S", "M", "V", "N", "15", layout, "S", "2", "Visualizar", "8", "", "", "", "", "1"});
        a.root.write("c/kestrum/tamsa/telefone.db", " (11) 4444-0000 \r\n");
        QString texto;
        TFormFatura *f = vendaNaTela();
        fechaAPrazo(f, [&](TFormFecVenPraz *v) {
            v->ui->Edit26->setText("10");
            v->Edit26Exit();
            v->ui->ComboBox3->setCurrentIndex(5);
            v->ui->ComboBox1->setCurrentText("03");
            v->ui->Edit6->setText("10");
            v->ui->BitBtn3->click();
            ui::queueClick("BitBtn1");
            ui::queueHandler([&](QDialog *d) {
                auto *visao = qobject_cast<TFormVisao *>(d);
                QVERIFY(visao);
                texto = visao->ui->imptarvo->toPlainText();
            });
            ui::queueClick("BitBtn2");
            v->ui->BitBtn6->click();
            QVERIFY(!v->isVisible());
        });
        const auto dir = [](const QString &t, int n) { return t.rightJustified(n); };
        const auto esq = [](const QString &t, int n) { return t.leftJustified(n); };
        const QString traco(78, '-');
        const QString igual(78, '=');
        const QString margem(46, ' ');
        QStringList esperado{
            "",
            "",
            QString(27, ' ') + "MERCADINHO BOA VISTA LTDA",
            QString(14, ' ') + "RUA DAS PALMEIRAS, 245 - VILA MARIANA  SÃO PAULO  SP",
            "CNPJ 12.345.678/0001-95 Fone:(11) 4444-0000",
            "Cliente:MARIA APARECIDA DOS SANTOS",
            "Enderec:RUA DAS ACÁCIAS, 88 - APTO 12  Bairro:VILA MARIANA",
            "Cidade :SÃO PAULO - SP",
            "Fone   :(11) 98765-4321",
            "Term:  1   Cx:03 Num:0004",
            "14/03/25 - 10:30:15",
            igual,
            "Descricao                                   Valor      Qtdes        Total",
            igual,
            esq("ARROZ TIPO 1 5KG", 38) + dir("27,90", 12) + " " + dir("2,000", 12) + " " + dir("55,80", 12),
            esq("DETERGENTE LÍQUIDO 500ML", 38) + dir("2,49", 12) + " " + dir("4,000", 12) + " " + dir("9,96", 12),
            // No promotion in this layout: the lines at their price.
            traco,
            margem + esq("Total", 18) + dir("65,76", 12),
            margem + esq("DESCONTO", 18) + dir("6,38", 12),
            QString(64, ' ') + "------------",
            margem + esq("Total c/desconto", 18) + dir("59,38", 12),
            "Itens.:6",
            esq("06-A PRAZO", 26) + dir("0,00", 12),
            "Op.: MASTER",
            QString(33, '-'),
            traco,
            "",
            "",
            traco,
            "",
        };
        if (layout == "S")
            esperado = esperado.mid(esperado.indexOf(traco));
        QCOMPARE(texto.split('\n'), esperado);
    }

    // The database refuses the header: nothing of the sale stays, the
    // screen stays with the sale for another try, which writes it once.
    void falhaNoMeioPrazo()
    {
        AmbienteVenda &a = *m_a;
        QVERIFY(a.principal("update EMPRESA set PONTOS = 10"));
        QVERIFY(a.principal("CREATE TABLE FALHA (N INTEGER)"));
        QVERIFY(a.principal("CREATE EXCEPTION E_FALHA 'cabecalho recusado pelo teste'"));
        QVERIFY(a.principal("CREATE TRIGGER T_FALHA FOR FATURA ACTIVE BEFORE INSERT POSITION 10 AS "
                            "BEGIN IF (EXISTS(SELECT 1 FROM FALHA)) THEN EXCEPTION E_FALHA; END"));
        QVERIFY(a.principal("INSERT INTO FALHA VALUES (1)"));
        TFormFatura *f = vendaNaTela();
        fechaAPrazo(f, [&](TFormFecVenPraz *v) {
            v->ui->Edit7->setText("3,76");
            v->Edit7Exit();
            v->ui->ComboBox3->setCurrentIndex(5);
            v->ui->ComboBox1->setCurrentText("02");
            v->ui->Edit6->setText("10");
            v->ui->BitBtn3->click();
            ui::queueClick("BitBtn1"); // the database's refusal
            v->ui->BitBtn6->click();
            QVERIFY(caixasDeMensagem().last().contains("cabecalho recusado pelo teste"));
            QCOMPARE(linhasGravadas(), 0);
            QCOMPARE(a.valor("select PONTOS from CLIENTES where CODIGO = 2").toDouble(), 0.0);
            QVERIFY(a.valor("select ULTCOMPRA from CLIENTES where CODIGO = 2").isNull());
            QVERIFY(v->isVisible());
            QVERIFY(v->ui->BitBtn6->isEnabled());
            QCOMPARE(LinhasNaVenda(), 2);
            QVERIFY(a.principal("DELETE FROM FALHA"));
            ui::queueClick("BitBtn2");
            ui::queueClick("BitBtn2");
            v->ui->BitBtn6->click();
            QVERIFY(!v->isVisible());
        });
        // The retry drew the next number.
        QCOMPARE(a.valor("select count(*) from FATURA").toInt(), 1);
        QCOMPARE(a.valor("select NOTA from FATURA").toInt(), 30005);
        QCOMPARE(a.valor("select count(*) from RECARQ where NFISCAL = 30005").toInt(), 3);
        QCOMPARE(a.valor("select sum(VALOR) from RECARQ").toDouble(), 60.0);
        QCOMPARE(a.valor("select HISTORICO from DESPLOJA").toString(), QString("Desconto CupomCx:03 Num:0005"));
        QCOMPARE(a.valor("select count(*) from ESTFIC where NFISCAL = 30005").toInt(), 2);
        QCOMPARE(a.valor("select PONTOS from CLIENTES where CODIGO = 2").toDouble(), 6.0);
        QCOMPARE(LinhasNaVenda(), 0);
    }

    // The customer and the seller typed on this screen, not the sale
    // screen's, are the ones the sale goes to; a refused commit leaves the
    // sale screen's customer and seller as they were, and the retry writes
    // this screen's. The sale written, the sale screen shows that customer,
    // its code beside its name, until it starts the next sale.
    void clienteEVendedorDaTelaSoNaVendaGravada()
    {
        AmbienteVenda &a = *m_a;
        QVERIFY(a.principal("CREATE TABLE FALHA (N INTEGER)"));
        QVERIFY(a.principal("CREATE EXCEPTION E_FALHA 'cabecalho recusado pelo teste'"));
        QVERIFY(a.principal("CREATE TRIGGER T_FALHA FOR FATURA ACTIVE BEFORE INSERT POSITION 10 AS "
                            "BEGIN IF (EXISTS(SELECT 1 FROM FALHA)) THEN EXCEPTION E_FALHA; END"));
        QVERIFY(a.principal("INSERT INTO FALHA VALUES (1)"));
        TFormFatura *f = vendaNaTela("1");
        f->setVendedor("1");
        const QString clienteAntes = f->Cliente();
        QStringList gravada;
        fechaAPrazo(f, [&](TFormFecVenPraz *v) {
            const QString nomeAntes = f->NomeCliente();
            QVERIFY(!nomeAntes.contains("MARIA"));
            v->ui->Edit24->setText("2");
            v->ui->Edit3->setText("2");
            v->ui->ComboBox3->setCurrentIndex(5);
            v->ui->ComboBox1->setCurrentText("02");
            v->ui->BitBtn3->click();
            ui::queueClick("BitBtn1"); // the database's refusal
            v->ui->BitBtn6->click();
            QVERIFY(caixasDeMensagem().last().contains("cabecalho recusado pelo teste"));
            QCOMPARE(f->Cliente(), clienteAntes);
            QCOMPARE(f->NomeCliente(), nomeAntes);
            QCOMPARE(f->ui->Cliente->text(), clienteAntes);
            QCOMPARE(f->Vendedor(), QString("1"));
            QVERIFY(a.principal("DELETE FROM FALHA"));
            // The receipt's question comes once the sale is written.
            ui::queueHandler([&](QDialog *d) {
                gravada << f->ui->Cliente->text() << f->ui->NomeCliente->text();
                d->findChild<QPushButton *>("BitBtn2")->click();
            });
            ui::queueClick("BitBtn2");
            v->ui->BitBtn6->click();
            QVERIFY(!v->isVisible());
        });
        QCOMPARE(gravada, (QStringList{"2", "MARIA APARECIDA DOS SANTOS"}));
        QCOMPARE(f->Cliente(), f->ui->Cliente->text());
        QCOMPARE(f->NomeCliente(), f->ui->NomeCliente->text());
        QCOMPARE(AmbienteVenda::difere(a.linhas("select CLIENTE, VENDEDOR from FATURA").value(0),
                                       {{"CLIENTE", "MARIA APARECIDA DOS SANTOS"}, {"VENDEDOR", "2"}}),
                 QString());
        QCOMPARE(a.valor("select count(*) from RECARQ where CODIGO = '2' and VENDEDOR = '2'").toInt(), 2);
        QCOMPARE(a.valor("select count(*) from ESTFIC where CLIENTE = '2' and VENDEDOR = '2'").toInt(), 2);
    }
};

MARVETTA_REGISTER_TEST(TestVendaPrazo)
#include "tst_vendaprazo.moc"
