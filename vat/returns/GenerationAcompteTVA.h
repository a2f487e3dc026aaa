// One VAT instalment of the open dossier for one month, kept as a stored return (a CERFA_TVA row with
// CT_ACOMPTE and one LIGNE_CERFA_TVA line per box): the pages of its form (3514 and the 3519 refund pages on the
// annual simplified regime, 3525-bis on the agricultural one), their boxes seeded into TMP_REGROUP from the
// layouts' fields, filled from the books, the dossier and the earlier returns (the June and November amounts from
// box 57 of the last annual return), or read back from the stored lines; then stored, marked for a refund
// request, and the payment booked as an entry.
//
// Unattended (EstGenerationAuto) the run shows nothing and gathers every message in ListeErreur; it checks the
// month and the lock itself, and computes a stored instalment again. Run from a window (the date window, the
// VAT assistant), the caller has checked the month; a stored instalment opened from the list
// (moAcompteInteraction) is loaded as stored, and one met while generating (moAcompteGeneration) is computed
// again only when DemanderRegeneration answers Regenerer, else loaded. Loading keeps every stored box, also
// the ones no page of the year shows. Runs on one instalment month are serialised across users and processes
// by the module semaphore "DECL_ACOMPTE_m/yyyy", released however the run ends. Storing replaces the former
// lines in one store transaction: a failure keeps the former instalment whole. An "ST" dossier's instalment is
// then recorded in the firm's follow-up row of its month (ModuleDeclaratifTVA.h). A window's run shows its pages
// through AfficherPages (the preview with its filling window, or the print); one reopened only to preview or
// print them (ApercuSeul) stores nothing. The payment entry is booked as the filling window closes, on the
// journal the window has the user choose (unattended, the default bank's). A window's run loads a stored
// instalment and stores the instalment under the program's wait window (AttentesTVA.h). Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "vat/common/TypesTVA.h"
#include "vat/returns/GenerationDeclarationTVA.h"
#include "vat/returns/PagesDeclarationTVA.h"

namespace kel {

class TGenerationAcompteTVA {
public:
  // Instalment month "MM/YYYY".
  std::string DateAcompte;
  bool EstGenerationAuto = true;
  // Book the payment entry without asking.
  bool EstGenerationEcr = false;
  bool EstDispensePaiement = false;
  bool EstAnnexe3519 = false;
  bool EstDeclaNeant = false;
  // The instalment ("3514_MONTANT"), the amount to pay, the credit imputed ("CREDIT").
  Currency MontantTVATotal, MontantAccompte, MontantCredit;
  TModeOuvertureAcompte ModeOuverture = TModeOuvertureAcompte::moAcompteGeneration;
  bool ImpressionAuto = false;
  bool PrevisualisationAuto = false;
  TEnregParamTVACommun EnregParamTVACommun;
  TEnregParamTVADossier EnregParamTVADossier;
  TTypeTVA TypeTVADossier = TTypeTVA::ttvaCA12;
  // "S": a suspended instalment.
  std::string TVASusp;
  // An "ST" dossier's instalment is recorded in the firm's follow-up row of its month (ModuleDeclaratifTVA.h) by
  // every run but one that only previews (PrevisualisationAuto); set, that one records it too.
  bool DepuisCompta = false;
  // The regeneration warning of a window's generation over a stored instalment; unset, the stored one is kept.
  std::function<TReponseExistantTVA()> DemanderRegeneration;
  // A stored instalment reopened only to preview its pages (PrevisualisationAuto, no filling window) or to print
  // them (ImpressionAuto): nothing is stored, recorded or booked; only the print's marks are written.
  bool ApercuSeul = false;

  // Given by the window that runs the engine; unset, nothing shows and no interactive entry is booked.
  // The pages shown (or printed with ImpressionAuto) before the instalment is stored; not for an exempted or nil
  // instalment.
  std::function<void(TGenerationAcompteTVA& Generation)> AfficherPages;
  // The treasury journal of the payment entry; false when the user gave none.
  std::function<bool(std::string& Journal)> ChoisirJournal;
  // The chart of accounts on the "512" range when the journal has no account; false when none was chosen.
  std::function<bool(std::string& Compte)> ChoisirCompteTresorerie;

  const TStringList& ListeErreur() const { return FListeErreur; }
  // The instalment row of the run (0 before it exists, or once it was removed).
  int32_t CodeAcompte() const { return FAcCode; }
  // True once the run stored the instalment's lines.
  bool Enregistre() const { return FEnregistre; }

  // The whole run; it reports through the stored rows, ListeErreur and the amount properties.
  void TraitementGenerationTVA();

  // The run's pages: the instalment pages, and those of the refund request's preview (the instalment pages
  // followed by the 3519 pages of a CA12 dossier); each named after its place in the whole list.
  const std::vector<TPageDeclarationTVA>& PagesAcompte() const { return FPagesAcompte; }
  const std::vector<TPageDeclarationTVA>& PagesRemboursement() const { return FPagesRemboursement; }
  // The document-store title of the pages: "Acompte TVA 3514 06/2024" (3525-Bis on a CA12A dossier).
  std::string TitreGED() const;
  int32_t Annee() const { return FAnnee; }
  int32_t Mois() const { return FMois; }
  bool NouvelAcompte() const { return FNouvelAcompte; }
  // The instalment row marked as printed; the printed document's store identifier kept on it (-1: none).
  void MarquerEdite();
  void EnregistrerDAAID(int32_t DAAID);
  // A field of the instalment page: the one coded "TVA;16" holds the refund amount.
  void AffilierRubrique(const std::string& Code);
  const std::string& RubriqueRemb() const { return FRubriqueRemb; }
  // The refund button of the instalment page, Montant the amount its refund field shows: true when the refund
  // pages are to be shown (the signatory of the last earlier request and the amount written into their boxes);
  // false after the warning of a missing amount or of an exercise closing in the instalment's month.
  bool PreparerRemboursement(double Montant);

  // The CA12 instalment of a month from the last annual return before it whose box "57" exceeds 1000: 55 % in
  // June, 40 % in November, whole euros (halves up); 0 for a return older than the year before, or another
  // month. False when no return qualifies (nothing is written then).
  static bool MontantAcompteCA12(int32_t Annee, int32_t Mois, Currency& Montant);
  // "3514_MONTANT" less "CREDIT" (a missing box counts 0), never below 0.
  static Currency CalculerMontantAPayer();
  // The page is closed: the payment entry booked when the amount to pay moved since the load (always asked
  // first but with EstGenerationEcr).
  void ControlerEcritureAcompte();

private:
  bool VerifierGeneration();
  // False when a preview-only run finds no stored instalment.
  bool ChargerOuCreerAcompte();
  void CreerTablesTemporaires();
  void ChargerListeEtats();
  void AjouterPage(const std::string& Page, bool Remboursement, const std::string& Nom = std::string());
  void InitialiserRubriques();
  void ValeursNouvelAcompte();
  void ChargerAcompte();
  void EnregistrerAcompte();
  void MarquerRemboursement();
  // The amounts re-read from "3514_MONTANT" and "CREDIT" when either property is 0 or -1, the amount to pay
  // computed, and the month's follow-up row written.
  void MettreAJourModuleDeclaratif();
  void GenererEcritureAcompte();
  void SignalerErreur(const std::string& Texte);
  void SupprimerAcompte();

  int32_t FMois = 0, FAnnee = 0, FAcCode = 0;
  bool FNouvelAcompte = false;
  // The instalment row was made by this run (a failure removes it; a stored one stays).
  bool FCree = false;
  bool FEnregistre = false;
  TStringList FListeErreur;
  std::vector<TPageDeclarationTVA> FPagesAcompte, FPagesRemboursement;
  // Every page in the order listed.
  std::vector<TPageDeclarationTVA> FPages;
  std::string FRubriqueRemb;
};

// The year whose sub-folder of the statements folder gives a page's layout: the year, else the year before when
// the year has no sub-folder, else one year more back when the page is missing there; 0 when the layout is not
// found even so (the page is then shown on its plain layout, ModelesPagesTVA.h).
int32_t AnneeModeleTVA(const std::string& RepertoireEtats, int32_t Annee, const std::string& Page);

}  // namespace kel
