#pragma once
#include "core/nucleo/Sessao.h"
#include "finance/receber/TitulosReceber.h"

#include <QDialog>

namespace Ui {
class TFormCadDup;
}
namespace ui {
class TeclasAplicacao;
}
class QLineEdit;

// "Arquivo de Duplicatas" (heading "Contas a Receber"): the receivable
// titles one at a time. A number typed (Edit1) or found with the title search
// ("F9/", TFormBusDup) shows its title with the overdue figure and the
// customer's open totals; "F6/&Clique p/Baixar" puts today into the
// settlement date and "F7/Con&firmar" settles the title by its row, once,
// splitting off what was not paid as a complementary title in the same
// transaction, then offers the payment receipt; a number not in the file can
// be entered as a new title. The origin-sale button previews the sale that
// wrote the title. With the terminal's cash session closed the data fields
// are disabled; the session is read again when a title is written.
//
// Fields: Edit1 number, Edit2 customer code (SpeedButton2 the customer
// picker), Edit3 name, MaskEdit1 issue, MaskEdit2 due, MaskEdit3 settlement
// dates (a settlement date that is no date stays as typed, for "Confirmar"
// to refuse by name), ComboBox1 the settlement types, Edit4 type code,
// Edit5 bank, Edit6 value, Edit7 interest (negative: discount), Edit8
// seller, Edit9 the daily rate of Juros.INI. F2 the calculator, F6..F9 the buttons, while this screen
// is the active window. F7 over a number typed and not yet looked up looks
// it up and shows its title; only the title shown is ever written.
class TFormCadDup : public QDialog {
    Q_OBJECT
public:
    explicit TFormCadDup(const Sessao &sessao, QWidget *parent = nullptr);
    ~TFormCadDup() override;

    Ui::TFormCadDup *ui;

    void FormShow();
    void Edit1Enter();        // entering the number
    void Edit1Exit();         // leaving the number
    void Edit2Exit();         // leaving the code (new titles)
    void Edit9Exit();         // leaving the rate: Juros.INI
    void ComboBox1Exit();     // leaving the settlement-type list
    void SpeedButton1Click(); // "F9/"
    void SpeedButton2Click(); // the customer picker
    void BitBtn1Click();      // "F6/&Clique p/Baixar"
    void BitBtn2Click();      // "F7/Con&firmar"
    void BitBtn3Click();      // "F8/&Retornar"
    void BitBtn4Click();      // the origin sale

    // The modes, "S" or "N".
    QString ModoNovo() const { return m_novo; }
    QString ModoBaixa() const { return m_baixa; }
    int CaixaLido() const { return m_caixa; }
    // The receipt of the last settlement printed (tests).
    const QStringList &UltimoRecibo() const { return m_recibo; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    Sessao m_sessao;
    db::Connection &m_con;
    void FormCreate();
    void tecla(int tecla);
    void limpaCampos();
    void habilitaCampos(bool aberto);
    void zeraJuros();
    void zeraTotais();
    void mostraTitulo(const TituloReceber &t);
    void exibeTitulo(const TituloReceber &t);
    void calculaJuros(const TituloReceber &t);
    void calculaTotais();
    CamposTitulo campos() const;
    bool numeroPendente() const;
    void imprimeRecibo(const CamposTitulo &f, int caixa);
    void avisa(const QString &texto);
    bool pergunta(const QString &texto);
    QLineEdit *campo(CampoTitulo c) const;

    ui::TeclasAplicacao *m_teclas = nullptr;
    QString m_novo = QStringLiteral("N");
    QString m_baixa = QStringLiteral("N");
    int m_caixa = 0;
    TituloReceber m_mostrado; // the title shown, as read (id 0: none)
    QString m_numeroMostrado; // the number of the title shown, or of the new title being typed
    bool m_carregando = false; // fields being filled by the program: no exits run
    QStringList m_recibo;
};
