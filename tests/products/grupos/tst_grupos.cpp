// The group registry typed into its screen, and the group choice list, on
// a real database.
#include "core/nucleo/Sessao.h"
#include "platform/db/Connection.h"
#include "products/grupos/EscolhaGrupo.h"
#include "products/grupos/Grupos.h"
#include "products/grupos/UnitTipos.h"
#include "tests/products/apoio/LojaProdutos.h"
#include "ui_UnitTipos.h"

#include <QPushButton>

#include <atomic>
#include <thread>

class TestGrupos : public QObject {
    Q_OBJECT
    LojaProdutos loja;

    using Passo = std::function<void(TFormTipos *)>;
    // Opens the screen from the routing table and runs the steps on it.
    void naTela(const Passo &passos)
    {
        ui::queueHandler([&](QDialog *d) {
            auto *f = qobject_cast<TFormTipos *>(d);
            QVERIFY(f);
            passos(f);
            f->ui->BitBtn3->click();
        });
        QVERIFY(AbreTela("TFormTipos"));
    }
    static void digita(QLineEdit *campo, const QString &texto)
    {
        campo->clear();
        QTest::keyClicks(campo, texto);
    }
    static QPair<QString, QString> campos(TFormTipos *f) { return {f->ui->DBEdit1->text(), f->ui->DBEdit2->text()}; }
    static QString textos()
    {
        QStringList t;
        for (const ui::Shown &m : ui::shownLog())
            t << m.text;
        ui::clearShownLog();
        return t.join(" | ");
    }
    QString grupos() { return loja.valor("select list(CODIGO || '=' || NOME, ';') from (select * from TIPOS order by CODIGO)").toString(); }

private slots:
    void initTestCase() { QCOMPARE(loja.modelo(lojateste::Dados::Vazia), QString()); }
    void init() { loja.abre(); }
    void cleanup() { loja.fecha(); }

    void vazia()
    {
        QVERIFY(loja.sql("delete from TIPOS"));
        naTela([](TFormTipos *f) {
            QCOMPARE(campos(f), qMakePair(QString(), QString()));
            f->ui->BitBtn1->click(); // Novo
            QCOMPARE(campos(f), qMakePair(QString("1"), QString()));
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f->ui->DBEdit1));
            // Enter moves from the code to the name, then to the list.
            QTest::keyClick(f->ui->DBEdit1, Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f->ui->DBEdit2));
            QTest::keyClicks(f->ui->DBEdit2, "bebidas");
            QTest::keyClick(f->ui->DBEdit2, Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f->ui->cxGrid1DBTableView1));
            f->ui->BitBtn4->click(); // Confirme
            QCOMPARE(campos(f), qMakePair(QString("1"), QString("BEBIDAS")));
            QCOMPARE(f->ui->cxGrid1DBTableView1->model()->rowCount(), 1);
        });
        QCOMPARE(grupos(), QString("1=BEBIDAS"));
        QVERIFY(loja.valor("select ID from TIPOS").toInt() > 0);
    }

    // What "Confirme" stores for each code and name typed, on a table with
    // groups 1 BEBIDAS and 5 LIMPEZA. A code that is no whole number from 1
    // up, or a name past its column, is refused naming the field: nothing
    // stored, the fields as typed.
    void confirme_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("depois"); // TIPOS after
        QTest::addColumn<QString>("mostra"); // the fields after, "code=name"; empty: as typed
        QTest::addColumn<QString>("recusa"); // the field a refusal names, empty when stored
        const QString antes = "1=BEBIDAS;5=LIMPEZA";
        QTest::newRow("new code") << "7" << "frios" << "1=BEBIDAS;5=LIMPEZA;7=FRIOS" << "7=FRIOS" << "";
        QTest::newRow("existing code renames") << "5" << "higiene" << "1=BEBIDAS;5=HIGIENE" << "5=HIGIENE" << "";
        QTest::newRow("zero") << "0" << "nada" << antes << "" << kCampoCodigoGrupo;
        QTest::newRow("empty code") << "" << "nada" << antes << "" << kCampoCodigoGrupo;
        QTest::newRow("letters") << "ab" << "nada" << antes << "" << kCampoCodigoGrupo;
        QTest::newRow("apostrophe in the name") << "8" << "d'agua" << "1=BEBIDAS;5=LIMPEZA;8=D'AGUA" << "8=D'AGUA" << "";
        QTest::newRow("apostrophe in the code") << "8'" << "x" << antes << "" << kCampoCodigoGrupo;
        QTest::newRow("name past the column's 20") << "9" << "material de         construcao" << antes << ""
                                                   << kCampoNomeGrupo;
        QTest::newRow("five-digit code") << "12345" << "ferragens" << "1=BEBIDAS;5=LIMPEZA;12345=FERRAGENS"
                                         << "12345=FERRAGENS" << "";
    }
    void confirme()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, nome);
        QFETCH(QString, depois);
        QFETCH(QString, mostra);
        QFETCH(QString, recusa);
        QVERIFY(loja.sql("insert into TIPOS (ID, CODIGO, NOME) values (gen_id(TIPOS, 1), 5, 'LIMPEZA')"));
        QVERIFY(loja.sql("insert into TIPOS (ID, CODIGO, NOME) values (gen_id(TIPOS, 1), 1, 'BEBIDAS')"));
        naTela([&](TFormTipos *f) {
            QCOMPARE(campos(f), qMakePair(QString("1"), QString("BEBIDAS")));
            digita(f->ui->DBEdit1, codigo);
            digita(f->ui->DBEdit2, nome);
            const auto digitados = campos(f);
            if (!recusa.isEmpty())
                ui::queueClick("BitBtn1");
            f->ui->BitBtn4->click();
            const auto [c, n] = campos(f);
            QCOMPARE(c + "=" + n, mostra.isEmpty() ? digitados.first + "=" + digitados.second : mostra);
        });
        QCOMPARE(grupos(), depois);
        const QString vistos = textos();
        if (recusa.isEmpty())
            QCOMPARE(vistos, QString());
        else
            QVERIFY2(vistos.startsWith(recusa + ":"), qPrintable(vistos));
    }

    void exclui()
    {
        QVERIFY(loja.sql("insert into TIPOS (ID, CODIGO, NOME) values (gen_id(TIPOS, 1), 1, 'BEBIDAS')"));
        QVERIFY(loja.sql("insert into TIPOS (ID, CODIGO, NOME) values (gen_id(TIPOS, 1), 5, 'LIMPEZA')"));
        QVERIFY(loja.sql("insert into PRODUTOS (ID, CODIGO, NOME, CLASSE) values (1, '000001', 'SABAO', 5)"));
        naTela([](TFormTipos *f) {
            digita(f->ui->DBEdit1, "5");
            ui::queueClick("BitBtn2"); // "Não"
            f->ui->BitBtn2->click();
            QCOMPARE(campos(f), qMakePair(QString("1"), QString("BEBIDAS")));
            digita(f->ui->DBEdit1, "5");
            ui::queueClick("BitBtn1"); // "Sim"
            f->ui->BitBtn2->click();
            QCOMPARE(campos(f), qMakePair(QString("1"), QString("BEBIDAS")));
            QCOMPARE(f->ui->cxGrid1DBTableView1->model()->rowCount(), 1);
        });
        QCOMPARE(grupos(), QString("1=BEBIDAS"));
        // The product keeps the code of the group that went.
        QCOMPARE(loja.valor("select CLASSE from PRODUTOS").toInt(), 5);
        QCOMPARE(ui::shownLog().size(), 2);
        QCOMPARE(ui::shownLog().at(0).text, QString("Deseja Excluir Este Registro ?"));
    }

    // A write the database refuses is told and keeps what was typed.
    void erroMostrado()
    {
        QVERIFY(loja.sql("create exception SEM_GRUPO 'grupos bloqueados'"));
        QVERIFY(loja.sql("create trigger BLOQUEIA for TIPOS before insert as begin exception SEM_GRUPO; end"));
        naTela([](TFormTipos *f) {
            digita(f->ui->DBEdit1, "3");
            digita(f->ui->DBEdit2, "padaria");
            ui::queueClick("BitBtn1");
            f->ui->BitBtn4->click();
            QCOMPARE(campos(f), qMakePair(QString("3"), QString("PADARIA")));
        });
        QCOMPARE(ui::shownLog().size(), 1);
        QVERIFY(ui::shownLog().at(0).text.contains("grupos bloqueados"));
        QCOMPARE(grupos(), QString());
    }

    // Two terminals pressing "Novo" at once get one code each: the second
    // "Confirme" finds the code proposed taken and stores its group under
    // the next one, never renaming the first terminal's group. A code typed
    // by hand that another terminal stored meanwhile is refused with the
    // message, keeps what was typed, and a second "Confirme" renames knowingly.
    void novoEmDoisTerminais_data()
    {
        QTest::addColumn<bool>("porNovo");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("mostra"); // the fields after the first "Confirme"
        QTest::addColumn<QString>("depois"); // TIPOS at the end
        QTest::newRow("both by Novo") << true << "" << "7=FRIOS" << "1=BEBIDAS;5=LIMPEZA;6=LATICINIOS;7=FRIOS";
        QTest::newRow("typed by hand")
            << false
            << "O codigo 6 acabou de ser cadastrado em outro terminal.\r\nConfira a lista antes de gravar de novo."
            << "6=FRIOS" << "1=BEBIDAS;5=LIMPEZA;6=FRIOS";
    }
    void novoEmDoisTerminais()
    {
        QFETCH(bool, porNovo);
        QFETCH(QString, mensagem);
        QFETCH(QString, mostra);
        QFETCH(QString, depois);
        QVERIFY(loja.sql("insert into TIPOS (ID, CODIGO, NOME) values (gen_id(TIPOS, 1), 1, 'BEBIDAS')"));
        QVERIFY(loja.sql("insert into TIPOS (ID, CODIGO, NOME) values (gen_id(TIPOS, 1), 5, 'LIMPEZA')"));
        naTela([&](TFormTipos *f) {
            if (porNovo) {
                f->ui->BitBtn1->click();
                QCOMPARE(f->ui->DBEdit1->text(), QString("6"));
            } else {
                digita(f->ui->DBEdit1, "6");
            }
            digita(f->ui->DBEdit2, "frios");
            // The other terminal, meanwhile: "Novo", a name, "Confirme".
            CadastroGrupos outro(loja.outroTerminal());
            QString codigo, erro;
            QVERIFY2(outro.Recarrega(&erro), qPrintable(erro));
            QVERIFY2(outro.ProximoCodigo(&codigo, &erro), qPrintable(erro));
            QCOMPARE(codigo, QString("6"));
            QCOMPARE(int(outro.Confirma(&codigo, "LATICINIOS", &erro)), int(CadastroGrupos::Resultado::Inserido));
            f->ui->BitBtn4->click();
            QCOMPARE(textos(), mensagem);
            const auto [c, n] = campos(f);
            QCOMPARE(c + "=" + n, mostra);
            if (!mensagem.isEmpty()) {
                // The list shows the other terminal's group now; confirmed
                // again, the typed name goes to that code knowingly.
                QCOMPARE(f->ui->cxGrid1DBTableView1->model()->rowCount(), 3);
                f->ui->BitBtn4->click();
                QCOMPARE(textos(), QString());
            }
        });
        QCOMPARE(grupos(), depois);
    }

    // Many "Novo" and "Confirme" on two terminals at the same moment: as many
    // groups as confirmations, each code once.
    void novosConcorrentes()
    {
        QVERIFY(loja.sql("delete from TIPOS"));
        constexpr int kPorTerminal = 25;
        const QString banco = loja.c().database();
        QStringList erros[2];
        std::atomic<int> feitos[2] = {0, 0};
        auto terminal = [&](int t) {
            db::Connection c;
            c.setDatabase(banco);
            if (!c.Connect()) {
                erros[t] << c.LastError();
                return;
            }
            CadastroGrupos grupos(c);
            QString erro;
            if (!grupos.Recarrega(&erro))
                erros[t] << erro;
            for (int i = 0; i < kPorTerminal; ++i) {
                // Never more than one ahead of the other, so the two keep meeting.
                while (feitos[t] > feitos[1 - t].load() + 1)
                    std::this_thread::yield();
                QString codigo;
                if (!grupos.ProximoCodigo(&codigo, &erro)
                    || grupos.Confirma(&codigo, QString("T%1 %2").arg(t).arg(i), &erro) != CadastroGrupos::Resultado::Inserido)
                    erros[t] << erro;
                ++feitos[t];
            }
        };
        std::thread a(terminal, 0), b(terminal, 1);
        a.join();
        b.join();
        QCOMPARE(erros[0], QStringList());
        QCOMPARE(erros[1], QStringList());
        QCOMPARE(loja.valor("select count(*) from TIPOS").toInt(), 2 * kPorTerminal);
        QCOMPARE(loja.valor("select count(distinct CODIGO) from TIPOS").toInt(), 2 * kPorTerminal);
        QCOMPARE(loja.valor("select count(distinct NOME) from TIPOS").toInt(), 2 * kPorTerminal);
    }

    void escolha()
    {
        QVERIFY(loja.sql("insert into TIPOS (ID, CODIGO, NOME) values (gen_id(TIPOS, 1), 12345, 'FERRAGENS')"));
        QVERIFY(loja.sql("insert into TIPOS (ID, CODIGO, NOME) values (gen_id(TIPOS, 1), 1234, 'TINTAS')"));
        QVERIFY(loja.sql("insert into TIPOS (ID, CODIGO, NOME) values (gen_id(TIPOS, 1), 7, 'D''AGUA')"));
        EscolhaGrupo lista;
        QString erro;
        QVERIFY2(lista.Carrega(loja.c(), &erro), qPrintable(erro));
        QStringList itens;
        for (int i = 0; i < lista.count(); ++i)
            itens << lista.itemText(i);
        QCOMPARE(itens, QStringList({"0000 - Todos", "0007 - D'AGUA", "1234 - TINTAS", "12345 - FERRAGENS"}));
        QCOMPARE(lista.Grupo().value_or(-1), 0);
        lista.setCurrentIndex(3);
        QCOMPARE(lista.Grupo().value_or(-1), 12345);
        lista.setCurrentIndex(2);
        QCOMPARE(lista.Grupo().value_or(-1), 1234);
    }
};

MARVETTA_REGISTER_TEST(TestGrupos)

#include "tst_grupos.moc"
