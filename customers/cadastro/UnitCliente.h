#pragma once
#include "core/nucleo/Sessao.h"
#include "customers/cadastro/CadastroCliente.h"

#include <QDialog>

namespace Ui {
class TFormCliente;
}
class GradeClientes;
class QLineEdit;

// ".:  Cadastro de Cliente  :.": the customer registry. One customer at a
// time, read by its key, shown in the fields (DBEdit1 the code, DBEdit2
// blocked, DBEdit3 person type, DBEdit4..19 name to birth date, DBMemo1 the
// notes) and written back by its key: the columns typed into, nothing else.
// The grid below (DBGrid1) lists every customer's code, name and trade name
// a page at a time; it and the navigator move the current customer, saving
// what was typed first. Beside the fields: the photo, the loyalty points,
// the balance owed ("Saldo Devedor") and the points button, greyed until the
// loyalty screens register their opener (customers/cadastro/AbrePontos.h).
//
// Opens on the first customer by code, or on the one Posiciona names; once
// closed, Escolha() is the code of the customer it showed (what a caller that
// opened it on a customer reads back).
class TFormCliente : public QDialog {
    Q_OBJECT
public:
    explicit TFormCliente(const Sessao &sessao, QWidget *parent = nullptr);
    ~TFormCliente() override;

    Ui::TFormCliente *ui;

    enum class Navega { Primeiro, Anterior, Proximo, Ultimo };

    // Shows the customer of that code; one no row holds leaves the customer
    // shown.
    void Posiciona(const QString &codigo);
    // The code of the customer shown as the screen closed (empty when none).
    QString Escolha() const { return m_escolha; }

    void FormShow();
    void BitBtn1Click();      // "Novo Cliente"
    void BitBtn2Click();      // "Pesquisa"
    void BitBtn3Click();      // "Exluir"
    void BitBtn4Click();      // "Retornar"
    void BitBtn5Click();      // "Alterar foto cliente"
    void BitBtn6Click();      // "Confirmar e Salvar"
    void SpeedButton1Click(); // the loyalty points
    void DBNavigator1Click(Navega botao);
    // Leaving the code field.
    void DBEdit1Exit();
    // A row of the grid became the current one.
    void DBGrid1Click();

    // The customer shown, as stored.
    const FichaCliente &Ficha() const { return m_lido; }
    // Something typed (or a code left in the code field) is not saved yet.
    bool Editando() const { return m_editando; }
    int Posicao() const { return m_posicao; }
    GradeClientes *Grade() const { return m_grade; }

    void done(int r) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *event) override;

private:
    struct Ligacao {
        QLineEdit *campo;
        QString coluna;
        QString mostrado; // the text the field was given
    };

    CadastroCliente cadastro() const;
    void FormCreate();
    // Shows a customer as stored (nothing pending); `posicao` its place in
    // the grid when known.
    void mostra(const FichaCliente &ficha, int posicao = -1);
    void mostraCampos();
    void mostraPontos();
    void mostraFoto();
    void atualizaFotoESaldo();
    void selecionaNaGrade();
    void habilitaBotoes();
    bool vaiPara(qint64 id, int posicao = -1);
    void vaiParaPosicao(int posicao);
    // What the fields hold, as a record; false with the first field that
    // does not convert.
    bool leCampos(FichaCliente *ficha, QString *erro, QWidget **campo) const;
    // Writes what is pending. False when it could not (the reason was
    // shown and the row stays as typed).
    bool gravaPendente();
    void descarta();
    // Runs the code field's leaving when a code was typed and not handled yet
    // (a button pressed from the keyboard or by the program).
    void concluiCodigo();
    void falha(const QString &texto);

    Sessao m_sessao;
    db::Connection &m_con;
    QString m_escolha;
    QVector<Ligacao> m_ligacoes;
    QString m_memoMostrado;
    FichaCliente m_lido;
    QVariant m_codigo; // the record's code, as the code field last left it
    bool m_editando = false;
    bool m_codigoDigitado = false;
    bool m_noCodigo = false;
    bool m_mostrando = false;
    bool m_sincronizando = false;
    bool m_fechando = false;
    int m_posicao = -1;
    GradeClientes *m_grade = nullptr;
};
