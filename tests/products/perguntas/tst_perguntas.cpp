// Every question of the product screens whose "Sim" deletes or rewrites
// stored data opens on "Não": Enter on the box as it shows keeps the data.
// Each row opens its screen from the routing table, reaches the question with
// the clicks and keys a person would use and presses Enter on the box.
#include "core/nucleo/Telas.h"
#include "tests/products/apoio/LojaProdutos.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// One step on the screen: "clica:<button>" or "digita:<field>=<text>".
using Passos = QStringList;

// Carries out one step by finding the widget by its object name. Whatever is not "clica" is
// treated as typing. A widget that is not found fails the test with its name, but the check leaves
// this function alone, so the caller goes on with its next step.
void executa(QDialog *tela, const QString &passo)
{
    // The step is cut at its first colon and the rest at its first equals sign.
    // "digita:MaskEdit1=010324" gives the action "digita", the field "MaskEdit1" and the text
    // "010324". An equals sign further on would stay in the typed text.
    const QString acao = passo.section(u':', 0, 0), resto = passo.section(u':', 1);
    if (acao == u"clica") {
        auto *b = tela->findChild<QPushButton *>(resto);
        QVERIFY2(b, qPrintable(resto));
        b->click();
    } else {
        auto *campo = tela->findChild<QLineEdit *>(resto.section(u'=', 0, 0));
        QVERIFY2(campo, qPrintable(resto));
        campo->setFocus();
        // With the old content selected, the first key replaces it. The text goes in as key
        // presses so that it passes through the field's own mask.
        campo->selectAll();
        QTest::keyClicks(campo, resto.section(u'=', 1));
    }
}

} // namespace

// A row carries its preparation, its steps, the question expected and a query over the data at
// risk. The test runs that query before the screen opens and again after it has closed, and the
// two answers must be equal. In between, one handler drives the screen and a second, queued from
// inside the first, answers the question.
class TestPerguntasDestrutivas : public QObject {
    Q_OBJECT
    LojaProdutos loja;

    // Turns the query's single value into text, so that a count, two joined counts and a list of
    // pairs can be compared in the same way.
    QString estado(const QString &sql) { return loja.valor(sql).toString(); }

private slots:
    void initTestCase() { QCOMPARE(loja.modelo(lojateste::Dados::Demo), QString()); }
    void init()
    {
        // The shop is opened again for each row, so what one row prepares or might delete does not
        // reach the next.
        loja.abre(lojateste::Dados::Demo);
        ui::clearShownLog();
    }
    void cleanup() { loja.fecha(); }

    void enterResponde_Nao_data()
    {
        QTest::addColumn<QString>("tela");
        QTest::addColumn<QStringList>("preparo"); // statements run before the screen opens
        QTest::addColumn<Passos>("passos");       // the last one raises the question
        QTest::addColumn<QString>("pergunta");
        QTest::addColumn<QString>("dados");       // what must stay as it was
        QTest::newRow("product registry: Excluir")
            << "TFormProd" << QStringList{} << Passos{"clica:NavUltimo", "clica:BitBtn3"}
            << "Deseja Excluir Este Registro ?" << "select count(*) from PRODUTOS";
        QTest::newRow("groups: Excluir")
            << "TFormTipos" << QStringList{} << Passos{"clica:BitBtn2"} << "Deseja Excluir Este Registro ?"
            << "select count(*) from TIPOS";
        QTest::newRow("suppliers: Excluir")
            << "TFormForne" << QStringList{} << Passos{"clica:BitBtn3"} << "Deseja Excluir Este Registro ?"
            << "select count(*) from FORNECEDOR";
        // A kit is spread over two tables, so both counts are joined into one text and a loss in
        // either is noticed. RDB$DATABASE is Firebird's one-row system table, used here to select
        // an expression that needs no table of its own.
        QTest::newRow("kits: Excluir")
            << "TFormKit" << QStringList{} << Passos{"clica:BitBtn2"} << "Deseja Excluir Este Registro ?"
            << "select (select count(*) from KITMASTER) || '/' || (select count(*) from KITPROD) from RDB$DATABASE";
        // The order has a header and one item under the same number, and both tables are counted:
        // deleting the items while keeping the header would show as well.
        QTest::newRow("purchase orders: Excluir Pedido")
            << "TFormCompras"
            << QStringList{"insert into COMPRAS (ID, CODIGO, OBS) values (1, 5, 'PRIMEIRO')",
                           "insert into COMPPED (ID, CODPED, CODIGO, QUANT, CUSTO) values (1, 5, '000001', 2, 10)",
                           "update EMPRESA set SCL5 = 5"}
            << Passos{"clica:BitBtn9"} << "Deseja excluir este pedido?"
            << "select (select count(*) from COMPRAS) || '/' || (select count(*) from COMPPED) from RDB$DATABASE";
        // The typed range, 1 to 31 March 2024, falls in the stored month 202403, which is what
        // brings up the question. The query lists code and stock instead of a count, because
        // replacing the month could leave the number of rows the same while changing the 42.
        QTest::newRow("stock memory: month already stored")
            << "TFormMenGera"
            << QStringList{"insert into MEMORIA (ID, CODIGO, MES, ESTOQUE) values (1, 'MARCA', '202403', 42)"}
            << Passos{"digita:MaskEdit1=010324", "digita:MaskEdit2=310324", "clica:BitBtn1"}
            << "Mes ja em memoria, Deseja substituir ?"
            << "select list(CODIGO || '=' || ESTOQUE) from MEMORIA";
    }
    void enterResponde_Nao()
    {
        QFETCH(QString, tela);
        QFETCH(QStringList, preparo);
        QFETCH(Passos, passos);
        QFETCH(QString, pergunta);
        QFETCH(QString, dados);
        for (const QString &s : preparo)
            QVERIFY2(loja.sql(s), qPrintable(s));
        // Taken after the preparation, so the rows just inserted are part of what must survive.
        const QString antes = estado(dados);
        QString focoNaCaixa;
        bool aberta = false;
        ui::queueHandler([&](QDialog *d) {
            aberta = true;
            QApplication::setActiveWindow(d);
            // Queued before the steps run, because the last step's click stays inside the question
            // until it is answered. It must not be queued before the screen opens, or the two
            // handlers would both be waiting when the first dialog appears.
            ui::queueHandler([&](QDialog *caixa) {
                QApplication::setActiveWindow(caixa);
                // The widget is taken from the box's focus and not looked up by name, so the Enter
                // goes where a person's would. Its name is noted before the key is sent, since the
                // key closes the box.
                QWidget *w = caixa->focusWidget();
                QVERIFY(w);
                focoNaCaixa = w->objectName();
                QTest::keyClick(w, Qt::Key_Return);
            });
            for (const QString &p : passos)
                executa(d, p);
            // Leaves without saving once the steps are over, so that AbreTela can return.
            d->reject();
        });
        QVERIFY(AbreTela(tela));
        QVERIFY(aberta);
        // One box and no more: an error, a notice of success or a second question would also be in
        // the log.
        QCOMPARE(ui::shownLog().size(), 1);
        QCOMPARE(ui::shownLog().at(0).text, pergunta);
        QCOMPARE(estado(dados), antes);
        QCOMPARE(focoNaCaixa, QString("BitBtn2")); // "Não"
    }
};

MARVETTA_REGISTER_TEST(TestPerguntasDestrutivas)
#include "tst_perguntas.moc"
