// "Récapitulation des relances": the accounts the selection found to remind, ticked to be treated, their detail,
// and the reminder letters printed, as the report or through the letter layout documents, with the follow-up
// of each account reminded. Main thread.
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <QTableWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "accounting/ledgers/reminders/GEDRelance.h"
#include "accounting/ledgers/reminders/LettresRelance.h"
#include "accounting/ledgers/reminders/RecapRelanceRapport.h"
#include "accounting/ledgers/reminders/Relances.h"
#include "accounting/ledgers/reminders/SelectionRelance.h"

namespace kel {

class TFormAnnotationsRelances;
class TFormDetailRelance;
class TFormEnregRelance;
class TFormPrev;
class TCChampDynamique;
class TImpressionRelanceVRE;
class TMasqueDocument;
class TMemTable;
class TPrevisualisation;
class TQuickRep;

class TFormRecapRelance : public QDialog {
  Q_OBJECT
public:
  explicit TFormRecapRelance(QWidget* Parent = nullptr);
  ~TFormRecapRelance() override;

  // One row per account of the selection's recap, ticked; the criteria kept for the letters and the follow-up.
  void Remplir(const TSelectionRelance& Selection);
  // "Avec documents GED liés aux écritures" of the selection window.
  bool DocumentGED = false;
  // Today, for the letters' date and the follow-up (the clock by default).
  std::function<TDateTime()> Maintenant;
  // Shows the letter report or the recap print; a preview by default (a real print of the letters from it writes
  // the follow-up).
  std::function<void(TQuickRep&)> Apercu;
  // Shows the layout documents once listed in the preview; its own preview window by default.
  std::function<void(TPrevisualisation&)> ApercuVRE;
  // The document store the layout print fetches the linked documents from and the saving window files the
  // letters into; the client platform's by default.
  std::function<std::unique_ptr<IGEDRelance>()> CreerGED;
  // The last account of the last layout print had linked documents appended after its letter.
  bool CompteAvecDocLie() const;

  bool VerifCheck() const;
  // The selection's criteria given to the document-name mask of the letter, recap and errors prints.
  void ChargerCodeMasque(TMasqueDocument& Masque) const;
  // DOS_ENTETE of the firm's record of the dossier, its bracketed tags replaced by the dossier's values.
  std::string EnteteDossier() const;
  // Reloads the account's level from COMPTE ("1" when empty or 0) into the work table and the grid.
  void VerifCompte(const std::string& Compte);
  void BitBtnOkClick();
  // "Ed. récap.": the recap print of the ticked accounts above the minimum amount.
  void BitBtnRecapRelancesClick();
  // "Envoi par mail": each ticked account its letter as a PDF attachment; after the run only the accounts that
  // had no address stay ticked.
  void ButtonEnvoiMailClick();
  // The accounts the last e-mail run found without an address.
  const std::vector<TErreurRelance>& ErreursMail() const { return FErreursMail; }
  // The layout print of the rows of the letter print's filter; false when nothing was printed.
  bool EditionVRE(TRelancesVRE Origine);
  // The same print unshown, into the PDF printer's "defaut.pdf" of the user's temporary folder, then moved to
  // Cible; writes no follow-up. False when no file came out.
  bool LettreVREEnPDF(TRelancesVRE Origine, const std::string& Cible);
  // The layout origin the last letter print or e-mail run took (the default layout before any).
  TRelancesVRE RelancesVRE() const { return FRelancesVRE; }
  // The value of a dynamic field of the layout document being printed.
  void EvaluerDyna(TFormPrev& Moniteur, TCChampDynamique& Champ);
  // After the layout documents were printed: the follow-up once per print.
  void ApresImpressionVRE();

  TLettresRelance& Lettres() { return FLettres; }
  // The letter print set for the current criteria and boxes: header, follow-up, minimum, customers' details.
  void PreparerLettres();
  // "Edition par tiers": the saving window.
  void BitBtnEnregTiersClick();
  TFormEnregRelance& Enreg();
  const TParametresRelance& Parametres() const { return FParametres; }

  QTableWidget* AdvColumnGrid;
  QPushButton *BitBtnRecapRelances, *BitBtnOk, *BitBtnEnregTiers, *ButtonEnvoiMail, *BitBtnSelectTout, *BitBtnDeselectTout, *BitBtnAnnuler;
  QCheckBox *CheckBoxIncrementer, *CheckBoxDate, *CheckBoxMailAuto;

protected:
  bool eventFilter(QObject* Objet, QEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;

private:
  // The layout documents of the letter print's filter listed in Prev; false (after its warnings) when a
  // layout file is missing.
  bool PreparerVRE(TRelancesVRE Origine, TPrevisualisation& Prev);
  void Cocher(int Ligne, bool Selection);
  void ToutCocher(bool Selection);
  void ClicCellule(int Ligne, int Colonne);
  std::string Monnaie() const;
  // True when the e-mail went; false when the desktop mail client did not send it; EGestion with the server's
  // reason when the mail server did not take it.
  bool EnvoyerMail(const std::string& Adresse, const std::string& Sujet, const std::string& Corps, const std::string& Fichier);

  TParametresRelance FParametres;
  int FDelai = 0;
  Currency FMontantMini;
  TLettresRelance FLettres;
  TRecapRelancesRapport FRecapRapport;
  TRelances FRelances;
  std::unique_ptr<TImpressionRelanceVRE> FVRE;
  // Held for the whole print: the files it fetched are read when the documents print.
  std::unique_ptr<IGEDRelance> FGed;
  // The one row each layout document reads, one table per document loaded.
  std::vector<std::unique_ptr<TMemTable>> FLignesVRE;
  TRelancesVRE FRelancesVRE = rvreNon;
  std::unique_ptr<TFormDetailRelance> FDetail;
  std::unique_ptr<TFormAnnotationsRelances> FAnnotations;
  std::unique_ptr<TFormEnregRelance> FEnreg;
  bool FPremierPassage = false, FIncrementerNivRel = false;
  std::vector<TErreurRelance> FErreursMail;
};

}  // namespace kel
