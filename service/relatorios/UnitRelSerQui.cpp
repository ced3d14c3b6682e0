/*
 * Prints the service report from a work table that the caller owns. EncheTabRela rebuilds the
 * table and loads one row per order; TFormRelSerQui then reads it band by band. The detail
 * callback both prints a row and adds it to the running sums, which the summary callback uses for
 * the totals and the commission. Legendas has to be called before the preview, since it supplies
 * the rate that the summary needs.
 */
#include "service/relatorios/UnitRelSerQui.h"

#include "core/nucleo/Empresa.h"
#include "platform/db/Field.h"
#include "platform/regional/Regional.h"

using namespace servico;

void PreparaTabRela(db::MemTable &tabRela)
{
    // Closing and clearing first lets the same table be prepared for every print without defining
    // its fields twice.
    tabRela.Close();
    tabRela.clearFields();
    tabRela.addField(QStringLiteral("Codigo"), QMetaType::Double);
    tabRela.addField(QStringLiteral("Cliente"), QMetaType::QString);
    tabRela.addField(QStringLiteral("Data"), QMetaType::QDate);
    tabRela.addField(QStringLiteral("Tecnico"), QMetaType::Int);
    tabRela.addField(QStringLiteral("TextoTecnico"), QMetaType::QString);
    // Amounts are stored as whole cents, so no fraction is lost in the table.
    tabRela.addField(QStringLiteral("Servicos"), QMetaType::LongLong);
    tabRela.addField(QStringLiteral("Pecas"), QMetaType::LongLong);
    tabRela.Open();
}

void EncheTabRela(db::MemTable &tabRela, const QVector<LinhaRelatorioServicos> &linhas)
{
    PreparaTabRela(tabRela);
    // Taken after PreparaTabRela, which clears the earlier fields. Each reference serves the whole
    // loop, writing to the row last appended.
    db::Field &codigo = tabRela.FieldByName(QStringLiteral("Codigo"));
    db::Field &cliente = tabRela.FieldByName(QStringLiteral("Cliente"));
    db::Field &data = tabRela.FieldByName(QStringLiteral("Data"));
    db::Field &tecnico = tabRela.FieldByName(QStringLiteral("Tecnico"));
    db::Field &texto = tabRela.FieldByName(QStringLiteral("TextoTecnico"));
    db::Field &servicos = tabRela.FieldByName(QStringLiteral("Servicos"));
    db::Field &pecas = tabRela.FieldByName(QStringLiteral("Pecas"));
    for (const LinhaRelatorioServicos &l : linhas) {
        tabRela.Append();
        codigo.setValue(l.codigo);
        cliente.setValue(l.cliente);
        // A missing date is stored as null, and the report prints it blank.
        data.setValue(l.data.isValid() ? QVariant(l.data) : QVariant());
        tecnico.setValue(l.tecnico);
        texto.setValue(l.textoTecnico);
        servicos.setValue(l.servicos.valor());
        pecas.setValue(l.pecas.valor());
        tabRela.Post();
    }
    tabRela.First();
}

namespace {
// The totals are kept in cents.
Centavos centavos(db::Field &f)
{
    // Undoes the storage in cents: 12345 becomes 123.45, from which the Centavos value is made.
    return Centavos::De(double(f.Value().toLongLong()) / 100.0);
}
} // namespace

TFormRelSerQui::TFormRelSerQui(db::MemTable *tabRela, QObject *parent)
    : QObject(parent), QuickRep1(QStringLiteral(":/relatorios/UnitRelSerQui.json")), m_tab(tabRela)
{
    // The table is only pointed to, so it must outlive this form.
    QuickRep1.setDados(m_tab);
    // Adds to the sums as a side effect of printing, so each row must pass here once per printing
    // for the footer to be right.
    QuickRep1.antesDeImprimir(QStringLiteral("detalhe"), [this] {
        db::MemTable &t = *m_tab;
        const QDate data = t.FieldByName(QStringLiteral("Data")).AsDate();
        QuickRep1.setTexto(QStringLiteral("QRData"), data.isValid() ? regional::dateToStr(data) : QString());
        QuickRep1.setTexto(QStringLiteral("QRTecnico"), t.FieldByName(QStringLiteral("TextoTecnico")).AsString());
        const Centavos servicos = centavos(t.FieldByName(QStringLiteral("Servicos")));
        const Centavos pecas = centavos(t.FieldByName(QStringLiteral("Pecas")));
        QuickRep1.setTexto(QStringLiteral("QRServicos"), TotalImpresso(servicos).trimmed());
        QuickRep1.setTexto(QStringLiteral("QRPecas"), TotalImpresso(pecas).trimmed());
        // Added in Centavos rather than from the printed texts: 100.50 of services and 20.25 of
        // parts give 120.75.
        QuickRep1.setTexto(QStringLiteral("QRTotal"), TotalImpresso(servicos + pecas).trimmed());
        SomaServicos += servicos;
        SomaPecas += pecas;
        SomaTotal += servicos + pecas;
        return true;
    });
    QuickRep1.antesDeImprimir(QStringLiteral("sumario"), [this] {
        QuickRep1.setTexto(QStringLiteral("QRSomaServicos"), TotalImpresso(SomaServicos));
        QuickRep1.setTexto(QStringLiteral("QRSomaPecas"), TotalImpresso(SomaPecas));
        QuickRep1.setTexto(QStringLiteral("QRSomaTotal"), TotalImpresso(SomaTotal));
        // The commission is worked out on the services alone; parts do not count. It waits for the
        // summary because only then is the sum complete.
        const ComissaoServicos c = CalculaComissao(m_taxa, SomaServicos);
        QuickRep1.setTexto(QStringLiteral("QRLabelComissao"), c.legenda);
        QuickRep1.setTexto(QStringLiteral("QRTaxa"), c.taxa);
        QuickRep1.setTexto(QStringLiteral("QRComissao"), c.valor);
        return true;
    });
    // Cleared after the band and not before it, as the summary's own callback still has to read
    // the sums.
    QuickRep1.depoisDeImprimir(QStringLiteral("sumario"), [this] { SomaServicos = SomaPecas = SomaTotal = Centavos(); });
}

void TFormRelSerQui::Legendas(const QString &status, const QString &taxa, const DadosEmpresa &empresa)
{
    m_taxa = taxa;
    QuickRep1.setTexto(QStringLiteral("QRStatus"), status);
    QuickRep1.setTexto(QStringLiteral("QRDBText1"), empresa.nome);
    QuickRep1.setTexto(QStringLiteral("QRDBText2"), empresa.endereco);
    QuickRep1.setTexto(QStringLiteral("QRDBText3"), empresa.cidade);
    QuickRep1.setTexto(QStringLiteral("QRDBText4"), empresa.estado);
    QuickRep1.setTexto(QStringLiteral("QRDBText5"), empresa.cnpj);
}
