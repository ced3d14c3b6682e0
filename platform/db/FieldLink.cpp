#include "platform/db/FieldLink.h"

#include "platform/regional/ValorDigitado.h"
#include "platform/ui/Campo.h"

#include <QLabel>
#include <QLineEdit>

namespace db {

bool VinculadoANumero(const QWidget *campo)
{
    return campo->property(kVinculoNumerico).toBool();
}

namespace {

bool numerico(QMetaType::Type t)
{
    switch (t) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

bool inteiro(QMetaType::Type t)
{
    return t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::Short;
}

// A number typed into a bound field: as the kind it was declared with
// (ui::Campo::valor, ui::Campo::numero); else, for a column of whole
// numbers, as a code; else as money may be typed, negatives allowed; named
// by its column.
bool leFigura(QLineEdit *edit, QMetaType::Type tipo, const QString &coluna, const QString &texto, double *v,
              bool *vazio, QString *erro)
{
    if (ui::Campo::tipoDe(edit) || ui::Campo::numeroDe(edit))
        return ui::Campo::de(edit).le(v, erro, vazio);
    if (inteiro(tipo)) {
        int codigo = 0;
        const bool lido = quantia::LeCodigo(coluna, texto, &codigo, erro, quantia::kMaiorCodigo, vazio);
        *v = codigo;
        return lido;
    }
    const quantia::Leitura l = quantia::Classifica(texto, v);
    *vazio = l == quantia::Leitura::Vazio;
    if (l == quantia::Leitura::NaoNumero) {
        *erro = quantia::MsgNaoNumero(coluna, texto);
        return false;
    }
    if (l == quantia::Leitura::Grande) {
        *erro = quantia::MsgMaior(coluna, texto);
        return false;
    }
    return true;
}

} // namespace

FieldLink::FieldLink(QWidget *w, DataSet *ds, const QString &field)
    : QObject(w), m_widget(w), m_ds(ds), m_field(field)
{
    connect(ds, &DataSet::currentChanged, this, &FieldLink::refresh);
    connect(ds, &DataSet::reset, this, &FieldLink::refresh);
    connect(ds, &DataSet::stateChanged, this, &FieldLink::refresh);
    connect(ds, &DataSet::rowChanged, this, &FieldLink::refresh);
}

FieldLink *FieldLink::bind(QLineEdit *edit, DataSet *ds, const QString &field)
{
    auto *link = new FieldLink(edit, ds, field);
    connect(edit, &QLineEdit::textEdited, link, [link, edit](const QString &text) {
        if (!link->m_ds || link->m_updating)
            return;
        const auto st = link->m_ds->State();
        if (st != DataSetState::Edit && st != DataSetState::Insert)
            return;
        Field *f = link->m_ds->FindField(link->m_field);
        if (!f)
            return;
        if (!numerico(f->DataType())) {
            f->setAsString(text);
            return;
        }
        // A figure is read as its field's kind reads it; a text refused
        // leaves the value as it was and holds the row's Post back.
        double v = 0;
        bool vazio = false;
        QString erro;
        if (!leFigura(edit, f->DataType(), link->m_field, text, &v, &vazio, &erro)) {
            link->m_ds->setRecusa(link->m_field, erro);
            return;
        }
        link->m_ds->setRecusa(link->m_field, QString());
        f->setValue(vazio ? QVariant() : QVariant(v));
    });
    link->refresh();
    return link;
}

FieldLink *FieldLink::bind(QLabel *label, DataSet *ds, const QString &field)
{
    auto *link = new FieldLink(label, ds, field);
    link->refresh();
    return link;
}

void FieldLink::refresh()
{
    if (!m_widget || !m_ds)
        return;
    Field *f = m_ds->Active() ? m_ds->FindField(m_field) : nullptr;
    const QString text = f ? f->AsString() : QString();
    // A field bound to a numeric column says so, for the screens' checks to
    // find one that declares no kind.
    if (f)
        m_widget->setProperty(kVinculoNumerico, numerico(f->DataType()));
    m_updating = true;
    if (auto *e = qobject_cast<QLineEdit *>(m_widget.data())) {
        if (e->text() != text)
            e->setText(text);
    } else if (auto *l = qobject_cast<QLabel *>(m_widget.data())) {
        l->setText(text);
    }
    m_updating = false;
}

} // namespace db
