// The redistribution window "Répartition analytique": the origin section, the accounts (charges, products,
// balance sheet) and an optional period, and the new distribution in percentages typed or taken from a
// distribution key. "&Valider" (offered once the percentages make exactly 100) reads the origin rows, shows
// the recap, and on "&Continuer" replaces the rows in one transaction and previews the print of the changes
// (RedistributionAnalytique.h). It never opens on a dossier whose web copy is connected. Main thread only.
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "accounting/analytic/RedistributionAnalytique.h"

namespace kel {

class TFormRecapRepartitionAnalytique;
class TFormEditionRepartitionAnalytique;

class TFormRepartitionAnalytique : public QDialog {
  Q_OBJECT
public:
  explicit TFormRepartitionAnalytique(QWidget* Parent = nullptr);
  ~TFormRepartitionAnalytique() override;

  // The origin section given by the caller, and whether the analytic revision opened the window (it then
  // closes with OK once a validation reached the recap).
  std::string Niv1, Niv2, Niv3;
  bool RevAna = false;

  // The checks of the dossier, then the window shown modally; its result.
  int AfficherFeuille();

  // One account group's controls: charges (0), products (1), balance sheet (2).
  struct TGroupe {
    QCheckBox* Coche;
    QLineEdit *Debut, *Fin;
    QPushButton *BoutonDebut, *BoutonFin;
    QLabel *LibelleDebut, *LibelleFin;
  };
  std::array<TGroupe, 3> Groupes;
  std::array<QLineEdit*, 3> EditNiveaux;
  QPushButton* BitBtnRechSection;
  QCheckBox* CheckBoxDate;
  QLineEdit *EditDateDebut, *EditDateFin;
  QTableWidget* Grille;
  QLabel* LabelReste;
  QPushButton *BitBtnAjoutSection, *BitBtnCle, *BitBtnValider, *BitBtnFermer;

  // The distribution as the grid holds it.
  std::vector<TPartRedistribution> Repartition() const;
  // A section appended to the distribution with an empty percentage.
  void AjouterSection(const std::string& N1, const std::string& N2, const std::string& N3);
  // A key applied over what is left (its refusal shown).
  void AppliquerCle(const std::string& Cle);
  void SupprimerLigne();
  void BitBtnValiderClick();
  TFormEditionRepartitionAnalytique& Edition() { return *FEdition; }
  TFormRecapRepartitionAnalytique& Recap() { return *FRecap; }

protected:
  void showEvent(QShowEvent* Evenement) override;

private:
  void CocheClick(size_t Groupe);
  void ChercherLibelle(QLineEdit* Edit, QLabel* Libelle);
  void ChoisirCompte(size_t Groupe, bool Debut);
  void ChoisirOrigine();
  void ChoisirSectionCible();
  void ChoisirCle();
  void CalculerResteARepartir();
  void Reinitialiser();
  TCriteresRedistribution Criteres() const;
  bool ChercherSection(std::string& N1, std::string& N2, std::string& N3);

  std::unique_ptr<TFormRecapRepartitionAnalytique> FRecap;
  std::unique_ptr<TFormEditionRepartitionAnalytique> FEdition;
  bool FRemplissage = false;
};

}  // namespace kel
