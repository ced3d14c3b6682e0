// The title file typed into on the demo shop: settling in full with interest
// and in part with a discount (the complement column by column, its message,
// the receipt line by line), a new title, titles settled already or by
// another terminal meanwhile, the closed cash session, input that is refused
// with nothing written, a failure at the complement undoing the settlement,
// the search and the customer picker through the routing table, the sale a
// title came from, the daily rate's file, and the screen's function keys.
#include "core/impressao/UnitVisao.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/UnitPrincipal.h"
#include "finance/receber/UnitBusDup.h"
#include "finance/receber/UnitCadDup.h"
#include "platform/files/Paths.h"
#include "platform/regional/Regional.h"
#include "platform/report/Visualizador.h"
#include "platform/report/Documento.h"
#include "tests/finance/apoio/LojaFinanceiro.h"
#include "tests/support/Leitores.h"
#include "ui_UnitCadDup.h"
#include "ui_UnitVisao.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>

namespace {

// The shop with an open session (7) on terminal 1, receipts to the preview,
// "today" 13/12/2026 09:05:07, and the generator of titles at 500.
class LojaTitulos : public LojaFinanceiro {
public:
    void abreLoja()
    {
        abre(lojateste::Dados::Demo);
        regional::Clock::setFixed(QDateTime(QDate(2026, 12, 13), QTime(9, 5, 7)));
        caixa(7);
        cupom("Visualizar");
        QVERIFY(sql("set generator RECARQ to 500"));
    }
    void fechaLoja()
    {
        regional::Clock::reset();
        files::clearPortOverrides();
        fecha();
    }
    void caixa(int n)
    {
        QVERIFY(lojateste::Executa(logon->ConLocal, QString("update CONTCAIXA set CAIXA = %1").arg(n)));
    }
    void cupom(const QString &destino, const QString &porta = QString())
    {
        QStringList l(16);
        l[8] = "1";
        l[9] = destino;
        l[10] = "9";
        l[14] = porta;
        root->write("c/kestrum/tamsa/cupom.ini", l.join("\r\n").toLatin1() + "\r\n");
    }
    // An open title (dates 'yyyy-mm-dd' or empty for none).
    void titulo(int id, const QString &numero, int codigo, const QString &nome, const QString &emissao,
                const QString &vencimento, double valor, int caixa = 5, int terminal = 3, int nfiscal = 0,
                const QString &baixa = QString())
    {
        const auto data = [](const QString &d) { return d.isEmpty() ? QString("null") : "'" + d + "'"; };
        QVERIFY(sql(QString("insert into RECARQ (ID, DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, BAIXA, VALOR, "
                            "VENDEDOR, CAIXA, TERMINAL, NFISCAL, HORA) values (%1, '%2', %3, '%4', %5, %6, %7, %8, "
                            "2, %9, %10, %11, '01/12/26 10:00')")
                        .arg(id)
                        .arg(numero)
                        .arg(codigo)
                        .arg(nome, data(emissao), data(vencimento), data(baixa))
                        .arg(valor)
                        .arg(caixa)
                        .arg(terminal)
                        .arg(nfiscal ? QString::number(nfiscal) : QString("null"))));
    }
    // A row as "COLUMN=value" texts, in column order, dates as yyyy-mm-dd.
    QStringList linha(int id)
    {
        const QList<QVariantMap> l = linhas(QString("select ID, DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, BAIXA, "
                                                    "VALOR, JUROS, TIPO, BANCO, NFISCAL, VENDEDOR, CAIXA, "
                                                    "CAIXABAIXA, VALOR3, TERMINAL, HORA from RECARQ where ID = %1")
                                                .arg(id));
        if (l.isEmpty())
            return {};
        QStringList out;
        for (const QString &c : {"ID", "DUPLICATA", "CODIGO", "NOME", "EMISSAO", "VENCIMENTO", "BAIXA", "VALOR",
                                 "JUROS", "TIPO", "BANCO", "NFISCAL", "VENDEDOR", "CAIXA", "CAIXABAIXA", "VALOR3",
                                 "TERMINAL", "HORA"}) {
            const QVariant v = l.first().value(c);
            QString t = v.isNull() ? QString("null")
                        : v.typeId() == QMetaType::QDate     ? v.toDate().toString(Qt::ISODate)
                        : v.typeId() == QMetaType::QDateTime ? v.toDateTime().date().toString(Qt::ISODate)
                                                             : v.toString();
            out << c + "=" + t;
        }
        return out;
    }
    // Every row of RECARQ, for "nothing was written".
    QString tudo()
    {
        QStringList l;
        for (const QVariantMap &m : linhas("select * from RECARQ order by ID")) {
            QStringList c;
            for (auto it = m.cbegin(); it != m.cend(); ++it)
                c << it.key() + "=" + it.value().toString();
            l << c.join(",");
        }
        return l.join("\n") + QString("|gen=%1").arg(gerador("RECARQ"));
    }
};

// The screen back as the active window: a box closed under the offscreen
// platform hands the activation back to no one, as a window manager would.
void ativa(QWidget *tela)
{
    if (QApplication::activeWindow() != tela)
        QApplication::setActiveWindow(tela);
}

// The control that has the focus on the screen.
QWidget *foco(QWidget *tela)
{
    ativa(tela);
    return QApplication::focusWidget();
}

// A key typed where the focus stands (the screen's own keys go through the
// application).
void tecla(QWidget *tela, int key)
{
    QWidget *w = foco(tela);
    QTest::keyClick(w ? w : tela, Qt::Key(key));
}

// Types a number and leaves the field with Enter.
void carrega(TFormCadDup *f, const QString &numero)
{
    ativa(f);
    f->ui->Edit1->setFocus();
    LojaFinanceiro::digita(f->ui->Edit1, numero);
    QTest::keyClick(f->ui->Edit1, Qt::Key_Return);
}

QString figuras(TFormCadDup *f)
{
    return f->ui->LabelDias->text() + "|" + f->ui->LabelTaxa->text() + "|" + f->ui->LabelJuros->text();
}
QString totais(TFormCadDup *f)
{
    return f->ui->LabelAVencer->text() + "|" + f->ui->LabelVencida->text() + "|" + f->ui->LabelGeral->text();
}

// The receipt question answered "Sim" and the preview's text kept.
void respondeRecibo(QString *texto)
{
    ui::queueClick("BitBtn1");
    ui::queueHandler([texto](QDialog *d) {
        auto *v = qobject_cast<TFormVisao *>(d);
        QVERIFY(v);
        *texto = v->ui->imptarvo->toPlainText();
        d->accept();
    });
}

const QString kJaBaixado = "|          Titulo ja Baixado             |";
const QString kFechadoBaixa = ".                  -- >  Caixa Fechado  <--          \n"
                              "|    Para baixar titulo é obrigatorio o caixa aberto    |";

} // namespace

class TestCadDup : public QObject {
    Q_OBJECT
    LojaTitulos loja;

    void naTela(const std::function<void(TFormCadDup *)> &passos)
    {
        loja.naTela<TFormCadDup>("TFormCadDup", passos);
    }
    static QStringList textos() { return LojaFinanceiro::mensagens(); }

private slots:
    void initTestCase() { QCOMPARE(loja.modelo(lojateste::Dados::Demo), QString()); }
    void init() { loja.abreLoja(); }
    void cleanup() { loja.fechaLoja(); }

    void abre()
    {
        naTela([](TFormCadDup *f) {
            QCOMPARE(f->windowTitle(), QString("Arquivo de Duplicatas"));
            QCOMPARE(f->ui->Label1->text(), QString("Contas a Receber"));
            QCOMPARE(f->ui->LabelStatus->text(), QString("|     Caixa Aberto      |"));
            QCOMPARE(f->ui->Edit9->text(), QString("0,33")); // no Juros.INI
            QCOMPARE(f->ui->ComboBox1->count(), 3);
            QCOMPARE(f->ui->ComboBox1->itemText(1), QString("002 COBRANÇA BANCÁRIA"));
            QCOMPARE(f->ui->ComboBox1->placeholderText(), QString("Banco de Tipos"));
            QCOMPARE(figuras(f), QString("   0 D/Venc.|Tx total    0,00%|        0,00"));
            QCOMPARE(totais(f), QString("0,00|0,00|0,00"));
            QCOMPARE(f->ModoNovo(), QString("N"));
            QCOMPARE(f->ModoBaixa(), QString("N"));
            QVERIFY(f->ui->BitBtn2->isEnabled());
            QVERIFY(!f->ui->MaskEdit3->isEnabled());
            QCOMPARE(foco(f), static_cast<QWidget *>(f->ui->Edit1));
            QCOMPARE(f->ui->BitBtn4->text(), QString("Visualizar\nVenda que\nOriginou\nEsse Débito"));
            // An empty number moves on to "F8/&Retornar".
            carrega(f, "");
            QCOMPARE(foco(f), static_cast<QWidget *>(f->ui->BitBtn3));
            // The settlement-type list gives its code to the type field.
            f->ui->ComboBox1->setFocus();
            f->ui->ComboBox1->setCurrentIndex(2);
            QTest::keyClick(f->ui->ComboBox1, Qt::Key_Tab);
            QCOMPARE(f->ui->Edit4->text(), QString("003"));
            QCOMPARE(foco(f), static_cast<QWidget *>(f->ui->Edit4));
        });
        QVERIFY(ui::shownLog().isEmpty());
    }

    // A title ten days late: the figure at 0,33 % a day and the customer's
    // totals (a title due today counts as overdue); settled in full with the
    // interest typed, type and bank stored, and the receipt's JUROS line.
    void baixaTotalComJuros()
    {
        loja.titulo(101, "01.000000101", 2, "MARIA APARECIDA DOS SANTOS", "2026-11-03", "2026-12-03", 100, 5, 3, 45);
        loja.titulo(102, "01.000000102", 2, "MARIA APARECIDA DOS SANTOS", "2026-11-03", "2026-12-20", 50);
        loja.titulo(103, "01.000000103", 2, "MARIA APARECIDA DOS SANTOS", "2026-11-03", "2026-12-13", 30);
        loja.titulo(104, "01.000000104", 2, "MARIA APARECIDA DOS SANTOS", "2026-11-03", "", 70);
        loja.titulo(105, "01.000000105", 3, "PADARIA", "2026-11-03", "2026-12-01", 80);
        QString recibo;
        naTela([&](TFormCadDup *f) {
            carrega(f, "01.000000101");
            QCOMPARE(f->ui->Edit2->text(), QString("2"));
            QCOMPARE(f->ui->Edit3->text(), QString("MARIA APARECIDA DOS SANTOS"));
            QCOMPARE(f->ui->Edit6->text(), QString("100,00"));
            QCOMPARE(f->ui->MaskEdit1->text(), QString("03/11/26"));
            QCOMPARE(f->ui->MaskEdit2->text(), QString("03/12/26"));
            QCOMPARE(f->ui->MaskEdit3->displayText(), QString("  /  /  "));
            QCOMPARE(figuras(f), QString("  10 D/Venc.|Tx total    3,30%|        3,30"));
            QCOMPARE(totais(f), QString("50,00|130,00|180,00"));
            QVERIFY(f->ui->MaskEdit3->isEnabled());

            tecla(f, Qt::Key_F6);
            QCOMPARE(f->ModoBaixa(), QString("S"));
            QCOMPARE(f->ui->MaskEdit3->text(), QString("13/12/26"));
            QCOMPARE(foco(f), static_cast<QWidget *>(f->ui->MaskEdit3));
            // Enter in the settlement date goes to the type code.
            QTest::keyClick(f->ui->MaskEdit3, Qt::Key_Return);
            QCOMPARE(foco(f), static_cast<QWidget *>(f->ui->Edit4));
            LojaFinanceiro::digita(f->ui->Edit4, "2");
            LojaFinanceiro::digita(f->ui->Edit5, "itau");
            LojaFinanceiro::digita(f->ui->Edit7, "3,30");
            QCOMPARE(f->ui->Edit7->text(), QString("3,30"));
            respondeRecibo(&recibo);
            tecla(f, Qt::Key_F7);
            QCOMPARE(f->ModoBaixa(), QString("N"));
            QVERIFY(f->ui->Edit1->text().isEmpty());
            QVERIFY(f->ui->Edit6->text().isEmpty());
            QCOMPARE(foco(f), static_cast<QWidget *>(f->ui->Edit1));
        });
        QCOMPARE(loja.linha(101),
                 QStringList({"ID=101", "DUPLICATA=01.000000101", "CODIGO=2", "NOME=MARIA APARECIDA DOS SANTOS",
                              "EMISSAO=2026-11-03", "VENCIMENTO=2026-12-03", "BAIXA=2026-12-13", "VALOR=100",
                              "JUROS=3.3", "TIPO=2", "BANCO=ITAU", "NFISCAL=45", "VENDEDOR=2", "CAIXA=5",
                              "CAIXABAIXA=7", "VALOR3=100", "TERMINAL=1", "HORA=01/12/26 10:00"}));
        QCOMPARE(loja.valor("select count(*) from RECARQ").toInt(), 5); // no complement
        QCOMPARE(textos(), QStringList({"Deseja Imprimir Recibo do pagamento?"}));
        const QStringList r = recibo.split('\n');
        QCOMPARE(r.mid(6, 11), QStringList({"Cliente:MARIA APARECIDA DOS SANTOS", "13/12/26-09:05:07 CX:7 Term:1",
                                             QString(33, '='), "TITULO....: 01.000000101", "EMISSAO...: 03/11/26",
                                             "VENCIMENTO: 03/12/26", "PAGAMENTO.: 13/12/26", "VALOR.....: 100,00",
                                             "JUROS.....: 3,30", "TOTAL.....: 103,30", QString(33, '=')}));
    }

    // Paid in part with a discount: settled for the amount paid, the balance
    // in a complementary open title of the same sale (column by column), its
    // message, then the receipt line for line with its DESCONTO line.
    void baixaParcialComDesconto()
    {
        loja.titulo(201, "01.000000201", 2, "MARIA APARECIDA DOS SANTOS", "2026-11-20", "2026-12-20", 100, 5, 3, 46);
        QString recibo;
        naTela([&](TFormCadDup *f) {
            carrega(f, "01.000000201");
            QCOMPARE(figuras(f), QString("   0 D/Venc.|Tx total    0,00%|        0,00")); // not due yet
            QCOMPARE(totais(f), QString("100,00|0,00|100,00")); // the customer's totals for every title shown
            tecla(f, Qt::Key_F6);
            LojaFinanceiro::digita(f->ui->Edit6, "60");
            LojaFinanceiro::digita(f->ui->Edit7, "-2");
            ui::queueClick("BitBtn1"); // the complement's message
            respondeRecibo(&recibo);
            tecla(f, Qt::Key_F7);
        });
        QCOMPARE(loja.linha(201),
                 QStringList({"ID=201", "DUPLICATA=01.000000201", "CODIGO=2", "NOME=MARIA APARECIDA DOS SANTOS",
                              "EMISSAO=2026-11-20", "VENCIMENTO=2026-12-20", "BAIXA=2026-12-13", "VALOR=60",
                              "JUROS=-2", "TIPO=0", "BANCO=", "NFISCAL=46", "VENDEDOR=2", "CAIXA=5", "CAIXABAIXA=7",
                              "VALOR3=60", "TERMINAL=1", "HORA=01/12/26 10:00"}));
        // The number is the first draw of the generator, the row's ID the second.
        QCOMPARE(loja.linha(502),
                 QStringList({"ID=502", "DUPLICATA=01-0000501", "CODIGO=2", "NOME=MARIA APARECIDA DOS SANTOS",
                              "EMISSAO=2026-11-20", "VENCIMENTO=2026-12-20", "BAIXA=null", "VALOR=40", "JUROS=null",
                              "TIPO=null", "BANCO=null", "NFISCAL=46", "VENDEDOR=2", "CAIXA=5", "CAIXABAIXA=null",
                              "VALOR3=null", "TERMINAL=3", "HORA=null"}));
        QCOMPARE(loja.valor("select count(*) from RECARQ").toInt(), 2);
        QCOMPARE(textos(), QStringList({" Foi gerado um titulo complementar de N. 01-0000501 com o saldo R$ 40,00",
                                        "Deseja Imprimir Recibo do pagamento?"}));
        QCOMPARE(recibo.split('\n'),
                 QStringList({"RECIBO DE PAGAMENTO", "MERCADINHO BOA VISTA LTDA", "RUA DAS PALMEIRAS, 245 - VILA MARIANA",
                              "SÃO PAULO  -  SP", "CNPJ 12.345.678/0001-95", "", "Cliente:MARIA APARECIDA DOS SANTOS",
                              "13/12/26-09:05:07 CX:7 Term:1", QString(33, '='), "TITULO....: 01.000000201",
                              "EMISSAO...: 20/11/26", "VENCIMENTO: 20/12/26", "PAGAMENTO.: 13/12/26",
                              "VALOR.....: 60,00", "DESCONTO..: 2,00", "TOTAL.....: 58,00", QString(33, '='), "", "",
                              "DATA/LOCAL ---------------------------", "", "", "ASS CAIXA ------------------------",
                              ""}));
    }

    // Every title shown clears the interest panel and the customer's totals
    // left by the title before it and works them out again: after an overdue
    // title settled (the focus comes back to the number with the window, not
    // by the user) and after one only looked at, typed or found with "F9/".
    void painelDeCadaTitulo_data()
    {
        QTest::addColumn<bool>("baixaAntes");
        QTest::addColumn<bool>("pelaBusca");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("figura");
        const QString zero = "   0 D/Venc.|Tx total    0,00%|        0,00";
        const QString vencido = "   2 D/Venc.|Tx total    0,66%|        0,13";
        QTest::newRow("a vencer digitado apos baixa") << true << false << "01.000000302" << zero;
        QTest::newRow("a vencer digitado") << false << false << "01.000000302" << zero;
        QTest::newRow("vencido digitado apos baixa") << true << false << "01.000000303" << vencido;
        QTest::newRow("a vencer pela busca") << false << true << "01.000000302" << zero;
        QTest::newRow("vencido pela busca") << false << true << "01.000000303" << vencido;
    }
    void painelDeCadaTitulo()
    {
        QFETCH(bool, baixaAntes);
        QFETCH(bool, pelaBusca);
        QFETCH(QString, numero);
        QFETCH(QString, figura);
        loja.titulo(301, "01.000000301", 2, "MARIA APARECIDA DOS SANTOS", "2026-10-01", "2026-11-13", 50);
        loja.titulo(302, "01.000000302", 3, "PADARIA", "2026-12-01", "2026-12-28", 45);
        loja.titulo(303, "01.000000303", 3, "PADARIA", "2026-11-01", "2026-12-11", 20);
        RegistraTela("TFormBusDup", AbreTelaEmFn([&](const QString &) { return numero; }));
        naTela([&](TFormCadDup *f) {
            carrega(f, "01.000000301");
            QCOMPARE(figuras(f), QString("  30 D/Venc.|Tx total    9,90%|        4,95"));
            if (baixaAntes) {
                tecla(f, Qt::Key_F6);
                ui::queueClick("BitBtn2"); // no receipt
                tecla(f, Qt::Key_F7);
                QVERIFY(f->ui->Edit1->text().isEmpty());
                QCOMPARE(foco(f), static_cast<QWidget *>(f->ui->Edit1));
                QTest::keyClicks(f->ui->Edit1, numero);
                QTest::keyClick(f->ui->Edit1, Qt::Key_Return);
            } else if (pelaBusca) {
                tecla(f, Qt::Key_F9);
            } else {
                carrega(f, numero);
            }
            QCOMPARE(f->ui->Edit1->text(), numero);
            QCOMPARE(figuras(f), figura);
            // The customer's: 45,00 due on 28/12, 20,00 overdue since 11/12.
            QCOMPARE(totais(f), QString("45,00|20,00|65,00"));
        });
    }

    // A number not in the file: "Não" clears it; "Sim" takes a new title
    // typed field by field, stored open with its type and bank. No receipt.
    void novoTitulo()
    {
        naTela([](TFormCadDup *f) {
            carrega(f, "nf-77"); // no answer: "Não"
            QVERIFY(f->ui->Edit1->text().isEmpty());
            QCOMPARE(foco(f), static_cast<QWidget *>(f->ui->Edit1));
            QCOMPARE(f->ModoNovo(), QString("N"));

            ui::queueClick("BitBtn1");
            carrega(f, "nf-77");
            QCOMPARE(f->ModoNovo(), QString("S"));
            QCOMPARE(foco(f), static_cast<QWidget *>(f->ui->Edit2));
            QVERIFY(!f->ui->MaskEdit3->isEnabled());
            // A code naming no customer keeps the focus.
            QTest::keyClicks(f->ui->Edit2, "99");
            QTest::keyClick(f->ui->Edit2, Qt::Key_Return);
            QCOMPARE(foco(f), static_cast<QWidget *>(f->ui->Edit2));
            LojaFinanceiro::digita(f->ui->Edit2, "3");
            QTest::keyClick(f->ui->Edit2, Qt::Key_Return);
            QCOMPARE(f->ui->Edit3->text(), QString("PADARIA ESTRELA DO SUL LTDA"));
            QTest::keyClick(f->ui->Edit3, Qt::Key_Return);
            QTest::keyClicks(f->ui->MaskEdit1, "011226");
            QTest::keyClick(f->ui->MaskEdit1, Qt::Key_Return);
            QTest::keyClicks(f->ui->MaskEdit2, "311226");
            QTest::keyClick(f->ui->MaskEdit2, Qt::Key_Return);
            QCOMPARE(foco(f), static_cast<QWidget *>(f->ui->Edit4));
            QTest::keyClicks(f->ui->Edit4, "1");
            QTest::keyClick(f->ui->Edit4, Qt::Key_Return);
            QTest::keyClicks(f->ui->Edit5, "bb");
            QTest::keyClick(f->ui->Edit5, Qt::Key_Return);
            QTest::keyClicks(f->ui->Edit6, "250,5");
            QTest::keyClick(f->ui->Edit6, Qt::Key_Return);
            QTest::keyClick(f->ui->Edit7, Qt::Key_Return);
            QTest::keyClicks(f->ui->Edit8, "1");
            QTest::keyClick(f->ui->Edit8, Qt::Key_Return);
            QCOMPARE(foco(f), static_cast<QWidget *>(f->ui->BitBtn2));
            QTest::keyClick(f->ui->BitBtn2, Qt::Key_Return);
            QCOMPARE(f->ModoNovo(), QString("N"));
            QVERIFY(f->ui->Edit1->text().isEmpty());
        });
        QCOMPARE(loja.linha(501),
                 QStringList({"ID=501", "DUPLICATA=NF-77", "CODIGO=3", "NOME=PADARIA ESTRELA DO SUL LTDA",
                              "EMISSAO=2026-12-01", "VENCIMENTO=2026-12-31", "BAIXA=null", "VALOR=250.5",
                              "JUROS=null", "TIPO=1", "BANCO=BB", "NFISCAL=null", "VENDEDOR=1", "CAIXA=null",
                              "CAIXABAIXA=null", "VALOR3=null", "TERMINAL=null", "HORA=null"}));
        QCOMPARE(textos(), QStringList({"Duplicata nao Localizada, Cadastra?", "Duplicata nao Localizada, Cadastra?",
                                        "         Cliente não Cadastrado            "}));
    }

    // A title settled already: F6 refuses; a lowered value confirmed
    // without a settlement splits nothing off, on a settled title as on an
    // open one; F6 then F7 on an empty screen offers no receipt.
    void nadaSemBaixa()
    {
        loja.titulo(301, "01.000000301", 2, "MARIA", "2026-11-01", "2026-12-01", 100, 5, 3, 0, "2026-12-02");
        loja.titulo(302, "01.000000302", 2, "MARIA", "2026-11-01", "2026-12-20", 100);
        const QString antes = loja.tudo();
        naTela([](TFormCadDup *f) {
            carrega(f, "01.000000301");
            QCOMPARE(f->ui->MaskEdit3->text(), QString("02/12/26"));
            tecla(f, Qt::Key_F6);
            QCOMPARE(f->ModoBaixa(), QString("N"));
            LojaFinanceiro::digita(f->ui->Edit6, "60");
            tecla(f, Qt::Key_F7);

            carrega(f, "01.000000302");
            LojaFinanceiro::digita(f->ui->Edit6, "60");
            LojaFinanceiro::digita(f->ui->Edit3, "OUTRO NOME");
            tecla(f, Qt::Key_F7);

            tecla(f, Qt::Key_F6); // empty screen: today in the settlement date
            QCOMPARE(f->ModoBaixa(), QString("S"));
            tecla(f, Qt::Key_F7);

            // F6 right after typing a number: the title is looked up first.
            ativa(f);
            f->ui->Edit1->setFocus();
            QTest::keyClicks(f->ui->Edit1, "01.000000302");
            tecla(f, Qt::Key_F6);
            QCOMPARE(f->ui->Edit6->text(), QString("100,00"));
            QCOMPARE(f->ui->MaskEdit3->text(), QString("13/12/26"));
            QCOMPARE(f->ModoBaixa(), QString("S"));
            QCOMPARE(foco(f), static_cast<QWidget *>(f->ui->MaskEdit3));
        });
        QCOMPARE(loja.tudo(), antes);
        QCOMPARE(textos(), QStringList({kJaBaixado}));
    }

    // Another terminal settles the title while it is on screen with F6
    // pressed: "Titulo ja Baixado", nothing of this payment written, the
    // title shown as the other terminal left it.
    void outroTerminalBaixouAntes()
    {
        loja.titulo(401, "01.000000401", 2, "MARIA", "2026-11-01", "2026-12-20", 100);
        naTela([&](TFormCadDup *f) {
            carrega(f, "01.000000401");
            tecla(f, Qt::Key_F6);
            LojaFinanceiro::digita(f->ui->Edit6, "60");
            QVERIFY(loja.outroTerminal().ExecuteDirect(
                "update RECARQ set BAIXA = '2026-12-13', TERMINAL = 2, CAIXABAIXA = 3, VALOR3 = 100 where ID = 401"));
            tecla(f, Qt::Key_F7);
            QCOMPARE(f->ui->MaskEdit3->text(), QString("13/12/26"));
            QCOMPARE(f->ui->Edit6->text(), QString("100,00"));
            QCOMPARE(f->ModoBaixa(), QString("N"));
        });
        QCOMPARE(textos(), QStringList({kJaBaixado}));
        QCOMPARE(loja.valor("select count(*) from RECARQ").toInt(), 1);
        QCOMPARE(loja.valor("select cast(VALOR as integer) || '/' || TERMINAL || '/' || CAIXABAIXA from RECARQ where ID = 401")
                     .toString(),
                 QString("100/2/3"));
    }

    // MARIA's title shown, F6 and an amount typed; then the number field
    // clicked and JOSE's number typed, and F7 before leaving it: F7 looks the
    // number up and shows JOSE's title, writing nothing (neither title
    // settled, no complement, no receipt). Only then, confirmed on its own
    // fields, JOSE's title is settled, and MARIA's stays open.
    void f7SobreNumeroNaoBuscado()
    {
        QVERIFY(loja.sql("insert into CLIENTES (ID, CODIGO, NOME) values (9004, 4, 'JOSE CARLOS PEREIRA')"));
        loja.titulo(901, "01.000000901", 2, "MARIA APARECIDA DOS SANTOS", "2026-11-03", "2026-12-20", 100);
        loja.titulo(902, "01.000000902", 4, "JOSE CARLOS PEREIRA", "2026-11-05", "2026-12-22", 250);
        const QString antes = loja.tudo();
        QString recibo;
        naTela([&](TFormCadDup *f) {
            carrega(f, "01.000000901");
            tecla(f, Qt::Key_F6);
            LojaFinanceiro::digita(f->ui->Edit6, "40");
            QTest::mouseClick(f->ui->Edit1, Qt::LeftButton);
            QCOMPARE(foco(f), static_cast<QWidget *>(f->ui->Edit1));
            LojaFinanceiro::digita(f->ui->Edit1, "01.000000902");
            tecla(f, Qt::Key_F7);
            QCOMPARE(loja.tudo(), antes);
            QCOMPARE(f->ui->Edit1->text(), QString("01.000000902"));
            QCOMPARE(f->ui->Edit2->text(), QString("4"));
            QCOMPARE(f->ui->Edit3->text(), QString("JOSE CARLOS PEREIRA"));
            QCOMPARE(f->ui->Edit6->text(), QString("250,00"));
            QCOMPARE(f->ui->MaskEdit3->displayText(), QString("  /  /  "));
            QCOMPARE(f->ModoBaixa(), QString("N"));
            // F7 again on JOSE's title as shown: no settlement date, nothing written.
            tecla(f, Qt::Key_F7);
            QCOMPARE(loja.tudo(), antes);

            carrega(f, "01.000000902");
            tecla(f, Qt::Key_F6);
            LojaFinanceiro::digita(f->ui->Edit6, "250");
            respondeRecibo(&recibo);
            tecla(f, Qt::Key_F7);
        });
        QCOMPARE(loja.linha(901).mid(6, 2), QStringList({"BAIXA=null", "VALOR=100"}));
        QCOMPARE(loja.linha(902).mid(1, 9),
                 QStringList({"DUPLICATA=01.000000902", "CODIGO=4", "NOME=JOSE CARLOS PEREIRA", "EMISSAO=2026-11-05",
                              "VENCIMENTO=2026-12-22", "BAIXA=2026-12-13", "VALOR=250", "JUROS=0", "TIPO=0"}));
        QCOMPARE(loja.valor("select count(*) from RECARQ").toInt(), 2);
        QCOMPARE(textos(), QStringList({"Deseja Imprimir Recibo do pagamento?"}));
        QVERIFY2(recibo.contains("Cliente:JOSE CARLOS PEREIRA\n") && recibo.contains("TITULO....: 01.000000902\n"),
                 qPrintable(recibo));
    }

    // With the session closed the data fields are disabled, F6 and F9 tell
    // why, and the daily rate can still be changed and saved.
    void caixaFechado()
    {
        loja.caixa(0);
        loja.titulo(501, "01.000000501", 2, "MARIA", "2026-11-01", "2026-12-01", 100);
        int buscas = 0;
        RegistraTela("TFormBusDup", AbreTelaEmFn([&](const QString &) {
            ++buscas;
            return QString("01.000000501");
        }));
        naTela([](TFormCadDup *f) {
            QCOMPARE(f->ui->LabelStatus->text(), QString("|    Caixa Fechado      |"));
            for (QWidget *w : std::initializer_list<QWidget *>{
                     f->ui->BitBtn2, f->ui->Edit1, f->ui->Edit2, f->ui->Edit3, f->ui->MaskEdit1, f->ui->MaskEdit2,
                     f->ui->MaskEdit3, f->ui->Edit4, f->ui->Edit5, f->ui->Edit6, f->ui->Edit7, f->ui->Edit8,
                     f->ui->ComboBox1})
                QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
            for (QWidget *w : std::initializer_list<QWidget *>{f->ui->Edit9, f->ui->BitBtn1, f->ui->BitBtn3,
                                                               f->ui->BitBtn4, f->ui->SpeedButton1})
                QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
            tecla(f, Qt::Key_F6);
            tecla(f, Qt::Key_F7); // disabled: nothing
            tecla(f, Qt::Key_F9);
            QVERIFY(f->ui->Edit1->text().isEmpty());
            ativa(f);
            f->ui->Edit9->setFocus();
            LojaFinanceiro::digita(f->ui->Edit9, "0,5");
            QTest::keyClick(f->ui->Edit9, Qt::Key_Tab);
        });
        QCOMPARE(buscas, 1);
        QCOMPARE(textos(), QStringList({kFechadoBaixa, "  caixa fechado...   "}));
        QCOMPARE(loja.valor("select count(*) from RECARQ where BAIXA is not null").toInt(), 0);
        QFile juros(files::mapPath("c:\\kestrum\\Juros.INI"));
        QVERIFY(juros.open(QIODevice::ReadOnly));
        QCOMPARE(juros.readAll(), QByteArray("0,5\r\n"));
    }

    // The session closed by another copy after the screen opened: the
    // settlement is refused like a closed session's, nothing written.
    void caixaFechadoDepois()
    {
        loja.titulo(601, "01.000000601", 2, "MARIA", "2026-11-01", "2026-12-20", 100);
        const QString antes = loja.tudo();
        naTela([&](TFormCadDup *f) {
            carrega(f, "01.000000601");
            tecla(f, Qt::Key_F6);
            LojaFinanceiro::digita(f->ui->Edit6, "60");
            loja.caixa(0);
            tecla(f, Qt::Key_F7);
            QCOMPARE(f->ui->LabelStatus->text(), QString("|    Caixa Fechado      |"));
            QVERIFY(!f->ui->BitBtn2->isEnabled());
            QCOMPARE(f->ui->Edit6->text(), QString("60"));
        });
        QCOMPARE(loja.tudo(), antes);
        QCOMPARE(textos(), QStringList({kFechadoBaixa}));
    }

    // Input that cannot be taken: the message naming the field, nothing
    // written, the fields as typed. A settlement or a new title below 0,01,
    // and a discount above the amount paid, would put less (or nothing) in
    // the drawer than the closing report expects.
    void entradaRecusada_data()
    {
        QTest::addColumn<bool>("novo");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensagem");
        const QString naoValor = "%1: '%2' não é um valor de ponto flutuante válido";
        const QString minimo = "Valor: informe um valor de 0,01 ou mais";
        QTest::newRow("emissao inexistente") << true << "MaskEdit1" << "310226"
                                             << "Emissao: '31/02/26' não é uma data válida";
        QTest::newRow("vencimento vazio") << true << "MaskEdit2" << "" << "Vencimento: informe a data";
        QTest::newRow("valor com letras") << true << "Edit6" << "abc" << naoValor.arg("Valor", "abc");
        QTest::newRow("valor com milhar mal agrupado") << true << "Edit6" << "=12.34,50" << naoValor.arg("Valor", "12.34,50");
        QTest::newRow("valor negativo") << true << "Edit6" << "-50" << minimo;
        QTest::newRow("valor zero") << true << "Edit6" << "0" << minimo;
        QTest::newRow("cliente inexistente") << true << "Edit2" << "=999" << "         Cliente não Cadastrado            ";
        QTest::newRow("baixa: valor com letras") << false << "Edit6" << "6o" << naoValor.arg("Valor", "6o");
        QTest::newRow("baixa: valor com ponto decimal") << false << "Edit6" << "1.5" << naoValor.arg("Valor", "1.5");
        QTest::newRow("baixa: só o sinal") << false << "Edit6" << "-" << naoValor.arg("Valor", "-");
        QTest::newRow("baixa: 40.000 algarismos") << false << "Edit6" << "=" + QString(40000, '9')
                                                  << naoValor.arg("Valor", QString(20, '9') + "...");
        QTest::newRow("baixa: valor acima do maior") << false << "Edit6" << "=10.000.000"
                                                     << "Valor: '10.000.000' passa do maior valor aceito (9.999.999,99)";
        QTest::newRow("baixa: valor negativo") << false << "Edit6" << "-50" << minimo;
        QTest::newRow("baixa: valor zero") << false << "Edit6" << "0" << minimo;
        QTest::newRow("baixa: meio centavo") << false << "Edit6" << "0,005"
                                             << "Valor: '0,005' passa das casas decimais aceitas (2)";
        QTest::newRow("baixa: desconto maior que o pago") << false << "Edit7" << "-100,01"
                                                          << "Juros: o desconto não pode passar do valor pago";
        QTest::newRow("baixa: juros com letras") << false << "Edit7" << "x" << naoValor.arg("Juros", "x");
        QTest::newRow("baixa: juros só o sinal") << false << "Edit7" << "-" << naoValor.arg("Juros", "-");
        QTest::newRow("baixa: juros acima do maior") << false << "Edit7" << "=10.000.000"
                                                     << "Juros: '10.000.000' passa do maior valor aceito (9.999.999,99)";
        QTest::newRow("baixa: juros com 40.000 algarismos") << false << "Edit7" << "=" + QString(40000, '9')
                                                            << naoValor.arg("Juros", QString(20, '9') + "...");
        QTest::newRow("baixa: data inexistente") << false << "MaskEdit3" << "300226"
                                                 << "Baixa: '30/02/26' não é uma data válida";
        // Typed, then the field left before "Confirmar": still there, and refused by name.
        QTest::newRow("baixa: data inexistente e deixada") << false << "MaskEdit3" << ">300226"
                                                           << "Baixa: '30/02/26' não é uma data válida";
    }
    void entradaRecusada()
    {
        QFETCH(bool, novo);
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QString, mensagem);
        loja.titulo(701, "01.000000701", 2, "MARIA", "2026-11-01", "2026-12-20", 100);
        const QString antes = loja.tudo();
        QString mostrado;
        naTela([&](TFormCadDup *f) {
            if (novo) {
                ui::queueClick("BitBtn1");
                carrega(f, "NOVO-1");
                LojaFinanceiro::digita(f->ui->Edit2, "2");
                f->ui->Edit3->setText("MARIA");
                f->ui->MaskEdit1->setText("01/12/26");
                f->ui->MaskEdit2->setText("31/12/26");
                f->ui->Edit6->setText("10");
            } else {
                carrega(f, "01.000000701");
                tecla(f, Qt::Key_F6);
            }
            auto *e = f->findChild<QLineEdit *>(campo);
            QVERIFY(e);
            // "=" sets the text as pasted; otherwise it is typed, without
            // leaving the field, or (">") leaving it with Tab.
            if (texto.startsWith('=')) {
                e->setText(texto.mid(1));
            } else {
                e->setFocus();
                e->clear();
                QTest::keyClicks(e, texto.startsWith('>') ? texto.mid(1) : texto);
                if (texto.startsWith('>')) {
                    QTest::keyClick(e, Qt::Key_Tab);
                    QVERIFY(foco(f) != e);
                }
            }
            mostrado = e->displayText();
            tecla(f, Qt::Key_F7);
            QCOMPARE(e->displayText(), mostrado);
            QCOMPARE(f->ui->Edit1->text(), QString(novo ? "NOVO-1" : "01.000000701"));
        });
        QCOMPARE(loja.tudo(), antes);
        QCOMPARE(textos().value(novo ? 1 : 0), mensagem);
    }

    // The amounts paid are stored as typed, to the cent; the balance is
    // what is left of the cents, and the receipt says the same.
    void centavos()
    {
        loja.titulo(711, "01.000000711", 2, "MARIA", "2026-11-01", "2026-12-20", 100);
        QString recibo;
        naTela([&](TFormCadDup *f) {
            carrega(f, "01.000000711");
            tecla(f, Qt::Key_F6);
            LojaFinanceiro::digita(f->ui->Edit6, "60,01");
            LojaFinanceiro::digita(f->ui->Edit7, "-0,13");
            ui::queueClick("BitBtn1"); // the complement's message
            respondeRecibo(&recibo);
            tecla(f, Qt::Key_F7);
        });
        QCOMPARE(loja.linha(711).mid(7, 2), QStringList({"VALOR=60.01", "JUROS=-0.13"}));
        QCOMPARE(loja.valor("select VALOR3 from RECARQ where ID = 711").toDouble(), 60.01);
        QCOMPARE(loja.valor("select VALOR from RECARQ where DUPLICATA = '01-0000501'").toDouble(), 39.99);
        QCOMPARE(textos().value(0), QString(" Foi gerado um titulo complementar de N. 01-0000501 com o saldo R$ 39,99"));
        QCOMPARE(recibo.split('\n').mid(13, 3),
                 QStringList({"VALOR.....: 60,01", "DESCONTO..: 0,13", "TOTAL.....: 59,88"}));
    }

    // Another terminal changed the title after it was shown: the settlement
    // writes nothing, says so, and the title is shown as it now stands (the
    // balance of 100,00 paid over a title of 90,00 would have been lost).
    void alteradoEmOutroTerminal_data()
    {
        QTest::addColumn<QString>("mudanca");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("mostra");
        QTest::newRow("valor") << "VALOR = 90" << "Edit6" << "90,00";
        QTest::newRow("vencimento") << "VENCIMENTO = '2026-12-31'" << "MaskEdit2" << "31/12/26";
        QTest::newRow("cliente") << "CODIGO = 3, NOME = 'PADARIA'" << "Edit3" << "PADARIA";
    }
    void alteradoEmOutroTerminal()
    {
        QFETCH(QString, mudanca);
        QFETCH(QString, campo);
        QFETCH(QString, mostra);
        loja.titulo(721, "01.000000721", 2, "MARIA", "2026-11-01", "2026-12-20", 100);
        QString depois;
        naTela([&](TFormCadDup *f) {
            carrega(f, "01.000000721");
            tecla(f, Qt::Key_F6);
            LojaFinanceiro::digita(f->ui->Edit6, "100");
            QVERIFY(loja.outroTerminal().ExecuteDirect("update RECARQ set " + mudanca + " where ID = 721"));
            depois = loja.tudo();
            tecla(f, Qt::Key_F7);
            QCOMPARE(loja.tudo(), depois);
            QCOMPARE(f->ModoBaixa(), QString("N"));
            QCOMPARE(f->findChild<QLineEdit *>(campo)->displayText(), mostra);
            QCOMPARE(f->ui->MaskEdit3->displayText(), QString("  /  /  "));
        });
        QCOMPARE(textos(), QStringList{"Título alterado em outro terminal: confira e repita"});
    }

    // Another terminal holds the title in a write not yet committed: the
    // settlement waits a few seconds, not the whole hold, and writes nothing.
    void presoEmOutroTerminal()
    {
        loja.titulo(731, "01.000000731", 2, "MARIA", "2026-11-01", "2026-12-20", 100);
        const QString antes = loja.tudo();
        db::Connection &outro = loja.outroTerminal();
        qint64 esperou = 0;
        naTela([&](TFormCadDup *f) {
            carrega(f, "01.000000731");
            tecla(f, Qt::Key_F6);
            LojaFinanceiro::digita(f->ui->Edit6, "100");
            QVERIFY(outro.StartTransaction());
            QVERIFY(outro.ExecuteDirect("update RECARQ set BANCO = 'B' where ID = 731"));
            QElapsedTimer relogio;
            relogio.start();
            tecla(f, Qt::Key_F7);
            esperou = relogio.elapsed();
            QVERIFY(outro.Rollback());
            QCOMPARE(f->ModoBaixa(), QString("N"));
        });
        QCOMPARE(textos(), QStringList{"Título em uso em outro terminal: confira e repita"});
        QCOMPARE(loja.tudo(), antes);
        QVERIFY2(esperou >= 2500 && esperou < 8000, qPrintable(QString::number(esperou)));
    }

    // A failure at the complement's insert (here a trigger refusing it)
    // undoes the settlement: the title stays open with its value.
    void tudoOuNada()
    {
        loja.titulo(801, "01.000000801", 2, "MARIA", "2026-11-01", "2026-12-20", 100);
        QVERIFY(loja.sql("create exception E_COMPLEMENTO 'complemento recusado'"));
        QVERIFY(loja.sql("create trigger T_COMPLEMENTO for RECARQ before insert as begin "
                         "if (new.DUPLICATA like '__-%') then exception E_COMPLEMENTO; end"));
        const QString antes = loja.tudo();
        naTela([](TFormCadDup *f) {
            carrega(f, "01.000000801");
            tecla(f, Qt::Key_F6);
            LojaFinanceiro::digita(f->ui->Edit6, "60");
            tecla(f, Qt::Key_F7); // no receipt question: no handler queued for one
            QCOMPARE(f->ui->Edit6->text(), QString("60"));
            QCOMPARE(f->ui->Edit1->text(), QString("01.000000801"));
        });
        // Only the generator moved (its draws are not undone).
        QCOMPARE(loja.tudo().section('|', 0, 0), antes.section('|', 0, 0));
        QCOMPARE(textos().size(), 1);
        QVERIFY2(textos().first().contains("complemento recusado"), qPrintable(textos().first()));
    }

    // "F9/": the title the search hands back, with the customer's totals
    // though it is not overdue, and (not due) no overdue figure.
    void busca()
    {
        loja.titulo(901, "01.000000901", 3, "PADARIA", "2026-11-01", "2026-12-01", 80);
        loja.titulo(902, "01.000000902", 3, "PADARIA", "2026-11-01", "2026-12-25", 20);
        RegistraTela("TFormBusDup", AbreTelaEmFn([](const QString &) { return QString("01.000000902"); }));
        naTela([](TFormCadDup *f) {
            carrega(f, "01.000000901");
            QCOMPARE(figuras(f), QString("  12 D/Venc.|Tx total    3,96%|        3,17"));
            tecla(f, Qt::Key_F9);
            QCOMPARE(f->ui->Edit1->text(), QString("01.000000902"));
            QCOMPARE(f->ui->Edit6->text(), QString("20,00"));
            QCOMPARE(figuras(f), QString("   0 D/Venc.|Tx total    0,00%|        0,00"));
            QCOMPARE(totais(f), QString("20,00|80,00|100,00"));
            QCOMPARE(foco(f), static_cast<QWidget *>(f->ui->Edit2));
            QVERIFY(f->ui->MaskEdit3->isEnabled());
        });
        QVERIFY(ui::shownLog().isEmpty());
    }

    // The title search registered by finance: closed without a choice, it
    // hands back no number and the screen loads nothing.
    void buscaSemEscolha()
    {
        loja.titulo(951, "01.000000951", 3, "PADARIA", "2026-11-01", "2026-12-01", 80);
        bool busca = false;
        naTela([&](TFormCadDup *f) {
            ui::queueHandler([&](QDialog *d) {
                busca = qobject_cast<TFormBusDup *>(d) != nullptr;
                QTest::keyClick(d, Qt::Key_F8); // the title file's key, not this window's
                d->reject();
            });
            tecla(f, Qt::Key_F9);
            QVERIFY(f->isVisible());
            QVERIFY(f->ui->Edit1->text().isEmpty());
            QCOMPARE(totais(f), QString("0,00|0,00|0,00"));
        });
        QVERIFY(busca);
        QVERIFY(ui::shownLog().isEmpty());
    }

    // The customer picker: closed without a choice, the code shown stays.
    void seletorCliente()
    {
        QStringList escolhas{"", "3"};
        RegistraTela("TFormBusca", AbreTelaEmFn([&](const QString &) { return escolhas.takeFirst(); }));
        naTela([](TFormCadDup *f) {
            f->ui->Edit2->setText("2");
            f->ui->Edit3->setText("MARIA APARECIDA DOS SANTOS");
            f->ui->SpeedButton2->click();
            QCOMPARE(f->ui->Edit2->text(), QString("2"));
            QCOMPARE(f->ui->Edit3->text(), QString("MARIA APARECIDA DOS SANTOS"));
            f->ui->SpeedButton2->click();
            QCOMPARE(f->ui->Edit2->text(), QString("3"));
            QCOMPARE(f->ui->Edit3->text(), QString("PADARIA ESTRELA DO SUL LTDA"));
            QCOMPARE(foco(f), static_cast<QWidget *>(f->ui->Edit2));
        });
        QVERIFY(escolhas.isEmpty());
    }

    // The sale a title came from: by number, session and the terminal of its
    // header (a settlement rewrote the title's terminal).
    void vendaDeOrigem_data()
    {
        QTest::addColumn<int>("terminalTitulo");
        QTest::addColumn<QString>("aparece");
        QTest::addColumn<QString>("naoAparece");
        QTest::newRow("titulo do terminal 2") << 2 << "PROD-DOIS" << "PROD-UM";
        QTest::newRow("titulo do terminal 1") << 1 << "PROD-UM" << "PROD-DOIS";
        QTest::newRow("baixado no terminal 3") << 3 << "PROD-UM" << "PROD-DOIS";
    }
    void vendaDeOrigem()
    {
        QFETCH(int, terminalTitulo);
        QFETCH(QString, aparece);
        QFETCH(QString, naoAparece);
        // Sale 45 of session 5 on terminals 1 and 2.
        for (int t : {1, 2}) {
            QVERIFY(loja.sql(QString("insert into FATURA (ID, NOTA, DATA, CLIENTE, CODCLIENTE, VALOR, TERMINAL, CAIXA) "
                                     "values (%1, 45, '2026-11-03', 'MARIA', 2, 100, %1, 5)")
                                 .arg(t)));
            QVERIFY(loja.sql(QString("insert into ESTFIC (ID, CODIGO, DATA, SAIDA, NFISCAL, VALOR, CAIXA, TERMINAL) "
                                     "values (%1, '%2', '2026-11-03', 1, 45, 100, 5, %1)")
                                 .arg(t)
                                 .arg(t == 1 ? "PROD-UM" : "PROD-DOIS")));
        }
        loja.titulo(1001, "01.000001001", 2, "MARIA", "2026-11-03", "2026-12-20", 100, 5, terminalTitulo, 45);
        const QString pdf = loja.root->file("venda.pdf");
        bool previa = false;
        naTela([&](TFormCadDup *f) {
            carrega(f, "01.000001001");
            ui::queueHandler([&](QDialog *v) {
                auto *vis = qobject_cast<report::Visualizador *>(v);
                QVERIFY(vis);
                previa = true;
                const report::Resultado r = report::exportaPdf(vis->documento(), pdf);
                QVERIFY2(r.ok, qPrintable(r.erro));
                v->accept();
            });
            f->ui->BitBtn4->click();
        });
        QVERIFY(previa);
        QString erro;
        const QString texto = testsupport::paginasPdf(pdf, &erro).join('\n');
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        QVERIFY2(texto.contains(aparece), qPrintable(texto));
        QVERIFY2(!texto.contains(naoAparece), qPrintable(texto));
    }

    // The daily rate comes from Juros.INI when there is one.
    void taxaDoArquivo()
    {
        loja.root->write("c/kestrum/juros.ini", "1,5\r\nsobra\r\n");
        naTela([](TFormCadDup *f) {
            QCOMPARE(f->ui->Edit9->text(), QString("1,5"));
            f->ui->Edit9->setFocus();
            QTest::keyClick(f->ui->Edit9, Qt::Key_Tab); // left unchanged: written all the same
        });
        QFile juros(files::mapPath("c:\\kestrum\\Juros.INI"));
        QVERIFY(juros.open(QIODevice::ReadOnly));
        QCOMPARE(juros.readAll(), QByteArray("1,5\r\n"));
    }

    // The receipt on a port: the lines, and no drawer kick after them.
    void reciboNaPortaSemGaveta()
    {
        const QString arquivo = loja.root->file("porta.txt");
        loja.root->write("porta.txt", "");
        files::setPortOverride("COM7", arquivo);
        loja.cupom("Informa porta", "COM7");
        loja.titulo(1101, "01.000001101", 2, "MARIA", "2026-11-01", "2026-12-20", 100);
        naTela([](TFormCadDup *f) {
            carrega(f, "01.000001101");
            tecla(f, Qt::Key_F6);
            ui::queueClick("BitBtn1");
            tecla(f, Qt::Key_F7);
        });
        QFile porta(arquivo);
        QVERIFY(porta.open(QIODevice::ReadOnly));
        const QByteArray bytes = porta.readAll();
        QVERIFY2(bytes.contains("RECIBO DE PAGAMENTO\r\n"), bytes.constData());
        QVERIFY(bytes.contains("TOTAL.....: 100,00\r\n"));
        QVERIFY(!bytes.contains("\x1b"));
    }

    // F6..F9 act on the screen only while it is the active window: not
    // inside the search opened over it, not while another window is active.
    void teclasDaTela()
    {
        loja.titulo(1201, "01.000001201", 2, "MARIA", "2026-11-01", "2026-12-20", 100);
        int buscas = 0;
        RegistraTela("TFormBusDup", AbreTelaEmFn([&](const QString &) {
            ++buscas;
            QDialog busca;
            busca.setObjectName("TFormBusDup");
            ui::queueHandler([](QDialog *d) {
                QApplication::setActiveWindow(d);
                for (int k : {Qt::Key_F9, Qt::Key_F8, Qt::Key_F6, Qt::Key_F7})
                    QTest::keyClick(d, Qt::Key(k));
                d->accept();
            });
            ui::showModal(&busca);
            return QString("01.000001201");
        }));
        naTela([&](TFormCadDup *f) {
            tecla(f, Qt::Key_F9);
            QCOMPARE(buscas, 1);
            QVERIFY(f->isVisible());
            QCOMPARE(f->ModoBaixa(), QString("N"));
            QCOMPARE(f->ui->Edit1->text(), QString("01.000001201"));
            QApplication::setActiveWindow(f);
            // Another window active: the screen's keys do nothing.
            QDialog outra;
            outra.show();
            QApplication::setActiveWindow(&outra);
            QTest::keyClick(&outra, Qt::Key_F6);
            QTest::keyClick(&outra, Qt::Key_F8);
            QVERIFY(f->isVisible());
            QCOMPARE(f->ModoBaixa(), QString("N"));
            outra.hide();
            QApplication::setActiveWindow(f);
            f->ui->Edit2->setFocus();
            tecla(f, Qt::Key_F6);
            QCOMPARE(f->ModoBaixa(), QString("S"));
            tecla(f, Qt::Key_F8);
            QVERIFY(!f->isVisible());
        });
        QCOMPARE(buscas, 1);
        QCOMPARE(loja.valor("select count(*) from RECARQ where BAIXA is not null").toInt(), 0);
    }

    // The ribbon item opens the screen with the receivables right (16) only.
    void itemDaFaixa()
    {
        TFormPrincipal w(SessaoDoPrograma());
        bool aberta = false;
        ui::queueHandler([&](QDialog *d) {
            aberta = qobject_cast<TFormCadDup *>(d) != nullptr;
            d->reject();
        });
        QVERIFY(w.ClicaItem("Controle C. Receber"));
        QVERIFY(aberta);
        QVERIFY(ui::shownLog().isEmpty());
        MascaraAcesso = 3839 & ~16;
        QVERIFY(w.ClicaItem("Controle C. Receber"));
        MascaraAcesso = 3839;
        QCOMPARE(textos(), QStringList({"Usuario não autorizado"}));
    }
};

MARVETTA_REGISTER_TEST(TestCadDup)

#include "tst_caddup.moc"
