// "Saisie, modification d'un crédit-bail" / "... d'une location financière" (TFormAsCreditBail): one contract of
// a financing type: its identification, characteristics (the end date and the due dates follow the origin date,
// the duration, the periodicity and the due day), values, first two rents and leased assets; each save checks
// its dates; leaving or "&Amortissement" builds the schedule when the characteristics changed or it has none,
// once the contract is complete. A new contract asks its number first (refused when any contract of either type
// holds it) and may be prefilled from an entry line. The rules are yearend/leasing/ControleCreditBail.h's and
// ListeCreditBail.h's. Qt 6 Widgets, main thread.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "data/U_KELQuery.h"
#include "foundation/KELTypes.h"
#include "ui/qt/ControlesDonnees.h"
#include "ui/qt/TFicheBDD.h"
#include "yearend/leasing/ControleCreditBail.h"
#include "yearend/leasing/CreditBail.h"

namespace kel {

class TBoutonGED;
class TFrameSaisieAnaOri;

class TFormAsCreditBail : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormAsCreditBail(TTypeFinancement TypeFinancement, QWidget* Parent = nullptr);
  ~TFormAsCreditBail() override;

  // Shown modally for that contract, or for a new one (empty number); returns the contract's number, empty when
  // none was created.
  std::string AfficherFeuille(const std::string& NumeroCreditBail);
  // The window on that contract or a new one, without showing; false when the window must close (the number
  // declined or taken).
  bool Preparer(const std::string& NumeroCreditBail);
  // The contract's row written after the date checks (their message, the field focused; false) and the
  // options applied; Premier: the first post of a new contract, without the date checks.
  bool Enregistrer(bool Premier = false);
  // The completeness check: every missing point in one warning, the first one's field focused.
  bool ControlerCaracteristiques();
  // The characteristics changed since shown or last scheduled, and the user asks for a new schedule.
  bool QuestionCalculerAmortissement();
  // "&Amortissement".
  void Amortissement();
  // Leaving: true when the window may close.
  bool PeutFermer();
  // The kind of contract chosen: 0 neither, 1 passenger car, 2 two distinct assets.
  void AppliquerGenre(int Genre);
  // The end date, then the due dates and the first period, from the origin date, duration, periodicity and due day.
  // True once the cascade ran and the contract was posted.
  bool RecalculerDates(bool DepuisDuree);
  // Leaving "Jour échéance :": the cascade, then the second due date on the due day of its month, even past the
  // end date (the next post refuses it), and the second period shown.
  void QuitterJourEcheance();
  // Leaving the first due date (and a new periodicity): the contract posted, then an empty second due date and
  // an empty period filled from one period after the first due date; the second period shown.
  void QuitterPremiereEcheance();
  // "Calculer la date de rachat": the end date from the duration, when there is one.
  void CalculerDateRachat();
  // The period of the second instalment, from the first period's end and the periodicity as typed.
  void AfficherPeriodeDeuxiemeEcheance();

  // The prefill of a new contract from an entry line (set before AfficherFeuille).
  bool SaisieComptable = false;
  std::string Compte, Libelle;
  TDateTime Date = 0;
  Currency Montant;
  // The new contract's number (the number dialog unless a test answers).
  std::function<bool(std::string& Numero)> DemanderNumero;
  // The schedule window and the leased-asset window (the real ones unless a test answers).
  std::function<void(const std::string& Numero, bool ForcerCalcul)> OuvrirEcheancier;
  std::function<bool(const std::string& Numero, int32_t NumBien)> OuvrirImmo;

  // The other elements: the stored ones into the grid; "A&jouter un élément" (a row kept on screen until it is
  // valid); "&Supprimer un élémént" (after the question); a row written once its checks pass (their warning, the
  // column focused; false).
  void ChargerElements();
  void AjouterElement();
  void SupprimerElement();
  bool ValiderElement(int Ligne);

  // The passenger vehicle: "..." links the vehicle chosen in the vehicle records (refused when another
  // contract carries it), "RAZ" removes the link after the question, the records keeping the vehicle.
  void ChoisirVehicule();
  void SupprimerLienVehicule();

  // The chart of accounts as a chooser: the leasing account and the insurance account from the type's setting to
  // its root's end; the supplier among the suppliers, the "40" and the "51" accounts (the range of the setting's
  // kind narrowed to it). A chart closed on no line changes nothing.
  void ChoisirCompte(QLineEdit* Edit);

  const std::string& NumeroCreditBail() const { return FNumero; }
  TSaisieCreditBail Saisie() const;

  QTabWidget* PageControl;
  QLineEdit *EditNumero, *EditObjet, *EditOrganisme, *EditCompte, *EditCompteFournisseur, *EditDateOrg,
      *EditDateRachat, *EditDuree, *EditJourEch, *EditTauxTva, *EditLibelle1, *EditMtOrg, *EditMtRachat, *EditLibelle2,
      *EditMtOrg2, *EditMtRachat2, *EditDepotInit, *EditRedevance, *EditDateEch1, *EditPerDeb, *EditPerFin,
      *EditLoyer, *EditAssur1, *EditDateEch2, *EditAssur2, *EditCompteAssur;
  QLabel *LabelCompte, *LabelDateRachat, *LabelDuree, *LabelRedevance, *LabelTotalOrg, *LabelTotalRachat,
      *LabelResteAPayer, *LabelRestitution, *LabelPerDeb2, *LabelPerFin2, *LabelLoyer2, *LabelTotal1, *LabelTotal2,
      *LabelImmo1, *LabelImmo2;
  // The supplier account's title; the first and second instalments' other elements on "Loyers"; the leased assets'
  // kinds ("AUCUN", "TERRAINS", "CONSTRUCTIONS", "MATERIEL", "AUTRE").
  QLabel *LabelCompteFournisseur, *LabelAutres1, *LabelAutres2, *LabelTypeImmo1, *LabelTypeImmo2, *LabelDeuxiemeBien;
  // "Voiture de tourisme et biens distincts".
  QGroupBox* RadioGroupGenre;
  QComboBox *ComboBoxPeriodicite, *ComboBoxMonnaie;
  QCheckBox *CheckBoxTvaRecup, *CheckBoxSurete;
  QRadioButton *RadioAucun, *RadioVoiture, *RadioDeuxBiens;
  enum TColonneElement { ceLibelle, ceCompte, ceTauxTva, ceMt1, ceMt2, NbColonnesElement };
  QTableWidget* DBGridAutreElem;
  QLabel *LabelTotalElem1, *LabelTotalElem2;
  QPushButton *BitBtnAjouterElement, *BitBtnSupprimerElement;
  // Registration, its date, make, kind, body type, fiscal horsepower, first circulation.
  std::array<QLabel*, 7> LabelsVehicule{};
  QWidget* PageVoiture;
  // "Paramétrage analytique" of the future entries, with the dossier's analytic accounting only.
  QWidget* PageAnalytique;
  TFrameSaisieAnaOri* FrameAnalytique;
  QPushButton *BitBtnVehicule, *BitBtnRazVehicule;
  // "&Edition": the contract saved, its characteristics previewed.
  QPushButton *BitBtnChoixCompte, *BitBtnChoixFournisseur, *BitBtnChoixAssurance;
  QPushButton *BitBtnDateRachat, *BitBtnImmo1, *BitBtnImmo2, *BitBtnAmortissement, *BitBtnEdition, *BitBtnFermer;
  // The two "Rachat" buttons beside the assets' creation, hidden and without action.
  QPushButton *BitBtnRachat1, *BitBtnRachat2;
  // The navigator over the contracts of the window's type (by number), those not ended at the revision date only
  // with MasquerTermines (set by the list as its "Masquer les contrats terminés"), and "&Chercher...": leaving the
  // contract shown runs the same checks and schedule step as closing the window; refused, it stays shown.
  TDBNavigator* Navigateur;
  bool MasquerTermines = false;
  QPushButton* BitBtnChercher;
  void Chercher();
  // The contract's document (CB_DAA_ID), shown when the document store is allowed: open, link, remove the link
  // ("Etes-vous sûr de vouloir supprimer ce lien ?"), paste; a link or its removal stored at once.
  TBoutonGED* BoutonGED;
  // The VAT rate chooser ("..." beside "Taux :", with recoverable VAT only): the dossier's VAT codes, the
  // rate chosen into the edit. Also the "Taux TVA" cell's chooser of the other elements.
  QPushButton* BitBtnChoixTva;
  bool ChoisirTauxTva(Currency& Taux);
  // The "..." of the other elements' "Compte" and "Taux TVA" cells while they are edited.
  void ChoisirDansCellule(int Colonne, QLineEdit* Editeur);

private:
  void Afficher();
  void AfficherTotaux();
  void AfficherDates(const TSaisieCreditBail& S);
  void AfficherImmos();
  void AfficherVehicule();
  QWidget* Champ(TChampCreditBail C) const;
  void Focaliser(TChampCreditBail C);
  // The contract of that number shown (no leaving step); the contracts' list read again on it.
  void ChargerContrat(const std::string& Numero);
  void OuvrirListe();
  std::unique_ptr<TKELQuery> FListe;
  TDataSource FSourceListe;
  bool FPositionnement = false;
  TTypeFinancement FTypeFinancement;
  creditbail::TParamCompte FParam;
  std::string FNumero;
  TCreditBail CBEnCours, CBDebut;
  bool FChargement = false;
};

// The vehicle records' chooser the contract's "..." opens on Vehicule (a code, 0 for none): true and the code
// chosen on its OK. The program that holds the vehicle records sets it; unset, "..." does nothing.
using TChoisirVehiculeCreditBail = std::function<bool(QWidget* Parent, int32_t& Vehicule)>;
void DefinirChoixVehiculeCreditBail(TChoisirVehiculeCreditBail Choisir);

// The form on a new contract prefilled from an entry line on a 612 or 613 account.
void SaisirCreditBailPrerempli(bool LocationFinanciere, const std::string& Compte, const std::string& Libelle,
                               TDateTime Date, Currency Montant);

}  // namespace kel
