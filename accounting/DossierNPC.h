// The switch of a dossier to the chart of accounts that French accounts follow for years starting on or after
// 1 January 2025 (regulation "ANC202206"): a few accounts change number (648 and 649 become the assimilated
// 6480 and 6490, the disposal accounts of fixed assets move to 652/657, 6671 and 6672, the counterpart
// accounts of some revision assistants to 4677, 4482 and 747), once per dossier, on the open dossier. Also:
// whether the new chart applies at a date, and the per-exercise record of where it applies (EXTRA_COMPTABLE,
// code "ANC202206").
//
// The switch writes in three write blocks (the accounting database, the revision guide's and the fixed
// assets'), each ended on the way out whatever happens: a step that fails stops the switch, and what was done
// before it is kept in every database, each account it named with its row, and shown by the fixed-asset
// module; codes reach SQL as literals.
// Main thread, on the open dossier.
#pragma once

#include <memory>
#include <set>
#include <string>

namespace kel {

class TAttente;

// The code of the per-exercise record of the new chart in EXTRA_COMPTABLE.
inline constexpr const char* CodeExtraComptableNPC = "ANC202206";

class TDossierNPC {
public:
  TDossierNPC();
  ~TDossierNPC();
  TDossierNPC(const TDossierNPC&) = delete;
  TDossierNPC& operator=(const TDossierNPC&) = delete;

  // Runs Traiter inside the wait window "Patientez..." / "Traitement en cours..."; a failure is reported by
  // the window, which then raises EAbort.
  void Activer();
  // The switch itself, on the open dossier (the revision guide's part when the running applications hold
  // aORI, the fixed assets' when they hold aImmo).
  void Traiter();
  // Appends the account to COMPTE of the open dossier (category "G", active, label Libelle) when it has no
  // row for it.
  void CreerCompteSiAbsent(const std::string& Compte, const std::string& Libelle);

  TAttente& AttenteActiverDossierNPC() const { return *FAttente; }

  // The new code of an account moved to the root Racine: its first Longueur characters replaced by Racine,
  // padded with "0" to the dossier's account length; an empty (or blank) code stays empty.
  static std::string CompteRemplace(const std::string& Compte, const std::string& Racine, size_t Longueur);

private:
  // Moves the account of column Champ of the rows of Requete (on Alias) to Racine, each row updated through
  // its key Cle; with a label, the new account is created when missing.
  void Remplacer(const std::string& Alias, const std::string& Requete, const std::string& Table,
                 const std::string& Champ, const std::string& Cle, const std::string& Racine, size_t Longueur,
                 const std::string& Libelle);
  void TraiterRevision();
  void TraiterImmo();

  std::unique_ptr<TAttente> FAttente;
  // The accounts appended by this switch: their INSERTs wait in the write block, unseen by a lookup.
  std::set<std::string> FComptesCrees;
};

// Switches the open dossier (TDossierNPC::Activer), then records the user action tlcActivationNPC.
void ActiverNPCDossier();
// The dossier's reference chart is one of "BIC", "AES", "ASS", "BNC", "AGR", "CE", "SCI", "SCM".
bool PlanReferenceEligibleNPC();
// The new chart applies to the dossier at the date DateTexte ("dd/mm/yyyy"); false for a chart that is not
// eligible or a text that is no date.
bool NPCApplicableADate(const std::string& DateTexte);
// Records on the reference row ("ANC202206", month 0) and copies to the rows of months 1 to 12 that the new
// chart applies to exercise N (EC_V0) and N+1 (EC_V10): both with Force, else each when it starts on or after
// 1 January 2025. Nothing for the reference chart "NOT"; values already recorded stay.
void MemoriserApplicationNPC(bool Force);

}  // namespace kel
