// The booklet model windows: "Modèles", the generation screen's model chooser (the dossier's models renamed,
// deleted and marked default; the firm's models that fit the dossier, and their upkeep); "Liste des modèles
// cabinet", the firm's models with their filters, added, deleted and copied, and the firm's setting that shows
// them at the opening; "Copie du modèle". Their rules are booklet/screen/U_ListesModeles.h's.
// The firm list's "&Modifier..." (and a model just added) opens the generation screen's selection detail on
// the model; without that window the button stays disabled. Main thread.
#pragma once

#include <cstdint>
#include <string>

#include "ui/qt/TFicheBDD.h"

class QButtonGroup;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace kel {

class TFormDetailChoixEnch;

class TFormGestionModele : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormGestionModele(QWidget* Parent = nullptr);

  // True: the dossier's models (DB_D_COMPTA); false: the firm's that fit the open dossier (DB_C_COMPTA).
  bool ModeleDossier = true;
  // The generation screen's selection detail, handed to the firm models' list.
  TFormDetailChoixEnch* FormDetailChoixEnch = nullptr;
  // The model taken by "&Sélectionner", 0 for none.
  int32_t ModCode() const { return FModCode; }
  // The window filled for its kind (also what Afficher does first).
  void Preparer();
  // Prepared, then shown modally: true when it closes on "&Sélectionner".
  bool Afficher();

  QTableWidget* GridModeles;
  QPushButton* BtnSupprimer;
  QPushButton* BtnRenommer;
  QPushButton* BtnSelectionner;
  QPushButton* BtnAnnuler;
  QPushButton* BtnDefaut;
  QPushButton* BtnParametrage;

protected:
  bool eventFilter(QObject* Objet, QEvent* Evenement) override;

private:
  void Remplir(int32_t Courant);
  int32_t CodeCourant() const;
  // "Aucun modèle n'a été créé !" for an empty list.
  bool ListeVide();
  void Selectionner();
  void Renommer();
  void Supprimer();
  void Defaut();
  void Parametrage();
  int32_t FModCode = 0;
};

class TFormListeModeleCabinet : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormListeModeleCabinet(QWidget* Parent = nullptr);
  // The window "&Modifier..." opens a firm model in.
  TFormDetailChoixEnch* FormDetailChoixEnch = nullptr;
  // The setting read and the list filtered (also at each showing).
  void Preparer();

  QTableWidget* GridModeles;
  QButtonGroup* GroupeImposition;
  QButtonGroup* GroupeRegime;
  QButtonGroup* GroupeIntegration;
  QButtonGroup* GroupeAffichage;  // "Afficher les modèles à l'ouverture": 0 "Oui", 1 "Non"
  QLineEdit* EditTypes;
  QPushButton* BtnTypes;
  QPushButton* BtnAjouter;
  QPushButton* BtnModifier;
  QPushButton* BtnSupprimer;
  QPushButton* BtnCopier;
  QPushButton* BtnFermer;

protected:
  void showEvent(QShowEvent* Evenement) override;
  // The setting written on closing.
  void done(int Resultat) override;

private:
  void Filtrer(int32_t Courant);
  int32_t CodeCourant() const;
  void Ajouter();
  // The selection detail on the firm model (NouveauModele: just added), then the list read again.
  void Modifier(int32_t Code, bool NouveauModele);
  void Supprimer();
  void Copier();
  void ChoisirTypes();
};

class TFormCopieModele : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormCopieModele(QWidget* Parent = nullptr);
  int32_t ModeleCode = 0;
  std::string LibelleModele;
  // The label proposed, "&OK" disabled (also at each showing).
  void Preparer();
  // The copy's code once "&OK" made it, else 0.
  int32_t CodeCopie() const { return FCodeCopie; }

  QLineEdit* EditLibelle;
  QPushButton* BtnOk;
  QPushButton* BtnAnnuler;

protected:
  void showEvent(QShowEvent* Evenement) override;

private:
  void Copier();
  int32_t FCodeCopie = 0;
};

}  // namespace kel
