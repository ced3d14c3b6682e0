#pragma once
#include "finance/pagar/TitulosPagar.h"

#include <QDialog>

namespace ui {
class TeclasAplicacao;
}
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Arquivo de Duplicatas" (heading "Cadastro de Títulos"): the payable titles
// one at a time. A number typed (Edit1) or found with the title search
// ("F9/", TFormBusDupX) shows its title, read by key; a number not in the
// file can be entered as a new title. "F6/&Baixar" lets the payment date be
// typed; "F7/Con&firmar" stores the title with its history row ("D" for a
// new title, "C" for a settlement) in one transaction. "Limpar Baixa"
// corrects or clears the settlement date of the title shown; "&Excluir"
// deletes the title shown with its history, under a supervisor's signature.
// F2 the calculator, F6..F9 the buttons, while this screen is the active window.
class TFormCadDupX : public QDialog {
    Q_OBJECT
public:
    explicit TFormCadDupX(db::Connection &con, QWidget *parent = nullptr);
    ~TFormCadDupX() override;

    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5, *Edit6, *Edit7, *Edit8;
    QLineEdit *MaskEdit1, *MaskEdit2, *MaskEdit3, *DBEdit1;
    QComboBox *ComboBox1;
    QPushButton *SpeedButton1, *SpeedButton2, *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn4, *BitBtn5;
    QLabel *Label1;

    void Edit1Enter();
    void Edit1Exit();
    void Edit2Exit();
    void ComboBox1Exit();
    void DBEdit1Exit();
    void SpeedButton1Click(); // "F9/"
    void SpeedButton2Click(); // the supplier picker
    void BitBtn1Click();      // "F6/&Baixar"
    void BitBtn2Click();      // "F7/Con&firmar"
    void BitBtn3Click();      // "F8/&Retornar"
    void BitBtn4Click();      // "&Excluir"
    void BitBtn5Click();      // "Limpar Baixa"

    QString ModoNovo() const { return m_novo ? QStringLiteral("S") : QStringLiteral("N"); }
    QString ModoBaixa() const { return m_baixa ? QStringLiteral("S") : QStringLiteral("N"); }
    int IdMostrado() const { return m_mostrado.id; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void tecla(int t);
    void limpaCampos(bool obs);
    void mostraTitulo(const TituloPagar &t);
    // The title shown read again and shown as it now stands (the fields
    // cleared when it is gone).
    void mostraAtual();
    bool numeroPendente() const;
    void avisa(const QString &texto, bool alerta = false);
    bool pergunta(const QString &texto, bool alerta = false);
    QLineEdit *campo(CampoPagar c) const;
    void semSaidas(const std::function<void()> &passos);

    db::Connection &m_con;
    ui::TeclasAplicacao *m_teclas = nullptr;
    bool m_novo = false;
    bool m_baixa = false;
    TituloPagar m_mostrado; // the title shown, as read (id 0: none)
    QString m_numeroMostrado;
    bool m_carregando = false; // fields being filled by the program: no exits run
};
