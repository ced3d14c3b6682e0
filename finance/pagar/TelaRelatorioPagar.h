#pragma once
#include "core/nucleo/TelaMontada.h"
#include "finance/pagar/RelatoriosPagar.h"
#include "platform/db/Query.h"

class FormRelatorioTitulos;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The launch screen the four payable listings share, in the boxes' framed
// look (TelaMontada): the period, the output and, per listing, the supplier
// (with its picker), the settlement type or the status; "Retornar" at the
// left of the bottom row. "Gerar e Imprimir" fills the screen's query, hands it to the
// report form, previews or prints it; the settled listing stays open for
// another run, the others close. A bad date says kMsgErroRelatorio and the
// screen stays.
class TelaRelatorioPagar : public TelaMontada {
    Q_OBJECT
public:
    QLineEdit *MaskEdit1, *MaskEdit2;
    QLineEdit *Edit1 = nullptr;          // supplier code (not on the settled listing)
    QPushButton *SpeedButton1 = nullptr; // its picker
    QComboBox *ComboBox1 = nullptr;      // settlement types (the settled listing)
    QRadioButton *RadioButton1, *RadioButton2;                         // Impressora, Video/Impressora
    QRadioButton *RadioButton3 = nullptr, *RadioButton4 = nullptr, *RadioButton5 = nullptr; // status
    QPushButton *BitBtn1, *BitBtn2;      // Gerar e Imprimir, Retornar
    QLabel *Label1;
    db::Query Query1;

    FiltroPagar Filtro() const;
    void BitBtn1Click();

protected:
    TelaRelatorioPagar(db::Connection &con, RelatorioPagar tipo, QWidget *parent);
    virtual FormRelatorioTitulos *CriaRelatorio(db::DataSet *titulos) = 0;
    void done(int r) override;

private:
    RelatorioPagar m_tipo;
};

class TFormRelBaixaX : public TelaRelatorioPagar {
    Q_OBJECT
public:
    explicit TFormRelBaixaX(db::Connection &con, QWidget *parent = nullptr);

protected:
    FormRelatorioTitulos *CriaRelatorio(db::DataSet *titulos) override;
};

class TFormRelEmiX : public TelaRelatorioPagar {
    Q_OBJECT
public:
    explicit TFormRelEmiX(db::Connection &con, QWidget *parent = nullptr);

protected:
    FormRelatorioTitulos *CriaRelatorio(db::DataSet *titulos) override;
};

class TFormRelPeriodoX : public TelaRelatorioPagar {
    Q_OBJECT
public:
    explicit TFormRelPeriodoX(db::Connection &con, QWidget *parent = nullptr);

protected:
    FormRelatorioTitulos *CriaRelatorio(db::DataSet *titulos) override;
};

class TFormRelPorCliX : public TelaRelatorioPagar {
    Q_OBJECT
public:
    explicit TFormRelPorCliX(db::Connection &con, QWidget *parent = nullptr);

protected:
    FormRelatorioTitulos *CriaRelatorio(db::DataSet *titulos) override;
};
