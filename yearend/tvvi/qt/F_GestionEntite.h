// The interposed legal entities of section IV of the form 2746: their window (TFormGestionEntite, "Entités
// juridiques interposées": one entity at a time, its checks before it is stored, the reference of a new one,
// the years it was declared in) and the choice of the buildings held through one (TFormSelectImmeubles,
// "Immeubles", ten at most). The rules are yearend/tvvi/EntitesTVVI.h's. Qt 6 Widgets, main thread.
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <QTableWidget>

#include <string>
#include <vector>

#include "ui/qt/TFicheBDD.h"
#include "yearend/tvvi/EntitesTVVI.h"

namespace kel {

class TFormSelectImmeubles : public TFicheBDD {
  Q_OBJECT
public:
  TFormSelectImmeubles(std::string& RefImmeubles, QWidget* Parent = nullptr);
  int ShowModal();
  QTableWidget* DBGrid;  // tick, "Référence", "Nature", "Ville"
  QPushButton *BitBtnOk, *BitBtnAnnuler;
  // The tick of a row asked (the eleventh refused with its message).
  void Cocher(int Ligne, bool Coche);

private:
  void Charger();
  std::string& FRefImmeubles;
  std::vector<TImmeubleSelectionTVVI> FSelection;
};

class TFormGestionEntite : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormGestionEntite(QWidget* Parent = nullptr);
  int ShowModal();

  QLineEdit *DBEditENT_REF, *EditTitre, *DBEditENT_RS, *DBEditENT_CPLT_RS, *DBEditENT_SIREN, *EditRefImm, *DBEditENT_NUMV, *DBEditENT_NATV,
      *DBEditENT_CPLT_ADRS, *DBEditENT_CP, *DBEditENT_VILLE, *EditPays, *DBEditENT_LIEU_HAM, *EditAnneeCerfa;
  QCheckBox* DBCheckBoxENT_INC;
  QPushButton *BitBtnPremier, *BitBtnPrecedent, *BitBtnSuivant, *BitBtnDernier, *BitBtnAjouter, *BitBtnChercher, *BitBtnSupprimer, *BitBtnFermer,
      *XPBitBtnChercherTitre, *XPBitBtnChercherPays, *XPBitBtnAucun, *XPBitBtnRefImmeubles;
  std::string RefImmeubles;
  std::string Titre, Pays;  // the codes of the shown labels

  // The current entity stored when it passes the checks (a warning and false otherwise); a stored entity shown
  // as it was read is not written again.
  bool Valider();
  void Ajouter();
  void Supprimer();
  void Deplacer(int Vers);
  // "&Chercher...": the current entity stored, then the entity chosen by its reference shown.
  void Chercher();
  // The chooser (the tests answer it): the reference chosen; false when none.
  std::function<bool(std::string& Reference)> ChoisirEntite;
  // Leaving the reference: a reference taken, empty or 0 refused.
  void QuitterReference();
  void ChoisirImmeubles();
  int RefEntite = 0;
  // The entity shown (-1 for a new one not stored yet).
  int CodeCourant() const { return FCode; }

protected:
  void showEvent(QShowEvent* Event) override;
  void done(int Resultat) override;

private:
  void Afficher(int Code);
  bool Vide() const;
  std::vector<int> Codes() const;
  // Every value the card shows, to tell an entity the user changed from the one read.
  std::string Etat() const;
  int FCode = -1;
  // The entity shown before "&Ajouter...", to which deleting the new one not stored yet goes back.
  int FCodeAvantAjout = -1;
  std::string FEtatLu;
};

}  // namespace kel
