// The receivable title search typed into its screen on a bare shop: the
// nine searches (filter by status) as one table of cases, and what the
// screen hands back however it closes.
#include "finance/receber/BuscaTitulos.h"
#include "finance/receber/UnitBusDup.h"
#include "tests/finance/apoio/LojaFinanceiro.h"
#include "ui_UnitBusDup.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

namespace {

// Reads column 0, the DUPLICATA column, from top to bottom, so comparing the result checks the
// order of the rows as well as which ones were found.
QStringList numeros(TFormBusDup *f)
{
    QStringList l;
    QAbstractItemModel *m = f->ui->DBGrid1->model();
    for (int r = 0; r < m->rowCount(); ++r)
        l << m->index(r, 0).data().toString();
    return l;
}

} // namespace

// Each test starts from the seven titles init() writes into a freshly opened shop. buscas and
// devolve go through escolhe, which also checks what the caller of the search receives; colunas
// and limite only look at the screen and use naTela.
class TestBuscaTitulos : public QObject {
    Q_OBJECT
    LojaFinanceiro loja;

    void naTela(const std::function<void(TFormBusDup *)> &passos)
    {
        loja.naTela<TFormBusDup>("TFormBusDup", passos);
    }
    // Opens the search as the title screen does and runs the steps on it,
    // then Enter on the list when it is still open; what it handed back:
    // what it holds as its choice when it closed with one, else nothing.
    QString escolhe(const std::function<void(TFormBusDup *)> &passos)
    {
        // A marker no search returns: if the handler never runs or stops early, the comparison
        // below fails instead of passing as "nothing chosen".
        QString escolha = "ANTERIOR";
        // Queued before EscolheCodigo because that call does not return until the dialog has
        // closed; this is also why capturing the locals by reference works.
        ui::queueHandler([&](QDialog *d) {
            auto *f = qobject_cast<TFormBusDup *>(d);
            QVERIFY(f);
            QApplication::setActiveWindow(f);
            passos(f);
            // Steps that closed the dialog themselves skip this Enter. For the others it takes the
            // current row, or closes without a choice when the list is empty.
            if (f->isVisible())
                QTest::keyClick(f->ui->DBGrid1, Qt::Key_Return);
            QVERIFY(!f->isVisible());
            escolha = f->result() == QDialog::Accepted ? f->Escolha() : QString();
        });
        const QString devolvido = EscolheCodigo("TFormBusDup");
        // QCOMPARE returns without a value when it fails, which a function returning QString
        // cannot do. The lambda takes that return, so the failure is recorded and escolhe still
        // hands back its result.
        [&] { QCOMPARE(devolvido, escolha); }();
        return devolvido;
    }
    // A settled title gets both a settlement date and interest, an open one null in both. Issue
    // date, due date and value are the same for all, so they cannot tell the rows apart.
    void titulo(int id, const QString &numero, int codigo, const QString &nome, bool pago)
    {
        QVERIFY(loja.sql(QString("insert into RECARQ (ID, DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, BAIXA, "
                                 "VALOR, JUROS) values (%1, '%2', %3, '%4', '2026-03-01', '2026-04-01', %5, 10.5, "
                                 "%6)")
                             .arg(id)
                             .arg(numero)
                             .arg(codigo)
                             .arg(nome, pago ? "'2026-03-15'" : "null", pago ? "1.25" : "null")));
    }

private slots:
    void initTestCase() { QCOMPARE(loja.modelo(lojateste::Dados::Vazia), QString()); }
    void init()
    {
        loja.abre(lojateste::Dados::Vazia);
        // The ID order deliberately differs from the number order: ID 1 is ...124 and ID 2 is
        // ...123, while the searches expect ...123 first.
        titulo(1, "01.000000124", 7001, "MARIA SOUZA", true);
        titulo(2, "01.000000123", 7001, "MARIA SOUZA", false);
        titulo(3, "02-0000125", 7002, "JOSE LIMA", false);
        titulo(4, "AB123", 7002, "jose lima", true);
        titulo(5, "03.000000126", 7003, "MARIA LIMA", false);
        titulo(6, "04.000000127", 7003, "MARIA LIMA", true);
        // The comma keeps this number out of a search for "01." and, sorting before the full stop,
        // puts it first when everything open is listed.
        titulo(7, "01,0001", 7004, "VIRGULA", false);
    }
    void cleanup() { loja.fecha(); }

    void buscas_data()
    {
        QTest::addColumn<int>("filtro");   // 0 number, 1 customer code, 2 customer name
        QTest::addColumn<int>("situacao"); // 0 open, 1 settled, 2 all
        QTest::addColumn<QString>("texto"); // typed
        QTest::addColumn<QStringList>("achados");
        QTest::newRow("numero abertos") << 0 << 0 << "01." << QStringList{"01.000000123"};
        QTest::newRow("numero pagos") << 0 << 1 << "01." << QStringList{"01.000000124"};
        QTest::newRow("numero todos") << 0 << 2 << "01." << QStringList{"01.000000123", "01.000000124"};
        // An empty text does not filter: all four open titles come back, in number order.
        QTest::newRow("numero vazio")
            << 0 << 0 << "" << QStringList{"01,0001", "01.000000123", "02-0000125", "03.000000126"};
        QTest::newRow("numero minusculo") << 0 << 2 << "ab1" << QStringList{"AB123"};
        QTest::newRow("codigo abertos") << 1 << 0 << "7002" << QStringList{"02-0000125"};
        QTest::newRow("codigo pagos") << 1 << 1 << "7002" << QStringList{"AB123"};
        // The spaces stay in the field but are ignored by the search, which still finds both
        // titles of 7001.
        QTest::newRow("codigo todos") << 1 << 2 << " 7001 " << QStringList{"01.000000123", "01.000000124"};
        // A code that is not a number finds nothing, and buscas checks that no message appears
        // either.
        QTest::newRow("codigo letras") << 1 << 2 << "70A1" << QStringList{};
        // The name matches anywhere, not just at its start: LIMA finds JOSE LIMA and MARIA LIMA.
        QTest::newRow("nome abertos") << 2 << 0 << "LIMA" << QStringList{"02-0000125", "03.000000126"};
        // Names and numbers with or without accents, in any case.
        QTest::newRow("nome pagos") << 2 << 1 << "lima" << QStringList{"04.000000127", "AB123"};
        // Only one row, since the other title of that name, AB123, is settled and this case asks
        // for open ones.
        QTest::newRow("nome com acento") << 2 << 0 << "JOSÉ" << QStringList{"02-0000125"};
        QTest::newRow("nome todos") << 2 << 2 << "MARIA" << QStringList{"01.000000123", "01.000000124",
                                                                        "03.000000126", "04.000000127"};
    }
    void buscas()
    {
        QFETCH(int, filtro);
        QFETCH(int, situacao);
        QFETCH(QString, texto);
        QFETCH(QStringList, achados);
        const QString escolhido = escolhe([&](TFormBusDup *f) {
            QCOMPARE(f->windowTitle(), QString("Localiza Duplicatas"));
            QVERIFY(f->ui->RadioButton1->isChecked());
            QVERIFY(f->ui->RadioButton4->isChecked());
            QCOMPARE(f->ui->DBGrid1->model()->rowCount(), 0);
            // The positions in these two lists are the filtro and situacao numbers of the data
            // table, so their order must match it.
            QList<QRadioButton *> filtros{f->ui->RadioButton1, f->ui->RadioButton2, f->ui->RadioButton3};
            QList<QRadioButton *> situacoes{f->ui->RadioButton4, f->ui->RadioButton5, f->ui->RadioButton6};
            filtros[filtro]->setChecked(true);
            situacoes[situacao]->setChecked(true);
            f->ui->Edit1->setFocus();
            QTest::keyClicks(f->ui->Edit1, texto);
            QCOMPARE(f->ui->Edit1->text(), texto.toUpper()); // a "." stays a "."
            QTest::keyClick(f->ui->Edit1, Qt::Key_Return);
            // The first Enter only moves the focus to the button; the second, sent to the button,
            // runs the search.
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f->ui->Button1));
            QTest::keyClick(f->ui->Button1, Qt::Key_Return);
            QCOMPARE(numeros(f), achados);
        });
        // A refused search is quiet.
        QCOMPARE(LojaFinanceiro::mensagens(), QStringList());
        // escolhe presses Enter without moving in the list, so the first title found is expected.
        // For an empty list value(0) is an empty text, matching "nothing chosen".
        QCOMPARE(escolhido, achados.value(0));
    }

    // The grid's columns and the amounts as "0.00".
    void colunas()
    {
        naTela([&](TFormBusDup *f) {
            // The title looked up is settled, so the opening choice of open titles would not find
            // it.
            f->ui->RadioButton6->setChecked(true);
            QTest::keyClicks(f->ui->Edit1, "01.000000124");
            f->Button1Click();
            QAbstractItemModel *m = f->ui->DBGrid1->model();
            QStringList titulos, valores;
            for (int c = 0; c < m->columnCount(); ++c) {
                titulos << m->headerData(c, Qt::Horizontal).toString();
                valores << m->index(0, c).data().toString();
            }
            QCOMPARE(titulos, QStringList({"DUPLICATA", "CODIGO", "NOME", "EMISSAO", "VENCIMENTO", "BAIXA", "VALOR",
                                           "JUROS"}));
            QCOMPARE(valores, QStringList({"01.000000124", "7001", "MARIA SOUZA", "01/03/26", "01/04/26", "15/03/26",
                                           "10,50", "1,25"}));
        });
    }

    // Enter or a double click on the list hands back the current row's
    // number; closing the window hands back nothing, nor does an empty list.
    void devolve_data()
    {
        QTest::addColumn<QString>("como");
        QTest::addColumn<QString>("devolvido");
        QTest::newRow("sem filtrar") << "fecha" << "";
        // The search for "0" lists 01,0001, 01.000000123, 02-0000125 and 03.000000126. One step
        // down from the first row gives the second, and the double click goes to row index 2, the
        // third.
        QTest::newRow("enter na grade") << "enter" << "01.000000123";
        QTest::newRow("duplo clique") << "duplo" << "02-0000125";
        // The current row is moved first, so this shows that a row being current is not enough:
        // closing the window still hands back nothing.
        QTest::newRow("fechar da janela") << "janela" << "";
        QTest::newRow("busca sem linhas") << "vazia" << "";
    }
    void devolve()
    {
        QFETCH(QString, como);
        QFETCH(QString, devolvido);
        // Noted inside the steps because escolhe presses Enter on a dialog still open, which would
        // hide that the action under test had not closed it.
        bool fechou = false;
        const QString escolhido = escolhe([&](TFormBusDup *f) {
            if (como != "fecha") {
                f->ui->Edit1->setText(como == "vazia" ? "NADA" : "0");
                f->Button1Click();
            }
            QTableView *g = f->ui->DBGrid1;
            if (como == "enter") {
                g->setFocus();
                QTest::keyClick(g, Qt::Key_Down);
                QTest::keyClick(g, Qt::Key_Return);
            } else if (como == "duplo") {
                const QPoint ponto = g->visualRect(g->model()->index(2, 0)).center();
                // visualRect gives viewport coordinates and the view takes its mouse events there,
                // so both clicks go to the viewport, not to the table itself.
                QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, ponto);
                QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, ponto);
            } else {
                if (como == "janela") {
                    g->setFocus();
                    QTest::keyClick(g, Qt::Key_Down);
                }
                f->close();
            }
            fechou = !f->isVisible();
        });
        QVERIFY(fechou);
        QCOMPARE(escolhido, devolvido);
    }

    // 600 open titles of one customer: the list holds the 500 open ones due
    // first (all of them: the 500 newest issued) and says it was cut; a
    // number typed finds a title the cut list left out.
    void limite_data()
    {
        QTest::addColumn<int>("situacao");
        QTest::addColumn<QString>("aviso");
        QTest::addColumn<QList<int>>("mantidos"); // the titles' i kept, by number
        QTest::addColumn<int>("fora");            // one left out
        QList<int> vencimentoAntes, emissaoRecente;
        for (int i = 0; i < 600; ++i) {
            // Due dates fall as i grows, so the 500 due first are 100 to 599. Title 50 is due 550
            // days after the base date, later than title 100 at 500, and is cut.
            if (i >= 100)
                vencimentoAntes << i;
            // Issue offsets are (i + 300) mod 600, so the oldest 100, offsets 0 to 99, are titles
            // 300 to 399. Title 350 has offset 50 and is cut; title 400 has offset 100 and stays.
            if (i < 300 || i >= 400)
                emissaoRecente << i;
        }
        QTest::newRow("em aberto: due first")
            << 0 << "Lista limitada aos 500 títulos em aberto de vencimento mais antigo: filtre para ver os demais."
            << vencimentoAntes << 50;
        QTest::newRow("todas: newest issued")
            << 2 << "Lista limitada aos 500 títulos mais recentes: filtre para ver os demais." << emissaoRecente << 350;
    }
    void limite()
    {
        QFETCH(int, situacao);
        QFETCH(QString, aviso);
        QFETCH(QList<int>, mantidos);
        QFETCH(int, fora);
        // Title i: due on 01/01/26 + (600 - i) days, issued on 01/01/25 +
        // ((i + 300) mod 600) days.
        QVERIFY(loja.sql("execute block as declare i integer = 0; begin while (i < 600) do begin "
                         "insert into RECARQ (ID, DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, VALOR) values (1000 + :i, "
                         "'99.' || lpad(:i, 9, '0'), 1, 'MUITOS', dateadd(mod(:i + 300, 600) day to date '2025-01-01'), "
                         "dateadd(600 - :i day to date '2026-01-01'), 1); i = i + 1; end end"));
        QStringList esperados;
        // Padded to nine digits as lpad does in the insert: 100 becomes 99.000000100. Walking i
        // upwards gives the number order the grid is expected to show.
        for (int i : mantidos)
            esperados << QString("99.%1").arg(i, 9, 10, QChar('0'));
        naTela([&](TFormBusDup *f) {
            QVERIFY(f->ui->LabelLimite->isHidden());
            // Searching by customer code 1 keeps init()'s seven titles, with codes from 7001 up,
            // out of the 500 rows.
            f->ui->RadioButton2->setChecked(true);
            QList<QRadioButton *>{f->ui->RadioButton4, f->ui->RadioButton5, f->ui->RadioButton6}[situacao]->setChecked(true);
            f->ui->Edit1->setText("1");
            f->Button1Click();
            QCOMPARE(numeros(f), esperados);
            QVERIFY(!f->ui->LabelLimite->isHidden());
            QCOMPARE(f->ui->LabelLimite->text(), aviso);
            // The number of one left out.
            f->ui->RadioButton1->setChecked(true);
            // The status choice stays as it was; only the filter changes to the number. The full
            // number matches one title, so the list is no longer cut and the notice must be hidden
            // again.
            const QString numero = QString("99.%1").arg(fora, 9, 10, QChar('0'));
            QVERIFY(!numeros(f).contains(numero));
            f->ui->Edit1->setText(numero);
            f->Button1Click();
            QCOMPARE(numeros(f), QStringList{numero});
            QVERIFY(f->ui->LabelLimite->isHidden());
        });
    }
};

MARVETTA_REGISTER_TEST(TestBuscaTitulos)

#include "tst_busdup.moc"
