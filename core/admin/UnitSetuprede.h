#pragma once
#include <QDialog>

namespace Ui {
class TFormSetupRede;
}
class QButtonGroup;

// "Setup de Rede": where the database server is and whether this PC is the
// server. Saving writes SetupRede.Ini and ends the program, since the
// connections are made only at start-up.
class TFormSetupRede : public QDialog {
    Q_OBJECT
public:
    explicit TFormSetupRede(QWidget *parent = nullptr);
    ~TFormSetupRede() override;

    Ui::TFormSetupRede *ui;

    void FormCreate();
    void BitBtn1Click(); // &C-Confirmar
    void BitBtn2Click(); // &R-Retornar

    // The chosen role: 0 terminal, 1 server, -1 none chosen.
    int PapelEscolhido() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QButtonGroup *m_papel;
};
