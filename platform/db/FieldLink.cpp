#include "platform/db/FieldLink.h"

#include <QLabel>
#include <QLineEdit>

namespace db {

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
    connect(edit, &QLineEdit::textEdited, link, [link](const QString &text) {
        if (!link->m_ds || link->m_updating)
            return;
        const auto st = link->m_ds->State();
        if (st != DataSetState::Edit && st != DataSetState::Insert)
            return;
        if (Field *f = link->m_ds->FindField(link->m_field))
            f->setAsString(text);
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
