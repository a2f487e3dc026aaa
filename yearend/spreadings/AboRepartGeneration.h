// The generation of the entries of the subscriptions and spreadings, without windows: the due-date lines of one
// record, of every record of one kind in a period, or (year end, "situation") the spreading lines already
// generated up to the revision date, loaded into the working table TMP_ECR_ABO_REPART of "DB_TEMP" that the
// generation window shows; one entry per ticked due date, prepared in the assistants' entry generator
// (entries/assistants/GenererEcritureAssistant.h) under the reference code + "_" + yyyymmdd and linked to its line
// once transferred; and the year-end entry that carries the balances of the 4886 and 4887 accounts to the
// prepaid and accrued accounts, reference "ORI_RABO_" + the revision date as yyyymmdd, reversed at the next
// exercise.
//
// Warnings and questions go through the message box (KelMessageDlg); the preview is the caller's (by default the
// generator's own). Values reach SQL as parameters. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

class TGenererEcritureAssistant;

// One row of the working table TMP_ECR_ABO_REPART.
struct TLigneAGenererAbo {
  int32_t TmpCode = 0;
  bool Gen = false;          // AR_GEN: ticked for generation
  std::string Lib;           // AR_LIB: label of the entry (GestionLibelle when the record adds the period)
  TDateTime Date = 0;        // ARD_DATE
  Currency Montant;          // ARD_MONTANT
  TDateTime DateGen = 0;     // ECR_DATE_SAI of the entry, 0 when none
  std::string ColGen;        // ECR_COL_SAI
  std::string Jnl;           // AR_JNL
  TDateTime DateVal = 0;     // ECR_DATE_VAL, 0 when not validated
  int32_t EcrCode = 0;
  std::string ArCode;
  int32_t ArdCode = 0;
  std::string ColVal;        // ECR_COL_VAL
};

// One balance of the year-end entry.
struct TSoldeAbo {
  std::string Compte;
  Currency SoldeDebit, SoldeCredit;
};

// The logic of the generation window; its fields are those the callers set before loading.
class TAboRepartGeneration {
public:
  static constexpr const char* TableTravail = "TMP_ECR_ABO_REPART";

  bool FAppel = true;        // all-records mode: true subscriptions (AR_TYPE 0), false spreadings (1)
  bool FSituation = false;   // year-end mode
  TDateTime FDateDeb = 0, FDateFin = 0;
  std::string CodeAbonnementRepartition;  // the record of the one-record mode, empty otherwise
  std::string RefAbo;        // reference of the year-end entry (set by ChargerLignesAGenerer)

  // "ORI_RABO_" + yyyymmdd of the date.
  static std::string ReferenceSituation(TDateTime DateRevision);

  // The lines of the all-records or year-end mode's selection (records of the kind FAppel, due from FDateDeb to
  // FDateFin; in year-end mode only the lines with an entry); true when there is one. The period window calls it
  // before showing the generation window.
  bool GenererEcr();
  // (Re)creates the working table and fills it with the lines of the mode (Code: the record of the one-record mode,
  // which sets the period to N and N+1; empty: GenererEcr; year-end mode sets the period to the revision period
  // and RefAbo). A line without entry is ticked when its amount is not 0 (and, one record, when it is due from the
  // start of N to the revision date); a line with an entry takes its generation and validation data, ticked only
  // when the entry is gone. The number of rows.
  int32_t ChargerLignesAGenerer(const std::string& Code);
  // The rows of the working table in due-date order (then ARD_CODE).
  static std::vector<TLigneAGenererAbo> LignesTravail();
  // Ticks or unticks the row of that due date; a validated row is never ticked.
  static void Cocher(int32_t ArdCode, bool Coche);
  // "Sé&lect. tous" (every row whose entry is not validated) / "&Désélect. tous".
  static void CocherTous(bool Coche);
  // The caption of the window for the mode.
  std::string Titre() const;
  // What the working table's rows make of the commands outside year-end mode.
  struct TEtatCommandes {
    bool ToutesGenerees = false;  // "Afficher les écritures générées" ticked (every row has an entry)
    bool UneAGenerer = false;     // ... and enabled (some row has none)
    bool UneNonValidee = false;   // "&Gen. écriture..." enabled
  };
  static TEtatCommandes EtatCommandes();
  // The rows the grid shows: year-end mode, those generated; otherwise those not generated, all when AfficherGenerees.
  std::vector<TLigneAGenererAbo> LignesAffichees(bool AfficherGenerees) const;
  // Some due-date line of a spreading has an entry ("Génération des écritures d'inventaire..." enabled).
  static bool RepartitionGeneree();

  // The generation command ("&Gen. écriture..."): the checks and the question of the ticked lines, the entries
  // prepared (GenererEcriture), the preview, and the links of the lines whose entry has gone reset in every case.
  // Previsualiser shows the generator's preview, where the entries are transferred; empty: its own. False when
  // the command stopped before the preview.
  bool CommandeGenerer(const std::function<void(TGenererEcritureAssistant&)>& Previsualiser = {});
  // The distinct mask accounts of the ticked lines that are forbidden for entry.
  static std::vector<std::string> ComptesInterditsCoches();
  // Prepares the entries of the ticked, non-validated lines (AR_CODE then ARD_CODE order), previews them and, when
  // transferred, links each line to its entry (ABO_REPART_DET and the working table). A line that cannot be
  // prepared (its record's journal unknown...) is left out with a warning; the others go on.
  void GenererEcriture(const std::function<void(TGenererEcritureAssistant&)>& Previsualiser = {});
  // Prepares in Gen the entry of one due date (its previous entry of the same reference replaced at the transfer); its
  // reference. A previous entry the generator does not replace itself (one of the exercise, from a revision of the
  // next) is added to Anciennes with the reference, to be deleted by the caller once the new one is transferred.
  // EGestion when the line does not exist or the generator refuses the entry's parameters.
  static std::string GenererEcritureEcheance(int32_t ArdCode, TGenererEcritureAssistant& Gen,
                                             std::vector<std::pair<int32_t, std::string>>& Anciennes);
  // After a transfer: the line of each (reference, ARD_CODE) whose entry exists takes it.
  static void LierEcritures(const std::vector<std::pair<std::string, int32_t>>& Generees);
  // Every ECR_CODE of the working table that names no entry is set to 0 there and in ABO_REPART_DET.
  static void RemettreAZeroLiens();

  // ---- Year-end entry ----
  // The four year-end accounts (CPC_CCA, CPC_CAP, CPC_PAR, CPC_PCA of the firm's CHARGE_PARAM_COMPTE row of the
  // dossier's chart), padded with "0" to the dossier's account length.
  struct TComptesSituation {
    std::string CCA, CAP, PAR, PCA;
  };
  static TComptesSituation ComptesSituation();
  // The balances of the 4886/4887 accounts over the revision period (journals of nature 0, "CRAN_EXT" and
  // "SIMU_" references, and the year-end entry itself, which a new one replaces, left out), accounts in
  // descending order. Interdit: the first account forbidden for entry
  // met, empty when none.
  static std::vector<TSoldeAbo> SoldesSituation(std::string& Interdit);
  // Prepares the year-end entry in Gen ("E&criture..."): false, after the warning "Génération impossible, le
  // compte ... est interdit à la saisie", when an account is forbidden; false without a balance.
  bool PreparerEcritureSituation(TGenererEcritureAssistant& Gen);
  // "E&criture...": prepares and previews the year-end entry.
  bool CommandeEcritureSituation(const std::function<void(TGenererEcritureAssistant&)>& Previsualiser = {});
  // The year-end entry exists on the revision's side ("&Visu. écr..." and "S&uppr. écr." enabled): its code, -1.
  int32_t EcritureSituation() const;
  // "S&uppr. écr.": the information when there is none, else the question and the deletion of the assistant's
  // generation. True when deleted.
  bool SupprimerEcritureSituation();

private:
  // A line of the selection with what its entry needs of its record.
  struct TLigneSelection {
    int32_t EcrCode = 0, ArdCode = 0, Periodicite = 0;
    TDateTime Date = 0;
    Currency Montant;
    std::string Lib, ArCode, Jnl, LibEcr;
    bool PerLib = false;
  };
  std::vector<TLigneSelection> FSelection;
  void Selectionner(const std::string& Code);
};

}  // namespace kel
