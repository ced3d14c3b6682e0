// The bulk price update typed into its screen on a real database: the group
// percentages and the reference values against prices worked out by hand,
// the keys, the order Enter follows, and a failure half-way that changes
// nothing.
#include "core/nucleo/Telas.h"
#include "core/nucleo/UnitPrincipal.h"
#include "products/precos/AtualizaPrecos.h"
#include "products/precos/UnitAtuPreco.h"
#include "platform/regional/Regional.h"
#include "products/precos/UnitPromocao.h"
#include "tests/products/apoio/LojaProdutos.h"
#include "ui_UnitAtuPreco.h"

#include <QApplication>
#include <QPushButton>

namespace {

// Code, cost, tables A, B and C of the shop's products before each case.
const QStringList kAntes{
    "000001 10 20 18 16",     // group 1, reference AB12
    "000002 5 12.5 11 10",    // group 1, reference AB12
    "000003 8 15 14 13",      // group 2, reference ab12
    "000004 3 7 6 5",         // no group, reference XY
    "000005 100 200 190 180", // group 12345, reference AB12X
};

} // namespace

class TestAtuPreco : public QObject {
    Q_OBJECT
    LojaProdutos loja;

    using Passo = std::function<void(TFormAtuPreco *)>;
    // Opens the screen from the routing table and runs the steps on it.
    void naTela(const Passo &passos)
    {
        bool aberta = false;
        ui::queueHandler([&](QDialog *d) {
            auto *f = qobject_cast<TFormAtuPreco *>(d);
            QVERIFY(f);
            aberta = true;
            QApplication::setActiveWindow(f);
            passos(f);
            f->ui->BitBtn5->click();
        });
        QVERIFY(AbreTela("TFormAtuPreco"));
        QVERIFY(aberta);
    }
    static void digita(QLineEdit *campo, const QString &texto)
    {
        campo->setFocus();
        campo->clear();
        QTest::keyClicks(campo, texto);
    }
    // Each product as "code cost A B C", the numbers as they are stored.
    QStringList precos()
    {
        QStringList l;
        for (const QVariantMap &p : loja.linhas("select CODIGO, CUSTO, VALOR, VALOR1, VALOR2 from PRODUTOS order by CODIGO")) {
            QString s = p.value("CODIGO").toString();
            for (const char *c : {"CUSTO", "VALOR", "VALOR1", "VALOR2"})
                s += " " + (p.value(c).isNull() ? QString("null") : QString::number(p.value(c).toDouble(), 'g', 12));
            l << s;
        }
        return l;
    }
    // kAntes with the rows of `mudam` in place of those with their codes.
    static QStringList esperado(const QStringList &mudam)
    {
        QStringList l = kAntes;
        for (const QString &m : mudam)
            for (QString &a : l)
                if (a.section(' ', 0, 0) == m.section(' ', 0, 0))
                    a = m;
        return l;
    }
    static QStringList mensagens()
    {
        QStringList l;
        for (const ui::Shown &s : ui::shownLog())
            l << s.title + ": " + s.text;
        return l;
    }

private slots:
    void initTestCase() { QCOMPARE(loja.modelo(lojateste::Dados::Vazia), QString()); }
    void init()
    {
        loja.abre();
        for (const char *g : {"(1, 1, 'BEBIDAS')", "(2, 2, 'LIMPEZA')", "(3, 12345, 'FERRAGENS')"})
            QVERIFY(loja.sql(QString("insert into TIPOS (ID, CODIGO, NOME) values %1").arg(g)));
        for (const char *p : {"(1, '000001', 'AGUA MINERAL', 1, 'AB12', 10, 20, 18, 16)",
                              "(2, '000002', 'REFRIGERANTE', 1, 'AB12', 5, 12.5, 11, 10)",
                              "(3, '000003', 'DETERGENTE', 2, 'ab12', 8, 15, 14, 13)",
                              "(4, '000004', 'AVULSO', null, 'XY', 3, 7, 6, 5)",
                              "(5, '000005', 'MARTELO', 12345, 'AB12X', 100, 200, 190, 180)"})
            QVERIFY(loja.sql(QString("insert into PRODUTOS (ID, CODIGO, NOME, CLASSE, REFERENCIA, CUSTO, VALOR, "
                                     "VALOR1, VALOR2) values %1")
                                 .arg(p)));
        QCOMPARE(precos(), kAntes);
    }
    void cleanup() { loja.fecha(); }

    // Every update of both pages: what is typed (keys, so "." and "R$" go
    // through the fields' own handling), the group chosen, the prices after
    // and the box shown.
    void atualizacoes_data()
    {
        QTest::addColumn<QString>("acao");          // custo, A, BC, ref
        QTest::addColumn<QString>("grupo");         // the group list's item
        QTest::addColumn<QStringList>("digitado");  // custo/A: %; BC: B, C; ref: reference, cost, sale, wholesale, promotion
        QTest::addColumn<QStringList>("mudam");     // products that change, as in kAntes
        QTest::addColumn<QString>("mensagem");      // the box; empty: none
        const QString vendas = "ATENÇÃO: " + kMsgPrecosVendasAtualizados;
        const QString custos = "ATENÇÃO: " + kMsgPrecosCustosAtualizados;
        const QString tabela = "ATENÇÃO: " + kMsgTabelaAtualizada;
        const QString todos = "0000 - Todos";
        QTest::newRow("table A +10 on every group, the product without one too")
            << "A" << todos << QStringList{"10"}
            << QStringList{"000001 10 22 18 16", "000002 5 13.75 11 10", "000003 8 16.5 14 13", "000004 3 7.7 6 5",
                           "000005 100 220 190 180"}
            << vendas;
        QTest::newRow("cost -5 on group 1: other groups and no group keep theirs")
            << "custo" << "0001 - BEBIDAS" << QStringList{"-5"}
            << QStringList{"000001 9.5 20 18 16", "000002 4.75 12.5 11 10"} << custos;
        QTest::newRow("cost -12,5 on every group, three decimals kept")
            << "custo" << todos << QStringList{"-12,5"}
            << QStringList{"000001 8.75 20 18 16", "000002 4.375 12.5 11 10", "000003 7 15 14 13",
                           "000004 2.625 7 6 5", "000005 87.5 200 190 180"}
            << custos;
        QTest::newRow("zero changes nothing and still says so") << "A" << todos << QStringList{"0"} << QStringList{}
                                                                << vendas;
        QTest::newRow("typed point is the decimal comma, five-digit group")
            << "A" << "12345 - FERRAGENS" << QStringList{"2.5"} << QStringList{"000005 100 205 190 180"} << vendas;
        QTest::newRow("B and C at 0: both equal to table A")
            << "BC" << todos << QStringList{"0", "0"}
            << QStringList{"000001 10 20 20 20", "000002 5 12.5 12.5 12.5", "000003 8 15 15 15", "000004 3 7 7 7",
                           "000005 100 200 200 200"}
            << vendas;
        QTest::newRow("B and C from table A, not from their own") << "BC" << "0002 - LIMPEZA" << QStringList{"10", "20"}
                                                                 << QStringList{"000003 8 15 16.5 18"} << vendas;
        QTest::newRow("C left empty: only B") << "BC" << "0001 - BEBIDAS" << QStringList{"10", ""}
                                              << QStringList{"000001 10 20 22 16", "000002 5 12.5 13.75 10"} << vendas;
        QTest::newRow("letters in a percentage: nothing, and said")
            << "custo" << todos << QStringList{"1O"} << QStringList{} << "ATENÇÃO: " + TextoNaoNumero("1O");
        QTest::newRow("letters in C: nothing, B neither")
            << "BC" << todos << QStringList{"10", "x"} << QStringList{} << "ATENÇÃO: " + TextoNaoNumero("x");
        QTest::newRow("cost 12,5 on reference AB12: not ab12, not AB12X")
            << "ref" << todos << QStringList{"AB12", "12,5", "0", "0", "0"}
            << QStringList{"000001 12.5 20 18 16", "000002 12.5 12.5 11 10"} << tabela;
        QTest::newRow("0,00 is not 0: sets zero") << "ref" << todos << QStringList{"AB12", "0", "0,00", "0", "0"}
                                                  << QStringList{"000001 10 0 18 16", "000002 5 0 11 10"} << tabela;
        QTest::newRow("all four values") << "ref" << todos << QStringList{"XY", "1", "2", "3", "4"}
                                         << QStringList{"000004 1 2 3 4"} << tabela;
        QTest::newRow("every value 0: nothing, still said") << "ref" << todos << QStringList{"AB12", "0", "0", "0", "0"}
                                                            << QStringList{} << tabela;
        QTest::newRow("R$ cannot be typed")
            << "ref" << todos << QStringList{"AB12", "0", "R$ 9.90", "R$8", "0"}
            << QStringList{"000001 10 9.9 8 16", "000002 5 9.9 8 10"} << tabela;
        QTest::newRow("letters in a value: nothing, and said")
            << "ref" << todos << QStringList{"AB12", "abc", "7", "0", "0"} << QStringList{}
            << "ATENÇÃO: " + TextoNaoNumero("abc");
        QTest::newRow("1.000,50 in a value: nothing, and said")
            << "ref" << todos << QStringList{"AB12", "0", "1.000,50", "0", "0"} << QStringList{}
            << "ATENÇÃO: " + TextoNaoNumero("1,000,50");
        QTest::newRow("reference typed in lower case is upper case")
            << "ref" << todos << QStringList{"ab12", "0", "0", "0", "7"}
            << QStringList{"000001 10 20 18 7", "000002 5 12.5 11 7"} << tabela;
        QTest::newRow("no reference: nothing, nothing said") << "ref" << todos << QStringList{"  ", "1", "1", "1", "1"}
                                                             << QStringList{} << "";
        QTest::newRow("a reference no product has") << "ref" << todos << QStringList{"ZZ'9", "1", "0", "0", "0"}
                                                    << QStringList{} << tabela;
    }
    void atualizacoes()
    {
        QFETCH(QString, acao);
        QFETCH(QString, grupo);
        QFETCH(QStringList, digitado);
        QFETCH(QStringList, mudam);
        QFETCH(QString, mensagem);
        naTela([&](TFormAtuPreco *f) {
            Ui::TFormAtuPreco *u = f->ui;
            if (acao == "ref") {
                QLineEdit *campos[] = {u->Edit5, u->Edit6, u->Edit7, u->Edit8, u->Edit9};
                for (int i = 0; i < 5; ++i)
                    digita(campos[i], digitado[i]);
                u->BitBtn4->click();
                // A blank value is shown as "0"; one that is no number stays
                // as typed for the operator to mend.
                for (int i = 1; i < 5; ++i) {
                    bool ok = false;
                    regional::toDouble(campos[i]->text(), &ok);
                    QVERIFY2(ok || mensagem.contains(campos[i]->text()), qPrintable(campos[i]->text()));
                }
                QCOMPARE(u->Edit5->text(), digitado[0].trimmed().toUpper());
                return;
            }
            u->PageControl1->setCurrentWidget(u->TabSheet1);
            const int i = u->ComboBox1->findText(grupo);
            QVERIFY(i >= 0);
            u->ComboBox1->setCurrentIndex(i);
            if (acao == "BC") {
                digita(u->Edit3, digitado[0]);
                digita(u->Edit4, digitado[1]);
                u->BitBtn3->click();
            } else {
                QLineEdit *campo = acao == "A" ? u->Edit2 : u->Edit1;
                digita(campo, digitado[0]);
                (acao == "A" ? u->BitBtn2 : u->BitBtn1)->click();
                // A bad percentage stays for the operator to mend.
                QCOMPARE(campo->text(), QString(digitado[0]).replace('.', ','));
            }
        });
        QCOMPARE(precos(), esperado(mudam));
        QCOMPARE(mensagens(), mensagem.isEmpty() ? QStringList{} : QStringList{mensagem});
    }

    // The database refuses one product half-way through: the error is shown
    // and no product keeps a change, those before it included.
    void falhaNoMeio_data()
    {
        QTest::addColumn<QString>("acao");
        QTest::newRow("cost") << "custo";
        QTest::newRow("table A") << "A";
        QTest::newRow("tables B and C") << "BC";
        QTest::newRow("reference") << "ref";
    }
    void falhaNoMeio()
    {
        QFETCH(QString, acao);
        QVERIFY(loja.sql("create exception PRECO_BLOQUEADO 'preco bloqueado para 000002'"));
        QVERIFY(loja.sql("create trigger BLOQUEIA_000002 for PRODUTOS before update as begin "
                         "if (new.CODIGO = '000002') then exception PRECO_BLOQUEADO; end"));
        naTela([&](TFormAtuPreco *f) {
            Ui::TFormAtuPreco *u = f->ui;
            if (acao == "ref") {
                digita(u->Edit5, "AB12");
                digita(u->Edit6, "1");
                digita(u->Edit7, "2");
                u->BitBtn4->click();
                return;
            }
            u->PageControl1->setCurrentWidget(u->TabSheet1);
            if (acao == "custo") {
                digita(u->Edit1, "10");
                u->BitBtn1->click();
            } else if (acao == "A") {
                digita(u->Edit2, "10");
                u->BitBtn2->click();
            } else {
                digita(u->Edit3, "10");
                digita(u->Edit4, "10");
                u->BitBtn3->click();
            }
        });
        QCOMPARE(precos(), kAntes);
        const QStringList m = mensagens();
        QCOMPARE(m.size(), 1);
        QVERIFY2(m[0].startsWith("ATENÇÃO: ") && m[0].contains("preco bloqueado para 000002"), qPrintable(m[0]));
    }

    // The screen opens on the reference page with its defaults; Enter runs
    // through each page in its order, pressing the button it reaches.
    void aberturaEEnter()
    {
        naTela([](TFormAtuPreco *f) {
            Ui::TFormAtuPreco *u = f->ui;
            QVERIFY(QTest::qWaitForWindowActive(f));
            QCOMPARE(f->windowTitle(), QString("Atualiza Preços  (Custos/Vendas)"));
            QCOMPARE(u->Label1->text(), QString("Atualiza Preços"));
            QCOMPARE(u->PageControl1->currentWidget(), u->TabSheet2);
            QCOMPARE(u->PageControl1->tabText(0), QString("Atualização Grupo (%)"));
            QCOMPARE(u->PageControl1->tabText(1), QString("Atualização Referência (Vlr)"));
            QCOMPARE(u->ComboBox1->currentText(), QString("0000 - Todos"));
            QCOMPARE(u->ComboBox1->count(), 4);
            for (QLineEdit *e : {u->Edit1, u->Edit2, u->Edit3, u->Edit4, u->Edit6, u->Edit7, u->Edit8, u->Edit9})
                QCOMPARE(e->text(), QString("0"));
            QCOMPARE(u->Edit5->text(), QString());

            const auto enter = [] {
                QWidget *w = QApplication::focusWidget();
                QTest::keyClick(w, Qt::Key_Return);
                return QApplication::focusWidget();
            };
            // Reference page: reference, the four values, "Confirmar" (Enter presses it).
            u->Edit5->setFocus();
            QTest::keyClicks(u->Edit5, "xy");
            QCOMPARE(enter(), static_cast<QWidget *>(u->Edit6));
            QCOMPARE(enter(), static_cast<QWidget *>(u->Edit7));
            QCOMPARE(enter(), static_cast<QWidget *>(u->Edit8));
            u->Edit8->selectAll();
            QTest::keyClicks(u->Edit8, "6.5");
            QCOMPARE(enter(), static_cast<QWidget *>(u->Edit9));
            QCOMPARE(enter(), static_cast<QWidget *>(u->BitBtn4));
            enter();
            QCOMPARE(ui::shownLog().size(), 1);
            QCOMPARE(ui::shownLog().at(0).text, kMsgTabelaAtualizada);
            QApplication::setActiveWindow(f); // back from the box

            // Group page: the section's button before its field.
            u->PageControl1->setCurrentWidget(u->TabSheet1);
            u->Edit2->setFocus();
            QCOMPARE(enter(), static_cast<QWidget *>(u->BitBtn1));
            u->Edit1->setFocus();
            QCOMPARE(enter(), static_cast<QWidget *>(u->ComboBox1));
            QCOMPARE(enter(), static_cast<QWidget *>(u->BitBtn3));
            u->Edit3->setFocus();
            QCOMPARE(enter(), static_cast<QWidget *>(u->Edit4));
            u->BitBtn2->setFocus();
            u->Edit2->setText("10");
            enter(); // table A +10 on every group
            QCOMPARE(ui::shownLog().size(), 2);
            QCOMPARE(ui::shownLog().at(1).text, kMsgPrecosVendasAtualizados);
        });
        QCOMPARE(precos(), esperado({"000001 10 22 18 16", "000002 5 13.75 11 10", "000003 8 16.5 14 13",
                                     "000004 3 7.7 6.5 5", "000005 100 220 190 180"}));
    }

    // The ribbon's items open the two screens.
    void menu()
    {
        TFormPrincipal w;
        QStringList abertas;
        for (const char *item : {"Atualiza Preços (Custo/Vendas)", "Produtos em Promoção"}) {
            ui::queueHandler([&](QDialog *d) {
                abertas << d->metaObject()->className();
                d->reject();
            });
            QVERIFY2(w.ClicaItem(item), item);
        }
        QCOMPARE(abertas, (QStringList{"TFormAtuPreco", "TFormPromocao"}));
    }
};

MARVETTA_REGISTER_TEST(TestAtuPreco)
#include "tst_atupreco.moc"
