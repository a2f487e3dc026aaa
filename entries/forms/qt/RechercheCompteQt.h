// The account search button and the account pick window on Qt 6 Widgets. TBoutonRechercheCompte, a "..." button
// beside an account edit, opens the record chooser on the non-collective accounts of its ranges (and cycle, and
// the caller's own filter; entries/forms/RechercheCompte.h holds the rules) and puts the chosen code and label
// into its edit and label. TFormSaisieCpt ("Sélection de compte") asks for one account with such a button.
// Main thread only.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <memory>
#include <string>

#include "data/U_KELTable.h"
#include "data/memtable/MemTable.h"
#include "dossier/TableMemBalArc.h"
#include "entries/forms/RechercheCompte.h"
#include "ui/qt/KELFormes.h"

namespace kel {

class TEditCompte;

class TBoutonRechercheCompte : public QPushButton {
  Q_OBJECT
public:
  explicit TBoutonRechercheCompte(QWidget* Parent = nullptr);
  ~TBoutonRechercheCompte() override;

  TFiltreRechercheCompte& Filtre() { return FFiltre; }
  void SetCptDeb(const std::string& Valeur) { FFiltre.SetCptDeb(Valeur); }
  void SetCptFin(const std::string& Valeur) { FFiltre.SetCptFin(Valeur); }
  void ViderFiltreCompte() { FFiltre.ViderFiltreCompte(); }
  void AjouterFiltreCompte(const TFourchette& Valeur) { FFiltre.AjouterFiltreCompte(Valeur); }
  // A revision cycle ('\0': none).
  char Cycle = '\0';
  QLineEdit* EditCptCode = nullptr;
  QLabel* LabelCptLib = nullptr;
  bool RechercheParLib = false;
  // Called first; Continuer false cancels the click.
  std::function<void(bool& Continuer)> SurAvantClickEvnt;
  // The caller's filter, after the button's own verdict.
  std::function<void(TMemTable& DataSet, bool& Accepte)> OnFilterRecord;
  std::string CptCode, CptLib;
  bool ClickOk() const { return FClickOk; }

  // The search (see the header); then the button's clicked signal.
  void Rechercher();
  TKELTable& TableCompte() { return *FTable; }

private:
  TFiltreRechercheCompte FFiltre;
  TCycle FCycles;
  std::unique_ptr<TKELTable> FTable;
  TDataSource FSource;
  bool FClickOk = false;
};

class TFormSaisieCpt : public TKELForm {
  Q_OBJECT
public:
  explicit TFormSaisieCpt(QWidget* Parent = nullptr);
  // No text: no window (mrNone); otherwise the text above the edit, then the modal result.
  int AfficherFeuille(const std::string& TexteTiers);
  int ShowModal();

  QLabel* LabelTiers;
  TEditCompte* EditCompte;
  TBoutonRechercheCompte* BoutonRechercheCompte;
  QPushButton* BtnOK;
  QPushButton* BtnAnnuler;

protected:
  void showEvent(QShowEvent* Event) override;
};

}  // namespace kel
