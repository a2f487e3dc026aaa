// "Paramétrage des comptes" of the work-in-progress assistant on Qt 6 Widgets: one row per account with its
// variation account, its modality ("Globale", "Détaillée") and its method ("Réelle", "Simplifiée", offered for a
// detailed account only), each pick stored as its first letter. A row is saved when the cursor leaves it and at
// closing, through the checks of yearend/workinprogress/TravauxEnCours.h; "&Ajouter", "&Supprimer" (asked, the
// account's lines with it), "&Edition" (the settings print), "&Récup. Cpts" (also offered when nothing is set up
// at showing) and "&Fermer". Main thread, dossier open.
#pragma once

#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

#include <string>

#include "ui/qt/KELFormes.h"

namespace kel {

class TFormASParamTravauxEnCours : public TKELForm {
  Q_OBJECT
public:
  explicit TFormASParamTravauxEnCours(QWidget* Parent = nullptr);

  void AfficherFeuille();
  void Charger();
  bool EnregistrerLigne(int Ligne);
  void Ajouter();
  void Supprimer();
  void Recuperer();
  void Editer();

  enum TColonne { colCompte = 0, colVariation, colModalite, colMethode, NbColonnes };
  QTableWidget* Grille;
  QPushButton *BtnAjouter, *BtnSupprimer, *BtnEdition, *BtnRecup, *BtnFermer;
  QMenu* PopupMenuGrille;

protected:
  void done(int Resultat) override;

private:
  bool FChargement = false;
  void AjouterLigne(const std::string& Compte, const std::string& Variation, const std::string& Modalite, const std::string& Methode,
                    bool Stockee);
  // A stored row as shown (account, variation, modality, method), kept in its account cell: left so, it is not written.
  static constexpr int RoleLigneAffichee = Qt::UserRole + 1;
  QString SignatureLigne(int Ligne) const;
};

}  // namespace kel
