// "Identification des tiers bénéficiant de la jouissance d'un immeuble" (TFormGestionTiersJG): the third parties of
// TIERS_JG who enjoy a building free of charge and are neither partners nor usufructuaries: a legal or natural
// person's identity (title with its chooser, name, first name, SIREN or birth date) and address (country with its
// chooser and "Aucun"); a navigator (F7, F8, Shift+F7, Shift+F8), "&Ajouter...", "&Chercher...", "&Supprimer...",
// "&Fermer". Qt 6 Widgets, main thread, dossier open.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cstdint>
#include <memory>
#include <string>

#include "data/U_KELTable.h"
#include "ui/qt/ControlesDonnees.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TFormGestionTiersJG : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormGestionTiersJG(QWidget* Parent = nullptr);
  ~TFormGestionTiersJG() override;

  // TJG_CODE shown at opening (0: the first); the one shown when the card closed.
  int32_t TiersJG = 0;
  int AfficherFeuille();
  TKELTable& TableTiers() { return *FTable; }

  QCheckBox* CheckBoxMorale;
  QLabel *LabelNom, *LabelTitre, *LabelPays, *LabelPrenom, *LabelSiret, *LabelNaissance;
  QLineEdit *EditTitre, *EditNom, *EditPrenom, *EditSiret, *EditNaissance;
  QLineEdit *EditNumero, *EditVoie, *EditComplement, *EditCodePostal, *EditBureau;
  QPushButton *BtnTitre, *BtnPays, *BtnAucunPays;
  QPushButton *BtnPremier, *BtnPrecedent, *BtnSuivant, *BtnDernier;
  QPushButton *BitBtnAjouter, *BitBtnChercher, *BitBtnSupprimer, *BitBtnFermer;

  // The current third party checked and stored when it changed; false with "Nom / Raison sociale non renseigné !".
  bool ValiderTiers();
  void Deplacer(TDBNavigator::TBouton Bouton);
  void AjouterTiers();
  void ChercherTiers();
  void SupprimerTiers();
  void ChoisirTitre();
  void ChoisirPays();
  void DisposerIdentite();
  void AfficherTiers();

protected:
  void showEvent(QShowEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;

private:
  void Construire();
  bool ConfirmerFermeture();
  bool Vide() const;

  std::unique_ptr<TKELTable> FTable;
  TDataSource FSource;
  std::string FPays;
};

}  // namespace kel
