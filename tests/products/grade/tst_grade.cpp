// The grid screens on a real database: the registry's grid with each cell's
// stock, and the quantity windows handing their cells back to their caller.
#include "products/grade/GradeEntrada.h"
#include "products/grade/GradeProduto.h"
#include "products/grade/UnitGradeCad.h"
#include "products/grade/UnitGradeMov.h"
#include "products/grade/UnitGradeMovCad.h"
#include "tests/products/apoio/LojaProdutos.h"
#include "ui_GradeEntrada.h"
#include "ui_UnitGradeCad.h"

#include <QTableView>

namespace {

void duploClique(QTableView *grade, int coluna, int linha)
{
    const QPoint ponto = grade->visualRect(grade->model()->index(linha, coluna)).center();
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, ponto);
    QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, ponto);
}

QString grade(const CelulasGrade &g)
{
    QStringList linhas;
    for (int l = 0; l < g.Linhas(); ++l) {
        QStringList celulas;
        for (int c = 0; c < g.Colunas(); ++c)
            celulas << g.Texto(c, l);
        linhas << celulas.join('|');
    }
    return linhas.join('/');
}

} // namespace

class TestGrade : public QObject {
    Q_OBJECT
    LojaProdutos loja;

    void produto(const QString &codigo, const QString &col, const QString &row)
    {
        QVERIFY(loja.sql(QString("insert into PRODUTOS (CODIGO, NOME, VALOR, GRADE, GRADECOL, GRADEROW) "
                                 "values ('%1', 'CAMISA %1', 10, 'S', '%2', '%3')")
                             .arg(codigo, col, row)));
    }
    QString listas(const QString &codigo)
    {
        const QVariantMap p = loja.linhas("select GRADECOL, GRADEROW from PRODUTOS where CODIGO = '" + codigo + "'").value(0);
        return p["GRADECOL"].toString() + "|" + p["GRADEROW"].toString();
    }
    // The cells a window handed back, as "col,row=quantity" in their order.
    static QString celulasDevolvidas(const QVector<CelulasGrade::Quantidade> &celulas)
    {
        QStringList t;
        for (const CelulasGrade::Quantidade &q : celulas)
            t << QString("%1,%2=%3").arg(q.coluna).arg(q.linha).arg(q.quantidade);
        return t.join(';');
    }
    // Types a text into a cell through its panel.
    static void digitaCelula(GradeEntrada *e, int coluna, int linha, const QString &texto, bool enter = true)
    {
        duploClique(e->ui->StringGrid1, coluna, linha);
        QVERIFY(e->ui->Panel2->isVisible());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(e->ui->Edit2));
        e->ui->Edit2->clear();
        QTest::keyClicks(e->ui->Edit2, texto);
        if (enter)
            QTest::keyClick(e->ui->Edit2, Qt::Key_Return);
        else
            e->ui->Button1->click();
    }
    template <typename Form>
    void naTela(Form &f, const std::function<void(Form &)> &passos)
    {
        ui::queueHandler([&](QDialog *d) {
            QCOMPARE(d, static_cast<QDialog *>(&f));
            passos(f);
        });
        ui::showModal(&f);
    }

private slots:
    void initTestCase() { QCOMPARE(loja.modelo(lojateste::Dados::Vazia), QString()); }
    void init() { loja.abre(); }
    void cleanup() { loja.fecha(); }

    // The registry's grid: each cell's stock, the rows outside every cell in
    // the corner; titles renamed and added, both lists stored on closing.
    void cadastro()
    {
        produto("000010", "5@P@M@G@GG@", "3@AZUL@PRETO@");
        for (const char *m : {"5, 0, 1, 1", "3, 0, 2, 1", "0, 1, 2, 1", "2, 0, null, null"})
            QVERIFY(loja.sql(QString("insert into ESTFIC (ID, CODIGO, ENTRADA, SAIDA, GCOL, GROW) values (0, '000010', %1)").arg(m)));
        TFormGradeCad f(loja.logon->Conecta);
        f.setCodigo("000010");
        naTela<TFormGradeCad>(f, [](TFormGradeCad &f) {
            QCOMPARE(f.windowTitle(), QString("Cadastar Grade"));
            QCOMPARE(f.ui->Label2->text(), QString("CAMISA 000010"));
            QCOMPARE(grade(f.Celulas()), QString("2|P|M|G|GG/AZUL|5|2||/PRETO||||"));
            // Neither the corner nor a body cell opens the panel.
            duploClique(f.ui->StringGrid1, 0, 0);
            duploClique(f.ui->StringGrid1, 1, 1);
            QVERIFY(!f.ui->Panel2->isVisible());
            // Renaming M keeps the stock under it.
            duploClique(f.ui->StringGrid1, 2, 0);
            QVERIFY(f.ui->Panel2->isVisible());
            QCOMPARE(f.ui->Label4->text(), QString("2"));
            QCOMPARE(f.ui->Edit1->text(), QString("M"));
            f.ui->Edit1->clear();
            QTest::keyClicks(f.ui->Edit1, "me@dio");
            f.ui->Button1->click();
            QVERIFY(!f.ui->Panel2->isVisible());
            QCOMPARE(grade(f.Celulas()), QString("2|P|MEDIO|G|GG/AZUL|5|2||/PRETO||||"));
            f.ui->BitBtn1->click(); // "Tamanho"
            f.ui->BitBtn2->click(); // "Cor"
            QCOMPARE(f.Celulas().Texto(5, 0), QString("Tam"));
            QCOMPARE(f.Celulas().Texto(0, 3), QString("Cor"));
            f.ui->BitBtn3->click(); // "Gravar/Sair"
        });
        QCOMPARE(listas("000010"), QString("6@P@MEDIO@G@GG@Tam@\r\n|4@AZUL@PRETO@Cor@\r\n"));
        QVERIFY(ui::shownLog().isEmpty());
    }

    // An empty list is one column; one size added and the window closed by
    // its close box stores 2@Tam@.
    void cadastroVazio()
    {
        produto("000011", "", "");
        TFormGradeCad f(loja.logon->Conecta);
        f.setCodigo("000011");
        naTela<TFormGradeCad>(f, [](TFormGradeCad &f) {
            QCOMPARE(grade(f.Celulas()), QString());
            QCOMPARE(f.Celulas().Colunas(), 1);
            f.ui->BitBtn1->click();
            f.close();
        });
        QCOMPARE(listas("000011"), QString("2@Tam@\r\n|1@\r\n"));
    }

    // A product whose lists are blank opens with the shop's default grid and
    // keeps it when the window closes; the cells come back column by column.
    void movimento()
    {
        QVERIFY(loja.sql("update EMPRESA set GRADECOL = '4@P@M@G@', GRADEROW = '3@AZUL@PRETO@'"));
        produto("000020", " ", "");
        TFormGradeMov f(loja.logon->Conecta);
        f.setCodigo("000020");
        naTela<TFormGradeMov>(f, [](TFormGradeMov &f) {
            GradeEntrada *e = f.Grade();
            // Nothing is handed back while the window is open.
            QCOMPARE(celulasDevolvidas(f.Quantidades()), QString());
            QVERIFY(!e->ui->GroupBox1->isVisible()); // no removing here
            QCOMPARE(e->ui->Label2->text(), QString("CAMISA 000020"));
            QCOMPARE(grade(e->Celulas()), QString("|P|M|G/AZUL|||/PRETO|||"));
            digitaCelula(e, 1, 1, "2");
            QCOMPARE(e->ui->Label5->text(), QString("P"));
            QCOMPARE(e->ui->Label7->text(), QString("AZUL"));
            QVERIFY(!e->ui->Panel2->isVisible());
            digitaCelula(e, 3, 2, "1,5", false);
            QCOMPARE(e->Celulas().Texto(3, 2), QString("1,5"));
            // A quantity must be a number: the panel stays.
            digitaCelula(e, 2, 1, "ABC");
            QCOMPARE(ui::shownLog().size(), 1);
            QCOMPARE(ui::shownLog().at(0).text, QString("Quantidade: 'ABC' não é um valor de ponto flutuante válido"));
            QVERIFY(e->ui->Panel2->isVisible());
            QVERIFY(!e->ui->BitBtn6->isEnabled());
            QCOMPARE(f.focusWidget(), static_cast<QWidget *>(e->ui->Edit2));
            e->ui->Edit2->clear();
            e->ui->Button1->click(); // emptied: no quantity
            QVERIFY(!e->ui->Panel2->isVisible());
            QVERIFY(e->ui->BitBtn6->isEnabled());
            // The picture of the window for the documentation, when asked for.
            if (qEnvironmentVariableIsSet("MARVETTA_CAPTURA"))
                f.grab().save(qEnvironmentVariable("MARVETTA_CAPTURA") + "/grade-estoque.png");
            QTest::keyClick(&f, Qt::Key_Escape);
        });
        QCOMPARE(celulasDevolvidas(f.Quantidades()), QString("1,1=2;3,2=1.5"));
        QCOMPARE(listas("000020"), QString("4@P@M@G@\r\n|3@AZUL@PRETO@\r\n"));
    }

    // A quantity typed straight into a cell, as a person goes down the grid
    // with the arrows: the first key opens the cell's panel holding it and
    // the rest follow; Enter on a cell opens it as a double click does.
    void digitadoNaCelula_data()
    {
        QTest::addColumn<QList<int>>("teclas"); // after the arrows to the cell (2,1)
        QTest::addColumn<QString>("celula");
        QTest::addColumn<QString>("devolvidas");
        QTest::newRow("digits") << QList<int>{Qt::Key_1, Qt::Key_2, Qt::Key_Return} << "12" << "2,1=12";
        QTest::newRow("comma") << QList<int>{Qt::Key_3, Qt::Key_Comma, Qt::Key_5, Qt::Key_Return} << "3,5"
                               << "2,1=3.5";
        // A "." is the thousands separator.
        QTest::newRow("a thousand") << QList<int>{Qt::Key_1, Qt::Key_Period, Qt::Key_0, Qt::Key_0, Qt::Key_0, Qt::Key_Return}
                                    << "1.000" << "2,1=1000";
        QTest::newRow("Enter, then digits") << QList<int>{Qt::Key_Return, Qt::Key_7, Qt::Key_Return} << "7" << "2,1=7";
        // A letter is no quantity: the cell stays as it was.
        QTest::newRow("letter") << QList<int>{Qt::Key_A} << "" << "";
    }
    void digitadoNaCelula()
    {
        QFETCH(QList<int>, teclas);
        QFETCH(QString, celula);
        QFETCH(QString, devolvidas);
        QVERIFY(loja.sql("update EMPRESA set GRADECOL = '4@P@M@G@', GRADEROW = '3@AZUL@PRETO@'"));
        produto("000021", " ", "");
        TFormGradeMov f(loja.logon->Conecta);
        f.setCodigo("000021");
        naTela<TFormGradeMov>(f, [&](TFormGradeMov &f) {
            GradeEntrada *e = f.Grade();
            QTableView *g = e->ui->StringGrid1;
            g->setFocus();
            g->setCurrentIndex(g->model()->index(1, 1));
            QTest::keyClick(g, Qt::Key_Right);
            QCOMPARE(g->currentIndex(), g->model()->index(1, 2));
            for (int t : teclas) {
                QWidget *alvo = QApplication::focusWidget() ? QApplication::focusWidget() : g;
                QTest::keyClick(alvo, Qt::Key(t));
            }
            QCOMPARE(e->Celulas().Texto(2, 1), celula);
            QVERIFY(!e->ui->Panel2->isVisible());
            QTest::keyClick(&f, Qt::Key_Escape);
        });
        QCOMPARE(celulasDevolvidas(f.Quantidades()), devolvidas);
    }

    // The panels' buttons from the keyboard: Tab leaves the field for the
    // panel's "Confirma" (then "Retornar"), never for the grid behind it, and
    // Enter presses the button it stands on.
    void botoesDoPainelPeloTab_data()
    {
        QTest::addColumn<QString>("painel"); // "celula": the cell (1,1); "tamanho": a size added
        QTest::addColumn<int>("tabs");
        QTest::addColumn<QString>("botao"); // the button Enter presses
        QTest::addColumn<QString>("esperada"); // the grid afterwards
        QTest::newRow("cell, Confirma") << "celula" << 1 << "Button1" << "|P|M/AZUL|4|";
        QTest::newRow("cell, Tab twice: back to the field") << "celula" << 2 << "Edit2" << "|P|M/AZUL|4|";
        QTest::newRow("size, Confirma") << "tamanho" << 1 << "Button2" << "|P|M|XG/AZUL|||";
        QTest::newRow("size, Retornar") << "tamanho" << 2 << "Button3" << "|P|M/AZUL||";
    }
    void botoesDoPainelPeloTab()
    {
        QFETCH(QString, painel);
        QFETCH(int, tabs);
        QFETCH(QString, botao);
        QFETCH(QString, esperada);
        produto("000022", "3@P@M@", "2@AZUL@");
        TFormGradeMov f(loja.logon->Conecta);
        f.setCodigo("000022");
        naTela<TFormGradeMov>(f, [&](TFormGradeMov &f) {
            GradeEntrada *e = f.Grade();
            QApplication::setActiveWindow(&f);
            QLineEdit *campo = e->ui->Edit2;
            QWidget *aberto = e->ui->Panel2;
            if (painel == "celula") {
                QTableView *g = e->ui->StringGrid1;
                g->setFocus();
                g->setCurrentIndex(g->model()->index(1, 1));
                QTest::keyClick(g, Qt::Key_4);
            } else {
                e->ui->BitBtn4->click();
                campo = e->ui->Edit3;
                aberto = e->ui->Panel3;
                QTest::keyClicks(campo, "xg");
            }
            QVERIFY(aberto->isVisible());
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(campo));
            for (int i = 0; i < tabs; ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget *alvo = QApplication::focusWidget();
            QVERIFY(alvo);
            QCOMPARE(alvo->objectName(), botao == "Edit2" ? campo->objectName() : botao);
            QTest::keyClick(alvo, Qt::Key_Return);
            QVERIFY(!aberto->isVisible());
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(e->ui->StringGrid1));
            QCOMPARE(grade(e->Celulas()), esperada);
            e->ui->BitBtn6->click();
        });
    }

    // Titles renamed and added, "@" refused in them; "0" is a quantity.
    void titulos()
    {
        produto("000021", "3@P@M@", "2@AZUL@");
        TFormGradeMov f(loja.logon->Conecta);
        f.setCodigo("000021");
        naTela<TFormGradeMov>(f, [](TFormGradeMov &f) {
            GradeEntrada *e = f.Grade();
            duploClique(e->ui->StringGrid1, 2, 0);
            QCOMPARE(e->ui->Label5->text(), QString("Alterar Titulo"));
            QCOMPARE(e->ui->Label7->text(), QString());
            e->ui->Edit2->clear();
            QTest::keyClicks(e->ui->Edit2, "medio");
            QTest::keyClick(e->ui->Edit2, Qt::Key_Return);
            e->ui->BitBtn4->click(); // add a size
            QVERIFY(e->ui->Panel3->isVisible());
            QCOMPARE(e->ui->Label9->text(), QString("Informe Codigo do Tamanho"));
            QTest::keyClicks(e->ui->Edit3, "g@g");
            QCOMPARE(e->ui->Edit3->text(), QString("GG"));
            QTest::keyClick(e->ui->Edit3, Qt::Key_Return);
            e->ui->BitBtn5->click(); // add a colour, then give it up
            QCOMPARE(e->ui->Label9->text(), QString("Informe Codigo da Cor "));
            QTest::keyClicks(e->ui->Edit3, "rosa");
            e->ui->Button3->click();
            e->ui->BitBtn5->click();
            QTest::keyClicks(e->ui->Edit3, "preto");
            e->ui->Button2->click();
            digitaCelula(e, 3, 2, "0");
            QCOMPARE(grade(e->Celulas()), QString("|P|MEDIO|GG/AZUL|||/PRETO|||0"));
            e->ui->BitBtn6->click();
        });
        QCOMPARE(celulasDevolvidas(f.Quantidades()), QString("3,2=0"));
        QCOMPARE(listas("000021"), QString("4@P@MEDIO@GG@\r\n|3@AZUL@PRETO@\r\n"));
    }

    // The registry's window removes: the second of P, M, G goes, the
    // quantities under G now in column 2.
    void remove()
    {
        produto("000030", "4@P@M@G@", "2@AZUL@");
        TFormGradeMovCad f(loja.logon->Conecta);
        f.setCodigo("000030");
        naTela<TFormGradeMovCad>(f, [](TFormGradeMovCad &f) {
            GradeEntrada *e = f.Grade();
            QVERIFY(e->ui->GroupBox1->isVisible());
            digitaCelula(e, 3, 1, "7");
            e->ui->BitBtn2->click(); // remove a size
            QVERIFY(e->ui->Panel4->isVisible());
            QCOMPARE(e->ui->Label11->text(), QString("tamanho"));
            for (QWidget *b : {e->ui->BitBtn1, e->ui->BitBtn2, e->ui->BitBtn3, e->ui->BitBtn4, e->ui->BitBtn5,
                               e->ui->BitBtn6})
                QVERIFY(!b->isEnabled());
            QCOMPARE(e->ui->ComboBox1->count(), 3);
            QCOMPARE(e->ui->ComboBox1->currentText(), QString("P"));
            e->ui->ComboBox1->setCurrentIndex(1);
            QTest::keyClick(e->ui->ComboBox1, Qt::Key_Return);
            QVERIFY(!e->ui->Panel4->isVisible());
            QVERIFY(e->ui->BitBtn6->isEnabled());
            QCOMPARE(grade(e->Celulas()), QString("|P|G/AZUL||7"));
            // Removing a colour, given up.
            e->ui->BitBtn3->click();
            QCOMPARE(e->ui->Label11->text(), QString("cor"));
            e->ui->Button5->click();
            QCOMPARE(grade(e->Celulas()), QString("|P|G/AZUL||7"));
            f.close();
        });
        QCOMPARE(celulasDevolvidas(f.Quantidades()), QString("2,1=7"));
        QCOMPARE(listas("000030"), QString("3@P@G@\r\n|2@AZUL@\r\n"));
    }

    // "Usar como padrão" stores the shop's default grid, not the product's.
    void padrao()
    {
        produto("000040", "3@P@M@", "2@AZUL@");
        TFormGradeMov f(loja.logon->Conecta);
        f.setCodigo("000040");
        naTela<TFormGradeMov>(f, [this](TFormGradeMov &f) {
            GradeEntrada *e = f.Grade();
            e->ui->BitBtn4->click();
            QTest::keyClicks(e->ui->Edit3, "g");
            e->ui->Button2->click();
            e->ui->BitBtn1->click();
            const QVariantMap empresa = loja.linhas("select GRADECOL, GRADEROW from EMPRESA").value(0);
            QCOMPARE(empresa["GRADECOL"].toString(), QString("4@P@M@G@\r\n"));
            QCOMPARE(empresa["GRADEROW"].toString(), QString("2@AZUL@\r\n"));
            QCOMPARE(listas("000040"), QString("3@P@M@|2@AZUL@"));
            e->ui->BitBtn6->click();
        });
        QCOMPARE(listas("000040"), QString("4@P@M@G@\r\n|2@AZUL@\r\n"));
    }

    // A write the database refuses is shown; the cells typed still come back.
    void erroMostrado()
    {
        produto("000050", "2@U@", "2@U@");
        QVERIFY(loja.sql("create exception SEM_GRADE 'grades bloqueadas'"));
        QVERIFY(loja.sql("create trigger BLOQUEIA for PRODUTOS before update as begin exception SEM_GRADE; end"));
        TFormGradeMovCad f(loja.logon->Conecta);
        f.setCodigo("000050");
        naTela<TFormGradeMovCad>(f, [](TFormGradeMovCad &f) {
            digitaCelula(f.Grade(), 1, 1, "3");
            f.Grade()->ui->BitBtn6->click();
        });
        QCOMPARE(ui::shownLog().size(), 1);
        QVERIFY(ui::shownLog().at(0).text.contains("grades bloqueadas"));
        QCOMPARE(celulasDevolvidas(f.Quantidades()), QString("1,1=3"));
        QCOMPARE(listas("000050"), QString("2@U@|2@U@"));
    }

    // Other areas' screens open the window on a product and take its cells
    // back; a window closed untouched hands back none.
    void quantidadesNaGrade()
    {
        produto("000060", "3@P@M@", "2@AZUL@");
        ui::queueHandler([](QDialog *d) {
            auto *f = qobject_cast<TFormGradeMov *>(d);
            QVERIFY(f);
            QCOMPARE(f->Grade()->ui->Label1->text(), QString("000060"));
            digitaCelula(f->Grade(), 2, 1, "4");
            f->Grade()->ui->BitBtn6->click();
        });
        QCOMPARE(celulasDevolvidas(QuantidadesNaGrade(loja.logon->Conecta, "000060")), QString("2,1=4"));
        ui::queueHandler([](QDialog *d) { d->close(); });
        QCOMPARE(celulasDevolvidas(QuantidadesNaGrade(loja.logon->Conecta, "000060")), QString());
    }
};

MARVETTA_REGISTER_TEST(TestGrade)

#include "tst_grade.moc"
