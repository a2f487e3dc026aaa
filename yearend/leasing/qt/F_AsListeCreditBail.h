// "Liste des crédits-bails au ..." / "Liste des locations financières au ..." (TFormAsListeCreditBail): the
// contracts of one financing type, from which the user adds, changes, deletes, ticks, renumbers and copies contracts, sets the
// type's accounts, deletes the type's entries, reconciles them with the books and generates them (the entry
// choice, then the preview). The rules are yearend/leasing/ListeCreditBail.h's and GenerationCreditBail.h's.
// Qt 6 Widgets, main thread.
#pragma once

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <functional>
#include <string>
#include <vector>

#include "yearend/leasing/ListeCreditBail.h"
#include "yearend/loans/qt/F_AsListeContrats.h"

namespace kel {

class TFormAsListeCreditBail : public TFormAsListeContratsDe<TLigneListeCreditBail> {
  Q_OBJECT
public:
  explicit TFormAsListeCreditBail(TTypeFinancement TypeFinancement, QWidget* Parent = nullptr);

  // Shown modally once the revision settings are accepted.
  void AfficherFeuille();
  TTypeFinancement TypeFinancement() const { return FTypeFinancement; }

  void Supprimer() override;
  void Generer() override;
  void Rapprocher() override;
  // The first contract whose number, organisation or object (by the search choice) begins with the text, case
  // ignored.
  void Rechercher();

  enum TColonne { colNumero, colCompte, colOrganisme, colObjet, colDateOrg, colDateRachat, colDocument, colCoche,
                  NbColonnes };
  QPushButton *BitBtnCocher, *BitBtnParametre, *BitBtnSupprimerEcriture;
  // "&Edition": the contract list (every contract or the ticked ones), the rents payable, the prepaid and payable
  // charges, the justification of the charge accounts, the comparison of the rents with their restatement, the
  // schedules, the financial amortisation table, the characteristics and the control of the external charges.
  QPushButton* CBoutonListeEdition;
  QMenu* MenuEdition;
  // The contract lists' sub-menu, captioned by the type.
  QMenu* MenuItemListeCreditBail;
  QAction *ActionListeTous, *ActionListeSelection, *ActionRedevances, *ActionChargesConstatees, *ActionJustification,
      *ActionComparaison, *ActionEcheanciers, *ActionAmortFinancier, *ActionCaracteristiques,
      *ActionControleChargesExternes;
  // The schedule and the financial table, after the print choice (currency, sub-totals).
  void ImprimerAvecChoix(int Etat);
  QCheckBox* CheckBoxTermine;
  // "Rechercher": "N° du contrat", "Organisme", "Objet".
  QRadioButton *RadioNumero, *RadioOrganisme, *RadioObjet;
  QLineEdit* EditRechercher;

protected:
  void showEvent(QShowEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;

private:
  // The type's contracts, the finished ones hidden when the box is ticked.
  void ChargerContrats() override;
  std::vector<std::string> CellulesContrat(int Ligne) const override;
  void ActualiserBoutons() override;
  // The contract form of the type.
  std::string SaisirContrat(const std::string& Numero) override;
  TTypeFinancement FTypeFinancement;
};

// The list of the type as the assistants' launcher opens it.
void OuvrirListeCreditBail(TTypeFinancement TypeFinancement);

}  // namespace kel
