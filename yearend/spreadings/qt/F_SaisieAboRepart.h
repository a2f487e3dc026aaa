// The form of one subscription or spreading record: it creates and changes the record, checks it before storing
// it (each refusal a French warning with the focus on the field), rebuilds its schedule when the data that drive
// it change (after asking when entries exist), shows its due-date lines with their state (frozen grey, validated
// orange), opens the template window of a line and insists on a template for the first due date, opens the
// generation window on the record, prints the follow-up of its entries and links a document of the store to the
// record (its document button, stored with the record at its next post). One instance, created by the recap;
// the entry forms' account hooks prefill a new spreading through its prefill fields. Main thread only.
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>

#include <functional>
#include <string>
#include <vector>

#include "ui/qt/EditMonnaie.h"
#include "ui/qt/TFicheBDD.h"
#include "yearend/spreadings/AboRepart.h"

namespace kel {

class TBoutonGED;
class TFormAboRepartMasque;
class TFormAboRepart_GenEcr;
class TFormEditionAboSuiviEcr;

class TFormSaisieAboRepart : public TFicheBDD {
  Q_OBJECT
public:
  TFormSaisieAboRepart(TFormAboRepartMasque& Masque, TFormAboRepart_GenEcr& Generation, TFormEditionAboSuiviEcr& Suivi,
                       QWidget* Parent = nullptr);

  // Code: the record to open, empty for a new one (its code asked first; cancelled, nothing shows). Abonnement
  // gives the caption and the kind of a new record.
  void AfficherFeuille(const std::string& Code, bool Abonnement);
  // What AfficherFeuille does before the modal loop; false when the new record's code was not given.
  bool Preparer(const std::string& Code, bool Abonnement);
  // The closing rules (post, an empty new record deleted, a template for the first due date); false keeps the
  // form open.
  bool Fermer();
  // The code of the record shown (empty when none was stored).
  std::string CodeCourant() const { return FFiche.Code; }

  // The prefill of a new record, cleared after each closing (FLibEcr and FCpt488X by the callers).
  std::string FJournal, FTiers, FLibEcr, FCpt488X;
  Currency FMtAboRepart;
  TDateTime FDateAboRepart = 0;
  int32_t FDaaIdSaisie = -1;
  int32_t FModeAjout = 0;

  // Posting: the checks in order; true when the record was stored (and its schedule rebuilt when it had to be).
  bool Enregistrer();
  // The fields as typed.
  TFicheAboRepart FicheSaisie() const;
  // The due-date lines and their states read again.
  void RafraichirLignes();
  void MettreAJourLibelles();
  // The template window on the first due date as long as it has no template (the copy forward after OK).
  void ParametrerPremiereEcheance();
  // The template of one line of the grid (its button).
  void MasqueLigne(int Ligne);
  // A subscription line's amount typed in its cell: refused on a frozen line, else stored, and its template
  // entered again when it no longer adds up.
  void MontantLigneSaisi(int Ligne, const std::string& Texte);
  void ParametrageEcriture();
  // "&Chercher...": the record shown posted, then another one chosen.
  void Chercher();
  // The navigator: the record shown posted, then the first (-2), previous (-1), next (1) or last (2) in code order.
  void Naviguer(int Sens);
  void Ecritures();
  void Edition();

  // The add window asking the code of a new record (tests answer it); false when cancelled.
  std::function<bool(std::string& Code)> DemanderCode;
  // The record chooser of "&Chercher..." (tests stand in for it): the code chosen goes into the edit.
  std::function<bool(QLineEdit& Edit)> ChoisirFiche;

  QLineEdit *DBEditCode, *DBEditLib, *EditTiers, *MaskEditDeb, *MaskEditFin, *DBEditJnl, *DBEditJour, *DBEditLibEcr;
  // The amount edit: digits and one decimal separator at the key, 12 characters, the calculator mode.
  TEditMonnaie* DBEditMontant;
  QComboBox* ComboBoxPeriodicite;
  QCheckBox* CheckBoxPerLib;
  QRadioButton *RadioAbonnement, *RadioRepartition;
  QButtonGroup* RadioGroupType;
  QWidget* GroupBoxType;
  QLabel* LabelHintRepartition;
  QPushButton *BitBtnParam, *BitBtnChercher, *BitBtnPremier, *BitBtnPrecedent, *BitBtnSuivant, *BitBtnDernier, *BitBtnTiers, *BitBtnJnl, *BitBtnEdition, *BitBtnEcritures, *BitBtnFermer;
  // The record's document (DAA_ID): "Ouvrir le document", "Lier un document...", "Supprimer le lien avec le
  // document"; shown when the document store is allowed.
  TBoutonGED* BoutonGED;
  // The button's menu made ready as when it opens.
  void PreparerMenuGED();
  QTabWidget* PageControlAbo;
  QPlainTextEdit* DBRichEditCommentaire;
  QTableWidget* DBAdvGridDetail;

  enum TColonne { colIndicateur, colDate, colLib, colMontant, colMasque, colDateGen, colCollab, colSaisieImpossible, colValidee, NbColonnes };
  // The colours of the frozen and validated lines.
  static QColor CouleurFigee();
  static QColor CouleurValidee();

  TEnregAboRepart EnregAboRepart;
  bool EcrituresSaisies = false;
  bool ModificationImpossible = false;
  bool SortirSansEnregistrer = false;

protected:
  void reject() override;
  // The periodicity list takes no typing; the wheel over the lines moves to the next or previous line.
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  void Charger(const TFicheAboRepart& Fiche);
  void AdapterAuType();
  void AfficherBoutonParam();
  void RestaurerEnreg();
  bool VerifierTiers(const std::string& Tiers);
  bool VerifierJournal(const std::string& Journal);
  bool Verifier(TFicheAboRepart& Fiche);
  // The field of a check (TChampAboRepart).
  QWidget* Champ(int32_t Champ) const;
  void Refuser(QWidget* Champ, const std::string& Message);
  TFormAboRepartMasque& FMasque;
  TFormAboRepart_GenEcr& FGeneration;
  TFormEditionAboSuiviEcr& FSuivi;
  TFicheAboRepart FFiche;
  // The record as loaded or last stored: a record shown as it is is not posted again.
  TFicheAboRepart FFicheStockee;
  std::vector<TEcheanceAbo> FLignes;
  std::vector<TAboRepart::TEtatLigne> FEtats;
  bool FNouvelle = false;
  bool FFermeture = false;
  bool FSortieChamp = false;
  bool FCommentaireModifie = false;
};

}  // namespace kel
