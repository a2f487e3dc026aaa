// The simple entry's view helpers (see the header).
#include "entries/windows/qt/OutilsSaisieSimpleQt.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QSignalBlocker>

#include "ui/qt/EditListe.h"

namespace kel {

void ViderEditListe(TEditListe* Edit) {
  if (!Edit) return;
  Edit->SetListeCode({});
  Edit->SetListeLibelle({});
  Edit->SetTexte("");
}

void AjouterElementEditListe(TEditListe& Edit, const std::string& Code, const std::string& Libelle) {
  // Both lists are copied, extended by one and set back, so a code and its label keep the same
  // index.
  std::vector<std::string> codes = Edit.ListeCode(), libelles = Edit.ListeLibelle();
  codes.push_back(Code);
  libelles.push_back(Libelle);
  Edit.SetListeCode(codes);
  Edit.SetListeLibelle(libelles);
}

void RemplirEditListe(TEditListe& Edit, TMemTable& Table, const char* ChampCode, const char* ChampLib) {
  std::vector<std::string> codes, libelles;
  // The loop moves the table's own cursor and leaves it at the end; a caller that needs its
  // current row must save and restore it.
  for (Table.First(); !Table.Eof(); Table.Next()) {
    codes.push_back(Table.FieldByName(ChampCode).AsString());
    libelles.push_back(Table.FieldByName(ChampLib).AsString());
  }
  Edit.SetTexte("");
  Edit.SetListeCode(codes);
  Edit.SetListeLibelle(libelles);
}

bool FocusSurEntree(QWidget* Controle, int& Touche) {
  // A null control also returns false, with the key left as it was.
  if ((Touche != Qt::Key_Return && Touche != Qt::Key_Enter) || !Controle) return false;
  Controle->setFocus();
  if (auto* e = qobject_cast<QLineEdit*>(Controle)) e->selectAll();
  Touche = 0;
  return true;
}

void RemplirComboBox(QComboBox& Combo, const std::vector<std::string>& Liste) {
  {
    // One change told, once the list is whole.
    const QSignalBlocker bloque(Combo);
    Combo.clear();
    for (const auto& s : Liste) Combo.addItem(QString::fromStdString(s));
    // Adding to an empty combo selects its first item while signals are blocked. Going back to -1
    // makes the final move to 0 a real change that is signalled; an empty list stays at -1 and
    // signals nothing.
    Combo.setCurrentIndex(-1);
  }
  Combo.setCurrentIndex(Liste.empty() ? -1 : 0);
}

void DefinirPolice(QWidget& Controle, const QString& Police) {
  // Working on a copy of the current font keeps its size and weight.
  QFont f = Controle.font();
  f.setFamily(Police);
  Controle.setFont(f);
}

void DefinirPoliceControles(QWidget& Controle, const QString& Police) {
  DefinirPolice(Controle, Police);
  // Direct children only, since the recursion reaches the deeper ones; each widget is set once.
  for (QWidget* enfant : Controle.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) DefinirPoliceControles(*enfant, Police);
}

void DefinirVisibilite(const std::vector<QWidget*>& Controles, bool Visible) {
  for (QWidget* w : Controles)
    if (w) w->setVisible(Visible);
}

QColor CouleurActivation(bool Active) {
  return Active ? QColor(216, 228, 248) : QApplication::palette().color(QPalette::Button);
}

void DefinirActivation(const std::vector<QWidget*>& Controles, bool Active) {
  for (QWidget* w : Controles) {
    if (!w) continue;
    w->setEnabled(Active);
    QPalette p = w->palette();
    // Without a colour group, the colour applies to the active, inactive and disabled states
    // alike.
    p.setColor(QPalette::Window, CouleurActivation(Active));
    w->setPalette(p);
    // A child widget does not paint its Window colour by itself unless this is set.
    w->setAutoFillBackground(true);
  }
}

}  // namespace kel
