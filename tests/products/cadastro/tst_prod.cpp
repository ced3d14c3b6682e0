// The product registry typed into its screen on a real database, and the
// initial stock dialog.
#include "core/nucleo/Login.h"
#include "core/nucleo/Produto.h"
#include "core/nucleo/Sessao.h"
#include "platform/db/Connection.h"
#include "platform/regional/Regional.h"
#include "platform/ui/Arquivos.h"
#include "products/cadastro/CadastroProduto.h"
#include "products/cadastro/ImagemProduto.h"
#include "products/cadastro/ListaProdutos.h"
#include "products/cadastro/UnitEstIni.h"
#include "products/cadastro/UnitProd.h"
#include "products/grade/GradeEntrada.h"
#include "products/grade/UnitGradeMovCad.h"
#include "tests/products/apoio/LojaProdutos.h"
#include "ui_GradeEntrada.h"
#include "ui_UnitEstIni.h"
#include "ui_UnitProd.h"

#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QImageReader>
#include <QTableView>

#include <atomic>
#include <thread>

namespace {

// The product on screen, "CODE NAME" ("" for none).
QString naTelaAgora(TFormProd *f)
{
    db::Query &p = f->Produto();
    if (!p.Active() || (p.IsEmpty() && p.State() != db::DataSetState::Insert))
        return QString();
    return (p.FieldByName("CODIGO").AsString() + " " + p.FieldByName("NOME").AsString()).trimmed();
}

// Offscreen, a window is not made active again when a message box over it
// closes, as the window manager does: the keyboard's tests do it.
void ativa(QWidget *campo)
{
    if (QApplication::activeWindow() != campo->window())
        QApplication::setActiveWindow(campo->window());
}

void digita(QLineEdit *campo, const QString &texto)
{
    ativa(campo);
    campo->setFocus();
    campo->selectAll();
    QTest::keyClick(campo, Qt::Key_Delete);
    QTest::keyClicks(campo, texto);
}

// Leaves a field as the keyboard does.
void sai(QWidget *campo)
{
    ativa(campo);
    QTest::keyClick(campo, Qt::Key_Tab);
}

void escolhe(QComboBox *combo, const QString &inicio)
{
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i).startsWith(inicio)) {
            combo->setCurrentIndex(i);
            emit combo->activated(i);
            return;
        }
    QFAIL(qPrintable("no item " + inicio));
}

QString textos(const QVector<ui::Shown> &log)
{
    QStringList t;
    for (const ui::Shown &s : log)
        t << s.text;
    return t.join(" | ");
}

} // namespace

class TestProd : public QObject {
    Q_OBJECT
    LojaProdutos loja;

    using Passo = std::function<void(TFormProd *)>;
    // Opens the registry from the routing table (on `codigo` when given) and
    // runs the steps on it, then leaves with "Sair".
    void naTela(const Passo &passos, const QString &codigo = QString())
    {
        ui::queueHandler([&](QDialog *d) {
            auto *f = qobject_cast<TFormProd *>(d);
            QVERIFY(f);
            passos(f);
            f->ui->BitBtn6->click();
        });
        QVERIFY(AbreTela("TFormProd", codigo));
    }
    void produto(const QString &codigo, const QString &nome, double valor = 10, const QString &extra = QString())
    {
        QVERIFY(loja.sql(QString("insert into PRODUTOS (CODIGO, NOME, VALOR, CUSTO, UNIDADE%1) values ('%2', '%3', %4, 5, 'UN'%5)")
                             .arg(extra.isEmpty() ? "" : ", " + extra.section('=', 0, 0))
                             .arg(codigo, nome)
                             .arg(valor)
                             .arg(extra.isEmpty() ? "" : ", " + extra.section('=', 1))));
    }
    int linhasEstoque(const QString &codigo)
    {
        return loja.valor("select count(*) from ESTFIC where CODIGO = '" + codigo + "'").toInt();
    }
    // Answers the initial stock dialog with a quantity.
    static void respondeEstoqueInicial(const QString &quantidade)
    {
        ui::queueHandler([quantidade](QDialog *d) {
            auto *e = qobject_cast<TFormEstIni *>(d);
            QVERIFY(e);
            digita(e->ui->Edit1, quantidade);
            QTest::keyClick(e->ui->Edit1, Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(e->ui->BitBtn1));
            QTest::keyClick(e->ui->BitBtn1, Qt::Key_Return);
        });
    }

private slots:
    void initTestCase() { QCOMPARE(loja.modelo(lojateste::Dados::Vazia), QString()); }
    void init()
    {
        loja.abre();
        regional::Clock::setFixed(QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
    }
    void cleanup()
    {
        regional::Clock::reset();
        loja.fecha();
    }

    // "Adicionar", 15, Sim gives 000015; the save asks the initial stock
    // once: 12,5 is one "Estoque Inicial" entry outside any cell, session or
    // terminal; a second save asks nothing.
    void novoProduto()
    {
        produto("000001", "ARROZ");
        naTela([this](TFormProd *f) {
            QCOMPARE(f->windowTitle(), QString("Cadastro de Produtos"));
            QCOMPARE(naTelaAgora(f), QString("000001 ARROZ"));
            QVERIFY(!f->ui->DBEdit4->isEnabled());
            f->ui->BitBtn2->click(); // Adicionar
            QVERIFY(f->ui->DBEdit4->isEnabled());
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f->ui->Edit1));
            QTest::keyClicks(f->ui->Edit1, "15");
            ui::queueClick("BitBtn1"); // Sim
            QTest::keyClick(f->ui->Edit1, Qt::Key_Return);
            QCOMPARE(textos(ui::shownLog()), QString("Produto nao Localizado, Cadastra?"));
            QCOMPARE(f->ui->Edit1->text(), QString("000015"));
            digita(f->ui->DBEdit4, "feijao preto");
            escolhe(f->ui->DBComboBox2, "KG");
            digita(f->ui->DBEdit17, "4,5");
            digita(f->ui->DBEdit18, "7,9");
            QCOMPARE(f->ui->Edit3->text(), QString("75,56%"));
            respondeEstoqueInicial("12,5");
            f->ui->BitBtn7->click();
            QCOMPARE(ui::pendingHandlers(), 0);
            QCOMPARE(naTelaAgora(f), QString("000015 FEIJAO PRETO"));
            QCOMPARE(f->Lista().Quantidade(), 2);
            QCOMPARE(f->ui->Label26->text(), QString("Total Itens : 00002"));
            // Saved again: nothing more is asked.
            f->ui->BitBtn7->click();
        });
        const QVariantMap p = loja.linhas("select * from PRODUTOS where CODIGO = '000015'").value(0);
        QCOMPARE(p["NOME"].toString(), QString("FEIJAO PRETO"));
        QCOMPARE(p["UNIDADE"].toString(), QString("KG"));
        QCOMPARE(p["CUSTO"].toDouble(), 4.5);
        QCOMPARE(p["VALOR"].toDouble(), 7.9);
        QVERIFY(p["ID"].toInt() > 0);
        const QList<QVariantMap> l = loja.linhas("select * from ESTFIC where CODIGO = '000015'");
        QCOMPARE(l.size(), 1);
        QCOMPARE(l[0]["HISTORICO"].toString(), QString("Estoque Inicial"));
        QCOMPARE(l[0]["ENTRADA"].toDouble(), 12.5);
        QCOMPARE(l[0]["DATA"].toDate(), QDate(2026, 3, 10));
        // At the product's cost: the first entry's average starts from it.
        QCOMPARE(l[0]["CUSTO"].toDouble(), 4.5);
        for (const char *c : {"GCOL", "GROW", "CAIXA", "TERMINAL", "SAIDA", "NFISCAL"})
            QVERIFY2(l[0][c].isNull(), c);
    }

    // A grid product's initial stock per cell: a ledger entry for each cell
    // typed, written together, and the grid's lists stored on the product.
    void novoProdutoGrade()
    {
        QVERIFY(loja.sql("update EMPRESA set GRADECOL = '4@P@M@G@', GRADEROW = '3@AZUL@PRETO@'"));
        naTela([](TFormProd *f) {
            f->ui->BitBtn2->click();
            QTest::keyClicks(f->ui->Edit1, "20");
            ui::queueClick("BitBtn1");
            sai(f->ui->Edit1);
            digita(f->ui->DBEdit4, "camiseta");
            escolhe(f->ui->DBComboBox1, "S");
            digita(f->ui->DBEdit17, "40");
            digita(f->ui->DBEdit18, "30");
            ui::queueHandler([](QDialog *d) {
                auto *g = qobject_cast<TFormGradeMovCad *>(d);
                QVERIFY(g);
                QCOMPARE(g->Grade()->ui->Label1->text(), QString("000020"));
                CelulasGrade &c = g->Grade()->Celulas();
                c.setTexto(1, 1, "2");
                c.setTexto(3, 2, "1,5");
                g->Grade()->ui->BitBtn6->click();
            });
            f->ui->BitBtn7->click();
            QCOMPARE(ui::pendingHandlers(), 0);
        });
        const QList<QVariantMap> l = loja.linhas("select GCOL, GROW, ENTRADA, CUSTO, HISTORICO from ESTFIC where CODIGO = '000020' order by ID");
        QCOMPARE(l.size(), 2);
        // Each cell at the product's cost, as the plain initial stock.
        QCOMPARE(QList<double>({l[0]["GCOL"].toDouble(), l[0]["GROW"].toDouble(), l[0]["ENTRADA"].toDouble(),
                                l[0]["CUSTO"].toDouble()}),
                 QList<double>({1, 1, 2, 40}));
        QCOMPARE(QList<double>({l[1]["GCOL"].toDouble(), l[1]["GROW"].toDouble(), l[1]["ENTRADA"].toDouble(),
                                l[1]["CUSTO"].toDouble()}),
                 QList<double>({3, 2, 1.5, 40}));
        QCOMPARE(l[1]["HISTORICO"].toString(), QString("Estoque Inicial"));
        const QVariantMap p = loja.linhas("select GRADE, GRADECOL, GRADEROW from PRODUTOS where CODIGO = '000020'").value(0);
        QCOMPARE(p["GRADE"].toString(), QString("S"));
        QCOMPARE(p["GRADECOL"].toString(), QString("4@P@M@G@\r\n"));
        QCOMPARE(p["GRADEROW"].toString(), QString("3@AZUL@PRETO@\r\n"));
    }

    // A grid product's cells go in all together or not at all.
    void gradeTudoOuNada()
    {
        produto("000021", "SAIA", 20, "GRADE='S'");
        QVERIFY(loja.sql("create exception SEM_CELULA 'celula recusada'"));
        QVERIFY(loja.sql("create trigger RECUSA for ESTFIC before insert as begin if (new.GCOL = 2) then exception SEM_CELULA; end"));
        naTela([](TFormProd *f) {
            ui::queueHandler([](QDialog *d) {
                auto *g = qobject_cast<TFormGradeMovCad *>(d);
                QVERIFY(g);
                g->Grade()->Celulas().AdicionaTamanho("P");
                g->Grade()->Celulas().AdicionaTamanho("M");
                g->Grade()->Celulas().AdicionaCor("AZUL");
                g->Grade()->Celulas().setTexto(1, 1, "4");
                g->Grade()->Celulas().setTexto(2, 1, "5");
                g->close();
            });
            f->ui->BitBtn7->click();
        });
        QCOMPARE(linhasEstoque("000021"), 0);
        QVERIFY(textos(ui::shownLog()).contains("celula recusada"));
    }

    // "Num Auto": one above the greatest code, shown in the code box;
    // with ABC the greatest, the message and the first product.
    void numAuto_data()
    {
        QTest::addColumn<QStringList>("codigos");
        QTest::addColumn<QString>("novo"); // empty: refused
        QTest::newRow("numbers") << QStringList{"000009", "10"} << "000011";
        QTest::newRow("ABC") << QStringList{"000010", "ABC"} << "";
    }
    void numAuto()
    {
        QFETCH(QStringList, codigos);
        QFETCH(QString, novo);
        for (const QString &c : codigos)
            produto(c, "P " + c);
        naTela([&](TFormProd *f) {
            f->ui->NavUltimo->click();
            f->ui->BitBtn1->click();
            if (novo.isEmpty()) {
                QCOMPARE(textos(ui::shownLog()), kMsgCodigoManual);
                QCOMPARE(naTelaAgora(f), "000010 P 000010");
                return;
            }
            QCOMPARE(f->ui->Edit1->text(), novo);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f->ui->Edit1));
            // Leaving the box with the new code asks nothing.
            sai(f->ui->Edit1);
            digita(f->ui->DBEdit4, "novo");
            digita(f->ui->DBEdit18, "1");
            respondeEstoqueInicial("0");
            QTest::keyClick(f->ui->DBEdit20, Qt::Key_Return); // Enter in price C saves
            QVERIFY(ui::shownLog().isEmpty());
        });
        if (!novo.isEmpty()) {
            QCOMPARE(loja.valor("select NOME from PRODUTOS where CODIGO = '" + novo + "'").toString(), QString("NOVO"));
            QCOMPARE(linhasEstoque(novo), 1);
        }
    }

    // The three prices are stored to the cent, halves away from zero, as the
    // counter charges them, and the list shows what was stored; the cost
    // keeps its three places. A new product and one edited.
    void precosAoCentavo_data()
    {
        QTest::addColumn<bool>("novo");
        QTest::newRow("new product") << true;
        QTest::newRow("edited product") << false;
    }
    void precosAoCentavo()
    {
        QFETCH(bool, novo);
        produto("000001", "ARROZ");
        naTela([&](TFormProd *f) {
            if (novo) {
                f->ui->BitBtn2->click(); // Adicionar
                QTest::keyClicks(f->ui->Edit1, "15");
                ui::queueClick("BitBtn1"); // Sim
                QTest::keyClick(f->ui->Edit1, Qt::Key_Return);
                digita(f->ui->DBEdit4, "cafe torrado");
                respondeEstoqueInicial("1");
            } else {
                f->ui->BitBtn4->click(); // Editar
            }
            digita(f->ui->DBEdit17, "4,123");
            digita(f->ui->DBEdit18, "6,08");
            digita(f->ui->DBEdit19, "2,35");
            digita(f->ui->DBEdit20, "1");
            f->ui->BitBtn7->click();
            QCOMPARE(ui::pendingHandlers(), 0);
            const int i = f->Lista().Posicao(novo ? "000015" : "000001");
            QVERIFY(i >= 0);
            QCOMPARE(f->Lista().At(i).valor, 6.08);
        });
        const QVariantMap p =
            loja.linhas(QString("select CUSTO, VALOR, VALOR1, VALOR2 from PRODUTOS where CODIGO = '%1'").arg(novo ? "000015" : "000001"))
                .value(0);
        QCOMPARE(QList<double>({p["CUSTO"].toDouble(), p["VALOR"].toDouble(), p["VALOR1"].toDouble(), p["VALOR2"].toDouble()}),
                 QList<double>({4.123, 6.08, 2.35, 1}));
    }

    // A save the database refuses is shown, keeps what was typed, and asks
    // no initial stock.
    void gravacaoRecusada()
    {
        QVERIFY(loja.sql("create exception SEM_PRODUTO 'cadastro bloqueado'"));
        QVERIFY(loja.sql("create trigger BLOQUEIA for PRODUTOS before insert as begin exception SEM_PRODUTO; end"));
        naTela([this](TFormProd *f) {
            f->ui->BitBtn2->click();
            QTest::keyClicks(f->ui->Edit1, "40");
            ui::queueClick("BitBtn1");
            sai(f->ui->Edit1);
            digita(f->ui->DBEdit4, "vinagre");
            digita(f->ui->DBEdit18, "3,5");
            f->ui->BitBtn7->click(); // a dialog of initial stock would be answered and write a row
            QVERIFY(ui::shownLog().last().text.contains("cadastro bloqueado"));
            QCOMPARE(f->ui->DBEdit4->text(), QString("VINAGRE"));
            QCOMPARE(f->Produto().State(), db::DataSetState::Insert);
            QVERIFY(f->ui->BitBtn7->isEnabled());
            QCOMPARE(f->Lista().Quantidade(), 0);
        });
        QCOMPARE(loja.valor("select count(*) from PRODUTOS").toInt(), 0);
        QCOMPARE(linhasEstoque("000040"), 0);
    }

    // A saved product keeps its code: changing it is refused, by the save
    // and by moving off it; a code typed of another product moves there.
    void codigoMudado()
    {
        produto("000001", "ARROZ");
        produto("000002", "FEIJAO");
        QVERIFY(loja.sql("insert into ESTFIC (ID, CODIGO, ENTRADA) values (0, '000001', 5)"));
        naTela([this](TFormProd *f) {
            f->ui->BitBtn4->click(); // Nao Editar
            QCOMPARE(f->ui->BitBtn4->text(), QString("Nao Editar"));
            for (const bool pelaLista : {false, true}) {
                digita(f->ui->Edit1, "77");
                ui::queueClick("BitBtn1"); // Sim
                sai(f->ui->Edit1);
                QCOMPARE(naTelaAgora(f), QString("000077 ARROZ"));
                if (pelaLista)
                    f->ui->NavProximo->click();
                else
                    f->ui->BitBtn7->click();
                QCOMPARE(ui::shownLog().last().text, kMsgCodigoEmUso);
                QCOMPARE(naTelaAgora(f), QString("000001 ARROZ"));
            }
            // The code of another product moves to it.
            digita(f->ui->Edit1, "2");
            sai(f->ui->Edit1);
            QCOMPARE(naTelaAgora(f), QString("000002 FEIJAO"));
            QCOMPARE(f->ui->DBGrid1->currentIndex().row(), 1);
        });
        QCOMPARE(loja.valor("select list(CODIGO) from (select CODIGO from PRODUTOS order by CODIGO)").toString(),
                 QString("000001,000002"));
        QCOMPARE(linhasEstoque("000001"), 1);
    }

    // Moving off a product with changes saves them with the save's checks.
    void mudancasAoSair()
    {
        produto("000001", "ARROZ");
        produto("000002", "FEIJAO");
        for (const char *c : {"000001", "000002"})
            QVERIFY(loja.sql(QString("insert into ESTFIC (ID, CODIGO, ENTRADA) values (0, '%1', 5)").arg(c)));
        naTela([](TFormProd *f) {
            f->ui->BitBtn4->click();
            digita(f->ui->DBEdit4, "");
            f->ui->NavProximo->click();
            QCOMPARE(ui::shownLog().last().text, QString("Obrigatório informar o Nomedo produto"));
            QCOMPARE(naTelaAgora(f), QString("000001"));
            QCOMPARE(f->ui->DBGrid1->currentIndex().row(), 0);
            digita(f->ui->DBEdit4, "arroz tipo 1");
            f->ui->NavProximo->click();
            QCOMPARE(naTelaAgora(f), QString("000002 FEIJAO"));
            QCOMPARE(f->Lista().At(0).nome, QString("ARROZ TIPO 1"));
            // Nothing changed: nothing is written.
            f->ui->NavPrimeiro->click();
            QCOMPARE(naTelaAgora(f), QString("000001 ARROZ TIPO 1"));
        });
        QCOMPARE(loja.valor("select NOME from PRODUTOS where CODIGO = '000001'").toString(), QString("ARROZ TIPO 1"));
    }

    // The save's checks, in order, each with its field; letters never get
    // into a price.
    void camposObrigatorios()
    {
        naTela([](TFormProd *f) {
            f->ui->BitBtn2->click();
            f->ui->BitBtn7->click();
            QCOMPARE(ui::shownLog().last().text, QString("Obrigatório informar um Codigo"));
            QTest::keyClicks(f->ui->Edit1, "ABC12");
            ui::queueClick("BitBtn1");
            sai(f->ui->Edit1);
            f->ui->BitBtn7->click();
            QCOMPARE(ui::shownLog().last().text, QString("Obrigatório informar o Nomedo produto"));
            QCOMPARE(f->focusWidget(), static_cast<QWidget *>(f->ui->DBEdit4));
            QTest::keyClicks(f->ui->DBEdit4, "sabao");
            digita(f->ui->DBEdit18, "abc");
            QCOMPARE(f->ui->DBEdit18->text(), QString());
            f->ui->BitBtn7->click();
            QCOMPARE(ui::shownLog().last().text, QString("Obrigatório informar o Valor do produto"));
            QCOMPARE(f->focusWidget(), static_cast<QWidget *>(f->ui->DBEdit18));
            digita(f->ui->DBEdit18, "0");
            digita(f->ui->DBEdit17, "-");
            f->ui->BitBtn7->click();
            QCOMPARE(ui::shownLog().last().text, QString("Custo: '-' não é um valor de ponto flutuante válido"));
            QCOMPARE(f->focusWidget(), static_cast<QWidget *>(f->ui->DBEdit17));
            digita(f->ui->DBEdit17, "");
            digita(f->ui->DBEdit14, "3112");
            f->ui->BitBtn7->click();
            QVERIFY(ui::shownLog().last().text.contains("31/12/"));
            digita(f->ui->DBEdit14, "311227");
            // Letters are no initial stock: said, and the dialog waits for
            // a number (0 here).
            ui::queueHandler([](QDialog *d) {
                auto *e = qobject_cast<TFormEstIni *>(d);
                QVERIFY(e);
                digita(e->ui->Edit1, "abc");
                ui::queueClick("BitBtn1");
                e->ui->BitBtn1->click();
                QCOMPARE(ui::shownLog().last().text, QString("Estoque: 'abc' não é um valor de ponto flutuante válido"));
                QVERIFY(e->isVisible());
                digita(e->ui->Edit1, "0");
                e->ui->BitBtn1->click();
            });
            f->ui->BitBtn7->click();
        });
        const QVariantMap p = loja.linhas("select * from PRODUTOS").value(0);
        QCOMPARE(p["CODIGO"].toString(), QString("ABC12"));
        QCOMPARE(p["NOME"].toString(), QString("SABAO"));
        QCOMPARE(p["VALOR"].toDouble(), 0.0); // zero: asked at the sale
        QCOMPARE(p["VALIDADE"].toDate(), QDate(2027, 12, 31));
        QVERIFY(p["CUSTO"].isNull());
        QCOMPARE(loja.valor("select ENTRADA from ESTFIC where CODIGO = 'ABC12'").toDouble(), 0.0);
    }

    // What no number field may take: said with the field's caption, nothing
    // written, the text left as typed and the cursor on it; moving to another
    // product does not write it either.
    void entradaInvalida_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("digitado"); // typed key by key; "cola:" pasted
        QTest::addColumn<QString>("mostrado");
        QTest::addColumn<QString>("mensagem");
        const QString nn = "%1: '%2' não é um valor de ponto flutuante válido";
        QTest::newRow("price 1.5") << "DBEdit18" << "1.5" << "1.5" << nn.arg("Varejo", "1.5");
        QTest::newRow("price 12.34,5") << "DBEdit18" << "12.34,5" << "12.34,5" << nn.arg("Varejo", "12.34,5");
        QTest::newRow("price 6,075") << "DBEdit18" << "6,075" << "6,075"
                                     << "Varejo: '6,075' passa das casas decimais aceitas (2)";
        QTest::newRow("cost 4,1234") << "DBEdit17" << "4,1234" << "4,1234"
                                     << "Custo: '4,1234' passa das casas decimais aceitas (3)";
        QTest::newRow("price -") << "DBEdit18" << "-" << "-" << nn.arg("Varejo", "-");
        QTest::newRow("price 5-") << "DBEdit18" << "5-" << "5-" << nn.arg("Varejo", "5-");
        QTest::newRow("cost -5") << "DBEdit17" << "-5" << "-5" << "Custo: '-5' não pode ser negativo";
        QTest::newRow("price B too large") << "DBEdit19" << "10000000" << "10000000"
                                           << "Atacado: '10000000' passa do maior valor aceito (9.999.999,99)";
        QTest::newRow("minimum too large") << "DBEdit6" << "1000000" << "1000000"
                                           << "Minimo no Estoque: '1000000' passa do maior valor aceito (999.999)";
        QTest::newRow("price C, 40,000 digits pasted")
            << "DBEdit20" << "cola:" + QString(40000, '9') << QString(40000, '9')
            << nn.arg("Promocao", QString(20, '9') + "...");
        QTest::newRow("minimum 1,5,0") << "DBEdit6" << "1,5,0" << "1,5,0" << nn.arg("Minimo no Estoque", "1,5,0");
        QTest::newRow("commission -1") << "DBEdit15" << "-1" << "-1" << "Comissão %: '-1' não pode ser negativo";
        QTest::newRow("expiry 31/02/27") << "DBEdit14" << "310227" << "31/02/27"
                                         << "Validade Produto: '31/02/27' não é uma data válida";
    }
    void entradaInvalida()
    {
        QFETCH(QString, campo);
        QFETCH(QString, digitado);
        QFETCH(QString, mostrado);
        QFETCH(QString, mensagem);
        produto("000001", "ARROZ", 27.9);
        produto("000002", "FEIJAO", 8);
        for (const char *c : {"000001", "000002"})
            QVERIFY(loja.sql(QString("insert into ESTFIC (ID, CODIGO, ENTRADA) values (0, '%1', 5)").arg(c)));
        const QVariantMap antes = loja.linhas("select * from PRODUTOS where CODIGO = '000001'").value(0);
        naTela([&](TFormProd *f) {
            f->ui->BitBtn4->click(); // Editar
            auto *e = f->findChild<QLineEdit *>(campo);
            QVERIFY(e);
            if (digitado.startsWith("cola:")) {
                QApplication::clipboard()->setText(digitado.mid(5));
                digita(e, "");
                QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
            } else {
                digita(e, digitado);
            }
            // (a line edit holds 32767 characters at most)
            mostrado = mostrado.left(e->maxLength());
            QCOMPARE(e->text(), mostrado);
            f->ui->BitBtn7->click();
            QCOMPARE(textos(ui::shownLog()), mensagem);
            QCOMPARE(e->text(), mostrado);
            QCOMPARE(f->focusWidget(), static_cast<QWidget *>(e));
            QVERIFY(f->Modificado());
            // Nor does moving to the next product write it: the screen stays.
            f->ui->NavProximo->click();
            QCOMPARE(naTelaAgora(f), QString("000001 ARROZ"));
            QCOMPARE(e->text(), mostrado);
        });
        QCOMPARE(loja.linhas("select * from PRODUTOS where CODIGO = '000001'").value(0), antes);
    }

    // "Confirmar e Salvar" takes no focus: pressed while the code box of a
    // new product has it, the code is not taken yet; it is when the focus
    // then leaves the box.
    void salvarComFocoNoCodigo()
    {
        naTela([](TFormProd *f) {
            f->ui->BitBtn2->click();
            QTest::keyClicks(f->ui->Edit1, "15");
            QTest::mouseClick(f->ui->BitBtn7, Qt::LeftButton);
            QCOMPARE(textos(ui::shownLog()), QString("Obrigatório informar um Codigo"));
            QCOMPARE(f->focusWidget(), static_cast<QWidget *>(f->ui->Edit1));
            QCOMPARE(f->Produto().FieldByName("CODIGO").AsString(), QString());
            ui::queueClick("BitBtn1");
            sai(f->ui->Edit1);
            QCOMPARE(f->Produto().FieldByName("CODIGO").AsString(), QString("000015"));
            // No tool-bar button takes the focus.
            for (QPushButton *b : f->findChildren<QPushButton *>())
                QCOMPARE(b->focusPolicy(), Qt::NoFocus);
        });
    }

    // A code not found, "Não": back to the first product, the box emptied.
    void naoCadastra()
    {
        produto("000003", "OLEO");
        naTela([](TFormProd *f) {
            f->ui->BitBtn2->click();
            QTest::keyClicks(f->ui->Edit1, "999");
            ui::queueClick("BitBtn2"); // Não
            sai(f->ui->Edit1);
            QCOMPARE(naTelaAgora(f), QString("000003 OLEO"));
            QCOMPARE(f->ui->Edit1->text(), QString());
            QCOMPARE(f->focusWidget(), static_cast<QWidget *>(f->ui->Edit1));
        });
        QCOMPARE(loja.valor("select count(*) from PRODUTOS").toInt(), 1);
    }

    // A product with sales rows stays, and the box says why; one without
    // goes, unless the database refuses: then its text is shown. Either
    // way a refusal keeps the product on the screen and in the list.
    void exclui_data()
    {
        QTest::addColumn<bool>("vendido");
        QTest::addColumn<bool>("falha");
        QTest::newRow("with sales rows") << true << false;
        QTest::newRow("never moved") << false << false;
        QTest::newRow("refused by the database") << false << true;
    }
    void exclui()
    {
        QFETCH(bool, vendido);
        QFETCH(bool, falha);
        produto("000001", "ARROZ");
        produto("000005", "CAFE");
        if (vendido)
            for (const char *m : {"10, null, null", "null, 2, 15", "null, 1, 16"})
                QVERIFY(loja.sql(
                    QString("insert into ESTFIC (ID, CODIGO, ENTRADA, SAIDA, NFISCAL) values (0, '000005', %1)").arg(m)));
        if (falha) {
            QVERIFY(loja.sql("create exception NAO_APAGA 'produto protegido'"));
            QVERIFY(loja.sql("create trigger PROTEGE for PRODUTOS before delete as begin exception NAO_APAGA; end"));
        }
        const bool fica = vendido || falha;
        naTela([fica](TFormProd *f) {
            f->ui->NavUltimo->click();
            QCOMPARE(naTelaAgora(f), QString("000005 CAFE"));
            ui::queueClick("BitBtn2"); // Não
            f->ui->BitBtn3->click();
            QCOMPARE(f->Lista().Quantidade(), 2);
            ui::queueClick("BitBtn1"); // Sim
            f->ui->BitBtn3->click();
            QCOMPARE(f->Lista().Quantidade(), fica ? 2 : 1);
            QCOMPARE(naTelaAgora(f), fica ? QString("000005 CAFE") : QString("000001 ARROZ"));
            QCOMPARE(f->ui->Label26->text(), fica ? QString("Total Itens : 00002") : QString("Total Itens : 00001"));
            // A product not saved yet is not deleted.
            f->ui->BitBtn2->click();
            f->ui->BitBtn3->click();
        });
        QCOMPARE(ui::shownLog().at(0).text, QString("Deseja Excluir Este Registro ?"));
        QCOMPARE(ui::shownLog().size(), fica ? 3 : 2);
        if (vendido)
            QCOMPARE(ui::shownLog().at(2).text, kMsgProdutoComMovimento);
        if (falha)
            QVERIFY(ui::shownLog().at(2).text.contains("produto protegido"));
        QCOMPARE(linhasEstoque("000005"), vendido ? 3 : 0);
        QCOMPARE(loja.valor("select count(*) from PRODUTOS where CODIGO = '000005'").toInt(), fica ? 1 : 0);
    }

    // Pictures: scaled as they always were, named after the code ("/" and
    // "\" replaced), and the old one kept when the new file is no JPEG.
    void imagem_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QSize>("original");
        QTest::addColumn<QSize>("gravada");
        QTest::newRow("wide") << "000001" << QSize(1000, 800) << QSize(177, 133);
        QTest::newRow("tall") << "000001" << QSize(400, 1000) << QSize(80, 221);
        QTest::newRow("narrow and short: kept") << "000001" << QSize(60, 200) << QSize(60, 200);
        QTest::newRow("narrow and tall") << "000001" << QSize(60, 1000) << QSize(12, 221);
        QTest::newRow("slash in the code") << "AB/C\\1" << QSize(354, 200) << QSize(177, 100);
    }
    void imagem()
    {
        QFETCH(QString, codigo);
        QFETCH(QSize, original);
        QFETCH(QSize, gravada);
        produto(codigo, "ARROZ");
        const QString origem = loja.root->path() + "/foto.jpg";
        QImage figura(original, QImage::Format_RGB32);
        figura.fill(Qt::darkGreen);
        QVERIFY(figura.save(origem, "JPEG"));
        QImage(QSize(10, 10), QImage::Format_RGB32).save(loja.root->path() + "/nao-jpeg.jpg", "PNG");
        naTela([&](TFormProd *f) {
            f->ui->BitBtn4->click();
            ui::queueArquivo(origem);
            f->ui->BitBtn8->click();
            QCOMPARE(ui::ultimaPastaOferecida(), PastaImagensProdutos());
            QVERIFY(f->ui->Image1->pixmap().size() == gravada);
            ui::queueArquivo(loja.root->path() + "/nao-jpeg.jpg");
            f->ui->BitBtn8->click();
            QCOMPARE(ui::shownLog().size(), 1);
            QVERIFY(ui::shownLog().at(0).text.contains("JPEG"));
        });
        const QString arquivo = ArquivoImagemProduto(codigo);
        QVERIFY2(!QFileInfo(arquivo).fileName().contains('/') && !QFileInfo(arquivo).fileName().contains('\\'),
                 qPrintable(arquivo));
        QImageReader leitor(arquivo);
        QCOMPARE(leitor.format(), QByteArray("jpeg"));
        QCOMPARE(leitor.size(), gravada);
    }

    // The quick search goes to the product chosen, not to the first of its
    // name; the panel is there only while in use.
    void buscaRapida()
    {
        produto("000001", "ARROZ");
        produto("000002", "ARROZ", 12, "CODBARRA='7891000000022'");
        produto("000003", "FEIJAO");
        naTela([](TFormProd *f) {
            QTest::keyClick(f->ui->DBGrid1, Qt::Key_F2);
            QVERIFY(f->ui->Panel2->isVisible());
            QCOMPARE(f->ui->Label29->text(), QString("Nome Pesquisa"));
            QCOMPARE(f->ui->DBGrid2->rowCount(), 0);
            QTest::keyClicks(f->ui->Edit2, "arr");
            QCOMPARE(f->ui->DBGrid2->rowCount(), 2);
            QTest::keyClick(f->ui->Edit2, Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f->ui->DBGrid2));
            f->ui->DBGrid2->setCurrentCell(1, 0);
            QTest::keyClick(f->ui->DBGrid2, Qt::Key_A);
            QVERIFY(!f->ui->Panel2->isVisible());
            QCOMPARE(f->ui->Edit1->text(), QString("000002"));
            QCOMPARE(f->ui->DBGrid1->currentIndex().row(), 1);
            // By barcode, chosen with a double click.
            QTest::keyClick(f->ui->DBGrid1, Qt::Key_F4);
            QCOMPARE(f->ui->Label29->text(), QString("C.Barra Pesquisa"));
            QTest::keyClicks(f->ui->Edit2, "0000022");
            QCOMPARE(f->ui->DBGrid2->rowCount(), 1);
            emit f->ui->DBGrid2->cellDoubleClicked(0, 0);
            QCOMPARE(f->ui->Edit1->text(), QString("000002"));
            // The panel goes when the focus does.
            QTest::keyClick(f->ui->DBGrid1, Qt::Key_F3);
            QCOMPARE(f->ui->Label29->text(), QString("Codigo Pesquisa"));
            QTest::keyClicks(f->ui->Edit2, "3");
            QCOMPARE(f->ui->DBGrid2->rowCount(), 1);
            f->ui->DBGrid1->setFocus();
            QVERIFY(!f->ui->Panel2->isVisible());
        });
    }

    // The stock panel, and the grid screen for a grid product.
    void verEstoque()
    {
        produto("000001", "ARROZ");
        produto("000002", "CAMISA", 10, "GRADE='S'");
        for (const char *m : {"'000001', 10, null", "'000001', null, 2.5", "'000002', 3, null"})
            QVERIFY(loja.sql(QString("insert into ESTFIC (ID, CODIGO, ENTRADA, SAIDA) values (0, %1)").arg(m)));
        naTela([](TFormProd *f) {
            f->ui->BitBtn5->click();
            QVERIFY(f->ui->Panel3->isVisible());
            QCOMPARE(f->ui->Label32->text(), QString("000001"));
            QCOMPARE(f->ui->Label36->text(), QString("         7,5"));
            f->ui->BitBtn9->click();
            QVERIFY(!f->ui->Panel3->isVisible());
            f->ui->NavProximo->click();
            bool vista = false;
            ui::queueHandler([&vista](QDialog *d) { vista = d->metaObject()->className() == QByteArray("TFormGradeCad"); });
            f->ui->BitBtn5->click();
            QVERIFY(vista);
        });
    }

    // The list holds every product in the shop's order: name order when
    // CANHOTO is "1", kept so on showing.
    void ordemDaLista()
    {
        produto("000002", "ARROZ");
        produto("000001", "FEIJAO");
        QVERIFY(loja.sql("update EMPRESA set CANHOTO = '1'"));
        naTela([](TFormProd *f) {
            QCOMPARE(f->Lista().At(0).codigo, QString("000002"));
            QCOMPARE(f->ui->DBGrid1->model()->columnCount(), 5);
            QCOMPARE(f->ui->DBGrid1->model()->data(f->ui->DBGrid1->model()->index(0, 4)).toString(), QString("10,00"));
            QCOMPARE(f->ui->DBGrid1->model()->headerData(2, Qt::Horizontal).toString(), QString("UNIDADE"));
        });
        QCOMPARE(loja.valor("select CANHOTO from EMPRESA").toString(), QString("1"));
        // Opened on a product given to it.
        naTela([](TFormProd *f) { QCOMPARE(naTelaAgora(f), QString("000001 FEIJAO")); }, "000001");
    }

    // Closing the registry removes the rows without a name or a code.
    void limpaAoFechar()
    {
        QVERIFY(loja.sql("insert into PRODUTOS (ID, CODIGO, NOME) values (1000, '000001', '')"));
        produto("000002", "ARROZ");
        naTela([](TFormProd *) {});
        QCOMPARE(loja.valor("select list(CODIGO) from PRODUTOS").toString(), QString("000002"));
    }

    // Every way of closing the initial stock dialog writes its entry.
    void estoqueInicial_data()
    {
        QTest::addColumn<QString>("modo");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<double>("entrada");
        QTest::newRow("button") << "botao" << "12,5" << 12.5;
        QTest::newRow("close box") << "fecha" << "3" << 3.0;
        QTest::newRow("Esc, nothing typed") << "esc" << "" << 0.0;
    }
    void estoqueInicial()
    {
        QFETCH(QString, modo);
        QFETCH(QString, digitado);
        QFETCH(double, entrada);
        TFormEstIni f(loja.logon->Conecta, "000033");
        ui::queueHandler([&](QDialog *) {
            QCOMPARE(f.ui->Label2->text(), QString("000033"));
            QCOMPARE(f.ui->Edit1->text(), QString("0"));
            if (!digitado.isEmpty()) {
                f.ui->Edit1->clear();
                QTest::keyClicks(f.ui->Edit1, digitado);
            }
            if (modo == "botao")
                f.ui->BitBtn1->click();
            else if (modo == "fecha")
                f.close();
            else
                QTest::keyClick(&f, Qt::Key_Escape);
        });
        ui::showModal(&f);
        QVERIFY(f.Gravado());
        const QList<QVariantMap> l = loja.linhas("select * from ESTFIC where CODIGO = '000033'");
        QCOMPARE(l.size(), 1);
        QCOMPARE(l[0]["ENTRADA"].toDouble(), entrada);
        QCOMPARE(l[0]["HISTORICO"].toString(), QString("Estoque Inicial"));
    }

    // A quantity that is none, by the button or the close box: said with
    // the box's caption, nothing written, the dialog still open with the text
    // as typed; put right, it writes that.
    void estoqueInicialRecusado_data()
    {
        QTest::addColumn<QString>("modo");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("mensagem");
        const QString nn = "Estoque: '%1' não é um valor de ponto flutuante válido";
        QTest::newRow("1,2,3") << "botao" << "1,2,3" << nn.arg("1,2,3");
        QTest::newRow("letters") << "botao" << "abc" << nn.arg("abc");
        QTest::newRow("a point as decimal") << "botao" << "1.5" << nn.arg("1.5");
        QTest::newRow("a fourth decimal") << "botao" << "1,0005" << "Estoque: '1,0005' passa das casas decimais aceitas (3)";
        QTest::newRow("-") << "fecha" << "-" << nn.arg("-");
        QTest::newRow("-3") << "botao" << "-3" << "Estoque: '-3' não pode ser negativo";
        QTest::newRow("40,000 digits") << "fecha" << QString(40000, '9') << nn.arg(QString(20, '9') + "...");
    }
    void estoqueInicialRecusado()
    {
        QFETCH(QString, modo);
        QFETCH(QString, digitado);
        QFETCH(QString, mensagem);
        TFormEstIni f(loja.logon->Conecta, "000033");
        ui::queueHandler([&](QDialog *) {
            f.ui->Edit1->setText(digitado);
            // (a line edit holds 32767 characters at most)
            digitado = digitado.left(f.ui->Edit1->maxLength());
            ui::queueClick("BitBtn1"); // the message's Ok
            if (modo == "botao")
                f.ui->BitBtn1->click();
            else
                f.close();
            QCOMPARE(textos(ui::shownLog()), mensagem);
            QVERIFY(f.isVisible());
            QCOMPARE(f.ui->Edit1->text(), digitado);
            QCOMPARE(linhasEstoque("000033"), 0);
            f.ui->Edit1->setText("2");
            f.ui->BitBtn1->click();
        });
        ui::showModal(&f);
        QVERIFY(f.Gravado());
        QCOMPARE(loja.valor("select list(ENTRADA) from ESTFIC where CODIGO = '000033'").toDouble(), 2.0);
    }

    // A code another terminal stored meanwhile is refused, what was typed
    // kept; two terminals saving one new code at once store it once.
    void codigoDeOutroTerminal()
    {
        naTela([this](TFormProd *f) {
            f->ui->BitBtn2->click();
            QTest::keyClicks(f->ui->Edit1, "99");
            ui::queueClick("BitBtn1");
            sai(f->ui->Edit1);
            digita(f->ui->DBEdit4, "sal");
            digita(f->ui->DBEdit18, "2");
            QVERIFY(loja.sql("insert into PRODUTOS (CODIGO, NOME, VALOR) values ('000099', 'OUTRO', 1)"));
            f->ui->BitBtn7->click();
            QCOMPARE(ui::shownLog().last().text, kMsgCodigoEmUso);
            QCOMPARE(f->ui->DBEdit4->text(), QString("SAL"));
            QCOMPARE(f->Produto().State(), db::DataSetState::Insert);
        });
        QCOMPARE(loja.valor("select list(NOME) from PRODUTOS where CODIGO = '000099'").toString(), QString("OUTRO"));

        // The other terminal's save is under way: ours waits for it, then
        // finds the code taken.
        std::atomic<int> passo{0};
        QString erroOutro;
        std::thread outro([&] {
            db::Connection c;
            c.setDatabase(kBancoPrincipal);
            if (!c.Connect() || !c.StartTransaction() || !c.ExecuteDirect("update EMPRESA set CANHOTO = CANHOTO")
                || !c.ExecuteDirect("insert into PRODUTOS (CODIGO, NOME, VALOR) values ('000098', 'DO OUTRO', 1)")) {
                erroOutro = c.LastError();
                passo = 2;
                return;
            }
            passo = 1;
            std::this_thread::sleep_for(std::chrono::milliseconds(600));
            if (!c.Commit())
                erroOutro = c.LastError();
            passo = 2;
        });
        while (passo == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        int id = 0;
        QString erro;
        const CadastroProduto::Gravacao r = CadastroProduto(loja.c()).Grava(
            {{"CODIGO", "000098"}, {"NOME", "NOSSO"}, {"VALOR", 1.0}}, &id, &erro);
        outro.join();
        QVERIFY2(erroOutro.isEmpty(), qPrintable(erroOutro));
        QCOMPARE(int(r), int(CadastroProduto::Gravacao::CodigoEmUso));
        QCOMPARE(loja.valor("select list(NOME) from PRODUTOS where CODIGO = '000098'").toString(), QString("DO OUTRO"));
    }

    // The quick search on more products than its first look: a text among
    // the first 5,000 names, one only past them, "%" and "_" as letters; the
    // list narrowed as the text grows is the list read.
    void buscaRapidaNaTabela()
    {
        QVERIFY(loja.sql("execute block as declare i integer = 1; begin while (i <= 5100) do begin "
                         "insert into PRODUTOS (CODIGO, NOME, VALOR, CODBARRA) values (lpad(:i, 6, '0'), "
                         "iif(:i > 5090, 'ZINCO ' || :i, 'ITEM ' || lpad(:i, 5, '0')), 1, '789' || lpad(:i, 10, '0')); "
                         "i = i + 1; end end"));
        CadastroProduto cadastro(loja.c());
        QVector<CadastroProduto::Achado> a;
        QString erro;
        QVERIFY2(cadastro.BuscaRapida(CadastroProduto::Busca::Nome, "item", &a, &erro), qPrintable(erro));
        QCOMPARE(a.size(), 78);
        QCOMPARE(a.first().nome, QString("ITEM 00001"));
        QCOMPARE(a.last().nome, QString("ITEM 00078"));
        QVERIFY(cadastro.BuscaRapida(CadastroProduto::Busca::Nome, "zin", &a, &erro));
        QCOMPARE(a.size(), 10);
        QCOMPARE(a.first().codigo, QString("005091"));
        // Typed on from "zin": the same as read.
        QVector<CadastroProduto::Achado> lido, refinado;
        QVERIFY(cadastro.BuscaRapida(CadastroProduto::Busca::Nome, "zinco 51", &lido, &erro));
        QVERIFY(CadastroProduto::RefinaBusca("zin", a, "zinco 51", &refinado));
        QCOMPARE(refinado.size(), lido.size());
        QCOMPARE(refinado.size(), 1); // ZINCO 5100
        // "_" and "%" are letters: no code or barcode holds them.
        QVERIFY(cadastro.BuscaRapida(CadastroProduto::Busca::Codigo, "0050_9", &a, &erro));
        QCOMPARE(a.size(), 0);
        QVERIFY(cadastro.BuscaRapida(CadastroProduto::Busca::Barras, "0000051%0", &a, &erro));
        QCOMPARE(a.size(), 0);
        QVERIFY(cadastro.BuscaRapida(CadastroProduto::Busca::Barras, "000005100", &a, &erro));
        QCOMPARE(a.size(), 1);
        QCOMPARE(a.first().codigo, QString("005100"));
        QVERIFY(cadastro.BuscaRapida(CadastroProduto::Busca::Nome, "d'agua", &a, &erro));
        QCOMPARE(a.size(), 0);
    }

    // "Excluir" after the code box was given another code ("Editar", 99,
    // "Sim" to "Cadastra?"): the stored product goes, looked up under the
    // code it is stored with (the rows under the code typed, which are no
    // part of it, neither keep it nor go), and leaves the list.
    void excluiComCodigoMudado_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::newRow("code taken with Sim") << "99";
        QTest::newRow("code as stored") << "";
    }
    void excluiComCodigoMudado()
    {
        QFETCH(QString, digitado);
        produto("000001", "ARROZ");
        produto("000005", "CAFE");
        QVERIFY(loja.sql("insert into ESTFIC (ID, CODIGO, ENTRADA, SAIDA) values (0, '000099', 4, null)"));
        naTela([&](TFormProd *f) {
            f->ui->NavUltimo->click();
            f->ui->BitBtn4->click(); // Editar
            if (!digitado.isEmpty()) {
                digita(f->ui->Edit1, digitado);
                ui::queueClick("BitBtn1"); // Sim to "Cadastra?"
                sai(f->ui->Edit1);
                QCOMPARE(naTelaAgora(f), QString("000099 CAFE"));
            }
            ui::queueClick("BitBtn1"); // Sim
            f->ui->BitBtn3->click();
            QCOMPARE(f->Lista().Quantidade(), 1);
            QCOMPARE(f->Lista().Posicao("000005"), -1);
            QCOMPARE(naTelaAgora(f), QString("000001 ARROZ"));
            QCOMPARE(f->ui->Label26->text(), QString("Total Itens : 00001"));
        });
        QCOMPARE(loja.valor("select count(*) from PRODUTOS where NOME = 'CAFE'").toInt(), 0);
        QCOMPARE(linhasEstoque("000099"), 1);
    }

    // What was typed stays through the code box: entered and left with the
    // product's own code, nothing is read again; left with another product's
    // code, the changes go through the save's checks first (a refusal keeps
    // the product and what was typed on screen).
    void codigoDeixadoGuardaDigitado_data()
    {
        QTest::addColumn<QString>("codigo"); // typed in the code box; empty: only entered and left
        QTest::addColumn<QString>("nome");   // typed in the name ("=": left as stored)
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("naTelaDepois");
        QTest::addColumn<QString>("gravado"); // 000001's name and price in the database at the end
        QTest::newRow("entered and left") << "" << "=" << "" << "000001 ARROZ" << "ARROZ 29,90";
        QTest::newRow("own code typed again") << "1" << "=" << "" << "000001 ARROZ" << "ARROZ 29,90";
        QTest::newRow("another product's code") << "2" << "=" << "" << "000002 FEIJAO" << "ARROZ 29,90";
        QTest::newRow("another product's code, name emptied")
            << "2" << "" << "Obrigatório informar o Nomedo produto" << "000001" << "ARROZ 27,90";
    }
    void codigoDeixadoGuardaDigitado()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, nome);
        QFETCH(QString, mensagem);
        QFETCH(QString, naTelaDepois);
        QFETCH(QString, gravado);
        produto("000001", "ARROZ", 27.9);
        produto("000002", "FEIJAO", 8);
        for (const char *c : {"000001", "000002"})
            QVERIFY(loja.sql(QString("insert into ESTFIC (ID, CODIGO, ENTRADA) values (0, '%1', 5)").arg(c)));
        naTela([&](TFormProd *f) {
            f->ui->BitBtn4->click(); // Editar
            QCOMPARE(f->ui->DBEdit18->text(), QString("27,90"));
            digita(f->ui->DBEdit18, "29,90");
            if (nome != "=")
                digita(f->ui->DBEdit4, nome);
            if (codigo.isEmpty()) {
                ativa(f->ui->Edit1);
                f->ui->Edit1->setFocus();
            } else {
                digita(f->ui->Edit1, codigo);
            }
            sai(f->ui->Edit1);
            QCOMPARE(textos(ui::shownLog()), mensagem);
            QCOMPARE(naTelaAgora(f), naTelaDepois);
            if (naTelaDepois.startsWith("000001")) {
                QCOMPARE(f->ui->DBEdit18->text(), QString("29,90"));
                QCOMPARE(f->ui->Edit1->text(), QString("000001"));
                QVERIFY(f->Modificado());
                // Saved by hand when nothing refuses it.
                if (mensagem.isEmpty()) {
                    f->ui->BitBtn7->click();
                    QCOMPARE(textos(ui::shownLog()), QString());
                } else {
                    ui::queueClick("BitBtn1"); // Ok to the save's refusal at "Sair"
                    ui::queueClick("BitBtn1"); // Sim to "Sair sem gravar as alterações?"
                }
            }
        });
        const QVariantMap p = loja.linhas("select NOME, VALOR from PRODUTOS where CODIGO = '000001'").value(0);
        QCOMPARE(p["NOME"].toString() + " " + regional::formatFloat(u"0.00", p["VALOR"].toDouble()), gravado);
    }

    // "Sair" with changes pending saves them through the save's checks; when
    // the save refuses them, the user chooses: Não stays with what was
    // typed, Sim leaves without it. Nothing typed is dropped without a word.
    void sairGuardaDigitado_data()
    {
        QTest::addColumn<QString>("nome");     // typed in the name ("=": left as stored)
        QTest::addColumn<QString>("respostas"); // to "Sair sem gravar as alterações?", in order
        QTest::addColumn<QString>("mensagens");
        QTest::addColumn<QString>("gravado");
        const QString recusa = "Obrigatório informar o Nomedo produto | Sair sem gravar as alterações?";
        QTest::newRow("price typed: saved") << "=" << "" << "" << "ARROZ 29,90";
        QTest::newRow("name emptied, Sim: leaves without it") << "" << "S" << recusa << "ARROZ 27,90";
        QTest::newRow("name emptied, Não: stays, then Sim")
            << "" << "NS" << recusa + " | " + recusa << "ARROZ 27,90";
    }
    void sairGuardaDigitado()
    {
        QFETCH(QString, nome);
        QFETCH(QString, respostas);
        QFETCH(QString, mensagens);
        QFETCH(QString, gravado);
        produto("000001", "ARROZ", 27.9);
        naTela([&](TFormProd *f) {
            f->ui->BitBtn4->click(); // Editar
            digita(f->ui->DBEdit18, "29,90");
            if (nome != "=")
                digita(f->ui->DBEdit4, nome);
            for (const QChar r : respostas) {
                ui::queueClick("BitBtn1"); // Ok to the save's refusal
                ui::queueClick(r == 'S' ? "BitBtn1" : "BitBtn2");
                if (r == 'N') {
                    f->ui->BitBtn6->click(); // Sair, answered Não
                    QVERIFY(f->isVisible());
                    QCOMPARE(f->ui->DBEdit18->text(), QString("29,90"));
                    QCOMPARE(f->ui->DBEdit4->text(), nome);
                    QVERIFY(f->Modificado());
                }
            }
        });
        QCOMPARE(textos(ui::shownLog()), mensagens);
        const QVariantMap p = loja.linhas("select NOME, VALOR from PRODUTOS where CODIGO = '000001'").value(0);
        QCOMPARE(p["NOME"].toString() + " " + regional::formatFloat(u"0.00", p["VALOR"].toDouble()), gravado);
    }

    // A search text longer than its column finds nothing (and says nothing):
    // no truncation error of the database. Up to the column's width, it finds.
    void buscaRapidaTextoLongo_data()
    {
        QTest::addColumn<int>("modo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("achados");
        const int codigo = int(CadastroProduto::Busca::Codigo), nome = int(CadastroProduto::Busca::Nome),
                  barras = int(CadastroProduto::Busca::Barras);
        QTest::newRow("code, 14 characters") << codigo << "ABCDEFGHIJ1234" << 1;
        QTest::newRow("code, 13 characters") << codigo << "BCDEFGHIJ1234" << 1;
        QTest::newRow("code, 15 characters") << codigo << "ABCDEFGHIJ12345" << 0;
        QTest::newRow("code, 40,000 characters") << codigo << QString(40000, 'A') << 0;
        QTest::newRow("name, 40 characters") << nome << QString("SABAO ") + QString(34, 'X') << 1;
        QTest::newRow("name, 41 characters") << nome << QString("SABAO ") + QString(35, 'X') << 0;
        QTest::newRow("barcode, 17 characters") << barras << "78910000000221234" << 0;
    }
    void buscaRapidaTextoLongo()
    {
        QFETCH(int, modo);
        QFETCH(QString, texto);
        QFETCH(int, achados);
        produto("ABCDEFGHIJ1234", QString("SABAO ") + QString(34, 'X'), 10, "CODBARRA='7891000000022'");
        QVector<CadastroProduto::Achado> a;
        QString erro;
        QVERIFY2(CadastroProduto(loja.c()).BuscaRapida(CadastroProduto::Busca(modo), texto, &a, &erro), qPrintable(erro));
        QCOMPARE(int(a.size()), achados);
        // Typed into the screen's search box: no message.
        naTela([&](TFormProd *f) {
            const Qt::Key tecla = modo == int(CadastroProduto::Busca::Codigo) ? Qt::Key_F3
                                  : modo == int(CadastroProduto::Busca::Nome) ? Qt::Key_F2
                                                                              : Qt::Key_F4;
            QTest::keyClick(f->ui->DBGrid1, tecla);
            f->ui->Edit2->setText(texto);
            QCOMPARE(f->ui->DBGrid2->rowCount(), achados);
        });
        QCOMPARE(textos(ui::shownLog()), QString());
    }

    // The ribbon's "Cadastro produtos" and the sale screen's "Cad Produt"
    // find the registry.
    void registrada() { QVERIFY(TelaExiste("TFormProd")); }
};

MARVETTA_REGISTER_TEST(TestProd)

#include "tst_prod.moc"
