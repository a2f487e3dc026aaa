// The generator through which the year-end assistants (and the other screens that produce entries in bulk)
// build entries: the caller describes them line by line into temporary tables of "DB_TEMP"; the pending
// content is then exported to an interchange file or generated in one pass through an inner direct
// generator, which stores the entries in the dossier.
//
// The temporary tables are unknown to the temporary database's structure file: they are created by
// statement and every row goes through statements, on whichever engine holds "DB_TEMP". Their names carry
// NumeroTableTmp, so that several generators can work side by side; TMP_CENTRAL_ANNEXE_ORI and
// TMP_COMPTE_REV_STOCK are shared by every generator of the process.
// Main thread only. No window: questions and warnings go through the message box.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "dossier/context/AssistantsORI.h"
#include "entries/engine/GenererEcriture.h"
#include "foundation/KELListes.h"
#include "foundation/KELTypes.h"

namespace kel {

class TAttente;
class TListeErreurs;

// Called after each generated line: entry code held by the inner generator, code of the line just added,
// its account, the entry's journal and currency letter.
using TSurApresAjouterLigne =
    std::function<void(int32_t EcrCode, int32_t LeCode, const std::string& CptCode, const std::string& Jnl, char Mon)>;

// The result of an automatic generation; it belongs to the caller that received it.
class TORIGenRetour {
public:
  explicit TORIGenRetour(bool InitialiserStringList) {
    if (InitialiserStringList) ListMsgGen = std::make_unique<std::vector<std::string>>();
  }
  std::unique_ptr<std::vector<std::string>> ListMsgGen;  // messages of the generation; null when none
  bool Generee = false;                                  // something was stored
  bool GenerationExtraComptable = false;                 // there were extra-accounting rows to generate
  bool GenerationEcriture = false;                       // there were entry lines to generate
};

class TGenererEcritureAssistant {
public:
  TGenererEcritureAssistant();
  virtual ~TGenererEcritureAssistant();
  TGenererEcritureAssistant(const TGenererEcritureAssistant&) = delete;
  TGenererEcritureAssistant& operator=(const TGenererEcritureAssistant&) = delete;

  // ---- Pending content -------------------------------------------------------------------------------------
  // (Re)creates the temporary tables: every pending line, analytic, annex and extra-accounting row is gone.
  void CreerTableTemporaire();
  // Starts a pending entry; EGestion for bad parameters, or a reversal on a journal not of nature 5. In
  // single-entry mode (MultiEcriture off) the tables are created again first.
  void InitEcriture(int32_t Annee, int32_t Mois, char Monnaie, const std::string& Journal, bool Extourne,
                    const std::string& Reference);
  // The full form: true when the line was written; a bad line is a warning and false.
  bool AjouterLigne(int32_t Jour, const std::string& Piece, const std::string& Facture, const std::string& Libelle,
                    Currency Debit, Currency Credit, const std::string& Compte, const std::string& Lettrage,
                    bool LettrageNP1, const std::string& TvaCode, TDateTime LeDateTva, const std::string& LeNote,
                    bool LettragePartiel, const std::string& LeGed, TDateTime DateLettrage, int32_t OrigineAnaLECode);
  bool AjouterLigne(int32_t Jour, const std::string& Piece, const std::string& Libelle, Currency Debit,
                    Currency Credit, const std::string& Compte, const std::string& TvaCode, TDateTime LeDateTva,
                    const std::string& LeNote, const std::string& LeGed, int32_t OrigineAnaLECode);
  bool AjouterLigne(int32_t Jour, const std::string& Piece, const std::string& Facture, const std::string& Libelle,
                    Currency Debit, Currency Credit, const std::string& Compte, const std::string& TvaCode,
                    TDateTime LeDateTva, const std::string& LeNote);
  bool AjouterLigne(int32_t Jour, const std::string& Piece, const std::string& Libelle, Currency Debit,
                    Currency Credit, const std::string& Compte, TAnnexeORI AnnexeORI, TCodeORI CodeORI,
                    Currency MtAnnexe, bool Deductible, TDateTime DateDeb, TDateTime DateFin,
                    const std::string& TvaCode, TDateTime LeDateTva, const std::string& LeNote, bool LettragePartiel,
                    const std::string& LeGed);
  // Analytic split of the last line added: by distribution key (CrCode), by sections, or entered by hand at
  // generation (both empty).
  void AjouterAnalytique(const std::string& AnaN1, const std::string& AnaN2, const std::string& AnaN3,
                         Currency AnaDeb, Currency AnaCre, const std::string& CrCode);
  // A complete extra-accounting row (appended, even when the code and month are already there).
  void AjouterExtraComptable(const std::string& ECCode, int32_t Mois, const std::string& Libelle, bool Reprise,
                             Currency N, Currency NM1, Currency NM2, Currency NM3, Currency NM4, Currency NM5,
                             Currency NM6, Currency NM7, Currency NM8, Currency NM9, Currency NP1);
  // One value (period 0 = N, 1..9 = N-1..N-9, 10 = N+1) of the row of code and month; outside 0..10 or a month
  // outside 0..12: nothing.
  void _AjouterExtraComptable(const std::string& ECCode, int32_t Mois, int32_t Periode, Currency Valeur,
                              const std::string& Libelle, bool Reprise, bool EcrireLibVide);
  // The same for the month implied by the revision date.
  void _AjouterExtraComptable(const std::string& ECCode, int32_t Periode, Currency Valeur,
                              const std::string& Libelle);
  // That month: 0 when the revision date falls in the month of the exercise end, else the revision month.
  static int32_t MoisExtraComptableRevision();
  // The stored extra-accounting rows the generation replaces: those whose code begins with one of the prefixes or
  // equals one of the codes. They are deleted in the write of the pending rows, so that a preview left without
  // generating, or a generation refused, keeps them. SupprimerExtraComptablesRemplaces deletes them at once (for a
  // caller with nothing left to generate in their place).
  void RemplacerExtraComptables(const std::vector<std::string>& Prefixes, const std::vector<std::string>& Codes = {});
  void SupprimerExtraComptablesRemplaces();
  void AjouterAnnexe(const std::string& Libelle, const std::string& Compte, TAnnexeORI AnnexeORI, TCodeORI CodeORI,
                     Currency MtAnnexe, bool Deductible, TDateTime DateDeb, TDateTime DateFin);
  // Replaces each pending entry by one line per account and side ("#MOIS", "#ANNEE" in the label).
  void CentraliserParEcriture(const std::string& Piece, const std::string& Libelle);

  // Row counts of the pending table: all, "DETAIL", "EXTRA_COMPTABLE", "CENTRALISATION".
  int32_t NombreEcritureAGenerer() const;
  int32_t NombreEcriture() const;
  int32_t NombreExtraComptable() const;
  int32_t NombreEcrCentralise() const;

  // The numbered tables' names.
  std::string NomTableTmp() const { return "TMP_AS_ECRITURE_GENERE" + FNumeroTableTmp; }
  std::string NomTableAnalytique() const { return "TMP_AS_ECRITURE_GENERE_ANALYTIQUE" + FNumeroTableTmp; }

  // ---- Properties ------------------------------------------------------------------------------------------
  int32_t NumeroEcritureEuro = -1;
  std::string SousTitre;
  bool Transfert() const { return FTransfert; }
  void SetTransfert(bool Valeur) { FTransfert = Valeur; }
  void SetGererPieceAuto(bool Valeur) { FGererPieceAuto = Valeur; }
  bool MultiEcriture = false;
  TDateTime DateEdition = 0;
  void SetFctCode(const std::string& Valeur) { FFctCode = Valeur; }
  const std::string& FctCode() const { return FFctCode; }
  void SetTitreRapprochement(const std::string& Valeur) { FTitreRapprochement = Valeur; }
  const std::string& TitreRapprochement() const { return FTitreRapprochement; }
  void SetSupAnnexeParRef(bool Valeur) { FSupAnnexeParRef = Valeur; }
  bool AfficherMessageTermine = true;
  bool GererAnalytique() const { return FGererAnalytique; }
  void SetGererAnalytique(bool Valeur);
  TSurApresAjouterLigne SurApresAjouterLigne;
  bool MajBalanceUniquementEnFin() const { return FMajBalanceUniquementEnFin; }
  void SetMajBalanceUniquementEnFin(bool Valeur);
  const std::string& NumeroTableTmp() const { return FNumeroTableTmp; }
  void SetNumeroTableTmp(const std::string& Valeur) { FNumeroTableTmp = Valeur; }
  void SetCodeORI(int32_t Valeur) { FCodeORI = Valeur; }
  // Decimal codes of stored entries the next generation replaces (kept sorted, without repeats).
  std::vector<std::string> ListeNumEcr;
  bool GenerationAuto = false;
  // Messages of an automatic generation; made on first need.
  std::unique_ptr<std::vector<std::string>> ListeErreur;
  // The error list (of the caller's error-list window) where a refused line is listed; null: a warning each.
  TListeErreurs* ListeLignesRefusees = nullptr;

  // The inner direct generator.
  TGenererEcriture& Generateur() { return *GenererEcriture; }
  // The current entry, as InitEcriture set it.
  int32_t EcritureCourante() const { return EcritureEnCours; }
  const std::string& PieceAutomatique() const { return NumeroPieceAuto; }

  // Opens the balance level of the reconciliation of the pending entries (RapprochementAssistant.h) with the
  // title, function code and assistant code, and the deduction amounts given (null: none); a warning when no
  // pending line has an account.
  void Rapprocher(uint8_t Niveau, TCodeORI CodeORI);
  void Rapprocher(uint8_t Niveau, const TCleValeur* ListeMtDeducBalN, const TCleValeur* ListeMtDeducBalNMx,
                  const TCleValeur* ListeMtDeducBalNP1, TCodeORI CodeORI);

  // Shows the preview "Edition des journaux" (EditionEcrituresAssistant.h); a warning when nothing is pending.
  void Previsualiser();

  // ---- Generation and export -------------------------------------------------------------------------------
  // Writes the pending entries to an interchange file through a direct generator of its own.
  void ExporterIN(const std::string& Fichier);
  // Generates the pending content without any window; the result belongs to the caller.
  std::unique_ptr<TORIGenRetour> GenererSansPrevisualisation(bool SaisieAnaAuto);
  // An assistant's unattended run: with Generer, GenererSansPrevisualisation in automatic mode, the inner
  // generator's errors added to the result's messages; without, a result carrying SansGeneration (none when empty).
  std::unique_ptr<TORIGenRetour> GenererAutoOuMessage(bool Generer, bool SaisieAnaAuto, const std::string& SansGeneration);
  // Generates the pending content; MessageErreur off keeps refusals silent.
  void Generer(bool MessageErreur);
  // The error handlers of the inner generator: of an automatic generation, and the default one.
  void GestionMsgErreur(TErreurEcriture& ErreurEcriture);
  void ErreurEcritureDefaut(TErreurEcriture& ErreurEcriture);

protected:
  // The automatic piece of the reference: "yymm-XXXX-" and the next counter of the dossier's pieces.
  std::string PieceAutoReference();
  // A statement on "DB_TEMP".
  static void ExecuterTemp(const std::string& Requete);
  // A statement that creates a table or an index on "DB_TEMP": it runs through a dataset, so that the
  // table is read back into the database's structure when a table dataset next opens (after the refresh).
  static void CreerTemp(const std::string& Requete);
  int32_t Compter(const std::string& Condition) const;

  int32_t Annee = 0;
  int32_t Mois = 0;
  int32_t DernierTmpCode = -1;
  std::string NumeroPieceAuto;
  std::string Journal;
  std::string Reference;
  std::string DernierePieceAuto;
  char Monnaie;
  bool Extourne = false;
  int32_t EcritureEnCours = 0;
  double DernierTauxDevise = 1.0;
  bool TableTmpCree = false;

  std::string FFctCode;
  std::string FTitreRapprochement;
  std::string FNumeroTableTmp;
  bool FGererPieceAuto = false;
  bool FTransfert = false;
  bool FSupAnnexeParRef = false;
  bool FGererAnalytique = false;
  bool FMajBalanceUniquementEnFin = false;
  bool FMessageErreur = false;
  bool FGenAuto = false;
  bool FEcrAGen = false;
  bool FExtraAGen = false;
  int32_t FCodeORI = 0;
  std::vector<std::string> FExtraPrefixesRemplaces, FExtraCodesRemplaces;
  // The condition on EC_CODE of the rows replaced; empty when none.
  std::string ConditionExtraRemplaces() const;
  bool ExtraRemplace(const std::string& Code) const;
  std::unique_ptr<TGenererEcriture> GenererEcriture;
  TAttente* FAttente = nullptr;  // the wait window of the generation or export under way

private:
  // Generation steps (GenererEcritureAssistantGeneration.cpp).
  struct TEcritureRemplacee {
    std::string Reference;
    int32_t Ancienne = 0;    // the stored entry replaced
    int32_t EcrCode = 0;     // the entry generated in its place
    bool Supprimee = false;  // its deletion succeeded
    bool Traitee = false;    // its deletion was tried and stands
  };
  void SignalerRefus(const std::string& Message, bool Avertissement);
  // The work run inside the wait window "AttenteGenerer".
  void GenererDansAttente();
  // The running wait window's text, and its bar moved on by one; nothing outside a wait window.
  void TexteAttente(const std::string& Texte);
  void AvancerAttente(const std::string& Texte);
  // Supervised accounts stop the generation; accounts outside the reference chart become "471...".
  bool ControlerComptes();
  // No pending entry falls on or before the definitive-edition date or its journal's block date.
  bool ControlerDatesEcritures();
  bool EcritureARemplacer(int32_t EcrCode);
  void MemoriserMarquesRevision(int32_t EcrCode);
  void RestaurerMarquesRevision(int32_t EcrCode);
  // The code of the entry stored, -1 when the inner generator refused it.
  int32_t GenererUneEcriture(int32_t NumEcr);
  bool GenererExtraComptables();
  // ReferencesRefusees: the references of the entries refused (none refused: empty).
  void GenererAnnexes(const std::set<std::string>& ReferencesRefusees);
  // The assistant behind the generation: CodeORI, else the catalogue row whose reference (cut before "*")
  // equals the current reference, else the first one found in it; 0 when none.
  int32_t CodeAssistant() const;
  // Marks the assistant generated for the period in CONTROLE_ORI_GEN.
  void MarquerGeneration();
};

// The path of an export asked without one (a program with windows installs its file-save window); without
// it, such an export does nothing.
extern std::function<std::string()> ChoisirFichierIN;

}  // namespace kel
