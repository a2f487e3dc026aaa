// Bound controls of the administration windows.
#include "dossier/admin/qt/ChampsLies.h"

#include <QFormLayout>

#include <algorithm>
#include <cctype>

#include "ui/qt/ChoixEnreg.h"

namespace kel {

// Page must already carry a QFormLayout, as the cast is not checked. Page owns the new edit, and
// the map only points to it under its column, so an instance takes one edit per column: Detacher
// reaches what the maps hold.
TDBEdit* TChampsLies::AjouterEdit(QWidget* Page, const char* Libelle, TDataSource& Source, const std::string& Colonne,
                                  int Longueur) {
  auto* e = new TDBEdit(Page);
  e->setObjectName(QString::fromStdString("DBEdit" + Colonne));
  e->Lien.SetDataSource(&Source);
  e->Lien.SetDataField(Colonne);
  // A Longueur of 0 leaves Qt's own limit in place.
  if (Longueur) e->setMaxLength(Longueur);
  static_cast<QFormLayout*>(Page->layout())->addRow(QString::fromUtf8(Libelle), e);
  Edits[Colonne] = e;
  return e;
}

TDBCheckBox* TChampsLies::AjouterCase(QWidget* Page, const char* Libelle, TDataSource& Source, const std::string& Colonne) {
  auto* c = new TDBCheckBox(Page);
  c->setText(QString::fromUtf8(Libelle));
  c->Lien.SetDataSource(&Source);
  c->Lien.SetDataField(Colonne);
  static_cast<QFormLayout*>(Page->layout())->addRow(c);
  Cases[Colonne] = c;
  return c;
}

TDBRadioGroup* TChampsLies::AjouterChoix(QWidget* Page, const char* Libelle, TDataSource& Source, const std::string& Colonne,
                                         const std::vector<std::string>& Items, const std::vector<std::string>& Valeurs) {
  auto* g = new TDBRadioGroup(Page);
  g->setTitle(QString::fromUtf8(Libelle));
  g->Lien.SetDataSource(&Source);
  g->Lien.SetDataField(Colonne);
  g->SetItems(Items, Valeurs);
  static_cast<QFormLayout*>(Page->layout())->addRow(g);
  Groupes[Colonne] = g;
  return g;
}

// The controls must still exist here. As the destructor calls this too, the object has to go
// before the pages that own them.
void TChampsLies::Detacher() {
  for (auto& [c, e] : Edits) e->Lien.SetDataSource(nullptr);
  for (auto& [c, e] : Cases) e->Lien.SetDataSource(nullptr);
  for (auto& [c, e] : Groupes) e->Lien.SetDataSource(nullptr);
}

void TChampsLies::QuitterSaisie(QWidget* Fenetre, bool Garder) {
  // The search goes through nested children as well, so edits that were not made by AjouterEdit
  // are also written or dropped.
  for (TDBEdit* e : Fenetre->findChildren<TDBEdit*>())
    if (e->isModified()) {
      if (Garder) {
        // A masked edit emptied still shows its separators: that is no value.
        std::string saisie = e->text().toStdString();
        // With a date mask, an emptied edit reads "//": no letter or digit, so an empty value is
        // written instead of the separators.
        if (!e->inputMask().isEmpty() &&
            std::none_of(saisie.begin(), saisie.end(), [](unsigned char c) { return std::isalnum(c); }))
          saisie.clear();
        e->Lien.Ecrire(saisie);
      }
      // Clearing the mark keeps a second call from writing the same text again.
      e->setModified(false);
    }
}

bool ChoisirPaysEDI(TMemTable& Pays, TDataSource& SourcePays) {
  // The table stays open afterwards, so later choices skip this step.
  if (!Pays.Active()) Pays.Open();
  TChoixEnreg choix;
  choix.DataSource = &SourcePays;
  choix.NomChamp = "Code";
  choix.ChampRech = "EDI_CODE";
  choix.TitresColonnes = {{"EDI_CODE", "Code"}, {"EDI_LIB", "Pays"}};
  choix.SeulesColonnesTitrees = true;
  choix.Majuscule = ecUpperCase;
  return choix.Executer();
}

}  // namespace kel
