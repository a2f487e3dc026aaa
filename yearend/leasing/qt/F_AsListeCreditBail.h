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

#include "ui/qt/TFicheBDD.h"
#include "yearend/leasing/ListeCreditBail.h"

namespace kel {

class TFormAsListeCreditBail : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormAsListeCreditBail(TTypeFinancement TypeFinancement, QWidget* Parent = nullptr);

  // Shown modally once the revision settings are accepted.
  void AfficherFeuille();
  void Rafraichir();
  std::string NumeroCourant() const;
  TTypeFinancement TypeFinancement() const { return FTypeFinancement; }

  // The contract form on a new contract of the type / on the current one (a new one when there is none).
  void Ajouter();
  void Modifier();
  void Supprimer();
  void BasculerSelection();
  // The renumbering (Copier false) or the copy of the current contract to the number asked.
  void ModifierNumero(bool Copier);
  void Generer();
  void Rapprocher();
  // The first contract whose number, organisation or object (by the search choice) begins with the text, case
  // ignored.
  void Rechercher();

  // The new number of a renumbering or copy (the numbering dialog unless a test answers).
  std::function<bool(const std::string& Ancien, std::string& Nouveau)> DemanderNumero;

  enum TColonne { colNumero, colCompte, colOrganisme, colObjet, colDateOrg, colDateRachat, colDocument, colCoche,
                  NbColonnes };
  QTableWidget* DBGridListe;
  QPushButton *BitBtnAjouter, *BitBtnModifier, *BitBtnSupprimer, *BitBtnCocher, *BitBtnParametre, *BitBtnSupprimerEcriture, *BitBtnCreer,
      *BitBtnRapprochement, *BitBtnFermer;
  // "&Edition": the contract list (every contract or the ticked ones), the rents payable, the prepaid and payable
  // charges, the justification of the charge accounts, the comparison of the rents with their restatement, the
  // schedules, the financial amortisation table, the characteristics and the control of the external charges.
  QPushButton* CBoutonListeEdition;
  QMenu* MenuEdition;
  QAction *ActionListeTous, *ActionListeSelection, *ActionRedevances, *ActionChargesConstatees, *ActionJustification,
      *ActionComparaison, *ActionEcheanciers, *ActionAmortFinancier, *ActionCaracteristiques,
      *ActionControleChargesExternes;
  // The schedule and the financial table, after the print choice (currency, sub-totals).
  void ImprimerAvecChoix(int Etat);
  QCheckBox* CheckBoxTermine;
  // "Rechercher": "N° du contrat", "Organisme", "Objet".
  QRadioButton *RadioNumero, *RadioOrganisme, *RadioObjet;
  QLineEdit* EditRechercher;
  QMenu* PopupMenuGrille;
  QAction *ActionModifierNumero, *ActionDupliquer;

protected:
  bool eventFilter(QObject* Objet, QEvent* Event) override;
  void showEvent(QShowEvent* Event) override;

private:
  void GererBouton();
  void AllerA(const std::string& Numero);
  TTypeFinancement FTypeFinancement;
  std::vector<TLigneListeCreditBail> FLignes;
};

// The list of the type as the assistants' launcher opens it.
void OuvrirListeCreditBail(TTypeFinancement TypeFinancement);

}  // namespace kel
