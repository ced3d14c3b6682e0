// The service-order screens on the demo shop, typed into offscreen: an order
// made by "&A-Novo" with its customer, technician, status, a service of
// three lines from the catalogue and two parts, checked row by row against
// a table worked out by hand, then billed on the sale screen; the number
// field's texts; the deletions; a service refused half-way; bad input; the
// catalogue; the captions and the warranty text.
#include "core/nucleo/Sessao.h"
#include "core/nucleo/Telas.h"
#include "customers/TelasClientes.h"
#include "customers/cadastro/UnitCliente.h"
#include "platform/db/Query.h"
#include "platform/regional/Regional.h"
#include "platform/ui/Modal.h"
#include "products/TelasProdutos.h"
#include "sale/entrada/UnitFatura.h"
#include "sale/fechamento/UnitVendaRapida.h"
#include "service/TelasServico.h"
#include "service/ordens/OrdemServico.h"
#include "service/ordens/OrdensServico.h"
#include "service/ordens/UnitCfgOrdem.h"
#include "service/ordens/UnitLinhasOrdem.h"
#include "service/ordens/UnitMensGar.h"
#include "service/ordens/UnitOrdServ.h"
#include "tests/sale/apoio/ApoioVenda.h"
#include "tests/service/ordens/ApoioTelasServico.h"
#include "tests/support/TestSupport.h"
#include "ui_UnitFatura.h"
#include "ui_UnitVendaRapida.h"

#include <QApplication>
#include <cmath>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

using namespace telaservico;

namespace {

// Reads a row as the grid displays it, so it is compared with formatted texts such as "50,50" and
// an empty cell for null, not with the stored values.
QStringList linhaDaGrade(QTableView *g, int r)
{
    QStringList l;
    for (int c = 0; c < g->model()->columnCount(); ++c)
        l << g->model()->index(r, c).data().toString();
    return l;
}

} // namespace

// Drives the order screens as a user would, by keys and clicks, and checks what the widgets show
// and what the tables hold. Each test gets a new AmbienteVenda and a fixed clock from init; abre
// then builds the order screen on that database. A click that opens another screen or a question
// returns only when that one is closed, so its handler or answer must be queued before the click.
// cleanup makes sure no queued handler was left unused.
class TestOrdServ : public QObject {
    Q_OBJECT

    std::unique_ptr<AmbienteVenda> m_a;
    // Declared after the environment and so destroyed before it, because the screen is built on
    // the connection the environment holds.
    std::unique_ptr<TFormOrdServ> m_tela;
    // init sets the clock to this day, which is why a new order's entry date is expected as
    // 14/03/25.
    const QDate hoje{2025, 3, 14};

    // The screen belongs to m_tela. The pointer handed back is good until the next abre or until
    // m_tela is reset.
    TFormOrdServ *abre()
    {
        m_tela = std::make_unique<TFormOrdServ>(m_a->logon->Conecta);
        m_tela->show();
        ativa(m_tela.get());
        return m_tela.get();
    }

    // Acts on the screen abre opened last, so abre has to come first. Enter is what makes the
    // screen act on the number.
    void numero(const QString &texto)
    {
        digita(m_tela->Edit1, texto);
        enter(m_tela->Edit1);
    }

    QVariant valor(const QString &sql) { return m_a->valor(sql); }
    // The argument is pasted after "from", so callers may add a condition to the table's name, as
    // in "ORDARQSERV where CODIGO = '1'".
    int conta(const QString &tabela) { return valor("select count(*) from " + tabela).toInt(); }

    // Every row of the three order tables, to see that something left them
    // as they were.
    QList<QVariantMap> ordens()
    {
        // Sorted by ID within each table, since SQL promises no order of its own and two snapshots
        // of unchanged rows have to compare equal.
        return m_a->linhas("select * from ORDSERVICO order by ID") + m_a->linhas("select * from ORDARQSERV order by ID")
               + m_a->linhas("select * from ORDARQPROD order by ID");
    }
    QList<QVariantMap> estoque()
    {
        // The row count stands beside the sums so that a new movement shows up even if its
        // quantities are zero.
        return m_a->linhas("select CODIGO, sum(ENTRADA) as E, sum(SAIDA) as S, count(*) as N from ESTFIC "
                           "group by CODIGO order by CODIGO");
    }

    // Order 2 of the demo shop, made on the screens: "&A-Novo", customer 2
    // from the registry, technician 2 from the list, the descriptive
    // fields, conclusion date, status 4, the catalogue's service 001 on
    // three lines (two of it at 50,50), parts 21 (two at the product's
    // price) and 22 (three at 1,75 typed with a point).
    void fazOrdemCompleta()
    {
        TFormOrdServ *o = abre();
        // Becomes true when the handler has run. Without it, a customer screen that did not open
        // would leave the checks inside the handler silently undone.
        bool cliente = false;
        // First and then Next lands on the second customer, whose code 2 and name are checked on
        // the order below.
        naProxima<TFormCliente>(
            [](TFormCliente *c) {
                c->DBNavigator1Click(TFormCliente::Navega::Primeiro);
                c->DBNavigator1Click(TFormCliente::Navega::Proximo);
                c->BitBtn4Click();
            },
            &cliente);
        o->BitBtn1->click();
        QVERIFY(cliente);
        ativa(o);
        // The demo shop holds only order 1, so the new order is number 2, on the field and in the
        // row alike.
        QCOMPARE(o->Edit1->text(), QString("2"));
        QCOMPARE(o->DBEdit1->text(), QString("2"));
        QCOMPARE(o->DBEdit2->text(), QString("MARIA APARECIDA DOS SANTOS"));
        QCOMPARE(o->DBEdit8->text(), QString("14/03/25"));
        QCOMPARE(o->Label4->text(), QString("Não Informado.."));
        QCOMPARE(o->Label10->text(), QString("0,00"));

        o->SpeedButton3->click();
        QVERIFY(o->ComboBox1->isVisible());
        QCOMPARE(o->ComboBox1->count(), 2);
        QCOMPARE(o->ComboBox1->itemText(0), QString("0001 - JOÃO BATISTA DA SILVA"));
        // The list opens on its first item, technician 0001, so one Down reaches 0002.
        QTest::keyClick(o->ComboBox1, Qt::Key_Down);
        enter(o->ComboBox1);
        QVERIFY(!o->ComboBox1->isVisible());
        // A technician just chosen shows as code and name. An order opened with one already stored
        // shows the name alone, as the opening test expects.
        QCOMPARE(o->Label4->text(), QString("0002 - ANA PAULA FERREIRA"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(o->Descritivo[0]));

        // The fields in Enter order: equipment, brand, model, year, mileage,
        // the dates, observations.
        QTest::keyClicks(o->Descritivo[0], "furadeira");
        enter(o->Descritivo[0]);
        // Enter visits the fields in the order 0, 2, 4, 1, 3. The array itself follows the
        // captions: equipment, year, brand, mileage, model.
        QTest::keyClicks(o->Descritivo[2], "bosch");
        enter(o->Descritivo[2]);
        QTest::keyClicks(o->Descritivo[4], "gsb 13");
        enter(o->Descritivo[4]);
        QTest::keyClicks(o->Descritivo[1], "2019");
        enter(o->Descritivo[1]);
        // Mileage is passed with Enter and nothing typed, so KM must be stored as null and not as
        // an empty text.
        enter(o->Descritivo[3]);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(o->DBEdit8));
        enter(o->DBEdit8);
        // Selected first so that the digits replace what is there. They are typed without bars and
        // the field then shows 20/03/25.
        o->DBEdit9->selectAll();
        QTest::keyClicks(o->DBEdit9, "200325");
        enter(o->DBEdit9);
        // The withdrawal date stays empty, and DATARETIRADA is expected to be null.
        enter(o->DBEdit10);
        QTest::keyClicks(o->DBEdit11, "nao liga");
        enter(o->DBEdit11);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(o->BitBtn2));
        // The text was typed in small letters; the field turns it into capitals, and those are
        // what the row stores.
        QCOMPARE(o->Descritivo[0]->text(), QString("FURADEIRA"));
        QCOMPARE(o->DBEdit9->text(), QString("20/03/25"));

        // The button's id is the status number itself, so button 4 ends up as "4" in the STATUS
        // column.
        o->Status->button(4)->click();
        QVERIFY(o->Status->button(4)->isChecked());

        bool servico = false;
        naProxima<TFormIncServ>(
            [](TFormIncServ *s) {
                QCOMPARE(s->windowTitle(), QString("..: Cadastro de Serviço :.."));
                // The service screen is told which order it writes to; its lines are stored under
                // this number.
                QCOMPARE(s->Edit9->text(), QString("2"));
                digita(s->Edit1, "001");
                enter(s->Edit1);
                QCOMPARE(s->Edit2->text(), QString("REVISÃO DE MOTOR"));
                // The catalogue entry brings its name, a quantity of 1 and its price. Both numbers
                // are changed below, so the stored row shows that what was typed wins over the
                // catalogue.
                QCOMPARE(s->Edit7->text(), QString("1"));
                QCOMPARE(s->Edit8->text(), QString("45,00"));
                QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(s->Edit2));
                enter(s->Edit2);
                QTest::keyClicks(s->Outras[0], "com troca das escovas");
                enter(s->Outras[0]);
                QTest::keyClicks(s->Outras[1], "e do rolamento");
                enter(s->Outras[1]);
                // The last two further lines are passed empty and give no rows, so the service
                // becomes three rows and not five.
                enter(s->Outras[2]);
                enter(s->Outras[3]);
                QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(s->Edit7));
                digita(s->Edit7, "2");
                enter(s->Edit7);
                digita(s->Edit8, "50,50");
                QCOMPARE(s->Edit8->text(), QString("50,50"));
                enter(s->Edit8);
                QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(s->BitBtn1));
                s->BitBtn1->click();
                QVERIFY(!s->isVisible());
            },
            &servico);
        o->BitBtn3->click();
        QVERIFY(servico);
        ativa(o);

        // Code, quantity, price and expected name. An empty price means that none is typed and the
        // product's own price has to stay.
        for (const auto &linha :
             {std::tuple<QString, QString, QString, QString>{"21", "2", "", "JOGO DE ESCOVAS P/ MOTOR"},
              std::tuple<QString, QString, QString, QString>{"22", "3", "1,75", "FUSÍVEL DE VIDRO 5A"}}) {
            const QString &codigo = std::get<0>(linha), &quant = std::get<1>(linha), &valor = std::get<2>(linha),
                          &nome = std::get<3>(linha);
            bool peca = false;
            // The handler captures the loop's variables by reference. That holds because the click
            // below runs it before this round of the loop ends.
            naProxima<TFormIncPeca>(
                [&](TFormIncPeca *p) {
                    QCOMPARE(p->Label2->text(), QString("Nome do produto"));
                    digita(p->Edit1, codigo);
                    enter(p->Edit1);
                    // Leaving the field pads the code to six digits, the form in which products
                    // are stored: 21 becomes 000021.
                    QCOMPARE(p->Edit1->text(), "0000" + codigo);
                    QCOMPARE(p->Label2->text(), nome);
                    digita(p->Edit2, quant);
                    enter(p->Edit2);
                    // For part 21 nothing is typed here, and the price the product brought, 18,00,
                    // must reach the row.
                    if (!valor.isEmpty())
                        digita(p->Edit3, valor);
                    enter(p->Edit3);
                    p->BitBtn1->click();
                    QVERIFY(!p->isVisible());
                },
                &peca);
            o->BitBtn5->click();
            QVERIFY(peca);
            ativa(o);
        }

        // Rows that are only text show no quantity and no price, yet a total of 0,00. The
        // service's amount stands on its last row: 2 x 50,50 = 101,00.
        QCOMPARE(linhaDaGrade(o->DBGrid1, 0), (QStringList{"REVISÃO DE MOTOR", "", "", "0,00"}));
        QCOMPARE(linhaDaGrade(o->DBGrid1, 1), (QStringList{"COM TROCA DAS ESCOVAS", "", "", "0,00"}));
        QCOMPARE(linhaDaGrade(o->DBGrid1, 2), (QStringList{"E DO ROLAMENTO", "2", "50,50", "101,00"}));
        QCOMPARE(linhaDaGrade(o->DBGrid2, 0),
                 (QStringList{"000021", "JOGO DE ESCOVAS P/ MOTOR", "2", "18,00", "36,00"}));
        QCOMPARE(linhaDaGrade(o->DBGrid2, 1), (QStringList{"000022", "FUSÍVEL DE VIDRO 5A", "3", "1,75", "5,25"}));
        QCOMPARE(o->Label8->text(), QString("101,00"));
        // Parts come to 36,00 + 5,25 = 41,25; with the services' 101,00 the order totals 142,25.
        QCOMPARE(o->Label9->text(), QString("41,25"));
        QCOMPARE(o->Label10->text(), QString("142,25"));
        o->BitBtn7->click();
        QVERIFY(!o->isVisible());
        // No answer was left waiting and no message box appeared, so the whole order was made
        // without a refusal or a question.
        QCOMPARE(ui::pendingHandlers(), 0);
        QCOMPARE(mensagensMostradas(), QStringList());
    }

    // The rows order 2 leaves, worked out by hand.
    void confereOrdemCompleta()
    {
        const QList<QVariantMap> cab = m_a->linhas("select * from ORDSERVICO where CODIGO = 2");
        QCOMPARE(cab.size(), 1);
        // The order's own row holds its number as an integer, while the service and part rows
        // below hold it as the text "2". An empty result from difere means that nothing differed.
        QCOMPARE(AmbienteVenda::difere(
                     cab[0], {{"ID", 2}, {"CODIGO", 2}, {"CODCLIENTE", 2}, {"CLIENTE", "MARIA APARECIDA DOS SANTOS"},
                              {"STATUS", "4"}, {"TECNICO", "0002"}, {"DATAENTRADA", hoje},
                              {"DATACONCLUSAO", QDate(2025, 3, 20)}, {"DATARETIRADA", QVariant()},
                              {"EQUIPAMENTO", "FURADEIRA"}, {"ANO", "2019"}, {"MARCA", "BOSCH"}, {"KM", QVariant()},
                              {"MODELO", "GSB 13"}, {"DEFEITO1", "NAO LIGA"}, {"DEFEITO2", QVariant()},
                              {"DEFEITO3", QVariant()}, {"CAIXA", QVariant()}}),
                 QString());
        // The demo's service rows have IDs 1 to 3, so this picks just the new ones. Their IDs also
        // show the order in which the lines were written.
        const QList<QVariantMap> serv = m_a->linhas("select * from ORDARQSERV where ID > 3 order by ID");
        const QList<QVariantMap> servEsperado{
            {{"ID", 4}, {"CODIGO", "2"}, {"NOME", "REVISÃO DE MOTOR"}, {"QUANT", QVariant()}, {"VALOR", QVariant()}},
            {{"ID", 5}, {"CODIGO", "2"}, {"NOME", "COM TROCA DAS ESCOVAS"}, {"QUANT", QVariant()}, {"VALOR", QVariant()}},
            {{"ID", 6}, {"CODIGO", "2"}, {"NOME", "E DO ROLAMENTO"}, {"QUANT", 2.0}, {"VALOR", 50.5}},
        };
        QCOMPARE(serv.size(), servEsperado.size());
        for (int i = 0; i < serv.size(); ++i)
            QCOMPARE(AmbienteVenda::difere(serv[i], servEsperado[i]), QString());
        // The demo has two part rows, so the new ones start at ID 3.
        const QList<QVariantMap> pecas = m_a->linhas("select * from ORDARQPROD where ID > 2 order by ID");
        const QList<QVariantMap> pecasEsperado{
            {{"ID", 3}, {"CODIGO", "2"}, {"CODPROD", "000021"}, {"QUANT", 2.0}, {"VALOR", 18.0}},
            {{"ID", 4}, {"CODIGO", "2"}, {"CODPROD", "000022"}, {"QUANT", 3.0}, {"VALOR", 1.75}},
        };
        QCOMPARE(pecas.size(), pecasEsperado.size());
        for (int i = 0; i < pecas.size(); ++i)
            QCOMPARE(AmbienteVenda::difere(pecas[i], pecasEsperado[i]), QString());
        // The demo's order 1 is untouched.
        QCOMPARE(conta("ORDSERVICO"), 2);
        // Three services and two parts, as many as the demo's order 1 started with.
        QCOMPARE(conta("ORDARQSERV where CODIGO = '1'"), 3);
        QCOMPARE(conta("ORDARQPROD where CODIGO = '1'"), 2);
    }

private slots:
    void init()
    {
        m_a = std::make_unique<AmbienteVenda>();
        // Entry dates are taken from this clock, so the expected dates do not depend on the day
        // the tests run.
        regional::Clock::setFixed(QDateTime(hoje, QTime(10, 30, 15)));
        // The screens open one another by class name, so products, customers and services have to
        // be registered before any screen is used.
        RegistraTelasProdutos();
        RegistraTelasClientes();
        RegistraTelasServico();
    }

    void cleanup()
    {
        // The screen goes before the environment whose connection it uses. The count is read in
        // between but compared last, because a failed QCOMPARE leaves the method and would skip
        // the reset of m_a.
        m_tela.reset();
        const int pendentes = ui::pendingHandlers();
        m_a.reset();
        QCOMPARE(pendentes, 0);
    }

    // Opening: the first order shown, the field at "0", the demo order's
    // lines and totals, its technician and status, the captions.
    void abertura()
    {
        // Written before the screen opens. It has three lines, so captions 3 and 4 must come from
        // the defaults.
        m_a->root.write("c/kestrum/tamsa/equipamento.ini", "APARELHO\r\nANO\r\nFABRICANTE\r\n");
        TFormOrdServ *o = abre();
        QCOMPARE(o->windowTitle(), QString("..:: Ordem de Serviço ::.."));
        QVERIFY(o->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(o->Edit1->text(), QString("0"));
        QCOMPARE(o->Legenda[0]->text(), QString("APARELHO"));
        QCOMPARE(o->Legenda[2]->text(), QString("FABRICANTE"));
        QCOMPARE(o->Legenda[3]->text(), QString("Km/Outros"));
        QCOMPARE(o->Legenda[4]->text(), QString("Modelo"));
        QCOMPARE(o->DBEdit2->text(), QString("MARIA APARECIDA DOS SANTOS"));
        QCOMPARE(o->Descritivo[0]->text(), QString("LIQUIDIFICADOR"));
        QCOMPARE(o->DBEdit8->text(), QString("10/03/25"));
        QCOMPARE(o->Label4->text(), QString("ANA PAULA FERREIRA"));
        QVERIFY(o->Status->button(4)->isChecked());
        QCOMPARE(o->DBGrid1->model()->rowCount(), 3);
        // The totals are worked out when the order is shown: services 70,00 and parts 18,00 + 3,00
        // = 21,00 make 91,00.
        QCOMPARE(o->Label8->text(), QString("70,00"));
        QCOMPARE(o->Label9->text(), QString("21,00"));
        QCOMPARE(o->Label10->text(), QString("91,00"));
        QCOMPARE(linhaDaGrade(o->DBGrid2, 1), (QStringList{"000022", "FUSÍVEL DE VIDRO 5A", "2", "1,50", "3,00"}));
        // The ribbon and the launcher reach the screens registered here.
        for (const char *classe : {"TFormOrdServ", "TFormCadServ", "TFormCfgOrdem", "TFormMensGar"})
            QVERIFY2(TelaExiste(classe), classe);
    }

    // An order made on the screens, every column of its rows, and no stock
    // moved.
    void ordemCompleta()
    {
        // Parts put on an order do not leave the stock yet; the ledger takes them when the order
        // is billed.
        const QList<QVariantMap> estoqueAntes = estoque();
        fazOrdemCompleta();
        confereOrdemCompleta();
        QCOMPARE(estoque(), estoqueAntes);
    }

    // That order billed on the sale screen: "\2" and F3. The line's value
    // is the order's total; the ledger takes the parts and the service line
    // with a quantity; the order stays as it was.
    void faturadaNaVenda()
    {
        fazOrdemCompleta();
        // Taken after the order is made and before the sale, to compare once the sale is closed.
        const QList<QVariantMap> antes = ordens();
        QVERIFY(m_a->abreCaixa(3));
        QVERIFY(m_a->logon->ConLocal.ExecuteDirect(
            "insert into ContData (id,caixa,data,abertura,operador,numerador) values "
            "(Gen_ID(CONTDATA,1),'3','03/14/2025','100.000','MASTER','3')"));
        m_a->cupom({"S", "S", "M", "V", "N", "15", "N", "N", "1", "Nao Imprimir"});
        TFormFatura *f = m_a->abreFatura();
        ativa(f);
        QLineEdit *codigo = f->ui->Edit1;
        // In C++ this is the text \2. In the product field of the sale, a backslash before a
        // number calls a service order instead of a product.
        digita(codigo, "\\2");
        enter(codigo);
        ativa(f);
        const QList<ItemVenda> &t = VendaAberta().itens;
        QCOMPARE(t.size(), 1);
        QCOMPARE(t[0].codigo, QString("\\2"));
        QCOMPARE(t[0].nome, QString("Ordem de Serviço N.\\2"));
        // The order is one sale line, valued at the total its own screen showed: 101,00 + 41,25.
        QCOMPARE(m_a->logon->TotalLinha("\\2", 1, 0), 142.25);
        QCOMPARE(f->TotalLiquido(), QString("142,25"));

        bool aberta = false;
        naProxima<TFormVenRapida>(
            [](TFormVenRapida *v) {
                QCOMPARE(v->ui->Label4->text(), QString("142,25"));
                v->ui->ComboBox1->setCurrentIndex(0);
                v->ui->Edit13->setFocus(Qt::TabFocusReason);
                // F3 closes the sale from inside the quick sale screen, which must be gone when
                // the key press returns.
                QTest::keyClick(v->ui->Edit13, Qt::Key_F3);
                QVERIFY(!v->isVisible());
            },
            &aberta);
        // Queued before F3 is pressed, because the question comes up while that key press is still
        // being handled.
        responde(false); // "Deseja Imprimir cupom?"
        QTest::keyClick(f, Qt::Key_F3);
        QVERIFY(aberta);
        QCOMPARE(ui::pendingHandlers(), 0);

        const QList<QVariantMap> fat = m_a->linhas("select NOTA, VALOR from FATURA");
        QCOMPARE(fat.size(), 1);
        QCOMPARE(fat[0].value("VALOR").toDouble(), 142.25);
        const int nota = fat[0].value("NOTA").toInt();
        const QList<QVariantMap> e = m_a->linhas(
            QString("select HISTORICO, CODIGO, SAIDA, VALOR from ESTFIC where NFISCAL = %1 order by ID").arg(nota));
        // The ledger takes two parts, one service and the order's own line. That last line has
        // value 0, so the rows add up to 36 + 5.25 + 101 = 142.25 and the order is not counted
        // twice. The service's two text lines have no quantity and give no row.
        const QList<QVariantMap> esperado{
            {{"HISTORICO", "OS: \\2"}, {"CODIGO", "000021"}, {"SAIDA", 2.0}, {"VALOR", 18.0}},
            {{"HISTORICO", "OS: \\2"}, {"CODIGO", "000022"}, {"SAIDA", 3.0}, {"VALOR", 1.75}},
            {{"HISTORICO", "OS:\\2 E DO ROLAMENTO"}, {"CODIGO", "SERVICO"}, {"SAIDA", 2.0}, {"VALOR", 50.5}},
            {{"HISTORICO", "Cli:1"}, {"CODIGO", "\\2"}, {"SAIDA", 1.0}, {"VALOR", 0.0}},
        };
        QCOMPARE(e.size(), esperado.size());
        for (int i = 0; i < e.size(); ++i)
            QCOMPARE(AmbienteVenda::difere(e[i], esperado[i]), QString());
        // Billing reads the order and changes none of its rows.
        QCOMPARE(ordens(), antes);
        QCOMPARE(mensagensMostradas(), QStringList{"Deseja Imprimir cupom?"});
    }

    // The number field: 0, nothing or letters close the screen and write
    // nothing; "012" is order 12 and its lines are filed under "12".
    void numeroQueFecha_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::newRow("zero") << "0";
        QTest::newRow("empty") << "";
        QTest::newRow("letters") << "ABC";
        // A negative number is treated like letters: it reads as 0, and 0 closes the screen.
        QTest::newRow("negative") << "-5";
    }
    void numeroQueFecha()
    {
        QFETCH(QString, texto);
        const QList<QVariantMap> antes = ordens();
        TFormOrdServ *o = abre();
        numero(texto);
        QVERIFY(!o->isVisible());
        // Closing this way counts as leaving without a result, not as accepting the order shown.
        QCOMPARE(o->result(), int(QDialog::Rejected));
        QCOMPARE(ordens(), antes);
        QCOMPARE(mensagensMostradas(), QStringList());
    }

    void zerosAEsquerda()
    {
        // Stored straight into the tables with the number in its plain form, so the screen has to
        // bring "012" to 12 to find both the order and its line.
        QVERIFY(m_a->principal("insert into ORDSERVICO (ID, CODIGO, CLIENTE, STATUS) values (12, 12, 'OFICINA', '2')"));
        QVERIFY(m_a->principal("insert into ORDARQSERV (ID, CODIGO, NOME, QUANT, VALOR) values (20, '12', 'AJUSTE', 1, 10)"));
        TFormOrdServ *o = abre();
        numero("012");
        QCOMPARE(o->Edit1->text(), QString("12"));
        QCOMPARE(o->Ordem().IdAtual(), 12);
        QCOMPARE(o->DBEdit2->text(), QString("OFICINA"));
        QCOMPARE(o->Label10->text(), QString("10,00"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(o->Descritivo[0]));
        naProxima<TFormIncServ>([](TFormIncServ *s) {
            QCOMPARE(s->Edit9->text(), QString("12"));
            digita(s->Edit2, "LIMPEZA");
            digita(s->Edit7, "1");
            digita(s->Edit8, "5");
            s->BitBtn1->click();
        });
        o->BitBtn3->click();
        ativa(o);
        // The lines are found by the text of the number. One filed under '012' would be missing
        // from order 12 and from its total, which should now be 10 + 5 = 15.
        QCOMPARE(conta("ORDARQSERV where CODIGO = '012'"), 0);
        QCOMPARE(conta("ORDARQSERV where CODIGO = '12'"), 2);
        QCOMPARE(o->Label10->text(), QString("15,00"));
    }

    // A number no order has: "Não" writes nothing; "Sim" opens it with
    // today's entry date; a number another terminal took meanwhile opens
    // that order instead of a second one.
    void numeroNovo_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::newRow("Não") << "nao";
        QTest::newRow("Sim") << "sim";
        QTest::newRow("taken meanwhile") << "outro";
    }
    void numeroNovo()
    {
        QFETCH(QString, caso);
        TFormOrdServ *o = abre();
        // Remembered to show that "Não" leaves the screen on the order it was showing.
        const qint64 antes = o->Ordem().IdAtual();
        // The handler runs while the question is on screen. The "outro" row therefore appears
        // after the number was looked up and before "Sim" is answered, the same gap another
        // terminal could fall into.
        ui::queueHandler([&](QDialog *d) {
            QCOMPARE(ui::shownLog().last().text, QString("Ordem de Serviço não localizado- Abrir uma?"));
            if (caso == "outro")
                QVERIFY(m_a->principal("insert into ORDSERVICO (ID, CODIGO, CLIENTE) values (70, 77, 'OUTRO')"));
            // BitBtn1 is "Sim" and BitBtn2 is "Não". The button is found by its object name in the
            // dialog that is open.
            QMetaObject::invokeMethod(d->findChild<QPushButton *>(caso == "nao" ? "BitBtn2" : "BitBtn1"), "click");
        });
        numero("77");
        QVERIFY(o->isVisible());
        ativa(o);
        if (caso == "nao") {
            QCOMPARE(conta("ORDSERVICO where CODIGO = 77"), 0);
            QCOMPARE(o->Ordem().IdAtual(), antes);
            // The field goes back from 77 to the number of the order still shown, so the number
            // and the data below it agree.
            QCOMPARE(o->Edit1->text(), QString("1"));
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(o->Edit1));
            return;
        }
        // One row in both remaining cases: the one "Sim" created, or the one the other terminal
        // had already stored.
        QCOMPARE(conta("ORDSERVICO where CODIGO = 77"), 1);
        QCOMPARE(o->Edit1->text(), QString("77"));
        QCOMPARE(o->Ordem().NumeroAtual(), 77);
        if (caso == "sim") {
            QCOMPARE(valor("select DATAENTRADA from ORDSERVICO where CODIGO = 77").toDate(), hoje);
            QCOMPARE(o->DBEdit8->text(), QString("14/03/25"));
            QCOMPARE(o->Label4->text(), QString("Não Informado.."));
            QCOMPARE(o->Label10->text(), QString("0,00"));
        } else {
            // ID 70 belongs to the row inserted during the question, so the screen opened that
            // order and added none.
            QCOMPARE(o->Ordem().IdAtual(), 70);
            QCOMPARE(o->DBEdit2->text(), QString("OUTRO"));
        }
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(o->Descritivo[0]));
    }

    // Order numbers beyond what a shop types: a number typed and answered
    // "Sim" past 999999 is refused by the field's name and nothing is
    // written; an order already stored at the column's limit (2147483647,
    // typed before this check) does not stop "&A-Novo", which keeps
    // numbering after the others.
    void numeracaoForaDaFaixa_data()
    {
        QTest::addColumn<QString>("digitado");   // typed and answered "Sim"; empty: none
        QTest::addColumn<int>("guardado");       // a number stored beforehand; 0: none
        QTest::newRow("typed 2147483647") << "2147483647" << 0;
        QTest::newRow("typed 1000000") << "1000000" << 0;
        // Numbering from the plain maximum would fail here, as 2147483647 + 1 does not fit the
        // column.
        QTest::newRow("2147483647 already stored") << "" << 2147483647;
    }
    void numeracaoForaDaFaixa()
    {
        QFETCH(QString, digitado);
        QFETCH(int, guardado);
        if (guardado)
            QVERIFY(m_a->principal(QString("insert into ORDSERVICO (ID, CODIGO, CLIENTE) values (90, %1, 'ANTIGA')")
                                       .arg(guardado)));
        // The largest number inside the accepted range, leaving the huge stored one out. With the
        // demo's order 1 alone, the next two orders must be 2 and 3.
        const int maior = valor(QString("select max(CODIGO) from ORDSERVICO where CODIGO < %1").arg(999999)).toInt();
        TFormOrdServ *o = abre();
        if (!digitado.isEmpty()) {
            const QList<QVariantMap> antes = ordens();
            QStringList textos;
            // Two boxes come one after the other: the question, answered "Sim", and then the
            // refusal, closed by its first button. The texts are kept in the order seen and
            // compared after both.
            ui::queueHandler([&](QDialog *d) {
                textos << ui::shownLog().last().text;
                QMetaObject::invokeMethod(d->findChild<QPushButton *>("BitBtn1"), "click");
            });
            ui::queueHandler([&](QDialog *d) {
                textos << ui::shownLog().last().text;
                QMetaObject::invokeMethod(d->findChild<QPushButton *>("BitBtn1"), "click");
            });
            numero(digitado);
            ativa(o);
            QCOMPARE(textos, (QStringList{"Ordem de Serviço não localizado- Abrir uma?",
                                          QString("Num. Ordem Serviço: '%1' passa do maior código aceito (999999)")
                                              .arg(digitado)}));
            QCOMPARE(ordens(), antes);
        }
        o->BitBtn1->click();
        ativa(o);
        QCOMPARE(o->Ordem().NumeroAtual(), maior + 1);
        QCOMPARE(conta(QString("ORDSERVICO where CODIGO = %1").arg(maior + 1)), 1);
        // A second new order shows that the numbering goes on from the one just made.
        o->BitBtn1->click();
        QCOMPARE(o->Ordem().NumeroAtual(), maior + 2);
    }

    // The customer: a change keeps the entry date; an order without one
    // takes today's.
    void cliente_data()
    {
        QTest::addColumn<QVariant>("entrada");
        QTest::addColumn<QDate>("fica");
        QTest::newRow("entry date kept") << QVariant(QDate(2025, 3, 10)) << QDate(2025, 3, 10);
        QTest::newRow("empty entry date") << QVariant() << hoje;
    }
    void cliente()
    {
        QFETCH(QVariant, entrada);
        QFETCH(QDate, fica);
        // The demo's order 1 has an entry date, 10/03/2025, so it is cleared for the row that
        // needs none.
        if (!entrada.isValid())
            QVERIFY(m_a->principal("update ORDSERVICO set DATAENTRADA = null where ID = 1"));
        TFormOrdServ *o = abre();
        naProxima<TFormCliente>([](TFormCliente *c) {
            // First, Next and Next again reach the third customer, whose code and name are
            // expected on the order.
            c->DBNavigator1Click(TFormCliente::Navega::Primeiro);
            c->DBNavigator1Click(TFormCliente::Navega::Proximo);
            c->DBNavigator1Click(TFormCliente::Navega::Proximo);
            c->BitBtn4Click();
        });
        o->SpeedButton2->click();
        ativa(o);
        QCOMPARE(valor("select CODCLIENTE from ORDSERVICO where ID = 1").toInt(), 3);
        QCOMPARE(valor("select CLIENTE from ORDSERVICO where ID = 1").toString(), QString("PADARIA ESTRELA DO SUL LTDA"));
        QCOMPARE(valor("select DATAENTRADA from ORDSERVICO where ID = 1").toDate(), fica);
        // The field must show the stored date without the order being opened again.
        QCOMPARE(o->DBEdit8->text(), regional::dateToStr(fica));
    }

    // The status group follows the order shown: one never given a status
    // shows none chosen.
    void statusVazio()
    {
        // No STATUS is given, so the column is null. With number 5 this order comes right after
        // order 1.
        QVERIFY(m_a->principal("insert into ORDSERVICO (ID, CODIGO, CLIENTE) values (5, 5, 'SEM STATUS')"));
        TFormOrdServ *o = abre();
        QVERIFY(o->Status->button(4)->isChecked());
        o->Navegador[2]->click();
        QCOMPARE(o->Edit1->text(), QString("5"));
        // checkedId gives -1 when no button is chosen. Status 4 of the order shown before must not
        // stay marked on this one.
        QCOMPARE(o->Status->checkedId(), -1);
        o->Navegador[1]->click();
        QCOMPARE(o->Edit1->text(), QString("1"));
        QVERIFY(o->Status->button(4)->isChecked());
        o->Navegador[3]->click();
        QCOMPARE(o->Status->checkedId(), -1);
        // Walking through the orders only moves the buttons; it must not write a status into the
        // order.
        QVERIFY(valor("select STATUS from ORDSERVICO where ID = 5").isNull());
    }

    // Every deletion asks on "Não": Enter as the box shows deletes nothing.
    void exclusaoAbreEmNao_data()
    {
        QTest::addColumn<QString>("botao");
        QTest::newRow("servico") << "BitBtn4";
        QTest::newRow("peca") << "BitBtn6";
        QTest::newRow("ordem") << "BitBtn8";
    }
    void exclusaoAbreEmNao()
    {
        QFETCH(QString, botao);
        TFormOrdServ *o = abre();
        const QList<QVariantMap> antes = ordens();
        auto *b = o->findChild<QPushButton *>(botao);
        // A click on a disabled button does nothing, so the test first makes sure the question can
        // come up at all.
        QVERIFY(b && b->isEnabled());
        QString foco;
        respondeEnter(&foco);
        b->click();
        QCOMPARE(ui::pendingHandlers(), 0);
        QCOMPARE(mensagensMostradas(), QStringList{"Deseja Excluir Este Registro ?"});
        // BitBtn2 is the "Não" button. It holds the focus when the box opens, so an Enter pressed
        // by habit answers no.
        QCOMPARE(foco, QString("BitBtn2"));
        QCOMPARE(ordens(), antes);
    }

    // "Não" deletes nothing; "Sim" deletes the line, or the order with every
    // line of its number, and the totals shown are then the shown order's.
    void exclusoes()
    {
        // A second order with one part, 2 x 5 = 10, gives the screen something to show once order
        // 1 is gone.
        QVERIFY(m_a->principal("insert into ORDSERVICO (ID, CODIGO, CLIENTE) values (9, 9, 'SEGUINTE')"));
        QVERIFY(m_a->principal("insert into ORDARQPROD (ID, CODIGO, CODPROD, QUANT, VALOR) values (9, '9', '000001', 2, 5)"));
        TFormOrdServ *o = abre();
        const QList<QVariantMap> antes = ordens();
        // The three buttons delete a service line, a part and the whole order, in that order.
        for (QPushButton *b : {o->BitBtn4, o->BitBtn6, o->BitBtn8}) {
            responde(false);
            b->click();
            QCOMPARE(ordens(), antes);
        }
        QCOMPARE(mensagensMostradas(),
                 (QStringList{"Deseja Excluir Este Registro ?", "Deseja Excluir Este Registro ?",
                              "Deseja Excluir Este Registro ?"}));
        QCOMPARE(o->Label10->text(), QString("91,00"));

        // The second part is worth 3,00, so its deletion takes the parts from 21,00 to 18,00 and
        // the order from 91,00 to 88,00. The part left must be 000021, which shows that the
        // selected row was the one deleted.
        o->DBGrid2->setCurrentIndex(o->DBGrid2->model()->index(1, 0));
        responde(true);
        o->BitBtn6->click();
        QCOMPARE(conta("ORDARQPROD where CODIGO = '1'"), 1);
        QCOMPARE(valor("select CODPROD from ORDARQPROD where CODIGO = '1'").toString(), QString("000021"));
        QCOMPARE(o->Label9->text(), QString("18,00"));
        QCOMPARE(o->Label10->text(), QString("88,00"));

        // The third service row carries 25,00 of the 70,00, so 45,00 remains.
        o->DBGrid1->setCurrentIndex(o->DBGrid1->model()->index(2, 0));
        responde(true);
        o->BitBtn4->click();
        QCOMPARE(conta("ORDARQSERV where CODIGO = '1'"), 2);
        QCOMPARE(o->Label8->text(), QString("45,00"));

        responde(true);
        // The lines hang on the order's number as text. Any left behind would turn up on a later
        // order given number 1, as the end of this test checks.
        o->BitBtn8->click();
        QCOMPARE(conta("ORDSERVICO where CODIGO = 1"), 0);
        QCOMPARE(conta("ORDARQSERV where CODIGO = '1'"), 0);
        QCOMPARE(conta("ORDARQPROD where CODIGO = '1'"), 0);
        // After the deletion the screen moves to the order that remains, and the totals are worked
        // out again for it.
        QCOMPARE(o->Edit1->text(), QString("9"));
        QCOMPARE(o->DBEdit2->text(), QString("SEGUINTE"));
        QCOMPARE(o->Label8->text(), QString("0,00"));
        QCOMPARE(o->Label9->text(), QString("10,00"));
        QCOMPARE(o->Label10->text(), QString("10,00"));
        // A later order given number 1 starts with no lines.
        responde(true);
        numero("1");
        QCOMPARE(o->Ordem().NumeroAtual(), 1);
        QCOMPARE(o->DBGrid1->model()->rowCount(), 0);
        QCOMPARE(o->DBGrid2->model()->rowCount(), 0);
        QCOMPARE(o->Label10->text(), QString("0,00"));
    }

    // A service of several lines is written whole or not at all: the third
    // row refused, nothing stays, the reason is shown and the screen keeps
    // what was typed.
    void servicoEmUmaTransacao()
    {
        // The database itself refuses one particular name. The failure thus comes at the third
        // row, after the first two were accepted.
        QVERIFY(m_a->principal("create exception ORDTESTE 'linha recusada'"));
        QVERIFY(m_a->principal("create trigger ORDARQSERV_TESTE for ORDARQSERV before insert as begin "
                               "if (new.NOME = 'RECUSADA') then exception ORDTESTE; end"));
        TFormOrdServ *o = abre();
        const QList<QVariantMap> antes = ordens();
        bool aberta = false;
        naProxima<TFormIncServ>(
            [&](TFormIncServ *s) {
                digita(s->Edit2, "PRIMEIRA");
                digita(s->Outras[0], "SEGUNDA");
                digita(s->Outras[1], "RECUSADA");
                digita(s->Edit7, "1");
                digita(s->Edit8, "10");
                // Queued before "Confimar", to close the message that the refusal brings up inside
                // that click.
                ui::queueClick("BitBtn1");
                s->BitBtn1->click();
                QVERIFY(s->isVisible());
                QCOMPARE(s->Edit2->text(), QString("PRIMEIRA"));
                QCOMPARE(s->Outras[1]->text(), QString("RECUSADA"));
                QVERIFY(mensagensMostradas().last().startsWith("O serviço não foi gravado: "));
                QVERIFY(mensagensMostradas().last().contains("linha recusada"));
                // Leaves the screen without writing, so the comparison below sees only what the
                // failed attempt may have left.
                s->BitBtn2->click();
            },
            &aberta);
        o->BitBtn3->click();
        QVERIFY(aberta);
        // Rows one and two had gone in before the third failed, so they must have been rolled back
        // with it.
        QCOMPARE(ordens(), antes);
    }

    // Bad input on the line screens: letters in quantity and value stay as
    // typed and are refused on "Confimar" with a message naming the field,
    // nothing written until they are numbers; an unknown catalogue code
    // changes nothing; a part code no product has is written as typed; an
    // empty part code writes nothing.
    void entradaInvalida()
    {
        TFormOrdServ *o = abre();
        const int servicos = conta("ORDARQSERV");
        naProxima<TFormIncServ>([&](TFormIncServ *s) {
            digita(s->Edit1, "999");
            enter(s->Edit1);
            // An unknown code leaves the fields at their starting values; no earlier entry's name
            // or price may remain.
            QCOMPARE(s->Edit2->text(), QString());
            QCOMPARE(s->Edit7->text(), QString("0"));
            QCOMPARE(s->Edit8->text(), QString("0,00"));
            digita(s->Edit2, "AVALIACAO");
            digita(s->Edit7, "UM");
            enter(s->Edit7);
            // Leaving the field neither clears the text nor turns it into 0, which would hide the
            // mistake and could be stored.
            QCOMPARE(s->Edit7->text(), QString("UM"));
            digita(s->Edit8, "DEZ");
            enter(s->Edit8);
            QCOMPARE(s->Edit8->text(), QString("DEZ"));
            // Answers the message that names the quantity. Both fields are wrong, but only the
            // first is reported at this attempt.
            responde(true);
            s->BitBtn1->click();
            QVERIFY(s->isVisible());
            QCOMPARE(conta("ORDARQSERV"), servicos);
            // With the quantity corrected, the next attempt gets as far as the value and is
            // refused for that.
            digita(s->Edit7, "1");
            responde(true);
            s->BitBtn1->click();
            QVERIFY(s->isVisible());
            QCOMPARE(s->Edit8->text(), QString("DEZ"));
            QCOMPARE(conta("ORDARQSERV"), servicos);
            digita(s->Edit8, "10");
            s->BitBtn1->click();
            QVERIFY(!s->isVisible());
        });
        o->BitBtn3->click();
        ativa(o);
        // The demo has three service rows, so ID 4 shows that the two refused attempts did not
        // even use up a number.
        QCOMPARE(AmbienteVenda::difere(m_a->linhas("select * from ORDARQSERV where ID = 4").value(0),
                                       {{"ID", 4}, {"CODIGO", "1"}, {"NOME", "AVALIACAO"}, {"QUANT", 1.0}, {"VALOR", 10.0}}),
                 QString());

        naProxima<TFormIncPeca>([&](TFormIncPeca *p) {
            digita(p->Edit1, "xyz9");
            enter(p->Edit1);
            // The code is turned into capitals but not padded, as it is not a number. No product
            // has it, so the label keeps its starting text and the price stays at 0,00.
            QCOMPARE(p->Edit1->text(), QString("XYZ9"));
            QCOMPARE(p->Label2->text(), QString("Nome do produto"));
            QCOMPARE(p->Edit3->text(), QString("0,00"));
            digita(p->Edit2, "dois");
            enter(p->Edit2);
            QCOMPARE(p->Edit2->text(), QString("dois"));
            responde(true);
            p->BitBtn1->click();
            QVERIFY(p->isVisible());
            QCOMPARE(conta("ORDARQPROD where CODPROD = 'XYZ9'"), 0);
            digita(p->Edit2, "1");
            p->BitBtn1->click();
        });
        o->BitBtn5->click();
        ativa(o);
        QCOMPARE(AmbienteVenda::difere(m_a->linhas("select * from ORDARQPROD where ID = 3").value(0),
                                       {{"ID", 3}, {"CODIGO", "1"}, {"CODPROD", "XYZ9"}, {"QUANT", 1.0}, {"VALOR", 0.0}}),
                 QString());
        // The name column comes from the product, so a part with no product shows it empty while
        // the row itself is still listed.
        QCOMPARE(linhaDaGrade(o->DBGrid2, 2), (QStringList{"XYZ9", "", "1", "0,00", "0,00"}));

        const int pecas = conta("ORDARQPROD");
        naProxima<TFormIncPeca>([](TFormIncPeca *p) {
            // The screen closes as if confirmed, but a blank code gives no row, even with a
            // quantity of 3.
            digita(p->Edit1, "   ");
            digita(p->Edit2, "3");
            p->BitBtn1->click();
            QVERIFY(!p->isVisible());
        });
        o->BitBtn5->click();
        QCOMPARE(conta("ORDARQPROD"), pecas);
        // Three refusals give three messages, in the order they happened. The blank part code adds
        // none.
        QCOMPARE(mensagensMostradas(),
                 (QStringList{"Quantidade: 'UM' não é um valor de ponto flutuante válido",
                              "Valor: 'DEZ' não é um valor de ponto flutuante válido",
                              "Quantidade: 'dois' não é um valor de ponto flutuante válido"}));
    }

    // The line rules refuse by themselves what their columns cannot hold,
    // whoever calls them (a quantity of 1e308 and a value of -1e308 were
    // stored, a 40,000-character part code cut to 14): the message names the
    // field, nothing of the line is written.
    void linhasRecusadasPelaRegra_data()
    {
        QTest::addColumn<bool>("peca");
        QTest::addColumn<QString>("texto"); // the part code, or the service's second line
        QTest::addColumn<double>("quant");
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("mensagem");
        // This character takes two QChars, so the message has to quote both and not half of a
        // pair.
        const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
        const QString fora = "%1: '%2' não é um caractere aceito (um emoji ou um símbolo fora do alfabeto da loja)";
        const QString acimaQtd = "Quantidade: '%1' passa do maior valor aceito (999.999)";
        const QString acimaDin = "Valor: '%1' passa do maior valor aceito (9.999.999,99)";
        // The same number limits hold for parts and services. The text is a good one in these
        // rows, so only the number can be the reason for the refusal.
        for (const bool peca : {false, true}) {
            const QString texto = peca ? "000001" : "TROCA";
            const char *tipo = peca ? "part" : "service";
            QTest::addRow("%s quantity 1e308", tipo) << peca << texto << 1e308 << 10.0 << acimaQtd.arg("1E308");
            // Just above the limit of 999.999, where 1e308 is far beyond it; a limit set one too
            // high would pass that row and fail here.
            QTest::addRow("%s quantity 1000000", tipo) << peca << texto << 1e6 << 10.0 << acimaQtd.arg("1000000");
            QTest::addRow("%s quantity -1", tipo) << peca << texto << -1.0 << 10.0
                                                  << "Quantidade: '-1' não pode ser negativo";
            QTest::addRow("%s value -1e308", tipo) << peca << texto << 1.0 << -1e308
                                                   << "Valor: '-1E308' não pode ser negativo";
            QTest::addRow("%s value 1e16", tipo) << peca << texto << 1.0 << 1e16 << acimaDin.arg("1E16");
            // NaN is neither below 0 nor above a limit, so range checks written as "too small or
            // too large" would let it through. It needs a check of its own.
            QTest::addRow("%s value NaN", tipo) << peca << texto << 1.0 << std::nan("")
                                                << "Valor: 'NAN' não é um valor de ponto flutuante válido";
        }
        // A long text is quoted by its first 20 characters and "...", to keep the message
        // readable. The 15-digit code in the next row is short enough to be quoted whole.
        QTest::newRow("part code of 40,000") << true << QString(40000, 'A') << 1.0 << 10.0
                                             << "Produto: '" + QString(20, 'A') + "...' passa do tamanho aceito (14 caracteres)";
        QTest::newRow("part code of 15 digits") << true << "789100031550712" << 1.0 << 10.0
                                                << "Produto: '789100031550712' passa do tamanho aceito (14 caracteres)";
        QTest::newRow("part code in Cyrillic") << true << QString::fromUtf8("ДЕТАЛЬ") << 1.0 << 10.0
                                               << fora.arg("Produto", QString::fromUtf8("Д"));
        // One character past the column's 40. The text goes in as the second line of the service,
        // so checking the first line alone would miss it.
        QTest::newRow("service line of 41") << false << QString(41, 'S') << 1.0 << 10.0
                                            << "Serviço: '" + QString(20, 'S') + "...' passa do tamanho aceito (40 caracteres)";
        QTest::newRow("service line with an emoji") << false << "TROCA " + emoji << 1.0 << 10.0
                                                    << fora.arg("Serviço", emoji);
    }
    void linhasRecusadasPelaRegra()
    {
        QFETCH(bool, peca);
        QFETCH(QString, texto);
        QFETCH(double, quant);
        QFETCH(double, valor);
        QFETCH(QString, mensagem);
        // The rules are called directly on the connection, with no screen in between that could
        // have stopped the value earlier.
        db::Connection &c = m_a->logon->Conecta;
        const int servicos = conta("ORDARQSERV"), pecas = conta("ORDARQPROD");
        QString erro;
        if (peca) {
            // Starts as true so that the check below proves GravaPeca set it to false, and did not
            // merely leave it alone.
            bool gravada = true;
            QVERIFY(!servico::GravaPeca(c, 1, texto, quant, valor, &gravada, &erro));
            QVERIFY(!gravada);
        } else {
            QVERIFY(!servico::GravaServico(c, 1, servico::LinhasDoServico("REVISAO", {texto, "", "", ""}, quant, valor),
                                           &erro));
        }
        // The whole text is compared, so the field's name, the quoted value and the limit all have
        // to be right.
        QCOMPARE(erro, mensagem);
        QCOMPARE(conta("ORDARQSERV"), servicos);
        QCOMPARE(conta("ORDARQPROD"), pecas);
    }

    // The catalogue: a new code offered and stored, its name and price
    // saved, an existing code shown, "Não" to a deletion, then a deletion
    // that leaves the order lines alone.
    void catalogo()
    {
        TFormCadServ c(m_a->logon->Conecta);
        c.show();
        ativa(&c);
        QCOMPARE(c.windowTitle(), QString("..:: Cadastro de Serviços ::.."));
        QCOMPARE(c.Edit1->text(), QString("001"));
        QCOMPARE(c.DBEdit1->text(), QString("REVISÃO DE MOTOR"));
        QCOMPARE(c.DBEdit2->text(), QString("45,00"));

        // Starting a new entry only empties the code field. The row is created after the code is
        // typed and the question is answered "Sim".
        c.BitBtn1->click();
        QCOMPARE(c.Edit1->text(), QString());
        responde(true);
        QTest::keyClicks(c.Edit1, "t10");
        enter(c.Edit1);
        QCOMPARE(mensagensMostradas().last(), QString("Servico nao Localizado, Cadastra?"));
        ativa(&c);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(c.DBEdit1));
        QTest::keyClicks(c.DBEdit1, "troca de tomada");
        enter(c.DBEdit1);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(c.DBEdit2));
        // Typed with a thousands point and a decimal comma, this must be stored as 1012.5.
        digita(c.DBEdit2, "1.012,5");
        QCOMPARE(c.DBEdit2->text(), QString("1.012,5"));
        enter(c.DBEdit2);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(c.BitBtn4));
        c.BitBtn4->click();
        QCOMPARE(AmbienteVenda::difere(m_a->linhas("select CODIGO, NOME, VALOR from SERVICO where CODIGO = 'T10'").value(0),
                                       {{"CODIGO", "T10"}, {"NOME", "TROCA DE TOMADA"}, {"VALOR", 1012.5}}),
                 QString());
        // The catalogue's three entries and the new one; the grid shows it without being opened
        // again.
        QCOMPARE(c.DBGrid1->model()->rowCount(), 4);

        // Not found and "Não": nothing stored, the focus back on the code.
        responde(false);
        digita(c.Edit1, "X1");
        enter(c.Edit1);
        ativa(&c);
        QCOMPARE(conta("SERVICO where CODIGO = 'X1'"), 0);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(c.Edit1));

        digita(c.Edit1, "002");
        enter(c.Edit1);
        QCOMPARE(c.DBEdit1->text(), QString("LIMPEZA E LUBRIFICAÇÃO"));
        responde(false);
        c.BitBtn3->click();
        QCOMPARE(conta("SERVICO"), 4);
        QCOMPARE(c.Edit1->text(), QString("002"));
        // Enter as the question shows is "Não" too.
        QString foco;
        respondeEnter(&foco);
        c.BitBtn3->click();
        QCOMPARE(foco, QString("BitBtn2"));
        QCOMPARE(conta("SERVICO"), 4);
        QCOMPARE(c.Edit1->text(), QString("002"));

        // Choosing a row in the grid also moves the code field, so the deletion below applies to
        // entry 001.
        c.DBGrid1->setCurrentIndex(c.DBGrid1->model()->index(0, 0));
        QCOMPARE(c.Edit1->text(), QString("001"));
        responde(true);
        c.BitBtn3->click();
        QCOMPARE(conta("SERVICO where CODIGO = '001'"), 0);
        // With 001 gone, the next entry becomes the current one and its code is shown.
        QCOMPARE(c.Edit1->text(), QString("002"));
        // An order line keeps its own copy of the service's name, so removing the catalogue entry
        // leaves past orders readable.
        QCOMPARE(conta("ORDARQSERV where NOME = 'REVISÃO DE MOTOR'"), 1);
    }

    // The catalogue picker hands back the entry current when it closes.
    void localizaServico()
    {
        naProxima<TFormIncServ>([](TFormIncServ *s) {
            // Queued from inside the service screen's handler, because the picker opens only when
            // that screen's own button is pressed.
            naProxima<TFormLocServ>([](TFormLocServ *l) {
                QCOMPARE(l->DBGrid1->model()->rowCount(), 3);
                // The third row is entry 003. Enter on the grid closes the picker, and the service
                // screen then fills in name and price as if the code had been typed.
                l->DBGrid1->setCurrentIndex(l->DBGrid1->model()->index(2, 0));
                enter(l->DBGrid1);
            });
            s->SpeedButton1->click();
            ativa(s);
            QCOMPARE(s->Edit1->text(), QString("003"));
            QCOMPARE(s->Edit2->text(), QString("TROCA DE CABO E PLUGUE"));
            QCOMPARE(s->Edit8->text(), QString("20,00"));
            s->BitBtn2->click();
        });
        TFormOrdServ *o = abre();
        o->BitBtn3->click();
        // The service screen was left by its second button, so the demo's three rows are still the
        // only ones.
        QCOMPARE(conta("ORDARQSERV"), 3);
    }

    // The captions screen writes Equipamento.ini and the order screen shows
    // them next time; the warranty editor writes Garantia.txt (the built-in
    // text at once, an empty box as an empty file).
    void legendasEGarantia()
    {
        {
            // Each screen lives in a block of its own and is gone before the next one opens, so
            // what the next shows has to come from the file.
            TFormCfgOrdem c;
            c.show();
            ativa(&c);
            QCOMPARE(c.Edit[0]->text(), QString("Equipamento"));
            QCOMPARE(c.Edit[3]->text(), QString("Km/Outros"));
            digita(c.Edit[0], "Aparelho");
            enter(c.Edit[0]);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(c.Edit[1]));
            digita(c.Edit[3], "Voltagem");
            c.BitBtn1->click();
        }
        // The two captions changed are stored and the three untouched ones are written back as
        // they were.
        QCOMPARE(servico::LeLegendasEquipamento(),
                 (QStringList{"Aparelho", "Ano", "Marca", "Voltagem", "Modelo"}));
        TFormOrdServ *o = abre();
        QCOMPARE(o->Legenda[0]->text(), QString("Aparelho"));
        QCOMPARE(o->Legenda[3]->text(), QString("Voltagem"));
        m_tela.reset();
        {
            TFormCfgOrdem c;
            // On the captions screen the second button leaves without saving, so "Cor" must not
            // reach the file and the caption stays "Modelo".
            c.Edit[4]->setText("Cor");
            c.BitBtn2->click();
        }
        QCOMPARE(servico::LeLegendasEquipamento().at(4), QString("Modelo"));

        const QString garantia = m_a->root.file("c/kestrum/tamsa/garantia.txt");
        {
            TFormMensGar g;
            QCOMPARE(g.Memo1->toPlainText(), servico::GarantiaPadrao().join('\n'));
            // Here the buttons are the other way round from the captions screen: the second one
            // saves. Pressed with nothing edited, it writes the built-in text to the file.
            g.BitBtn2->click();
        }
        QCOMPARE(servico::LeGarantia(), servico::GarantiaPadrao());
        {
            TFormMensGar g;
            g.Memo1->setPlainText("GARANTIA DE 90 DIAS\nNAO COBRE MAU USO");
            // The first button leaves the editor, so the two lines typed are dropped and the file
            // still holds the built-in text.
            g.BitBtn1->click();
        }
        QCOMPARE(servico::LeGarantia(), servico::GarantiaPadrao());
        {
            TFormMensGar g;
            g.Memo1->clear();
            g.BitBtn2->click();
        }
        // Zero bytes, and not a file with one blank line, which would print as a line.
        QCOMPARE(QFileInfo(garantia).size(), 0);
        // The empty file counts as the shop's choice, so the print gets no lines and does not fall
        // back to the built-in text.
        QCOMPARE(servico::GarantiaImpressa(), QStringList());
    }
};

MARVETTA_REGISTER_TEST(TestOrdServ)
#include "tst_ordserv.moc"
