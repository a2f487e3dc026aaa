// What the firm and dossier record windows share (TFicheCommune): a row of a commons table (DB_C_COMMUN) edited
// on tabbed pages of labelled fields, the country chosen over EDI_PAYS beside its "..." button, and the buttons
// moving to the first, previous, next and last row. Each window lays out its pages and says how it moves. Qt 6
// Widgets, main thread.
#pragma once

#include <QFormLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/U_KELTable.h"
#include "data/memtable/MemTable.h"
#include "dossier/admin/qt/ChampsLies.h"
#include "ui/qt/ControlesDonnees.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TFicheCommune : public TFicheBDD {
  Q_OBJECT
public:
  TDBEdit* Edit(const std::string& Colonne) const { return FChamps.Edits.at(Colonne); }
  TDBCheckBox* Case(const std::string& Colonne) const { return FChamps.Cases.at(Colonne); }
  TDBRadioGroup* Choix(const std::string& Colonne) const { return FChamps.Groupes.at(Colonne); }
  // The country chooser over EDI_PAYS.
  virtual void ChoisirPays() = 0;

  QTabWidget* Onglets = nullptr;
  QPushButton* BtnPays = nullptr;
  QPushButton *BtnPremier = nullptr, *BtnPrecedent = nullptr, *BtnSuivant = nullptr, *BtnDernier = nullptr;

protected:
  // The window Nom titled Titre over Table of DB_C_COMMUN (its dataset named NomTable).
  TFicheCommune(QWidget* Parent, const char* Nom, const char* Titre, const char* Table, const char* NomTable);
  ~TFicheCommune() override;

  // A tab of Onglets with its form, where the fields added next go.
  QWidget* Page(const QString& Titre);
  QFormLayout* Formulaire() const { return static_cast<QFormLayout*>(FPage->layout()); }
  TDBEdit* AjouterEdit(const char* Libelle, const std::string& Colonne, int Longueur = 0);
  TDBCheckBox* AjouterCase(const char* Libelle, const std::string& Colonne);
  TDBRadioGroup* AjouterChoix(const char* Libelle, const std::string& Colonne, const std::vector<std::string>& Items,
                              const std::vector<std::string>& Valeurs);
  // The country's row: Affichage (its label) and the "..." button that chooses it.
  void AjouterPays(QWidget* Affichage);
  // The four moving buttons on Parent, moving over Parcours through Deplacer.
  void AjouterNavigation(QWidget* Parent, TMemTable* Parcours);
  // A move to another row, as the window allows it.
  virtual void Deplacer(const std::function<void()>& Deplacement) = 0;

  std::unique_ptr<TKELTable> FTable;
  TDataSource FSource;
  std::unique_ptr<TKELTable> FPays;
  TDataSource FSourcePays;
  TChampsLies FChamps;
  // The page the fields go on.
  QWidget* FPage = nullptr;
};

}  // namespace kel
