// "Affectation du champ libre 1 (2) par compte" (TFormAffectationChampLibreCompte) on Qt 6 Widgets: the accounts
// of the classes a free field concerns, each with a box, filtered by class and by "Afficher les comptes déjà
// affectés", searched by code, sorted by a header click; "&Valider" stores the flags, and an active account
// losing the field is listed first in the error list with "&Continuer": its lines lose their values only
// then, "A&nnuler" changes nothing at all. The rules are dossier/admin/ChampsLibres.h's. Main thread, an open
// dossier.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <functional>
#include <map>
#include <string>

#include "foundation/KELTypes.h"
#include "ui/qt/KELFormes.h"

namespace kel {

class TFormAffectationChampLibreCompte : public TKELForm {
  Q_OBJECT
public:
  explicit TFormAffectationChampLibreCompte(QWidget* Parent = nullptr);
  ~TFormAffectationChampLibreCompte() override;

  // ListeCompte: the field's class letters ("C", "P", "B"); shown modally.
  int AfficherFeuille(const std::string& ListeCompte, bool ChampLibre1);
  // What AfficherFeuille does before its modal run (the tests show the window themselves).
  void Preparer(const std::string& ListeCompte, bool ChampLibre1);

  bool CompteDeCharges = false, CompteDeProduit = false, CompteDeBilan = false;
  bool AffectChampLibre1 = true;
  bool TriAsc = false;

  // The grid's rows hidden by the filters stay in it; a row's box state and code.
  int NbLignes() const { return Grille->rowCount(); }
  bool LigneVisible(int Ligne) const { return !Grille->isRowHidden(Ligne); }
  bool Coche(int Ligne) const;
  void SetCoche(int Ligne, bool Valeur);
  std::string CodeLigne(int Ligne) const;
  int LigneCompte(const std::string& Code) const;

  void Filtrer();
  void Rechercher(const std::string& Texte);
  void Trier(int Colonne);
  void SelectionnerTous();
  void DeselectionnerTous();
  // "&Valider": the changes of the ticked boxes (see the file comment); closes with OK.
  void Valider();

  // The removals' confirmation: the error list with "&Continuer" (replaceable by tests).
  std::function<bool(const TStringList& Lignes)> Confirmer;

  QTableWidget* Grille;
  QComboBox* RadioGroupComptes;  // "Tous", then the classes present
  QCheckBox* CheckBoxAffectes;   // "Afficher les comptes déjà affectés"
  QLineEdit* EditRecherche;
  QPushButton *BtnSelectTous, *BtnDeselectTous, *BtnFermer, *BtnValider;

private:
  struct TCompte {
    bool Ch1 = false, Ch2 = false;
    std::string Act;
  };
  // The accounts listed, by code (the memory of what was read).
  std::map<std::string, TCompte> FComptes;
};

}  // namespace kel
