// The cost centres on the demo shop: "Novo" proposes the highest code + 1,
// "Confirme" adds or renames (the field takes its column's 30 characters),
// a code that is no number is refused by name, "Excluir" asks first.
#include "finance/despesas/Despesas.h"
#include "platform/regional/ValorDigitado.h"
#include "finance/despesas/UnitCentroCusto.h"
#include "tests/finance/apoio/LojaFinanceiro.h"
#include "tests/finance/pagar/LojaPagar.h"

#include <QPushButton>
#include <QTableWidget>

// Drives the screen's buttons and then reads the table back, so a result counts when it is stored
// and not merely shown. Every test begins with codes 1, 2 and 7; the gap tells "highest + 1" from
// "first free".
class TestCentroCusto : public QObject {
    Q_OBJECT
    LojaFinanceiro loja;

    // The stored centres as "code|name" in code order, read from the database so that the grid's
    // own state cannot hide a missing write.
    QStringList centros()
    {
        QStringList l;
        for (const QVariantMap &m : loja.linhas("select CODIGO, NOME from CENTROCUSTO order by CODIGO, ID"))
            l << m["CODIGO"].toString() + "|" + m["NOME"].toString();
        return l;
    }

private slots:
    void initTestCase() { QCOMPARE(loja.modelo(lojateste::Dados::Demo), QString()); }
    void init()
    {
        // The form is registered under its name while the shop opens, before naTela() asks for it
        // by that name.
        loja.LojaTela::abre(lojateste::Dados::Demo,
                            [] { RegistraForm<TFormCentroCusto>(QStringLiteral("TFormCentroCusto")); });
        QVERIFY(loja.sql("delete from CENTROCUSTO"));
        for (const char *c : {"(1, 1, 'ALUGUEL')", "(2, 2, 'LIMPEZA')", "(3, 7, 'TRANSPORTE')"})
            QVERIFY(loja.sql(QString("insert into CENTROCUSTO (ID, CODIGO, NOME) values %1").arg(c)));
        // The next ID drawn is 11, clear of the IDs 1 to 3 inserted by hand; cadastro() checks for
        // it.
        QVERIFY(loja.sql("set generator CENTROCUSTO to 10"));
    }
    void cleanup() { loja.fecha(); }

    void cadastro()
    {
        loja.naTela<TFormCentroCusto>("TFormCentroCusto", [&](TFormCentroCusto *f) {
            QCOMPARE(f->windowTitle(), QString("Centro de Custo Despesas"));
            QCOMPARE(f->Edit1->text(), QString("1"));
            QCOMPARE(f->Edit2->text(), QString("ALUGUEL"));
            QCOMPARE(f->DBGrid1->rowCount(), 3);
            // A click does not load the row.
            f->DBGrid1->setCurrentCell(2, 0);
            QCOMPARE(f->Edit1->text(), QString("1"));

            // The highest code is 7, so 8 is proposed; the free codes 3 to 6 are not reused.
            f->BitBtn1->click();
            QCOMPARE(f->Edit1->text(), QString("8"));
            QVERIFY(f->Edit2->text().isEmpty());
            LojaFinanceiro::digita(f->Edit2, "material de escritorio e papelaria");
            QCOMPARE(f->Edit2->text(), QString("MATERIAL DE ESCRITORIO E PAPEL")); // 30 typed at most
            f->Edit2->setText("MATERIAL DE ESCRITORIO E PAPELARIA GERAL"); // pasted past the field's limit
            f->BitBtn4->click();
            // After saving, the field shows the name as stored, cut to 30 characters, and the code
            // stays on the new centre.
            QCOMPARE(f->Edit1->text(), QString("8"));
            QCOMPARE(f->Edit2->text(), QString("MATERIAL DE ESCRITORIO E PAPEL"));

            // An existing code is renamed.
            f->Edit1->setText("2");
            f->Edit2->setText("LIMPEZA E HIGIENE");
            f->BitBtn4->click();
            // A code that is no number is refused by name, never taken as 0.
            f->Edit1->setText("x");
            f->Edit2->setText("NADA");
            // The answer is queued before the click, because the refusal's message is up while the
            // click is still running.
            ui::queueClick("BitBtn1");
            f->BitBtn4->click();
            QCOMPARE(f->Edit1->text(), QString("X")); // the field upper-cases
        });
        // Four rows prove three things at once: the new centre was added, code 2 was renamed in
        // place and not doubled, and the refused code wrote nothing.
        QCOMPARE(centros(), QStringList({"1|ALUGUEL", "2|LIMPEZA E HIGIENE", "7|TRANSPORTE",
                                         "8|MATERIAL DE ESCRITORIO E PAPEL"}));
        QCOMPARE(loja.valor("select ID from CENTROCUSTO where CODIGO = 8").toInt(), 11);
        // The refusal is the one message of the whole run, so adding and renaming stay silent.
        QCOMPARE(LojaFinanceiro::mensagens(), QStringList({quantia::MsgNaoCodigo(kCampoCodigoCentro, "X")}));
    }

    void exclui()
    {
        // An expense that uses centre 7, to show that deleting the centre neither fails nor
        // touches the rows that refer to it.
        QVERIFY(loja.sql("insert into DESPLOJA (ID, DATA, CAIXA, HISTORICO, TERMINAL, CCUSTO, VALOR) values "
                         "(1, '2026-12-01', 3, 'ALUGUEL', 1, 7, 10)"));
        loja.naTela<TFormCentroCusto>("TFormCentroCusto", [&](TFormCentroCusto *f) {
            f->Edit1->setText("7");
            // Answering no must leave all three centres. The code is then set again, so the second
            // pass does not depend on what the declined question left in the field.
            LojaPagar::responde(false);
            f->BitBtn2->click();
            QCOMPARE(centros().size(), 3);
            f->Edit1->setText("7");
            LojaPagar::responde(true);
            f->BitBtn2->click();
            QCOMPARE(f->Edit1->text(), QString("1")); // the grid's current row
        });
        QCOMPARE(centros(), QStringList({"1|ALUGUEL", "2|LIMPEZA"}));
        // The expense keeps its code.
        QCOMPARE(loja.valor("select CCUSTO from DESPLOJA where ID = 1").toInt(), 7);
        QCOMPARE(LojaFinanceiro::mensagens(),
                 QStringList({"Deseja Excluir Este Registro ?", "Deseja Excluir Este Registro ?"}));
    }

    void proximoSemCentros()
    {
        // With no rows there is no highest code to add 1 to. The function must still succeed and
        // give 1, not report an error.
        QVERIFY(loja.sql("delete from CENTROCUSTO"));
        int codigo = 0;
        QString erro;
        QVERIFY(ProximoCentroCusto(loja.c(), &codigo, &erro));
        QCOMPARE(codigo, 1);
    }
};

MARVETTA_REGISTER_TEST(TestCentroCusto)
#include "tst_centrocusto.moc"
