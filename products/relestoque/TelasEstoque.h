#pragma once
#include "core/nucleo/TelaMontada.h"
#include "platform/db/MemTable.h"

#include <optional>

class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
class FormularioEstoque;

namespace db {
class Connection;
}

// What the stock reports' launch screens share: a launch screen
// (TelaMontada) headed by a bold title, the waiting panel
// "A G U A R D E . . ." with its progress bar, the choice "Impressora" /
// "Video/Impressora" where a screen offers it, and the two buttons, which
// take Enter as a dialog's buttons do.
class TelaRelEstoque : public TelaMontada {
    Q_OBJECT
public:
    TelaRelEstoque(db::Connection &con, const QString &caption, const QString &titulo, const QString &imprimir,
                   const QString &retorna, QWidget *parent);

    QLabel *Label1 = nullptr;
    QFrame *PanelAguarde = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QPushButton *BitBtn1 = nullptr; // compute and print
    QPushButton *BitBtn2 = nullptr; // close
    QRadioButton *RadioImpressora = nullptr;
    QRadioButton *RadioVideo = nullptr;

protected:
    db::Connection &m_con;
    QVBoxLayout *m_corpo = nullptr;
    // "| Opção |" with "Impressora" / "Video/Impressora" (the second chosen).
    void AdicionaOpcao(const QString &titulo);
    // A titled frame of two choices side by side, the one at `marcado` chosen.
    void AdicionaEscolha(const QString &titulo, const QString &primeira, const QString &segunda, int marcado,
                         QRadioButton **botao1, QRadioButton **botao2);
    // A combo of groups: "Todos" first, then each group's code through the
    // mask, the separator and the name.
    QComboBox *AdicionaGrupos(const QString &rotulo, const QString &mascara, const QString &separador,
                              const QString &todos);
    QLineEdit *AdicionaData(const QString &rotulo);
    QDateEdit *AdicionaCalendario(const QString &rotulo, const QDate &data);
    void Aguarde(bool mostra);
    void Progresso(int valor);
    // Prints straight to the printer when "Impressora" is chosen (a failed
    // print says why and previews), else previews. False when nothing came
    // out (the layout could not be prepared).
    bool Emite(FormularioEstoque &form, bool soVisualiza = false);
};

// ".: Estoque Atual - Impressão Rapida :."
class TFormImpRap : public TelaRelEstoque {
    Q_OBJECT
public:
    explicit TFormImpRap(db::Connection &con, QWidget *parent = nullptr);
    QComboBox *ComboBox1 = nullptr;
    QRadioButton *RadioCusto = nullptr;
    QRadioButton *RadioVenda = nullptr;
    db::MemTable Rela;
    void BitBtn1Click();
};

// "Relatório Estoque Mensal"
class TFormBalMen : public TelaRelEstoque {
    Q_OBJECT
public:
    explicit TFormBalMen(db::Connection &con, QWidget *parent = nullptr);
    QDateEdit *DateEdit1 = nullptr;
    QDateEdit *DateEdit2 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    db::MemTable Rela;
    void BitBtn1Click();
};

// "Ficha de Movimento Produto"
class TFormFicMov : public TelaRelEstoque {
    Q_OBJECT
public:
    explicit TFormFicMov(db::Connection &con, QWidget *parent = nullptr);
    QLineEdit *Edit1 = nullptr; // "Codigo Produto"
    QLineEdit *Edit2 = nullptr; // "Nome"
    QPushButton *BitBtnLocalizar = nullptr;
    QDateEdit *DateEdit1 = nullptr;
    QDateEdit *DateEdit2 = nullptr;
    db::MemTable TabFicha;
    // Leaving the code field: normalised and looked up; false when no
    // product has it (said, and the focus goes back).
    bool Edit1Exit();
    // "&Localizar": a code typed is looked up, an empty field opens the picker.
    void LocalizarClick();
    void BitBtn1Click();
};

// "Relatorio - Inventario"
class TFormInve : public TelaRelEstoque {
    Q_OBJECT
public:
    explicit TFormInve(db::Connection &con, QWidget *parent = nullptr);
    QLineEdit *MaskEdit1 = nullptr; // "Data do Inventario"
    QComboBox *ComboBox1 = nullptr;
    QRadioButton *RadioNome = nullptr;
    QRadioButton *RadioCodigo = nullptr;
    db::MemTable QP;
    void BitBtn1Click();
};

// "Listagem de Estoque Minimo"
class TFormEstMin : public TelaRelEstoque {
    Q_OBJECT
public:
    explicit TFormEstMin(db::Connection &con, QWidget *parent = nullptr);
    QComboBox *ComboBox1 = nullptr;
    QRadioButton *RadioTodos = nullptr;
    QRadioButton *RadioInferior = nullptr;
    db::MemTable rela;
    void BitBtn1Click();
};

// "Memoria do Estoque - Armazena Balanço"
class TFormMenGera : public TelaRelEstoque {
    Q_OBJECT
public:
    explicit TFormMenGera(db::Connection &con, QWidget *parent = nullptr);
    QLineEdit *MaskEdit1 = nullptr;
    QLineEdit *MaskEdit2 = nullptr;
    void BitBtn1Click();
};

// "Memoria do Estoque - balanço Mensal"
class TFormMenImp : public TelaRelEstoque {
    Q_OBJECT
public:
    explicit TFormMenImp(db::Connection &con, QWidget *parent = nullptr);
    QLineEdit *MaskEdit1 = nullptr;
    QLineEdit *MaskEdit2 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    db::MemTable Produtos;
    void BitBtn1Click();
};

// "Relatório de Produto por data de validade"
class TFormDatValid : public TelaRelEstoque {
    Q_OBJECT
public:
    explicit TFormDatValid(db::Connection &con, QWidget *parent = nullptr);
    QDateEdit *DateEdit1 = nullptr;
    db::MemTable Query1;
    void BitBtn1Click();
};

// The date a masked field "dd/mm/yy" holds; nothing when empty or impossible.
std::optional<QDate> DataDoCampo(const QString &texto);
