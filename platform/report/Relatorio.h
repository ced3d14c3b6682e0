#pragma once
#include "platform/report/Documento.h"

#include <QHash>
#include <QImage>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <memory>

class QWidget;

namespace db {
class DataSet;
}

namespace report {

namespace layout {
struct Layout;
}

// A banded report form: its layout file (beside the form's source) bound at
// run time to a dataset, with the captions and values its launch screen
// sets. The usual life of one, in a launch screen:
//
//     report::Relatorio rel(QStringLiteral(":/relatorios/UnitExcluidos.json"));
//     rel.setDados(&consulta);                       // a Query or MemTable, open
//     rel.setTexto(QStringLiteral("QRLabel5"), nomeEmpresa);
//     rel.visualiza();                               // or imprime(), exporta()
//
// A layout that is missing or malformed, or that names a field the dataset
// lacks, is reported by name (erro(), and in a message box by visualiza()).
class Relatorio {
public:
    Relatorio();
    explicit Relatorio(const QString &arquivoLayout);
    ~Relatorio();
    Relatorio(const Relatorio &) = delete;
    Relatorio &operator=(const Relatorio &) = delete;

    // Reads the layout; false with erro() naming the file.
    bool carrega(const QString &arquivoLayout);
    bool carregado() const;
    QString arquivo() const { return m_arquivo; }
    QString erro() const { return m_erro; }

    // The rows of the detail band, walked from the first; the dataset's
    // current row follows the band being printed, so handlers may read it.
    // Without a dataset the detail band prints once.
    void setDados(db::DataSet *dados) { m_dados = dados; }
    db::DataSet *dados() const { return m_dados; }
    // A dataset under a name. The layout's "dados" names the one its detail
    // band walks; expressions reach the others' current row as nome.campo
    // (a company row beside the work table). A layout naming a dataset the
    // screen did not give is reported when the report is prepared.
    void setDados(const QString &nome, db::DataSet *dados);

    // The text an element prints from now on, whatever its layout says
    // (a label's caption, or a value a handler worked out).
    void setTexto(const QString &elemento, const QString &texto);
    // Drops a text set before: the element prints its layout's content again.
    void limpaTexto(const QString &elemento);
    QString texto(const QString &elemento) const;

    // Values the layout's expressions reach by name. Declare each before
    // the report is prepared; handlers may change them while it prints.
    void setVariavel(const QString &nome, const QVariant &valor);
    QVariant variavel(const QString &nome) const;
    // Functions the expressions may call: nome(argumentos).
    void setFuncao(const QString &nome, std::function<QVariant(const QVariantList &)> funcao);
    // The picture of an image element.
    void setImagem(const QString &elemento, const QImage &imagem);

    // Switches a band on or off: "titulo", "cabecalhoPagina",
    // "cabecalhoColunas", "detalhe", "sumario", "rodapePagina", or a
    // group's "<grupo>.cabecalho" / "<grupo>.rodape" (or the band's own name).
    void setBandaAtiva(const QString &banda, bool ativa);
    // Runs before the band prints, with the dataset on the band's row
    // (a group footer: on the group's last row); false leaves the band out.
    void antesDeImprimir(const QString &banda, std::function<bool()> handler);
    void depoisDeImprimir(const QString &banda, std::function<void()> handler);
    // The band's height from now on, in the layout file's unit: a handler
    // may set it before its band prints, so each row of a detail band can
    // take the height of what it shows. A negative height gives the band
    // its layout's height back.
    void setAlturaBanda(const QString &banda, double altura);
    // An element's left edge from the band's left, in the layout file's
    // unit (a label's place on the sheet, tuned by the shop); negative
    // gives the layout's place back.
    void setPosicaoElemento(const QString &elemento, double esquerda);
    // The page's top margin, in the layout file's unit; negative: the layout's.
    void setMargemTopo(double topo);
    // The paper, whatever the layout names (Letter or A4 chosen on screen).
    void setPapel(QPageSize::PageSizeId papel);

    // Lays the pages out. An invalid document, with erro() set, on failure.
    Documento prepara();

    Resultado exporta(Formato formato, const QString &arquivo);

    // Screens only: these two come with the report screens library
    // (platform_report_telas), which brings Qt Widgets and Print Support.
    // The preview window, modal: pages, zoom, print and the layout's
    // exports. When the report cannot be prepared the reason is shown in a
    // message box instead, and the result is QDialog::Rejected.
    int visualiza(QWidget *parent = nullptr);
    // The same preview, but a report that cannot be prepared is not told
    // here: the result says why, for the caller to tell its own way.
    Resultado visualizaSePreparado(QWidget *parent = nullptr);
    // Prints straight to a printer (the default queue when the name is
    // empty or not installed).
    Resultado imprime(const QString &impressora = QString(), int copias = 1);

private:
    struct Motor;
    QString m_arquivo;
    QString m_erro;
    std::unique_ptr<layout::Layout> m_layout;
    db::DataSet *m_dados = nullptr;
    QHash<QString, db::DataSet *> m_conjuntos; // lower-case name
    QHash<QString, double> m_posicoes;         // lower-case element name, in the layout's unit
    double m_margemTopo = -1;
    std::optional<QPageSize::PageSizeId> m_papel;
    QHash<QString, QString> m_textos; // lower-case element name
    QHash<QString, QVariant> m_variaveis;
    QStringList m_nomesVariaveis;     // as declared, for the expressions
    QHash<QString, std::function<QVariant(const QVariantList &)>> m_funcoes;
    QHash<QString, QImage> m_imagens;
    QHash<QString, bool> m_bandasAtivas;
    QHash<QString, std::function<bool()>> m_antes;
    QHash<QString, std::function<void()>> m_depois;
    QHash<QString, double> m_alturas; // lower-case band name, in the layout's unit
    friend struct Motor;
};

} // namespace report
