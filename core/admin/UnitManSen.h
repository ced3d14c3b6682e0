#pragma once
#include "platform/db/Query.h"

#include <QDialog>
#include <QList>

namespace db {
class Connection;
}
namespace Ui {
class TFormManSen;
}
namespace db {
class DataSetModel;
}
class QCheckBox;
class QRadioButton;

// "Manutenção de Senha": the operators of KESTRUM with their name, password,
// master flag and rights mask. Each button writes at once with a statement
// of its own; the bound edits only hold what is typed.
class TFormManSen : public QDialog {
    Q_OBJECT
public:
    explicit TFormManSen(db::Connection &con, QWidget *parent = nullptr);
    ~TFormManSen() override;

    Ui::TFormManSen *ui;

    void FormCreate();
    void FormShow();
    void FormClose();

    void BitBtn1Click(); // &Retornar
    void BitBtn2Click(); // &Excluir
    void BitBtn3Click(); // &Novo
    void BitBtn4Click(); // shows the current row's rights
    void BitBtn5Click(); // &Confirmar
    void BitBtn6Click(); // refills the name list
    void ListBox1Click();

    // The mask the boxes and the profile on screen stand for.
    int MascaraMarcada() const;
    // The operators as the screen read them, its current row the one shown.
    db::Query &Kestrum() { return m_kestrum; }

    void done(int r) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool reabreKestrum();
    void mostraLinhaNaGrade();
    void DBGrid1Click();

    struct CaixaDireito {
        QCheckBox *caixa;
        int bit;
    };
    QList<CaixaDireito> m_direitos;
    QList<QPair<QRadioButton *, int>> m_perfis;
    db::DataSetModel *m_modelo;
    bool m_sincronizando = false;
    db::Connection &m_con;
    db::Query m_kestrum; // the operators, as the list, the grid and the fields show them
};
