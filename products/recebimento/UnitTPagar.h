#pragma once
#include <QDialog>

namespace Ui {
class TFormTPagar;
}
class EntradaNota;

// "Contas a Pagar": the instalments of the invoice being received, typed one
// by one into the receipt's own list (title, due date, amount) with their
// total. The receipt screen creates it on its list, shows it and frees it;
// the instalments stay with the receipt until it is processed.
class TFormTPagar : public QDialog {
    Q_OBJECT
public:
    explicit TFormTPagar(EntradaNota &entrada, QWidget *parent = nullptr);
    ~TFormTPagar() override;

    Ui::TFormTPagar *ui;

    void FormShow();
    void BitBtn1Click(); // Confirmar
    void BitBtn2Click(); // Excluir
    void BitBtn3Click(); // Retornar

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The list and its total from the receipt's instalments.
    void mostra();
    void avisa(const QString &texto);

    EntradaNota &m_entrada;
};
