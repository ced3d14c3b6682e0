#pragma once
#include "service/ordens/OrdemServico.h"

#include <QDialog>

#include <memory>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
namespace db {
class Connection;
class DataSetModel;
}

// "..:: Ordem de Serviço ::..": one service order at a time, with its service
// and part lines. Borderless; the number field finds, opens or creates an
// order, and 0 (or no number) closes the screen. Header edits stay pending
// until "Confirmar", a line, the status, another order or the close saves
// them; a save that fails is shown and the step after it does not run. A
// date field holding no date (half typed, or a day that does not exist)
// keeps what was typed and stops every save with a message naming the
// field. Closing when the save fails asks whether to leave without it.
class TFormOrdServ : public QDialog {
    Q_OBJECT
public:
    explicit TFormOrdServ(db::Connection &con, QWidget *parent = nullptr);
    ~TFormOrdServ() override;

    servico::OrdemServico &Ordem() { return *m_ordem; }

    QLineEdit *Edit1 = nullptr;          // Num. Ordem Serviço
    QPushButton *SpeedButton1 = nullptr; // order search
    QPushButton *BitBtn1 = nullptr;      // &A-Novo
    QPushButton *Navegador[4] = {};      // first, prior, next, last
    QLineEdit *DBEdit1 = nullptr;        // CODCLIENTE (display)
    QPushButton *SpeedButton2 = nullptr; // customer registry
    QLineEdit *DBEdit2 = nullptr;        // CLIENTE
    QPushButton *SpeedButton3 = nullptr; // Técnico
    QComboBox *ComboBox1 = nullptr;      // technicians (hidden until asked for)
    QLabel *Label4 = nullptr;            // technician's name
    QLabel *Legenda[5] = {};             // captions of the descriptive fields
    QLineEdit *Descritivo[5] = {};       // EQUIPAMENTO, ANO, MARCA, KM, MODELO
    QLineEdit *DBEdit8 = nullptr;        // Data da Entrada
    QLineEdit *DBEdit9 = nullptr;        // Data da Conclusão
    QLineEdit *DBEdit10 = nullptr;       // Data da Retirada
    QLineEdit *DBEdit11 = nullptr;       // Observações (DEFEITO1)
    QPushButton *BitBtn2 = nullptr;      // Confirmar
    QGroupBox *RadioGroup1 = nullptr;    // Andamento do Serviço
    QButtonGroup *Status = nullptr;
    QTableView *DBGrid1 = nullptr;       // services
    QPushButton *BitBtn3 = nullptr;      // &B-Inserir
    QPushButton *BitBtn4 = nullptr;      // &C-Excluir
    QLabel *Label8 = nullptr;            // T. Serviços
    QTableView *DBGrid2 = nullptr;       // parts
    QPushButton *BitBtn5 = nullptr;      // &D-Inserir
    QPushButton *BitBtn6 = nullptr;      // &E-Excluir
    QLabel *Label9 = nullptr;            // T. Peças
    QLabel *Label10 = nullptr;           // Total
    QPushButton *BitBtn7 = nullptr;      // &F-Retornar
    QPushButton *BitBtn8 = nullptr;      // &G-Excluir Ordem
    QPushButton *BitBtn9 = nullptr;      // &H-Imprimir Ordem

    void Edit1Exit();
    void SpeedButton1Click();
    void BitBtn1Click();
    void Navega(servico::OrdemServico::Movimento m);
    void SpeedButton2Click();
    void SpeedButton3Click();
    void ComboBox1Exit();
    void RadioGroup1Click(int posicao);
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn5Click();
    void BitBtn6Click();
    void BitBtn8Click();
    void BitBtn9Click();

    void done(int r) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The current order into the fields, the grids, the totals and the
    // status group (none chosen when its status names none).
    void mostra();
    void mostraLinhas();
    void mostraStatus();
    // The message for the first date field that holds something other than
    // a whole date (that field in *campo); empty when all are dates or empty.
    QString dataInvalida(QLineEdit **campo = nullptr) const;
    // False, with the message shown and the field focused, when a date
    // field holds no date.
    bool confereDatas();
    // Saves pending edits after the dates are checked; a failure is shown (false).
    bool salva();
    bool conclui(bool ok, const QString &erro);
    template <typename Tela>
    void incluiLinhas(QWidget *volta);
    void excluiLinha(QTableView *grade, db::Query &linhas, bool (servico::OrdemServico::*exclui)(qint64, QString *));
    void campoDigitado(const QString &coluna, const QString &texto);
    void dataDigitada(QLineEdit *campo, const QString &coluna);
    void focaEquipamento();

    db::Connection &m_con;
    std::unique_ptr<servico::OrdemServico> m_ordem;
    db::DataSetModel *m_servicos = nullptr;
    db::DataSetModel *m_pecas = nullptr;
    QList<QWidget *> m_enter;
    bool m_mostrando = false;
    bool m_numeroDigitado = false;
    bool m_fechando = false;
};
