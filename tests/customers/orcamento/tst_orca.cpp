// The open quotes (TFormOrca) over the sale screen: the list, billing a quote
// into the sale and closing it with F3 and F11 against rows worked out by
// hand (the same as billing by "*" and its number), a quote billed by
// another terminal meanwhile, the refusals that write nothing, deleting a
// quote with its lines.
#include "core/nucleo/Sessao.h"
#include "core/nucleo/Telas.h"
#include "customers/TelasClientes.h"
#include "customers/orcamento/UnitOrca.h"
#include "customers/orcamento/UnitOrcamento.h"
#include "customers/pedidos/UnitAltOrcamento.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/regional/Regional.h"
#include "platform/ui/Modal.h"
#include "sale/entrada/FaturaPedido.h"
#include "sale/entrada/UnitFatura.h"
#include "sale/fechamento/UnitVendaRapida.h"
#include "sale/prazo/UnitFecVenPraz.h"
#include "tests/sale/apoio/ApoioVenda.h"
#include "tests/support/TestSupport.h"
#include "ui_UnitAltOrcamento.h"
#include "ui_UnitFatura.h"
#include "ui_UnitFecVenPraz.h"
#include "ui_UnitOrca.h"
#include "ui_UnitOrcamento.h"
#include "ui_UnitVendaRapida.h"

#include <QApplication>
#include <QComboBox>
#include <QTest>

#include <atomic>
#include <chrono>
#include <thread>

// Drives the sale screen with keys and clicks on a store that init() builds anew for each data
// row. A quote is billed into the open sale, through the list of open quotes or by "*" and its
// number, and the closing writes FATURA, RECARQ and ESTFIC, which the tests compare with expected
// rows. Each dialog is answered by a handler or click queued before the action that opens it, in
// the order the dialogs appear. cleanup() fails a test that leaves one unused.
class TestFaturaOrcamento : public QObject {
    Q_OBJECT

    std::unique_ptr<AmbienteVenda> m_a;
    // The day and time at which init() fixes the clock. HORA is stored as this text, with the date
    // in it.
    const QDate hoje{2025, 3, 14};
    const QString hora = QStringLiteral("14/03/25 10:30:15");

    // The sale screen; the overload with two arguments bills a quote into it.
    TFormFatura *fatura() { return m_a->fatura.get(); }

    // Typed keys and focus changes need an active window. A failed QVERIFY in a helper marks the
    // test as failed but leaves only the helper, so the caller goes on.
    void ativa(QWidget *w)
    {
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
    }

    // The sale screen's "Faturar Pedido programado" with the open quotes
    // given to `tela`.
    void abreOrca(const std::function<void(TFormOrca *)> &tela)
    {
        // Set by the handler and checked after the click: without it a button that opened nothing
        // would let the test pass without running "tela".
        bool aberta = false;
        ui::queueHandler([&](QDialog *d) {
            auto *o = qobject_cast<TFormOrca *>(d);
            QVERIFY2(o, d->metaObject()->className());
            aberta = true;
            ativa(o);
            tela(o);
        });
        QVERIFY(fatura()->ui->SpeedButton25->isEnabled());
        // The list runs and closes inside this click, so the references the handler holds to local
        // variables are still valid.
        fatura()->ui->SpeedButton25->click();
        QVERIFY(aberta);
        ativa(fatura());
    }

    // The field already shows the number of the current row, so it is selected first and the
    // typing replaces it.
    static void digitaNumero(TFormOrca *o, const QString &numero)
    {
        o->ui->DBEdit1->setFocus();
        o->ui->DBEdit1->selectAll();
        QTest::keyClicks(o->ui->DBEdit1, numero);
    }

    // Quote `numero` billed through TFormOrca (typed, F7) or by "*" and its
    // number in the sale screen's code field.
    void fatura(const QString &caminho, int numero)
    {
        if (caminho == "orca") {
            abreOrca([&](TFormOrca *o) {
                digitaNumero(o, QString::number(numero));
                QTest::keyClick(o->ui->DBEdit1, Qt::Key_F7);
                QVERIFY(!o->isVisible());
                // Accepted is how the list tells the sale screen that a quote was billed; F5 and
                // the refusals leave by another way.
                QCOMPARE(o->result(), int(QDialog::Accepted));
            });
        } else {
            QLineEdit *codigo = fatura()->ui->Edit1;
            codigo->setFocus();
            codigo->selectAll();
            QTest::keyClicks(codigo, "*" + QString::number(numero));
            QTest::keyClick(codigo, Qt::Key_Return);
            // A message shown while billing takes the activation away; the next keys need the sale
            // screen active again.
            ativa(fatura());
        }
    }

    // Gives "null" for an open quote, the stored text for a flagged one and "?" when there is no
    // such row, so that a deleted quote cannot be taken for an open one.
    QString faturado(int pedido)
    {
        const QVariant v = m_a->valor(QString("select coalesce(FATURADO, 'null') from ORCAPED where ID = %1").arg(pedido));
        return v.isValid() ? v.toString() : QStringLiteral("?");
    }

    // The rows a sale would write, added up, to be compared before and after a refusal. ESTFIC is
    // counted only where it names a sale, which leaves out stock movements of other origin.
    int linhasGravadas()
    {
        return m_a->valor("select count(*) from FATURA").toInt() + m_a->valor("select count(*) from RECARQ").toInt()
               + m_a->valor("select count(*) from DESPLOJA").toInt()
               + m_a->valor("select count(*) from ESTFIC where NFISCAL is not null").toInt();
    }

    // The numbers in the order the grid shows them, taken from its first column.
    QList<int> listados(TFormOrca *o)
    {
        QList<int> l;
        const QAbstractItemModel *m = o->ui->DBGrid1->model();
        for (int r = 0; r < m->rowCount(); ++r)
            l << m->index(r, 0).data().toInt();
        return l;
    }

    // F3 on the sale screen, the payment screen checked by `confere`, then
    // paid in cash. The sale's payment type is the quote's, not cash: the
    // receipt goes out without asking ("Nao Imprimir").
    void pagaEmDinheiro(const std::function<void(TFormVenRapida *)> &confere = {})
    {
        bool aberta = false;
        ui::queueHandler([&](QDialog *d) {
            auto *v = qobject_cast<TFormVenRapida *>(d);
            QVERIFY2(v, d->metaObject()->className());
            aberta = true;
            ativa(v);
            // Checked before the payment type is changed, so "confere" sees what the quote brought
            // along. An empty function is skipped.
            if (confere)
                confere(v);
            // The first type in the list is cash: the title written by the closing begins with
            // "01.".
            v->ui->ComboBox1->setCurrentIndex(0);
            v->ui->Edit13->setFocus(Qt::TabFocusReason);
            QTest::keyClick(v->ui->Edit13, Qt::Key_F3);
            QVERIFY(!v->isVisible());
        });
        ativa(fatura());
        QTest::keyClick(fatura(), Qt::Key_F3);
        QVERIFY(aberta);
    }

    // The sale as billing leaves it: nothing of a quote.
    void vendaIntacta()
    {
        // Used after a refusal. The code field must be enabled too, because a quote billed from
        // the list locks it.
        QCOMPARE(LinhasNaVenda(), 0);
        QCOMPARE(fatura()->prevenda(), 0.0);
        QCOMPARE(fatura()->Cliente(), QString("1"));
        QCOMPARE(fatura()->TotalLiquido(), QString("0,00"));
        QVERIFY(fatura()->ui->Edit1->isEnabled());
    }

private slots:
    void init()
    {
        m_a = std::make_unique<AmbienteVenda>();
        // Fixed before the cash session and the sale screen are opened, so the dates they take
        // agree with "hoje" and "hora".
        regional::Clock::setFixed(QDateTime(hoje, QTime(10, 30, 15)));
        QVERIFY(m_a->abreCaixa(3));
        // The row of cash session 3, with the opening date written month first.
        QVERIFY(m_a->logon->ConLocal.ExecuteDirect(
            "insert into ContData (id,caixa,data,abertura,operador,numerador) values "
            "(Gen_ID(CONTDATA,1),'3','03/14/2025','100.000','MASTER','3')"));
        m_a->cupom({"S", "S", "M", "V", "N", "15", "N", "N", "1", "Nao Imprimir"});
        // The screens of this area beside the sale's, before the sale screen
        // decides which of its buttons open something.
        RegistraTelasClientes();
        m_a->abreFatura();
    }

    void cleanup()
    {
        // Counted first and compared last: QCOMPARE returns on failure, and the store must be
        // taken down even then.
        const int pendentes = ui::pendingHandlers();
        m_a.reset();
        QCOMPARE(pendentes, 0);
    }

    // --- The list ----------------------------------------------------------------------

    void lista()
    {
        // 3: no customer; 4: billed; 5: opened and closed without items;
        // 6: a customer not registered.
        QVERIFY(m_a->principal("insert into ORCAPED (ID, CODIGO, CODCLIENTE, VENDEDOR, DATA) values "
                               "(3, 3, null, 1, '2025-03-13')"));
        QVERIFY(m_a->principal("insert into ORCAPED (ID, CODIGO, CODCLIENTE, VENDEDOR, DATA, FATURADO) values "
                               "(4, 4, 2, 1, '2025-03-13', 'X')"));
        QVERIFY(m_a->principal("insert into ORCAPED (ID, CODIGO, CODCLIENTE, VENDEDOR, TABELA) values "
                               "(5, 5, 1, 0, 'A VAREJO')"));
        // An empty FATURADO counts as open just as null does, so this quote must be listed
        // although its customer 999 is unknown.
        QVERIFY(m_a->principal("insert into ORCAPED (ID, CODIGO, CODCLIENTE, VENDEDOR, DATA, FATURADO) values "
                               "(6, 6, 999, 3, '2025-03-14', '')"));
        // 7: a customer whose name is longer than the list's 30 characters.
        QVERIFY(m_a->principal("insert into CLIENTES (ID, CODIGO, NOME) values "
                               "(40, 40, 'COMERCIAL DE ALIMENTOS SANTA LUZIA LTDA')"));
        QVERIFY(m_a->principal("insert into ORCAPED (ID, CODIGO, CODCLIENTE, VENDEDOR, DATA) values "
                               "(7, 7, 40, 1, '2025-03-14')"));
        abreOrca([&](TFormOrca *o) {
            QCOMPARE(o->windowTitle(), QString("Arquivos de Orçamentos"));
            QCOMPARE(o->ui->Label1->text(), QString("Arquivo de Orçamentos"));
            const QAbstractItemModel *m = o->ui->DBGrid1->model();
            QCOMPARE(m->columnCount(), 4);
            QStringList titulos;
            for (int c = 0; c < 4; ++c)
                titulos << m->headerData(c, Qt::Horizontal).toString();
            QCOMPARE(titulos, (QStringList{"Orça Num", "CLIENTE", "DATA", "VENDEDOR"}));
            // Highest number first. Quotes 3 and 4 are missing, while 5 and 6 stay in spite of
            // having no lines or no known customer.
            QCOMPARE(listados(o), (QList<int>{7, 6, 5, 2, 1}));
            const auto linha = [&](int r) {
                QStringList l;
                for (int c = 0; c < 4; ++c)
                    l << m->index(r, c).data().toString();
                return l;
            };
            // The name is cut after 30 characters, in the middle of LUZIA.
            QCOMPARE(linha(0), (QStringList{"7", "COMERCIAL DE ALIMENTOS SANTA L", "14/03/25", "1"}));
            // An unknown customer leaves the name blank and keeps the row; a plain join on
            // CLIENTES would lose it.
            QCOMPARE(linha(1), (QStringList{"6", "", "14/03/25", "3"}));
            // A null date is shown as an empty cell.
            QCOMPARE(linha(2), (QStringList{"5", "CONSUMIDOR", "", "0"}));
            QCOMPARE(linha(3), (QStringList{"2", "MARIA APARECIDA DOS SANTOS", "12/03/25", "2"}));
            QCOMPARE(linha(4), (QStringList{"1", "PADARIA ESTRELA DO SUL LTDA", "12/03/25", "1"}));
            // The number follows the row; a number typed selects its row.
            QCOMPARE(o->ui->DBEdit1->text(), QString("7"));
            o->ui->DBGrid1->selectRow(3);
            QCOMPARE(o->ui->DBEdit1->text(), QString("2"));
            digitaNumero(o, "1");
            QCOMPARE(o->ui->DBGrid1->currentIndex().row(), 4);
            // The data behind the grid has to move along with the highlighted row and the number
            // field.
            QCOMPARE(o->Lista().FieldByName("ID").AsInteger(), 1);
            QCOMPARE(o->ui->DBEdit1->text(), QString("1"));
            // F5 closes.
            QTest::keyClick(o->ui->DBEdit1, Qt::Key_F5);
            QVERIFY(!o->isVisible());
        });
        QCOMPARE(LinhasNaVenda(), 0);
    }

    // --- Billing and closing -------------------------------------------------------------

    // Demo quote 2: 3 shirts at 30,00 and 5 packs of cups at 6,00, 10 % off
    // (108,00), seller 2, customer 2, "06-A PRAZO", 3 instalments. Billed
    // either way and closed either way, the same rows; the discount is in
    // the lines' prices once and never taken again at the closing.
    void idaEVolta_data()
    {
        QTest::addColumn<QString>("caminho");
        QTest::addColumn<QString>("fecho");
        QTest::newRow("TFormOrca, F3") << "orca" << "F3";
        QTest::newRow("*2, F3") << "estrela" << "F3";
        QTest::newRow("TFormOrca, F11") << "orca" << "F11";
        QTest::newRow("*2, F11") << "estrela" << "F11";
    }
    void idaEVolta()
    {
        QFETCH(QString, caminho);
        QFETCH(QString, fecho);
        // The generators are read before billing, because the IDs expected at the end are counted
        // from these values.
        const qint64 recarq = m_a->gerador("RECARQ"), estfic = m_a->gerador("ESTFIC"), fat = m_a->gerador("FATURA");
        QCOMPARE(m_a->gerador("TIPBAIXA"), 3); // the next sale is number 4

        fatura(caminho, 2);
        QCOMPARE(ui::pendingHandlers(), 0);
        QCOMPARE(mensagensMostradas(), QStringList());
        QCOMPARE(faturado(2), QString("X"));
        QCOMPARE(faturado(1), QString("null"));
        // The lines priced less the quote's 10 %, the list price beside them.
        const QList<ItemVenda> &t = VendaAberta().itens;
        QCOMPARE(t.size(), 2);
        const struct {
            // 30,00 less 10 % is 27,00 and 6,00 less 10 % is 5,40, so the sale comes to 3 x 27,00
            // + 5 x 5,40 = 108,00.
            const char *codigo;
            double q, valor, semDesconto;
        } esperadas[] = {{"000019", 3, 27.00, 30.00}, {"000020", 5, 5.40, 6.00}};
        for (int n = 0; n < 2; ++n) {
            QCOMPARE(t[n].linha, n + 1);
            QCOMPARE(t[n].codigo, QString(esperadas[n].codigo));
            QCOMPARE(t[n].quantidade, esperadas[n].q);
            // Compared in whole cents, because a price less 10 % need not be exact in binary.
            QCOMPARE(qRound(t[n].valor * 100), qRound(esperadas[n].valor * 100));
            QCOMPARE(qRound(t[n].semDesconto * 100), qRound(esperadas[n].semDesconto * 100));
            QCOMPARE(t[n].vendedor, 2);
        }
        // The sale screen shows it again from its item list.
        TFormFatura *f = fatura();
        // 3 x 30,00 + 5 x 6,00 = 120,00 at list price; the 12,00 between that and the price
        // charged is shown as discount.
        QCOMPARE(f->TotalBruto(), QString("120,00"));
        QCOMPARE(f->Descontos(), QString("12,00"));
        QCOMPARE(f->TotalLiquido(), QString("108,00"));
        QCOMPARE(f->ui->Label11->text(), QString("Qtd Itens : 2"));
        QVERIFY(f->ui->RichEdit2->toPlainText().contains("002\tCOPO DESCARTÁVEL 200ML C/100"));
        QCOMPARE(f->Cliente(), QString("2"));
        QCOMPARE(f->NomeCliente(), QString("MARIA APARECIDA DOS SANTOS"));
        QCOMPARE(f->Vendedor(), QString("2"));
        QCOMPARE(f->NomeVendedor(), QString("ANA PAULA FERREIRA"));
        QCOMPARE(f->fpagto(), QString("06"));
        QCOMPARE(f->Nomefpagto(), QString("A PRAZO"));
        // The number of the quote stays with the sale until it is closed; the stock exits take
        // their PEDIDO from it.
        QCOMPARE(f->prevenda(), 2.0);
        // A sale billed from the open quotes takes no more items.
        QCOMPARE(f->ui->Edit1->isEnabled(), caminho != "orca");

        ativa(f);
        if (fecho == "F3") {
            // These checks run before the helper switches to cash, so the payment type is still
            // the quote's.
            pagaEmDinheiro([](TFormVenRapida *v) {
                QCOMPARE(v->ui->Label4->text(), QString("108,00"));
                QCOMPARE(v->ui->Edit24->text(), QString("2"));
                QCOMPARE(v->ui->Edit2->text(), QString("108,00"));
                QCOMPARE(v->ui->ComboBox1->currentText(), QString("06N - A PRAZO"));
            });
        } else {
            bool aberta = false;
            ui::queueHandler([&](QDialog *d) {
                auto *v = qobject_cast<TFormFecVenPraz *>(d);
                QVERIFY2(v, d->metaObject()->className());
                aberta = true;
                ativa(v);
                // The quote's seller, terms, count, customer and observation.
                QCOMPARE(v->ui->Edit3->text(), QString("2"));
                QCOMPARE(v->ui->ComboBox3->currentText(), QString("06-A PRAZO"));
                QCOMPARE(v->ui->ComboBox1->currentText(), QString("03"));
                QCOMPARE(v->ui->Edit24->text(), QString("2"));
                QCOMPARE(v->ui->Label32->text(), QString("Cliente: MARIA APARECIDA DOS SANTOS"));
                QCOMPARE(v->ui->Edit4->text(), QString("PRIMEIRA PARCELA EM 30 DIAS"));
                // Not its discount, which the lines carry.
                QCOMPARE(v->ui->Label20->text(), QString("108,00"));
                QCOMPARE(v->ui->Edit26->text(), QString("0"));
                QCOMPARE(v->ui->Edit7->text(), QString("0"));
                QCOMPARE(v->ui->Label16->text(), QString("108,00"));
                // One record for each of the quote's three instalments, present as soon as the
                // screen opens.
                QCOMPARE(v->TabPrazo.RecordCount(), 3);
                QVERIFY(v->ui->BitBtn6->isEnabled());
                // BitBtn6 brings up two questions before its click returns, so both answers are
                // queued ahead of it. The count of pending handlers below shows that both were
                // used.
                ui::queueClick("BitBtn2");
                ui::queueClick("BitBtn2");
                v->ui->BitBtn6->click();
                QVERIFY(!v->isVisible());
            });
            QTest::keyClick(f, Qt::Key_F11);
            QVERIFY(aberta);
        }
        QCOMPARE(ui::pendingHandlers(), 0);

        // Session 3, counter 4: sale 030004. Worked out by hand.
        const bool prazo = fecho == "F11";
        const QList<QVariantMap> faturas = m_a->linhas("select * from FATURA");
        QCOMPARE(faturas.size(), 1);
        // The two closings differ in three columns: F3 writes 0 into TABELA, DESCONTOS and
        // ACRESCIMO, F11 leaves them null.
        QCOMPARE(AmbienteVenda::difere(
                     faturas[0], {{"ID", fat + 1}, {"NOTA", 30004}, {"DATA", hoje},
                                  {"CLIENTE", "MARIA APARECIDA DOS SANTOS"}, {"CODCLIENTE", QVariant()},
                                  {"VALOR", 108.0}, {"VENDEDOR", 2}, {"TERMINAL", 1}, {"CAIXA", 3}, {"HORA", hora},
                                  {"TABELA", prazo ? QVariant() : QVariant(0)}, {"FRETE", 0.0},
                                  {"DELYENTREGA", QVariant()}, {"DELYTAXA", QVariant()},
                                  {"DESCONTOS", prazo ? QVariant() : QVariant(0.0)},
                                  {"ACRESCIMO", prazo ? QVariant() : QVariant(0.0)}, {"PONTOS", 0.0}}),
                 QString());

        const QList<QVariantMap> titulos = m_a->linhas("select * from RECARQ order by ID");
        // The expected title for generator value n. DUPLICATA is the type followed by n in nine
        // digits, and ID is the value after it: with n = 11 and type "06." that is 06.000000011
        // and ID 12.
        const auto titulo = [&](qint64 n, const QString &tipo, const QDate &vencimento, const QVariant &baixa,
                                double valor) {
            return QVariantMap{{"ID", n + 1}, {"DUPLICATA", tipo + QString("%1").arg(n, 9, 10, QChar('0'))},
                               {"CODIGO", 2}, {"NOME", "MARIA APARECIDA DOS SANTOS"}, {"EMISSAO", hoje},
                               {"VENCIMENTO", vencimento}, {"BAIXA", baixa}, {"VALOR", valor},
                               {"JUROS", QVariant()}, {"TIPO", QVariant()}, {"IMPRESSO", QVariant()},
                               {"NFISCAL", 30004}, {"TOTAL", QVariant()}, {"BANCO", QVariant()}, {"VENDEDOR", 2},
                               {"CAIXA", 3}, {"CAIXABAIXA", QVariant()}, {"VALOR1", QVariant()},
                               {"VALOR2", QVariant()}, {"VALOR3", QVariant()}, {"TERMINAL", 1}, {"HORA", hora},
                               {"TABELA", QVariant()}, {"FPAGTO", QVariant()}};
        };
        if (prazo) {
            // 108,00 in three of 36,00 every 30 days, open.
            QCOMPARE(titulos.size(), 3);
            // A title uses up two generator values, one for its number and one for its ID, so the
            // three start at recarq + 1, + 3 and + 5.
            QCOMPARE(AmbienteVenda::difere(titulos[0], titulo(recarq + 1, "06.", QDate(2025, 4, 13), QVariant(), 36.0)),
                     QString());
            QCOMPARE(AmbienteVenda::difere(titulos[1], titulo(recarq + 3, "06.", QDate(2025, 5, 13), QVariant(), 36.0)),
                     QString());
            QCOMPARE(AmbienteVenda::difere(titulos[2], titulo(recarq + 5, "06.", QDate(2025, 6, 12), QVariant(), 36.0)),
                     QString());
        } else {
            // One cash payment, settled.
            QCOMPARE(titulos.size(), 1);
            // The cash title also gets a due date 30 days ahead; what makes it settled is BAIXA
            // holding the day of the sale.
            QCOMPARE(AmbienteVenda::difere(titulos[0], titulo(recarq + 1, "01.", QDate(2025, 4, 13), hoje, 108.0)),
                     QString());
        }

        // One exit per line at the price charged, each naming the quote it billed.
        const QList<QVariantMap> estoque = m_a->linhas("select * from ESTFIC where NFISCAL is not null order by ID");
        QCOMPARE(estoque.size(), 2);
        // The expected exit of line n, counted from 1. An exit takes two generator values and
        // keeps the second: from 10 the IDs are 12 and 14. F3 writes 0 into GCOL, GROW and TABELA,
        // where F11 leaves null.
        const auto saida = [&](int n, const QString &codigo, const QString &historico, double q, double valor,
                               double custo) {
            return QVariantMap{{"ID", estfic + 2 * n}, {"CODIGO", codigo}, {"DATA", hoje}, {"HISTORICO", historico},
                               {"ENTRADA", QVariant()}, {"SAIDA", q}, {"NFISCAL", 30004}, {"PEDIDO", 2},
                               {"VENDEDOR", 2}, {"VALOR", valor}, {"CLIENTE", 2}, {"CCUSTO", QVariant()},
                               {"CAIXA", 3}, {"TERMINAL", 1}, {"PET", QVariant()}, {"HORA", QVariant()},
                               {"GCOL", prazo ? QVariant() : QVariant(0)}, {"GROW", prazo ? QVariant() : QVariant(0)},
                               {"CUSTO", custo}, {"TABELA", prazo ? QVariant() : QVariant(0)}};
        };
        // The history text depends on the closing too: F11 writes "KIT: " and the product's name,
        // F3 writes the customer's code.
        QCOMPARE(AmbienteVenda::difere(estoque[0], saida(1, "000019",
                                                         prazo ? "KIT: CAMISETA BÁSICA ALGODÃO" : "Cli:2", 3,
                                                         27.00, 14.00)),
                 QString());
        QCOMPARE(AmbienteVenda::difere(estoque[1], saida(2, "000020",
                                                         prazo ? "KIT: COPO DESCARTÁVEL 200ML C/100" : "Cli:2", 5,
                                                         5.40, 3.40)),
                 QString());
        // The discount charged once: in the prices, never as a closing discount.
        QCOMPARE(m_a->valor("select count(*) from DESPLOJA").toInt(), 0);
        // Holds for one title of 108,00 as well as for three of 36,00.
        QCOMPARE(m_a->valor("select sum(VALOR) from RECARQ").toDouble(), 108.0);

        QCOMPARE(faturado(2), QString("X"));
        // After the closing nothing of the quote may remain for the next sale, and the code field,
        // locked when billing from the list, is open again.
        QCOMPARE(f->prevenda(), 0.0);
        QCOMPARE(t.size(), 0);
        QVERIFY(f->ui->Edit1->isEnabled());
    }

    // A quote of amounts single precision lost, up to the largest a line
    // takes, billed by "*" and paid in cash: the sale's lines, its amount
    // and its rows carry the quote's prices to the cent.
    void valoresAltosFaturados()
    {
        // ID and CODIGO are both 9, so the discount of 0 is taken as it is and CODIGO is not read
        // as a percentage.
        QVERIFY(m_a->principal("insert into ORCAPED (ID, CODIGO, CODCLIENTE, VENDEDOR, DATA, PRAZO, DESCONTO) values "
                               "(9, 9, 2, 1, '2025-03-14', '06-A PRAZO', 0)"));
        // Around this amount a float moves in steps of 0,125, so the price would turn into
        // 1234567,875. For 131072,01 in the other line the step is 1/64, giving 131072,015625.
        QVERIFY(m_a->principal("insert into ORCAITEM (ID, ORCA, CODIGO, NOME, QUANTIDADE, VALOR) values "
                               "(901, 9, '000019', 'CAMISETA BÁSICA ALGODÃO', 3, 1234567.89)"));
        QVERIFY(m_a->principal("insert into ORCAITEM (ID, ORCA, CODIGO, NOME, QUANTIDADE, VALOR) values "
                               "(902, 9, '000020', 'COPO DESCARTÁVEL 200ML C/100', 1, 131072.01)"));
        fatura("estrela", 9);
        QCOMPARE(mensagensMostradas(), QStringList());
        const QList<ItemVenda> &t = VendaAberta().itens;
        QCOMPARE(t.size(), 2);
        // Compared exactly and not in cents: without a discount the price has to arrive as the
        // very double that was stored.
        QVERIFY2(t[0].valor == 1234567.89 && t[1].valor == 131072.01,
                 qPrintable(QString::number(t[0].valor, 'f', 6) + " " + QString::number(t[1].valor, 'f', 6)));
        // 3 x 1.234.567,89 + 131.072,01.
        QCOMPARE(fatura()->TotalLiquido(), QString("3834775,68"));

        pagaEmDinheiro();
        QCOMPARE(mensagensMostradas(), QStringList());
        // Three decimals, so that an amount off by a fraction of a cent does not disappear in the
        // rounding.
        QStringList gravado{QString::number(m_a->valor("select VALOR from FATURA").toDouble(), 'f', 3)};
        for (const QVariantMap &e : m_a->linhas("select VALOR from ESTFIC where PEDIDO = 9 order by ID"))
            gravado << QString::number(e["VALOR"].toDouble(), 'f', 3);
        QCOMPARE(gravado, (QStringList{"3834775.680", "1234567.890", "131072.010"}));
    }

    // The payment type chosen after the lines ("06-A PRAZO", 3 instalments)
    // and the screen left, on the new-quote screen (customer 2, 5 packs of
    // cups) and on the editing screen (demo quote 1, in cash, a soap added):
    // "*N" bills the quote with that type and the term closing offers it
    // with its three instalments, so the sale is a term sale of three titles
    // of type 06 adding up to the sale.
    void tipoDeVendaDepoisDosItens_data()
    {
        QTest::addColumn<QString>("tela");
        QTest::newRow("new quote") << "novo";
        QTest::newRow("quote edited") << "edicao";
    }
    void tipoDeVendaDepoisDosItens()
    {
        QFETCH(QString, tela);
        // Types over whatever the field holds and leaves with Enter, as a user would, so the
        // screen looks up the code and moves on by itself.
        const auto digita = [](QLineEdit *e, const QString &texto) {
            e->setFocus();
            e->selectAll();
            QTest::keyClicks(e, texto);
            QTest::keyClick(e, Qt::Key_Return);
        };
        // findText gives -1 for a type that is not in the list and the box would go blank; the
        // check of the current text catches that.
        const auto escolhe = [](QComboBox *tipo, QComboBox *parcelas) {
            tipo->setCurrentIndex(tipo->findText("06-A PRAZO"));
            QCOMPARE(tipo->currentText(), QString("06-A PRAZO"));
            parcelas->setCurrentText("03");
            QCOMPARE(parcelas->currentText(), QString("03"));
        };
        int numero = 0;
        if (tela == "novo") {
            // The form lives only in this block and is gone before the sale screen is activated
            // again. Its number is kept in "numero", since the quote is billed by it afterwards.
            TFormOrcamento o(m_a->logon->Conecta);
            o.show();
            ativa(&o);
            numero = o.Numero();
            digita(o.ui->EditCliente, "2");
            digita(o.ui->EditCodigo, "20");
            // The focus reaching the quantity shows that code 20 was accepted.
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(o.ui->EditQuantidade));
            digita(o.ui->EditQuantidade, "5");
            // Enter without typing keeps the price the screen has filled in, and it completes the
            // line.
            QTest::keyClick(o.ui->EditValor, Qt::Key_Return);
            QCOMPARE(o.Linhas().size(), 1);
            // Chosen after the last line and followed directly by leaving the screen, so no later
            // entry could save it along the way.
            escolhe(o.ui->ComboTipoVenda, o.ui->ComboParcelas);
            o.ui->BtSair->click();
        } else {
            TFormAltOrcamento o(m_a->logon->Conecta);
            o.show();
            ativa(&o);
            o.ui->EditNumero->setText("1");
            o.EditNumeroChange();
            o.ui->BtAConfirmar->click();
            numero = o.Numero();
            QCOMPARE(numero, 1);
            // Shows that the quote started as cash; the type 06 found later can only come from the
            // choice made here.
            QCOMPARE(o.ui->ComboTipoVenda->currentText(), QString("01-DINHEIRO"));
            o.ui->EditCodigo->setFocus();
            o.ui->EditCodigo->setText("14");
            o.EditCodigoExit();
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(o.ui->EditQuantidade));
            o.ui->EditQuantidade->setText("1");
            QTest::keyClick(o.ui->EditQuantidade, Qt::Key_Return);
            // The quote's three lines and the soap.
            QCOMPARE(o.Linhas().size(), 4);
            escolhe(o.ui->ComboTipoVenda, o.ui->ComboParcelas);
            o.ui->BtRetornar->click();
        }
        QCOMPARE(mensagensMostradas(), QStringList());
        ativa(fatura());
        fatura("estrela", numero);
        QCOMPARE(ui::pendingHandlers(), 0);
        QCOMPARE(mensagensMostradas(), QStringList());
        QCOMPARE(faturado(numero), QString("X"));
        QCOMPARE(fatura()->fpagto(), QString("06"));
        QCOMPARE(fatura()->Nomefpagto(), QString("A PRAZO"));
        // The text shown by the sale screen is the yardstick for the closing screen, the titles
        // and the FATURA row below.
        const QString total = fatura()->TotalLiquido();

        bool aberta = false;
        ui::queueHandler([&](QDialog *d) {
            auto *v = qobject_cast<TFormFecVenPraz *>(d);
            QVERIFY2(v, d->metaObject()->className());
            aberta = true;
            ativa(v);
            QCOMPARE(v->ui->ComboBox3->currentText(), QString("06-A PRAZO"));
            QCOMPARE(v->ui->ComboBox1->currentText(), QString("03"));
            QCOMPARE(v->ui->Label16->text(), total);
            QCOMPARE(v->TabPrazo.RecordCount(), 3);
            // As in idaEVolta, BitBtn6 asks twice and both answers must be queued first.
            ui::queueClick("BitBtn2");
            ui::queueClick("BitBtn2");
            v->ui->BitBtn6->click();
            QVERIFY(!v->isVisible());
        });
        QTest::keyClick(fatura(), Qt::Key_F11);
        QVERIFY(aberta);
        QCOMPARE(ui::pendingHandlers(), 0);
        const QList<QVariantMap> titulos = m_a->linhas("select DUPLICATA, VALOR, BAIXA from RECARQ order by ID");
        QCOMPARE(titulos.size(), 3);
        double soma = 0;
        for (const QVariantMap &t : titulos) {
            QVERIFY2(t["DUPLICATA"].toString().startsWith("06."), qPrintable(t["DUPLICATA"].toString()));
            // An empty BAIXA means the title is open, as a term sale's must be.
            QVERIFY(t["BAIXA"].isNull());
            soma += t["VALOR"].toDouble();
        }
        // Formatted like the screen's total, with two decimals, so that summing doubles leaves no
        // difference in the last bits.
        QCOMPARE(regional::formatFloat(u"0.00", soma), total);
        QCOMPARE(regional::formatFloat(u"0.00", m_a->valor("select VALOR from FATURA").toDouble()), total);
    }

    // --- Another terminal first -----------------------------------------------------------

    // Another terminal flags the quote while this one bills it: its
    // transaction holds the row, ours waits for it and, once it commits,
    // finds the quote billed. Nothing reaches the sale.
    void faturadoNoMeioTempo_data()
    {
        QTest::addColumn<QString>("caminho");
        QTest::newRow("TFormOrca") << "orca";
        QTest::newRow("*2") << "estrela";
    }
    void faturadoNoMeioTempo()
    {
        QFETCH(QString, caminho);
        // 0 while the other terminal is starting, 1 once it holds the row, 2 when it has finished
        // or failed. On failure it is set as well, or the loop that waits for it would not end.
        std::atomic<int> passo{0};
        QString erroOutro;
        std::thread outro;
        const auto outroTerminal = [&] {
            outro = std::thread([&] {
                db::Connection c;
                c.setDatabase(kBancoPrincipal);
                // The update stays uncommitted for half a second, which gives this terminal time
                // to run into the locked row.
                if (!c.Connect() || !c.StartTransaction()
                    || !c.ExecuteDirect("update ORCAPED set FATURADO = 'X' where ID = 2")) {
                    erroOutro = c.LastError();
                    passo = 2;
                    return;
                }
                passo = 1;
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
                if (!c.Commit())
                    erroOutro = c.LastError();
                passo = 2;
            });
            // Billing may begin only when the row is held; earlier, this terminal could flag the
            // quote first.
            while (passo == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        };
        if (caminho == "orca") {
            abreOrca([&](TFormOrca *o) {
                digitaNumero(o, "2");
                // Started after the list has been read, so quote 2 is still shown as open and the
                // refusal has to come from the billing itself.
                outroTerminal();
                ui::queueClick("BitBtn1"); // the refusal's Ok
                QTest::keyClick(o->ui->DBEdit1, Qt::Key_F7);
                // The screen stays, without the quote.
                QVERIFY(o->isVisible());
                // The list has been read again after the refusal, and only quote 1 is left in it.
                QCOMPARE(listados(o), QList<int>{1});
                QTest::keyClick(o->ui->DBEdit1, Qt::Key_F5);
            });
        } else {
            outroTerminal();
            ui::queueClick("BitBtn1");
            fatura(caminho, 2);
        }
        // The thread writes erroOutro without a lock, so the text is read only after the join.
        if (outro.joinable())
            outro.join();
        QVERIFY2(erroOutro.isEmpty(), qPrintable(erroOutro));
        QCOMPARE(mensagensMostradas(), QStringList{kMsgPedidoJaFaturado});
        QCOMPARE(faturado(2), QString("X"));
        vendaIntacta();
        // The quote's payment form must not stay behind in a sale that did not take the quote.
        QCOMPARE(fatura()->Dados().formaPagtoOrcamento, QString());
    }

    // --- Refusals ----------------------------------------------------------------------

    void recusas_data()
    {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("antes");
        QTest::addColumn<QString>("aviso");
        QTest::addColumn<bool>("fecha"); // the screen closes
        QTest::newRow("no such quote") << "99" << "" << kMsgPedidoNaoLocalizado << false;
        QTest::newRow("letters") << "ABC" << "" << kMsgPedidoNaoLocalizado << false;
        QTest::newRow("a quote without customer") << "3" << "" << kMsgPedidoNaoLocalizado << false;
        QTest::newRow("a billed quote") << "4" << "" << kMsgPedidoNaoLocalizado << false;
        QTest::newRow("a quote without lines") << "5" << "" << kMsgPedidoNaoLocalizado << false;
        QTest::newRow("cash session closed") << "2" << "caixa" << kMsgPedidoCaixaFechado << true;
        // An empty notice stands for the database's own message, whose wording is not fixed here;
        // the test only looks for the column's name in it.
        QTest::newRow("the lines unreadable") << "2" << "itens" << "" << false;
    }
    void recusas()
    {
        QFETCH(QString, numero);
        QFETCH(QString, antes);
        QFETCH(QString, aviso);
        QFETCH(bool, fecha);
        // Quotes 3 and 4 each get a line, so that the missing customer and the flag are the only
        // reasons to refuse them. Quote 5 has a customer and no flag, and lacks only the lines.
        QVERIFY(m_a->principal("insert into ORCAPED (ID, CODIGO, CODCLIENTE, VENDEDOR) values (3, 3, null, 1)"));
        QVERIFY(m_a->principal("insert into ORCAITEM (ID, ORCA, CODIGO, NOME, QUANTIDADE, VALOR) values "
                               "(90, 3, '000020', 'COPO', 1, 6)"));
        QVERIFY(m_a->principal("insert into ORCAPED (ID, CODIGO, CODCLIENTE, VENDEDOR, FATURADO) values (4, 4, 2, 1, 'X')"));
        QVERIFY(m_a->principal("insert into ORCAITEM (ID, ORCA, CODIGO, NOME, QUANTIDADE, VALOR) values "
                               "(91, 4, '000020', 'COPO', 1, 6)"));
        QVERIFY(m_a->principal("insert into ORCAPED (ID, CODIGO, CODCLIENTE, VENDEDOR) values (5, 5, 1, 0)"));
        // Taken after the rows above are in place and before the list opens, so a difference later
        // can only come from the refused billing.
        const int antesGravadas = linhasGravadas();
        abreOrca([&](TFormOrca *o) {
            // Done with the list already open, because abreOrca needs the button enabled to get
            // there. The refusal therefore depends on the session being read again at F7.
            if (antes == "caixa")
                QVERIFY(m_a->logon->ConLocal.ExecuteDirect("update CONTCAIXA set CAIXA = 0"));
            if (antes == "itens") {
                // The lines' table taken away while the screen is open.
                QVERIFY(m_a->principal("alter table ORCAITEM alter column ORCA to ORCA_ANTIGO"));
            }
            digitaNumero(o, numero);
            ui::queueClick("BitBtn1");
            QTest::keyClick(o->ui->DBEdit1, Qt::Key_F7);
            QCOMPARE(!o->isVisible(), fecha);
            // Where the refusal keeps the list open it has to be closed here, or the click in
            // abreOrca would not return.
            if (o->isVisible())
                o->BitBtn2Click();
        });
        const QStringList mostradas = mensagensMostradas();
        // One message and no more: a refusal must not be followed by a second notice.
        QCOMPARE(mostradas.size(), 1);
        if (!aviso.isEmpty())
            QCOMPARE(mostradas.first(), aviso);
        else
            QVERIFY2(mostradas.first().contains("ORCA"), qPrintable(mostradas.first()));
        // Quote 2 is among these: even where it was found and billing began, its flag must be
        // unset again.
        for (int p : {1, 2, 3, 5})
            QCOMPARE(faturado(p), QString("null"));
        QCOMPARE(faturado(4), QString("X"));
        QCOMPARE(linhasGravadas(), antesGravadas);
        vendaIntacta();
    }

    // A quote-wide discount stored outside 0-100 % (an older version's row,
    // a SQL tool) is refused by name, by either way of billing: nothing is
    // flagged or written and the sale stays as it was. Within the range the
    // shirt at 30,00 is charged less it. CODIGO is read only when DESCONTO is
    // empty or 0 and CODIGO is not the quote's own number (2).
    void descontoForaDaFaixa_data()
    {
        QTest::addColumn<QString>("caminho");
        QTest::addColumn<QVariant>("desconto"); // ORCAPED.DESCONTO
        QTest::addColumn<int>("codigo");        // ORCAPED.CODIGO
        QTest::addColumn<QString>("aviso");     // "" when billed
        QTest::addColumn<int>("camisa");        // the shirt's price charged, in cents
        // "camisa" is looked at only when "aviso" is empty. The 0 of the 100 % case is a real
        // price, 30,00 less all of it; in the refused cases it is a filler.
        const struct {
            const char *nome;
            QVariant desconto;
            int codigo;
            const char *aviso;
            int camisa;
        } casos[] = {
            {"-20 %", -20.0, 2, "Desconto do orçamento inválido: -20,00%", 0},
            {"0 %", 0.0, 2, "", 3000},
            {"50 %", 50.0, 2, "", 1500},
            {"100 %", 100.0, 2, "", 0},
            {"100,01 %", 100.01, 2, "Desconto do orçamento inválido: 100,01%", 0},
            {"150 %", 150.0, 2, "Desconto do orçamento inválido: 150,00%", 0},
            {"150 % in CODIGO, DESCONTO empty", QVariant(), 150, "Desconto do orçamento inválido: 150,00%", 0},
            {"-20 % in CODIGO, DESCONTO 0", 0.0, -20, "Desconto do orçamento inválido: -20,00%", 0},
            {"50 % in CODIGO, DESCONTO empty", QVariant(), 50, "", 1500},
            {"DESCONTO 20 % over CODIGO 150", 20.0, 150, "", 2400},
        };
        // Ten cases for each of the two ways of billing, twenty data rows.
        for (const char *caminho : {"orca", "estrela"})
            for (const auto &c : casos)
                QTest::newRow(qPrintable(QString("%1, %2").arg(caminho, c.nome)))
                    << caminho << c.desconto << c.codigo << QString::fromUtf8(c.aviso) << c.camisa;
    }
    void descontoForaDaFaixa()
    {
        QFETCH(QString, caminho);
        QFETCH(QVariant, desconto);
        QFETCH(int, codigo);
        QFETCH(QString, aviso);
        QFETCH(int, camisa);
        // An invalid QVariant becomes the word null in the statement. Only CODIGO changes and ID
        // stays 2, so the quote is still billed as number 2 even when CODIGO is 150.
        QVERIFY(m_a->principal(QString("update ORCAPED set DESCONTO = %1, CODIGO = %2 where ID = 2")
                                   .arg(desconto.isValid() ? QString::number(desconto.toDouble()) : "null")
                                   .arg(codigo)));
        const int antesGravadas = linhasGravadas();
        if (aviso.isEmpty()) {
            fatura(caminho, 2);
            QCOMPARE(mensagensMostradas(), QStringList());
            QCOMPARE(faturado(2), QString("X"));
            // Linha() gives a pointer, which is checked before the next lines use it.
            QVERIFY(VendaAberta().Linha(1));
            QCOMPARE(VendaAberta().Linha(1)->codigo, QString("000019"));
            // For example 20 % in DESCONTO with 150 in CODIGO: DESCONTO is not 0, so it decides,
            // and 30,00 becomes 24,00, or 2400 cents.
            QCOMPARE(qRound(VendaAberta().Linha(1)->valor * 100), camisa);
            return;
        }
        if (caminho == "orca") {
            abreOrca([&](TFormOrca *o) {
                digitaNumero(o, "2");
                ui::queueClick("BitBtn1");
                QTest::keyClick(o->ui->DBEdit1, Qt::Key_F7);
                // The list stays for another choice.
                QVERIFY(o->isVisible());
                o->BitBtn2Click();
            });
        } else {
            ui::queueClick("BitBtn1");
            fatura(caminho, 2);
            // What was typed stays in the field after the refusal.
            QCOMPARE(fatura()->ui->Edit1->text(), QString("*2"));
        }
        QCOMPARE(ui::pendingHandlers(), 0);
        QCOMPARE(mensagensMostradas(), QStringList{aviso});
        QCOMPARE(faturado(2), QString("null"));
        QCOMPARE(linhasGravadas(), antesGravadas);
        vendaIntacta();
    }

    // --- Deleting ----------------------------------------------------------------------

    void exclusao_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QStringList>("avisos");
        QTest::addColumn<QList<int>>("ficam"); // quotes left in ORCAPED
        QTest::addColumn<int>("itens");        // lines of quote 1 left
        QTest::newRow("yes") << "sim" << QStringList() << QList<int>{2} << 0;
        QTest::newRow("no") << "nao" << QStringList() << QList<int>{1, 2} << 3;
        QTest::newRow("Enter as the question shows") << "enter" << QStringList() << QList<int>{1, 2} << 3;
        QTest::newRow("billed meanwhile") << "faturado" << QStringList{kMsgPedidoJaFaturado} << QList<int>{1, 2} << 3;
        // The "?" stands for a message that is searched for the exception's text and not compared
        // as a whole.
        QTest::newRow("a line that cannot go") << "trava" << QStringList{"?"} << QList<int>{1, 2} << 3;
        QTest::newRow("a number not listed") << "99" << QStringList{kMsgPedidoNaoLocalizado} << QList<int>{1, 2} << 3;
    }
    void exclusao()
    {
        QFETCH(QString, caso);
        QFETCH(QStringList, avisos);
        QFETCH(QList<int>, ficam);
        QFETCH(int, itens);
        if (caso == "trava") {
            QVERIFY(m_a->principal("create exception E_ORCA_TESTE 'linha presa'"));
            QVERIFY(m_a->principal("create trigger T_ORCA_TESTE for ORCAITEM before delete as "
                                   "begin if (old.ID = 3) then exception E_ORCA_TESTE; end"));
        }
        abreOrca([&](TFormOrca *o) {
            QCOMPARE(listados(o), (QList<int>{2, 1}));
            digitaNumero(o, caso == "99" ? "99" : "1");
            // Flagged behind the list's back: the row is still shown, so the question is asked
            // first and the refusal comes after the answer.
            if (caso == "faturado")
                QVERIFY(m_a->principal("update ORCAPED set FATURADO = 'X' where ID = 1"));
            QString focoNaPergunta;
            // Enter goes to the button that has the focus when the question opens. Its name is
            // noted, and the quote must survive, so that a hasty Enter deletes nothing.
            if (caso == "enter")
                ui::queueHandler([&focoNaPergunta](QDialog *d) {
                    QApplication::setActiveWindow(d);
                    QWidget *w = d->focusWidget();
                    QVERIFY(w);
                    focoNaPergunta = w->objectName();
                    QTest::keyClick(w, Qt::Key_Return);
                });
            else if (caso != "99")
                ui::queueClick(caso == "nao" ? "BitBtn2" : "BitBtn1"); // "Deseja Excluir Este Orcamento "
            // Queued after the answer to the question, in the order in which the two dialogs open.
            if (!avisos.isEmpty())
                ui::queueClick("BitBtn1");
            QTest::keyClick(o->ui->DBEdit1, Qt::Key_F3);
            QVERIFY(o->isVisible());
            if (caso == "enter")
                QCOMPARE(focoNaPergunta, QString("BitBtn2")); // "Não"
            // The list read again in every case.
            QList<int> abertos;
            // The list expected from the quotes that remain: quote 1 drops out when it was flagged
            // meanwhile, since it still exists in ORCAPED but is no longer open.
            for (int p : ficam)
                if (p == 2 || (p == 1 && caso != "faturado"))
                    abertos.prepend(p);
            std::sort(abertos.begin(), abertos.end(), std::greater<int>());
            QCOMPARE(listados(o), abertos);
            QTest::keyClick(o->ui->DBEdit1, Qt::Key_F5);
        });
        QStringList mostradas = mensagensMostradas();
        // The question is recorded among the messages too, so it is taken off before the notices
        // are compared.
        if (caso != "99")
            QCOMPARE(mostradas.takeFirst(), QString("Deseja Excluir Este Orcamento "));
        if (avisos == QStringList{"?"}) {
            QCOMPARE(mostradas.size(), 1);
            QVERIFY2(mostradas.first().contains("linha presa"), qPrintable(mostradas.first()));
        } else {
            QCOMPARE(mostradas, avisos);
        }
        QList<int> pedidos;
        for (const QVariantMap &r : m_a->linhas("select ID from ORCAPED order by ID"))
            pedidos << r.value("ID").toInt();
        QCOMPARE(pedidos, ficam);
        QCOMPARE(m_a->valor("select count(*) from ORCAITEM where ORCA = 1").toInt(), itens);
        // Quote 2 keeps its two lines in each case: a deletion may touch only the lines of the
        // chosen quote.
        QCOMPARE(m_a->valor("select count(*) from ORCAITEM where ORCA = 2").toInt(), 2);
    }
};

MARVETTA_REGISTER_TEST(TestFaturaOrcamento)
#include "tst_orca.moc"
